/*
 * Calls the program's entry function within the test process, so that its output descriptor and
 * its sink for messages can be chosen. RunInProcess gives it a temporary file and a string and
 * returns what both received together with the status. RunOnPipe builds on it and names the read
 * end of a pipe as the input file while a second thread writes, which lets a test decide where the
 * input is cut.
 */
#include "cli/program/CliRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/FileIo.h"
#include "tests/cli/KnownAnswers.h"
#include "tests/platform/TempFile.h"

namespace vanteo::test {
namespace {

// The status starts at -1, which no test expects, so an outcome without a run fails the
// comparison.
struct InProcessOutcome {
    int status = -1;
    std::string out;
    std::string messages;
};

// The program in this process, its output going to a file and its messages to a string.
InProcessOutcome RunInProcess(const std::vector<std::string_view>& arguments) {
    const testing::TempFile output("");
    InProcessOutcome outcome;
    // The sink writes into outcome by reference, so outcome must be declared before it and outlive
    // the call.
    const MessageSink sink([&outcome](std::string_view text) { outcome.messages += text; });
    {
        // The block ends the descriptor's life before the file is read back. O_CREAT is not given,
        // so the file must exist already.
        const FileDescriptor file(::open(output.Path().c_str(), O_WRONLY | O_TRUNC));
        outcome.status = vanteo::RunCli(arguments, file.Get(), sink);
    }
    std::ifstream file(output.Path(), std::ios::binary);
    outcome.out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return outcome;
}

// The empty second line is named with its number and keeps its place as an empty line. The missing
// file adds a message but no output, and either would make the status 1.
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

// The program reads `input` from a pipe that a second thread fills `pieceSize` bytes at a time.
InProcessOutcome RunOnPipe(std::vector<std::string_view> arguments, const std::string& input,
                           std::size_t pieceSize) {
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    // Declared before the writer, so it is destroyed after the thread has been joined: the pipe
    // keeps a reader as long as someone writes.
    const FileDescriptor readEnd(ends[0]);
    // The write end moves into the thread, because the program meets the end of its input only
    // once no write end is open. The reference to input stays valid, as the jthread joins before
    // this function returns.
    const std::jthread writer([&input, pieceSize, writeEnd = FileDescriptor(ends[1])] {
        for (std::size_t at = 0; at < input.size(); at += pieceSize) {
            // substr cuts the last piece short. A pieceSize of 0 would never get on.
            WriteAll(writeEnd.Get(), std::string_view(input).substr(at, pieceSize));
        }
    });
    // arguments holds only a view of this string, so it must live until RunInProcess returns.
    const std::string name = "/dev/fd/" + std::to_string(readEnd.Get());
    arguments.emplace_back(name);
    return RunInProcess(arguments);
}

// What a pipe hands over in pieces is read as a file is: the "sep=" line byte by byte, and a
// name far behind the first MiB of the header.
TEST(RunCli, ReadsCsvFromASlowPipeAsFromAFile) {
    // 1.5 MiB, so the column that is looked for begins well behind the first MiB.
    const std::string longName = std::string(std::size_t{1536} * 1024, 'A');
    struct PipeCase {
        std::string input;
        std::string out;
        // "sep=;" with its CRLF has 7 bytes: pieces of 5 end before the CR, pieces of 6 between CR
        // and LF, and pieces of 7 right behind the line.
        std::vector<std::size_t> pieceSizes;
    };
    const std::vector<PipeCase> cases = {
        {"sep=;\r\nStammzahl\r\n" + Stammzahl + "\r\n",
         "sep=;\r\nStammzahl;bPK_BW\r\n" + Stammzahl + ";" + BpkBw + "\r\n",
         {1, 2, 5, 6, 7}},
        {longName + ",Stammzahl\nx," + Stammzahl + "\n",
         longName + ",Stammzahl,bPK_BW\nx," + Stammzahl + "," + BpkBw + "\n",
         {1000, 65536 + 7}},
    };
    for (const PipeCase& pipeCase : cases) {
        for (const std::size_t pieceSize : pipeCase.pieceSizes) {
            const InProcessOutcome outcome = RunOnPipe(
                {"bpk", "--csv", "-c", "Stammzahl", "-b", "BW"}, pipeCase.input, pieceSize);
            EXPECT_EQ(outcome.status, 0) << outcome.messages;
            // Not EXPECT_EQ, which would print both texts on a failure, here more than 1.5 MiB
            // each.
            EXPECT_TRUE(outcome.out == pipeCase.out) << "pieces of " << pieceSize;
        }
    }
}

}  // namespace
}  // namespace vanteo::test
