#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace vanteo::testing {

// The name as the platform layer takes it: UTF-8 on every system.
inline std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}

// A fresh directory of its own under the system's temporary folder, removed with everything in
// it at the end of the test.
class TempDirectory {
public:
    TempDirectory() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("vanteo-" + std::to_string(random()) + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) {
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary directory");
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    TempDirectory(TempDirectory&&) = delete;
    TempDirectory& operator=(TempDirectory&&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file with the given bytes, removed again at the end of the test.
class TempFile {
public:
    explicit TempFile(const std::string& bytes) : path_(Utf8Name(directory_.Path() / "data")) {
        std::ofstream file(directory_.Path() / "data", std::ios::binary);
        if (!(file << bytes) || !file.flush()) {
            throw std::runtime_error("cannot fill " + path_);
        }
    }

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    TempDirectory directory_;
    std::string path_;
};

// A file name in a fresh private directory, so that nothing can exist under it.
class MissingFile {
public:
    MissingFile() : path_(Utf8Name(directory_.Path() / "missing")) {}

    [[nodiscard]] const std::string& Path() const { return path_; }

private:
    TempDirectory directory_;
    std::string path_;
};

}  // namespace vanteo::testing
