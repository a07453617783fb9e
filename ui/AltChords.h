#pragma once

#include <QObject>

namespace vanteo {

// On Windows an Alt chord never types: an active accelerator acts, any other does nothing to the
// text. Qt hands an Alt+letter that no shortcut took to the focused field, which inserts the
// letter. Installed on the application, this keeps every such key press from any widget that
// takes typed text.
class AltChordFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vanteo
