#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vanteo {

// The longest line or CSV record that is kept whole; this is what keeps memory constant.
inline constexpr std::size_t MaxRecordLength = std::size_t{1} << 20U;

// Why a line or record over MaxRecordLength is refused, in German.
std::string TooLongText();

class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stop was requested (see platform/StopRequest.h), noticed before a read. Whoever writes the
// output fills in the last input line it holds in full.
class InputStopped : public std::exception {
public:
    std::size_t afterLine = 0;
};

// A fixed buffer over one input, the only place that reads: memory stays the same whatever
// the input size. The readers take their lines and records out of Pending().
class InputBuffer {
public:
    static constexpr std::size_t ReadChunk = std::size_t{1} << 16U;

    // Does not take ownership of `fileDescriptor`. `beforeRead` runs before a read that may
    // wait for input (see NextReadMayWait), so that a front end can hand out its pending output
    // first. A full read says more is waiting.
    InputBuffer(int fileDescriptor, std::size_t capacity, std::function<void()> beforeRead);

    // The bytes read and not yet consumed; valid until the next Refill().
    [[nodiscard]] std::string_view Pending() const {
        return {buffer_.data() + begin_, end_ - begin_};
    }

    void Consume(std::size_t count) { begin_ += count; }

    // Moves the pending bytes to the front and reads more behind them; false when nothing more
    // came. Needs room: at most capacity - ReadChunk bytes may be pending. Throws InputError,
    // and InputStopped once a stop is requested.
    bool Refill();

    // Whether the next Refill() may wait for input: before the first read and after a short one.
    [[nodiscard]] bool NextReadMayWait() const { return !lastReadFull_; }

    // Consumes a UTF-8 byte order mark at the very start of the input (Notepad and Excel write
    // one) and answers its bytes, or nothing when there was none.
    std::string_view SkipByteOrderMark();

private:
    int fileDescriptor_;
    std::function<void()> beforeRead_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool lastReadFull_ = false;
};

}  // namespace vanteo
