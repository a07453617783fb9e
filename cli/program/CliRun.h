#pragma once

#include <string_view>
#include <vector>

namespace vanteo {

// The whole program behind main: answers the exit status.
int RunCli(const std::vector<std::string_view>& arguments);

}  // namespace vanteo
