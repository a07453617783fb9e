#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <optional>
#include <random>

#include "platform/FileNameWindows.h"
#include "platform/FileReplacement.h"

namespace vanteo {
namespace {

std::filesystem::path TargetPath(const std::string& utf8Name) {
    _doserrno = 0;  // so that LastFileError tells the runtime's own errors from the system's
    if (utf8Name.empty()) {
        errno = ENOENT;
        return {};
    }
    const std::optional<std::wstring> name = WideFileName(utf8Name);
    return name ? std::filesystem::path(*name) : std::filesystem::path();
}

// Hidden, and in the same folder, so that the rename stays on one volume.
FileDescriptor CreateTemporary(const std::filesystem::path& target,
                               std::filesystem::path& temporary) {
    if (target.empty()) {
        return FileDescriptor(-1);  // errno tells why
    }
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            target.parent_path() /
            (L"." + target.filename().wstring() + L".vanteo-" + std::to_wstring(random()));
        FileDescriptor file(::_wopen(candidate.c_str(),
                                     _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                     _S_IREAD | _S_IWRITE));
        if (file.IsOpen()) {
            SetFileAttributesW(candidate.c_str(), FILE_ATTRIBUTE_HIDDEN);
            temporary = candidate;
            return file;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return FileDescriptor(-1);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& utf8Name)
    : targetPath_(TargetPath(utf8Name)), file_(CreateTemporary(targetPath_, temporaryPath_)) {}

FileReplacement::~FileReplacement() {
    if (!committed_ && !temporaryPath_.empty()) {
        file_.Close();  // an open file cannot be deleted
        DeleteFileW(temporaryPath_.c_str());
    }
}

bool FileReplacement::Commit() {
    if (!file_.IsOpen() || ::_commit(file_.Get()) != 0 || !file_.Close()) {
        return false;
    }
    // Not hidden once it has the file's name; a file that is read-only refuses the rename.
    SetFileAttributesW(temporaryPath_.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (MoveFileExW(temporaryPath_.c_str(), targetPath_.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        _doserrno = GetLastError();  // LastFileError words it
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace vanteo
