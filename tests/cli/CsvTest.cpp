#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

// Known answers obtained as in KnownAnswers.h, for the sector BW unless named otherwise; the
// cells and the line each row starts on were read back with Python's csv module.
const std::string AbQuoteC = "dw8TVlPs9W0UxjwqGyqgDCjl+Q8=";        // ab"c
const std::string BlankStammzahl = "QyRtyHPsrkdmDbgtXbwZlE8PLrw=";  // " " + Stammzahl
const std::string AbcBw = "Xx9ZBDjuhNIlcMy+EhbtAKNUIDw=";
const std::string AbcZp = "K36/NU4lI44ENrBJfE9bUf6IPhQ=";
const std::string SectorWithSemicolon = "moE7+JlH2XZxA/0TELYpcD0TFn4=";  // sector a;b
const std::string SectorWithQuote = "WmCEgeh0aUgTHO5B0/hM9krNK3U=";      // sector x"y
const std::string Err = "vanteo-cli: Standardeingabe:";

struct CsvCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string out;
    std::string err;
};

class CliCsv : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CliCsv, CopiesEachRowAndAppendsItsIdentifiers) {
    std::vector<std::string> arguments{"--csv"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const CliOutcome outcome = RunCli(arguments, GetParam().input);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, GetParam().out);
    EXPECT_EQ(outcome.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliCsv,
    ::testing::Values(
        // Quoted cells with the delimiter, "" and a line break; CR LF stays CR LF.
        CsvCase{"QuotesDelimitersAndLineBreaks",
                {"bpk", "-b", "BW", "-c", "Stammzahl", "--any-text"},
                "Name,Ort,\"Stammzahl\"\r\n"
                "\"Huber, Anna\",\"Wien\r\nFavoriten\"," +
                    Stammzahl +
                    "\r\n"
                    "\"Gruber \"\"Hansi\"\"\",Graz,\"ab\"\"c\"\r\n",
                0,
                "Name,Ort,\"Stammzahl\",bPK_BW\r\n"
                "\"Huber, Anna\",\"Wien\r\nFavoriten\"," +
                    Stammzahl + "," + BpkBw +
                    "\r\n"
                    "\"Gruber \"\"Hansi\"\"\",Graz,\"ab\"\"c\"," +
                    AbQuoteC + "\r\n",
                ""},
        CsvCase{"NoHeaderColumnByNumberAndNoFinalLineEnd",
                {"bpk", "-b", "BW", "-b", "ZP", "--no-header", "-c", "2", "--any-text"},
                "x," + Stammzahl + "\ny,abc",
                0,
                "x," + Stammzahl + "," + BpkBw + "," + BpkZp + "\ny,abc," + AbcBw + "," + AbcZp,
                ""},
        // Each bad row keeps its place with empty cells; messages name the line it starts on.
        CsvCase{"BadRowsKeepTheirPlace",
                {"bpk", "-b", "BW", "-d", ";", "--no-header", "-c", "2", "--any-text"},
                "a;" + Stammzahl +
                    "\n"
                    "b\n"
                    "\"c\nc\";\n"
                    "d;Tm9W\tx\n"
                    "e;ab\"c\n"
                    "f;\"ab\"c\n"
                    "g; " +
                    Stammzahl + "\n",
                1,
                "a;" + Stammzahl + ";" + BpkBw +
                    "\n"
                    "b;\n"
                    "\"c\nc\";;\n"
                    "d;Tm9W\tx;\n"
                    "e;ab\"c;\n"
                    "f;\"ab\"c;\n"
                    "g; " +
                    Stammzahl + ";" + BlankStammzahl + "\n",
                Err + "2: keine Spalte 2: die Zeile hat 1 Spalte\n" + Err +
                    "3: Spalte 2: leere Stammzahl\n" + Err +
                    "5: Spalte 2: Steuerzeichen TAB, 0x09 (Byte 5)\n" + Err +
                    "6: Spalte 2: Anführungszeichen falsch gesetzt\n" + Err +
                    "7: Spalte 2: Anführungszeichen falsch gesetzt\n"},
        // Everything from the open quote on is passed on as it is, with nothing appended.
        CsvCase{"UnterminatedQuote",
                {"bpk", "-b", "BW", "--no-header"},
                Stammzahl + "\n" + Stammzahl + ",\"b\nc\",d,\"e\nf\n",
                1,
                Stammzahl + "," + BpkBw + "\n" + Stammzahl + ",\"b\nc\",d,\"e\nf\n",
                Err + "3: das Anführungszeichen wird bis zum Ende der Eingabe nicht geschlossen\n"},
        CsvCase{"HeaderNamesQuotedWhenTheyNeedIt",
                {"bpk", "-b", "a;b", "-b", "x\"y", "-d", ";"},
                "Stammzahl\n" + Stammzahl + "\n",
                0,
                "Stammzahl;\"bPK_a;b\";\"bPK_x\"\"y\"\n" + Stammzahl + ";" + SectorWithSemicolon +
                    ";" + SectorWithQuote + "\n",
                ""},
        // The byte order mark is not part of the first name, and stays at the start.
        CsvCase{"HexAndByteOrderMark",
                {"bpk", "-b", "BW", "-x", "-c", "Stammzahl"},
                "\xEF\xBB\xBFStammzahl\r\n" + Stammzahl + "\r\n",
                0,
                "\xEF\xBB\xBFStammzahl,bPK_BW\r\n" + Stammzahl + "," + BpkBwHex + "\r\n",
                ""},
        CsvCase{"WbpkHeaderNamesTheNumberUsed",
                {"wbpk", "-t", "FN", "-n", "0250713k"},
                "Stammzahl\n" + Stammzahl + "\n",
                0,
                "Stammzahl,wbPK_FN_250713k\n" + Stammzahl + ",pK8L96mlBQpOWRh7h4cNKZ88uSM=\n",
                "vanteo-cli: Hinweis: Nummer (-n) \"0250713k\" wird bereinigt als \"250713k\" "
                "verwendet (nur 0-9 und a-z bleiben, führende Nullen fallen weg)\n"},
        CsvCase{"NameMissingInTheHeader",
                {"bpk", "-b", "BW", "-c", "Stammzahl"},
                "Name,SZ\na," + Stammzahl + "\n",
                1,
                "Name,SZ,bPK_BW\na," + Stammzahl + ",\n",
                Err + "1: keine Spalte \"Stammzahl\" in der Kopfzeile; die Zeilen bleiben ohne "
                      "Kennzeichen\n"},
        CsvCase{"NameTwiceInTheHeader",
                {"bpk", "-b", "BW", "-d", ";", "-c", "SZ"},
                "SZ;Name;SZ\n" + Stammzahl + ";a;abc\n",
                1,
                "SZ;Name;SZ;bPK_BW\n" + Stammzahl + ";a;abc;\n",
                Err + "1: die Spalte \"SZ\" steht mehrmals in der Kopfzeile (Spalte 1 und 3); "
                      "die Zeilen bleiben ohne Kennzeichen\n"},
        CsvCase{"EmptyInput", {"bpk", "-b", "BW"}, "", 0, "", ""},
        // Excel for Mac: a lone CR ends each row, and counts as a line in the messages.
        CsvCase{
            "CrOnlyLineEnds",
            {"bpk", "-b", "BW", "-d", ";", "-c", "Stammzahl"},
            "Name;Stammzahl\r\"Huber\rAnna\";" + Stammzahl + "\rGruber;\r",
            1,
            "Name;Stammzahl;bPK_BW\r\"Huber\rAnna\";" + Stammzahl + ";" + BpkBw + "\rGruber;;\r",
            Err + "4: Spalte 2: leere Stammzahl\n"},
        // Excel's first line names the delimiter; the header is the line after it.
        CsvCase{"SeparatorLine",
                {"bpk", "-b", "BW", "-c", "2"},
                "sep=;\r\nName;Stammzahl\r\nHuber;" + Stammzahl + "\r\nGruber;\r\n",
                1,
                "sep=;\r\nName;Stammzahl;bPK_BW\r\nHuber;" + Stammzahl + ";" + BpkBw +
                    "\r\nGruber;;\r\n",
                Err + "4: Spalte 2: leere Stammzahl\n"},
        CsvCase{"SeparatorLineAgreesWithTabByName",
                {"bpk", "-b", "BW", "-d", "tab", "-c", "Stammzahl"},
                "\xEF\xBB\xBFsep=\t\nName\tStammzahl\nHuber\t" + Stammzahl + "\n",
                0,
                "\xEF\xBB\xBFsep=\t\nName\tStammzahl\tbPK_BW\nHuber\t" + Stammzahl + "\t" + BpkBw +
                    "\n",
                ""},
        CsvCase{"BackslashTIsTab",
                {"bpk", "-b", "BW", "-d", "\\t", "--no-header", "-c", "2"},
                "Huber\t" + Stammzahl + "\n",
                0,
                "Huber\t" + Stammzahl + "\t" + BpkBw + "\n",
                ""},
        // Nothing goes out when the input is refused before its first row.
        CsvCase{"SeparatorLineAgainstDelimiterOption",
                {"bpk", "-b", "BW", "-d", ","},
                "sep=;\nStammzahl\n" + Stammzahl + "\n",
                2,
                "",
                Err + "1: die Zeile \"sep=\" verlangt das Trennzeichen \";\", -d aber \",\"; -d "
                      "weglassen oder angleichen; nichts berechnet\n"},
        CsvCase{"SeparatorLineWithUnusableDelimiter",
                {"bpk", "-b", "BW"},
                "sep=A\nStammzahl\n" + Stammzahl + "\n",
                1,
                "",
                Err + "1: die Zeile \"sep=\" nennt das Trennzeichen \"A\", das in Stammzahlen "
                      "oder Kennzeichen vorkommen kann; nichts berechnet\n"},
        // Taken as a header, the first person's row would go without an identifier.
        CsvCase{"FirstRowIsDataNotHeader",
                {"bpk", "-b", "BW"},
                "\xEF\xBB\xBF\"" + Stammzahl + "\",Huber\n" + Stammzahl + ",Gruber\n",
                1,
                "",
                Err + "1: die Kopfzeile hat in Spalte 1 eine Stammzahl; ist sie eine Datenzeile, "
                      "mit --no-header aufrufen; nichts berechnet\n"},
        // "Name" is Base64 as well, but too short for a Stammzahl: a header it stays.
        CsvCase{"ShortBase64HeaderStaysAHeader",
                {"bpk", "-b", "BW"},
                "Name\n" + Stammzahl + "\n",
                0,
                "Name,bPK_BW\n" + Stammzahl + "," + BpkBw + "\n",
                ""},
        // Only the very last empty line is the file's end; one before it is a row without a
        // Stammzahl.
        CsvCase{"EmptyLastLine",
                {"bpk", "-b", "BW", "--no-header"},
                Stammzahl + "\r\n\r\n" + Stammzahl + "\r\n\r\n",
                1,
                Stammzahl + "," + BpkBw + "\r\n,\r\n" + Stammzahl + "," + BpkBw + "\r\n\r\n",
                Err + "2: Spalte 1: leere Stammzahl\n"},
        // A bad row keeps its columns in line; a row without the cell stays as it is.
        CsvCase{"ReplaceTakesTheStammzahlsPlace",
                {"bpk", "-b", "BW", "-b", "ZP", "-d", ";", "-c", "Stammzahl", "--replace"},
                "Name;\"Stammzahl\";Ort\r\nHuber;\"" + Stammzahl +
                    "\";Wien\r\nGruber;;Graz\r\nKurz\r\n",
                1,
                "Name;bPK_BW;bPK_ZP;Ort\r\nHuber;" + BpkBw + ";" + BpkZp +
                    ";Wien\r\nGruber;;;Graz\r\nKurz\r\n",
                Err + "3: Spalte 2: leere Stammzahl\n" + Err +
                    "4: keine Spalte 2: die Zeile hat 1 Spalte\n"},
        CsvCase{"ReplaceTheLastColumn",
                {"bpk", "-b", "BW", "-x", "--no-header", "-c", "2", "--replace"},
                "a," + Stammzahl + "\nb,\"" + Stammzahl + "\"",
                0,
                "a," + BpkBwHex + "\nb," + BpkBwHex,
                ""}),
    [](const auto& test) { return test.param.name; });

TEST(CliCsv, PassesOnOverlongRowsByteForByte) {
    constexpr std::size_t Limit = std::size_t{1} << 20U;
    // A row over the limit, handed on in pieces; read in 64 KiB blocks, its CR is the last
    // byte of the first piece. Then a row just at the limit, and an open quote that runs far
    // beyond the limit to the end.
    const std::string overLimit =
        std::string(17 * 65536 - 2 - Stammzahl.size(), 'b') + "," + Stammzahl;
    const std::string atLimit = std::string(Limit - Stammzahl.size() - 1, 'a') + "," + Stammzahl;
    const std::string openQuote = "\"" + std::string(2 * Limit, 'c') + "\r\n" + Stammzahl;
    const CliOutcome outcome = RunCli({"bpk", "--csv", "--no-header", "-c", "2", "-b", "BW"},
                                      overLimit + "\r\n" + atLimit + "\r\n" + openQuote);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.out == overLimit + ",\r\n" + atLimit + "," + BpkBw + "\r\n" + openQuote);
    EXPECT_EQ(outcome.err, Err + "1: länger als 1048576 Bytes\n" + Err +
                               "3: das Anführungszeichen wird bis zum Ende der Eingabe nicht "
                               "geschlossen\n");
}

