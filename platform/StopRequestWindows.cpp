#include <windows.h>

#include <atomic>

#include "platform/StopRequest.h"

namespace vanteo {
namespace {

constexpr int StopExit = 130;  // as a POSIX shell reports SIGINT

std::atomic<int> stopExitStatus{0};
static_assert(std::atomic<int>::is_always_lock_free, "touched from the console's own thread");

// Runs on a thread of its own that the console starts. Reading is not disturbed: how standard
// input is read stays as it is, and the reader looks at the note between chunks and records.
BOOL WINAPI NoteStop(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            stopExitStatus.store(StopExit);
            return TRUE;
        case CTRL_CLOSE_EVENT:
            stopExitStatus.store(StopExit);
            // The process ends as soon as this returns; until the system's own time limit,
            // the main thread may still remove its temporary file and end the process itself.
            Sleep(INFINITE);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

StopRequests::StopRequests() {
    SetConsoleCtrlHandler(NoteStop, TRUE);
}

StopRequests::~StopRequests() {
    SetConsoleCtrlHandler(NoteStop, FALSE);
}

int StopExitStatus() {
    return stopExitStatus.load();
}

}  // namespace vanteo
