#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "ui/InetFuncs.h"

namespace vanteo {

// The shell hands the address to whatever browser the user has chosen as the default; an
// answer above 32 says that it did.
bool OpenInBrowser(const QString& address) {
    const std::wstring wideAddress = address.toStdWString();
    const HINSTANCE answer =
        ShellExecuteW(nullptr, L"open", wideAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    return reinterpret_cast<INT_PTR>(answer) > 32;
}

}  // namespace vanteo
