#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/program/CommandLine.h"
#include "derivation/Functions.h"

namespace vanteo {

// The inputs besides the Stammzahl, as Windows-1252 byte strings.
struct PkRequest {
    PkKind kind = PkKindBpk;
    std::vector<std::string> qualifiers;  // the sector codes, or the one register type
    std::string clientNumber;             // as given, not yet cleaned; wbPK only
};

// Checks the values of -b, -t and -n and converts them. A value that would not give the
// identifier the user meant is reported on stderr, and none is answered; a client number
// that cleaning changes gets one note naming the number used.
std::optional<PkRequest> MakePkRequest(const CliOptions& options);

}  // namespace vanteo
