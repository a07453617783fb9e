#include "cli/read/CsvScanner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vanteo::test {
namespace {

struct ScannedRecord {
    std::string content;
    std::string lineEnd;
    std::vector<std::string> cells;  // each cell's text, "!" before a malformed one
    std::string wanted;              // the text of the wanted column's cell
    std::size_t lineBreaks = 0;      // the line end's included

    bool operator==(const ScannedRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScannedRecord& record) {
    out << "{" << record.content << " | " << record.lineEnd.size() << " end bytes |";
    for (const std::string& cell : record.cells) {
        out << " [" << cell << "]";
    }
    return out << " wanted [" << record.wanted << "] " << record.lineBreaks << " breaks}";
}

// Feeds `input` to the scanner `pieceSize` bytes at a time, the way the reader does: each
// record's bytes so far, from its start, until it ends; the rest of the input closes the last.
std::vector<ScannedRecord> ScanInPieces(const std::string& input, std::size_t pieceSize) {
    CsvScanner scanner(',');
    scanner.SetWantedColumn(1);
    std::vector<std::string> cells;
    std::string scratch;
    scanner.SetCellVisitor([&](std::size_t, std::string_view record, const CsvCell& cell) {
        cells.push_back((cell.malformed ? "!" : "") + std::string(CellText(record, cell, scratch)));
    });
    std::vector<ScannedRecord> records;
    const auto complete = [&](const std::string& record, std::size_t length) {
        const std::size_t content = scanner.ContentLength();
        const auto& wanted = scanner.WantedCell();
        records.push_back({record.substr(0, content), record.substr(content, length - content),
                           cells, wanted ? std::string(CellText(record, *wanted, scratch)) : "-",
                           scanner.LineBreaks()});
        cells.clear();
    };
    std::string pending;
    scanner.Start();
    for (std::size_t at = 0; at < input.size(); at += pieceSize) {
        pending += input.substr(at, pieceSize);
        while (!pending.empty() && scanner.Scan(pending)) {
            complete(pending, scanner.Length());
            pending.erase(0, scanner.Length());
            scanner.Start();
        }
    }
    if (!pending.empty()) {
        if (scanner.Finish(pending)) {
            complete(pending, pending.size());
        } else {
            records.push_back({pending, "", {}, "open quote", scanner.OpenQuoteLineBreaks()});
        }
    }
    return records;
}

TEST(CsvScanner, FindsTheSameRecordsAndCellsInPiecesOfEverySize) {
    const std::string input =
        "a,\"b,c\",d\r\n"            // a quoted delimiter, CR LF
        "\"x\"\"y\",,\"z\nw\"\n"     // a doubled quote, an empty cell, a line break in a cell
        "e\"f,g\r\n"                 // a quote inside an unquoted cell
        "\"h\"i,j\n"                 // text after the closing quote
        "m\rn,o\n"                   // a lone CR ends a record, as in Excel for Mac files
        "\"p\"\r\n"                  // a CR LF right after a closing quote
        "\"q\"\r,\"r\rs\r\nt\n\"\r"  // a lone CR after a closing quote; every break in a cell
        "\r"                         // an empty line
        "k,l\r";                     // the last line, ending in CR
    const std::vector<ScannedRecord> expected = {
        {"a,\"b,c\",d", "\r\n", {"a", "b,c", "d"}, "b,c", 1},
        {"\"x\"\"y\",,\"z\nw\"", "\n", {"x\"y", "", "z\nw"}, "", 2},
        {"e\"f,g", "\r\n", {"!e\"f", "g"}, "g", 1},
        {"\"h\"i,j", "\n", {"!h\"i", "j"}, "j", 1},
        {"m", "\r", {"m"}, "-", 1},
        {"n,o", "\n", {"n", "o"}, "o", 1},
        {"\"p\"", "\r\n", {"p"}, "-", 1},
        {"\"q\"", "\r", {"q"}, "-", 1},
        {",\"r\rs\r\nt\n\"", "\r", {"", "r\rs\r\nt\n"}, "r\rs\r\nt\n", 4},
        {"", "\r", {""}, "-", 1},
        {"k,l", "\r", {"k", "l"}, "l", 0},  // closed by the end of the input
    };
    for (std::size_t pieceSize = 1; pieceSize <= input.size(); ++pieceSize) {
        ASSERT_EQ(ScanInPieces(input, pieceSize), expected) << "pieces of " << pieceSize;
    }
}

TEST(CsvScanner, LeavesAQuoteOpenAtTheEndOfTheInputInPiecesOfEverySize) {
    const std::string input = "a,b\n\"c\nd,e";
    const std::vector<ScannedRecord> expected = {
        {"a,b", "\n", {"a", "b"}, "b", 1},
        {"\"c\nd,e", "", {}, "open quote", 0},
    };
    for (std::size_t pieceSize = 1; pieceSize <= input.size(); ++pieceSize) {
        ASSERT_EQ(ScanInPieces(input, pieceSize), expected) << "pieces of " << pieceSize;
    }
}

// Reads CSV byte by byte as the scanner is documented to, with a delimiter of ',' and the
// wanted column 1: slow and plain, a yardstick for the scanner's faster search.
class ByteByByteReader {
public:
    explicit ByteByByteReader(std::string input) : input_(std::move(input)) {}

