#include "cli/read/CsvScanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vanteo {

std::string_view UndoubledCellText(std::string_view record, const CsvCell& cell,
                                   std::string& scratch) {
    const std::string_view text = record.substr(cell.begin, cell.end - cell.begin);
    scratch.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        scratch.push_back(text[i]);
        if (text[i] == '"') {
            ++i;
        }
    }
    return scratch;
}

namespace {

// Line breaks in record[begin, end): a CR LF, a lone CR and a lone LF count one each. The byte
// before `begin` has been scanned, so a LF there can tell whether it ends a CR LF.
std::size_t CountLineBreaks(std::string_view record, std::size_t begin, std::size_t end) {
    const auto* const first = record.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto* const last = record.begin() + static_cast<std::ptrdiff_t>(end);
    const auto lineFeeds = static_cast<std::size_t>(std::count(first, last, '\n'));
    const auto carriageReturns = static_cast<std::size_t>(std::count(first, last, '\r'));
    if (carriageReturns == 0 && (begin == 0 || record[begin - 1] != '\r')) {
        return lineFeeds;
    }
    std::size_t crLineFeeds = 0;
    for (std::size_t at = begin; at < end; ++at) {
        crLineFeeds += record[at] == '\n' && at > 0 && record[at - 1] == '\r' ? 1 : 0;
    }
    return carriageReturns + lineFeeds - crLineFeeds;
}

// Finds the bytes that end unquoted text in one record. It looks 64 bytes ahead at a time and
// keeps what it saw there, since a row's cells mostly lie within one such look.
class UnquotedTextEnds {
public:
    UnquotedTextEnds(std::string_view record, [[maybe_unused]] char delimiter,
                     const std::array<bool, 256>& endsUnquotedText)
        : record_(record),
          endsUnquotedText_(endsUnquotedText)
#if defined(__SSE2__)
          ,
          delimiter_(_mm_set1_epi8(delimiter)),
          quote_(_mm_set1_epi8('"')),
          carriageReturn_(_mm_set1_epi8('\r')),
          lineFeed_(_mm_set1_epi8('\n'))
#endif
    {
    }

    // Where the first such byte from `at` on lies, or the record's size. `at` does not go back
    // from one call to the next.
    std::size_t From(std::size_t at) {
#if defined(__SSE2__)
        if (at < seenEnd_) {
            const std::uint64_t rest = seen_ >> (at - seenAt_);
            if (rest != 0) {
                return at + static_cast<std::size_t>(std::countr_zero(rest));
            }
            at = seenEnd_;
        }
        constexpr std::size_t Window = 64;
        for (; at + Window <= record_.size(); at += Window) {
            seen_ = Sixteen(at) | Sixteen(at + 16) << 16U | Sixteen(at + 32) << 32U |
                    Sixteen(at + 48) << 48U;
            seenAt_ = at;
            seenEnd_ = at + Window;
            if (seen_ != 0) {
                return at + static_cast<std::size_t>(std::countr_zero(seen_));
            }
        }
        // Near the end of the bytes read so far.
        constexpr std::size_t Block = 16;
        for (; at + Block <= record_.size(); at += Block) {
            if (const std::uint64_t found = Sixteen(at); found != 0) {
                return at + static_cast<std::size_t>(std::countr_zero(found));
            }
        }
#endif
        while (at < record_.size() && !endsUnquotedText_[static_cast<unsigned char>(record_[at])]) {
            ++at;
        }
        return at;
    }

private:
#if defined(__SSE2__)
    // A bit for each of the 16 bytes at `at`, set for those that end unquoted text.
    [[nodiscard]] std::uint64_t Sixteen(std::size_t at) const {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(record_.data() + at));
        const __m128i ends = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, delimiter_), _mm_cmpeq_epi8(bytes, quote_)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn_), _mm_cmpeq_epi8(bytes, lineFeed_)));
        return static_cast<unsigned>(_mm_movemask_epi8(ends));
    }
#endif

    std::string_view record_;
    const std::array<bool, 256>& endsUnquotedText_;
#if defined(__SSE2__)
    __m128i delimiter_;
    __m128i quote_;
    __m128i carriageReturn_;
    __m128i lineFeed_;
    std::uint64_t seen_ = 0;  // the bits for [seenAt_, seenEnd_)
    std::size_t seenAt_ = 0;
    std::size_t seenEnd_ = 0;
#endif
};

}  // namespace

void CsvScanner::SetDelimiter(char delimiter) {
    delimiter_ = delimiter;
    endsUnquotedText_.fill(false);
    for (const char c : {delimiter, '"', '\r', '\n'}) {
        endsUnquotedText_[static_cast<unsigned char>(c)] = true;
    }
}

