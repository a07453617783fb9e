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

}  // namespace
}  // namespace vanteo::test
