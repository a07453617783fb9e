#include "derivation/LbCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "tests/derivation/HexText.h"

namespace vanteo {
namespace {

using testing::HexOf;

struct KnownAnswer {
    const char* name;
    std::string message;
    const char* sha1;
};

// The FIPS 180-1 / 180-2 examples and the empty message; "a\0b" from python3 hashlib.
const auto StandardVectors = std::to_array<KnownAnswer>({
    {"Empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"Abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"MillionA", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {"InnerNul", std::string("a\0b", 3), "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
});

class Sha1KnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(Sha1KnownAnswer, EveryEntryPointGivesTheDigest) {
    const KnownAnswer& vector = GetParam();
    const auto length = static_cast<std::int32_t>(vector.message.size());

    TSha1Digest digest{};
    Sha1String(digest, vector.message);
    EXPECT_EQ(HexOf(digest), vector.sha1) << "Sha1String";

    digest = {};
    Sha1Buffer(digest, vector.message.data(), length);
    EXPECT_EQ(HexOf(digest), vector.sha1) << "Sha1Buffer";
}

INSTANTIATE_TEST_SUITE_P(Standard, Sha1KnownAnswer, ::testing::ValuesIn(StandardVectors),
                         [](const auto& test) { return std::string(test.param.name); });

// Messages of bytes (37 * i) mod 256, around the padding boundaries; digests from
// python3: hashlib.sha1(bytes((i * 37) & 0xFF for i in range(n))).hexdigest()
struct BoundaryMessage {
    int length;
    const char* sha1;
};

std::string BoundaryBytes(int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        bytes.push_back(static_cast<char>((i * 37) & 0xFF));
    }
    return bytes;
}

class Sha1BlockBoundary : public ::testing::TestWithParam<BoundaryMessage> {};

TEST_P(Sha1BlockBoundary, WholeMessage) {
    TSha1Digest digest{};
    Sha1String(digest, BoundaryBytes(GetParam().length));
    EXPECT_EQ(HexOf(digest), GetParam().sha1);
}

TEST_P(Sha1BlockBoundary, EveryTwoPieceSplit) {
    const std::string message = BoundaryBytes(GetParam().length);
    for (std::size_t split = 0; split <= message.size(); ++split) {
        Sha1Context context;
        Sha1Init(context);
        Sha1Update(context, message.data(), static_cast<std::int32_t>(split));
        Sha1Update(context, message.data() + split,
                   static_cast<std::int32_t>(message.size() - split));
        TSha1Digest digest{};
        Sha1Final(context, digest);
        EXPECT_EQ(HexOf(digest), GetParam().sha1) << "split at " << split;
    }
}

TEST_P(Sha1BlockBoundary, EveryPieceSize) {
    const std::string message = BoundaryBytes(GetParam().length);
    for (std::size_t piece = 1; piece <= message.size(); ++piece) {
        Sha1Context context;
        Sha1Init(context);
        for (std::size_t at = 0; at < message.size(); at += piece) {
            const std::size_t size = std::min(piece, message.size() - at);
            Sha1Update(context, message.data() + at, static_cast<std::int32_t>(size));
        }
        TSha1Digest digest{};
        Sha1Final(context, digest);
        EXPECT_EQ(HexOf(digest), GetParam().sha1) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Padding, Sha1BlockBoundary,
    ::testing::Values(BoundaryMessage{55, "c5c6c6489395b389610c07e696a74908840d5be1"},
                      BoundaryMessage{56, "9f28a611cdc197211cc44d24deac7fc4e8c52d46"},
                      BoundaryMessage{63, "1aad096920c502124f20d608cbd152a49cc94a03"},
                      BoundaryMessage{64, "8c378cc64f4bcf0b8279f405ccbf0a0a571e97f2"},
                      BoundaryMessage{65, "da051c9640eac8ca7925201d97f9a91d2abf6de0"}),
    [](const auto& test) { return std::to_string(test.param.length); });

bool AllZero(const Sha1Context& context) {
    static constexpr Sha1Context Zero{};
    return std::memcmp(&context, &Zero, sizeof context) == 0;
}

TEST(Sha1Context, FinalLeavesEveryByteZero) {
    for (const int length : {0, 3, 55, 56, 64, 100}) {
        const std::string message = BoundaryBytes(length);
        Sha1Context context;
        Sha1Init(context);
        Sha1Update(context, message.data(), length);
        TSha1Digest digest{};
        Sha1Final(context, digest);
        EXPECT_TRUE(AllZero(context)) << length << " bytes";
    }
}

// W[16..79] of the one block of the default bPK input, from a few lines of python3 that follow
// the schedule recurrence of FIPS 180-1.
constexpr std::array<std::uint32_t, 64> DerivedScheduleWords = {
    0x1E9054D8, 0xFC78D0E0, 0x808C7B7C, 0xD30E8BE4, 0x4A499A81, 0x997A6647, 0x282535C7, 0x2807121A,
    0x8BC44B99, 0xA607D66B, 0x5B5095B9, 0x775D5232, 0x8E1836D5, 0x8455E4CD, 0x83D0665A, 0xB4CFEB6E,
    0x231B01E1, 0x1543D66A, 0x4AB53E54, 0x3C657CE0, 0xF26E9FF3, 0xFF3B5D88, 0x38A8C9C8, 0x914361D9,
    0x19690492, 0xF96337F7, 0x1D7DF9C2, 0xAC099D1B, 0x0D8BF116, 0xA5B957D3, 0x68D466D0, 0x7A895B96,
    0xAAFCD9E9, 0x7123F75B, 0xBE5E07E7, 0x8B56CB35, 0x6CDCA0ED, 0xEB3ED8CA, 0x8486C17F, 0xFCEB5AAA,
    0x8BADF8E6, 0x419F3991, 0xA486AB32, 0x1297F236, 0x90381D74, 0x2110FF7B, 0xA87318E0, 0xCEF3D626,
    0x7C3FB327, 0x27323A3E, 0x71EFB43D, 0x1D80A5DC, 0xBEA08DB0, 0x8E55924C, 0x75B1094B, 0x9A4E715B,
    0xBA82E57F, 0x0317F1A4, 0xBE3EE641, 0x290A9BDD, 0x0BF8F301, 0xBF10BAA1, 0x11EE72A3, 0xF0EEDC84,
};

[[gnu::noinline]] void HashDefaultBpkInput() {
    static constexpr std::string_view Input = "Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:cdid+BW";
    TSha1Digest digest{};
    Sha1Buffer(digest, Input.data(), static_cast<std::int32_t>(Input.size()));
    __asm__ __volatile__("" : : "r"(digest.data()) : "memory");
}

// Reads, on purpose uninitialised, the stack area that the hash has just used.
[[gnu::noinline]] int ScheduleWordsLeftOnStack() {
    volatile std::uint32_t area[2048];  // NOLINT(cppcoreguidelines-avoid-c-arrays)
    int found = 0;
    for (const volatile std::uint32_t& slot : area) {
        const std::uint32_t word = slot;
        found += static_cast<int>(
            std::count(DerivedScheduleWords.begin(), DerivedScheduleWords.end(), word));
    }
    return found;
}

TEST(Sha1Context, NoScheduleWordOutlivesTheComputation) {
    HashDefaultBpkInput();
    EXPECT_EQ(ScheduleWordsLeftOnStack(), 0);
}

TEST(Sha1Context, BitCountCarriesIntoHighWord) {
    Sha1Context context;
    Sha1Init(context);
    context.CountLow = 0xFFFFFFF8U;
    Sha1Update(context, "ab", 2);
    EXPECT_EQ(context.CountHigh, 1U);
    EXPECT_EQ(context.CountLow, 8U);
}

TEST(Sha1Context, LengthsBelowOneChangeNothing) {
    for (const std::int32_t length : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        Sha1Context context;
        Sha1Init(context);
        Sha1Update(context, "abc", 3);
        const Sha1Context before = context;
        Sha1Update(context, "abc", length);
        EXPECT_EQ(std::memcmp(&context, &before, sizeof context), 0) << length;
    }
}

}  // namespace
}  // namespace vanteo
