#pragma once

#include <QLineEdit>

namespace vanteo {

// A single-line edit as Windows has it where Qt's differs: a middle click pastes nothing (there
// is no X11 primary selection to paste), no text is dropped into it, and a word move by keyboard
// (Ctrl+Left, Ctrl+Right, with Shift selecting) ends only at blanks, as the memo's double-click
// does.
class Edit : public QLineEdit {
    Q_OBJECT

public:
    explicit Edit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace vanteo
