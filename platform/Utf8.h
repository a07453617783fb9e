/*
 * Decodes and encodes single UTF-8 sequences. DecodeUtf8 takes the length from the lead byte,
 * gathers six bits from each further byte and then checks the value; a caller steps on by the
 * returned length and must treat 0 as a fault, or it would never advance. AppendUtf8 goes the
 * other way and checks nothing.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vanteo {

struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;  // 0: not a well-formed sequence
};

enum class Utf8Form {
    Strict,          // RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF
    WithSurrogates,  // also the lone UTF-16 surrogates that Windows names and arguments may hold
};

// The sequence that starts at byte `at` (< text.size()) of `text`. Inline: it runs for every
// character beyond ASCII of a batch.
inline Utf8Sequence DecodeUtf8(std::string_view text, std::size_t at,
                               Utf8Form form = Utf8Form::Strict) {
    // Unsigned, since a plain char may be negative for bytes from 0x80 up.
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out because they could start only overlong forms; 80 to BF are
    // continuation bytes, and leads above F4 would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1FU;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0FU;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07U;
        smallest = 0x10000;
    } else {
        return {};
    }
    // `at` is below the size, so the subtraction cannot wrap.
    if (text.size() - at < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0U) != 0x80U) {
            return {};
        }
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The lead byte alone does not rule these out: E0 80 80 yields 0, below 0x800, and F4 90 80 80
    // yields 0x110000.
    if (codePoint < smallest || (surrogate && form == Utf8Form::Strict) || codePoint > 0x10FFFF) {
        return {};
    }
    return {codePoint, length};
}

// Expects a code point up to U+10FFFF. Surrogates are written as three bytes, which Utf16ToUtf8
// relies on to keep lone ones.
inline void AppendUtf8(char32_t codePoint, std::string& utf8) {
    if (codePoint < 0x80) {
        utf8.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        utf8.push_back(static_cast<char>(0xC0U | (codePoint >> 6U)));
        utf8.push_back(static_cast<char>(0x80U | (codePoint & 0x3FU)));
    } else if (codePoint < 0x10000) {
        utf8.push_back(static_cast<char>(0xE0U | (codePoint >> 12U)));
        utf8.push_back(static_cast<char>(0x80U | ((codePoint >> 6U) & 0x3FU)));
        utf8.push_back(static_cast<char>(0x80U | (codePoint & 0x3FU)));
    } else {
        utf8.push_back(static_cast<char>(0xF0U | (codePoint >> 18U)));
        utf8.push_back(static_cast<char>(0x80U | ((codePoint >> 12U) & 0x3FU)));
        utf8.push_back(static_cast<char>(0x80U | ((codePoint >> 6U) & 0x3FU)));
        utf8.push_back(static_cast<char>(0x80U | (codePoint & 0x3FU)));
    }
}

}  // namespace vanteo
