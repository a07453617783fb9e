#include "platform/Utf8Cp1252.h"

#include <cstdint>

#include "platform/Windows1252.h"

namespace vanteo {
namespace {

struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;  // 0: not a well-formed sequence
};

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
Decoded DecodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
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
    if (text.size() - at < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        if ((next & 0xC0U) != 0x80U) {
            return {};
        }
        codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || surrogate || codePoint > 0x10FFFF) {
        return {};
    }
    return {codePoint, length};
}

// "U+" and at least four upper-case hex digits, as Unicode writes code points.
std::string CodePointName(char32_t codePoint) {
    constexpr std::string_view HexDigits = "0123456789ABCDEF";
    std::string digits;
    for (; codePoint != 0 || digits.size() < 4; codePoint >>= 4U) {
        digits.insert(digits.begin(), HexDigits[codePoint & 0x0FU]);
    }
    return "U+" + digits;
}

}  // namespace

std::optional<TextFault> Utf8ToCp1252(std::string_view utf8, std::string& cp1252) {
    cp1252.clear();
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Decoded decoded = DecodeUtf8(utf8, at);
        if (decoded.length == 0) {
            return TextFault{TextFault::Kind::InvalidUtf8, at, 0};
        }
        const std::optional<unsigned char> byte = UnicodeToCp1252(decoded.codePoint);
        if (!byte) {
            return TextFault{TextFault::Kind::NotInCp1252, at, decoded.codePoint};
        }
        cp1252.push_back(static_cast<char>(*byte));
        at += decoded.length;
    }
    return std::nullopt;
}

std::string DescribeTextFault(const TextFault& fault) {
    const std::string where = " (Byte " + std::to_string(fault.byteOffset + 1) + ")";
    if (fault.kind == TextFault::Kind::InvalidUtf8) {
        return "kein gültiges UTF-8" + where;
    }
    return "das Zeichen " + CodePointName(fault.codePoint) + " gibt es in Windows-1252 nicht" +
           where;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string utf8;
    utf8.reserve(cp1252.size());
    for (const char byte : cp1252) {
        const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0U | (c >> 6U)));
            utf8.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
        } else {
            utf8.push_back(static_cast<char>(0xE0U | (c >> 12U)));
            utf8.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
            utf8.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
        }
    }
    return utf8;
}

}  // namespace vanteo
