#include "ui/AltChords.h"

#include <QKeyEvent>
#include <QWidget>

namespace vanteo {

// Shortcuts have had their turn before a key press reaches any receiver.
bool AltChordFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* const key = dynamic_cast<const QKeyEvent*>(event);
        const auto* const widget = qobject_cast<const QWidget*>(watched);
        // Ctrl+Alt is how Windows reports AltGr, which does type. Every widget that takes typed
        // text, an editable combo box included, takes input methods.
        if (key != nullptr && key->modifiers().testFlag(Qt::AltModifier) &&
            !key->modifiers().testFlag(Qt::ControlModifier) && !key->text().isEmpty() &&
            widget != nullptr && widget->testAttribute(Qt::WA_InputMethodEnabled)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vanteo
