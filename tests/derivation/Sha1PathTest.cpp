/*
 * Tests the SHA-1 paths themselves: that the compress function of each gives known digests, that a
 * path is found again by its name, and that the path and the compress function in use are the
 * expected ones. DigestWith pads the message and chains the blocks itself, so compress is tested
 * without the column. The environment variable VANTEO_SHA1_PATH decides which chosen path is
 * expected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "derivation/LbCipher.h"
#include "derivation/sha1/Sha1Dispatch.h"
#include "derivation/sha1/Sha1Kernels.h"
#include "tests/derivation/HexText.h"
#include "tests/derivation/Sha1PathParam.h"
#include "tests/derivation/Sha1Vectors.h"

namespace vanteo {
namespace {

using testing::BoundaryBytes;
using testing::BoundaryMessages;
using testing::HexOf;
using testing::Sha1EachPath;
using testing::StandardVectors;

// Pads the message as FIPS 180-1 says and runs `compress` over its blocks.
TSha1Digest DigestWith(Sha1CompressFunction compress, const std::string& message) {
    std::string padded = message + '\x80';
    // Zeros up to 56 bytes modulo 64, which leaves 8 for the length. A message of 55 bytes needs
    // none and ends at 64; for 56 the unsigned 55 - 56 wraps, adding 64 brings it to 63, and the
    // padded message ends at 128.
    padded.append((55 - message.size() % 64 + 64) % 64, '\0');
    const std::uint64_t bits = 8 * std::uint64_t{message.size()};
    // Highest byte first: "abc" has 24 bits, which gives seven zero bytes and 0x18.
    for (int shift = 56; shift >= 0; shift -= 8) {
        padded.push_back(static_cast<char>(bits >> shift));
    }
    Sha1State state = Sha1InitialState;
    for (std::size_t at = 0; at < padded.size(); at += 64) {
        compress(state, reinterpret_cast<const std::uint8_t*>(padded.data() + at));
    }
    TSha1Digest digest{};
    for (std::size_t i = 0; i < 20; ++i) {
        // Each word also gives its highest byte first: byte 5 is state[1] >> 16.
        digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
    }
    return digest;
}

TEST_P(Sha1EachPath, CompressionGivesTheKnownDigests) {
    const Sha1CompressFunction compress = Sha1KernelsOf(GetParam()).compress;
    for (const auto& vector : StandardVectors) {
        EXPECT_EQ(HexOf(DigestWith(compress, vector.message)), vector.sha1) << vector.name;
    }
    for (const auto& boundary : BoundaryMessages) {
        EXPECT_EQ(HexOf(DigestWith(compress, BoundaryBytes(boundary.length))), boundary.sha1)
            << boundary.length << " bytes";
    }
}

// In gtest this serves the suite's TEST_P cases in all source files linked into the program, so
// the column tests get their paths from here too.
INSTANTIATE_TEST_SUITE_P(Paths, Sha1EachPath, ::testing::ValuesIn(Sha1AllPaths),
                         testing::Sha1PathTestName);

TEST(Sha1Path, NamesGoBothWays) {
    for (const Sha1Path path : Sha1AllPaths) {
        EXPECT_EQ(Sha1PathNamed(Sha1PathName(path)), path) << Sha1PathName(path);
    }
    // Only an exact name counts; a near miss must not pick a path.
    for (const std::string_view unknown : {"", "auto", "AVX2", "shani", "avx2 ", "avx"}) {
        EXPECT_EQ(Sha1PathNamed(unknown), std::nullopt) << unknown;
    }
}

TEST(Sha1Path, PortableIsEverywhere) {
    EXPECT_TRUE(Sha1PathAvailable(Sha1Path::Portable));
}

// The run of ./dev.sh test that forces a path relies on this to know that it did.
TEST(Sha1Path, ChosenPathIsTheNamedOneOrTheWidest) {
    const Sha1Path chosen = Sha1ChosenPath();
    std::cout << "SHA-1 path in use: " << Sha1PathName(chosen) << "; available:";
    for (const Sha1Path path : Sha1AllPaths) {
        if (Sha1PathAvailable(path)) {
            std::cout << ' ' << Sha1PathName(path);
        }
    }
    std::cout << '\n';

    if (const char* named = std::getenv("VANTEO_SHA1_PATH")) {
        const std::optional<Sha1Path> path = Sha1PathNamed(named);
        // A variable that is set but empty fails here. ASSERT leaves the test, so *path is read
        // below only when it holds a path.
        ASSERT_TRUE(path && Sha1PathAvailable(*path))
            << "VANTEO_SHA1_PATH=" << named << " names no path available here";
        EXPECT_EQ(chosen, *path);
        return;
    }
    // The order is the expected preference: with ShaNi and Avx2 but no Avx512, the choice must be
    // Avx2.
    for (const Sha1Path wider : {Sha1Path::Avx512, Sha1Path::Avx2, Sha1Path::ShaNi}) {
        if (Sha1PathAvailable(wider)) {
            EXPECT_EQ(chosen, wider);
            return;
        }
    }
    EXPECT_EQ(chosen, Sha1Path::Portable);
}

TEST(Sha1Path, SingleMessagesUseTheShaExtensionsWhereThePathAllows) {
    const bool shaNi = Sha1PathAvailable(Sha1Path::ShaNi);
    for (const Sha1Path path : Sha1AllPaths) {
        if (!Sha1PathAvailable(path)) {
            continue;
        }
        // Without ShaNi, even the Avx2 path must use the portable function here.
        const bool expectShaNi = shaNi && path != Sha1Path::Portable;
        EXPECT_EQ(Sha1KernelsOf(path).compress != Sha1CompressPortable, expectShaNi)
            << Sha1PathName(path);
    }
}

}  // namespace
}  // namespace vanteo
