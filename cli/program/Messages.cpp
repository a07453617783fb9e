#include "cli/program/Messages.h"

#include "encoding/Tools.h"
#include "platform/FileIo.h"

namespace vanteo {

void MessageSink::Message(std::string_view message) const {
    // Messages quote names and values from outside; raw, they could steer the terminal.
    Text("vanteo-cli: " + EscapeControlCharacters(message) + "\n");
}

MessageSink StandardErrorSink() {
    // Nowhere is left to report a failure to.
    return MessageSink([](std::string_view text) { WriteAll(StandardError, text); });
}

void InputMessages::AtLine(std::size_t line, std::string_view message) {
    any_ = true;
    sink_.Message(sourceName_ + ":" + std::to_string(line) + ": " + std::string(message));
}

void InputMessages::Whole(std::string_view message) {
    any_ = true;
    sink_.Message(sourceName_ + ": " + std::string(message));
}

}  // namespace vanteo
