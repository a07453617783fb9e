/*
 * Hands the collected bytes to a file descriptor, going on until write has taken them all or
 * fails.
 */
#include "cli/OutputBuffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vanteo {

OutputBuffer::OutputBuffer(int fileDescriptor)
    : fileDescriptor_(fileDescriptor), buffer_(std::size_t{1} << 16U) {}

void OutputBuffer::Flush() {
    const std::size_t pending = used_;
    // Reset before writing: when WriteAll throws, a later Flush does not send these bytes again.
    used_ = 0;
    WriteAll({buffer_.data(), pending});
}

void OutputBuffer::WriteAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fileDescriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw OutputError(std::string("Schreibfehler: ") + std::strerror(errno));
        }
        // write may take fewer bytes than offered: 60 of 100 leave 40.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace vanteo
