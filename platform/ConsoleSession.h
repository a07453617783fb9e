#pragma once

namespace vanteo {

// Sets up the standard streams of a command-line program for its run: bytes pass unchanged
// (no CR LF translation), messages are UTF-8 on a console, system error texts come in the
// user's language where the system offers that. Undoes what outlives the process when it dies.
class ConsoleSession {
public:
    ConsoleSession();
    ~ConsoleSession();  // NOLINT(performance-trivially-destructible): it is not on Windows

    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;
    ConsoleSession(ConsoleSession&&) = delete;
    ConsoleSession& operator=(ConsoleSession&&) = delete;

private:
    unsigned previousOutputCodePage_ = 0;  // Windows: the console's, restored at the end
};

}  // namespace vanteo
