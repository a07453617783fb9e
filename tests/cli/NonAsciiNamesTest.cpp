#include <gtest/gtest.h>

#include <string>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

// Letters beyond ASCII in arguments and file names, which Windows hands over as UTF-16.

TEST(CliNonAscii, SectorCodeIsHashedInWindows1252) {
    // Known answer as in KnownAnswers.h, hash input with "\xD6-Stra\xDF" "e" as the sector.
    const std::string sector =
        "\xC3\x96-Stra\xC3\x9F"
        "e";
    const CliOutcome outcome = RunCli({"bpk", "-s", Stammzahl, "-b", sector});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "3lby4hCB3IeoGk5wwnX49RzNkDA=\n");
}

TEST(CliNonAscii, FileNameOpensAndIsNamedInMessages) {
    const TempDir dir;
    const std::string name =
        dir.Write("Stammzahlen-\xC3\xA4\xE2\x82\xAC.txt", "\r\n" + Stammzahl + "\r\n");
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", name});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "\n" + BpkBw + "\n");
    EXPECT_EQ(outcome.err, "vanteo-cli: " + name + ":1: leere Stammzahl\n");
}

}  // namespace
}  // namespace vanteo::test
