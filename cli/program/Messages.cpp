#include "cli/program/Messages.h"

#include "platform/FileIo.h"

namespace vanteo {

void PrintText(std::string_view text) {
    // Nowhere is left to report a failure to.
    WriteAll(StandardError, text);
}

void PrintMessage(std::string_view message) {
    PrintText("vanteo-cli: " + std::string(message) + "\n");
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