// The name stands far behind the first MiB, which is passed on before the name is reached.
TEST(CliCsv, FindsANamedColumnBehindAnOverlongHeader) {
    const std::string longHeader = std::string(std::size_t{1536} * 1024, 'A') + ",Stammzahl,B";
    const TempDir dir;
    const std::string file = dir.Write("long.csv", longHeader + "\r\nx," + Stammzahl + ",y\r\n");

    const CliOutcome added = RunCli({"bpk", "--csv", "-c", "Stammzahl", "-b", "BW", file});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_TRUE(added.out == longHeader + ",bPK_BW\r\nx," + Stammzahl + ",y," + BpkBw + "\r\n");

    const CliOutcome replaced =
        RunCli({"bpk", "--csv", "-c", "Stammzahl", "-b", "BW", "--replace", file});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_TRUE(replaced.out ==
                std::string(std::size_t{1536} * 1024, 'A') + ",bPK_BW,B\r\nx," + BpkBw + ",y\r\n");
}

TEST(CliCsv, ReadsEachFileWithItsOwnHeaderAndLineNumbers) {
    const TempDir dir;
    const std::string first = dir.Write("first.csv", "SZ\n" + Stammzahl + "\n");
    const std::string second = dir.Write("second.csv", "X,SZ\n\"a\nb\",\n");

    const CliOutcome outcome = RunCli({"bpk", "--csv", "-c", "SZ", "-b", "BW", first, second});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "SZ,bPK_BW\n" + Stammzahl + "," + BpkBw + "\nX,SZ,bPK_BW\n\"a\nb\",,\n");
    EXPECT_EQ(outcome.err, "vanteo-cli: " + second + ":2: Spalte 2: leere Stammzahl\n");
}

std::string GeneratedRows(std::size_t rows) {
    std::string input = "Name;Anmerkung;Stammzahl\r\n";
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string number = std::to_string(i);
        input.append("\"M\xC3\xBCller; ")
            .append(number)
            .append("\";\"zwei\r\nZeilen\";")
            .append(24 - number.size(), 'Q')
            .append(number)
            .append("\r\n");
    }
    return input;
}

TEST(CliCsv, RunsInConstantMemory) {
    const TempDir dir;
    const std::string small = dir.Write("small.csv", GeneratedRows(1000));
    const std::string large = dir.Write("large.csv", GeneratedRows(1000000));
    const std::vector<std::string> arguments{"bpk", "--csv", "-d", ";", "-c", "3", "-b", "BW"};

    const CliOutcome smallRun = RunCliOnFile(arguments, small);
    const CliOutcome largeRun = RunCliOnFile(arguments, large);
    EXPECT_EQ(largeRun.status, 0) << largeRun.err;
    // 50 MB in and 80 MB out; a program that keeps either grows by that much.
    EXPECT_LT(largeRun.maxResidentKiB - smallRun.maxResidentKiB, 4096);
}

}  // namespace
}  // namespace vanteo::test
