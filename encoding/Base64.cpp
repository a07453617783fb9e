#include "encoding/Base64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vanteo {
namespace {

constexpr std::string_view B64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
static_assert(B64Alphabet.size() == 64);

constexpr char Pad = '=';
constexpr unsigned char NotBase64 = 255;

// Derived from the alphabet so that the two can never disagree.
constexpr std::array<unsigned char, 256> B64DecodeTable = [] {
    std::array<unsigned char, 256> table{};
    table.fill(NotBase64);
    for (std::size_t value = 0; value < B64Alphabet.size(); ++value) {
        table[static_cast<unsigned char>(B64Alphabet[value])] = static_cast<unsigned char>(value);
    }
    return table;
}();
static_assert(B64DecodeTable[static_cast<unsigned char>(Pad)] == NotBase64);

unsigned SextetOf(char c) {
    return B64DecodeTable[static_cast<unsigned char>(c)];
}

// Two characters for every 12 bits: one lookup where the alphabet takes two, and no branch per
// character.
constexpr std::array<std::array<char, 2>, 4096> B64PairTable = [] {
    std::array<std::array<char, 2>, 4096> table{};
    for (std::size_t bits = 0; bits < table.size(); ++bits) {
        table[bits] = {B64Alphabet[bits >> 6], B64Alphabet[bits & 63U]};
    }
    return table;
}();

void PutPair(unsigned bits, char* destination) {
    std::memcpy(destination, B64PairTable[bits].data(), 2);
}

// Looks at the same pad positions as B64DecodeBlock, so an accepted text fills the result exactly.
std::size_t B64DecodedLength(std::string_view text) {
    const std::size_t length = text.size();
    if (length == 0 || length % 4 != 0) {
        return 0;
    }
    const std::size_t full = 3 * (length / 4);
    if (text[length - 2] == Pad) {
        return full - 2;
    }
    return text[length - 1] == Pad ? full - 1 : full;
}

void B64EncodeBlock(const std::uint8_t* source, std::size_t n, char* destination) {
    const std::uint8_t* const fullEnd = source + (n - n % 3);
    for (; source != fullEnd; source += 3, destination += 4) {
        const unsigned group =
            (unsigned{source[0]} << 16U) | (unsigned{source[1]} << 8U) | unsigned{source[2]};
        PutPair(group >> 12U, destination);
        PutPair(group & 0xFFFU, destination + 2);
    }
    if (n % 3 == 1) {
        PutPair(unsigned{source[0]} << 4U, destination);
        destination[2] = Pad;
        destination[3] = Pad;
    } else if (n % 3 == 2) {
        const unsigned group = (unsigned{source[0]} << 8U) | unsigned{source[1]};
        PutPair(group >> 4U, destination);
        destination[2] = B64Alphabet[(group & 15U) << 2U];
        destination[3] = Pad;
    }
}

bool B64DecodeBlock(std::string_view source, std::span<char> destination) {
    if (source.size() % 4 != 0) {
        return false;
    }
    if (source.empty()) {
        return true;
    }
    std::size_t out = 0;
    const auto put = [&](unsigned value) { destination[out++] = static_cast<char>(value); };
    const std::size_t lastGroup = source.size() - 4;
    for (std::size_t at = 0; at < lastGroup; at += 4) {
        const unsigned s0 = SextetOf(source[at]);
        const unsigned s1 = SextetOf(source[at + 1]);
        const unsigned s2 = SextetOf(source[at + 2]);
        const unsigned s3 = SextetOf(source[at + 3]);
        if (s0 == NotBase64 || s1 == NotBase64 || s2 == NotBase64 || s3 == NotBase64) {
            return false;
        }
        put((s0 << 2) | (s1 >> 4));
        put(((s1 & 15U) << 4) | (s2 >> 2));
        put(((s2 & 3U) << 6) | s3);
    }
    // Bits left over under a pad are ignored, not checked.
    const unsigned s0 = SextetOf(source[lastGroup]);
    const unsigned s1 = SextetOf(source[lastGroup + 1]);
    if (s0 == NotBase64 || s1 == NotBase64) {
        return false;
    }
    put((s0 << 2) | (s1 >> 4));
    if (source[lastGroup + 2] == Pad) {
        return true;
    }
    const unsigned s2 = SextetOf(source[lastGroup + 2]);
    if (s2 == NotBase64) {
        return false;
    }
    put(((s1 & 15U) << 4) | (s2 >> 2));
    if (source[lastGroup + 3] == Pad) {
        return true;
    }
    const unsigned s3 = SextetOf(source[lastGroup + 3]);
    if (s3 == NotBase64) {
        return false;
    }
    put(((s2 & 3U) << 6) | s3);
    return true;
}

// Where the pad that starts at `padStart` goes wrong, if it does: a character after it, or a
// third "=".
StammzahlCheck CheckPad(std::string_view text, std::size_t padStart) {
    using Fault = StammzahlCheck::Fault;
    for (std::size_t at = padStart + 1; at < text.size(); ++at) {
        if (text[at] == Pad) {
            continue;
        }
        // A character of the alphabet shows the pad to be out of place; any other is wrong in
        // itself, such as the delimiter of a column that follows the Stammzahl.
        return SextetOf(text[at]) == NotBase64 ? StammzahlCheck{Fault::Character, at}
                                               : StammzahlCheck{Fault::MisplacedPad, padStart};
    }
    constexpr std::size_t MostPads = 2;
    if (text.size() - padStart > MostPads) {
        return {Fault::MisplacedPad, padStart};
    }
    return {};
}

#if defined(__SSE2__)
// Whether each byte lies in [low, high]: moved so that the range starts at the smallest signed
// byte, one signed comparison tells.
__m128i InRange(__m128i bytes, char low, char high) {
    constexpr int Smallest = -128;
    const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(Smallest - low)));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(Smallest + high - low + 1)));
}

