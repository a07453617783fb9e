#include "ui/Memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/BlankRuns.h"

namespace vanteo {
namespace {

// Each end of the selection that lies inside a run of non-blank characters moves out to the
// run's end; the anchor stays on the side where the selection began.
QTextCursor WidenedToRuns(QTextCursor cursor) {
    if (!cursor.hasSelection()) {
        return cursor;
    }
    const QTextDocument& text = *cursor.document();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    // The document answers a paragraph separator at a line end, which counts as a blank.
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

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
}

// An undo step of the program's would take a report apart, and the steps before it no longer
// fit the text.
void Memo::appendByProgram(const QString& text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    document()->clearUndoRedoStacks();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void Memo::keyPressEvent(QKeyEvent* event) {
    const std::optional<WordMove> move = WordMoveOf(*event);
    if (!move) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    moveByWord(*move);
}

// A line end is a stop of its own: Ctrl+Right from a value's start takes the value and no more.
void Memo::moveByWord(WordMove move) {
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const QString line = block.text();
    const int inLine = cursor.positionInBlock();
    int target = cursor.position();
    if (move.forward) {
        if (inLine < line.size()) {
            target = block.position() + static_cast<int>(NextWordStart(line, inLine));
        } else if (block.next().isValid()) {
            target = block.next().position();
        }
    } else if (inLine > 0) {
        target = block.position() + static_cast<int>(PreviousWordStart(line, inLine));
    } else if (block.previous().isValid()) {
        const QString above = block.previous().text();
        target =
            block.previous().position() + static_cast<int>(PreviousWordStart(above, above.size()));
    }
    cursor.setPosition(target, move.select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

void Memo::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        return;
    }
    selectingRuns_ = false;
    // A press inside the selection starts a new one instead of a drag.
    if (event->button() == Qt::LeftButton && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QPlainTextEdit::mousePressEvent(event);
}

void Memo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton) {
        QPlainTextEdit::mouseReleaseEvent(event);
    }
}

// Qt's own handling first: it arms the third click that selects the line.
void Memo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        return;
    }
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

QMimeData* Memo::createMimeDataFromSelection() const {
    auto* const copied = new QMimeData;
    copied->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return copied;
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
