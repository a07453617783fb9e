#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "cli/read/CsvScanner.h"
#include "cli/read/InputBuffer.h"

namespace vanteo {

// One record of CSV input, or one piece of an overlong record. It and its views are valid until
// the next call to CsvReader::Next().
struct CsvRecord {
    std::string_view bytes;    // as read, without the line end
    std::string_view lineEnd;  // "\n", "\r\n", "\r", or none at the end of the input
    std::size_t line = 0;      // where the record starts, counted from 1
    bool more = false;         // a piece of an overlong record: more of it follows
    bool tooLong = false;      // longer than MaxRecordLength: its cells are not known
    // The input ended inside quotes opened on this line; `bytes` is all the rest of it.
    std::optional<std::size_t> openQuoteLine;
    std::size_t cells = 0;
    std::optional<CsvCell> wantedCell;  // none when the record is too short, or tooLong
};

// Reads CSV records through one fixed buffer: memory stays the same whatever the input size.
// An overlong record is handed out in pieces, so that it can still be passed on.
class CsvReader {
public:
    // Does not take ownership of `fileDescriptor`; `beforeRead` as for InputBuffer.
    CsvReader(int fileDescriptor, char delimiter, std::function<void()> beforeRead);

    // Call before the first Next(); as InputBuffer::SkipByteOrderMark.
    std::string_view SkipByteOrderMark() { return input_.SkipByteOrderMark(); }

    // Excel's first line "sep=X", which names the delimiter X.
    struct SeparatorLine {
        char delimiter;
        std::string_view bytes;  // with its line end; valid until the next call to Next()
    };

    // Call after SkipByteOrderMark: when the input starts with a "sep=" line, consumes it and
    // answers it. The scanner's delimiter is left to the caller. Throws InputError.
    std::optional<SeparatorLine> TakeSeparatorLine();

    CsvScanner& Scanner() { return scanner_; }

    // The next record or piece, or nullptr at the end. Throws InputError and InputStopped.
    const CsvRecord* Next();

    // Whether nothing follows the record just read; may wait for input. Throws InputError.
    bool AtEnd();

    // The lines of the records handed out whole so far, line ends included.
    [[nodiscard]] std::size_t LinesDone() const { return line_ - 1; }

private:
    const CsvRecord* Complete(std::string_view record, std::size_t length);
    // A piece of an overlong record, or the rest of the input inside an open quote.
    const CsvRecord* Part(std::string_view bytes, bool more);

    InputBuffer input_;
    CsvScanner scanner_;
    CsvRecord record_;  // filled in place: handed out, not copied
    std::size_t line_ = 1;
    bool inRecord_ = false;
    bool tooLong_ = false;
};

}  // namespace vanteo
