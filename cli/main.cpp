#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/program/CliRun.h"
#include "cli/program/ExitStatus.h"
#include "cli/program/Messages.h"
#include "platform/ConsoleSession.h"
#include "platform/ProgramArguments.h"

int main(int argc, char* argv[]) {
    const vanteo::ConsoleSession console;
    try {
        const std::vector<std::string> arguments = vanteo::ProgramArguments(argc, argv);
        return vanteo::RunCli(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    } catch (const std::exception& error) {
        vanteo::PrintMessage(error.what());
        return vanteo::ExitFailedInput;
    }
}
