#include "platform/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vanteo {
namespace {

// A NUL would cut the message short where it is shown as a C string.
std::string Printable(const std::string& fileName) {
    std::string printable;
    for (const char c : fileName) {
        printable += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    return printable;
}

std::string Describe(const char* what, const std::string& fileName, int error) {
    return std::string(what) + " \"" + Printable(fileName) + "\": " + std::strerror(error);
}

int OpenForReading(const std::string& fileName) {
    // The system call would stop at a NUL and open some other file.
    if (fileName.find('\0') != std::string::npos) {
        throw EFOpenError(Describe("Cannot open file", fileName, EINVAL));
    }
    const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw EFOpenError(Describe("Cannot open file", fileName, errno));
    }
    // A directory opens here and fails only at the first read; Windows refuses to open it. Asked
    // of the descriptor, not the name, which may point elsewhere by now.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        throw EFOpenError(Describe("Cannot open file", fileName, EISDIR));
    }
    return descriptor;
}

}  // namespace

TFileStream::TFileStream(std::string fileName)
    : fileName_(std::move(fileName)), descriptor_(OpenForReading(fileName_)) {}

TFileStream::~TFileStream() {
    ::close(descriptor_);
}

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
    if (count <= 0) {
        return 0;
    }
    for (;;) {
        const ssize_t read = ::read(descriptor_, buffer, static_cast<std::size_t>(count));
        if (read >= 0) {
            return static_cast<std::int32_t>(read);
        }
        if (errno != EINTR) {
            throw EReadError(Describe("Cannot read file", fileName_, errno));
        }
    }
}

}  // namespace vanteo
