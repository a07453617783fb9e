#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8Cp1252.h"

namespace vanteo {
namespace {

// Bytes from python3: s.encode("utf-8", "surrogatepass"), units from s.encode("utf-16-be").
struct Encoding {
    std::u16string utf16;
    std::string utf8;
};

class Utf16Encoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(Utf16Encoding, GoesBothWays) {
    EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
    EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf16Encoding,
    ::testing::Values(Encoding{u"", ""}, Encoding{u"a/b c", "a/b c"},
                      Encoding{std::u16string(1, u'\0'), std::string(1, '\0')},
                      Encoding{u"M\u00FCller\u20AC", "M\xC3\xBCller\xE2\x82\xAC"},
                      Encoding{u"\uFFFF", "\xEF\xBF\xBF"},
                      // A surrogate pair is one character of four bytes.
                      Encoding{u"\U0001F600", "\xF0\x9F\x98\x80"},
                      Encoding{u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                      // Unpaired halves, which Windows names may hold, keep three bytes each.
                      Encoding{std::u16string{0xD800}, "\xED\xA0\x80"},
                      Encoding{std::u16string{u'a', 0xD83D}, "a\xED\xA0\xBD"},
                      Encoding{std::u16string{0xDC00, 0xD800}, "\xED\xB0\x80\xED\xA0\x80"}));

TEST(Utf16, MalformedUtf8HasNoUtf16Form) {
    for (const std::string& malformed :
         {std::string("\xFF"), std::string("\xC0\xAF"), std::string("\xE0\x80\xAF"),
          std::string("ab\xE2\x82"), std::string("\x80"), std::string("\xC3\x28"),
          std::string("\xF4\x90\x80\x80")}) {
        EXPECT_EQ(Utf8ToUtf16(malformed), std::nullopt) << malformed;
    }
}

// An argument with an unpaired half must be refused, not hashed in some replaced form.
TEST(Utf16, UnpairedSurrogatesAreNoWindows1252Text) {
    std::string cp1252;
    const auto fault = Utf8ToCp1252(Utf16ToUtf8(std::u16string{u'B', 0xDC00}), cp1252);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, TextFault::Kind::InvalidUtf8);
    EXPECT_EQ(fault->byteOffset, 1U);
}

}  // namespace
}  // namespace vanteo
