#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vanteo {

// What tells one file on the system from every other, so that an input that is also the
// output can be found whatever names lead to it.
struct FileIdentity {
    std::uint64_t volume = 0;  // POSIX: the device; Windows: the volume serial number
    std::uint64_t index = 0;   // POSIX: the inode; Windows: the file index
};

// The identity of an open file; none for pipes, terminals and character devices such as
// /dev/null or NUL, which can be read and written at once without harm, and when the system
// cannot tell.
std::optional<FileIdentity> IdentityOf(int descriptor);

// The same for a file named in UTF-8, which is not opened for it: opening a named pipe would
// wait for its writer, and closing it again would end what the writer sends.
std::optional<FileIdentity> IdentityOfNamed(const std::string& utf8Name);

// Wine reports volume serial 0 for the standard handles, so 0 stands for any volume there.
inline bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.index == b.index && (a.volume == b.volume || a.volume == 0 || b.volume == 0);
}

}  // namespace vanteo
