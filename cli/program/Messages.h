#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vanteo {

// `text` on stderr as it is; the one place that writes there.
void PrintText(std::string_view text);

// "vanteo-cli: " and the message, one line on stderr.
void PrintMessage(std::string_view message);

// The messages about one input, in GNU's form "NAME:LINE: message" that editors can jump to,
// and whether there were any.
class InputMessages {
public:
    explicit InputMessages(std::string sourceName) : sourceName_(std::move(sourceName)) {}

    void AtLine(std::size_t line, std::string_view message);
    void Whole(std::string_view message);

    [[nodiscard]] bool Any() const { return any_; }

private:
    std::string sourceName_;
    bool any_ = false;
};

}  // namespace vanteo