    std::vector<ScannedRecord> ReadAll() {
        std::vector<ScannedRecord> records;
        while (at_ < input_.size()) {
            const std::size_t start = at_;
            ScannedRecord record;
            if (!ReadCells(record)) {
                records.push_back({input_.substr(start), "", {}, "open quote", breaksBeforeQuote_});
                break;
            }
            record.content = input_.substr(start, at_ - start);
            ReadLineEnd(record);
            record.wanted = record.cells.size() > 1 ? record.cells[1] : "-";
            if (record.wanted.starts_with('!')) {
                record.wanted.erase(0, 1);
            }
            records.push_back(record);
        }
        return records;
    }

private:
    [[nodiscard]] char Peek(std::size_t offset) const {
        return at_ + offset < input_.size() ? input_[at_ + offset] : '\0';
    }

    [[nodiscard]] bool AtCellEnd() const {
        return at_ == input_.size() || input_[at_] == ',' || input_[at_] == '\r' ||
               input_[at_] == '\n';
    }

    // False when a quote is still open at the end of the input.
    bool ReadCells(ScannedRecord& record) {
        for (;;) {
            std::string cell;
            bool malformed = false;
            if (Peek(0) == '"') {
                breaksBeforeQuote_ = record.lineBreaks;
                if (!ReadQuoted(cell, record.lineBreaks)) {
                    return false;
                }
                malformed = !AtCellEnd();
                cell += malformed ? "\"" : "";
            }
            for (; !AtCellEnd(); ++at_) {
                malformed = malformed || input_[at_] == '"';
                cell += input_[at_];
            }
            record.cells.push_back((malformed ? "!" : "") + cell);
            if (Peek(0) != ',') {
                return true;
            }
            ++at_;
        }
    }

    // From the opening quote to just after the closing one.
    bool ReadQuoted(std::string& cell, std::size_t& lineBreaks) {
        for (++at_; at_ < input_.size(); ++at_) {
            if (input_[at_] == '"') {
                if (Peek(1) != '"') {
                    ++at_;
                    return true;
                }
                ++at_;  // "" is one quote of the text
            } else if (input_[at_] == '\r' || input_[at_] == '\n') {
                lineBreaks += input_[at_] == '\n' && input_[at_ - 1] == '\r' ? 0 : 1;
            }
            cell += input_[at_];
        }
        return false;
    }

    void ReadLineEnd(ScannedRecord& record) {
        const bool crLf = Peek(0) == '\r' && Peek(1) == '\n';
        const std::size_t length = crLf ? 2 : (at_ < input_.size() ? 1 : 0);
        record.lineEnd = input_.substr(at_, length);
        // A CR at the very end: no byte after it tells whether it ended the line.
        const bool crAtTheEnd = Peek(0) == '\r' && at_ + 1 == input_.size();
        record.lineBreaks += length > 0 && !crAtTheEnd ? 1 : 0;
        at_ += length;
    }

    std::string input_;
    std::size_t at_ = 0;
    std::size_t breaksBeforeQuote_ = 0;
};

// The scanner looks at 16 and 64 bytes at a time: every special byte before, at and after the
// edges of those blocks, and a record or piece that ends there, must give what one byte at a
// time gives. Bytes from 0x80 on are plain text.
TEST(CsvScanner, AgreesWithAByteByByteReadingAroundEveryBlockEdge) {
    const std::vector<std::string> specials = {
        ",", "\"", "\r", "\n", "\r\n", "\",\"", ",\"a,\r\nb\"\"c\",", "\xff,\x80\n",
    };
    for (std::size_t position = 0; position <= 70; ++position) {
        for (const std::string& special : specials) {
            std::string input(position, 'a');
            input += special;
            input += "b,c\n";
            input += std::string(position, '\xe9');
            input += ",\"";
            input += std::string(position, 'd');
            input += "\",e\r\n";
            input += std::string(position, 'f');
            input += special;
            const std::vector<ScannedRecord> expected = ByteByByteReader(input).ReadAll();
            for (const std::size_t pieceSize :
                 {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                  std::size_t{63}, std::size_t{64}, std::size_t{65}, input.size()}) {
                ASSERT_EQ(ScanInPieces(input, pieceSize), expected)
                    << "special " << testing::PrintToString(special) << " at " << position
                    << ", pieces of " << pieceSize;
            }
        }
    }
}

}  // namespace
}  // namespace vanteo::test
