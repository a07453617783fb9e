/*
 * Maps single characters between Windows-1252 and Unicode. Both directions share one table for the
 * bytes 0x80 to 0x9F and treat other bytes as equal to their code points.
 */
#include "platform/Windows1252.h"

#include <array>

namespace vanteo {
namespace {

// 0x80..0x9F differ from Latin-1; every other byte is its own code point.
constexpr std::array<char32_t, 32> HighControlRange = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',
};

// The table's index is the byte less RangeStart, so these bounds must match its 32 entries: 0x80
// is entry 0, U+20AC, and 0x9F is entry 31, U+0178.
constexpr unsigned char RangeStart = 0x80;
constexpr unsigned char RangeEnd = 0x9F;

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= RangeStart && byte <= RangeEnd) {
        return HighControlRange[byte - RangeStart];
    }
    return byte;
}

std::optional<unsigned char> UnicodeToCp1252(char32_t codePoint) {
    // Code points 0x80 to 0x9F must go through the table: U+0081 is found there, but U+0080 is not
    // and gives none.
    if (codePoint <= 0xFF && (codePoint < RangeStart || codePoint > RangeEnd)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (unsigned byte = RangeStart; byte <= RangeEnd; ++byte) {
        if (HighControlRange[byte - RangeStart] == codePoint) {
            return static_cast<unsigned char>(byte);
        }
    }
    return std::nullopt;
}

}  // namespace vanteo
