/*
 * Runs vanteo-cli on texts that are refused as a Stammzahl and compares the exit status, standard
 * output and standard error as whole texts. One table feeds three parameterized tests, which give
 * the same text as a line, as a cell of a one-column CSV table, and as a line with --any-text. In
 * the first two a good Stammzahl follows the bad text, so that a refusal is seen to leave what
 * comes after it derived. A last test hands two of the texts over with -s, where there is no row
 * to keep in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

// A text that is no Stammzahl, as a line and as a CSV cell, with what vanteo-cli says about it
// after "Standardeingabe:LINE: ", and its bPK for BW with --any-text: python3 -c "import
// hashlib, base64; print(base64.b64encode(hashlib.sha1((TEXT +
// '+urn:publicid:gv.at:cdid+BW').encode('cp1252')).digest()).decode())".
struct RefusedText {
    // Becomes the end of the test's name through the lambda behind the table, so it must be unique
    // there and hold only characters that GoogleTest takes in a name.
    std::string name;
    std::string text;  // UTF-8, as it stands in the line
    std::string lineMessage;
    // Serves as input and as expected output, so a refused cell must come back byte for byte, its
    // quotes included.
    std::string csvCell;  // the text as a cell of a CSV row, quoted where it must be
    // Differs from lineMessage where the hint does: with --csv already given, "fehlt --csv -d
    // ';'?" shrinks to "fehlt -d ';'?".
    std::string cellMessage;
    // The table leaves it empty for a tab and for broken UTF-8, which are refused with either
    // rule.
    std::string anyTextBpk;  // empty: refused with --any-text as well
};

// The Stammzahl has 24 characters, so the semicolon stands at position 25, as the messages say.
const std::string Row = Stammzahl + ";Müller";
// The first 12 of the 24 characters: one character put between the halves stands at position 13,
// also when it takes two bytes in UTF-8.
const std::string SplitHalf = Stammzahl.substr(0, 12);
const std::string SecondHalf = Stammzahl.substr(12);

// Needs no members: it only ties the row type to the tests, each of which runs once for every row
// of the table.
class StammzahlCheck : public ::testing::TestWithParam<RefusedText> {};

// A refused line leaves an empty line behind, so that output line n still belongs to input line n.
TEST_P(StammzahlCheck, RefusesTheLineAndKeepsItsPlace) {
    // The second line has no line end, yet its bPK is expected with one.
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW"}, GetParam().text + "\n" + Stammzahl);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "\n" + BpkBw + "\n");
    // Comparing all of standard error also shows that the good second line adds no message.
    EXPECT_EQ(outcome.err, "vanteo-cli: Standardeingabe:1: " + GetParam().lineMessage + "\n");
}

// A refused cell keeps its row and gets an empty bPK cell, here the bare comma before the line
// end.
TEST_P(StammzahlCheck, RefusesTheCellAndKeepsItsRow) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "--csv"},
                                      "Stammzahl\r\n" + GetParam().csvCell + "\r\n" + Stammzahl);
    EXPECT_EQ(outcome.status, 1);
    // The line ends follow the input: CRLF stays CRLF, and the last row, which came without a line
    // end, gets none. Plain lines differ here.
    EXPECT_EQ(outcome.out,
              "Stammzahl,bPK_BW\r\n" + GetParam().csvCell + ",\r\n" + Stammzahl + "," + BpkBw);
    EXPECT_EQ(outcome.err,
              "vanteo-cli: Standardeingabe:2: Spalte 1: " + GetParam().cellMessage + "\n");
}

// With --any-text the Stammzahl rule is off, and the text is hashed in Windows-1252: the "ü" of
// "Müller" counts as one byte, not as the two of its UTF-8 form.
TEST_P(StammzahlCheck, AnyTextHashesWhatWindows1252Holds) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "--any-text"}, GetParam().text + "\n");
    // Such a row still fails and leaves its empty line. Its message is not compared here.
    if (GetParam().anyTextBpk.empty()) {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "\n");
        return;
    }
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, GetParam().anyTextBpk + "\n");
    // A text that is hashed gets no hint either, not even "NULL" or "#NAME?".
    EXPECT_EQ(outcome.err, "");
}

// Positions are counted in two ways: "Stelle" counts characters, "Byte" counts bytes and is used
// for control characters and broken UTF-8. In the cell of the row Quoted, the outer quote at each
// end is CSV's own and the doubled one inside stands for one quote of the text, so the quote is
// again found at position 1. In "M\xE4ller" the escape ends before the "l", which is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, StammzahlCheck,
    ::testing::Values(
        // A semicolon CSV row read without --csv, or with --csv but without -d ';'.
        RefusedText{"SemicolonRow", Row, "kein Base64-Text: ';' an Stelle 25 – fehlt --csv -d ';'?",
                    Row, "kein Base64-Text: ';' an Stelle 25 – fehlt -d ';'?",
                    "3TtfMy3sFeXHYFITOaKDl8XmQbY="},
        // In a cell the delimiter stands only when quoted: no hint to name it.
        RefusedText{"CommaRow", Stammzahl + ",x",
                    "kein Base64-Text: ',' an Stelle 25 – fehlt --csv?", "\"" + Stammzahl + ",x\"",
                    "kein Base64-Text: ',' an Stelle 25", "FB0zT8sjPGZb/FrA2h20d+qwNeI="},
        RefusedText{"PipeRow", Stammzahl + "|x",
                    "kein Base64-Text: '|' an Stelle 25 – fehlt --csv -d '|'?", Stammzahl + "|x",
                    "kein Base64-Text: '|' an Stelle 25 – fehlt -d '|'?",
                    "/n3lhivCeoDIeawMrInGXrXV5m0="},
        RefusedText{"TabRow", Stammzahl + "\tMüller",
                    "Steuerzeichen TAB, 0x09 (Byte 25) – fehlt --csv -d tab?",
                    Stammzahl + "\tMüller", "Steuerzeichen TAB, 0x09 (Byte 25) – fehlt -d tab?",
                    ""},
        // A CHAR column's padding.
        RefusedText{"BlankAtEnd", Stammzahl + " ", "Leerzeichen am Ende; kein Base64-Text",
                    Stammzahl + " ", "Leerzeichen am Ende; kein Base64-Text",
                    "yXbYDMDRtqmI6qZc6U1PMuVord8="},
        RefusedText{"NoBreakSpace", SplitHalf + "\u00A0" + SecondHalf,
                    "geschütztes Leerzeichen an Stelle 13; kein Base64-Text",
                    SplitHalf + "\u00A0" + SecondHalf,
                    "geschütztes Leerzeichen an Stelle 13; kein Base64-Text",
                    "/fNvgSAiUZcCj+B3TcrgnX7kvGs="},
        RefusedText{"SoftHyphen", SplitHalf + "\u00AD" + SecondHalf,
                    "weiches Trennzeichen an Stelle 13; kein Base64-Text",
                    SplitHalf + "\u00AD" + SecondHalf,
                    "weiches Trennzeichen an Stelle 13; kein Base64-Text",
                    "yzsps9GVbolxwJbXEhRuMtOKUJA="},
        RefusedText{"BackslashN", "\\N",
                    "kein Base64-Text: '\\' an Stelle 1 – Leerwert (NULL) einer Datenbank?", "\\N",
                    "kein Base64-Text: '\\' an Stelle 1 – Leerwert (NULL) einer Datenbank?",
                    "n+5X3it6uM5RUCu0L9TQGKcJVuU="},
        // Base64 text by the alphabet, but not a Stammzahl.
        RefusedText{"NullUpperCase", "NULL",
                    "\"NULL\" steht für ein leeres Feld einer Datenbank, nicht für eine Stammzahl",
                    "NULL",
                    "\"NULL\" steht für ein leeres Feld einer Datenbank, nicht für eine Stammzahl",
                    "XoKLC9FD2JZeE5CmOms2IYMpZtc="},
        RefusedText{"NullLowerCase", "null",
                    "\"null\" steht für ein leeres Feld einer Datenbank, nicht für eine Stammzahl",
                    "null",
                    "\"null\" steht für ein leeres Feld einer Datenbank, nicht für eine Stammzahl",
                    "kMlXWO2pcYfX2a9o4abzHjg+BSY="},
        RefusedText{"SpreadsheetName", "#NAME?",
                    "kein Base64-Text: '#' an Stelle 1 – Fehlerwert einer Tabellenkalkulation?",
                    "#NAME?",
                    "kein Base64-Text: '#' an Stelle 1 – Fehlerwert einer Tabellenkalkulation?",
                    "j/OZIMLKZ9PMKXP0MqwuI7L6ngo="},
        RefusedText{"SpreadsheetWert", "#WERT!",
                    "kein Base64-Text: '#' an Stelle 1 – Fehlerwert einer Tabellenkalkulation?",
                    "#WERT!",
                    "kein Base64-Text: '#' an Stelle 1 – Fehlerwert einer Tabellenkalkulation?",
                    "FliSCJRMUWhTpraJqLiqjmKL+rk="},
        RefusedText{"SpreadsheetNotAvailable", "#N/A",
                    "kein Base64-Text: '#' an Stelle 1 – Fehlerwert einer Tabellenkalkulation?",
                    "#N/A",
                    "kein Base64-Text: '#' an Stelle 1 – Fehlerwert einer Tabellenkalkulation?",
                    "RqlJTklj349KqGHZ9DaMGx5Iw1s="},
        // Quoted in a line; in a cell the quotes are CSV's own unless doubled.
        RefusedText{"Quoted", "\"" + Stammzahl + "\"",
                    "kein Base64-Text: '\"' an Stelle 1 – in Anführungszeichen? fehlt --csv?",
                    "\"\"\"" + Stammzahl + "\"\"\"",
                    "kein Base64-Text: '\"' an Stelle 1 – in Anführungszeichen?",
                    "9e2QSEf3D1ssV0gwIyf6fooguIY="},
        RefusedText{"LengthNotAMultipleOfFour", Stammzahl.substr(0, 23),
                    "kein Base64-Text: Länge 23 ist kein Vielfaches von 4", Stammzahl.substr(0, 23),
                    "kein Base64-Text: Länge 23 ist kein Vielfaches von 4",
                    "jrR2yZ8fD43xiv8d6uVpPSc+wHE="},
        RefusedText{"Umlaut", "Müller", "kein Base64-Text: 'ü' an Stelle 2", "Müller",
                    "kein Base64-Text: 'ü' an Stelle 2", "qNSkfnBKkZBG2pcxIM+5kMLkBXQ="},
        // A Windows-1252 file where UTF-8 is expected: "ä" is the one byte 0xE4.
        RefusedText{"Windows1252Byte", "M\xE4ller",
                    "kein gültiges UTF-8 (Byte 2); ist die Datei Windows-1252 (ANSI)? Erwartet "
                    "wird UTF-8",
                    "M\xE4ller",
                    "kein gültiges UTF-8 (Byte 2); ist die Datei Windows-1252 (ANSI)? Erwartet "
                    "wird UTF-8",
                    ""}),
    [](const ::testing::TestParamInfo<RefusedText>& paramInfo) { return paramInfo.param.name; });

// A plain TEST may share the name with the table's fixture, because GoogleTest puts the prefix
// "Table/" before the suite name of the parameterized tests.
TEST(StammzahlCheck, OptionSRefusesWhatALineRefusesWithoutTheHintsForRows) {
    const CliOutcome refused = RunCli({"bpk", "-b", "BW", "-s", Row});
    EXPECT_EQ(refused.status, 1);
    // Not even an empty line: a value given with -s has no place among other lines to keep.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "vanteo-cli: Stammzahl (-s): kein Base64-Text: ';' an Stelle 25\n");

    // The same text and bPK as in the row SpreadsheetName, so both ways into the program must hash
    // alike.
    const CliOutcome hashed = RunCli({"bpk", "-b", "BW", "-s", "#NAME?", "--any-text"});
    EXPECT_EQ(hashed.status, 0);
    EXPECT_EQ(hashed.out, "j/OZIMLKZ9PMKXP0MqwuI7L6ngo=\n");
}

}  // namespace
}  // namespace vanteo::test
