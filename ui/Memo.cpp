#include "ui/Memo.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vanteo {
namespace {

// Line ends count as blanks: the document answers a paragraph separator there.
bool IsBlank(QChar character) {
    return character.isSpace();
}

// Each end of the selection that lies inside a run of non-blank characters moves out to the
// run's end; the anchor stays on the side where the selection began.
QTextCursor WidenedToRuns(QTextCursor cursor) {
    if (!cursor.hasSelection()) {
        return cursor;
    }
    const QTextDocument& text = *cursor.document();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    if (!IsBlank(text.characterAt(start))) {
        while (start > 0 && !IsBlank(text.characterAt(start - 1))) {
            --start;
        }
    }
    if (!IsBlank(text.characterAt(end - 1))) {
        while (end < text.characterCount() - 1 && !IsBlank(text.characterAt(end))) {
            ++end;
        }
    }
    const bool forward = cursor.anchor() <= cursor.position();
    cursor.setPosition(forward ? start : end);
    cursor.setPosition(forward ? end : start, QTextCursor::KeepAnchor);
    return cursor;
}

}  // namespace

void Memo::mousePressEvent(QMouseEvent* event) {
    selectingRuns_ = false;
    QPlainTextEdit::mousePressEvent(event);
}

// Qt's own handling first: it arms the third click that selects the line.
void Memo::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int hit = characterUnder(event->position().toPoint());
    if (hit < 0) {
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(hit);
    cursor.setPosition(hit + 1, QTextCursor::KeepAnchor);
    setTextCursor(WidenedToRuns(cursor));
    selectingRuns_ = true;
}

// While the button stays down Qt extends the selection by its own words; they become runs.
void Memo::mouseMoveEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseMoveEvent(event);
    if (selectingRuns_ && event->buttons().testFlag(Qt::LeftButton)) {
        setTextCursor(WidenedToRuns(textCursor()));
    }
}

// The document position of the non-blank character under the pointer, or -1.
int Memo::characterUnder(QPoint point) const {
    const QTextCursor nearest = cursorForPosition(point);
    const QString line = nearest.block().text();
    int index = nearest.positionInBlock();
    // The nearest character boundary may lie behind the character that the pointer is on.
    if (point.x() < cursorRect(nearest).x()) {
        --index;
    }
    if (index < 0 || index >= line.size() || IsBlank(line[index])) {
        return -1;
    }
    return nearest.block().position() + index;
}

}  // namespace vanteo
