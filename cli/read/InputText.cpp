#include "cli/read/InputText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "encoding/Tools.h"
#include "platform/Utf8Cp1252.h"

namespace vanteo {
namespace {

constexpr std::size_t None = std::string_view::npos;

// Whether one of the eight bytes in `word` is below 0x20, 0x7F or not ASCII. A borrow can
// mark a byte wrongly only above one that is rightly marked, so a false answer is exact.
constexpr bool MayHoldControlCharacter(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101U;
    constexpr std::uint64_t HighBits = 0x8080808080808080U;
    const std::uint64_t del = word ^ (0x7F * Ones);
    return ((word | (word - 0x20 * Ones) | ((del - Ones) & ~del)) & HighBits) != 0;
}

// Where the first control character starts, or None. In UTF-8 the C1 controls are 0xC2
// followed by 0x80 to 0x9F; 0xC2 is never a continuation byte, so this finds only them.
std::size_t FindControlCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return i;
        }
        if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<std::uint8_t>(utf8[i + 1]) <= 0x9F &&
            static_cast<std::uint8_t>(utf8[i + 1]) >= 0x80) {
            return i;
        }
    }
    return None;
}

std::string ByteText(std::size_t offset) {
    return " (Byte " + std::to_string(offset + 1) + ")";
}

std::string DescribeTextFault(const TextFault& fault) {
    if (fault.kind == TextFault::Kind::InvalidUtf8) {
        return "kein gültiges UTF-8" + ByteText(fault.byteOffset);
    }
    return "das Zeichen " + CodePointName(fault.codePoint) + " gibt es in Windows-1252 nicht" +
           ByteText(fault.byteOffset);
}

std::string DescribeControlCharacter(std::string_view utf8, std::size_t at) {
    static constexpr std::array<std::pair<std::uint8_t, std::string_view>, 6> Names = {{
        {0x00, "NUL, 0x00"},
        {0x09, "TAB, 0x09"},
        {0x0A, "LF, 0x0A"},
        {0x0D, "CR, 0x0D"},
        {0x1B, "ESC, 0x1B"},
        {0x7F, "DEL, 0x7F"},
    }};
    const auto byte = static_cast<std::uint8_t>(utf8[at]);
    std::string name;
    const auto* const named = std::find_if(
        Names.begin(), Names.end(), [byte](const auto& entry) { return entry.first == byte; });
    if (named != Names.end()) {
        name = named->second;
    } else if (byte == 0xC2) {
        name = CodePointName(static_cast<std::uint8_t>(utf8[at + 1]));
    } else {
        name = "0x" + HexNumberText(byte, 2);
    }
    return "Steuerzeichen " + name + ByteText(at);
}

// Text in UTF-16 holds a NUL beside nearly every Latin letter; a stray NUL does not look so.
std::string Utf16Hint(std::string_view text) {
    const auto nuls = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));
    if (nuls == 0 || nuls * 4 < text.size()) {
        return {};
    }
    return "; viele NUL-Bytes: ist die Eingabe UTF-16? Erwartet wird UTF-8";
}

// What the input's encoding may be instead, if a guess is worth making.
std::string EncodingHint(std::string_view text, const TextFault& fault, TextOrigin origin) {
    std::string hint = Utf16Hint(text);
    // An umlaut in Windows-1252 is one byte that UTF-8 cannot take, as is nearly every other
    // letter that code page holds beyond ASCII.
    if (hint.empty() && origin == TextOrigin::Input && fault.kind == TextFault::Kind::InvalidUtf8) {
        hint = "; ist die Datei Windows-1252 (ANSI)? Erwartet wird UTF-8";
    }
    return hint;
}

// Bytes from 0x20 to 0x7E only: the same text in both code pages, with nothing to refuse.
bool IsPrintableAscii(std::string_view text) {
    std::size_t at = 0;
    for (std::uint64_t word = 0; text.size() - at >= sizeof word; at += sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        if (MayHoldControlCharacter(word)) {
            return false;
        }
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

std::optional<std::string> ToHashedText(std::string_view utf8, std::string& scratch,
                                        std::string_view& cp1252, TextOrigin origin) {
    // Nearly every Stammzahl: hashed where it lies.
    if (IsPrintableAscii(utf8)) {
        cp1252 = utf8;
        return std::nullopt;
    }
    const std::size_t control = FindControlCharacter(utf8);
    // Whichever fault comes first is the one to name.
    if (const auto fault = Utf8ToCp1252(utf8.substr(0, control), scratch)) {
        return DescribeTextFault(*fault) + EncodingHint(utf8, *fault, origin);
    }
    if (control != None) {
        return DescribeControlCharacter(utf8, control) + Utf16Hint(utf8);
    }
    cp1252 = scratch;
    return std::nullopt;
}

std::optional<std::string> ToHashedText(std::string_view utf8, std::string& cp1252,
                                        TextOrigin origin) {
    std::string_view text;
    auto problem = ToHashedText(utf8, cp1252, text, origin);
    if (!problem && text.data() != cp1252.data()) {
        cp1252.assign(text);
    }
    return problem;
}

}  // namespace vanteo
