/*
 * Swaps the top of Qt's override cursor stack in place instead of pushing another entry.
 */
#include "ui/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vanteo {

void SetScreenCursor(Qt::CursorShape shape) {
    if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
}

void ResetScreenCursor() {
    // Cursors pushed elsewhere may be stacked too, so restore until none remains.
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace vanteo
