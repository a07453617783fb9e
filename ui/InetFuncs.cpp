#include "ui/InetFuncs.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

namespace vanteo {
namespace {

constexpr const char* Launcher = "xdg-open";
constexpr std::chrono::milliseconds PollInterval{50};
// Once the wait is over, the launcher is only reaped when it ends.
constexpr std::chrono::milliseconds ReapInterval{1000};

class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }

    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    SpawnAttributes(SpawnAttributes&&) = delete;
    SpawnAttributes& operator=(SpawnAttributes&&) = delete;

    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
};

// In a session of its own, so that neither this program's end nor its terminal's takes the
// browser along; with no signal blocked, whatever this thread blocks. -1 when it cannot start.
pid_t StartLauncher(QByteArray address) {
    SpawnAttributes attributes;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(attributes.get(), &noSignals);
    posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    std::string program = Launcher;
    std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
    pid_t launcher = -1;
    const int error =
        posix_spawnp(&launcher, Launcher, nullptr, attributes.get(), arguments.data(), environ);
    return error == 0 ? launcher : -1;
}

// Watches one launcher from the event loop until it ends, so the window never waits for it.
class LaunchWatch final : public QObject {
public:
    LaunchWatch(pid_t launcher, QObject& context, std::function<void()> failed,
                std::chrono::milliseconds wait)
        : QObject(&context), launcher_(launcher), failed_(std::move(failed)), wait_(wait) {
        // By this name one sees whether a launcher is still watched; the watch ends with it.
        setObjectName(QStringLiteral("LaunchWatch"));
        connect(&poll_, &QTimer::timeout, this, [this] { check(); });
        since_.start();
        poll_.start(PollInterval);
    }

private:
    // Once the wait is over, no end of the launcher counts as a failure any more.
    void check() {
        if (failed_ && since_.hasExpired(wait_.count())) {
            failed_ = nullptr;
            poll_.setInterval(ReapInterval);
        }
        int status = 0;
        const pid_t ended = waitpid(launcher_, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR)) {
            return;
        }
        poll_.stop();
        const std::function<void()> failed = std::exchange(failed_, nullptr);
        deleteLater();
        // Any other answer than the launcher's end means it is no longer ours to ask.
        const bool endedInFailure =
            ended == launcher_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (failed && endedInFailure) {
            failed();
        }
    }

    const pid_t launcher_;
    std::function<void()> failed_;
    const std::chrono::milliseconds wait_;
    QElapsedTimer since_;
    QTimer poll_;
};

}  // namespace

void OpenInBrowser(const QString& address, QObject& context, std::function<void()> failed,
                   std::chrono::milliseconds wait) {
    const pid_t launcher = StartLauncher(address.toUtf8());
    if (launcher < 0) {
        failed();
        return;
    }
    new LaunchWatch(launcher, context, std::move(failed), wait);
}

}  // namespace vanteo
