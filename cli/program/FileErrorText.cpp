/*
 * Maps the kind of a FileError to a fixed German text, with the system's error number as the
 * fallback.
 */
#include "cli/program/FileErrorText.h"

namespace vanteo {

std::string FileErrorText(const FileError& error) {
    switch (error.kind) {
        case FileErrorKind::NotFound:
            return "Datei nicht gefunden";
        case FileErrorKind::NoPermission:
            return "keine Berechtigung";
        case FileErrorKind::IsDirectory:
            return "ist ein Verzeichnis";
        case FileErrorKind::DiskFull:
            return "kein Platz mehr auf dem Datenträger";
        case FileErrorKind::DeviceError:
            return "Ein-/Ausgabefehler des Geräts";
        // Leaves the switch for the return below, which also serves a value outside the
        // enumerators.
        case FileErrorKind::Other:
            break;
    }
    return "Systemfehler " + std::to_string(error.number);
}

}  // namespace vanteo
