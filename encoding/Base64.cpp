#include "encoding/Base64.h"

#include <algorithm>
#include <array>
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

bool EachInAlphabet(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return SextetOf(c) != NotBase64; });
}

#if defined(__SSE2__)
// Whether the 16 bytes at `at` are all in the alphabet. Bit 5 folds the capitals onto the small
// letters, and nothing else onto them; bytes from 0x80 on are negative in these signed
// comparisons, so below every bound.
bool SixteenInAlphabet(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                          _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
    const __m128i slashAndDigits = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('/' - 1)),
                                                 _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
    const __m128i plus = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('+'));
    constexpr int AllSixteen = 0xFFFF;
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letters, slashAndDigits), plus)) ==
           AllSixteen;
}

// Whether all of `text` is in the alphabet, 16 characters at a time; the last 16 may overlap
// those before. Shorter texts, and other processors, take a lookup per character.
bool AllInAlphabet(std::string_view text) {
    constexpr std::size_t Block = 16;
    if (text.size() < Block) {
        return EachInAlphabet(text);
    }
    const std::size_t last = text.size() - Block;
    for (std::size_t at = 0;; at = std::min(at + Block, last)) {
        if (!SixteenInAlphabet(text.data() + at)) {
            return false;
        }
        if (at == last) {
            return true;
        }
    }
}
#else
bool AllInAlphabet(std::string_view text) {
    return EachInAlphabet(text);
}
#endif

// Whether `text` passes, without looking for where it fails: the common case of a valid
// Stammzahl, which a batch meets on nearly every line, at a cost near that of copying it.
bool PassesQuickly(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) {
        return false;
    }
    std::size_t end = text.size();
    for (int pads = 0; pads < 2 && text[end - 1] == Pad; ++pads) {
        --end;
    }
    return AllInAlphabet(text.substr(0, end));
}

}  // namespace

StammzahlCheck CheckStammzahl(std::string_view text) {
    using Fault = StammzahlCheck::Fault;
    if (PassesQuickly(text)) {
        return {};
    }
    if (text.empty()) {
        return {Fault::Empty, 0};
    }
    std::size_t at = 0;
    while (at < text.size() && SextetOf(text[at]) != NotBase64) {
        ++at;
    }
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
