#pragma once

#include <filesystem>
#include <string>

#include "platform/FileIo.h"

namespace vanteo {

// A new version of a file, written to a hidden temporary file in the same folder and put in
// the file's place only by Commit(): until then, and whatever fails, the file stays as it
// was. The temporary file goes when this dies uncommitted.
class FileReplacement {
public:
    // Creates the temporary file, with the permission bits of the file it is to replace, or
    // those of a new file. When that fails, Descriptor() holds none and errno says why.
    explicit FileReplacement(const std::string& utf8Name);
    ~FileReplacement();

    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    FileReplacement(FileReplacement&&) = delete;
    FileReplacement& operator=(FileReplacement&&) = delete;

    [[nodiscard]] const FileDescriptor& Descriptor() const { return file_; }

    // Flushes what was written to the disk and renames the temporary file over the file:
    // false with errno set when that fails, which leaves the file as it was.
    bool Commit();

private:
    std::filesystem::path targetPath_;
    std::filesystem::path temporaryPath_;  // empty when it could not be made
    FileDescriptor file_;
    bool committed_ = false;
};

}  // namespace vanteo
