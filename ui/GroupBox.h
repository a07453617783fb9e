#pragma once

#include <QGroupBox>

namespace vanteo {

// A group box as Windows draws it, the caption set into the frame's top edge, whose caption
// accelerator always reaches its first field in tab order (a plain QGroupBox goes back to
// whichever child had the focus last).
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

    // The child that the accelerator focuses, or none.
    [[nodiscard]] virtual QWidget* acceleratorTarget() const;
};

}  // namespace vanteo
