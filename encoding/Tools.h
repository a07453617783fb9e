#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vanteo {

// Two upper-case hex digits per byte; with `blanks`, a blank after every byte.
std::string BytesToHexText(const std::string& source, bool blanks);

// The routine behind BytesToHexText without blanks, for callers that keep their own buffers:
// writes exactly 2 × source.size() characters, no terminator, to the start of `destination`.
// Throws std::length_error when `destination` is shorter.
void BytesToHexInto(std::span<const std::uint8_t> source, std::span<char> destination);

// `value` in upper-case hex digits, at least `minDigits` of them with leading zeros: for
// messages that name a byte or a code point ("0x1B", "U+20AC").
std::string HexNumberText(std::uint32_t value, std::size_t minDigits);

// "U+" and at least four digits, as Unicode writes code points.
std::string CodePointName(char32_t codePoint);

// `text` with every byte of a control character (C0, DEL, C1) and every byte that is not part
// of well-formed UTF-8 written as "\xHH", so that text from outside cannot steer a terminal.
// Backslashes stay as they are: Windows paths remain readable.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace vanteo
