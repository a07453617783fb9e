#include <gtest/gtest.h>

#include <string>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

// Known answers obtained as in KnownAnswers.h, hash inputs "ab\r+urn:publicid:gv.at:cdid+BW"
// and "last+urn:publicid:gv.at:cdid+BW".
const std::string AbCrBw = "q5Brto1QnktToilhF4bi6bnKB14=";
const std::string LastBw = "x3r76mTxqVwGLOVQErhQCQsezF8=";

TEST(CliBatch, ReportsBadLinesAndKeepsTheOutputAligned) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW"},
                                      Stammzahl +
                                          "\r\n"  // Windows line end
                                          "\r\n"
                                          "\n"
                                          "ab\xFF\n"        // not UTF-8
                                          "\xE4\xB8\xAD\n"  // U+4E2D, not in Windows-1252
                                          "ab\r\r\n"        // only the final CR goes
                                          "last");          // no final line end
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, BpkBw + "\n\n\n\n\n" + AbCrBw + "\n" + LastBw + "\n");
    EXPECT_EQ(outcome.err,
              "vanteo-cli: Standardeingabe, Zeile 2: leere Stammzahl\n"
              "vanteo-cli: Standardeingabe, Zeile 3: leere Stammzahl\n"
              "vanteo-cli: Standardeingabe, Zeile 4: kein gültiges UTF-8 (Byte 3)\n"
              "vanteo-cli: Standardeingabe, Zeile 5: das Zeichen U+4E2D gibt es in "
              "Windows-1252 nicht (Byte 1)\n");
}

TEST(CliBatch, GivesEveryColumnOfAFailedLineAsOneEmptyLine) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "-b", "ZP"}, "\n" + Stammzahl + "\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "\n" + BpkBw + "\t" + BpkZp + "\n");
}

struct RejectedLine {
    std::string line;
    std::string message;
};

class CliRejectedLines : public ::testing::TestWithParam<RejectedLine> {};

TEST_P(CliRejectedLines, AreNamedAndLeaveAnEmptyLine) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW"}, GetParam().line + "\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "\n");
    EXPECT_EQ(outcome.err, "vanteo-cli: Standardeingabe, Zeile 1: " + GetParam().message + "\n");
}

const std::string NotUtf8 = "kein gültiges UTF-8 (Byte 1)";

INSTANTIATE_TEST_SUITE_P(
    Table, CliRejectedLines,
    ::testing::Values(RejectedLine{"\xC0\xAF", NotUtf8},          // overlong "/"
                      RejectedLine{"\xE0\x80\xAF", NotUtf8},      // overlong "/"
                      RejectedLine{"\xED\xA0\x80", NotUtf8},      // surrogate
                      RejectedLine{"\xF4\x90\x80\x80", NotUtf8},  // above U+10FFFF
                      RejectedLine{"\x80", NotUtf8},              // lone continuation byte
                      RejectedLine{"\xC3\x28", NotUtf8},          // lead without continuation
                      RejectedLine{"ab\xE2\x82", "kein gültiges UTF-8 (Byte 3)"},  // cut short
                      // A byte order mark is not taken away: it is not part of a Stammzahl.
                      RejectedLine{"\xEF\xBB\xBF"
                                   "abc",
                                   "das Zeichen U+FEFF gibt es in Windows-1252 nicht (Byte 1)"},
                      RejectedLine{"\xC5\x81",
                                   "das Zeichen U+0141 gibt es in Windows-1252 nicht (Byte 1)"},
                      RejectedLine{"a\xF0\x9F\x98\x80",
                                   "das Zeichen U+1F600 gibt es in Windows-1252 nicht (Byte 2)"}));

class CliAcceptedLines : public ::testing::TestWithParam<std::string> {};

TEST_P(CliAcceptedLines, GiveAnIdentifier) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW"}, GetParam() + "\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.size(), 29U);
}

INSTANTIATE_TEST_SUITE_P(Table, CliAcceptedLines,
                         ::testing::Values("\xC2\x81",      // C1 control, 0x81 in Windows-1252
                                           "\xE2\x80\xB0",  // per mille sign, 0x89
                                           "\xC3\xBF",      // y-diaeresis, 0xFF
                                           std::string("a\0b", 3)));

TEST(CliBatch, ReadsTheNamedFilesInOrderWithLineNumbersPerFile) {
    const TempDir dir;
    const std::string first = dir.Write("first.txt", Stammzahl + "\n\n");
    const std::string second = dir.Write("second.txt", "last\n");
    const std::string missing = (dir.Path() / "missing.txt").string();

    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", first, "-", missing, second}, "ab\r\r\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, BpkBw + "\n\n" + AbCrBw + "\n" + LastBw + "\n");
    EXPECT_TRUE(Contains(outcome.err, first + ", Zeile 2: leere Stammzahl\n")) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, missing + ": kann nicht geöffnet werden")) << outcome.err;
}

TEST(CliBatch, RejectsOnlyLinesOverTheLengthLimit) {
    constexpr std::size_t Limit = std::size_t{1} << 20U;
    const CliOutcome outcome =
        RunCli({"bpk", "-b", "BW"},
               std::string(Limit, 'A') + "\r\n" + std::string(Limit + 1, 'A') + "\nlast\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out.substr(28), "\n\n" + LastBw + "\n");
    EXPECT_EQ(outcome.err, "vanteo-cli: Standardeingabe, Zeile 2: länger als 1048576 Bytes\n");
}

std::string GeneratedStammzahlen(std::size_t lines) {
    std::string input;
    input.reserve(lines * 25);
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string number = std::to_string(i);
        input += std::string(24 - number.size(), 'Q') + number + "\n";
    }
    return input;
}

TEST(CliBatch, RunsInConstantMemory) {
    const TempDir dir;
    const std::string small = dir.Write("small.txt", GeneratedStammzahlen(1000));
    const std::string large = dir.Write("large.txt", GeneratedStammzahlen(1000000));

    const CliOutcome smallRun = RunCliOnFile({"bpk", "-b", "BW"}, small);
    const CliOutcome largeRun = RunCliOnFile({"bpk", "-b", "BW"}, large);
    EXPECT_EQ(largeRun.status, 0) << largeRun.err;
    // 25 MB in and 29 MB out; a program that keeps either grows by that much.
    EXPECT_LT(largeRun.maxResidentKiB - smallRun.maxResidentKiB, 4096);
}

TEST(CliOutput, AFailedWriteIsNoSuccess) {
    const TempDir dir;
    const CliOutcome outcome = RunCliOnFile(
        {"bpk", "-b", "BW"}, dir.Write("input.txt", GeneratedStammzahlen(10)), "/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(Contains(outcome.err, "Schreibfehler: ")) << outcome.err;
}

}  // namespace
}  // namespace vanteo::test
