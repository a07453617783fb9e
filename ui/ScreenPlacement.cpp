/*
 * Centres a window within its screen's available area.
 */
#include "ui/ScreenPlacement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace vanteo {

void CenterOnScreen(QWidget& window) {
    const QScreen* const screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    // move() places the frame's corner, so the title bar and borders must count.
    QRect placed = window.frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    window.move(placed.topLeft());
}

}  // namespace vanteo
