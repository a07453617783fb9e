/*
 * Checks how bytes, numbers and texts are made readable: bytes as uppercase hex digits, in a new
 * string or in the caller's buffer, numbers as padded hex, and texts with control characters and
 * broken UTF-8 escaped. Tables hold the special cases, while a hash and a loop cover all 256 byte
 * values. The form with blanks is compared with the plain form, which the hash checks on its own.
 */
#include "encoding/Tools.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "derivation/Functions.h"
#include "tests/derivation/HexText.h"

namespace vanteo {
namespace {

using namespace std::string_literals;
using testing::HexOf;

// With blanks set, a blank follows each byte, the last one included, so three bytes give nine
// characters. No bytes give an empty text in both forms.
struct HexCase {
    std::string bytes;
    bool blanks;
    std::string text;
};

class HexText : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexText, RendersEveryByte) {
    EXPECT_EQ(BytesToHexText(GetParam().bytes, GetParam().blanks), GetParam().text);
}

// Expected texts from python3: bytes(...).hex().upper(), with " ".join(...) + " " for blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, HexText,
    ::testing::Values(HexCase{"", false, ""}, HexCase{"", true, ""},
                      HexCase{"\x00\x0a\xff"s, false, "000AFF"},
                      HexCase{"\x00\x0a\xff"s, true, "00 0A FF "},
                      HexCase{"A\0\xab"s, false, "4100AB"}, HexCase{"\x5a", true, "5A "},
                      HexCase{"\x01\x23\x45\x67\x89\xab\xcd\xef\xfe\xdc\xba\x98\x76\x54\x32\x10"
                              "\x00\x00\xc3\x3c"s,
                              false,
                              "0123456789ABCDEFFEDCBA9876543210"
                              "0000C33C"}));

TEST(BytesToHexText, EveryByteValue) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    // python3: hashlib.sha1(bytes(range(256)).hex().upper().encode()).hexdigest()
    EXPECT_EQ(HexOf(Sha1OfText(BytesToHexText(bytes, false))),
              "8c9f81b749793847bf2046c0d0ffb1e9d2524419");
    const std::string blanked = BytesToHexText(bytes, true);
    // Each byte takes three characters, so value 10 is found at 30 as "0A ".
    for (std::size_t value = 0; value < 256; ++value) {
        EXPECT_EQ(blanked.substr(3 * value, 3),
                  BytesToHexText(bytes.substr(value, 1), false) + " ");
    }
}

// The second argument is a least width, not a fixed one: 0x1F600 keeps its five digits when four
// are asked for. Zero adds no digit of its own, so with width 0 the text is empty.
TEST(HexNumberText, PadsToTheDigitsAskedForAndNeverCuts) {
    EXPECT_EQ(HexNumberText(0x1B, 2), "1B");
    EXPECT_EQ(HexNumberText(0x0A, 2), "0A");
    EXPECT_EQ(HexNumberText(0x85, 4), "0085");
    EXPECT_EQ(HexNumberText(0x20AC, 4), "20AC");
    EXPECT_EQ(HexNumberText(0x1F600, 4), "1F600");
    EXPECT_EQ(HexNumberText(0xFFFFFFFF, 1), "FFFFFFFF");
    EXPECT_EQ(HexNumberText(0, 0), "");
}

struct EscapeCase {
    std::string text;
    std::string shown;
};

class EscapedText : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedText, ShowsControlsAndBrokenUtf8AsHexAndKeepsTheRest) {
    EXPECT_EQ(EscapeControlCharacters(GetParam().text), GetParam().shown);
}

// Escaping works byte by byte even where a whole character is meant: U+009B is valid UTF-8, yet
// both its bytes appear in hex. As backslashes stay, a \x41 in the result may have stood in the
// text itself, so the result cannot be turned back with certainty. In the last row the literals
// are split because the A would otherwise be read as a further hex digit of \x82.
INSTANTIATE_TEST_SUITE_P(
    Table, EscapedText,
    ::testing::Values(
        EscapeCase{"", ""}, EscapeCase{" ~azAZ09", " ~azAZ09"},
        EscapeCase{"C:\\Daten\\x41.txt", "C:\\Daten\\x41.txt"},  // backslashes stay
        EscapeCase{"\x1B]0;pwned\x07", "\\x1B]0;pwned\\x07"},
        EscapeCase{"\0\t\r\n\x1F"s, "\\x00\\x09\\x0D\\x0A\\x1F"}, EscapeCase{"\x7F", "\\x7F"},
        // C1: U+0080 to U+009F; U+00A0 is the first that stays.
        EscapeCase{"\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9B\\xC2\\x9F\xC2\xA0"},
        EscapeCase{"\xC3\xA4\xE2\x82\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
                   "\xC3\xA4\xE2\x82\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
        // Not UTF-8: stray, overlong, surrogate, beyond U+10FFFF, cut short.
        EscapeCase{"\x80\xFF\xC3\xA4", "\\x80\\xFF\xC3\xA4"},
        EscapeCase{"\xC0\x9B\xC1\xBF", "\\xC0\\x9B\\xC1\\xBF"},
        EscapeCase{"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        EscapeCase{"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        EscapeCase{"\xE2\x82"
                   "A\xE2\x82",
                   "\\xE2\\x82"
                   "A\\xE2\\x82"}));

TEST(BytesToHexInto, WritesExactlyTheDigitsIntoTheCallersBuffer) {
    // python3: bytes(range(0, 200, 10)).hex().upper()
    const std::array<std::uint8_t, 20> digest = {0,   10,  20,  30,  40,  50,  60,  70,  80,  90,
                                                 100, 110, 120, 130, 140, 150, 160, 170, 180, 190};
    // 20 bytes need 40 digits; the two marks left over show a write past the end.
    std::string buffer(42, '#');
    BytesToHexInto(digest, buffer);
    EXPECT_EQ(buffer, "000A141E28323C46505A646E78828C96A0AAB4BE##");
    // One place short of the 40 needed: the call must throw and leave the buffer untouched.
    std::string tooShort(39, '#');
    EXPECT_THROW(BytesToHexInto(digest, tooShort), std::length_error);
    EXPECT_EQ(tooShort, std::string(39, '#'));
}

}  // namespace
}  // namespace vanteo
