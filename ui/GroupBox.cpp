/*
 * Gives the box a frame style of its own and sends the caption's shortcut to the widget that
 * acceleratorTarget finds; without one, QGroupBox handles it.
 */
#include "ui/GroupBox.h"

#include <QEvent>
#include <QStyle>
#include <QStyleFactory>

namespace vanteo {

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    // The style draws only the box itself; the fields inside keep the application's style.
    if (QStyle* const framed = QStyleFactory::create(QStringLiteral("Windows"))) {
        // setStyle takes no ownership, so the box becomes the parent that deletes the style.
        framed->setParent(this);
        setStyle(framed);
    }
}

bool GroupBox::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        if (QWidget* const target = acceleratorTarget()) {
            target->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QGroupBox::event(event);
}

QWidget* GroupBox::acceleratorTarget() const {
    // The focus chain is a ring through the whole window; the walk stops at the first widget
    // outside the box.
    for (QWidget* child = nextInFocusChain(); child != this && isAncestorOf(child);
         child = child->nextInFocusChain()) {
        if ((child->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && child->isVisibleTo(this) &&
            child->isEnabled()) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace vanteo
