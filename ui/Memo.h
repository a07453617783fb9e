#pragma once

#include <QPlainTextEdit>

#include "ui/BlankRuns.h"

namespace vanteo {

// A multi-line edit as a Windows memo is, where Qt's differs:
// - A double-click selects the whole run of non-blank characters under the pointer, and a drag
//   after it whole runs: an identifier is one such run, "/", "+" and "=" included, where Qt's
//   word ends at each of them. A third click still selects the line. Word moves by keyboard end
//   only at blanks too.
// - A middle click pastes nothing, and no text is dragged out of it or dropped into it, so a
//   report stays as it was written.
// - A copy holds exactly the characters selected (Qt's turns a no-break space into a blank).
// - What the program appends cannot be undone; what the user typed before it can no longer be.
class Memo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);

    // Puts `text` at the end, the caret behind it and in view.
    void appendByProgram(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;

private:
    [[nodiscard]] int characterUnder(QPoint point) const;
    void moveByWord(WordMove move);

    bool selectingRuns_ = false;
};

}  // namespace vanteo
