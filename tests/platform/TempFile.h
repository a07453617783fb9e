#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vanteo::testing {

// A file with the given bytes under a unique name, removed again at the end of the test.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vanteo-XXXXXX").string();
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0) {
            throw std::runtime_error("mkstemp failed");
        }
        path_ = pattern;
        const bool written =
            ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(descriptor);
        if (!written) {
            std::filesystem::remove(path_);
            throw std::runtime_error("cannot fill " + path_);
        }
    }
    ~TempFile() { std::filesystem::remove(path_); }

    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    TempFile(TempFile&&) = delete;
    TempFile& operator=(TempFile&&) = delete;

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A file name in a fresh private directory, so that nothing can exist under it.
class MissingFile {
public:
    MissingFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vanteo-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        directory_ = pattern;
        path_ = (directory_ / "missing").string();
    }
    ~MissingFile() { std::filesystem::remove(directory_); }

    MissingFile(const MissingFile&) = delete;
    MissingFile& operator=(const MissingFile&) = delete;
    MissingFile(MissingFile&&) = delete;
    MissingFile& operator=(MissingFile&&) = delete;

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    std::filesystem::path directory_;
    std::string path_;
};

}  // namespace vanteo::testing
