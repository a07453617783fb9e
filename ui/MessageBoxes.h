#pragma once

#include <QMessageBox>
#include <QString>

namespace vanteo {

// The simple message box: modal, captioned with the application title, one "OK" button,
// centred on the screen.
void ShowMessage(const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);

}  // namespace vanteo
