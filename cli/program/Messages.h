#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vanteo {

// Where the program's messages go: standard error, or whatever a test collects them in. Only
// the thread that runs the program writes to it.
class MessageSink {
public:
    using Write = std::function<void(std::string_view)>;

    explicit MessageSink(Write write) : write_(std::move(write)) {}

    // `text` as it is: for the program's own texts only.
    void Text(std::string_view text) const { write_(text); }

    // "vanteo-cli: " and the message, one line; control characters and bytes that are not
    // UTF-8 in the message are shown as "\xHH".
    void Message(std::string_view message) const;

private:
    Write write_;
};

// The program's sink: standard error, the one place that writes there.
MessageSink StandardErrorSink();

// The messages about one input, in GNU's form "NAME:LINE: message" that editors can jump to,
// and whether there were any.
class InputMessages {
public:
    InputMessages(const MessageSink& sink, std::string sourceName)
        : sink_(sink), sourceName_(std::move(sourceName)) {}

    void AtLine(std::size_t line, std::string_view message);
    void Whole(std::string_view message);

    [[nodiscard]] bool Any() const { return any_; }

private:
    const MessageSink& sink_;
    std::string sourceName_;
    bool any_ = false;
};

}  // namespace vanteo
