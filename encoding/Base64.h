#pragma once

#include <string>

namespace vanteo {

// RFC 4648 Base64 with the standard alphabet, "=" padding and no line breaks.
std::string B64EncodeText(const std::string& source);

// The decoded bytes, or an empty string when the text is not accepted.
std::string B64DecodeText(const std::string& source);

}  // namespace vanteo