void CsvScanner::Start() {
    state_ = State::CellStart;
    position_ = 0;
    contentLength_ = 0;
    lineBreaks_ = 0;
    quoteLineBreaks_ = 0;
    cells_ = 0;
    cellKnown_ = true;
    wantedCell_.reset();
}

bool CsvScanner::Scan(std::string_view record) {
    std::size_t at = position_;
    while (at < record.size()) {
        bool ended = false;
        switch (state_) {
            case State::CellStart:
                StartCell(record, at);
                // Straight on into the usual unquoted cell.
                ended = state_ == State::Unquoted && ScanUnquoted(record, at);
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
            case State::AfterCr:
                ended = AfterCr(record, at);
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
    cellKnown_ = true;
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
    // Cell after cell without quotes, the common case, stays in this loop.
    const char delimiter = delimiter_;
    UnquotedTextEnds ends(record, delimiter, endsUnquotedText_);
    std::size_t end = at;
    for (;;) {
        end = ends.From(end);
        if (end == record.size()) {
            at = end;
            return false;
        }
        const char c = record[end];
        if (c == delimiter) {
            EndCell(record, end);
            ++end;
            if (end == record.size() || record[end] == '"') {
                state_ = State::CellStart;
                at = end;
                return false;
            }
            cell_ = CsvCell{end, end};
            cellKnown_ = true;
        } else if (c == '\n') {
            EndCell(record, end);
            at = end + 1;
            return EndRecord(end + 1, end);
        } else if (c == '\r') {
            EndCell(record, end);
            at = end;
            EndLineAtCr(at);
            return false;
        } else {
            cell_.malformed = true;
            ++end;
        }
    }
}

void CsvScanner::ScanQuoted(std::string_view record, std::size_t& at) {
    const std::size_t quote = std::min(record.find('"', at), record.size());
    lineBreaks_ += CountLineBreaks(record, at, quote);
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
        return EndRecord(at + 1, at);
    } else if (c == '\r') {
        EndCell(record, at - 1);
        EndLineAtCr(at);
        return false;
    } else {
        // Text after the closing quote goes on as unquoted text, as in Python.
        cell_.malformed = true;
        state_ = State::Unquoted;
        return false;
    }
    ++at;
    return false;
}

// The record ends at the CR at `at`; whether a LF follows decides its line end.
void CsvScanner::EndLineAtCr(std::size_t& at) {
    state_ = State::AfterCr;
    ++at;
}

// Just after a CR that ends the record: a LF belongs to the line end, anything else begins the
// next record.
bool CsvScanner::AfterCr(std::string_view record, std::size_t& at) {
    return record[at] == '\n' ? EndRecord(at + 1, at - 1) : EndRecord(at, at - 1);
}

bool CsvScanner::Finish(std::string_view record) {
    const std::size_t size = record.size();
    std::size_t contentEnd = size;
    switch (state_) {
        case State::Quoted:
            return false;
        case State::CellStart:
            cell_ = CsvCell{size, size};
            cellKnown_ = true;
            EndCell(record, size);
            break;
        case State::Unquoted:
            EndCell(record, size);
            break;
        case State::QuoteInQuoted:
            EndCell(record, size - 1);
            break;
        case State::AfterCr:
            contentEnd = size - 1;
            break;
    }
    position_ = size;
    contentLength_ = contentEnd;
    return true;
}

std::size_t CsvScanner::Discardable(std::size_t keep) const {
    const std::size_t allButLast = position_ - 1;
    const bool cellOpen =
        state_ == State::Unquoted || state_ == State::Quoted || state_ == State::QuoteInQuoted;
    if (!cellOpen || !cellKnown_) {
        return allButLast;
    }
    const std::size_t cellStart = cell_.quoted ? cell_.begin - 1 : cell_.begin;
    return position_ - cellStart <= keep ? std::min(cellStart, allButLast) : allButLast;
}

void CsvScanner::Discard(std::size_t count) {
    position_ -= count;
    if (cell_.begin < count + (cell_.quoted ? 1 : 0)) {
        cellKnown_ = false;
    } else {
        cell_.begin -= count;
    }
    wantedCell_.reset();
}

void CsvScanner::EndCell(std::string_view record, std::size_t end) {
    if (cellKnown_) {
        cell_.end = end;
        if (cells_ == wantedColumn_) {
            // Not copied whole: that load would wait for the store of `end` just made.
            wantedCell_ =
                CsvCell{cell_.begin, end, cell_.quoted, cell_.doubledQuotes, cell_.malformed};
        }
        if (visitor_) {
            visitor_(cells_, record, cell_);
        }
    }
    ++cells_;
}

bool CsvScanner::EndRecord(std::size_t end, std::size_t contentEnd) {
    ++lineBreaks_;
    position_ = end;
    contentLength_ = contentEnd;
    return true;
}

}  // namespace vanteo
