#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileReplacement.h"

namespace vanteo {
namespace {

// The bits of the file that is to be replaced, or those a new file gets.
mode_t ModeFor(const std::filesystem::path& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0) {
        return status.st_mode & 07777U;
    }
    // The mask can only be read by setting it; the program runs no other thread yet.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666U & ~mask;
}

// Hidden, and in the same folder, so that the rename stays on one file system and is atomic.
FileDescriptor CreateTemporary(const std::filesystem::path& target,
                               std::filesystem::path& temporary) {
    // The system calls would stop at a NUL and write some other file.
    if (target.empty() || target.native().find('\0') != std::string::npos) {
        errno = target.empty() ? ENOENT : EINVAL;
        return FileDescriptor(-1);
    }
    std::string pattern =
        target.parent_path() / ("." + target.filename().string() + ".vanteo-XXXXXX");
    FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!file.IsOpen()) {
        return file;
    }
    if (::fchmod(file.Get(), ModeFor(target)) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        errno = error;
        return FileDescriptor(-1);
    }
    temporary = pattern;
    return file;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& utf8Name)
    : targetPath_(utf8Name), file_(CreateTemporary(targetPath_, temporaryPath_)) {}

FileReplacement::~FileReplacement() {
    if (!committed_ && !temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
    }
}

bool FileReplacement::Commit() {
    if (!file_.IsOpen() || ::fsync(file_.Get()) != 0 || !file_.Close() ||
        ::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace vanteo
