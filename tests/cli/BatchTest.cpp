/*
 * Runs the command line program on whole inputs and checks what a script around it relies on:
 * output lines that stay aligned with the input, messages that name source, line and byte, the
 * exit status, and bounded memory. Small inputs go in through RunCli, which also returns the
 * standard output; the memory and write-failure tests use RunCliOnFile, which measures the peak or
 * redirects the output. Expected digests are fixed known answers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

// Known answers obtained as in KnownAnswers.h, hash inputs "abc+urn:publicid:gv.at:cdid+BW"
// and "last+urn:publicid:gv.at:cdid+BW".
const std::string AbcBw = "Xx9ZBDjuhNIlcMy+EhbtAKNUIDw=";
const std::string LastBw = "x3r76mTxqVwGLOVQErhQCQsezF8=";

TEST(CliBatch, ReportsBadLinesAndKeepsTheOutputAligned) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW"},
                                      Stammzahl +
                                          "\r\n"  // Windows line end
                                          "\r\n"
                                          "\n"
                                          "ab\xFF\n"        // not UTF-8
                                          "\xE4\xB8\xAD\n"  // U+4E2D, not in Windows-1252
                                          "ab\r\r\n"        // a CR before the final one is refused
                                          "last");          // no final line end
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, BpkBw + "\n\n\n\n\n\n" + LastBw + "\n");
    EXPECT_EQ(outcome.err,
              "vanteo-cli: Standardeingabe:2: leere Stammzahl\n"
              "vanteo-cli: Standardeingabe:3: leere Stammzahl\n"
              "vanteo-cli: Standardeingabe:4: kein gültiges UTF-8 (Byte 3); ist die Datei "
              "Windows-1252 (ANSI)? Erwartet wird UTF-8\n"
              "vanteo-cli: Standardeingabe:5: das Zeichen U+4E2D gibt es in "
              "Windows-1252 nicht (Byte 1)\n"
              "vanteo-cli: Standardeingabe:6: Steuerzeichen CR, 0x0D (Byte 3)\n");
}

// With two sectors a good line has a tab between its columns, while a failed one is just the line
// end, without the tab.
TEST(CliBatch, GivesEveryColumnOfAFailedLineAsOneEmptyLine) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "-b", "ZP"}, "\n" + Stammzahl + "\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "\n" + BpkBw + "\t" + BpkZp + "\n");
}

struct RejectedLine {
    std::string name;
    // UTF-8 bytes as sent, without the line end, which the test adds.
    std::string line;
    // Only the part behind the source and line number. Byte positions in it count from one within
    // the UTF-8 line, not in characters.
    std::string message;
};

class CliRejectedLines : public ::testing::TestWithParam<RejectedLine> {};

// Whatever text may be hashed on purpose, these never.
TEST_P(CliRejectedLines, AreNamedAndLeaveAnEmptyLine) {
    // --any-text lifts the demand for Base64, so what is still refused here is refused in any
    // mode.
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "--any-text"}, GetParam().line + "\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "\n");
    EXPECT_EQ(outcome.err, "vanteo-cli: Standardeingabe:1: " + GetParam().message + "\n");
}

// Goes only with invalid UTF-8, the usual sign of an ANSI file; a valid character that the code
// page lacks gets no such hint.
const std::string Cp1252Hint = "; ist die Datei Windows-1252 (ANSI)? Erwartet wird UTF-8";
const std::string NotUtf8 = "kein gültiges UTF-8 (Byte 1)" + Cp1252Hint;

// For a sequence that is cut short, the byte named is where it starts: "ab" and two bytes of a
// three-byte character give 3. The StrayNul row passes its length, 25, since the string would
// otherwise stop at the NUL, and is split there so that the following 7 does not become part of
// the octal escape.
INSTANTIATE_TEST_SUITE_P(
    Table, CliRejectedLines,
    ::testing::Values(
        RejectedLine{"OverlongTwoBytes", "\xC0\xAF", NotUtf8},
        RejectedLine{"OverlongThreeBytes", "\xE0\x80\xAF", NotUtf8},
        RejectedLine{"Surrogate", "\xED\xA0\x80", NotUtf8},
        RejectedLine{"AboveUnicode", "\xF4\x90\x80\x80", NotUtf8},
        RejectedLine{"LoneContinuationByte", "\x80", NotUtf8},
        RejectedLine{"LeadWithoutContinuation", "\xC3\x28", NotUtf8},
        RejectedLine{"CutShort", "ab\xE2\x82", "kein gültiges UTF-8 (Byte 3)" + Cp1252Hint},
        // Only at the very start of an input is a byte order mark taken away.
        RejectedLine{"ByteOrderMarkInside", "a\xEF\xBB\xBF",
                     "das Zeichen U+FEFF gibt es in Windows-1252 nicht (Byte 2)"},
        RejectedLine{"NotInCp1252", "\xC5\x81",
                     "das Zeichen U+0141 gibt es in Windows-1252 nicht (Byte 1)"},
        RejectedLine{"Emoji", "a\xF0\x9F\x98\x80",
                     "das Zeichen U+1F600 gibt es in Windows-1252 nicht (Byte 2)"},
        // Control characters: nobody sees them, yet they would enter the hash.
        RejectedLine{"Tab", "Tm9W\tx", "Steuerzeichen TAB, 0x09 (Byte 5)"},
        RejectedLine{"Escape", "\x1B[31mTm9W", "Steuerzeichen ESC, 0x1B (Byte 1)"},
        RejectedLine{"StrayNul",
                     std::string("Tm9Wx4Ju\0"
                                 "7LpRb2EsYk8NvA==",
                                 25),
                     "Steuerzeichen NUL, 0x00 (Byte 9)"},
        RejectedLine{"CrNotLast", "ab\rc", "Steuerzeichen CR, 0x0D (Byte 3)"},
        RejectedLine{"UnitSeparator", "a\x1F", "Steuerzeichen 0x1F (Byte 2)"},
        RejectedLine{"Delete", "Tm9W\x7F", "Steuerzeichen DEL, 0x7F (Byte 5)"},
        RejectedLine{"FirstC1", "a\xC2\x80", "Steuerzeichen U+0080 (Byte 2)"},
        RejectedLine{"C1InCp1252", "\xC2\x81", "Steuerzeichen U+0081 (Byte 1)"},
        RejectedLine{"OperatingSystemCommand",
                     "\xC2\x9D"
                     "52;c;",
                     "Steuerzeichen U+009D (Byte 1)"},
        // The first fault in the line is the one named.
        RejectedLine{"InvalidBeforeControl", "\xFF\t", NotUtf8},
        RejectedLine{"ControlBeforeInvalid", "\t\xFF", "Steuerzeichen TAB, 0x09 (Byte 1)"}),
    [](const auto& test) { return test.param.name; });

// The counterpart to the rejected lines: unusual text that must still be hashed.
class CliAcceptedLines : public ::testing::TestWithParam<std::string> {};

TEST_P(CliAcceptedLines, GiveAnIdentifier) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "--any-text"}, GetParam() + "\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // 20 digest bytes make 28 Base64 characters, plus the line end.
    EXPECT_EQ(outcome.out.size(), 29U);
}

// The per mille sign shows that control characters must be judged by code point: its Windows-1252
// byte 0x89 has the value of a C1 control, but U+2030 is none.
INSTANTIATE_TEST_SUITE_P(Table, CliAcceptedLines,
                         ::testing::Values("\xE2\x80\xB0",  // per mille sign, 0x89
                                           "\xC3\xBF",      // y-diaeresis, 0xFF
                                           " a b ",         // blanks are text
                                           "~",             // 0x7E, just below DEL
                                           "\xC2\xA0"));    // no-break space, just above C1

// "-" stands for standard input and is read at its place among the files. The missing file adds no
// output line and does not stop the one after it. "abc" has three letters, so --any-text is
// needed.
TEST(CliBatch, ReadsTheNamedFilesInOrderWithLineNumbersPerFile) {
    const TempDir dir;
    const std::string first = dir.Write("first.txt", Stammzahl + "\n\n");
    const std::string second = dir.Write("second.txt", "last\n");
    const std::string missing = (dir.Path() / "missing.txt").string();

    const CliOutcome outcome =
        RunCli({"bpk", "-b", "BW", "--any-text", first, "-", missing, second}, "abc\r\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, BpkBw + "\n\n" + AbcBw + "\n" + LastBw + "\n");
    EXPECT_TRUE(Contains(outcome.err, first + ":2: leere Stammzahl\n")) << outcome.err;
    EXPECT_TRUE(
        Contains(outcome.err, missing + ": kann nicht geöffnet werden: Datei nicht gefunden\n"))
        << outcome.err;
}

// Files that cannot be opened are reported in argument order, and a good file at the end shows
// that the run goes on.
TEST(CliBatch, SaysInGermanWhyAFileCannotBeOpened) {
    const TempDir dir;
    const std::string directory = (dir.Path() / "Ordner").string();
    std::filesystem::create_directory(directory);
    std::vector<std::string> arguments{"bpk", "-b", "BW", directory};
    std::vector<std::string> expected{directory +
                                      ": kann nicht geöffnet werden: ist ein Verzeichnis"};
    // The superuser may read any file.
    if (geteuid() != 0) {
        const std::string locked = dir.Write("gesperrt.txt", Stammzahl + "\n");
        // Permissions are taken away only after the content is written. The file can still be
        // deleted with the directory, since that depends on the rights of the directory.
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        arguments.push_back(locked);
        expected.push_back(locked + ": kann nicht geöffnet werden: keine Berechtigung");
    }
    arguments.push_back(dir.Write("gut.txt", "last\n"));

    const CliOutcome outcome = RunCli(arguments);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, LastBw + "\n");
    std::string messages;
    for (const std::string& message : expected) {
        messages += "vanteo-cli: " + message + "\n";
    }
    // Compared as a whole, so that one message per file and nothing else is allowed.
    EXPECT_EQ(outcome.err, messages);
}

// The limit counts the line without its CR LF: 1048576 letters followed by CR LF pass, one more
// letter is refused. The passing length is a multiple of 4 and so is valid Base64.
TEST(CliBatch, RejectsOnlyLinesOverTheLengthLimit) {
    constexpr std::size_t Limit = std::size_t{1} << 20U;
    const CliOutcome outcome =
        RunCli({"bpk", "-b", "BW"},
               std::string(Limit, 'A') + "\r\n" + std::string(Limit + 1, 'A') + "\nlast\n");
    EXPECT_EQ(outcome.status, 1);
    // Skips the 28 characters of the first digest, which is not of interest. The first break ends
    // that line, the second is the empty line of the refused one.
    EXPECT_EQ(outcome.out.substr(28), "\n\n" + LastBw + "\n");
    EXPECT_EQ(outcome.err, "vanteo-cli: Standardeingabe:2: länger als 1048576 Bytes\n");
}

// Makes distinct lines of 24 Base64 characters, so they pass without --any-text: 12 becomes 22
// times "Q" and then "12". With the line end that is 25 bytes, the size reserved.
std::string GeneratedStammzahlen(std::size_t lines) {
    std::string input;
    input.reserve(lines * 25);
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string number = std::to_string(i);
        input += std::string(24 - number.size(), 'Q') + number + "\n";
    }
    return input;
}

// Compares two runs rather than one run with a fixed limit, so the basic size of the program and
// its threads cancels out.
TEST(CliBatch, RunsInConstantMemory) {
    const TempDir dir;
    // Both large enough to keep every thread's chunks in use.
    const std::string small = dir.Write("small.txt", GeneratedStammzahlen(200000));
    // Ten times the lines: 50 MB against 5 MB of input, and 29 bytes of output for each line.
    const std::string large = dir.Write("large.txt", GeneratedStammzahlen(2000000));

    const CliOutcome smallRun = RunCliOnFile({"bpk", "-b", "BW"}, small);
    const CliOutcome largeRun = RunCliOnFile({"bpk", "-b", "BW"}, large);
    EXPECT_EQ(largeRun.status, 0) << largeRun.err;
    // 45 MB more in and 52 MB more out; a program that keeps either grows by that much.
    EXPECT_LT(largeRun.maxResidentKiB - smallRun.maxResidentKiB, 4096);
}

// A sanitizer's own bookkeeping would swamp the figure.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool MemoryMeasurable = false;
#else
// Under Wine the measured process is not the native program.
constexpr bool MemoryMeasurable = !UnderWine;
#endif

// Asks for more threads than there are lines, each line as long as permitted, which is the case
// where buffers held per thread would add up.
TEST(CliBatch, KeepsMemoryBoundedWithManyJobsAndLongLines) {
    if (!MemoryMeasurable) {
        GTEST_SKIP() << "peak memory is measured for the native program without sanitizers";
    }
    // Lines of the longest length kept, of Base64 letters; the report repeats each line.
    constexpr std::size_t LineLength = std::size_t{1} << 20U;
    // 64 characters, so the remainder below can pick any of them.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string input;
    input.reserve(48 * (LineLength + 1));
    for (std::size_t line = 0; line < 48; ++line) {
        for (std::size_t i = 0; i < LineLength; ++i) {
            input += letters[(i * 7 + line) % letters.size()];
        }
        input += '\n';
    }
    const TempDir dir;
    // -j is given here, so VANTEO_TEST_JOBS does not replace it.
    const CliOutcome outcome =
        RunCliOnFile({"bpk", "-b", "BW", "-j", "256", "-r"}, dir.Write("long.txt", input));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // What the manual promises; all lines at once would be 48 MiB in and more out.
    EXPECT_LT(outcome.maxResidentKiB, 128 * 1024);
}

// Each write to /dev/full fails for lack of space. Ten lines make only 290 bytes, little enough to
// wait in a buffer until the end, so a failure at the last flush must count as well.
TEST(CliOutput, AFailedWriteIsNoSuccess) {
    const TempDir dir;
    const CliOutcome outcome = RunCliOnFile(
        {"bpk", "-b", "BW"}, dir.Write("input.txt", GeneratedStammzahlen(10)), "/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "vanteo-cli: Schreibfehler: kein Platz mehr auf dem Datenträger\n");
}

}  // namespace
}  // namespace vanteo::test
