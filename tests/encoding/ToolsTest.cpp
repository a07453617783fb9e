#include "encoding/Tools.h"

#include <gtest/gtest.h>

#include <string>

namespace vanteo {
namespace {

using namespace std::string_literals;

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

}  // namespace
}  // namespace vanteo
