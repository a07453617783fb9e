#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliProcess.h"
#include "KnownAnswers.h"
#include "calculator/ProductInfo.h"

namespace vanteo::test {
namespace {

class CliUsageErrors : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliUsageErrors, ExitWithTwoAndTheShortUsage) {
    const CliOutcome outcome = RunCli(GetParam());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("vanteo-cli: ")) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "\nAufruf: vanteo-cli bpk ")) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliUsageErrors,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"bkp", "-s", "x", "-b", "BW"},
                      std::vector<std::string>{"bpk", "-s", "x"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "-t", "FN"},
                      std::vector<std::string>{"wbpk", "-s", "x", "-t", "FN"},
                      std::vector<std::string>{"wbpk", "-s", "x", "-t", "FN", "-n", "1", "-b",
                                               "BW"},
                      std::vector<std::string>{"wbpk", "-t", "FN", "-t", "VR", "-n", "1"},
                      std::vector<std::string>{"bpk", "-s", "x", "-s", "y", "-b", "BW"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "input.txt"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--hex", "--report"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "-q"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--bogus"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--he"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--hex=1"},
                      std::vector<std::string>{"bpk", "-s", "x", "-b"}));

TEST(CliUsage, MessagesNameTheWholeOffendingArgument) {
    // A byte of a UTF-8 character alone would print as garbage.
    EXPECT_TRUE(RunCli({"bpk", "-b", "BW", "-\xC3\x84"})
                    .err.starts_with("vanteo-cli: unbekannte Option in \"-\xC3\x84\"\n"));
    // An empty name is no abbreviation of every option.
    EXPECT_TRUE(
        RunCli({"bpk", "-b", "BW", "--=x"}).err.starts_with("vanteo-cli: unbekannte Option --\n"));
}

TEST(CliUsage, HelpAndVersionGoToStandardOutput) {
    const CliOutcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Aufruf: vanteo-cli bpk ")) << help.out;
    EXPECT_TRUE(Contains(help.out, "--stammzahl")) << help.out;
    EXPECT_EQ(help.err, "");

    const CliOutcome version = RunCli({"bpk", "-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vanteo-cli (" + std::string(ProductTitle) + ")\n");
}

struct BadArgument {
    std::vector<std::string> arguments;
    std::string message;
};

class CliBadArguments : public ::testing::TestWithParam<BadArgument> {};

TEST_P(CliBadArguments, FailTheInputWithoutOutput) {
    const CliOutcome outcome = RunCli(GetParam().arguments, Stammzahl + "\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // Refused all the same, but for what the bytes became on the way.
    if (ReachTheProgramUnchanged(GetParam().arguments)) {
        EXPECT_EQ(outcome.err, "vanteo-cli: " + GetParam().message + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliBadArguments,
    ::testing::Values(
        BadArgument{{"bpk", "-s", "", "-b", "BW"}, "Stammzahl (-s): leere Stammzahl"},
        BadArgument{{"bpk", "-s", "x\xE4\xB8\xAD", "-b", "BW"},
                    "Stammzahl (-s): das Zeichen U+4E2D gibt es in Windows-1252 nicht (Byte 2)"},
        BadArgument{{"bpk", "-b", "BW", "-b", "\xC5\x81"},
                    "Bereich (-b): das Zeichen U+0141 gibt es in Windows-1252 nicht (Byte 1)"},
        BadArgument{{"wbpk", "-t", "FN", "-n", "12\xFF"},
                    "Nummer (-n): kein gültiges UTF-8 (Byte 3)"}));

}  // namespace
}  // namespace vanteo::test
