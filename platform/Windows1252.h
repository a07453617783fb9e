#pragma once

#include <optional>
#include <string>

namespace vanteo {

// The system's single-byte code page. Bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte for a Unicode code point, or none when the code page lacks it.
std::optional<unsigned char> UnicodeToCp1252(char32_t codePoint);

}  // namespace vanteo