// A bit for each of the 16 bytes at `at` that is not in the alphabet. Bit 5 folds the capitals
// onto the small letters, and nothing else onto them; "/" is next to the digits.
unsigned SixteenOutsideAlphabet(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i letters = InRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 'z');
    const __m128i slashAndDigits = InRange(bytes, '/', '9');
    const __m128i plus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+'));
    constexpr unsigned AllSixteen = 0xFFFF;
    return ~static_cast<unsigned>(
               _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letters, slashAndDigits), plus))) &
           AllSixteen;
}
#endif

}  // namespace

std::size_t B64AlphabetPrefix(std::string_view text) {
    std::size_t at = 0;
#if defined(__SSE2__)
    // Two blocks at a time, one branch for both: a Stammzahl and its line end fill two.
    constexpr std::size_t Block = 16;
    for (; text.size() - at >= 2 * Block; at += 2 * Block) {
        const unsigned outside = SixteenOutsideAlphabet(text.data() + at) |
                                 SixteenOutsideAlphabet(text.data() + at + Block) << Block;
        if (outside != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(outside));
        }
    }
    for (; text.size() - at >= Block; at += Block) {
        if (const unsigned outside = SixteenOutsideAlphabet(text.data() + at); outside != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(outside));
        }
    }
#endif
    while (at < text.size() && SextetOf(text[at]) != NotBase64) {
        ++at;
    }
    return at;
}

StammzahlCheck CheckStammzahl(std::string_view text) {
    using Fault = StammzahlCheck::Fault;
    if (text.empty()) {
        return {Fault::Empty, 0};
    }
    const std::size_t at = B64AlphabetPrefix(text);
    if (at < text.size()) {
        if (text[at] != Pad) {
            return {Fault::Character, at};
        }
        if (const StammzahlCheck pad = CheckPad(text, at); !pad.Passed()) {
            return pad;
        }
    }
    if (text.size() % 4 != 0) {
        return {Fault::Length, text.size()};
    }
    return {};
}

std::string B64EncodeText(const std::string& source) {
    std::string result(B64EncodedLength(source.size()), '\0');
    B64EncodeBlock(reinterpret_cast<const std::uint8_t*>(source.data()), source.size(),
                   result.data());
    return result;
}

void B64EncodeInto(std::span<const std::uint8_t> source, std::span<char> destination) {
    if (destination.size() < B64EncodedLength(source.size())) {
        throw std::length_error("B64EncodeInto: destination too short");
    }
    B64EncodeBlock(source.data(), source.size(), destination.data());
}

std::string B64DecodeText(const std::string& source) {
    std::string result(B64DecodedLength(source), '\0');
    if (!B64DecodeBlock(source, result)) {
        result.clear();
    }
    return result;
}

}  // namespace vanteo
