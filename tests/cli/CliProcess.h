#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vanteo::test {

// A directory of its own for one test, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&&) = delete;
    TempDir& operator=(TempDir&&) = delete;

    // Writes `content` to a file `name` in the directory and answers its path.
    [[nodiscard]] std::string Write(const std::string& name, const std::string& content) const;
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct CliOutcome {
    int status = -1;  // the exit status, or 128 + signal
    std::string out;
    std::string err;
    long maxResidentKiB = 0;  // RunCliOnFile only
};

// Runs the real vanteo-cli with `arguments` and `input` on its standard input.
CliOutcome RunCli(const std::vector<std::string>& arguments, const std::string& input = {});

// Like RunCli, with standard input from the file `inputPath` and standard output going to
// `outputPath`, not kept; also measures the peak memory.
CliOutcome RunCliOnFile(const std::vector<std::string>& arguments, const std::string& inputPath,
                        const std::string& outputPath = "/dev/null");

// Whether the program under test is the Windows build, run under Wine.
#ifdef VANTEO_CLI_UNDER_WINE
inline constexpr bool UnderWine = true;
#else
inline constexpr bool UnderWine = false;
#endif

// Whether the arguments can reach the program as they are: a Windows command line is UTF-16, so
// bytes that are not UTF-8 become other characters on the way there.
bool ReachTheProgramUnchanged(const std::vector<std::string>& arguments);

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace vanteo::test
