#pragma once

#include <string_view>
#include <vector>

#include "cli/program/Messages.h"

namespace vanteo {

// The whole program behind main, writing its output to `outputFileDescriptor` (not taken over)
// and its messages to `messages`: answers the exit status. Standard input is read for "-" and
// when no input is named.
int RunCli(const std::vector<std::string_view>& arguments, int outputFileDescriptor,
           const MessageSink& messages);

}  // namespace vanteo
