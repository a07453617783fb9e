/*
 * Compares the command line program with the calculation code linked into the test, so that the
 * two cannot drift apart. For reports, the expected text comes from RunCalculation; for batch
 * output, it is put together from DerivePk and the encoders. Both tests run the real program and
 * compare its standard output byte for byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "CliProcess.h"
#include "KnownAnswers.h"
#include "calculator/CalculationRun.h"
#include "derivation/Functions.h"
#include "encoding/Base64.h"
#include "encoding/Tools.h"

namespace vanteo::test {
namespace {

// The window's memo lines for one run, as the CLI prints them: CR LF becomes a line break.
std::string MemoLines(const CalculationInput& input) {
    // Only a CR LF at the very front is converted, as that is where a report text has one.
    // "\r\nBerechnung: ..." becomes an empty line and then the heading.
    std::string lines;
    for (const std::string& text : RunCalculation(input).outputTexts) {
        std::string_view rest = text;
        if (rest.starts_with("\r\n")) {
            lines += '\n';
            rest.remove_prefix(2);
        }
        lines += rest;
        lines += '\n';
    }
    return lines;
}

// Fields the kind does not use are left empty here, so the test also shows that they do not
// matter.
TEST(CliReport, AgreesWithTheWindowFreeRunForTheDefaultInputs) {
    const std::string& stammzahl = Stammzahl;
    CalculationInput bpk{PkKind::Bpk, stammzahl, "BW", "", ""};
    CalculationInput zp = bpk;
    zp.sectorCode = "ZP";
    const CalculationInput wbpk{PkKind::Wbpk, stammzahl, "", "FN", "250713k"};
    // The program gets the number as typed and has to clean it to "a012" itself to match.
    const CalculationInput dirtyNumber{PkKind::Wbpk, stammzahl, "", "FN", "00a0B1 2"};

    EXPECT_EQ(RunCli({"bpk", "--report", "-s", stammzahl, "-b", "BW"}).out, MemoLines(bpk));
    // Two sectors give two complete reports, in the order of the options.
    EXPECT_EQ(RunCli({"bpk", "-r", "-s", stammzahl, "-b", "BW", "-b", "ZP"}).out,
              MemoLines(bpk) + MemoLines(zp));
    EXPECT_EQ(RunCli({"wbpk", "-r", "-s", stammzahl, "-t", "FN", "-n", "250713k"}).out,
              MemoLines(wbpk));
    EXPECT_EQ(RunCli({"wbpk", "-r", "-s", stammzahl, "-t", "FN", "-n", "00a0B1 2"}).out,
              MemoLines(dirtyNumber));
}

// One output column: the identifier that a single sector, or a register type with its number,
// gives for a Stammzahl.
struct Column {
    PkKind kind;
    // The sector for a bPK, the register type for a wbPK.
    std::string qualifier;
    std::string number;
};

// Builds the expected output: one line per Stammzahl, with tabs between the columns and none
// behind the last.
std::string CoreColumns(const std::vector<std::string>& stammzahlen,
                        const std::vector<Column>& columns, bool hex) {
    std::string expected;
    for (const std::string& stammzahl : stammzahlen) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string digest;
            // The number is cleaned first, as the program must do: "0070 Ab9" loses the blank and
            // "A", then the leading zeros, and is hashed as "70b9".
            EXPECT_TRUE(DerivePk(columns[i].kind, stammzahl, columns[i].qualifier,
                                 CleanClientNumber(columns[i].number), digest));
            if (i > 0) {
                expected += '\t';
            }
            expected += hex ? BytesToHexText(digest, false) : B64EncodeText(digest);
        }
        expected += "\n";
    }
    return expected;
}

// The batch path hashes and encodes on its own; it must give the core's bytes exactly.
TEST(CliBatch, AgreesWithTheCoreAcrossBlockBoundaries) {
    // With "+urn:publicid:gv.at:cdid+BW" behind them the hash inputs are 28, 55, 56, 63, 64,
    // 119 and 120 bytes long: one and two final blocks, and the block boundaries.
    std::vector<std::string> stammzahlen;
    // SHA-1 appends at least nine bytes, a marker and an eight-byte length, and fills up to 64. So
    // 55 bytes still fit into one block and 56 need a second; 119 and 120 are the same step one
    // block later.
    for (const std::size_t length : {1, 28, 29, 36, 37, 92, 93}) {
        stammzahlen.emplace_back(length, 'Q');
    }
    std::string input;
    for (const std::string& stammzahl : stammzahlen) {
        input += stammzahl + "\n";
    }
    // Beyond ASCII: A-umlaut, euro sign, per mille sign, y-diaeresis, and a blank.
    input += "\xC3\x84\xE2\x82\xAC\xE2\x80\xB0\xC3\xBF a\n";
    // The same line as the core sees it. The program reads UTF-8 but hashes Windows-1252, so ten
    // bytes of special characters become four.
    stammzahlen.emplace_back("\xC4\x80\x89\xFF a");

    // Three sectors, one of them with a blank, make three columns per line.
    const std::vector<Column> sectors{
        {PkKind::Bpk, "BW", ""}, {PkKind::Bpk, "z", ""}, {PkKind::Bpk, "a b", ""}};
    const std::vector<Column> client{{PkKind::Wbpk, "xy", "0070 Ab9"}};
    for (const bool hex : {false, true}) {
        // Most of the lines are no valid Base64, for instance the single "Q", so the run needs
        // --any-text.
        std::vector<std::string> bpkArguments{"bpk", "--any-text", "-b", "BW",
                                              "-b",  "z",          "-b", "a b"};
        std::vector<std::string> wbpkArguments{"wbpk", "--any-text", "-t", "xy", "-n", "0070 Ab9"};
        if (hex) {
            bpkArguments.emplace_back("--hex");
            wbpkArguments.emplace_back("--hex");
        }
        EXPECT_EQ(RunCli(bpkArguments, input).out, CoreColumns(stammzahlen, sectors, hex));
        EXPECT_EQ(RunCli(wbpkArguments, input).out, CoreColumns(stammzahlen, client, hex));
    }
}

}  // namespace
}  // namespace vanteo::test
