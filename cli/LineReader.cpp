#include "cli/LineReader.h"

#include <utility>

namespace vanteo {

LineReader::LineReader(int fileDescriptor, std::function<void()> beforeRead)
    : input_(fileDescriptor, MaxRecordLength + InputBuffer::ReadChunk, std::move(beforeRead)) {}

std::optional<InputLine> LineReader::Next() {
    if (!started_) {
        started_ = true;
        input_.SkipByteOrderMark();
    }
    for (;;) {
        const std::string_view pending = input_.Pending();
        const std::size_t lineEnd = pending.find('\n');
        if (lineEnd != std::string_view::npos) {
            input_.Consume(lineEnd + 1);
            return Checked(pending.substr(0, lineEnd));
        }
        // One more byte may still be the CR of a line that is just short enough.
        if (pending.size() > MaxRecordLength + 1) {
            SkipPastLineEnd();
            return InputLine{{}, ++lineNumber_, true};
        }
        if (!input_.Refill()) {
            const std::string_view last = input_.Pending();
            if (last.empty()) {
                return std::nullopt;
            }
            input_.Consume(last.size());
            return Checked(last);
        }
    }
}

InputLine LineReader::Checked(std::string_view line) {
    ++lineNumber_;
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    if (line.size() > MaxRecordLength) {
        return InputLine{{}, lineNumber_, true};
    }
    return InputLine{line, lineNumber_};
}

// Drops the rest of an overlong line, its LF included.
void LineReader::SkipPastLineEnd() {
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
