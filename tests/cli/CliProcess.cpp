/*
 * Starts the command line program for the tests and collects what it leaves behind. Both entry
 * points create a temporary directory, build the argument list with CliArgv and hand it to Spawn,
 * which redirects the standard files, waits for the end and reads the error text. RunCli then adds
 * the output, RunCliOnFile the peak memory. Since the results lie in the temporary directory, they
 * must be read before it goes out of scope.
 */
#include "CliProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Utf16.h"

namespace vanteo::test {
namespace {

// Binary, so that line ends arrive unchanged. A file that cannot be opened reads as empty.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Ties the setup and release of the spawn actions to a scope, so they are also released when Spawn
// throws. Copying is off because two objects would destroy the same actions.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    SpawnActions(SpawnActions&&) = delete;
    SpawnActions& operator=(SpawnActions&&) = delete;

    void Open(int descriptor, const std::string& path, int flags) {
        // The mode 0600 matters only when the flags create a file.
        posix_spawn_file_actions_addopen(&actions_, descriptor, path.c_str(), flags, 0600);
    }
    [[nodiscard]] const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Runs `argv` (the program first) with the three standard files redirected.
CliOutcome Spawn(std::vector<std::string> argv, const std::string& inputPath,
                 const std::string& outputPath, const std::string& errorPath) {
    SpawnActions actions;
    actions.Open(STDIN_FILENO, inputPath, O_RDONLY);
    actions.Open(STDOUT_FILENO, outputPath, O_WRONLY | O_CREAT | O_TRUNC);
    actions.Open(STDERR_FILENO, errorPath, O_WRONLY | O_CREAT | O_TRUNC);

    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    // posix_spawn wants writable character pointers with a null at the end. They point into argv,
    // which is taken by value and must not change from here on.
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    pid_t child = 0;
    // The error is the return value; posix_spawn does not report it through errno. The program is
    // given by path and is not searched for in PATH.
    const int failed =
        posix_spawn(&child, argv.front().c_str(), actions.Get(), nullptr, pointers.data(), environ);
    if (failed != 0) {
        throw std::system_error(failed, std::generic_category(), "posix_spawn");
    }
    int waitStatus = 0;
    // A signal can interrupt the wait without the child having ended, so that case just waits
    // again.
    while (waitpid(child, &waitStatus, 0) < 0) {
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        }
    }
    CliOutcome outcome;
    // A death by signal becomes 128 plus its number, as in a shell: signal 11 gives 139.
    outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    // Complete by now, as the child has ended. The output is left to the caller: it may be
    // /dev/full, which can be read without end.
    outcome.err = ReadAll(errorPath);
    return outcome;
}

// Catches "-j", "-j4" and long forms that start with "--j".
bool GivesJobs(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument.starts_with("-j") || argument.starts_with("--j");
    });
}

// VANTEO_TEST_JOBS runs every test with that many threads, unless it sets its own: so one run
// of the tests covers a single thread and another several, whatever the machine has.
std::vector<std::string> CliArgv(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{VANTEO_CLI_PATH};
    const char* const jobs = std::getenv("VANTEO_TEST_JOBS");
    if (jobs != nullptr && !GivesJobs(arguments)) {
        // Goes in front of the test's own arguments, and so before the command word.
        argv.insert(argv.end(), {"-j", jobs});
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vanteo-cli-test-XXXXXX");
    // mkdtemp replaces the six X in place, so the real name is in the pattern only after this
    // call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    // The unnamed stream is closed at the end of this statement, so the content is on file before
    // the path is returned and a program reads it.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

// Native programs receive the argument bytes as they are. Under Wine they pass through UTF-16, so
// only valid UTF-8 survives the way, and a test with other bytes would check something else.
bool ReachTheProgramUnchanged(const std::vector<std::string>& arguments) {
    return !UnderWine || std::all_of(arguments.begin(), arguments.end(), [](const std::string& a) {
        return Utf8ToUtf16(a).has_value();
    });
}

CliOutcome RunCli(const std::vector<std::string>& arguments, const std::string& input) {
    const TempDir dir;
    const std::string outputPath = dir.Path() / "stdout";
    CliOutcome outcome =
        Spawn(CliArgv(arguments), dir.Write("stdin", input), outputPath, dir.Path() / "stderr");
    // Read while dir still exists; its destructor deletes the file on return.
    outcome.out = ReadAll(outputPath);
    return outcome;
}

CliOutcome RunCliOnFile(const std::vector<std::string>& arguments, const std::string& inputPath,
                        const std::string& outputPath) {
    const TempDir dir;
    // The peak memory that wait4 reports for a child includes that of the process it was
    // started from: this test holds far more than the program. GNU time is small.
    const std::string peakPath = dir.Path() / "peak";
    // "%M" writes the peak in KiB to the file after -o. -q keeps the note about a non-zero exit
    // status out of it, which would otherwise stand before the number and make std::stol fail.
    std::vector<std::string> argv{"/usr/bin/time", "-q", "-f", "%M", "-o", peakPath};
    const std::vector<std::string> cli = CliArgv(arguments);
    argv.insert(argv.end(), cli.begin(), cli.end());
    // The status is that of the program, which time passes on. The output is not read back, as it
    // can be large or go to a device.
    CliOutcome outcome = Spawn(argv, inputPath, outputPath, dir.Path() / "stderr");
    outcome.maxResidentKiB = std::stol(ReadAll(peakPath));
    return outcome;
}

}  // namespace vanteo::test
