/*
 * Sends messages to stderr as single prefixed lines; AtLine and Whole also set any_, which
 * PrintMessage called directly leaves alone.
 */
#include "cli/Messages.h"

#include <cstdio>

namespace vanteo {

void PrintMessage(std::string_view message) {
    // Joined first, so that the line goes out in one fwrite.
    const std::string line = "vanteo-cli: " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void InputMessages::AtLine(std::size_t line, std::string_view message) {
    any_ = true;
    PrintMessage(sourceName_ + ":" + std::to_string(line) + ": " + std::string(message));
}

void InputMessages::Whole(std::string_view message) {
    any_ = true;
    PrintMessage(sourceName_ + ": " + std::string(message));
}

}  // namespace vanteo
