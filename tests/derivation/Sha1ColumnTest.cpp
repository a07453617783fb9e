#include "derivation/Sha1Column.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "derivation/MemoryWipe.h"
#include "tests/derivation/HexText.h"
#include "tests/derivation/Sha1PathParam.h"
#include "tests/derivation/StackScan.h"

namespace vanteo {
namespace {

using testing::BwTail;
using testing::DefaultStammzahl;
using testing::HexOf;
using testing::Sha1EachPath;
using testing::WorkingWordsLeftOnStack;

// Bytes (11 n + 37 i) mod 256: every length its own content, NUL and bytes above 127 included.
std::string Stammzahl(std::size_t length) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) {
        bytes.push_back(static_cast<char>((11 * length + 37 * i) & 0xFFU));
    }
    return bytes;
}

// python3: hashlib.sha1(bytes((n * 11 + i * 37) & 0xFF for i in range(n))).hexdigest()
// for n = 0 to 56: one block up to 55 bytes, two for 56.
constexpr auto EveryLengthSha1 = std::to_array<std::string_view>({
    "da39a3ee5e6b4b0d3255bfef95601890afd80709", "067d5096f219c64b53bb1c7d5e3754285b565a47",
    "62b5fe7f7e724356eb20ae73c0d4c13384e7cc2e", "df35bca45abf3aa2c086f1666e3ac2055e6c860a",
    "b4d46395ab81f1b441374bb5bfdb5daab9d6ef70", "57e04906beab9bb969e99becb193f37ef0729693",
    "f97d912ecc48b6296991df6c9c5ceff5b7a337d1", "7d46bf5d0acec8a6d42dc572b39ec5bc50241c65",
    "b311b85efee018c786a05d3cd51f49d3ede68058", "5d5a2e61cf97506a72e6835b8d7e542ec1358eed",
    "71c0f66353c7296aa19ee279b31dd0095626a061", "aadc884250cf31f848b936b1300b76946d47820b",
    "f610f4bbe82ee934da8133bdc974a060145ee58b", "a8fbc44c08f789069e03ac8422aef92de9537a80",
    "fd65c6972bd45f2f20d5601e8f1b5ccb07fa82ca", "175bfbc300939f3ffce22a1cfa7d9a9eef473b59",
    "ab4f6a1e3b2cfe782bf516897e5ceaf4e9c59eb5", "8c0659dc7026812d4294ffd389ce89a6277d8bcf",
    "79124443246836ba32df2f4a8cc99fd8029ffebf", "88d80ce2d9778cfda42ec87d9dc15b0d22e2ecfd",
    "465c3ba8aa4ad5822fa5ab3e29cd8e5b481a8178", "64774e76ab4c8a520eca8c539d646062d14e883d",
    "1bc2d10ddbab43fc5014e3478346f8ac5f3c9d17", "48f64ed40ab2f5e5beecfc0d168646fb19d2ab1b",
    "303d311067863996bb6891479091660766bf6d57", "053c0e2bea126b48d9854126e6d0faf8ae3bcd34",
    "4e08d8391d2abad59f2219db152af080eaf1b74d", "7925b10fabf7b40096fc83d72f3a5037e05a564e",
    "18be083deed3c5cd3e425c1dd0ff3c5d46fd96a9", "12c7b7d74deaae445d524cedab0346d3f5780b84",
    "4394ec83e3e0992a4c680cee8bbec91874b77f4d", "e9361f21693a438a236c258a421516402ff7f29f",
    "cef353b07579818f2d63dd4348a4cff79ae34cdb", "73fce427269d3b767b0b8e3d0b74dc4359c4d3f0",
    "4d0a3d92e70a6ba4cf7292c09e1a96ee7b44b650", "11f69a14214f8b84166f7887f54b598107e2e8fb",
    "1b91112d2f485a2e341edf53f572820159faf492", "949a982b9733d96e98c2013881af72adeefdfdb2",
    "d93a2bd72137fbb72bc2e3e165cb9191e6412e77", "9eea42b9219377ad1098128ec21ca69ec2cb2a31",
    "25dd14aba381e148904c63354a172831a45bc8cd", "52d8ddb1af0abbd0a216da524e82977ec311405e",
    "2b656e9ec19cf2426f8423dbdac001fdedb16cc0", "95472f971f0d4936f82d8945acd15a099c6d0c76",
    "3b7a81eecf6e059c404f5be58163f69f50a2f405", "87336c268d4a13e5742b65d10489f6bf87d34e01",
    "993d4723a0e8e80adcd5bc227344f5c127696daa", "66e2dce6bae1cd3156e8572b244e0b7ab01c4dbd",
    "38e933b44923dc048deb4a72a05fead5351be730", "b7cdb32d497b710023efcb9e47829e644e3adbb1",
    "ef293f153bc6be58d9d6ce93c78aca7ad82892eb", "64875f3d820dab49e5dde0ef5094eb8d5d9799ba",
    "2292797d4670d8e0b49cfdf62f40630bf623d42b", "5e69c07b14077545fb49a0dedbe87e38d281a1bc",
    "f119d1e20af08917bd3455df00b60656da38b23b", "2ffac503d75d45dfdc4acd28671457d80a0c2722",
    "73b9a9089fb8c3605104815780ad189ef4c57ff7",
});

std::vector<std::string> DigestsOf(const Sha1Column& column,
                                   const std::vector<std::string_view>& stammzahlen) {
    std::vector<TSha1Digest> digests(stammzahlen.size());
    column.Digest(stammzahlen, digests);
    std::vector<std::string> hex;
    for (const TSha1Digest& digest : digests) {
        hex.push_back(HexOf(digest));
    }
    return hex;
}

