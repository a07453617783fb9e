/*
 * Checks the derivation calls against digests worked out with sha1sum and hashlib. The rows of one
 * table feed a single parameterized test, which derives a value and compares its hex form with the
 * expected digest. The other tests cover the text that is hashed behind the Stammzahl and the
 * failure contract: false together with an emptied result, for unknown kinds as well as for
 * exhausted memory. The memory test lowers a limit of its whole process, so it does its work in
 * the child process of a death test.
 */
#include "derivation/Functions.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "tests/derivation/HexText.h"

namespace vanteo {
namespace {

using testing::HexOf;

constexpr const char* Stammzahl = "Tm9Wx4Ju7LpRb2EsYk8NvA==";

// The text placed in the result beforehand shows that a failing call empties it instead of leaving
// old data behind.
TEST(DerivePk, UnknownKindsFailWithEmptyResult) {
    for (const std::int32_t value : {0, 3, -1, std::numeric_limits<std::int32_t>::max()}) {
        std::string result = "left over";
        EXPECT_FALSE(DerivePk(static_cast<PkKind>(value), Stammzahl, "BW", "", result)) << value;
        EXPECT_TRUE(result.empty()) << value;
    }
}

// The Bpk call is given a number too, which must not show up in the tail; only Wbpk appends it. An
// unknown kind has an empty tail.
TEST(PkHashTail, FollowsTheStammzahlInTheHashInput) {
    EXPECT_EQ(PkHashTail(PkKind::Bpk, "BW", "123456a"), "+urn:publicid:gv.at:cdid+BW");
    EXPECT_EQ(PkHashTail(PkKind::Wbpk, "FN", "123456a"), "+urn:publicid:gv.at:wbpk+FN+123456a");
    EXPECT_EQ(PkHashTail(static_cast<PkKind>(3), "FN", "123456a"), "");
}

struct Derivation {
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // letters, digits and underscores.
    const char* name;
    PkKind kind;
    const char* stammzahl;
    const char* qualifier;
    const char* number;
    const char* sha1;
};

// Digests from sha1sum over the assembled input, e.g.
//   printf '%s' 'Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:cdid+BW' | sha1sum
const auto Derivations = std::to_array<Derivation>({
    {"Bpk", PkKind::Bpk, Stammzahl, "BW", "", "ee8c86ea7f6783f9fb125c31c1816184b52e85f7"},
    {"BpkIgnoresNumber", PkKind::Bpk, Stammzahl, "BW", "123456a",
     "ee8c86ea7f6783f9fb125c31c1816184b52e85f7"},
    {"BpkLeadingBlank", PkKind::Bpk, Stammzahl, " BW", "",
     "285800dad9580bba410c790e7230987df08f5ede"},
    {"BpkTrailingBlank", PkKind::Bpk, Stammzahl, "BW ", "",
     "e8aa1fcd1277267796be4f11223442e85723b4f3"},
    {"BpkLowerCase", PkKind::Bpk, Stammzahl, "bw", "", "a7ecf8dab773033b81e9afd56e48b129f26bee24"},
    {"BpkEmptyInputs", PkKind::Bpk, "", "", "", "3e6a05ae74f5c43d0e30f9f05838b88e53807b1f"},
    {"BpkDigestWithZeroByte", PkKind::Bpk, Stammzahl, "BW1", "",
     "b11986328300121baa83adccea75608337d776f1"},
    {"Wbpk", PkKind::Wbpk, Stammzahl, "FN", "123456a", "027fac1a23d8ed0ff9a6f3b8a7793cc4cc9dfce1"},
    {"WbpkEmptyNumber", PkKind::Wbpk, Stammzahl, "FN", "",
     "b96cf7b36d2901172844e5226ac56111b8cc7028"},
    {"WbpkUnusualRegister", PkKind::Wbpk, Stammzahl, "xy", "123456a",
     "5b3b5c72b3a336c0a63d0130fe543c91f66bf85e"},
    {"WbpkEmptyInputs", PkKind::Wbpk, "", "", "", "665330408b4463d2e71385eea1735bd25f650a4c"},
});

// Within vanteo a bare testing:: finds vanteo::testing from HexText.h, so GoogleTest's own names
// need the leading colons.
class DerivePkKnownAnswer : public ::testing::TestWithParam<Derivation> {};

TEST_P(DerivePkKnownAnswer, GivesTheDigestOfTheUnalteredInput) {
    const Derivation& d = GetParam();
    std::string result = "left over";
    ASSERT_TRUE(DerivePk(d.kind, d.stammzahl, d.qualifier, d.number, result));
    // The result holds raw digest bytes, zeros included: the BpkDigestWithZeroByte row has 00 as
    // its sixth byte, so handling it as a C string would cut it to five bytes.
    EXPECT_EQ(HexOf(result), d.sha1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DerivePkKnownAnswer, ::testing::ValuesIn(Derivations),
                         [](const auto& test) { return std::string(test.param.name); });

#ifndef _WIN32
// Lets this process map only `extra` bytes more than it has mapped now.
void LimitAddressSpace(std::size_t extra) {
    std::size_t mappedPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // The first field of statm counts pages, while the limit is in bytes: 2000 mapped pages of
    // 4096 bytes and 16 MiB extra give 8192000 + 16777216 = 24969216. Only the soft limit changes.
    limit.rlim_cur = mappedPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + extra;
    setrlimit(RLIMIT_AS, &limit);
}
#endif

// Memory running out while the hash input is put together: false and an empty result, and
// nothing thrown, also not on the way into the call.
TEST(DerivePkDeathTest, ExhaustedMemoryGivesFalseAndEmptyResult) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit leaves";
#elif defined(_WIN32)
    GTEST_SKIP() << "the memory is limited through setrlimit, which Windows lacks";
#else
    // Allocated before the limit is set. With 16 MiB of room left, a second copy of these 64 MiB
    // cannot be made.
    const std::string stammzahl(std::size_t{64} << 20, 'A');
    EXPECT_EXIT(
        {
            LimitAddressSpace(std::size_t{16} << 20);
            std::string result = "left over";
            bool derived = true;
            try {
                derived = DerivePk(PkKind::Bpk, stammzahl, "BW", "", result);
            } catch (...) {
                // Exit code 2 tells an escaped exception from a wrong answer, which exits with 1.
                // _Exit runs no destructors or exit handlers.
                std::_Exit(2);
            }
            std::_Exit(!derived && result.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

// The explicit length of 3 keeps the zero byte and the b; built from the bare literal, the string
// would end after the a.
TEST(Sha1OfText, HashesTheWholeStoredLength) {
    // python3: hashlib.sha1(b"a\0b").hexdigest()
    EXPECT_EQ(HexOf(Sha1OfText(std::string("a\0b", 3))),
              "4a3dec2d1f8245280855c42db0ee4239f917fdb8");
}

}  // namespace
}  // namespace vanteo
