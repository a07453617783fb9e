/*
 * Opens a named file for reading and hands out its bytes, turning failures of the system calls
 * into exceptions. The constructor either ends with an open descriptor or throws, so Read() needs
 * no check for one. Both failure paths build their message from the stored name and the errno of
 * the failed call.
 */
#include "platform/FileStream.h"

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

FileDescriptor OpenOrThrow(const std::string& fileName) {
    FileDescriptor file = OpenForReading(fileName);
    if (!file.IsOpen()) {
        // errno is passed by value, so the string work inside Describe cannot change the reason
        // reported.
        throw EFOpenError(Describe("Cannot open file", fileName, errno));
    }
    return file;
}

}  // namespace

// fileName_ is declared before file_ and so initialised first; the open reads the member, as the
// parameter has been moved from.
TFileStream::TFileStream(std::string fileName)
    : fileName_(std::move(fileName)), file_(OpenOrThrow(fileName_)) {}

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
    // Must precede the cast to std::size_t, which would turn -1 into a huge length.
    if (count <= 0) {
        return 0;
    }
    const std::ptrdiff_t read =
        ReadSome(file_.Get(), static_cast<char*>(buffer), static_cast<std::size_t>(count));
    if (read < 0) {
        throw EReadError(Describe("Cannot read file", fileName_, errno));
    }
    return static_cast<std::int32_t>(read);
}

}  // namespace vanteo
