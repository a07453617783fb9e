/*
 * Identifies a file by device and inode from its status, taken from a descriptor or a name; both
 * ways share one filter.
 */
#include <sys/stat.h>

#include "platform/FileIdentity.h"

namespace vanteo {
namespace {

std::optional<FileIdentity> IdentityOfStatus(const struct stat& status) {
    // Directories and block devices pass this filter and do get an identity.
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 ? IdentityOfStatus(status) : std::nullopt;
}

// `stat` follows symbolic links, so a link and its target give the same identity.
std::optional<FileIdentity> IdentityOfNamed(const std::string& utf8Name) {
    struct stat status {};
    // A NUL would end the name early and name some other file.
    return utf8Name.find('\0') == std::string::npos && ::stat(utf8Name.c_str(), &status) == 0
               ? IdentityOfStatus(status)
               : std::nullopt;
}

}  // namespace vanteo
