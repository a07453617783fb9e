/*
 * Cuts the bytes of a file descriptor into lines, using one buffer of fixed size. Next looks for a
 * line feed in the unread part between begin_ and end_ and calls Refill when there is none. The
 * lines point into that buffer, so each is valid only until the following call of Next.
 */
#include "cli/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/FileIo.h"

namespace vanteo {
namespace {

constexpr std::size_t ReadChunk = std::size_t{1} << 16U;

InputLine Checked(std::string_view line) {
    // The CR goes before the length is tested, so a line of exactly MaxLineLength bytes passes
    // with CR LF as well.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > LineReader::MaxLineLength) {
        return InputLine{{}, true};
    }
    return InputLine{line};
}

}  // namespace

// The buffer leaves room behind the longest unfinished line, so that Refill does not ask for 0
// bytes and mistake the answer for the end. The callback must not be empty, as Refill calls it
// untested.
LineReader::LineReader(int fileDescriptor, std::function<void()> beforeRead)
    : fileDescriptor_(fileDescriptor),
      beforeRead_(std::move(beforeRead)),
      buffer_(MaxLineLength + ReadChunk) {}

std::optional<InputLine> LineReader::Next() {
    for (;;) {
        const std::string_view pending(buffer_.data() + begin_, end_ - begin_);
        const std::size_t lineEnd = pending.find('\n');
        if (lineEnd != std::string_view::npos) {
            begin_ += lineEnd + 1;
            return Checked(pending.substr(0, lineEnd));
        }
        // One more byte may still be the CR of a line that is just short enough.
        if (pending.size() > MaxLineLength + 1) {
            SkipPastLineEnd();
            return InputLine{{}, true};
        }
        if (!Refill()) {
            if (begin_ == end_) {
                return std::nullopt;
            }
            // The last line may lack its LF. The view is built anew because Refill may have moved
            // the bytes.
            const std::string_view last(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return Checked(last);
        }
    }
}

// Moves what is left to the front and reads more behind it; false when nothing more came.
bool LineReader::Refill() {
    // Once the end was seen it is final; a terminal is not asked again.
    if (atEnd_) {
        return false;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    beforeRead_();
    const std::size_t room = std::min(ReadChunk, buffer_.size() - end_);
    const std::ptrdiff_t read = ReadSome(fileDescriptor_, buffer_.data() + end_, room);
    if (read < 0) {
        throw InputError(std::string("Lesefehler: ") + std::strerror(errno));
    }
    if (read == 0) {
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(read);
    return true;
}

// Drops the rest of an overlong line, its LF included.
void LineReader::SkipPastLineEnd() {
    begin_ = end_;
    // If the input ends within the long line, nothing is left over and the following Next reports
    // the end.
    while (Refill()) {
        const auto* const lineEnd =
            static_cast<const char*>(std::memchr(buffer_.data(), '\n', end_));
        if (lineEnd != nullptr) {
            begin_ = static_cast<std::size_t>(lineEnd - buffer_.data()) + 1;
            return;
        }
        begin_ = end_;
    }
}

}  // namespace vanteo
