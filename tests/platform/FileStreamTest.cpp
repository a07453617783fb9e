/*
 * Checks TFileStream over real files: reads return the number of bytes delivered and 0 at the end,
 * while failures to open or read throw exceptions whose message names the file and the system's
 * reason.
 */
#include "platform/FileStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/platform/TempFile.h"

namespace vanteo {
namespace {

using testing::MissingFile;
using testing::TempFile;

TEST(FileStream, ReadsEveryByteUpToTheEnd) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        bytes.push_back(static_cast<char>(i % 256));
    }
    const TempFile file(bytes);
    TFileStream stream(file.Path());

    std::string read;
    std::array<char, 1024> buffer{};
    // 3000 bytes are two full buffers and 952 bytes; the fourth read finds the end and returns 0
    // without throwing.
    for (const std::int32_t expected : {1024, 1024, 952, 0}) {
        const std::int32_t count = stream.Read(buffer.data(), buffer.size());
        // Fatal, so that a wrong count is not used to append from the buffer.
        ASSERT_EQ(count, expected);
        read.append(buffer.data(), count);
    }
    EXPECT_EQ(read, bytes);
}

// Expects the open to fail with EFOpenError; another type of exception is not caught here and
// fails the test. shownName is separate from fileName because the message may show a name in
// escaped form.
void ExpectOpenError(const std::string& fileName, const std::string& shownName, int error) {
    try {
        const TFileStream stream(fileName);
        ADD_FAILURE() << "opened " << fileName;
    } catch (const EFOpenError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(shownName), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
    }
}

TEST(FileStream, FileThatCannotBeOpenedNamesFileAndReason) {
    const MissingFile missing;
    ExpectOpenError(missing.Path(), missing.Path(), ENOENT);
}

TEST(FileStream, NameWithNulDoesNotOpenItsPrefix) {
    const TempFile file("abc");
    // The part before the NUL names an existing file, so a name cut there would open. The message
    // must show the NUL as a backslash and 0, since a raw one would end the text of what() early.
    ExpectOpenError(file.Path() + std::string(1, '\0') + "x", file.Path() + "\\0x", EINVAL);
}

// As on Windows, a directory is no file to open.
// Windows answers "access denied" for a directory; the platform layer tells it apart.
TEST(FileStream, DirectoryCannotBeOpened) {
    const std::string directory = testing::Utf8Name(std::filesystem::temp_directory_path());
    ExpectOpenError(directory, directory, EISDIR);
}

#ifndef _WIN32
// This process's own memory opens, but its first page is never mapped: reading it fails.
TEST(FileStream, FailedReadNamesFileAndReason) {
    const std::string memory = "/proc/self/mem";
    TFileStream stream(memory);
    std::array<char, 16> buffer{};
    try {
        // Reading starts at offset 0, which is address 0 in this file. The failure must arrive as
        // an exception and not as a count of 0, which would look like the end of the file.
        stream.Read(buffer.data(), buffer.size());
        ADD_FAILURE() << "read the unmapped first page";
    } catch (const EReadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(memory), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(EIO)), std::string::npos) << message;
    }
}
#endif

}  // namespace
}  // namespace vanteo
