/*
 * Checks the Base64 encoder and decoder and the Stammzahl check against tables of known answers
 * and in loops over byte values, lengths and positions. The fixed texts and hashes come from
 * outside the tested code, so a mistake made alike in encoding and decoding cannot cancel out as
 * it could in a round trip. The decoder answers a refused text with an empty string, while
 * CheckStammzahl tells the kind of fault and its offset. They differ in strictness: the decoder
 * takes "QQ=x", but for the check "Zm=v" has a misplaced pad at offset 2.
 */
#include "encoding/Base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "derivation/Functions.h"
#include "tests/derivation/HexText.h"

namespace vanteo {
namespace {

using namespace std::string_literals;
using testing::HexOf;

// Used in both directions: bytes is the encoder's input and the decoder's expected output, text
// the reverse.
struct Pair {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10, plus a full byte range from python3: base64.b64encode(bytes(range(256))).
const std::vector<Pair> KnownPairs = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\x00\xff\x80"s, "AP+A"},
    {"\xfb\xff\xbf", "+/+/"},
};

// Value k sits at index k, so a substring that starts at k begins with the byte k; the length test
// picks its data this way.
std::string AllByteValues() {
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int value = 0; value < 256; ++value) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

TEST(Base64, KnownPairsBothWays) {
    for (const Pair& pair : KnownPairs) {
        EXPECT_EQ(B64EncodeText(pair.bytes), pair.text);
        EXPECT_EQ(B64DecodeText(pair.text), pair.bytes) << pair.text;
    }
    // python3: base64.b64encode(bytes(range(256))).decode()
    const std::string allBytesText =
        "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQk"
        "NERUZHSElKS0xNTk9QUVJTVFVWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+AgYKDhIWG"
        "h4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmqq6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIyc"
        "rLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/P3+/w==";
    // 256 bytes are 85 full groups and one byte over, so the text has 86 * 4 = 344 characters and
    // ends in two pads.
    EXPECT_EQ(B64EncodeText(AllByteValues()), allBytesText);
    EXPECT_EQ(B64DecodeText(allBytesText), AllByteValues());
}

TEST(Base64, EveryByteValueRoundTrips) {
    for (int value = 0; value < 256; ++value) {
        const std::string single(1, static_cast<char>(value));
        const std::string text = B64EncodeText(single);
        // Fatal on a mismatch, because substr(2) below throws on a text shorter than two
        // characters.
        ASSERT_EQ(text.size(), 4U);
        // One byte fills the first character and two bits of the second, so the other two places
        // are pads.
        EXPECT_EQ(text.substr(2), "==");
        EXPECT_EQ(B64DecodeText(text), single) << value;
    }
}

TEST(Base64, EveryLengthRoundTripsWithExactPadding) {
    const std::string all = AllByteValues();
    // The start is at most 255 - n, so the substring has its full n bytes. For n = 10 it is 370 %
    // 246 = 124, which gives the bytes 124 to 133, on both sides of 128.
    for (std::size_t n = 0; n <= 70; ++n) {
        // Mix the start so high bytes, zero and low bytes meet every position of a group.
        const std::string bytes = all.substr((n * 37) % (256 - n), n);
        const std::string text = B64EncodeText(bytes);
        // The number of groups is n / 3 rounded up: n = 4 gives (4 + 2) / 3 = 2 groups, so 8
        // characters.
        ASSERT_EQ(text.size(), 4 * ((n + 2) / 3)) << n;
        // For n = 0 the search returns npos, and 0 - npos - 1 wraps around to 0, so the empty text
        // needs no case of its own. For n = 4 the last character before the pads is at 5, and 8 -
        // 5 - 1 = 2.
        const std::size_t pads = text.size() - text.find_last_not_of('=') - 1;
        // The outer % 3 turns the 3 that a full last group would give into 0.
        EXPECT_EQ(pads, (3 - n % 3) % 3) << n;
        EXPECT_EQ(text.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(B64DecodeText(text), bytes) << n;
    }
}

TEST(Base64, DigestAndLongInputsGiveOneLine) {
    // python3: base64.b64encode(bytes([0x9c] * 20)).decode()
    EXPECT_EQ(B64EncodeText(std::string(20, '\x9c')), "nJycnJycnJycnJycnJycnJycnJw=");

    // 100 bytes make 34 groups or 136 characters, well past the 76 after which MIME encoders break
    // the line. A break would show both in the size and in the search for CR, LF and blank.
    const std::string long100 = B64EncodeText(std::string(100, 'x'));
    EXPECT_EQ(long100.size(), 136U);
    EXPECT_EQ(long100.find_first_of("\r\n "), std::string::npos);
}

TEST(Base64, EveryTwelveBitPairOfCharacters) {
    // Groups whose first twelve bits run through all 4096 values. python3:
    // data = b"".join(bytes((v >> 4, ((v & 15) << 4) | (v >> 8), v & 255)) for v in range(4096))
    // hashlib.sha1(base64.b64encode(data)).hexdigest()
    std::string bytes;
    // Each v goes into both the first and the last twelve bits of its group: v = 0xABC gives the
    // bytes AB CA BC. So the second pair of characters runs through all 4096 values as well.
    for (unsigned v = 0; v < 4096; ++v) {
        bytes += static_cast<char>(v >> 4U);
        bytes += static_cast<char>(((v & 15U) << 4U) | (v >> 8U));
        bytes += static_cast<char>(v & 255U);
    }
    // The 4096 full groups make 16384 characters without a pad. A different hash tells that the
    // text is wrong, but not where.
    EXPECT_EQ(HexOf(Sha1OfText(B64EncodeText(bytes))), "d7de67f1607b5966f39e8e49b22dab2582a76d36");
}

TEST(Base64, EncodeIntoWritesExactlyTheTextIntoTheCallersBuffer) {
    // The span only refers to the string's memory, so the string must outlive the call. The
    // temporary passed further down does, as it lasts to the end of its full expression.
    const auto asBytes = [](const std::string& text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    std::vector<Pair> pairs = KnownPairs;
    // python3: base64.b64encode(bytes(range(0, 200, 10))).decode()
    pairs.push_back(
        {"\x00\x0a\x14\x1e\x28\x32\x3c\x46\x50\x5a\x64\x6e\x78\x82\x8c\x96\xa0\xaa\xb4\xbe"s,
         "AAoUHigyPEZQWmRueIKMlqCqtL4="});
    for (const Pair& pair : pairs) {
        // Two places more than needed, filled with a mark outside the Base64 alphabet, show a
        // write past the end. For the empty pair the buffer must stay "##".
        std::string buffer(pair.text.size() + 2, '#');
        B64EncodeInto(asBytes(pair.bytes), buffer);
        EXPECT_EQ(buffer, pair.text + "##");
        EXPECT_EQ(B64EncodedLength(pair.bytes.size()), pair.text.size());
    }
    // 20 bytes need 28 characters, so this buffer is one short. Comparing it after the throw makes
    // sure that no part of the text was written first.
    std::string tooShort(27, '#');
    EXPECT_THROW(B64EncodeInto(asBytes(std::string(20, 'x')), tooShort), std::length_error);
    EXPECT_EQ(tooShort, std::string(27, '#'));
}

// One row of the decoding table; why only labels it and is not read by the test. The empty text
// also decodes to no bytes, so its result looks the same as a refusal.
struct DecodeCase {
    const char* why;
    std::string text;
    std::string bytes;  // empty: rejected
};

class Base64Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decoding, AcceptsExactlyTheRules) {
    EXPECT_EQ(B64DecodeText(GetParam().text), GetParam().bytes);
}

// A pad in third place of the last group ends the decoding, which is why the fourth character does
// not matter there. Left-over bits are dropped: "QR==" holds the values 16 and 17, bits 010000
// 010001, of which the first eight are 0x41, "A", and the last four are ignored. The row with byte
// 0 needs the s suffix, or its text would end before the zero and test a wrong length instead.
INSTANTIATE_TEST_SUITE_P(
    Table, Base64Decoding,
    ::testing::Values(
        DecodeCase{"length 1", "Z", ""}, DecodeCase{"length 3", "Zm9", ""},
        DecodeCase{"length 5", "Zm9vY", ""}, DecodeCase{"pad missing", "Zm9vYg=", ""},
        DecodeCase{"CR LF appended", "Zm9v\r\n", ""}, DecodeCase{"LF appended", "Zm9vYmFy\n", ""},
        DecodeCase{"blank", "Zm 9", ""}, DecodeCase{"tab", "Zm\t9", ""},
        DecodeCase{"CR", "Zm9\r", ""}, DecodeCase{"LF", "\nm9v", ""},
        DecodeCase{"minus", "Zm-v", ""}, DecodeCase{"underscore", "Zm_v", ""},
        DecodeCase{"byte 128", "Zm\x80v", ""}, DecodeCase{"byte 255", "Zm9\xff", ""},
        DecodeCase{"byte 0", "Zm\0v"s, ""}, DecodeCase{"bad in first group", "Z!9vZm9v", ""},
        DecodeCase{"pad first", "=m9v", ""}, DecodeCase{"pad second", "Z=9v", ""},
        DecodeCase{"pad first of last group", "Zm9v=m9v", ""},
        DecodeCase{"pad second of last group", "Zm9vY===", ""},
        DecodeCase{"pad third of a middle group", "Zm9=Zm9v", ""},
        DecodeCase{"pad fourth of a middle group", "Zm8=Zm9v", ""},
        DecodeCase{"pads in a middle group", "Zg==Zg==", ""}, DecodeCase{"only pads", "====", ""},
        DecodeCase{"only pads, two groups", "========", ""},
        DecodeCase{"bad third before a pad", "QQ!=", ""},
        DecodeCase{"bad fourth without pad", "QUJ!", ""}, DecodeCase{"one byte", "QQ==", "A"},
        DecodeCase{"left-over bits ignored", "QR==", "A"},
        DecodeCase{"fourth not examined: letter", "QQ=x", "A"},
        DecodeCase{"fourth not examined: byte 255", "QQ=\xff", "A"},
        DecodeCase{"fourth not examined: blank", "Zm9vQQ= ", "fooA"},
        DecodeCase{"two bytes", "QUI=", "AB"},
        DecodeCase{"two bytes, left-over bits ignored", "QUJ=", "AB"},
        DecodeCase{"three bytes", "QUJD", "ABC"}, DecodeCase{"empty", "", ""}));

// expected is {} for an accepted text, otherwise the kind of fault and its offset, counted from 0.
struct StammzahlCase {
    const char* name;
    std::string text;
    StammzahlCheck expected;
};

class StammzahlChecking : public ::testing::TestWithParam<StammzahlCase> {};

// A character outside the alphabet wins over the other faults: "Zm9vYg== " reports the blank at 8,
// neither the pads before it nor the length of 9. For misplaced pads the offset is that of the
// first pad, so "Zg==Zg==" gives 2. A wrong length reports the length itself, so "Zg=" gives 3.
TEST_P(StammzahlChecking, NamesTheFaultAndWhere) {
    EXPECT_EQ(CheckStammzahl(GetParam().text), GetParam().expected);
}

using Fault = StammzahlCheck::Fault;

// RFC 4648 section 4. Python 3.11's binascii.a2b_base64(text, strict_mode=True) agrees on every
// text accepted here and on every one refused, but "Zm9v====" (it lets pads follow a full group)
// and "" (RFC-valid, but no Stammzahl). Offsets counted by hand.
INSTANTIATE_TEST_SUITE_P(
    Table, StammzahlChecking,
    ::testing::Values(
        StammzahlCase{"sample", "Tm9Wx4Ju7LpRb2EsYk8NvA==", {}},
        StammzahlCase{"one pad", "Zm8=", {}}, StammzahlCase{"no pad", "+/+/Zm9v", {}},
        StammzahlCase{"left-over bits not checked", "QR==", {}},
        StammzahlCase{"empty", "", {Fault::Empty, 0}},
        StammzahlCase{
            "delimiter after the pad", "Tm9Wx4Ju7LpRb2EsYk8NvA==;x", {Fault::Character, 24}},
        StammzahlCase{"soft hyphen",
                      "Tm9Wx4Ju7LpR\xAD"
                      "b2EsYk8NvA==",
                      {Fault::Character, 12}},
        StammzahlCase{"blank at the end", "Zm9vYg== ", {Fault::Character, 8}},
        StammzahlCase{"blank at the start", " Zm9vYg==", {Fault::Character, 0}},
        StammzahlCase{"URL-safe minus", "Zm9-", {Fault::Character, 3}},
        StammzahlCase{"URL-safe underscore", "Zm9_", {Fault::Character, 3}},
        StammzahlCase{"byte 0", "Zm\0v"s, {Fault::Character, 2}},
        StammzahlCase{"pad inside", "Zm=v", {Fault::MisplacedPad, 2}},
        StammzahlCase{"pad first", "=Zm9", {Fault::MisplacedPad, 0}},
        StammzahlCase{"pads between groups", "Zg==Zg==", {Fault::MisplacedPad, 2}},
        StammzahlCase{"three pads", "Z===", {Fault::MisplacedPad, 1}},
        StammzahlCase{"pads after a full group", "Zm9v====", {Fault::MisplacedPad, 4}},
        StammzahlCase{"pad missing", "Zg=", {Fault::Length, 3}},
        StammzahlCase{"no pad at all", "Zm9vYmE", {Fault::Length, 7}},
        StammzahlCase{"one character", "Z", {Fault::Length, 1}}));

// Every byte outside the alphabet at every place of texts that fill one, two and three blocks of
// 16 bytes (the last overlapping), or less than one.
TEST(StammzahlChecking, FindsEachByteOutsideTheAlphabetAnywhere) {
    // The pad is listed too, because a pad put in place of a character is either misplaced or
    // valid, not a Character fault. The view ends before the literal's closing zero, so byte 0
    // counts as outside.
    const std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    for (const std::string valid : {"Tm9Wx4Ju7LpRb2EsYk8NvA==", "Zm9vYmFyZm9vYmFy",
                                    "Zm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9vYmE=", "Zm9vYmE="}) {
        // Without a pad find returns npos, and min turns that into the size, 16 for the second
        // text. The first text has its first pad at 22, so the places 0 to 21 are tried.
        const std::size_t characters = std::min(valid.find('='), valid.size());
        for (std::size_t at = 0; at < characters; ++at) {
            for (unsigned byte = 0; byte < 256; ++byte) {
                if (alphabet.find(static_cast<char>(byte)) != std::string_view::npos) {
                    continue;
                }
                // A fresh copy for each byte, so that the text holds a single bad character and
                // the expected offset is certain.
                std::string text = valid;
                text[at] = static_cast<char>(byte);
                // The outer parentheses keep the comma within the braces from splitting the
                // macro's arguments.
                EXPECT_EQ(CheckStammzahl(text), (StammzahlCheck{Fault::Character, at}))
                    << valid << " at " << at << " byte " << byte;
            }
        }
    }
}

}  // namespace
}  // namespace vanteo
