#include "cli/read/CsvReader.h"

#include <utility>

#include "cli/read/Lines.h"

namespace vanteo {

CsvReader::CsvReader(int fileDescriptor, char delimiter, std::function<void()> beforeRead)
    : input_(fileDescriptor, MaxRecordLength + InputBuffer::ReadChunk, std::move(beforeRead)),
      scanner_(delimiter) {}

std::optional<CsvRecord> CsvReader::Next() {
    if (!inRecord_) {
        inRecord_ = true;
        tooLong_ = false;
        scanner_.Start();
    }
    for (;;) {
        const std::string_view pending = input_.Pending();
        if (scanner_.Scan(pending)) {
            return Complete(pending, scanner_.Length());
        }
        if (pending.size() > MaxBytesBeforeLineFeed(MaxRecordLength)) {
            // Kept back: the last byte, which may be the CR of a CR LF.
            const std::size_t piece = pending.size() - 1;
            scanner_.Discard(piece);
            input_.Consume(piece);
            tooLong_ = true;
            CsvRecord record;
            record.bytes = pending.substr(0, piece);
            record.line = line_;
            record.more = true;
            record.tooLong = true;
            return record;
        }
        if (!input_.Refill()) {
            const std::string_view rest = input_.Pending();
            if (rest.empty()) {
                return std::nullopt;
            }
            if (!scanner_.Finish(rest)) {
                input_.Consume(rest.size());
                CsvRecord record;
                record.bytes = rest;
                record.line = line_;
                record.tooLong = tooLong_;
                record.openQuoteLine = line_ + scanner_.OpenQuoteLineBreaks();
                return record;
            }
            return Complete(rest, rest.size());
        }
    }
}

CsvRecord CsvReader::Complete(std::string_view record, std::size_t length) {
    const std::size_t contentLength = scanner_.ContentLength();
    CsvRecord complete;
    complete.bytes = record.substr(0, contentLength);
    complete.lineEnd = record.substr(contentLength, length - contentLength);
    complete.line = line_;
    complete.tooLong = tooLong_ || contentLength > MaxRecordLength;
    complete.cells = scanner_.Cells();
    if (!complete.tooLong) {
        complete.wantedCell = scanner_.WantedCell();
    }
    line_ += scanner_.LineBreaks();
    input_.Consume(length);
    inRecord_ = false;
    return complete;
}

}  // namespace vanteo
