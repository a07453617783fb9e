#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vanteo {

// Windows hands out file names and arguments as UTF-16, which may hold unpaired surrogates.
// They are kept in the generalised form of UTF-8 (WTF-8): a name thus opens the same file after
// the round trip, while text checks refuse it as not UTF-8.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The UTF-16 form of `utf8`, lone surrogates included; none when `utf8` is malformed.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

}  // namespace vanteo
