#pragma once

#include <QString>
#include <chrono>
#include <functional>

class QObject;

namespace vanteo {

// How long the launcher has to report a failure. One still running then has handed the address
// on: a launcher may stay as long as the browser that it started.
inline constexpr std::chrono::milliseconds BrowserLaunchWait{5000};

// Hands the address, as it is, to the desktop's launcher for the default web browser (xdg-open,
// found through PATH, as its one argument, without a shell; on Windows the shell). The launcher
// runs on its own and outlives this program. `failed` runs once when it cannot be started (at
// once) or when it ends with a failure within `wait` (later, from the event loop, while
// `context` lives); the Windows shell answers at once.
void OpenInBrowser(const QString& address, QObject& context, std::function<void()> failed,
                   std::chrono::milliseconds wait = BrowserLaunchWait);

}  // namespace vanteo
