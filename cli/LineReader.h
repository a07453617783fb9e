#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vanteo {

class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputLine {
    std::string_view text;  // without its LF and a final CR; valid until the next call
    bool tooLong = false;   // longer than MaxLineLength: text is empty, the line was skipped
};

// Reads lines through one fixed buffer, so memory stays the same whatever the input size.
class LineReader {
public:
    static constexpr std::size_t MaxLineLength = std::size_t{1} << 20U;

    // Does not take ownership of `fileDescriptor`. `beforeRead` runs before every read that
    // may block, so that a front end can hand out its pending output first.
    LineReader(int fileDescriptor, std::function<void()> beforeRead);

    // The next line, or none at the end. A last line without LF counts. Throws InputError.
    std::optional<InputLine> Next();

private:
    bool Refill();
    void SkipPastLineEnd();

    int fileDescriptor_;
    std::function<void()> beforeRead_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

}  // namespace vanteo
