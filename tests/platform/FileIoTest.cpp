/*
 * Checks opening and reading through the platform layer: bytes arrive unchanged, names are UTF-8,
 * and a failed open gives a closed descriptor with the reason available afterwards.
 */
#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/platform/TempFile.h"

namespace vanteo {
namespace {

// The buffer of 7 bytes is smaller than the test data, so the text must be joined from several
// reads. A negative count is reported and also ends the loop, which would otherwise go on after an
// error.
std::string ReadToEnd(int descriptor) {
    std::string read;
    std::array<char, 7> buffer{};
    for (;;) {
        const std::ptrdiff_t count = ReadSome(descriptor, buffer.data(), buffer.size());
        EXPECT_GE(count, 0);
        if (count <= 0) {
            return read;
        }
        read.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

// CR LF and Ctrl+Z are what a text-mode read on Windows would change or stop at.
TEST(FileIo, ReadsTheBytesOfANonAsciiNameUnchanged) {
    const testing::TempDirectory directory;
    const std::string bytes("Stammzahl\r\n\x1A\r\n\n\xC3\xA4\0end", 20);
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is opened for reading.
    std::ofstream(directory.Path() / u8"Stammzahlen-\u00E4\u20AC.txt", std::ios::binary) << bytes;

    const FileDescriptor file = OpenForReading(testing::Utf8Name(directory.Path()) +
                                               "/Stammzahlen-\xC3\xA4\xE2\x82\xAC.txt");
    ASSERT_TRUE(file.IsOpen()) << std::strerror(errno);
    EXPECT_EQ(ReadToEnd(file.Get()), bytes);
}

TEST(FileIo, AFileThatCannotBeOpenedSaysWhy) {
    const testing::MissingFile missing;
    const FileDescriptor missingFile = OpenForReading(missing.Path());
    EXPECT_FALSE(missingFile.IsOpen());
    EXPECT_EQ(LastFileError().kind, FileErrorKind::NotFound);

    const testing::TempDirectory directory;
    // On POSIX systems a plain open() for reading succeeds on a directory, so the refusal has to
    // come from OpenForReading.
    const FileDescriptor directoryFile = OpenForReading(testing::Utf8Name(directory.Path()));
    EXPECT_FALSE(directoryFile.IsOpen());
    EXPECT_EQ(LastFileError().kind, FileErrorKind::IsDirectory);
}

TEST(FileIo, ANameThatIsNotUtf8OrHoldsANulOpensNothing) {
    const testing::TempFile file("abc");
    // Both names start with the path of an existing file. A C call that stops at the NUL would
    // open that file.
    for (const std::string& name : {file.Path() + std::string(1, '\0'), file.Path() + "\xFF"}) {
        // Cleared so that an error left by an earlier call cannot pass for this one.
        errno = 0;
        EXPECT_FALSE(OpenForReading(name).IsOpen());
        EXPECT_NE(errno, 0);
    }
}

}  // namespace
}  // namespace vanteo
