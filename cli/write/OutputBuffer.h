#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vanteo {

class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Collects output and writes it in large pieces. Flush() throws OutputError when writing fails.
class OutputBuffer {
public:
    // Does not take ownership of `fileDescriptor`.
    explicit OutputBuffer(int fileDescriptor);

    void Append(std::string_view text) {
        if (text.size() > buffer_.size() - used_) {
            Flush();
            if (text.size() > buffer_.size()) {
                WriteAll(text);
                return;
            }
        }
        text.copy(buffer_.data() + used_, text.size());
        used_ += text.size();
    }

    void Append(char c) { Append(std::string_view(&c, 1)); }

    // The next `count` bytes of the output, a short text made in place rather than copied in;
    // the caller fills them before anything else is appended.
    std::span<char> AppendSpace(std::size_t count) {
        if (count > buffer_.size() - used_) {
            Flush();
        }
        const std::span<char> space(buffer_.data() + used_, count);
        used_ += count;
        return space;
    }

    void Flush();

private:
    void WriteAll(std::string_view bytes) const;

    int fileDescriptor_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

}  // namespace vanteo
