/*
 * Shows an error as a critical message box, with a fixed text for an empty message.
 */
#include "ui/HandlerErrors.h"

#include "ui/MessageBoxes.h"

namespace vanteo {

void ShowHandlerError(const QString& message) {
    ShowMessage(message.isEmpty() ? QStringLiteral("Unbekannter Fehler") : message,
                QMessageBox::Critical);
}

}  // namespace vanteo
