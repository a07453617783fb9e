/*
 * Splits the process's own command line into UTF-16 arguments and converts them to UTF-8, ignoring
 * the argc and argv it is given.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cwchar>
#include <memory>
#include <string>
#include <system_error>

#include "platform/ProgramArguments.h"
#include "platform/Utf16.h"

namespace vanteo {
namespace {

// The pointer array and its strings share one block, so a single LocalFree releases both.
struct LocalMemoryRelease {
    void operator()(wchar_t** memory) const { LocalFree(static_cast<void*>(memory)); }
};

}  // namespace

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalMemoryRelease> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CommandLineToArgvW");
    }
    std::vector<std::string> utf8;
    // Entry 0 is the program's name. The strings are copied while `arguments` still owns the
    // block.
    for (int i = 1; i < count; ++i) {
        const wchar_t* const argument = arguments.get()[i];
        utf8.push_back(Utf16ToUtf8(std::u16string(argument, argument + std::wcslen(argument))));
    }
    return utf8;
}

}  // namespace vanteo
