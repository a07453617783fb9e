/*
 * Splits CSV records into cells with a state machine that can pause at any byte. Start resets it
 * for a record; Scan is then called with the record's bytes, each time with more behind them,
 * until it returns true at the line end; Finish closes a last record that has no line feed.
 * Offsets refer to the start of the record, so the bytes scanned before must still be there,
 * unless Discard was told how many were dropped.
 */
#include "cli/CsvScanner.h"

#include <algorithm>
#include <cstring>

namespace vanteo {

// Returns a view into the record, or into scratch when doubled quotes had to be reduced; such a
// view lasts only until scratch changes.
std::string_view CellText(std::string_view record, const CsvCell& cell, std::string& scratch) {
    const std::string_view text = record.substr(cell.begin, cell.end - cell.begin);
    if (!cell.doubledQuotes) {
        return text;
    }
    scratch.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        scratch.push_back(text[i]);
        // The second quote of a pair is skipped: a""b becomes a"b.
        if (text[i] == '"') {
            ++i;
        }
    }
    return scratch;
}

void CsvScanner::Start() {
    state_ = State::CellStart;
    position_ = 0;
    contentLength_ = 0;
    lineBreaks_ = 0;
    quoteLineBreaks_ = 0;
    cells_ = 0;
    cellsKnown_ = true;
    wantedCell_.reset();
}

bool CsvScanner::Scan(std::string_view record) {
    const char* const data = record.data();
    const std::size_t size = record.size();
    std::size_t i = position_;
    while (i < size) {
        switch (state_) {
            case State::CellStart:
                cell_ = CsvCell{i, i};
                if (data[i] == '"') {
                    cell_.quoted = true;
                    cell_.begin = i + 1;
                    // Remembers how many line breaks came before the opening quote, which tells
                    // where a quote that stays open began.
                    quoteLineBreaks_ = lineBreaks_;
                    state_ = State::Quoted;
                    ++i;
                } else {
                    state_ = State::Unquoted;
                }
                break;
            case State::Unquoted:
                // Stops at a quote as well, because a quote inside an unquoted cell marks it as
                // malformed; the scan then goes on behind it.
                while (i < size && data[i] != delimiter_ && data[i] != '\n' && data[i] != '"') {
                    ++i;
                }
                if (i == size) {
                    break;
                }
                if (data[i] == '"') {
                    cell_.malformed = true;
                } else if (data[i] == delimiter_) {
                    EndCell(record, i);
                    state_ = State::CellStart;
                } else {
                    // The CR of a CR LF belongs to the line end, not to the last cell.
                    const std::size_t contentEnd = i > 0 && data[i - 1] == '\r' ? i - 1 : i;
                    EndCell(record, contentEnd);
                    return EndRecord(i, contentEnd);
                }
                ++i;
                break;
            case State::Quoted: {
                const auto* const quote =
                    static_cast<const char*>(std::memchr(data + i, '"', size - i));
                const std::size_t stop =
                    quote == nullptr ? size : static_cast<std::size_t>(quote - data);
                // Line feeds inside quotes do not end the record but are counted here, as a record
                // may span several lines.
                lineBreaks_ += static_cast<std::size_t>(std::count(data + i, data + stop, '\n'));
                i = stop;
                if (i < size) {
                    state_ = State::QuoteInQuoted;
                    ++i;
                }
                break;
            }
            // The quote just passed was either the closing one or the first of a pair; the next
            // byte decides, even if it arrives with a later call.
            case State::QuoteInQuoted:
                if (data[i] == '"') {
                    cell_.doubledQuotes = true;
                    state_ = State::Quoted;
                    ++i;
                } else if (data[i] == delimiter_) {
                    // The byte before i is the closing quote and stays out: in "a"; the quote is
                    // at 2 and the delimiter at 3, so the cell runs from 1 to 2.
                    EndCell(record, i - 1);
                    state_ = State::CellStart;
                    ++i;
                } else if (data[i] == '\n') {
                    EndCell(record, i - 1);
                    return EndRecord(i, i);
                } else if (data[i] == '\r') {
                    state_ = State::CrAfterQuote;
                    ++i;
                } else {
                    // Text after the closing quote goes on as unquoted text, as in Python.
                    cell_.malformed = true;
                    state_ = State::Unquoted;
                }
                break;
            case State::CrAfterQuote:
                if (data[i] == '\n') {
                    // Two bytes back, over the CR and the closing quote; the record's content ends
                    // one back, before the CR.
                    EndCell(record, i - 2);
                    return EndRecord(i, i - 1);
                }
                cell_.malformed = true;
                state_ = State::Unquoted;
                break;
        }
    }
    position_ = i;
    return false;
}

// False means that a quote is still open at the end of the input; that cell is not ended and the
// position stays. An empty record yields one empty cell.
bool CsvScanner::Finish(std::string_view record) {
    const std::size_t size = record.size();
    std::size_t contentEnd = size;
    switch (state_) {
        case State::Quoted:
            return false;
        case State::CellStart:
            cell_ = CsvCell{size, size};
            EndCell(record, size);
            break;
        case State::Unquoted:
            // A last line that ends in CR: the same CR that a line end would drop.
            contentEnd = record.ends_with('\r') ? size - 1 : size;
            EndCell(record, contentEnd);
            break;
        case State::QuoteInQuoted:
            EndCell(record, size - 1);
            break;
        case State::CrAfterQuote:
            contentEnd = size - 1;
            EndCell(record, size - 2);
            break;
    }
    position_ = size;
    contentLength_ = contentEnd;
    return true;
}

// For a caller that drops bytes from the front of the record; count must not exceed what was
// scanned. Offsets of earlier cells no longer fit, so from here on cells are only counted, and
// neither stored nor passed to the visitor.
void CsvScanner::Discard(std::size_t count) {
    position_ -= count;
    cellsKnown_ = false;
    wantedCell_.reset();
}

void CsvScanner::EndCell(std::string_view record, std::size_t end) {
    if (cellsKnown_) {
        cell_.end = end;
        if (cells_ == wantedColumn_) {
            wantedCell_ = cell_;
        }
        if (visitor_) {
            visitor_(cells_, record, cell_);
        }
    }
    ++cells_;
}

// The position ends up behind the LF, where the next record begins. The state is not reset, so
// Start must come before that record.
bool CsvScanner::EndRecord(std::size_t lineFeed, std::size_t contentEnd) {
    ++lineBreaks_;
    position_ = lineFeed + 1;
    contentLength_ = contentEnd;
    return true;
}

}  // namespace vanteo
