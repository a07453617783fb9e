/*
 * Compares the CLI's output for single Stammzahlen given as arguments with identifiers computed
 * independently. The table covers long, short and bundled options, several sectors and both output
 * formats, and a separate test covers the report layout. Each run has to succeed, so a table row
 * holds only the arguments and the two expected texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

// Known answers obtained as in KnownAnswers.h. Hash input
// "M\xFCller\x80+urn:publicid:gv.at:cdid+BW".
const std::string MuellerBw = "UouqMHKcVmwC6g6BcL/7xoZMDyc=";
// The same 20 bytes as the Base64 form: 52 8B AA is "Uouq" there.
const std::string MuellerBwHex = "528BAA30729C566C02EA0E8170BFFBC6864C0F27";

struct KnownAnswer {
    std::vector<std::string> arguments;
    std::string out;
    // Rows that leave this out expect nothing on standard error.
    std::string err{};
};

class CliKnownAnswers : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(CliKnownAnswers, PrintsTheIdentifier) {
    const CliOutcome outcome = RunCli(GetParam().arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, GetParam().out);
    EXPECT_EQ(outcome.err, GetParam().err);
}

// Identifiers follow the order of the -b options, separated by a tab, and one -x switches all of
// them to hex, even when it comes after the first -b as in "-xbBW". In "00a0B1 2" the capital B is
// dropped rather than lowered, and the blank goes too; of the remaining "00a012" only the leading
// zeros fall away, which gives "a012".
INSTANTIATE_TEST_SUITE_P(
    Table, CliKnownAnswers,
    ::testing::Values(
        KnownAnswer{{"bpk", "-s", Stammzahl, "-b", "BW"}, BpkBw + "\n"},
        KnownAnswer{{"bpk", "--stammzahl=" + Stammzahl, "--bereich", "BW", "--hex"},
                    BpkBwHex + "\n"},
        KnownAnswer{{"bpk", "-s", Stammzahl, "-b", "BW", "-b", "ZP"}, BpkBw + "\t" + BpkZp + "\n"},
        KnownAnswer{{"bpk", "-b", "ZP", "-xbBW", "-s" + Stammzahl},
                    BpkZpHex + "\t" + BpkBwHex + "\n"},
        // Hash input Stammzahl + "+urn:publicid:gv.at:wbpk+FN+250713k".
        KnownAnswer{{"wbpk", "-s", Stammzahl, "-t", "FN", "-n", "250713k"},
                    "pK8L96mlBQpOWRh7h4cNKZ88uSM=\n"},
        // The number is cleaned to "a012" before hashing, and the user is told so.
        KnownAnswer{{"wbpk", "--typ", "FN", "--nummer", "00a0B1 2", "-s", Stammzahl, "-x"},
                    "13959180B2F4DF4E15648B3F0E9DC0FBCE5C2944\n",
                    "vanteo-cli: Hinweis: Nummer (-n) \"00a0B1 2\" wird bereinigt als \"a012\" "
                    "verwendet (nur 0-9 und a-z bleiben, führende Nullen fallen weg)\n"},
        // UTF-8 arguments become Windows-1252 bytes: u-umlaut 0xFC, euro sign 0x80.
        KnownAnswer{{"bpk", "--any-text", "-s", "M\xC3\xBCller\xE2\x82\xAC", "-b", "BW"},
                    MuellerBw + "\n"}));

// The hash is taken over Windows-1252 bytes, but the report has to show the text in the UTF-8 it
// was typed in. Both Base64 and hex appear without -x.
TEST(CliReport, ShowsTheTypedTextAgainInUtf8) {
    const CliOutcome outcome =
        RunCli({"bpk", "-r", "--any-text", "-s", "M\xC3\xBCller\xE2\x82\xAC", "-b", "BW"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "\n"
              "Berechnung: bPK - Verwaltungsbereich\n"
              "Stammzahl:  M\xC3\xBCller\xE2\x82\xAC\n"
              "Bereich:    BW\n"
              "bPK  (B64): " +
                  MuellerBw +
                  "\n"
                  "bPK  (Hex): " +
                  MuellerBwHex + "\n");
}

}  // namespace
}  // namespace vanteo::test
