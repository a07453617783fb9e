/*
 * Tests the SHA-1 routines at two levels: the one-call forms on known answers, and the Sha1Init,
 * Sha1Update, Sha1Final sequence on messages cut up in many ways. However a message is divided,
 * the digest must be the same. Further tests look at what a computation leaves behind, in the
 * context, on the stack and in registers, and at the bit counter and odd lengths. Expected digests
 * and the scanning helpers come from the included test headers.
 */
#include "derivation/LbCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "derivation/MemoryWipe.h"
#include "tests/derivation/HexText.h"
#include "tests/derivation/Sha1Vectors.h"
#include "tests/derivation/StackScan.h"

namespace vanteo {
namespace {

using testing::BoundaryBytes;
using testing::BoundaryMessage;
using testing::BoundaryMessages;
using testing::DefaultBpkInput;
using testing::HexOf;
using testing::KnownAnswer;
using testing::WorkingWordsLeftOnStack;
#if defined(__x86_64__)
using testing::WorkingWordsLeftInRegisters;
#endif
using testing::StandardVectors;

class Sha1KnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(Sha1KnownAnswer, EveryEntryPointGivesTheDigest) {
    const KnownAnswer& vector = GetParam();
    const auto length = static_cast<std::int32_t>(vector.message.size());

    TSha1Digest digest{};
    Sha1String(digest, vector.message);
    EXPECT_EQ(HexOf(digest), vector.sha1) << "Sha1String";

    // Cleared so that the second comparison cannot pass on the digest left by Sha1String.
    digest = {};
    Sha1Buffer(digest, vector.message.data(), length);
    EXPECT_EQ(HexOf(digest), vector.sha1) << "Sha1Buffer";
}

INSTANTIATE_TEST_SUITE_P(Standard, Sha1KnownAnswer, ::testing::ValuesIn(StandardVectors),
                         [](const auto& test) { return std::string(test.param.name); });

class Sha1BlockBoundary : public ::testing::TestWithParam<BoundaryMessage> {};

TEST_P(Sha1BlockBoundary, WholeMessage) {
    TSha1Digest digest{};
    Sha1String(digest, BoundaryBytes(GetParam().length));
    EXPECT_EQ(HexOf(digest), GetParam().sha1);
}

// The splits at 0 and at the full length make one of the two updates empty, which must not disturb
// the other.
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
            // The last piece may be shorter: 64 bytes in pieces of 30 go in as 30, 30 and 4.
            const std::size_t size = std::min(piece, message.size() - at);
            Sha1Update(context, message.data() + at, static_cast<std::int32_t>(size));
        }
        TSha1Digest digest{};
        Sha1Final(context, digest);
        EXPECT_EQ(HexOf(digest), GetParam().sha1) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Padding, Sha1BlockBoundary, ::testing::ValuesIn(BoundaryMessages),
                         [](const auto& test) { return std::to_string(test.param.length); });

// Compares the raw bytes of the whole object, so a leftover in any field counts.
bool AllZero(const Sha1Context& context) {
    static constexpr Sha1Context Zero{};
    return std::memcmp(&context, &Zero, sizeof context) == 0;
}

TEST(Sha1Context, FinalLeavesEveryByteZero) {
    // Padding needs at least 9 bytes, a marker and the 8-byte length. 55 bytes still fit one
    // 64-byte block with it, 56 spill into a second, 64 fill a block exactly, and 100 leave a
    // partial block after a full one.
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

// Kept out of line so that the hashing runs in a frame that is already released when the caller
// scans the stack. The empty assembly statement counts as a use of the digest, which keeps the
// compiler from dropping the computation.
[[gnu::noinline]] void HashDefaultBpkInput() {
    TSha1Digest digest{};
    Sha1Buffer(digest, DefaultBpkInput.data(), static_cast<std::int32_t>(DefaultBpkInput.size()));
    __asm__ __volatile__("" : : "r"(digest.data()) : "memory");
}

// The scan has to follow the hashing directly, since another call in between could overwrite the
// released stack area and hide leftover words.
TEST(Sha1Context, NoScheduleWordOutlivesTheComputation) {
    HashDefaultBpkInput();
    EXPECT_EQ(WorkingWordsLeftOnStack(), 0);
}

#if defined(__x86_64__)
TEST(Sha1Context, NoWorkingWordStaysInARegister) {
    if (!CompilerClearsUsedRegisters) {
        GTEST_SKIP() << "this compiler cannot clear the registers a routine used on its return";
    }
    HashDefaultBpkInput();
    // Registers are reused even sooner than the stack, so nothing may come between the hashing and
    // this check.
    EXPECT_EQ(WorkingWordsLeftInRegisters(), 0);
}
#endif

// The counter is in bits. It starts 8 below 2^32 and two bytes add 16, so the low word wraps to 8
// and the high word takes the carry of 1.
TEST(Sha1Context, BitCountCarriesIntoHighWord) {
    Sha1Context context;
    Sha1Init(context);
    context.CountLow = 0xFFFFFFF8U;
    Sha1Update(context, "ab", 2);
    EXPECT_EQ(context.CountHigh, 1U);
    EXPECT_EQ(context.CountLow, 8U);
}

// The three bytes hashed first give the context a count and buffered text, so a change to either
// would show. A negative length taken as unsigned would be a huge one.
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
