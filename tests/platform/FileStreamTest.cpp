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
    for (const std::int32_t expected : {1024, 1024, 952, 0}) {
        const std::int32_t count = stream.Read(buffer.data(), buffer.size());
        ASSERT_EQ(count, expected);
        read.append(buffer.data(), count);
    }
    EXPECT_EQ(read, bytes);
}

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
    ExpectOpenError(file.Path() + std::string(1, '\0') + "x", file.Path() + "\\0x", EINVAL);
}

#ifdef _WIN32
// Windows opens no directory as a file, so a failing read cannot be staged this way there.
TEST(FileStream, DirectoryIsRefusedWithNameAndReason) {
    const std::string directory = testing::Utf8Name(std::filesystem::temp_directory_path());
    ExpectOpenError(directory, directory, EACCES);
}
#else
TEST(FileStream, FailedReadNamesFileAndReason) {
    const std::string directory = std::filesystem::temp_directory_path().string();
    TFileStream stream(directory);
    std::array<char, 16> buffer{};
    try {
        stream.Read(buffer.data(), buffer.size());
        ADD_FAILURE() << "read from a directory";
    } catch (const EReadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(directory), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(EISDIR)), std::string::npos) << message;
    }
}
#endif

}  // namespace
}  // namespace vanteo
