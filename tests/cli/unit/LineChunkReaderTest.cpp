#include "cli/read/LineChunkReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/read/Lines.h"
#include "platform/FileIo.h"

namespace vanteo::test {
namespace {

struct ReadChunk {
    std::string text;
    bool tooLong = false;
};

// Reads `input` through a pipe that a second thread fills `pieceSize` bytes at a time.
std::vector<ReadChunk> ReadThroughPipe(const std::string& input, std::size_t pieceSize) {
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0) {
        throw std::runtime_error("no pipe");
    }
    const FileDescriptor readEnd(ends[0]);
    std::jthread writer([&input, pieceSize, writeEnd = FileDescriptor(ends[1])] {
        for (std::size_t at = 0; at < input.size(); at += pieceSize) {
            WriteAll(writeEnd.Get(), std::string_view(input).substr(at, pieceSize));
        }
    });
    std::vector<ReadChunk> chunks;
    LineChunkReader reader(readEnd.Get(), [] {});
    LineChunk chunk;
    while (reader.Fill(chunk)) {
        chunks.push_back({chunk.text, chunk.tooLong});
        chunk.Clear(ChunkKeptCapacity);
    }
    return chunks;
}

std::string Joined(const std::vector<ReadChunk>& chunks) {
    std::string text;
    for (const ReadChunk& chunk : chunks) {
        text += chunk.text;
    }
    return text;
}

TEST(LineChunkReader, HandsOutWholeLinesWithoutTheByteOrderMark) {
    std::string lines;
    for (int i = 0; i < 40000; ++i) {
        lines += "Stammzahl" + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
    }
    lines += "last line without LF";
    for (const std::size_t pieceSize : {13U, 4096U, 65536U, 1000000U}) {
        const std::string input = "\xEF\xBB\xBF" + lines;
        const std::vector<ReadChunk> chunks = ReadThroughPipe(input, pieceSize);
        EXPECT_TRUE(Joined(chunks) == lines) << "pieces of " << pieceSize;
        for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
            ASSERT_TRUE(chunks[i].text.ends_with('\n')) << "pieces of " << pieceSize;
        }
    }
}

// A pipe may hand over the mark a byte at a time; only its first bytes are text, not a mark.
TEST(LineChunkReader, TellsTheByteOrderMarkFromItsFirstBytesByteByByte) {
    EXPECT_EQ(Joined(ReadThroughPipe("\xEF\xBB\xBF"
                                     "ab\n",
                                     1)),
              "ab\n");
    EXPECT_EQ(Joined(ReadThroughPipe("\xEF\xBB", 1)), "\xEF\xBB");
}

// An overlong line is either handed out whole, for the deriver to refuse, or, when it does not
// fit the buffer, stood in for by a chunk of its own; the lines around it are not touched.
TEST(LineChunkReader, StandsInForAnOverlongLineAndGoesOn) {
    const std::string longest(MaxRecordLength, 'a');
    const std::string input = "x\n" + std::string(MaxRecordLength + 1, 'b') + "\n" + longest +
                              "\r\n" + std::string(3 * MaxRecordLength, 'c') + "\ny";
    for (const std::size_t pieceSize : {4096U, 65536U}) {
        std::vector<std::string> kept;
        std::size_t overlong = 0;
        for (const ReadChunk& chunk : ReadThroughPipe(input, pieceSize)) {
            overlong += chunk.tooLong ? 1 : 0;
            LineIterator lines(chunk.text);
            while (const auto line = lines.Next()) {
                if (line->size() > MaxRecordLength) {
                    ++overlong;
                } else {
                    kept.emplace_back(*line);
                }
            }
        }
        EXPECT_EQ(overlong, 2U) << "pieces of " << pieceSize;
        ASSERT_EQ(kept.size(), 3U) << "pieces of " << pieceSize;
        EXPECT_EQ(kept[0], "x");
        EXPECT_TRUE(kept[1] == longest) << "pieces of " << pieceSize;
        EXPECT_EQ(kept[2], "y");
    }
}

}  // namespace
}  // namespace vanteo::test
