#include "ui/PushButton.h"

#include <QKeyEvent>
#include <QShortcutEvent>

namespace vanteo {

bool PushButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        const auto* const shortcutEvent = dynamic_cast<const QShortcutEvent*>(event);
        // An accelerator that several controls share only moves the focus, as Qt does it.
        if (shortcutEvent != nullptr && !shortcutEvent->isAmbiguous() &&
            shortcutEvent->key() == shortcut()) {
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace vanteo
