#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace vanteo {

// What a key pressed with Alt, Ctrl or the Windows (Super) key does, for the whole application:
// - it never types: an active accelerator acts, any other chord does nothing to the text (Qt
//   hands a chord that no shortcut took to the focused field, which inserts its letter). AltGr,
//   which Windows reports as Ctrl+Alt, types as ever;
// - Shift+Alt+letter acts as Alt+letter, as Windows takes an accelerator with Shift held;
// - on X11 it drops a dead key pressed before it, which would otherwise take the chord's letter
//   (a dead acute and Alt+E giving "é") instead of the accelerator.
class KeyChordFilter : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    KeyChordFilter();
    ~KeyChordFilter() override;

    KeyChordFilter(const KeyChordFilter&) = delete;
    KeyChordFilter& operator=(const KeyChordFilter&) = delete;
    KeyChordFilter(KeyChordFilter&&) = delete;
    KeyChordFilter& operator=(KeyChordFilter&&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vanteo
