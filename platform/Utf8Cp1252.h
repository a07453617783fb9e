#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vanteo {

struct TextFault {
    enum class Kind { InvalidUtf8, NotInCp1252 };
    Kind kind = Kind::InvalidUtf8;
    std::size_t byteOffset = 0;  // where the offending sequence starts
    char32_t codePoint = 0;      // for NotInCp1252
};

// Replaces `cp1252` with the Windows-1252 bytes of `utf8` and answers the first fault, if any.
// Reuses the capacity of `cp1252`, so a caller that keeps it allocates nothing per line.
std::optional<TextFault> Utf8ToCp1252(std::string_view utf8, std::string& cp1252);

std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace vanteo
