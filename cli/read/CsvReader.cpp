/*
 * Hands out the input one record at a time: the buffer supplies bytes, the scanner finds where the
 * record ends, and the single `record_` is filled with views into the buffer. An overlong record
 * leaves over several calls, with the scanner's state carried from one to the next. A separator
 * line has to be taken before any record is read.
 */
#include "cli/read/CsvReader.h"

#include <utility>

#include "cli/read/Lines.h"

namespace vanteo {

CsvReader::CsvReader(int fileDescriptor, char delimiter, std::function<void()> beforeRead)
    : input_(fileDescriptor, MaxRecordLength + InputBuffer::ReadChunk, std::move(beforeRead)),
      scanner_(delimiter) {}

const CsvRecord* CsvReader::Next() {
    // Still set after a piece, so that the next call goes on with the same record: Start() would
    // forget an open quote and the line breaks counted so far.
    if (!inRecord_) {
        inRecord_ = true;
        tooLong_ = false;
        scanner_.Start();
    }
    for (;;) {
        // Fetched anew each round, because Refill() moves the bytes; the scanner's offsets count
        // from the first pending byte and still hold.
        const std::string_view pending = input_.Pending();
        if (scanner_.Scan(pending)) {
            return Complete(pending, scanner_.Length());
        }
        if (pending.size() > MaxBytesBeforeLineFeed(MaxRecordLength)) {
            // Kept back: the last byte, which may be the CR of a CR LF, and the open cell, so
            // that a name far into an overlong header is still found.
            const std::size_t piece = scanner_.Discardable(MaxRecordLength);
            scanner_.Discard(piece);
            input_.Consume(piece);
            tooLong_ = true;
            return Part(pending.substr(0, piece), true);
        }
        if (!input_.Refill()) {
            const std::string_view rest = input_.Pending();
            // Discardable() keeps back at least one byte, so a record begun in pieces still has a
            // rest here.
            if (rest.empty()) {
                return nullptr;
            }
            if (!scanner_.Finish(rest)) {
                input_.Consume(rest.size());
                Part(rest, false);
                record_.openQuoteLine = line_ + scanner_.OpenQuoteLineBreaks();
                return &record_;
            }
            return Complete(rest, rest.size());
        }
    }
}

std::optional<CsvReader::SeparatorLine> CsvReader::TakeSeparatorLine() {
    constexpr std::string_view Prefix = "sep=";
    constexpr std::size_t LineEndAt = Prefix.size() + 1;
    // A pipe may hand over the first bytes one at a time: read on only while they may still be
    // such a line, and after a CR until it is known whether a LF follows.
    const auto undecided = [this, Prefix] {
        const std::string_view pending = input_.Pending();
        return Prefix.starts_with(pending.substr(0, Prefix.size())) &&
               (pending.size() <= LineEndAt ||
                (pending.size() == LineEndAt + 1 && pending.back() == '\r'));
    };
    while (undecided() && input_.Refill()) {
    }
    const std::string_view pending = input_.Pending();
    if (pending.size() < LineEndAt || !pending.starts_with(Prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = pending.substr(LineEndAt);
    std::size_t lineEnd = 0;
    if (rest.starts_with("\r\n")) {
        lineEnd = 2;
    } else if (rest.starts_with('\r') || rest.starts_with('\n')) {
        lineEnd = 1;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    const char delimiter = pending[Prefix.size()];
    // In "sep=\r\n" the CR sits in the delimiter's place and the LF passes for the line end.
    // Nothing is consumed yet, so Next() reads it as a record.
    if (delimiter == '\r' || delimiter == '\n') {
        return std::nullopt;
    }
    const std::string_view line = pending.substr(0, LineEndAt + lineEnd);
    input_.Consume(line.size());
    ++line_;
    return SeparatorLine{delimiter, line};
}

// Bytes already pending answer without a read; whatever is read here stays pending for Next().
bool CsvReader::AtEnd() {
    while (input_.Pending().empty()) {
        if (!input_.Refill()) {
            return true;
        }
    }
    return false;
}

const CsvRecord* CsvReader::Complete(std::string_view record, std::size_t length) {
    const std::size_t contentLength = scanner_.ContentLength();
    record_.bytes = record.substr(0, contentLength);
    record_.lineEnd = record.substr(contentLength, length - contentLength);
    record_.line = line_;
    record_.more = false;
    // The buffer has room beyond the limit, so a record can exceed it without having been cut into
    // pieces.
    record_.tooLong = tooLong_ || contentLength > MaxRecordLength;
    record_.openQuoteLine.reset();
    record_.cells = scanner_.Cells();
    record_.wantedCell.reset();
    if (!record_.tooLong) {
        record_.wantedCell = scanner_.WantedCell();
    }
    line_ += scanner_.LineBreaks();
    input_.Consume(length);
    inRecord_ = false;
    return &record_;
}

// Leaves `line_` alone: each piece names the line where its record starts, and Complete() adds the
// breaks once.
const CsvRecord* CsvReader::Part(std::string_view bytes, bool more) {
    record_ = CsvRecord{};
    record_.bytes = bytes;
    record_.line = line_;
    record_.more = more;
    record_.tooLong = tooLong_;
    return &record_;
}

}  // namespace vanteo
