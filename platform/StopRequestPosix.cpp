#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/StopRequest.h"
#include "platform/StopWakePosix.h"

namespace vanteo {
namespace {

constexpr std::array<int, 3> StopSignals = {SIGINT, SIGTERM, SIGHUP};

// A signal handler reaches only globals.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> stopExitStatus{0};
static_assert(std::atomic<int>::is_always_lock_free, "touched in a signal handler");

// A signal may land on any thread, not the one blocked in read(), so the handler also writes
// to a pipe that the reader polls beside its input (the self-pipe trick): the stop takes effect
// even while a pipe that stays open gives nothing.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<int, 2> wakePipe = {-1, -1};

struct PreviousAction {
    bool replaced = false;
    struct sigaction action {};
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::array<PreviousAction, StopSignals.size()> previousActions;

void NoteStop(int signal) {
    const int savedErrno = errno;
    int none = 0;
    stopExitStatus.compare_exchange_strong(none, 128 + signal);
    const char wake = 0;
    // Full or not, the pipe is readable, which is all the reader looks for.
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &wake, 1);
    errno = savedErrno;
}

}  // namespace

StopRequests::StopRequests() {
    if (::pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe = {-1, -1};
        return;  // the signals keep their default: stopping still works, only less tidily
    }
    struct sigaction stop {};
    stop.sa_handler = NoteStop;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    for (std::size_t i = 0; i < StopSignals.size(); ++i) {
        PreviousAction& previous = previousActions[i];
        if (::sigaction(StopSignals[i], nullptr, &previous.action) == 0 &&
            previous.action.sa_handler != SIG_IGN) {  // NOLINT: the C library's macro
            previous.replaced = ::sigaction(StopSignals[i], &stop, nullptr) == 0;
        }
    }
}

StopRequests::~StopRequests() {
    for (std::size_t i = 0; i < StopSignals.size(); ++i) {
        if (previousActions[i].replaced) {
            ::sigaction(StopSignals[i], &previousActions[i].action, nullptr);
        }
    }
    for (int& end : wakePipe) {
        if (end >= 0) {
            ::close(end);
        }
        end = -1;
    }
}

int StopExitStatus() {
    return stopExitStatus.load();
}

bool WaitForInputOrStop(int descriptor) {
    if (wakePipe[0] < 0) {
        return true;
    }
    std::array<pollfd, 2> watched = {{{descriptor, POLLIN, 0}, {wakePipe[0], POLLIN, 0}}};
    for (;;) {
        if (StopExitStatus() != 0) {
            return false;
        }
        const int ready = ::poll(watched.data(), watched.size(), -1);
        if (ready > 0) {
            return watched[1].revents == 0;
        }
        if (errno != EINTR) {
            return true;  // the read that follows tells what is wrong
        }
    }
}

}  // namespace vanteo
