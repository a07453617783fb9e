#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vanteo {

// Where one cell lies in its record.
struct CsvCell {
    std::size_t begin = 0;  // offsets in the record; for a quoted cell, inside the quotes
    std::size_t end = 0;
    bool quoted = false;
    bool doubledQuotes = false;  // holds "" for each quote in its text
    bool malformed = false;      // a quote inside an unquoted cell, or text after the closing one
};

// The text of a cell: quotes taken off, "" made one quote. `scratch` holds it when it has to
// be rewritten.
std::string_view CellText(std::string_view record, const CsvCell& cell, std::string& scratch);

// Finds where a CSV record ends and where its cells lie, as RFC 4180 reads it: a field that
// starts with a quote may hold the delimiter, "" for a quote, and line breaks. Like Python's
// csv module, it takes a stray quote as text; unlike it, a lone CR ends nothing (it is a
// control character in the text). It can be fed a record in pieces.
class CsvScanner {
public:
    explicit CsvScanner(char delimiter) : delimiter_(delimiter) {}

    // The column whose cell to keep, counted from 0.
    void SetWantedColumn(std::size_t column) { wantedColumn_ = column; }

    // Called with each cell as soon as it ends, and the record as it stands then.
    void SetCellVisitor(
        std::function<void(std::size_t, std::string_view, const CsvCell&)> visitor) {
        visitor_ = std::move(visitor);
    }

    // A new record begins at offset 0.
    void Start();

    // Goes on scanning `record`, the record's bytes so far; true when its LF has been reached.
    bool Scan(std::string_view record);

    // The input ended after `record`, with no LF: closes the record there. False when a quote
    // is still open.
    bool Finish(std::string_view record);

    // The caller has passed on the first `count` bytes of an overlong record and dropped them.
    // At least the last byte scanned must stay. The cells of such a record are not known.
    void Discard(std::size_t count);

    [[nodiscard]] std::size_t Length() const { return position_; }  // the LF included
    [[nodiscard]] std::size_t ContentLength() const { return contentLength_; }
    [[nodiscard]] std::size_t LineBreaks() const { return lineBreaks_; }  // the ending one too
    [[nodiscard]] std::size_t OpenQuoteLineBreaks() const { return quoteLineBreaks_; }
    [[nodiscard]] std::size_t Cells() const { return cells_; }
    [[nodiscard]] const std::optional<CsvCell>& WantedCell() const { return wantedCell_; }

private:
    enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted, CrAfterQuote };

    // Each handles the byte at `at` in its state and moves `at` on; true when the record ended.
    void StartCell(std::string_view record, std::size_t& at);
    bool ScanUnquoted(std::string_view record, std::size_t& at);
    void ScanQuoted(std::string_view record, std::size_t& at);
    bool AfterQuote(std::string_view record, std::size_t& at);
    bool AfterQuoteCr(std::string_view record, std::size_t& at);
    void EndCell(std::string_view record, std::size_t end);
    bool EndRecord(std::size_t lineFeed, std::size_t contentEnd);

    char delimiter_;
    std::size_t wantedColumn_ = 0;
    std::function<void(std::size_t, std::string_view, const CsvCell&)> visitor_;

    State state_ = State::CellStart;
    std::size_t position_ = 0;
    std::size_t contentLength_ = 0;
    std::size_t lineBreaks_ = 0;
    std::size_t quoteLineBreaks_ = 0;  // line breaks before the last opening quote
    std::size_t cells_ = 0;
    bool cellsKnown_ = true;
    CsvCell cell_;
    std::optional<CsvCell> wantedCell_;
};

}  // namespace vanteo