// Every message of 0 to 56 bytes, each in every position of a group and so in every lane: the
// group is turned round one place at a time.
TEST_P(Sha1EachPath, ColumnGivesEveryLengthInEveryLane) {
    const Sha1Column column("", GetParam());
    std::vector<std::string> messages;
    for (std::size_t length = 0; length < EveryLengthSha1.size(); ++length) {
        messages.push_back(Stammzahl(length));
    }
    for (std::size_t turn = 0; turn < messages.size(); ++turn) {
        std::vector<std::string_view> group;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            group.emplace_back(messages[(i + turn) % messages.size()]);
        }
        const std::vector<std::string> digests = DigestsOf(column, group);
        for (std::size_t i = 0; i < group.size(); ++i) {
            EXPECT_EQ(digests[i], EveryLengthSha1[group[i].size()])
                << group[i].size() << " bytes at position " << i;
        }
    }
}

struct TailCase {
    std::size_t stammzahlLength;
    const char* sha1;
};

// python3: hashlib.sha1(bytes(...) + tail).hexdigest(), the Stammzahl bytes as above.
TEST_P(Sha1EachPath, ColumnHashesStammzahlThenTail) {
    // With the 27 bytes of the BW tail: 27, 28, 51, 55 (one block), 56 and 67 (two).
    const auto bwCases = std::to_array<TailCase>({
        {0, "bcc000c3af4bcb5e98ffd8a27d19cfa2657d9d55"},
        {1, "0c5427b862ca0d4f0abfc1f236f7a9af44013265"},
        {24, "68493c438cd727f5905fd78abf7ba447167d3bec"},
        {28, "c2ba73c4974024907f75bf0b07bf7ee4d43333cb"},
        {29, "2e9e20940d6eb59be9a3cc349a051a3d76328463"},
        {40, "d12bdb64b5f5a07af18e4c4e8e4ab983ce87fc4d"},
    });
    // A tail of 60 bytes (0x20 to 0x5B) leaves no message in one block.
    const auto longTailCases = std::to_array<TailCase>({
        {0, "4d37c18d90d3d3c9635d672638ab7c4041c1a15e"},
        {1, "87d8b6b7e6e36973addeb32f4348e3e4720a7fb2"},
    });
    std::string longTail;
    for (char c = 0x20; c < 0x5C; ++c) {
        longTail.push_back(c);
    }
    const auto check = [&](std::string_view tail, const auto& cases) {
        const Sha1Column column(tail, GetParam());
        std::vector<std::string> stammzahlen;
        for (const TailCase& c : cases) {
            stammzahlen.push_back(Stammzahl(c.stammzahlLength));
        }
        const std::vector<std::string> digests =
            DigestsOf(column, {stammzahlen.begin(), stammzahlen.end()});
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(digests[i], cases[i].sha1) << cases[i].stammzahlLength << " + " << tail;
        }
    };
    check(BwTail, bwCases);
    check(longTail, longTailCases);
}

// Random Stammzahlen, tails and group sizes, against the scalar routine of the same bytes.
TEST_P(Sha1EachPath, ColumnAgreesWithSha1Buffer) {
    std::mt19937 random(20040603);
    const auto below = [&random](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    const auto bytes = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>(below(256)));
        }
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        const std::string tail = bytes(below(64));
        const Sha1Column column(tail, GetParam());
        std::vector<std::string> stammzahlen;
        for (std::size_t n = below(100); n > 0; --n) {
            stammzahlen.push_back(bytes(below(72)));
        }
        const std::vector<std::string> digests =
            DigestsOf(column, {stammzahlen.begin(), stammzahlen.end()});
        for (std::size_t i = 0; i < stammzahlen.size(); ++i) {
            const std::string message = stammzahlen[i] + tail;
            TSha1Digest expected{};
            Sha1Buffer(expected, message.data(), static_cast<std::int32_t>(message.size()));
            ASSERT_EQ(digests[i], HexOf(expected)) << "round " << round << ", message " << i;
        }
    }
}

[[gnu::noinline]] void DigestDefaultBpkInputs(Sha1Path path) {
    const Sha1Column column(BwTail, path);
    const std::vector<std::string_view> stammzahlen(40, DefaultStammzahl);
    std::vector<TSha1Digest> digests(stammzahlen.size());
    column.Digest(stammzahlen, digests);
}

TEST_P(Sha1EachPath, ColumnLeavesNoWorkingWordOnTheStack) {
    DigestDefaultBpkInputs(GetParam());
    EXPECT_EQ(WorkingWordsLeftOnStack(), 0);
}

#if defined(__x86_64__)
TEST_P(Sha1EachPath, ColumnLeavesNoWorkingWordInARegister) {
    if (!CompilerClearsUsedRegisters) {
        GTEST_SKIP() << "this compiler cannot clear the registers a routine used on its return";
    }
    DigestDefaultBpkInputs(GetParam());
    EXPECT_EQ(testing::WorkingWordsLeftInRegisters(), 0);
}
#endif

TEST(Sha1Column, EmptyGroupAndMismatchedSpans) {
    const Sha1Column column(BwTail);
    EXPECT_NO_THROW(column.Digest({}, {}));
    const std::vector<std::string_view> two(2, DefaultStammzahl);
    std::vector<TSha1Digest> one(1);
    EXPECT_THROW(column.Digest(two, one), std::invalid_argument);
}

TEST(Sha1Column, RefusesAPathThatIsMissing) {
    for (const Sha1Path path : Sha1AllPaths) {
        if (!Sha1PathAvailable(path)) {
            EXPECT_THROW(Sha1Column(BwTail, path), std::invalid_argument) << Sha1PathName(path);
            return;
        }
    }
    GTEST_SKIP() << "every path is available here";
}

}  // namespace
}  // namespace vanteo
