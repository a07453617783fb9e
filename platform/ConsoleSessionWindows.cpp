#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/ConsoleSession.h"
#include "platform/FileIo.h"

namespace vanteo {

// The console's code page belongs to the console, not to this process: it is put back.
ConsoleSession::ConsoleSession() : previousOutputCodePage_(GetConsoleOutputCP()) {
    for (const int descriptor : {StandardInput, StandardOutput, StandardError}) {
        ::_setmode(descriptor, _O_BINARY);
    }
    if (previousOutputCodePage_ != 0) {
        SetConsoleOutputCP(CP_UTF8);
    }
}

ConsoleSession::~ConsoleSession() {
    if (previousOutputCodePage_ != 0) {
        SetConsoleOutputCP(previousOutputCodePage_);
    }
}

}  // namespace vanteo
