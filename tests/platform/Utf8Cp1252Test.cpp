#include "platform/Utf8Cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utf8.h"
#include "platform/Windows1252.h"

namespace vanteo {
namespace {

using namespace std::string_literals;

struct Conversion {
    std::string utf8;
    std::string cp1252;  // when it converts
    std::optional<TextFault> fault;
};

TextFault Invalid(std::size_t at) {
    return {TextFault::Kind::InvalidUtf8, at, 0};
}

TextFault Missing(std::size_t at, char32_t codePoint) {
    return {TextFault::Kind::NotInCp1252, at, codePoint};
}

// UTF-8 bytes from python3 str.encode("utf-8"), Windows-1252 bytes from str.encode("cp1252")
// (and, for U+0081, from Microsoft's bestfit1252.txt). Faults after runs of eight and more
// ASCII bytes, where whole words are tested at once.
const auto Conversions = std::to_array<Conversion>({
    {"", "", std::nullopt},
    {"Tm9Wx4Ju7LpRb2EsYk8NvA==", "Tm9Wx4Ju7LpRb2EsYk8NvA==", std::nullopt},
    {"a\0b"s, "a\0b"s, std::nullopt},
    {"Gr\xC3\xBC\xC3\x9F"
     "e \xE2\x82\xAC",
     "Gr\xFC\xDF"
     "e \x80",
     std::nullopt},
    {"12345678\xC3\xA4", "12345678\xE4", std::nullopt},
    {"1234567\xC3\xA4"
     "12345678",
     "1234567\xE4"
     "12345678",
     std::nullopt},
    {"Ab\xC2\x81", "Ab\x81", std::nullopt},
    {"\x80", "", Invalid(0)},
    {"abcdefghi\xC0\x80", "", Invalid(9)},  // overlong
    {"\xED\xA0\x80", "", Invalid(0)},       // surrogate
    {"abcdefgh\xE2\x82", "", Invalid(8)},   // cut short
    {"0123456789abcdef\xF5\x80\x80\x80", "", Invalid(16)},
    {"\xC4\x80", "", Missing(0, U'\u0100')},
    {"x\xE4\xB8\xAD", "", Missing(1, U'\u4E2D')},
    {"0123456789\xF0\x9F\x98\x80", "", Missing(10, U'\U0001F600')},
});

TEST(Utf8ToCp1252, KnownConversionsAndFaults) {
    std::string out = "left over";
    for (const Conversion& c : Conversions) {
        const std::optional<TextFault> fault = Utf8ToCp1252(c.utf8, out);
        ASSERT_EQ(fault.has_value(), c.fault.has_value()) << c.utf8;
        if (fault) {
            EXPECT_EQ(fault->kind, c.fault->kind) << c.utf8;
            EXPECT_EQ(fault->byteOffset, c.fault->byteOffset) << c.utf8;
            EXPECT_EQ(fault->codePoint, c.fault->codePoint) << c.utf8;
        } else {
            EXPECT_EQ(out, c.cp1252);
        }
    }
}

// The conversion one character at a time, as it was before runs of ASCII were copied whole.
std::optional<TextFault> PerCharacter(std::string_view utf8, std::string& cp1252) {
    cp1252.clear();
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Sequence decoded = DecodeUtf8(utf8, at);
        if (decoded.length == 0) {
            return Invalid(at);
        }
        const std::optional<unsigned char> byte = UnicodeToCp1252(decoded.codePoint);
        if (!byte) {
            return Missing(at, decoded.codePoint);
        }
        cp1252.push_back(static_cast<char>(*byte));
        at += decoded.length;
    }
    return std::nullopt;
}

// Same bytes out, and the same fault, also in what is left in the output after one.
void ExpectSameAsPerCharacter(std::string_view utf8) {
    std::string fast;
    std::string slow;
    const std::optional<TextFault> fastFault = Utf8ToCp1252(utf8, fast);
    const std::optional<TextFault> slowFault = PerCharacter(utf8, slow);
    const bool same = fast == slow && fastFault.has_value() == slowFault.has_value() &&
                      (!fastFault || (fastFault->kind == slowFault->kind &&
                                      fastFault->byteOffset == slowFault->byteOffset &&
                                      fastFault->codePoint == slowFault->codePoint));
    if (!same) {
        ADD_FAILURE() << "differs from the per-character conversion for "
                      << ::testing::PrintToString(std::string(utf8));
    }
}

// Every sequence of one and two bytes, and of three and four bytes made of the values where
// the decoder's decisions change, alone and between ASCII runs that end on and off a word.
TEST(Utf8ToCp1252, AgreesWithThePerCharacterConversionOnShortSequences) {
    const auto edges = std::to_array<unsigned char>(
        {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0, 0xA4, 0xBF, 0xC0,
         0xC1, 0xC2, 0xC5, 0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF});
    std::vector<std::string> sequences;
    for (unsigned first = 0; first < 256; ++first) {
        sequences.emplace_back(1, static_cast<char>(first));
        for (unsigned second = 0; second < 256; ++second) {
            sequences.push_back({static_cast<char>(first), static_cast<char>(second)});
        }
    }
    for (const unsigned char a : edges) {
        for (const unsigned char b : edges) {
            for (const unsigned char c : edges) {
                const std::string three = {static_cast<char>(a), static_cast<char>(b),
                                           static_cast<char>(c)};
                sequences.push_back(three);
                sequences.push_back(three + "\xA4");
                sequences.push_back(three + "\x80");
            }
        }
    }
    for (const std::string& sequence : sequences) {
        for (const std::string_view before : {"", "Tm9Wx4Ju", "Tm9Wx4Ju7LpRb"}) {
            for (const std::string_view after : {"", "+urn:publ"}) {
                ExpectSameAsPerCharacter(std::string(before) + sequence + std::string(after));
            }
        }
    }
}

TEST(Utf8ToCp1252, AgreesWithThePerCharacterConversionOnRandomTexts) {
    // Mostly ASCII, with characters of every length, some outside Windows-1252, and stray bytes.
    const auto pieces = std::to_array<std::string_view>(
        {"a", "Z", "0", "=", "+", "\t", " ", "\xC3\xA4", "\xC3\x9F", "\xE2\x82\xAC", "\xC5\x93",
         "\xC4\x80", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\x80", "\xC3", "\xED\xA0\x80", "\xFF"});
    std::mt19937 random(20040603);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> ascii(0, 6);
    std::uniform_int_distribution<std::size_t> any(0, pieces.size() - 1);
    std::uniform_int_distribution<int> oneIn(0, 9);
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) {
            text += pieces[oneIn(random) == 0 ? any(random) : ascii(random)];
        }
        ExpectSameAsPerCharacter(text);
    }
}

}  // namespace
}  // namespace vanteo
