#pragma once

#include <array>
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

// The text of a cell with "" in it, each made one quote, in `scratch`.
std::string_view UndoubledCellText(std::string_view record, const CsvCell& cell,
                                   std::string& scratch);

// The text of a cell: quotes taken off, "" made one quote. `scratch` holds it when it has to
// be rewritten. Inline: every row asks for one.
inline std::string_view CellText(std::string_view record, const CsvCell& cell,
                                 std::string& scratch) {
    if (cell.doubledQuotes) {
        return UndoubledCellText(record, cell, scratch);
    }
    return record.substr(cell.begin, cell.end - cell.begin);
}

// Finds where a CSV record ends and where its cells lie, as RFC 4180 reads it: a field that
// starts with a quote may hold the delimiter, "" for a quote, and line breaks. Like Python's
// csv module, it takes a stray quote as text, and outside quotes LF, CR LF and a lone CR
// (Excel for Mac) each end a record. It can be fed a record in pieces.
class CsvScanner {
public:
    explicit CsvScanner(char delimiter) { SetDelimiter(delimiter); }

    // Before the first record; a "sep=" line may name the delimiter.
    void SetDelimiter(char delimiter);

    // The column whose cell to keep, counted from 0.
    void SetWantedColumn(std::size_t column) { wantedColumn_ = column; }

    // Called with each cell as soon as it ends, and the record as it stands then.
    void SetCellVisitor(
        std::function<void(std::size_t, std::string_view, const CsvCell&)> visitor) {
        visitor_ = std::move(visitor);
    }

    // A new record begins at offset 0.
    void Start();

    // Goes on scanning `record`, the record's bytes so far; true when its line end has been
    // reached (for a CR, when the byte after it is known).
    bool Scan(std::string_view record);

    // The input ended after `record`, with no line end or a CR: closes the record there. False
    // when a quote is still open.
    bool Finish(std::string_view record);

    // How many bytes of an overlong record may be passed on and dropped now: all but the last
    // byte scanned, and none of the cell that is still open unless it alone is longer than
    // `keep`, so that each shorter cell is seen whole.
    [[nodiscard]] std::size_t Discardable(std::size_t keep) const;

    // The caller has passed on the first `count` bytes (at most Discardable()) and dropped them.
    // Cells that began in them are not known; the record's wanted cell is not known either.
    void Discard(std::size_t count);

    [[nodiscard]] std::size_t Length() const { return position_; }  // the line end included
    [[nodiscard]] std::size_t ContentLength() const { return contentLength_; }
    [[nodiscard]] std::size_t LineBreaks() const { return lineBreaks_; }  // the ending one too
    [[nodiscard]] std::size_t OpenQuoteLineBreaks() const { return quoteLineBreaks_; }
    [[nodiscard]] std::size_t Cells() const { return cells_; }
    [[nodiscard]] const std::optional<CsvCell>& WantedCell() const { return wantedCell_; }

private:
    enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted, AfterCr };

    // Each handles the byte at `at` in its state and moves `at` on; true when the record ended.
    void StartCell(std::string_view record, std::size_t& at);
    bool ScanUnquoted(std::string_view record, std::size_t& at);
    void ScanQuoted(std::string_view record, std::size_t& at);
    bool AfterQuote(std::string_view record, std::size_t& at);
    bool AfterCr(std::string_view record, std::size_t& at);
    void EndCell(std::string_view record, std::size_t end);
    void EndLineAtCr(std::size_t& at);
    bool EndRecord(std::size_t end, std::size_t contentEnd);

    char delimiter_ = ',';
    std::array<bool, 256> endsUnquotedText_{};  // the delimiter, quote, CR and LF
    std::size_t wantedColumn_ = 0;
    std::function<void(std::size_t, std::string_view, const CsvCell&)> visitor_;

    State state_ = State::CellStart;
    std::size_t position_ = 0;
    std::size_t contentLength_ = 0;
    std::size_t lineBreaks_ = 0;
    std::size_t quoteLineBreaks_ = 0;  // line breaks before the last opening quote
    std::size_t cells_ = 0;
    bool cellKnown_ = true;  // false when its start was dropped
    CsvCell cell_;
    std::optional<CsvCell> wantedCell_;
};

}  // namespace vanteo
