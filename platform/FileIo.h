#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/FileError.h"

namespace vanteo {

inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// Owns a file descriptor, if it holds one, and closes it when it dies.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) noexcept : descriptor_(descriptor) {}
    ~FileDescriptor();

    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    [[nodiscard]] bool IsOpen() const { return descriptor_ >= 0; }
    [[nodiscard]] int Get() const { return descriptor_; }

    // Closes at once, for when the outcome matters: false with errno set when it failed.
    bool Close();

private:
    int descriptor_;
};

// Opens an existing file, named in UTF-8, for reading only, in binary and not inherited by
// child processes; a directory is refused. When that fails, the result holds no descriptor and
// LastFileError says why.
FileDescriptor OpenForReading(const std::string& utf8Name);

// Reads up to `size` bytes: how many came, 0 at the end, or -1 (see LastFileError). Reads that a
// signal interrupts are retried. Typed console input arrives as UTF-8 on every system. POSIX:
// a stop requested while it waits (see StopRequest.h) gives -1.
std::ptrdiff_t ReadSome(int descriptor, char* buffer, std::size_t size);

// Writes all of `bytes` unchanged, retrying after signals: false on failure (see
// LastFileError).
bool WriteAll(int descriptor, std::string_view bytes);

// Why the last of the calls above that failed on this thread did; ask right after it.
FileError LastFileError();

}  // namespace vanteo
