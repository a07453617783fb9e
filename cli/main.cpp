#include <clocale>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliRun.h"
#include "cli/ExitStatus.h"

int main(int argc, char* argv[]) {
    // System error texts in the user's language, like the rest of the messages.
    std::setlocale(LC_MESSAGES, "");
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        return vanteo::RunCli(arguments);
    } catch (const std::exception& error) {
        std::fputs(("vanteo-cli: " + std::string(error.what()) + "\n").c_str(), stderr);
        return vanteo::ExitFailedInput;
    }
}
