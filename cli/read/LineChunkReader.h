#pragma once

#include <cstddef>
#include <functional>

#include "cli/derive/LineChunk.h"
#include "cli/read/InputBuffer.h"

namespace vanteo {

// Cuts one input into chunks of whole lines, a few hundred KiB each, so that the lines are split
// by whoever derives them, not by the one thread that reads. A UTF-8 byte order mark at the start
// is not part of line 1.
class LineChunkReader {
public:
    // The size from which a chunk is handed on.
    static constexpr std::size_t ChunkTarget = std::size_t{256} << 10U;

    // Does not take ownership of `fileDescriptor`; `beforeRead` as for InputBuffer.
    LineChunkReader(int fileDescriptor, std::function<void()> beforeRead);

    // Fills the cleared `chunk` with the next lines: as many as have come, once the input is
    // slow to come; false at the end. Throws InputError.
    bool Fill(LineChunk& chunk);

private:
    void TakeLines(LineChunk& chunk, std::size_t length);
    void SkipPastLineEnd();

    InputBuffer input_;
    bool started_ = false;
};

}  // namespace vanteo
