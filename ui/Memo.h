#pragma once

#include <QPlainTextEdit>

namespace vanteo {

// A multi-line edit whose double-click selects the whole run of non-blank characters under the
// pointer, and a drag after it whole runs: an identifier is one such run, "/", "+" and "="
// included, where Qt's word ends at each of them. A third click still selects the line.
class Memo : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] int characterUnder(QPoint point) const;

    bool selectingRuns_ = false;
};

}  // namespace vanteo
