#include "ui/Edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/BlankRuns.h"

namespace vanteo {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const bool next = event->matches(QKeySequence::MoveToNextWord) ||
                      event->matches(QKeySequence::SelectNextWord);
    const bool previous = event->matches(QKeySequence::MoveToPreviousWord) ||
                          event->matches(QKeySequence::SelectPreviousWord);
    if (!next && !previous) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool select = event->matches(QKeySequence::SelectNextWord) ||
                        event->matches(QKeySequence::SelectPreviousWord);
    const int from = cursorPosition();
    const qsizetype to = next ? NextWordStart(text(), from) : PreviousWordStart(text(), from);
    cursorForward(select, static_cast<int>(to) - from);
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
