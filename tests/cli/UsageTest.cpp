/*
 * Runs vanteo-cli with wrong or awkward arguments and checks what goes to which stream and with
 * which exit status. A call that is wrong in its form ends with 2 and the short usage, a value or
 * an input that cannot be used ends with 1 and messages alone, and help, version and a number that
 * was merely cleaned end with 0. Tables of argument lists feed the parameterized tests. Where an
 * argument holds bytes that may change on the way to the program, ReachTheProgramUnchanged decides
 * whether the message is compared as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CliProcess.h"
#include "KnownAnswers.h"
#include "calculator/ProductInfo.h"

namespace vanteo::test {
namespace {

// The parameter is the list of arguments as RunCli takes it, without the program's name.
class CliUsageErrors : public ::testing::TestWithParam<std::vector<std::string>> {};

// Which message comes is left open here, so a row should hold a single mistake: with two of them
// it would still pass when one is no longer noticed.
TEST_P(CliUsageErrors, ExitWithTwoAndTheShortUsage) {
    const CliOutcome outcome = RunCli(GetParam());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("vanteo-cli: ")) << outcome.err;
    EXPECT_TRUE(Contains(outcome.err, "\nAufruf: vanteo-cli bpk ")) << outcome.err;
}

// The first row is a call without arguments. "--he" fits both --help and --hex and is therefore
// ambiguous, while "--hex=1" gives a value to an option that takes none. "\xC2\xA7" is one
// character but two bytes, and so no delimiter. The long number after -c is beyond 64 bits, and
// 257 is one more than the highest number of threads. "--jobs=" gives an empty value, whereas the
// "-j" at the end gives none at all.
INSTANTIATE_TEST_SUITE_P(
    Table, CliUsageErrors,
    ::testing::Values(
        std::vector<std::string>{}, std::vector<std::string>{"bkp", "-s", "x", "-b", "BW"},
        std::vector<std::string>{"bpk", "-s", "x"},
        std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "-t", "FN"},
        std::vector<std::string>{"wbpk", "-s", "x", "-t", "FN"},
        std::vector<std::string>{"wbpk", "-s", "x", "-t", "FN", "-n", "1", "-b", "BW"},
        std::vector<std::string>{"wbpk", "-t", "FN", "-t", "VR", "-n", "1"},
        std::vector<std::string>{"bpk", "-s", "x", "-s", "y", "-b", "BW"},
        std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "input.txt"},
        std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--hex", "--report"},
        std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "-q"},
        std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--bogus"},
        std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--he"},
        std::vector<std::string>{"bpk", "-s", "x", "-b", "BW", "--hex=1"},
        std::vector<std::string>{"bpk", "-s", "x", "-b"},
        // CSV: the input is the file, and a report does not fit into a cell.
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-s", "x"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "--report"},
        std::vector<std::string>{"bpk", "-b", "BW", "-d", ";"},
        std::vector<std::string>{"bpk", "-b", "BW", "-c", "2"},
        std::vector<std::string>{"bpk", "-b", "BW", "--no-header"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", ""},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", ";;"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", "\xC2\xA7"},
        // These could stand in an identifier, or are CSV's own.
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", "+"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", "="},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", "A"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", "\""},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-d", "\n"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-c", ""},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-c", "0"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-c", "99999999999999999999999"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-c", "1", "-c", "2"},
        std::vector<std::string>{"bpk", "-b", "BW", "--csv", "--no-header", "-c", "Stammzahl"},
        // Threads: from 1 to a bound, so that memory stays bounded.
        std::vector<std::string>{"bpk", "-b", "BW", "-j", "0"},
        std::vector<std::string>{"bpk", "-b", "BW", "-j", "257"},
        std::vector<std::string>{"bpk", "-b", "BW", "-j", "2x"},
        std::vector<std::string>{"bpk", "-b", "BW", "-j", "-1"},
        std::vector<std::string>{"bpk", "-b", "BW", "--jobs="},
        std::vector<std::string>{"bpk", "-b", "BW", "-j", "1", "-j", "2"},
        std::vector<std::string>{"bpk", "-b", "BW", "-j"}));

// Only the first line of standard error is compared, as the usage follows it.
TEST(CliUsage, MessagesNameTheWholeOffendingArgument) {
    // A byte of a UTF-8 character alone would print as garbage.
    EXPECT_TRUE(RunCli({"bpk", "-b", "BW", "-\xC3\x84"})
                    .err.starts_with("vanteo-cli: unbekannte Option in \"-\xC3\x84\"\n"));
    // An empty name is no abbreviation of every option.
    EXPECT_TRUE(
        RunCli({"bpk", "-b", "BW", "--=x"}).err.starts_with("vanteo-cli: unbekannte Option --\n"));
}

// Values that were most likely meant otherwise, and would still give an identifier.
TEST(CliUsage, RefusesQualifierValuesThatStartLikeAnOptionOrHaveBlanksAtTheEnds) {
    // Each pair holds the arguments and the message without "vanteo-cli: ". After a short option
    // the rest of the argument is the value, so "-b=BW" gives "=BW"; after a long one the first
    // "=" only separates, so "--bereich=-BW" gives "-BW".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"bpk", "-s", Stammzahl, "-b=BW"}, R"(der Wert "=BW" von -b/--bereich beginnt mit "=")"},
        {{"bpk", "-s", Stammzahl, "-b", "-x"}, R"(der Wert "-x" von -b/--bereich beginnt mit "-")"},
        {{"bpk", "-s", Stammzahl, "--bereich=-BW"},
         R"(der Wert "-BW" von -b/--bereich beginnt mit "-")"},
        {{"bpk", "-s", Stammzahl, "-b", " BW"},
         "der Wert \" BW\" von -b/--bereich hat ein Leerzeichen am Anfang"},
        {{"wbpk", "-s", Stammzahl, "-t", "FN ", "-n", "1"},
         "der Wert \"FN \" von -t/--typ hat ein Leerzeichen am Ende"},
        {{"wbpk", "-s", Stammzahl, "-t", "FN", "--nummer", "=1"},
         R"(der Wert "=1" von -n/--nummer beginnt mit "=")"},
    };
    for (const auto& [arguments, message] : cases) {
        const CliOutcome outcome = RunCli(arguments);
        // These values count as a wrong call and end with 2. An empty value or one with a control
        // character passes this step and ends with 1, see CliBadArguments.
        EXPECT_EQ(outcome.status, 2) << message;
        EXPECT_EQ(outcome.out, "");
        // The usage must follow the message at once, so no second message can stand between them.
        EXPECT_TRUE(outcome.err.starts_with("vanteo-cli: " + message + "\nAufruf: "))
            << outcome.err;
    }
}

// Help that was asked for is a result, not an error: the usage that goes to standard error after a
// wrong call goes to standard output here, with status 0.
TEST(CliUsage, HelpAndVersionGoToStandardOutput) {
    const CliOutcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Aufruf: vanteo-cli bpk ")) << help.out;
    EXPECT_TRUE(Contains(help.out, "--stammzahl")) << help.out;
    EXPECT_EQ(help.err, "");

    // The call has no Bereich, which bpk otherwise demands: -V is answered before that is checked.
    const CliOutcome version = RunCli({"bpk", "-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vanteo-cli (" + std::string(ProductTitle) + ")\n");
}

// A call that must fail with a message repeating a text from its arguments.
struct EchoedText {
    std::vector<std::string> arguments;
    // Standard input. Only the row with --csv needs it, as its message is about the header line.
    std::string input;
    std::string message;  // a part of standard error
};

// Each row is checked by its status and by a part of the message, so that a row may leave the end
// of a message open.
class CliEchoedTexts : public ::testing::TestWithParam<EchoedText> {};

// A name or value from outside must not steer the terminal: ESC ] 0 ; ... BEL sets its title.
TEST_P(CliEchoedTexts, ShowControlCharactersAndBrokenUtf8AsHex) {
    const CliOutcome outcome = RunCli(GetParam().arguments, GetParam().input);
    // The rows fail in different ways, an unknown option with 2 and a file that cannot be opened
    // with 1, so only success is ruled out.
    EXPECT_NE(outcome.status, 0);
    // The message can be foretold only if the arguments arrive byte for byte; the status must hold
    // in either case.
    if (ReachTheProgramUnchanged(GetParam().arguments)) {
        EXPECT_TRUE(Contains(outcome.err, GetParam().message)) << outcome.err;
    }
}

// In "--\xFF\xC3\xA4\x7F" the three cases meet: 0xFF is no UTF-8 and is shown as \xFF, 0xC3 0xA4
// is a valid "ä" and stays, and DEL is shown as \x7F. The name with CR and LF must stay on one
// line of the message; the reason after it is not compared. In the last row "\\n" is a backslash
// and an "n", not a line feed, and comes out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, CliEchoedTexts,
    ::testing::Values(
        EchoedText{{"\x1B]0;pwned\x07"},
                   "",
                   "vanteo-cli: unbekannter Befehl \"\\x1B]0;pwned\\x07\" (bpk oder wbpk)\n"},
        EchoedText{
            {"bpk", "-b", "BW", "--\x1B[2J"}, "", "vanteo-cli: unbekannte Option --\\x1B[2J\n"},
        // C1 controls are two bytes in UTF-8; CSI (U+009B) acts like ESC [.
        EchoedText{{"bpk", "-b", "BW", "-\xC2\x9B"},
                   "",
                   "vanteo-cli: unbekannte Option in \"-\\xC2\\x9B\"\n"},
        EchoedText{{"bpk", "-b", "BW", "--\xFF\xC3\xA4\x7F"},
                   "",
                   "vanteo-cli: unbekannte Option --\\xFF\xC3\xA4\\x7F\n"},
        EchoedText{{"bpk", "-b", "BW", "--csv", "-c", "\x1B]0;x\x07\t"},
                   "Stammzahl\n" + Stammzahl + "\n",
                   "vanteo-cli: Standardeingabe:1: keine Spalte \"\\x1B]0;x\\x07\\x09\" in der "
                   "Kopfzeile;"},
        EchoedText{{"bpk", "-b", "BW", "fehlt\r\n.txt"},
                   "",
                   "vanteo-cli: fehlt\\x0D\\x0A.txt: kann nicht geöffnet werden: "},
        // Backslashes stay: Windows paths must remain readable.
        EchoedText{{"bpk", "-b", "BW", "C:\\fehlt\\n\xC3\xA4.txt"},
                   "",
                   "vanteo-cli: C:\\fehlt\\n\xC3\xA4.txt: kann nicht geöffnet werden: Datei nicht "
                   "gefunden\n"}));

// A call that is right in its form but has a value that cannot be used for an identifier.
struct BadArgument {
    std::vector<std::string> arguments;
    // The whole message but for "vanteo-cli: " and the line end, so each row must give exactly
    // one.
    std::string message;
};

// Separate from CliUsageErrors because these calls end with 1 and show no usage.
class CliBadArguments : public ::testing::TestWithParam<BadArgument> {};

TEST_P(CliBadArguments, FailTheInputWithoutOutput) {
    // Standard input holds a good Stammzahl, so the rows without -s would have something to
    // derive. That the output is empty shows that one bad value stops the run before the first
    // line.
    const CliOutcome outcome = RunCli(GetParam().arguments, Stammzahl + "\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // Refused all the same, but for what the bytes became on the way.
    if (ReachTheProgramUnchanged(GetParam().arguments)) {
        EXPECT_EQ(outcome.err, "vanteo-cli: " + GetParam().message + "\n");
    }
}

// Byte positions count from 1 within the value: in "x\xE4\xB8\xAD" the "x" is byte 1 and U+4E2D
// begins at byte 2. In the row with two values for -b the good BW gives no output either. Cleaning
// "000" drops all of it as leading zeros, and cleaning "ABC-" drops capitals and the hyphen, so
// both leave nothing to hash.
INSTANTIATE_TEST_SUITE_P(
    Table, CliBadArguments,
    ::testing::Values(
        BadArgument{{"bpk", "-s", "", "-b", "BW"}, "Stammzahl (-s): leere Stammzahl"},
        BadArgument{{"bpk", "-s", "x\xE4\xB8\xAD", "-b", "BW"},
                    "Stammzahl (-s): das Zeichen U+4E2D gibt es in Windows-1252 nicht (Byte 2)"},
        BadArgument{{"bpk", "-b", "BW", "-b", "\xC5\x81"},
                    "Bereich (-b): das Zeichen U+0141 gibt es in Windows-1252 nicht (Byte 1)"},
        BadArgument{{"wbpk", "-t", "FN", "-n", "12\xFF"},
                    "Nummer (-n): kein gültiges UTF-8 (Byte 3)"},
        // An unset shell variable must not give an identifier.
        BadArgument{{"bpk", "-b", ""}, "Bereich (-b): leerer Bereich"},
        BadArgument{{"wbpk", "-t", "", "-n", "1"}, "Typ (-t): leerer Typ"},
        BadArgument{{"wbpk", "-t", "FN", "-n", ""}, "Nummer (-n): leere Nummer"},
        BadArgument{{"wbpk", "-t", "FN", "-n", "000"},
                    "Nummer (-n): \"000\" ist nach der Bereinigung leer (nur 0-9 und a-z "
                    "bleiben, führende Nullen fallen weg)"},
        BadArgument{{"wbpk", "-t", "FN", "-n", "ABC-"},
                    "Nummer (-n): \"ABC-\" ist nach der Bereinigung leer (nur 0-9 und a-z "
                    "bleiben, führende Nullen fallen weg)"},
        // Control characters in a value, such as a CR from a file read with $(...).
        BadArgument{{"bpk", "-s", Stammzahl + "\r", "-b", "BW"},
                    "Stammzahl (-s): Steuerzeichen CR, 0x0D (Byte 25)"},
        BadArgument{{"bpk", "-b", "B\tW"}, "Bereich (-b): Steuerzeichen TAB, 0x09 (Byte 2)"},
        BadArgument{{"wbpk", "-t", "\x1B[2J", "-n", "1"},
                    "Typ (-t): Steuerzeichen ESC, 0x1B (Byte 1)"},
        // Even though cleaning would drop it: what was typed is not what the user sees.
        BadArgument{{"wbpk", "-t", "FN", "-n", "12\x7F"},
                    "Nummer (-n): Steuerzeichen DEL, 0x7F (Byte 3)"}));

// The messages come in a fixed order, not in that of the arguments: -s is given first but named
// last, after both values of -b.
TEST(CliArguments, AllBadValuesAreNamedAtOnce) {
    const CliOutcome outcome = RunCli({"bpk", "-s", "", "-b", "BW", "-b", "", "-b", "\x01"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "vanteo-cli: Bereich (-b): leerer Bereich\n"
              "vanteo-cli: Bereich (-b): Steuerzeichen 0x01 (Byte 1)\n"
              "vanteo-cli: Stammzahl (-s): leere Stammzahl\n");
}

TEST(CliNumber, CleaningThatChangesTheNumberIsNamedOnceAndIsNoFailure) {
    // Known answer for the hash input Stammzahl + "+urn:publicid:gv.at:wbpk+FN+250713",
    // obtained as in KnownAnswers.h.
    const std::string Cleaned = "7uAWST9/2eij2RXozoVJf+SIk9Y=";
    // Two lines, so that a hint given for each line instead of once for the run would show up
    // twice.
    const CliOutcome outcome =
        RunCli({"wbpk", "-t", "FN", "-n", "250713K"}, Stammzahl + "\n" + Stammzahl + "\n");
    EXPECT_EQ(outcome.status, 0);
    // The capital K is dropped, as only a-z stay, so the hash is made with "250713". Both lines
    // hold the same Stammzahl and give the same answer.
    EXPECT_EQ(outcome.out, Cleaned + "\n" + Cleaned + "\n");
    // The hint goes to standard error, which keeps the output free for the identifiers, and leaves
    // the status at 0.
    EXPECT_EQ(outcome.err,
              "vanteo-cli: Hinweis: Nummer (-n) \"250713K\" wird bereinigt als \"250713\" "
              "verwendet (nur 0-9 und a-z bleiben, führende Nullen fallen weg)\n");
}

}  // namespace
}  // namespace vanteo::test
