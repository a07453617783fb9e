#pragma once

#include <optional>

#include "cli/derive/PkRequest.h"
#include "cli/program/CommandLine.h"
#include "cli/program/Messages.h"

namespace vanteo {

// Checks the values of -b, -t and -n and converts them. A value that would not give the
// identifier the user meant is reported to `messages`, and none is answered; a client number
// that cleaning changes gets one note naming the number used.
std::optional<PkRequest> MakePkRequest(const CliOptions& options, const MessageSink& messages);

}  // namespace vanteo
