/*
 * Checks that Sha1Column gives, for each Stammzahl of a group, the SHA-1 digest of its bytes
 * followed by the column's fixed tail. The parameterised tests hash groups on the path under test
 * and compare the results with fixed digests or with Sha1Buffer. Many lengths lie around block
 * limits: a message of n bytes takes n + 9 with its padding, rounded up to a multiple of 64. Two
 * tests hash the default bPK input and then look for its words in the stack or registers just
 * used, so there the scan has to follow the hash directly.
 */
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
#include "tests/derivation/Sha1Vectors.h"
#include "tests/derivation/StackScan.h"

namespace vanteo {
namespace {

using testing::BwTail;
using testing::DefaultStammzahl;
using testing::HexOf;
using testing::Sha1EachPath;
using testing::StandardVectors;
using testing::WorkingWordsLeftOnStack;

// Bytes (11 n + 37 i) mod 256: every length its own content, NUL and bytes above 127 included.
std::string Stammzahl(std::size_t length) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) {
        // For length 2 the bytes are 22 and 59. The mask keeps the value below 256, so the cast to
        // char keeps all of its bits.
        bytes.push_back(static_cast<char>((11 * length + 37 * i) & 0xFFU));
    }
    return bytes;
}

// python3: hashlib.sha1(bytes((n * 11 + i * 37) & 0xFF for i in range(n))).hexdigest()
// for n = 0 to 120: one block up to 55 bytes, two from 56 to 119, three for 120.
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
    "73b9a9089fb8c3605104815780ad189ef4c57ff7", "9191bc9d65121a62e3d4ae976dbf8464a0c2ad7d",
    "a8dfc20648f64fed1c3bdfaa51dbe3d8594e8645", "b826fc5d8e430edeaf613d2282abc3968aba36e7",
    "d1dd5a314d7ad9bda8a35da814d70cca054cb6ec", "e630e98065bc502b2de08e3837a05a6b62b60a07",
    "0440e721b41346f1e45da22feef53e65b0684adf", "b931643a0871aac65d8050df1be6d4d9421bf7f4",
    "abc63785e02eb28e6d17328ac485ede3f4ec1b0a", "f0dff4175cb099578fec6e420db2f6dde550a37a",
    "02b56eb51ef7f61bf0bd43ae19ef03e069610aa0", "bde108ccae44974c06f496f17728faef2308ccb2",
    "ac19c9c77d78600d234cecfd152b442d32f92e97", "e9ee72069b1b9916426592e8be98c9e43359b6b3",
    "3b01d3f8d55272880fa1a0d56e4f9c4eeda70cf8", "b32243b52a025665c302bf0dd53bb31a2d78a903",
    "2ab761391dde54d2f7f260c44a7f147c8fea6fce", "3c5efdf9f56237c1eb85f378fe1c4a0b77e833d4",
    "d9d8984dd9f352507fa4a9961444599c464724a4", "240ed4cbdebc22deccd26ba508b5d7cc160a9a7b",
    "335af994ac0d72c0b05ffa5caad5fd9550103d0a", "d130eb7d6096be2854775ee3f1d28dd925e0612c",
    "ef5aa86fc91562a3de855a33d589bb4fa32ec47a", "59de4e7f24cd542c6771b6e7d2c2c94feb1245d9",
    "35e3a814ae547db8e0d4262c4f390ead21e637bd", "6089597329374884079d0da50ad560c55277364b",
    "62c5ca384192b449ab0008d260acd42e605665d4", "3f3ed819de516bbca59ff009c6599899b1fbcfb6",
    "4c6a968d72279a21bf6fb07b1d7ea970e99cca1f", "b230309f1b8903ec1887b25ed41416e33ea5adc5",
    "c0f4a737ba19e86d7e8977353f0843ad4519a811", "84703ad603bdfbd29f9332db908eee4cd6acf124",
    "d1e495eb112fd699b023209649b1b07171334b0e", "487eadc97f7e1163b1199c33f2886b1842490fd1",
    "e7d0a6c79928c2381f3dece50b4e50e3c370faf7", "eea0d0cbf713bbb04822c675355ece3f12e33ac3",
    "bbb8358b2cf3dec7c10cf2e4b4bc854a93e0bcf8", "0b84401e428e4330de11ce95fdf99d4d3278d546",
    "aae9e2efb5f60734dbd1a0d4d794d1f6d039b356", "42443c80e92dca599584a2ae091ee131efca0536",
    "457b058debd659fa1e7a972343bb643be428bccf", "a024597ce83f6894accc24e6b7f02b467d029d6f",
    "b672d55f3b09af92f021038ccdaea871e1cb77d8", "517d01517e6e3dc5c9708d285378581aaea90bb5",
    "dc6154deeabe8fd30f6ede9a67cfb4b4cc78c30a", "337136038f3fc9f37adcf438664367c5c7c85b7c",
    "af140225e31ef38df5f07712eda7e171c303e606", "159e10a7b8792d9ba5e1936f65409b09c798c822",
    "f873ca4f433031df4ada2d8294b3f1094c23097d", "b2e911f631be75ab8436fd9f542e7343e2c9110b",
    "1d604a21e92e1a47db251d7d9cbfe47fa6710815", "4661658e6bcbb62aa9989ef85325871e76a1a2cd",
    "2bbbaf869032a922143e5e8c39e802799e65a5b2", "094b42849a2014e74f1ac203497029be5dd80cf0",
    "e03a2ef80e7d9f3f68e7c585e9a565b5e492ad37", "de206e48ebd77d85bf460add7b4450de6dc75bc6",
    "cbc8098bb7606a30f778146e1d05490690300ab2", "b5e458254edc913a8b78e07ef8bb32134667cfae",
    "9a0d7b9a3e1a318756ed64e593ad2c7ab8540b46", "446ce0d599932021a595be89bb8a071287d73232",
    "e711afb513fcb34ae0d7164b695a645f49e815cc", "3dfe4a19a8704777307566514eb40b641f63e0f5",
    "4efb8641c0260f1b4fe953c9a96cac198a152272", "e5075b2f29ecc2fb66663f41a049f5bfd9211aaa",
    "f78381b50497b5f4020c7761303d603858fbb79f",
});

