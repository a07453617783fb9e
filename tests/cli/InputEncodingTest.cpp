/*
 * Feeds the CLI input in encodings other than plain UTF-8 and checks that it either skips a byte
 * order mark or refuses the line, without printing a wrong identifier. A table of whole inputs
 * goes through standard input and is compared on status, output and messages; a separate test
 * passes two files to see where a mark is tolerated. The shared strings hold message parts, so a
 * table row builds its expected text from the same pieces.
 */
#include <gtest/gtest.h>

#include <string>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

// ASCII text in UTF-16, as Notepad's "Unicode" and many Windows exports write it.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string utf16;
    for (const char c : ascii) {
        // The braces pick the initializer-list constructor, which keeps the NUL as a counted
        // character: 'A' becomes 00 41 in big endian and 41 00 in little endian.
        utf16 += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return utf16;
}

const std::string TwoLines = Stammzahl + "\r\n" + Stammzahl + "\r\n";
const std::string Prefix = "vanteo-cli: Standardeingabe:";
// Holds the line feed of the message it follows, so a row that uses it must not add another.
const std::string Utf16Hint = "; viele NUL-Bytes: ist die Eingabe UTF-16? Erwartet wird UTF-8\n";
const std::string NulFirst = "Steuerzeichen NUL, 0x00 (Byte 1)";

struct WholeInput {
    std::string name;
    std::string input;
    int status;
    std::string out;
    std::string err;
};

class CliWholeInputs : public ::testing::TestWithParam<WholeInput> {};

// Each LF still ends a line, so the output stays aligned with what the input's LFs split.
TEST_P(CliWholeInputs, GiveNoWrongIdentifier) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW"}, GetParam().input);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, GetParam().out);
    EXPECT_EQ(outcome.err, GetParam().err);
}

// In little endian the first NUL is byte 2, right after the first letter. In big endian it is byte
// 1, and the LF is the last byte of its pair, so no stray third line arises. A UTF-8 mark alone is
// no line at all and succeeds, but with an LF behind it there is one empty line, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, CliWholeInputs,
    ::testing::Values(
        // The LF's second byte starts the next line: three lines for two Stammzahlen.
        WholeInput{"Utf16Le", Utf16(TwoLines, false), 1, "\n\n\n",
                   Prefix + "1: Steuerzeichen NUL, 0x00 (Byte 2)" + Utf16Hint + Prefix +
                       "2: " + NulFirst + Utf16Hint + Prefix + "3: " + NulFirst + Utf16Hint},
        WholeInput{"Utf16LeWithByteOrderMark", "\xFF\xFE" + Utf16(TwoLines, false), 1, "\n\n\n",
                   Prefix + "1: kein gültiges UTF-8 (Byte 1)" + Utf16Hint + Prefix +
                       "2: " + NulFirst + Utf16Hint + Prefix + "3: " + NulFirst + Utf16Hint},
        WholeInput{"Utf16Be", Utf16(TwoLines, true), 1, "\n\n",
                   Prefix + "1: " + NulFirst + Utf16Hint + Prefix + "2: " + NulFirst + Utf16Hint},
        WholeInput{"Utf16BeWithByteOrderMark", "\xFE\xFF" + Utf16(TwoLines, true), 1, "\n\n",
                   Prefix + "1: kein gültiges UTF-8 (Byte 1)" + Utf16Hint + Prefix +
                       "2: " + NulFirst + Utf16Hint},
        // Old Mac line ends: one line, whose first inner CR is named.
        WholeInput{"CrOnly", Stammzahl + "\r" + Stammzahl + "\r", 1, "\n",
                   Prefix + "1: Steuerzeichen CR, 0x0D (Byte 25)\n"},
        WholeInput{"Utf8ByteOrderMark", "\xEF\xBB\xBF" + TwoLines, 0, BpkBw + "\n" + BpkBw + "\n",
                   ""},
        WholeInput{"Utf8ByteOrderMarkAlone", "\xEF\xBB\xBF", 0, "", ""},
        WholeInput{"Utf8ByteOrderMarkBeforeAnEmptyLine", "\xEF\xBB\xBF\n", 1, "\n",
                   Prefix + "1: leere Stammzahl\n"}),
    [](const auto& test) { return test.param.name; });

TEST(CliBatch, SkipsTheByteOrderMarkAtTheStartOfEachFileOnly) {
    const TempDir dir;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string first = dir.Write("first.txt", bom + Stammzahl + "\n");
    // The second mark starts a line but not the file, so it counts as the character U+FEFF and its
    // line comes out empty. That last line has no LF of its own, yet its output line ends with
    // one.
    const std::string second = dir.Write("second.txt", bom + Stammzahl + "\n" + bom + Stammzahl);

    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", first, second});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, BpkBw + "\n" + BpkBw + "\n\n");
    EXPECT_EQ(outcome.err, "vanteo-cli: " + second +
                               ":2: das Zeichen U+FEFF gibt es in Windows-1252 nicht (Byte 1)\n");
}

}  // namespace
}  // namespace vanteo::test
