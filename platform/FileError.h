#pragma once

namespace vanteo {

// What went wrong with a file, as far as a user can act on it; the rest keeps the system's
// own number.
enum class FileErrorKind {
    NotFound,
    NoPermission,
    IsDirectory,
    DiskFull,
    DeviceError,
    Other,
};

struct FileError {
    FileErrorKind kind = FileErrorKind::Other;
    int number = 0;  // the system's error number, for Other
};

// The kind of a C runtime error number, as errno holds it.
FileError FileErrorOfErrno(int number);

}  // namespace vanteo
