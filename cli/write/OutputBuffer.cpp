/*
 * Writes the collected output to the file descriptor and turns a failed write into an OutputError.
 */
#include "cli/write/OutputBuffer.h"

#include <string>

#include "cli/program/FileErrorText.h"
#include "platform/FileIo.h"

namespace vanteo {

OutputBuffer::OutputBuffer(int fileDescriptor)
    : fileDescriptor_(fileDescriptor), buffer_(std::size_t{1} << 16U) {}

void OutputBuffer::Flush() {
    const std::size_t pending = used_;
    // Reset before the write, so that bytes whose write threw are not written again by a later
    // Flush.
    used_ = 0;
    WriteAll({buffer_.data(), pending});
}

void OutputBuffer::WriteAll(std::string_view bytes) const {
    if (!vanteo::WriteAll(fileDescriptor_, bytes)) {
        throw OutputError("Schreibfehler: " + FileErrorText(LastFileError()));
    }
}

}  // namespace vanteo
