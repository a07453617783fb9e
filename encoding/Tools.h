#pragma once

#include <string>

namespace vanteo {

// Two upper-case hex digits per byte; with `blanks`, a blank after every byte.
std::string BytesToHexText(const std::string& source, bool blanks);

}  // namespace vanteo
