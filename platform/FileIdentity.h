#pragma once

#include <cstdint>
#include <optional>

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

// Wine reports volume serial 0 for the standard handles, so 0 stands for any volume there.
inline bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.index == b.index && (a.volume == b.volume || a.volume == 0 || b.volume == 0);
}

}  // namespace vanteo
