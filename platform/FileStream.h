#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/FileIo.h"
#include "platform/Stream.h"

namespace vanteo {

// A file that cannot be opened; the message names the file and the reason.
class EFOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read from an open file that failed; the message names the file and the reason.
class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An existing file opened for reading only. Other processes may go on reading and
// writing it meanwhile. Closed when the stream dies.
class TFileStream final : public TStream {
public:
    explicit TFileStream(std::string fileName);
    ~TFileStream() override = default;

    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;
    TFileStream(TFileStream&&) = delete;
    TFileStream& operator=(TFileStream&&) = delete;

    std::int32_t Read(void* buffer, std::int32_t count) override;

private:
    std::string fileName_;
    FileDescriptor file_;
};

}  // namespace vanteo
