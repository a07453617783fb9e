#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <utility>

#include "ui/InetFuncs.h"

namespace vanteo {

// The shell hands the address to whatever browser the user has chosen as the default and
// answers at once; an answer above 32 says that it did. Nothing is left to watch.
void OpenInBrowser(const QString& address, QObject& /*context*/, std::function<void()> failed,
                   std::chrono::milliseconds /*wait*/) {
    const std::wstring wideAddress = address.toStdWString();
    const HINSTANCE answer =
        ShellExecuteW(nullptr, L"open", wideAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    if (reinterpret_cast<INT_PTR>(answer) <= 32) {
        failed();
    }
}

}  // namespace vanteo
