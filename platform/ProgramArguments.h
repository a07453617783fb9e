#pragma once

#include <string>
#include <vector>

namespace vanteo {

// The arguments after the program's name, in UTF-8. Windows passes them as UTF-16, whatever
// `argv` holds in the local code page, so there they come from the system instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace vanteo
