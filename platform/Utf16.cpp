/*
 * Converts between UTF-16 and UTF-8 in both directions, joining surrogate pairs into one code
 * point and splitting them again. Lone surrogates pass through as code points of their own, so
 * only the UTF-8 side can be malformed.
 */
#include "platform/Utf16.h"

#include "platform/Utf8.h"

namespace vanteo {
namespace {

constexpr char32_t HighSurrogates = 0xD800;
constexpr char32_t LowSurrogates = 0xDC00;
constexpr char32_t SupplementaryPlanes = 0x10000;

bool IsHighSurrogate(char32_t unit) {
    return unit >= HighSurrogates && unit < LowSurrogates;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= LowSurrogates && unit <= 0xDFFF;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t codePoint = utf16[i];
        // A high surrogate at the end, or before anything but a low one, falls through and is
        // encoded alone.
        if (IsHighSurrogate(codePoint) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            codePoint = SupplementaryPlanes + ((codePoint - HighSurrogates) << 10U) +
                        (utf16[i + 1] - LowSurrogates);
            ++i;
        }
        AppendUtf8(codePoint, utf8);
    }
    return utf8;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    std::u16string utf16;
    // Enough for the whole result: one to three bytes become one unit, four bytes become two.
    utf16.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Sequence decoded = DecodeUtf8(utf8, at, Utf8Form::WithSurrogates);
        if (decoded.length == 0) {
            return std::nullopt;
        }
        if (decoded.codePoint < SupplementaryPlanes) {
            utf16.push_back(static_cast<char16_t>(decoded.codePoint));
        } else {
            // The reverse of the joining above: U+1F600 leaves 0xF600, whose upper bits 0x3D give
            // D83D and lower bits 0x200 give DE00.
            const char32_t offset = decoded.codePoint - SupplementaryPlanes;
            utf16.push_back(static_cast<char16_t>(HighSurrogates + (offset >> 10U)));
            utf16.push_back(static_cast<char16_t>(LowSurrogates + (offset & 0x3FFU)));
        }
        at += decoded.length;
    }
    return utf16;
}

}  // namespace vanteo
