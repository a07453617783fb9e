/*
 * Tests the TLbSHA1 component, which hashes text, buffers, files and streams and keeps the last
 * digest until the next operation succeeds. Scripted streams stand in for real ones, so short
 * reads, negative counts and exceptions can be produced at will. DigestHex reads the stored digest
 * after each step, and most failure tests first store the digest of "abc" to see that it survives.
 */
#include "derivation/LbClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/FileStream.h"
#include "tests/derivation/HexText.h"
#include "tests/platform/TempFile.h"

namespace vanteo {
namespace {

using testing::HexOf;
using testing::MissingFile;
using testing::TempFile;

// Known digests: FIPS 180-1 examples and the empty message.
constexpr const char* EmptySha1 = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
constexpr const char* AbcSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
// 56 bytes long, so the padding no longer fits the first 64-byte block and a second one is hashed.
constexpr const char* TwoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
constexpr const char* TwoBlocksSha1 = "84983e441c3bd26ebaae4aa1f95129e5e54670f1";
constexpr const char* MillionASha1 = "34aa973cd4c4daa4f61eeb2bdbad27316534016f";

// Answers its replies in turn, one per read: bytes, or a bare count. Then 0.
class ScriptedStream : public TStream {
public:
    using Reply = std::variant<std::string, std::int32_t>;

    explicit ScriptedStream(std::vector<Reply> replies)
        : replies_(replies.begin(), replies.end()) {}

    std::int32_t Read(void* buffer, std::int32_t count) override {
        if (replies_.empty()) {
            return 0;
        }
        Reply reply = std::move(replies_.front());
        replies_.pop_front();
        // A bare count is returned with the buffer untouched, which lets a test play an error
        // answer such as -1.
        if (const auto* answer = std::get_if<std::int32_t>(&reply)) {
            return *answer;
        }
        auto& bytes = std::get<std::string>(reply);
        const auto size = std::min(static_cast<std::int32_t>(bytes.size()), count);
        std::memcpy(buffer, bytes.data(), size);
        if (size < static_cast<std::int32_t>(bytes.size())) {
            // What did not fit goes back to the front: a reply of 1000 bytes read with a count of
            // 300 gives 300 now and leaves 700 for the next read, in order.
            replies_.emplace_front(bytes.substr(size));
        }
        return size;
    }

private:
    std::deque<Reply> replies_;
};

class FailingStream : public TStream {
public:
    std::int32_t Read(void* /*buffer*/, std::int32_t /*count*/) override {
        throw std::runtime_error("device gone");
    }
};

std::string DigestHex(const TLbSHA1& sha1) {
    TSha1Digest digest{};
    sha1.CopyDigest(digest);
    return HexOf(digest);
}

// Makes the inherited work buffer public so that a test can look at its bytes.
class InspectableSha1 : public TLbSHA1 {
public:
    using TLbHash::WorkBuffer;
};

TEST(LbSHA1, NewComponentIsAllZero) {
    const InspectableSha1 sha1;
    EXPECT_EQ(DigestHex(sha1), std::string(40, '0'));
    EXPECT_TRUE(std::all_of(sha1.WorkBuffer.begin(), sha1.WorkBuffer.end(),
                            [](std::uint8_t byte) { return byte == 0; }));
}

// Neighbouring steps expect different digests, so one that left the old digest in place would
// fail.
TEST(LbSHA1, EachOperationReplacesTheLastDigest) {
    const TempFile millionA(std::string(1000000, 'a'));
    TLbSHA1 sha1;

    sha1.DigestText("abc");
    EXPECT_EQ(DigestHex(sha1), AbcSha1);

    sha1.DigestBuffer(TwoBlocks, static_cast<std::int32_t>(std::strlen(TwoBlocks)));
    EXPECT_EQ(DigestHex(sha1), TwoBlocksSha1);

    sha1.DigestFile(millionA.Path());
    EXPECT_EQ(DigestHex(sha1), MillionASha1);

    ScriptedStream atEnd({});
    sha1.DigestStream(atEnd);
    EXPECT_EQ(DigestHex(sha1), EmptySha1);

    // The stream before this already left the digest of the empty message. Hashing "abc" in
    // between makes sure that the empty buffer, passed as null with length 0, really produces it
    // anew.
    sha1.DigestText("abc");
    sha1.DigestBuffer(nullptr, 0);
    EXPECT_EQ(DigestHex(sha1), EmptySha1);
}

// The first read uses up "xyz", so only "abc" may enter the digest. The closing read returns 0
// because hashing has drained the stream.
TEST(LbSHA1, StreamIsHashedFromWhereItStandsToItsEnd) {
    ScriptedStream stream({"xyz", "abc"});
    std::array<char, 3> skipped{};
    ASSERT_EQ(stream.Read(skipped.data(), skipped.size()), 3);

    TLbSHA1 sha1;
    sha1.DigestStream(stream);
    EXPECT_EQ(DigestHex(sha1), AbcSha1);
    EXPECT_EQ(stream.Read(skipped.data(), skipped.size()), 0);
}

TEST(LbSHA1, StreamMayAnswerFewerBytesThanAsked) {
    // A thousand replies of 1000 bytes make up the million; a short read must not be taken for the
    // end.
    std::vector<ScriptedStream::Reply> replies(1000, std::string(1000, 'a'));
    ScriptedStream stream(std::move(replies));
    TLbSHA1 sha1;
    sha1.DigestStream(stream);
    EXPECT_EQ(DigestHex(sha1), MillionASha1);
}

// Only "ab" and "c" count. Had the -1 been skipped over, "def" would have entered the digest as
// well.
TEST(LbSHA1, NegativeReadCountEndsTheStream) {
    ScriptedStream stream({"ab", "c", -1, "def"});
    TLbSHA1 sha1;
    sha1.DigestStream(stream);
    EXPECT_EQ(DigestHex(sha1), AbcSha1);
}

// The exception passes through to the caller, and the stored digest must not be reset before the
// reading has succeeded.
TEST(LbSHA1, FailedReadKeepsThePreviousDigest) {
    TLbSHA1 sha1;
    sha1.DigestText("abc");
    FailingStream stream;
    EXPECT_THROW(sha1.DigestStream(stream), std::runtime_error);
    EXPECT_EQ(DigestHex(sha1), AbcSha1);
}

TEST(LbSHA1, MissingFileRaisesAndKeepsThePreviousDigest) {
    const MissingFile file;
    const std::string& missing = file.Path();
    TLbSHA1 sha1;
    sha1.DigestText("abc");
    // Caught by hand rather than with EXPECT_THROW because the message is examined too: it has to
    // contain the path.
    try {
        sha1.DigestFile(missing);
        ADD_FAILURE() << "hashed a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    EXPECT_EQ(DigestHex(sha1), AbcSha1);
}

// On POSIX systems a directory can be opened for reading and fails only when read, yet the caller
// must still see an open error.
TEST(LbSHA1, DirectoryRaisesOpenErrorAndKeepsThePreviousDigest) {
    const std::string directory = std::filesystem::temp_directory_path().string();
    TLbSHA1 sha1;
    sha1.DigestText("abc");
    EXPECT_THROW(sha1.DigestFile(directory), EFOpenError);
    EXPECT_EQ(DigestHex(sha1), AbcSha1);
}

// Setting a version is accepted without an error but has no effect.
TEST(LbSHA1, VersionIsFixed) {
    TLbSHA1 sha1;
    EXPECT_EQ(sha1.Version(), "2.07");
    sha1.SetVersion("9.99");
    EXPECT_EQ(sha1.Version(), "2.07");
}

}  // namespace
}  // namespace vanteo
