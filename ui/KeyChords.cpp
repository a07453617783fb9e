#include "ui/KeyChords.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstring>

// Qt's own way into its shortcut map with a key of the caller's choosing, exported by Qt GUI for
// Qt Test (declared in QtTest/qtestkeyboard.h): it runs a shortcut exactly as a key press from
// the window system would.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace vanteo {
namespace {

// A Ctrl chord types nothing in Qt's editors either, and carries their commands (Ctrl+V).
bool IsTypingChord(Qt::KeyboardModifiers modifiers) {
    const bool altGr =
        modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::AltModifier);
    return (modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier)) && !altGr;
}

// What a field would insert: a control character, as Ctrl+V brings, is no text.
bool TypesText(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text().front().category() != QChar::Other_Control;
}

bool IsAcceleratorKey(int key) {
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// The first bytes of an X11 core key event, as the protocol lays them out.
struct X11KeyEventStart {
    std::uint8_t responseType;
    std::uint8_t keyCode;
    std::uint16_t sequence;
    std::uint32_t time;
    std::uint32_t root;
    std::uint32_t window;
    std::uint32_t child;
    std::int16_t rootX;
    std::int16_t rootY;
    std::int16_t windowX;
    std::int16_t windowY;
    std::uint16_t state;
};
constexpr std::uint8_t X11KeyPress = 2;
constexpr std::uint8_t X11SentEventBit = 0x80;
// Control, Mod1 (Alt) and Mod4 (Super), as X keyboard maps bind them. AltGr is Mod5.
constexpr std::uint16_t X11ChordMask = (1U << 2U) | (1U << 3U) | (1U << 6U);

}  // namespace

KeyChordFilter::KeyChordFilter() {
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyChordFilter::~KeyChordFilter() {
    if (QCoreApplication* const application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

// Shortcuts have had their turn before a key press reaches any receiver.
bool KeyChordFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == (Qt::AltModifier | Qt::ShiftModifier) && IsAcceleratorKey(key.key())) {
        if (QWindow* const window = QGuiApplication::focusWindow()) {
            qt_sendShortcutOverrideEvent(window, key.timestamp(), key.key(), Qt::AltModifier);
        }
        return true;
    }
    // Every widget that takes typed text, an editable combo box included, takes input methods.
    const auto* const widget = qobject_cast<const QWidget*>(watched);
    if (IsTypingChord(modifiers) && TypesText(key) && widget != nullptr &&
        widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Qt's compose input context sees a key before the shortcuts do; a dead key waiting there would
// combine with the chord's letter.
bool KeyChordFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                       qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    X11KeyEventStart key{};
    std::memcpy(&key, message, sizeof key);
    if ((key.responseType & ~X11SentEventBit) == X11KeyPress && (key.state & X11ChordMask) != 0) {
        QGuiApplication::inputMethod()->reset();
    }
    return false;
}

}  // namespace vanteo
