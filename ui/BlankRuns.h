#pragma once

#include <QChar>
#include <QString>
#include <optional>

class QKeyEvent;

namespace vanteo {

// Words as the window takes them with the mouse and the keyboard: runs of characters that are
// not blanks, so that a Base64 value with its "/", "+" and "=" is one word, where Qt's words
// end at each of them. Line ends count as blanks.
bool IsBlank(QChar character);

// Where a move to the next word goes from `position` in `line` (Ctrl+Right): past the rest of
// the run it stands in and the blanks after it, at most to the line's end.
qsizetype NextWordStart(const QString& line, qsizetype position);

// Where a move to the previous word goes (Ctrl+Left): back over blanks, then to the start of
// the run before them.
qsizetype PreviousWordStart(const QString& line, qsizetype position);

// A key that moves the caret by a word: Ctrl+Right forward, Ctrl+Left back, with Shift
// selecting as it goes.
struct WordMove {
    bool forward = true;
    bool select = false;
};

// The word move that `key` asks for, if it asks for one.
std::optional<WordMove> WordMoveOf(const QKeyEvent& key);

}  // namespace vanteo
