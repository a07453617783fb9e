/*
 * Cuts an input into chunks that end at a line end or at the end of the input, so no line is split
 * between two. Fill reads on until enough whole lines are buffered or the input is slow; bytes
 * after the last LF wait for the next call. A line that outgrows the limit gives a chunk marked
 * too long, and its bytes are dropped.
 */
#include "cli/read/LineChunkReader.h"

#include <string_view>
#include <utility>

#include "cli/read/Lines.h"

namespace vanteo {

LineChunkReader::LineChunkReader(int fileDescriptor, std::function<void()> beforeRead)
    : input_(fileDescriptor, MaxRecordLength + InputBuffer::ReadChunk, std::move(beforeRead)) {}

bool LineChunkReader::Fill(LineChunk& chunk) {
    if (!started_) {
        started_ = true;
        input_.SkipByteOrderMark();
    }
    for (;;) {
        const std::string_view pending = input_.Pending();
        const std::size_t wholeLines = WholeLinesLength(pending);
        if (wholeLines > 0 && (pending.size() >= ChunkTarget || input_.NextReadMayWait())) {
            TakeLines(chunk, wholeLines);
            return true;
        }
        // Without an LF, MaxRecordLength + 1 bytes may still be a text of full length and its CR;
        // one byte more cannot.
        if (wholeLines == 0 && pending.size() > MaxBytesBeforeLineFeed(MaxRecordLength)) {
            chunk.tooLong = true;
            SkipPastLineEnd();
            return true;
        }
        if (!input_.Refill()) {
            if (input_.Pending().empty()) {
                return false;
            }
            // At the end of the input the last line may lack its LF, so everything left goes out.
            TakeLines(chunk, input_.Pending().size());
            return true;
        }
    }
}

void LineChunkReader::TakeLines(LineChunk& chunk, std::size_t length) {
    chunk.text.assign(input_.Pending().substr(0, length));
    input_.Consume(length);
}

// Drops the rest of an overlong line, its LF included.
void LineChunkReader::SkipPastLineEnd() {
    do {
        const std::string_view pending = input_.Pending();
        const std::size_t lineEnd = pending.find('\n');
        if (lineEnd != std::string_view::npos) {
            input_.Consume(lineEnd + 1);
            return;
        }
        input_.Consume(pending.size());
    } while (input_.Refill());
}

}  // namespace vanteo
