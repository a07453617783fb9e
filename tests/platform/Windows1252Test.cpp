#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace vanteo {
namespace {

// Mapping per Microsoft's published table bestfit1252.txt, which also maps the five bytes that
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the C1 controls of the same
// value, as Windows converts them.
struct Mapping {
    unsigned char byte;
    char32_t codePoint;
};

class Windows1252Mapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(Windows1252Mapping, GoesBothWays) {
    const Mapping m = GetParam();
    EXPECT_EQ(Cp1252ToUnicode(m.byte), m.codePoint);
    EXPECT_EQ(UnicodeToCp1252(m.codePoint), m.byte);
}

INSTANTIATE_TEST_SUITE_P(Table, Windows1252Mapping,
                         ::testing::Values(Mapping{0x00, U'\0'}, Mapping{0x41, U'A'},
                                           Mapping{0x7F, U'\u007F'}, Mapping{0x80, U'\u20AC'},
                                           Mapping{0x81, U'\u0081'}, Mapping{0x8A, U'\u0160'},
                                           Mapping{0x9F, U'\u0178'}, Mapping{0xA0, U'\u00A0'},
                                           Mapping{0xC4, U'\u00C4'}, Mapping{0xDF, U'\u00DF'},
                                           Mapping{0xFC, U'\u00FC'}, Mapping{0xFF, U'\u00FF'}));

TEST(Windows1252, EveryByteRoundTrips) {
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        const auto back = UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
}

TEST(Windows1252, CharactersTheCodePageLacksHaveNoByte) {
    // Latin-1 C1 controls that cp1252 reuses, and characters beyond the page.
    for (const char32_t codePoint :
         {U'\u0080', U'\u0085', U'\u009F', U'\u0100', U'\u20AD', U'\u4E2D', U'\U0001F600'}) {
        EXPECT_FALSE(UnicodeToCp1252(codePoint).has_value()) << static_cast<unsigned>(codePoint);
    }
}

}  // namespace
}  // namespace vanteo