// Returns the digests in hex in the order of the Stammzahlen, so that result i belongs to input i.
// The views only borrow their bytes, so the strings behind them have to live until the call
// returns.
std::vector<std::string> DigestsOf(const Sha1Column& column,
                                   const std::vector<std::string_view>& stammzahlen) {
    // Digest writes into storage of the caller's and refuses spans of different sizes, so the
    // vector needs its full size here; with reserve alone it would still count as empty.
    std::vector<TSha1Digest> digests(stammzahlen.size());
    column.Digest(stammzahlen, digests);
    std::vector<std::string> hex;
    hex.reserve(digests.size());
    for (const TSha1Digest& digest : digests) {
        hex.push_back(HexOf(digest));
    }
    return hex;
}

// Every message of 0 to 120 bytes, each in every position of a group and so in every lane
// among the messages of its block count: the group is turned round one place at a time.
TEST_P(Sha1EachPath, ColumnGivesEveryLengthInEveryLane) {
    // With an empty tail the message is the Stammzahl alone, so the table of plain SHA-1 digests
    // applies.
    const Sha1Column column("", GetParam());
    std::vector<std::string> messages;
    // The index in messages is the length in bytes, 0 to 120, as it is in the table.
    for (std::size_t length = 0; length < EveryLengthSha1.size(); ++length) {
        messages.push_back(Stammzahl(length));
    }
    // The 121 turns put each of the 121 messages at each position once, which makes 14,641 digests
    // for a path.
    for (std::size_t turn = 0; turn < messages.size(); ++turn) {
        std::vector<std::string_view> group;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // In turn 120, position 0 gets the message of 120 bytes and position 1 wraps round to
            // the empty one.
            group.emplace_back(messages[(i + turn) % messages.size()]);
        }
        const std::vector<std::string> digests = DigestsOf(column, group);
        for (std::size_t i = 0; i < group.size(); ++i) {
            // No two messages have the same length, so the size of the view is enough to find its
            // digest, however far the group is turned. ASSERT stops at the first wrong digest, as
            // one broken lane would otherwise be reported turn after turn.
            ASSERT_EQ(digests[i], EveryLengthSha1[group[i].size()])
                << group[i].size() << " bytes at position " << i;
        }
    }
}

// The FIPS 180 examples in every lane: two groups of 16 lanes, the widest, and one lane of a
// third group, whose other lanes stay empty.
TEST_P(Sha1EachPath, ColumnGivesTheStandardDigestsInEveryLane) {
    const Sha1Column column("", GetParam());
    for (const auto& vector : StandardVectors) {
        // A million bytes go one by one; one copy of those says all.
        const std::size_t copies = vector.message.size() < 1000 ? 2 * 16 + 1 : 1;
        // All copies are views of the one string in StandardVectors, so a difference between
        // digests of a group comes from the position and not from the input.
        const std::vector<std::string_view> group(copies, vector.message);
        for (const std::string& digest : DigestsOf(column, group)) {
            ASSERT_EQ(digest, vector.sha1) << vector.name;
        }
    }
}

