#include "cli/program/CliRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileIo.h"
#include "tests/cli/KnownAnswers.h"
#include "tests/platform/TempFile.h"

namespace vanteo::test {
namespace {

struct InProcessOutcome {
    int status = -1;
    std::string out;
    std::string messages;
};

// The program in this process, its output going to a file and its messages to a string.
InProcessOutcome RunInProcess(const std::vector<std::string_view>& arguments) {
    const testing::TempFile output("");
    InProcessOutcome outcome;
    const MessageSink sink([&outcome](std::string_view text) { outcome.messages += text; });
    {
        const FileDescriptor file(::open(output.Path().c_str(), O_WRONLY | O_TRUNC));
        outcome.status = vanteo::RunCli(arguments, file.Get(), sink);
    }
    std::ifstream file(output.Path(), std::ios::binary);
    outcome.out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return outcome;
}

TEST(RunCli, WritesTheOutputAndTellsTheMessagesToTheSinkItIsGiven) {
    const testing::TempFile input(Stammzahl + "\n\n");
    const testing::MissingFile missing;
    const InProcessOutcome outcome =
        RunInProcess({"bpk", "-b", "BW", input.Path(), missing.Path()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, BpkBw + "\n\n");
    EXPECT_EQ(outcome.messages, "vanteo-cli: " + input.Path() + ":2: leere Stammzahl\n" +
                                    "vanteo-cli: " + missing.Path() +
                                    ": kann nicht geöffnet werden: Datei nicht gefunden\n");
}

TEST(RunCli, ShowsTheUsageOnAWrongCall) {
    const InProcessOutcome outcome = RunInProcess({"bpk"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.messages.starts_with(
        "vanteo-cli: bpk braucht mindestens einen Bereich (-b)\nAufruf: vanteo-cli bpk"));
    EXPECT_TRUE(outcome.messages.ends_with("Hilfe: vanteo-cli --help\n"));
}

}  // namespace
}  // namespace vanteo::test
