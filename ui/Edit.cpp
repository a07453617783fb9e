/*
 * Handles word moves by keyboard itself, swallows the middle mouse button and leaves all other
 * keys and clicks to QLineEdit. Press, release and double click each filter that button, so the
 * base class never sees part of a middle click.
 */
#include "ui/Edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/BlankRuns.h"

namespace vanteo {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const std::optional<WordMove> move = WordMoveOf(*event);
    if (!move) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int from = cursorPosition();
    const qsizetype to =
        move->forward ? NextWordStart(text(), from) : PreviousWordStart(text(), from);
    // The step is signed: from 10 to 4 gives -6, which moves the caret back.
    cursorForward(move->select, static_cast<int>(to) - from);
}

// The middle button neither places the caret nor pastes.
void Edit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mousePressEvent(event);
    }
}

void Edit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mouseReleaseEvent(event);
    }
}

void Edit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mouseDoubleClickEvent(event);
    }
}

}  // namespace vanteo