// A Stammzahl length and the digest expected for it under the tail of its table. The length leaves
// out the tail: 28 in the BW table means a message of 28 + 27 = 55 bytes, the longest that still
// fits one block.
struct TailCase {
    std::size_t stammzahlLength;
    const char* sha1;
};

// python3: hashlib.sha1(bytes(...) + tail).hexdigest(), the Stammzahl bytes as above; all cases
// of a tail in one group.
TEST_P(Sha1EachPath, ColumnHashesStammzahlThenTail) {
    // The BW tail of a bPK, 27 bytes: messages of 27, 28, 51, 55 (one block), 56, 67, 119 (two)
    // and 120 bytes (three).
    const auto bwCases = std::to_array<TailCase>({
        {0, "bcc000c3af4bcb5e98ffd8a27d19cfa2657d9d55"},
        {1, "0c5427b862ca0d4f0abfc1f236f7a9af44013265"},
        {24, "68493c438cd727f5905fd78abf7ba447167d3bec"},
        {28, "c2ba73c4974024907f75bf0b07bf7ee4d43333cb"},
        {29, "2e9e20940d6eb59be9a3cc349a051a3d76328463"},
        {40, "d12bdb64b5f5a07af18e4c4e8e4ab983ce87fc4d"},
        {92, "415bca72510a9f885d4c34ce5c4a3dbafec35638"},
        {93, "77fe1451ca185286a9ea63ee4b014426b7f6160c"},
    });
    // The tail of a wbPK, 35 bytes: 59, 63, 64, 119 (two blocks), 120 (three), 235 (four, the
    // most in lanes) and 248 bytes (five, one by one).
    const auto wbpkCases = std::to_array<TailCase>({
        {24, "eb3b1569449584411cf1ce4a306f727bbf5d8d09"},
        {28, "6d6fb5dc2c7c85e13d54c3c9833848234aa67c43"},
        {29, "3bfa2b45c7bea58f8d039818223faeb1f70f8159"},
        {84, "00dc6e90d0ae5c058cc7f82750a41fa55e65fd1d"},
        {85, "89c48233bf71f6dbbd61228afabe4e1547433397"},
        {200, "2a5bc6cc5b9a932e2a3dbcd98a328bc0548a1d0d"},
        {213, "36e18530fdab42841896953404146999ce370b54"},
    });
    // A tail of 60 bytes (0x20 to 0x5B) leaves no message in one block: 60, 61, 119, 120 bytes.
    const auto longTailCases = std::to_array<TailCase>({
        {0, "4d37c18d90d3d3c9635d672638ab7c4041c1a15e"},
        {1, "87d8b6b7e6e36973addeb32f4348e3e4720a7fb2"},
        {59, "0ddd1edc8beaba9cb7bdc347baeda9f80bce3702"},
        {60, "6205ecea11746adadc0e1025e14a37a9df522294"},
    });
    // A tail of 256 bytes, (5 i + 3) mod 256, leaves none in the lanes.
    const auto veryLongTailCases = std::to_array<TailCase>({
        {0, "c6d69e4486a57233a3c86473d4b2bed55d19d9d9"},
        {1, "4c520501800f0cf69deff339bed1da48bbd94660"},
    });
    std::string longTail;
    // The end is not included: 0x5C - 0x20 = 60 characters, all below 0x80, so c stays in range
    // even where char is signed.
    for (char c = 0x20; c < 0x5C; ++c) {
        longTail.push_back(c);
    }
    std::string veryLongTail;
    for (std::size_t i = 0; i < 256; ++i) {
        // As 5 is odd, the 256 steps give every byte value exactly once: 3, 8, 13 and so on up to
        // 253 at i = 50, then 258, which the mask turns into 2.
        veryLongTail.push_back(static_cast<char>((5 * i + 3) & 0xFFU));
    }
    // Hashes all cases of one table in a single call, so messages of different block counts can
    // meet in a group and each digest still has to come back at the place of its own Stammzahl.
    const auto check = [&](std::string_view tail, const auto& cases) {
        const Sha1Column column(tail, GetParam());
        std::vector<std::string> stammzahlen;
        stammzahlen.reserve(cases.size());
        for (const TailCase& c : cases) {
            stammzahlen.push_back(Stammzahl(c.stammzahlLength));
        }
        // The views are made only once the vector is complete. A short string can hold its bytes
        // within itself, so a view taken earlier would dangle if a reallocation moved the strings.
        const std::vector<std::string> digests =
            DigestsOf(column, {stammzahlen.begin(), stammzahlen.end()});
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // EXPECT lets the other lengths report too, and the pattern of failing lengths helps
            // to tell a wrong block count from a wrong tail.
            EXPECT_EQ(digests[i], cases[i].sha1)
                << cases[i].stammzahlLength << " + " << tail.size() << " bytes";
        }
    };
    check(BwTail, bwCases);
    check("+urn:publicid:gv.at:wbpk+FN+123456a", wbpkCases);
    check(longTail, longTailCases);
    check(veryLongTail, veryLongTailCases);
}

