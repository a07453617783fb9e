#pragma once

#include <cstddef>
#include <string_view>

namespace vanteo {

struct DecodedUtf8 {
    char32_t codePoint = 0;
    std::size_t length = 0;  // 0: not a well-formed sequence
};

// The character that starts at `at` (< text.size()), in strict UTF-8 (RFC 3629): no overlong
// forms, no surrogates, nothing above U+10FFFF.
DecodedUtf8 DecodeUtf8(std::string_view text, std::size_t at);

}  // namespace vanteo
