#include "cli/read/CsvScanner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vanteo::test {
namespace {

struct ScannedRecord {
    std::string content;
    std::string lineEnd;
    std::vector<std::string> cells;  // each cell's text, "!" before a malformed one
    std::string wanted;              // the text of the wanted column's cell

    bool operator==(const ScannedRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScannedRecord& record) {
    out << "{" << record.content << " | " << record.lineEnd.size() << " end bytes |";
    for (const std::string& cell : record.cells) {
        out << " [" << cell << "]";
    }
    return out << " wanted [" << record.wanted << "]}";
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
                           cells, wanted ? std::string(CellText(record, *wanted, scratch)) : "-"});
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
            records.push_back({pending, "", {}, "open quote"});
        }
    }
    return records;
}

TEST(CsvScanner, FindsTheSameRecordsAndCellsInPiecesOfEverySize) {
    const std::string input =
        "a,\"b,c\",d\r\n"         // a quoted delimiter, CR LF
        "\"x\"\"y\",,\"z\nw\"\n"  // a doubled quote, an empty cell, a line break in a cell
        "e\"f,g\r\n"              // a quote inside an unquoted cell
        "\"h\"i,j\n"              // text after the closing quote
        "m\rn,o\n"                // a CR inside a line is text
        "\"p\"\r\n"               // a CR LF right after a closing quote
        "k,l\r";                  // the last line, ending in CR
    const std::vector<ScannedRecord> expected = {
        {"a,\"b,c\",d", "\r\n", {"a", "b,c", "d"}, "b,c"},
        {"\"x\"\"y\",,\"z\nw\"", "\n", {"x\"y", "", "z\nw"}, ""},
        {"e\"f,g", "\r\n", {"!e\"f", "g"}, "g"},
        {"\"h\"i,j", "\n", {"!h\"i", "j"}, "j"},
        {"m\rn,o", "\n", {"m\rn", "o"}, "o"},
        {"\"p\"", "\r\n", {"p"}, "-"},
        {"k,l", "\r", {"k", "l"}, "l"},
    };
    for (std::size_t pieceSize = 1; pieceSize <= input.size(); ++pieceSize) {
        ASSERT_EQ(ScanInPieces(input, pieceSize), expected) << "pieces of " << pieceSize;
    }
}

TEST(CsvScanner, LeavesAQuoteOpenAtTheEndOfTheInputInPiecesOfEverySize) {
    const std::string input = "a,b\n\"c\nd,e";
    const std::vector<ScannedRecord> expected = {
        {"a,b", "\n", {"a", "b"}, "b"},
        {"\"c\nd,e", "", {}, "open quote"},
    };
    for (std::size_t pieceSize = 1; pieceSize <= input.size(); ++pieceSize) {
        ASSERT_EQ(ScanInPieces(input, pieceSize), expected) << "pieces of " << pieceSize;
    }
}

}  // namespace
}  // namespace vanteo::test
