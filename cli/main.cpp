#include <exception>
#include <string>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "cli/program/CliRun.h"
#include "cli/program/ExitStatus.h"
#include "cli/program/Messages.h"
#include "platform/ConsoleSession.h"
#include "platform/FileIo.h"
#include "platform/ProgramArguments.h"
#include "platform/StopRequest.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // glibc gives each of many threads a heap of its own, which keeps what the thread freed: with
    // -j 256 and long lines that was most of the memory. Workers allocate about once a chunk,
    // so two heaps cost them nothing.
    mallopt(M_ARENA_MAX, 2);
#endif
    const vanteo::ConsoleSession console;
    const vanteo::StopRequests stopRequests;
    const vanteo::MessageSink messages = vanteo::StandardErrorSink();
    try {
        const std::vector<std::string> arguments = vanteo::ProgramArguments(argc, argv);
        return vanteo::RunCli(std::vector<std::string_view>(arguments.begin(), arguments.end()),
                              vanteo::StandardOutput, messages);
    } catch (const std::exception& error) {
        messages.Message(error.what());
        return vanteo::ExitFailedInput;
    }
}
