/*
 * Calls ParseCommandLine alone, without any input being read or identifier derived. Accepted calls
 * are checked by the fields of the CliOptions they give, refused ones by the full text of the
 * UsageError thrown.
 */
#include "cli/program/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vanteo::test {
namespace {

// Turns a braced list into a vector for the call. The views in it point to string literals here,
// which outlive the result.
CliOptions Parse(const std::vector<std::string_view>& arguments) {
    return ParseCommandLine(arguments);
}

TEST(ParseCommandLine, TakesShortLongClusteredAndAbbreviatedOptionsAndOperandsAnywhere) {
    // "-bBW" has its value attached, and "--bereich=ZP" adds a second Bereich behind the first. A
    // lone "-" is an operand, and after "--" even "-b" is one, so three input files come out in
    // the order given.
    const CliOptions options =
        Parse({"-j", "3", "bpk", "-bBW", "in.txt", "--bereich=ZP", "-x", "-", "--", "-b"});
    EXPECT_EQ(options.kind, PkKind::Bpk);
    EXPECT_EQ(options.sectorCodes, (std::vector<std::string>{"BW", "ZP"}));
    EXPECT_EQ(options.form, OutputForm::Hex);
    EXPECT_EQ(options.inputFiles, (std::vector<std::string>{"in.txt", "-", "-b"}));
    EXPECT_EQ(options.jobs, 3U);
    EXPECT_FALSE(options.csv);

    // "--ty" and "--num" are long names cut short, each fitting one option only. In "-rs" the r
    // takes no value, so the s is read as an option too and takes the next argument.
    const CliOptions wbpk = Parse({"wbpk", "--ty", "FN", "--num=250713k", "-rs", "Tm9W"});
    EXPECT_EQ(wbpk.kind, PkKind::Wbpk);
    EXPECT_EQ(wbpk.registerType, "FN");
    EXPECT_EQ(wbpk.clientNumber, "250713k");
    EXPECT_EQ(wbpk.form, OutputForm::Report);
    EXPECT_EQ(wbpk.stammzahl, "Tm9W");
}

TEST(ParseCommandLine, ReadsTheCsvOptions) {
    const CliOptions byName = Parse({"bpk", "-b", "BW", "--csv", "-d", ";", "-c", "Stammzahl"});
    // ASSERT rather than EXPECT, because the lines below dereference csv, which is empty without
    // --csv.
    ASSERT_TRUE(byName.csv);
    EXPECT_EQ(byName.csv->delimiter, ';');
    EXPECT_EQ(byName.csv->columnName, "Stammzahl");
    EXPECT_TRUE(byName.csv->header);

    // A value of digits sets column and leaves columnName empty, and the number stays as typed,
    // counted from 1. An absent -d leaves delimiter empty instead of filling in a default.
    const CliOptions byNumber = Parse({"bpk", "-b", "BW", "--csv", "-c", "3", "--no-header"});
    ASSERT_TRUE(byNumber.csv);
    EXPECT_FALSE(byNumber.csv->delimiter);
    EXPECT_EQ(byNumber.csv->column, 3U);
    EXPECT_FALSE(byNumber.csv->columnName);
    EXPECT_FALSE(byNumber.csv->header);
    EXPECT_FALSE(byNumber.csv->replace);

    // Three spellings of one delimiter: the word, a backslash followed by "t" as a shell passes it
    // on, and the tab character itself.
    for (const std::string_view tab : {"tab", "\\t", "\t"}) {
        const CliOptions tabbed = Parse({"bpk", "-b", "BW", "--csv", "-d", tab, "--replace"});
        EXPECT_EQ(tabbed.csv->delimiter, '\t') << tab;
        EXPECT_TRUE(tabbed.csv->replace);
    }
}

// Without one of these two options, a call that names no command is refused.
TEST(ParseCommandLine, HelpAndVersionNeedNoCommand) {
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"-V"}).version);
}

// The message is the bare text of the exception, without the "vanteo-cli: " and the usage that the
// program prints around it.
struct Refused {
    std::vector<std::string_view> arguments;
    std::string message;
};

TEST(ParseCommandLine, RefusesWhatItCannotTakeAndSaysWhy) {
    // The first row has no arguments at all. -t may be given only once, unlike -b, which collects
    // its values. "TAB" is refused although "tab" is taken, so the word counts only in small
    // letters.
    const std::vector<Refused> cases = {
        {{}, "kein Befehl angegeben (bpk oder wbpk)"},
        {{"bpc", "-b", "BW"}, "unbekannter Befehl \"bpc\" (bpk oder wbpk)"},
        {{"bpk"}, "bpk braucht mindestens einen Bereich (-b)"},
        {{"bpk", "-b"}, "Option -b/--bereich braucht einen Wert"},
        {{"bpk", "-b", "BW", "--he"}, "mehrdeutige Option --he"},
        {{"bpk", "-b", "BW", "-q"}, "unbekannte Option in \"-q\""},
        {{"bpk", "-b", "BW", "--csv=1"}, "Option --csv nimmt keinen Wert"},
        {{"bpk", "-b", "BW", "-t", "FN"}, "-t und -n gelten nur für wbpk"},
        {{"wbpk", "-t", "FN"}, "wbpk braucht den Typ (-t) und die Nummer (-n)"},
        {{"wbpk", "-t", "FN", "-t", "VR", "-n", "1"}, "Option -t/--typ ist mehrfach angegeben"},
        {{"bpk", "-b", "BW", "-x", "-r"}, "--hex und --report schließen einander aus"},
        {{"bpk", "-b", "BW", "-j", "0"},
         "die Zahl der Threads (-j) muss eine ganze Zahl von 1 bis 256 sein"},
        {{"bpk", "-b", "BW", "-d", ";"}, "-d, -c, --no-header und --replace gelten nur mit --csv"},
        {{"bpk", "-b", "BW", "--replace"},
         "-d, -c, --no-header und --replace gelten nur mit --csv"},
        {{"bpk", "-b", "BW", "--csv", "-d", "TAB"},
         "das Trennzeichen (-d) muss ein Tabulator (tab), ein Leerzeichen oder ein "
         "ASCII-Satzzeichen außer \" + / = sein"},
        {{"bpk", "-b", "BW", "--csv", "-c", "0"},
         "die Spalte (-c) wird ab 1 gezählt und muss eine Zahl oder ein Name sein"},
        {{"bpk", "-b", "BW", "--csv", "-c", "Stammzahl", "--no-header"},
         "eine Spalte mit Namen (-c) braucht die Kopfzeile, also kein --no-header"},
    };
    for (const Refused& refused : cases) {
        try {
            ParseCommandLine(refused.arguments);
            // Reached only when nothing was thrown. The failure does not end the test, so the
            // remaining rows are still tried.
            ADD_FAILURE() << "taken: " << refused.message;
        } catch (const UsageError& error) {
            // what() gives a C string, but as the other side is a std::string, the texts are
            // compared and not the pointers.
            EXPECT_EQ(error.what(), refused.message);
        }
    }
}

}  // namespace
}  // namespace vanteo::test
