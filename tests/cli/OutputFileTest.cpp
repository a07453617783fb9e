/*
 * Checks when the CLI replaces the file named with -o and when it leaves it alone. Each test
 * starts with a valid input and an output file holding old text, runs the program, then looks at
 * the status, the messages, the file's content and often the directory listing. Refused lines
 * still let the new output through, while an unreadable input or an output that is also an input
 * keeps the old text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "KnownAnswers.h"

namespace vanteo::test {
namespace {

std::string Content(const std::filesystem::path& path) {
    // Binary mode keeps line ends as written. A file that cannot be opened reads as empty, so a
    // missing file shows only in the directory listing.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whatever the run left behind, a temporary file shows here.
std::set<std::string> Names(const std::filesystem::path& directory) {
    // The directory is iterated in no fixed order; the sorted set makes the comparison independent
    // of it.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class OutputFile : public ::testing::Test {
protected:
    // Must stay the first member: the initializers below write into this directory, and members
    // are built in the order they are declared. GoogleTest makes a new fixture object for each
    // test, so no test sees another's files.
    const TempDir dir_;
    const std::string input_ = dir_.Write("in.txt", Stammzahl + "\n");
    // The old text lets a test tell an untouched file from a replaced one.
    const std::string output_ = dir_.Write("out.txt", "old\n");
};

TEST_F(OutputFile, TakesTheOutputOnceEveryInputWasRead) {
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "-o", output_, input_});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(Content(output_), BpkBw + "\n");
    EXPECT_EQ(Names(dir_.Path()), (std::set<std::string>{"in.txt", "out.txt"}));
}

TEST_F(OutputFile, IsWrittenWithTheEmptyLineOfARefusedLine) {
    const std::string refused = dir_.Write("refused.txt", "\n" + Stammzahl + "\n");
    const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "--output=" + output_, refused});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(Contains(outcome.err, refused + ":1: ")) << outcome.err;
    EXPECT_FALSE(Contains(outcome.err, "bleibt unverändert")) << outcome.err;
    EXPECT_EQ(Content(output_), "\n" + BpkBw + "\n");
}

// The first run reads a good input before it meets the missing one, so a result already under way
// has to be dropped; the second does the same check for --csv. Both must leave "old\n", which the
// next round relies on.
TEST_F(OutputFile, StaysAsItWasWhenAnInputCannotBeRead) {
    const std::string missing = (dir_.Path() / "missing.txt").string();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"bpk", "-b", "BW", "-o", output_, input_, missing},
          std::vector<std::string>{"bpk", "-b", "BW", "--csv", "-o", output_, missing}}) {
        const CliOutcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(Contains(outcome.err, "vanteo-cli: " + missing + ": kann nicht geöffnet"))
            << outcome.err;
        EXPECT_TRUE(outcome.err.ends_with("vanteo-cli: " + output_ + ": bleibt unverändert\n"))
            << outcome.err;
        EXPECT_EQ(Content(output_), "old\n");
        EXPECT_EQ(Names(dir_.Path()), (std::set<std::string>{"in.txt", "out.txt"}));
    }
}

TEST_F(OutputFile, KeepsThePermissionBitsOfTheFileItReplaces) {
    if (UnderWine) {
        GTEST_SKIP() << "Windows has no POSIX permission bits";
    }
    // Two different modes, so that a program giving new files one fixed mode could not pass both
    // rounds.
    for (const auto permissions : {std::filesystem::perms(0640), std::filesystem::perms(0604)}) {
        std::filesystem::permissions(output_, permissions);
        const CliOutcome outcome = RunCli({"bpk", "-b", "BW", "-o", output_, input_});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(std::filesystem::status(output_).permissions(), permissions);
    }
}

TEST_F(OutputFile, IsRefusedAsInputBeforeAnythingIsRead) {
    struct Case {
        std::vector<std::string> arguments;
        std::string standardInput;
        std::string refusedName;
    };
    // The first two rows name the output as an input file, alone and after a good one, with a
    // harmless standard input. In the last two it arrives through standard input, once by default
    // and once named by "-".
    const std::vector<Case> cases = {
        {{"bpk", "-b", "BW", "-o", output_, output_}, input_, output_},
        {{"bpk", "-b", "BW", "-o", output_, input_, output_}, input_, output_},
        {{"bpk", "-b", "BW", "--csv", "-o", output_}, output_, "Standardeingabe"},
        {{"bpk", "-b", "BW", "-o", output_, input_, "-"}, output_, "Standardeingabe"},
    };
    for (const Case& c : cases) {
        const CliOutcome outcome = RunCliOnFile(c.arguments, c.standardInput);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "vanteo-cli: " + c.refusedName + ": Eingabe ist zugleich Ausgabe\n");
        EXPECT_EQ(Content(output_), "old\n");
        EXPECT_EQ(Names(dir_.Path()), (std::set<std::string>{"in.txt", "out.txt"}));
    }
}

// Without -o the output is whatever standard output is connected to, so the same check has to
// compare that file with the inputs. The device is both input and output in the last run and must
// pass, as reading and writing it cannot clash.
TEST_F(OutputFile, StandardOutputIsRefusedAsInputButNotADevice) {
    const CliOutcome named = RunCliOnFile({"bpk", "-b", "BW", input_}, "/dev/null", input_);
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, "vanteo-cli: " + input_ + ": Eingabe ist zugleich Ausgabe\n");
    const CliOutcome standardInput = RunCliOnFile({"bpk", "-b", "BW"}, output_, output_);
    EXPECT_EQ(standardInput.status, 2);
    EXPECT_EQ(standardInput.err, "vanteo-cli: Standardeingabe: Eingabe ist zugleich Ausgabe\n");
    const CliOutcome device = RunCliOnFile({"bpk", "-b", "BW"}, "/dev/null", "/dev/null");
    EXPECT_EQ(device.status, 0) << device.err;
}

}  // namespace
}  // namespace vanteo::test
