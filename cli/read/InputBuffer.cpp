#include "cli/read/InputBuffer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "cli/program/FileErrorText.h"
#include "platform/FileIo.h"
#include "platform/StopRequest.h"

namespace vanteo {

std::string TooLongText() {
    return "länger als " + std::to_string(MaxRecordLength) + " Bytes";
}

InputBuffer::InputBuffer(int fileDescriptor, std::size_t capacity, std::function<void()> beforeRead)
    : fileDescriptor_(fileDescriptor), beforeRead_(std::move(beforeRead)), buffer_(capacity) {}

bool InputBuffer::Refill() {
    if (atEnd_) {
        return false;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (NextReadMayWait()) {
        beforeRead_();
    }
    if (StopExitStatus() != 0) {
        throw InputStopped();
    }
    const std::size_t room = std::min(ReadChunk, buffer_.size() - end_);
    const std::ptrdiff_t read = ReadSome(fileDescriptor_, buffer_.data() + end_, room);
    lastReadFull_ = read == static_cast<std::ptrdiff_t>(room);
    // Whatever the read gave, a stop that came meanwhile wins: the end of input it may have
    // been taken for would pass a cut-off line as whole.
    if (read <= 0 && StopExitStatus() != 0) {
        throw InputStopped();
    }
    if (read < 0) {
        throw InputError("Lesefehler: " + FileErrorText(LastFileError()));
    }
    if (read == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(read);
    return true;
}

std::string_view InputBuffer::SkipByteOrderMark() {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // A pipe may hand over the first bytes one at a time.
    while (Pending().size() < ByteOrderMark.size() && ByteOrderMark.starts_with(Pending()) &&
           Refill()) {
    }
    if (!Pending().starts_with(ByteOrderMark)) {
        return {};
    }
    Consume(ByteOrderMark.size());
    return ByteOrderMark;
}

}  // namespace vanteo
