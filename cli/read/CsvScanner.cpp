#include "cli/read/CsvScanner.h"

#include <algorithm>
#include <cstddef>

#include "cli/read/Lines.h"

namespace vanteo {

std::string_view CellText(std::string_view record, const CsvCell& cell, std::string& scratch) {
    const std::string_view text = record.substr(cell.begin, cell.end - cell.begin);
    if (!cell.doubledQuotes) {
        return text;
    }
    scratch.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        scratch.push_back(text[i]);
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
    std::size_t at = position_;
    while (at < record.size()) {
        bool ended = false;
        switch (state_) {
            case State::CellStart:
                StartCell(record, at);
                break;
            case State::Unquoted:
                ended = ScanUnquoted(record, at);
                break;
            case State::Quoted:
                ScanQuoted(record, at);
                break;
            case State::QuoteInQuoted:
                ended = AfterQuote(record, at);
                break;
            case State::CrAfterQuote:
                ended = AfterQuoteCr(record, at);
                break;
        }
        if (ended) {
            return true;
        }
    }
    position_ = at;
    return false;
}

void CsvScanner::StartCell(std::string_view record, std::size_t& at) {
    cell_ = CsvCell{at, at};
    if (record[at] == '"') {
        cell_.quoted = true;
        cell_.begin = at + 1;
        quoteLineBreaks_ = lineBreaks_;
        state_ = State::Quoted;
        ++at;
    } else {
        state_ = State::Unquoted;
    }
}

bool CsvScanner::ScanUnquoted(std::string_view record, std::size_t& at) {
    // The common case: straight on to the next byte that matters.
    while (at < record.size() && record[at] != delimiter_ && record[at] != '\n' &&
           record[at] != '"') {
        ++at;
    }
    if (at == record.size()) {
        return false;
    }
    if (record[at] == '"') {
        cell_.malformed = true;
    } else if (record[at] == delimiter_) {
        EndCell(record, at);
        state_ = State::CellStart;
    } else {
        // The CR of a CR LF belongs to the line end, not to the last cell.
        const std::size_t contentEnd = LineText({record.data(), at}).size();
        EndCell(record, contentEnd);
        return EndRecord(at, contentEnd);
    }
    ++at;
    return false;
}

void CsvScanner::ScanQuoted(std::string_view record, std::size_t& at) {
    const std::size_t quote = std::min(record.find('"', at), record.size());
    lineBreaks_ += static_cast<std::size_t>(
        std::count(record.begin() + static_cast<std::ptrdiff_t>(at),
                   record.begin() + static_cast<std::ptrdiff_t>(quote), '\n'));
    at = quote;
    if (at < record.size()) {
        state_ = State::QuoteInQuoted;
        ++at;
    }
}

// Just after a quote inside a quoted cell: a second quote, or the end of the cell.
bool CsvScanner::AfterQuote(std::string_view record, std::size_t& at) {
    const char c = record[at];
    if (c == '"') {
        cell_.doubledQuotes = true;
        state_ = State::Quoted;
    } else if (c == delimiter_) {
        EndCell(record, at - 1);
        state_ = State::CellStart;
    } else if (c == '\n') {
        EndCell(record, at - 1);
        return EndRecord(at, at);
    } else if (c == '\r') {
        state_ = State::CrAfterQuote;
    } else {
        // Text after the closing quote goes on as unquoted text, as in Python.
        cell_.malformed = true;
        state_ = State::Unquoted;
        return false;
    }
    ++at;
    return false;
}

bool CsvScanner::AfterQuoteCr(std::string_view record, std::size_t& at) {
    if (record[at] == '\n') {
        EndCell(record, at - 2);
        return EndRecord(at, at - 1);
    }
    cell_.malformed = true;
    state_ = State::Unquoted;
    return false;
}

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
            contentEnd = LineText(record).size();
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

bool CsvScanner::EndRecord(std::size_t lineFeed, std::size_t contentEnd) {
    ++lineBreaks_;
    position_ = lineFeed + 1;
    contentLength_ = contentEnd;
    return true;
}

}  // namespace vanteo
