#pragma once

namespace vanteo {

// While it lives, a request to stop (POSIX: SIGINT, SIGTERM, SIGHUP; Windows: Ctrl+C,
// Ctrl+Break, closing the console) is only noted instead of ending the process, so that the
// program can stop at a record boundary and leave no half-written file. A signal ignored at
// start (nohup) stays ignored. There is one per process; its end restores what was before.
class StopRequests {
public:
    StopRequests();
    ~StopRequests();

    StopRequests(const StopRequests&) = delete;
    StopRequests& operator=(const StopRequests&) = delete;
    StopRequests(StopRequests&&) = delete;
    StopRequests& operator=(StopRequests&&) = delete;
};

// 0 while no stop was requested; after one, the exit status that tells of it: 128 + the
// signal's number (Windows: 130, as for Ctrl+C). Any thread may ask.
int StopExitStatus();

}  // namespace vanteo
