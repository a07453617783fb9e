/*
 * Finds where words start in one line, with blanks as the only borders, and tells which word move
 * a key asks for. A position is a gap between characters, from 0 to the line's size, and the scans
 * stop at these ends.
 */
#include "ui/BlankRuns.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace vanteo {

bool IsBlank(QChar character) {
    return character.isSpace();
}

// In "a+b/c= d==" a move from 0 goes to 7, and from 7 to the end at 10.
qsizetype NextWordStart(const QString& line, qsizetype position) {
    while (position < line.size() && !IsBlank(line[position])) {
        ++position;
    }
    while (position < line.size() && IsBlank(line[position])) {
        ++position;
    }
    return position;
}

qsizetype PreviousWordStart(const QString& line, qsizetype position) {
    // The character before the position decides, so from 7 the blank is skipped first and the move
    // ends at 0.
    while (position > 0 && IsBlank(line[position - 1])) {
        --position;
    }
    while (position > 0 && !IsBlank(line[position - 1])) {
        --position;
    }
    return position;
}

std::optional<WordMove> WordMoveOf(const QKeyEvent& key) {
    if (key.matches(QKeySequence::MoveToNextWord)) {
        return WordMove{true, false};
    }
    if (key.matches(QKeySequence::SelectNextWord)) {
        return WordMove{true, true};
    }
    if (key.matches(QKeySequence::MoveToPreviousWord)) {
        return WordMove{false, false};
    }
    if (key.matches(QKeySequence::SelectPreviousWord)) {
        return WordMove{false, true};
    }
    return std::nullopt;
}

}  // namespace vanteo
