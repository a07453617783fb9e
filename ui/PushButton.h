#pragma once

#include <QPushButton>

namespace vanteo {

// A push button as Windows has it: its accelerator clicks it at once, every press (Qt animates a
// click for 100 ms and drops the presses that come meanwhile), and Enter clicks it while it has
// the focus, as Space does.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vanteo
