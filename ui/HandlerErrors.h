#pragma once

#include <QString>
#include <exception>

namespace vanteo {

void ShowHandlerError(const QString& message);

// Qt cannot carry an exception out of an event handler. Like the Windows default, an error
// that escapes a handler is shown in a message box and the program goes on.
template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowHandlerError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowHandlerError(QString());
    }
}

}  // namespace vanteo
