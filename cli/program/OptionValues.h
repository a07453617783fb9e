#pragma once

#include <optional>

#include "cli/derive/PkRequest.h"
#include "cli/program/CommandLine.h"

namespace vanteo {

// Checks the values of -b, -t and -n and converts them. A value that would not give the
// identifier the user meant is reported on stderr, and none is answered; a client number
// that cleaning changes gets one note naming the number used.
std::optional<PkRequest> MakePkRequest(const CliOptions& options);

}  // namespace vanteo
