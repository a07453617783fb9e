#pragma once

#include <cstddef>
#include <functional>

#include "cli/derive/LineChunk.h"
#include "cli/read/InputBuffer.h"

namespace vanteo {

// Cuts one input into chunks of whole lines, about a hundred KiB each, so that the lines are split
// by whoever derives them, not by the one thread that reads. A UTF-8 byte order mark at the start
// is not part of line 1.
class LineChunkReader {
public:
    // The size from which a chunk is handed on. A chunk and its output stay in a core's
    // second-level cache: on a 2-core AMD EPYC, 256 KiB took 5 % more CPU time than this with
    // one thread and 7 % more with two, 1 MiB 19 % more with one.
    static constexpr std::size_t ChunkTarget = std::size_t{128} << 10U;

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
