#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileIo.h"
#include "platform/StopWakePosix.h"

namespace vanteo {

FileDescriptor::~FileDescriptor() {
    Close();
}

bool FileDescriptor::Close() {
    return !IsOpen() || ::close(std::exchange(descriptor_, -1)) == 0;
}

FileDescriptor OpenForReading(const std::string& utf8Name) {
    // The system call would stop at a NUL and open some other file.
    if (utf8Name.find('\0') != std::string::npos) {
        errno = EINVAL;
        return FileDescriptor(-1);
    }
    {
        FileDescriptor file(::open(utf8Name.c_str(), O_RDONLY | O_CLOEXEC));
        // A directory opens here and fails only at the first read; Windows refuses to open it.
        // Asked of the descriptor, not the name, which may point elsewhere by now.
        struct stat status {};
        if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            return file;
        }
    }
    errno = EISDIR;  // after the close, which may touch errno
    return FileDescriptor(-1);
}

std::ptrdiff_t ReadSome(int descriptor, char* buffer, std::size_t size) {
    if (!WaitForInputOrStop(descriptor)) {
        errno = EINTR;
        return -1;
    }
    ssize_t read = 0;
    do {
        read = ::read(descriptor, buffer, size);
    } while (read < 0 && errno == EINTR);
    return read;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

FileError LastFileError() {
    return FileErrorOfErrno(errno);
}

}  // namespace vanteo