// Random Stammzahlen, tails and group sizes, against the scalar routine of the same bytes.
TEST_P(Sha1EachPath, ColumnAgreesWithSha1Buffer) {
    // The fixed seed makes a failing round repeatable. The C++ standard fixes the engine's numbers
    // but not how the distribution uses them, so another standard library may give other inputs.
    // Adding or reordering a draw changes all that follow.
    std::mt19937 random(20040603);
    // Gives 0 to bound - 1, both included. The bound has to be at least 1, because 0 - 1 wraps
    // round to the largest size_t.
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
    // Messages of up to 299 bytes: one to four blocks in lanes, mixed in a group, and five.
    for (int round = 0; round < 200; ++round) {
        const std::string tail = bytes(below(100));
        const Sha1Column column(tail, GetParam());
        std::vector<std::string> stammzahlen;
        // The group size is drawn once, in the loop's first clause, and n only counts down from
        // it. A draw of 0 gives an empty group, which the column has to accept too.
        for (std::size_t n = below(100); n > 0; --n) {
            stammzahlen.push_back(bytes(below(200)));
        }
        const std::vector<std::string> digests =
            DigestsOf(column, {stammzahlen.begin(), stammzahlen.end()});
        for (std::size_t i = 0; i < stammzahlen.size(); ++i) {
            // Joined by hand here, while the column gets the two parts separately: equal digests
            // show that it puts the Stammzahl first and the tail right after its last byte.
            const std::string message = stammzahlen[i] + tail;
            TSha1Digest expected{};
            Sha1Buffer(expected, message.data(), static_cast<std::int32_t>(message.size()));
            ASSERT_EQ(digests[i], HexOf(expected)) << "round " << round << ", message " << i;
        }
    }
}

// Runs the hash for the two tests that scan afterwards. Being noinline, it has a frame of its own,
// which is released on return, so the scan called next can cover the same stack. The message has
// 24 + 27 = 51 bytes, one block, and is the one whose schedule words the scan knows. Forty copies
// make two groups of 16 and a rest of 8, or five groups of 8.
[[gnu::noinline]] void DigestDefaultBpkInputs(Sha1Path path) {
    const Sha1Column column(BwTail, path);
    const std::vector<std::string_view> stammzahlen(40, DefaultStammzahl);
    std::vector<TSha1Digest> digests(stammzahlen.size());
    column.Digest(stammzahlen, digests);
}

TEST_P(Sha1EachPath, ColumnLeavesNoWorkingWordOnTheStack) {
    // A call between these two lines could overwrite the released stack and hide a word left
    // there. The scan reads 2048 words of 4 bytes, so it reaches over 8 KiB.
    DigestDefaultBpkInputs(GetParam());
    EXPECT_EQ(WorkingWordsLeftOnStack(), 0);
}

#if defined(__x86_64__)
TEST_P(Sha1EachPath, ColumnLeavesNoWorkingWordInARegister) {
    // Decided before the hash, so that nothing has to run between the hash and the count; other
    // code there would reuse the registers and could hide what was left in them.
    if (!CompilerClearsUsedRegisters) {
        GTEST_SKIP() << "this compiler cannot clear the registers a routine used on its return";
    }
    DigestDefaultBpkInputs(GetParam());
    EXPECT_EQ(testing::WorkingWordsLeftInRegisters(), 0);
}
#endif

// No inputs with no digests is a valid call. Two inputs with room for one digest must be refused,
// since the second digest would have no place to go.
TEST(Sha1Column, EmptyGroupAndMismatchedSpans) {
    const Sha1Column column(BwTail);
    EXPECT_NO_THROW(column.Digest({}, {}));
    const std::vector<std::string_view> two(2, DefaultStammzahl);
    std::vector<TSha1Digest> one(1);
    EXPECT_THROW(column.Digest(two, one), std::invalid_argument);
}

// Tries only the first missing path of the list and returns. The skip is reached when the loop
// finds none, so that such a run does not count as a pass.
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
