/*
 * Turns bytes, numbers and code points into upper-case hex, and makes outside text fit to show.
 * Two constant tables feed it: single digits for numbers, digit pairs for bytes. Both byte
 * converters go through one block routine that trusts its caller for room, so the sizes are
 * settled before it runs. The escaper walks its text one UTF-8 sequence at a time and uses the
 * pair table directly.
 */
#include "encoding/Tools.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/Utf8.h"

namespace vanteo {
namespace {

constexpr std::string_view HexDigits = "0123456789ABCDEF";

// Both digits of a byte in one lookup.
constexpr std::array<std::array<char, 2>, 256> HexPairTable = [] {
    std::array<std::array<char, 2>, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        // Byte 0x1B gives digits 1 and 11, so "1B".
        table[byte] = {HexDigits[byte >> 4U], HexDigits[byte & 15U]};
    }
    return table;
}();

// Needs room for 2 × n characters at `destination` and does not check it; n of 0 writes nothing.
void HexBlock(const std::uint8_t* source, std::size_t n, char* destination) {
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(destination + 2 * i, HexPairTable[source[i]].data(), 2);
    }
}

}  // namespace

std::string BytesToHexText(const std::string& source, bool blanks) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(source.data());
    if (!blanks) {
        std::string result(2 * source.size(), '\0');
        HexBlock(bytes, source.size(), result.data());
        return result;
    }
    // Starts as all blanks, so only the digits need writing: bytes 1B 0A give "1B 0A ", with the
    // blank after the last byte too.
    std::string result(3 * source.size(), ' ');
    for (std::size_t i = 0; i < source.size(); ++i) {
        HexBlock(bytes + i, 1, &result[3 * i]);
    }
    return result;
}

void BytesToHexInto(std::span<const std::uint8_t> source, std::span<char> destination) {
    if (destination.size() < 2 * source.size()) {
        throw std::length_error("BytesToHexInto: destination too short");
    }
    HexBlock(source.data(), source.size(), destination.data());
}

std::string HexNumberText(std::uint32_t value, std::size_t minDigits) {
    std::string digits;
    // The lowest digit comes off first, hence the insertion at the front. 0x1B with 4 digits gives
    // "001B"; 0 with no minimum gives an empty text.
    for (; value != 0 || digits.size() < minDigits; value >>= 4U) {
        digits.insert(digits.begin(), HexDigits[value & 15U]);
    }
    return digits;
}

std::string CodePointName(char32_t codePoint) {
    return "U+" + HexNumberText(codePoint, 4);
}

std::string EscapeControlCharacters(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8(text, at);
        const char32_t codePoint = sequence.codePoint;
        // Tested on the code point, not the byte: 0x85 also occurs inside ordinary letters, while
        // U+0085 itself, bytes C2 85, becomes "\xC2\x85".
        const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
        if (sequence.length != 0 && !control) {
            result.append(text.substr(at, sequence.length));
            at += sequence.length;
            continue;
        }
        // A broken sequence is escaped a byte at a time: what follows may be good again.
        const std::size_t length = sequence.length == 0 ? 1 : sequence.length;
        for (const char byte : text.substr(at, length)) {
            result += "\\x";
            result.append(HexPairTable[static_cast<std::uint8_t>(byte)].data(), 2);
        }
        at += length;
    }
    return result;
}

}  // namespace vanteo
