/*
 * Checks how report texts are added to the text of an output memo that uses LF as its line break.
 * Each table row feeds its texts one by one through AppendOutputLine, using the result of one call
 * as the memo of the next, and then compares the lines a reader would see. The last two tests look
 * at the exact strings, where the position of the break shows.
 */
#include "calculator/OutputAppend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vanteo {
namespace {

using Lines = std::vector<std::string>;

// The memo's line list: split at LF, with no extra entry after a final break.
Lines LinesOf(const std::string& text) {
    // For "\nA\n" the first pass stores "" and the second "A"; start is then 3, the size of the
    // text, and the loop ends without a third entry. Empty text gives no lines at all.
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // Text behind the last break, or text without a break, is still a line.
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Five texts that make six memo lines, because the CR LF at the front of the first one opens an
// empty line.
const Lines Report = {"\r\nBerechnung: X", "Stammzahl:  S", "Bereich:    Q", "bPK  (B64): B",
                      "bPK  (Hex): H"};
// What the memo shows of it.
const Lines ReportLines = {
    "", "Berechnung: X", "Stammzahl:  S", "Bereich:    Q", "bPK  (B64): B", "bPK  (Hex): H"};

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One row: the memo before, the texts added in order, and the lines afterwards.
struct AppendCase {
    const char* name;
    std::string memo;
    Lines appended;
    Lines expectedLines;
};

class OutputAppend : public ::testing::TestWithParam<AppendCase> {};

// Works on lines, so a memo with a final break and one without compare equal here.
TEST_P(OutputAppend, AddsLinesAndPutsCaretAtTheEnd) {
    std::string memo = GetParam().memo;
    for (const std::string& text : GetParam().appended) {
        const AppendedMemo next = AppendOutputLine(memo, text);
        // The caret is an offset in bytes, and the end of the text is the place behind the last
        // one.
        EXPECT_EQ(next.caret, next.text.size());
        // Only the pair is converted; a CR on its own stays, as the LoneCrStays row shows.
        EXPECT_EQ(next.text.find("\r\n"), std::string::npos);
        memo = next.text;
    }
    EXPECT_EQ(LinesOf(memo), GetParam().expectedLines);
}

// After "notiz" without a break, each added text brings its break in front, so the memo never
// gains a final one; from an empty memo the break follows each text. Two empty texts give "\n" and
// then "\n\n", which is two empty lines.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputAppend,
    ::testing::Values(AppendCase{"FirstReportInEmptyMemo", "", Report, ReportLines},
                      AppendCase{"TwoReportsOneEmptyLineBetween", "", Concat({Report, Report}),
                                 Concat({ReportLines, ReportLines})},
                      AppendCase{"FailureAddsOneLineOnly", "",
                                 Concat({Report, {"Fehler bei Berechnung"}}),
                                 Concat({ReportLines, {"Fehler bei Berechnung"}})},
                      AppendCase{"UserTextWithoutFinalBreak", "notiz", Concat({Report, Report}),
                                 Concat({{"notiz"}, ReportLines, ReportLines})},
                      AppendCase{"UserTextWithFinalBreak", "notiz\n", {"x"}, {"notiz", "x"}},
                      AppendCase{"CrLfInsideSplits", "", {"a\r\nb", "c"}, {"a", "b", "c"}},
                      AppendCase{"LoneCrStays", "", {"a\rb"}, {"a\rb"}},
                      AppendCase{"EmptyText", "", {"", ""}, {"", ""}}),
    [](const ::testing::TestParamInfo<AppendCase>& paramInfo) {
        return std::string(paramInfo.param.name);
    });

// The flag is true when the memo is empty or ends in a break. The piece then closes its own line;
// otherwise it must first end the line already there.
TEST(OutputAppendPiece, BreakGoesAfterOrInFront) {
    EXPECT_EQ(OutputAppendPiece(true, "\r\nBerechnung: X"), "\nBerechnung: X\n");
    EXPECT_EQ(OutputAppendPiece(false, "\r\nBerechnung: X"), "\n\nBerechnung: X");
    EXPECT_EQ(OutputAppendPiece(false, "x"), "\nx");
}

// Shows the flag being chosen from the memo: "" and "abc\n" get the break behind, "abc" gets it in
// front.
TEST(AppendOutputLine, WholeText) {
    EXPECT_EQ(AppendOutputLine("", "\r\nA").text, "\nA\n");
    EXPECT_EQ(AppendOutputLine("abc", "x").text, "abc\nx");
    EXPECT_EQ(AppendOutputLine("abc\n", "x").text, "abc\nx\n");
}

}  // namespace
}  // namespace vanteo
