/*
 * An editable combo box that completes typed text from its items, takes the wheel only with the
 * focus and describes itself to assistive tools. A key press goes to the base class first, which
 * changes the text; the completion then looks at the new text and the caret. The accessible side
 * comes from a factory that is registered with Qt when the first combo is built.
 */
#include "ui/ComboBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "ui/Edit.h"

namespace vanteo {
namespace {

// Shift is allowed, since capitals need it. Backspace gives no printable text, so erasing does not
// complete the item again at once.
bool TypesText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return chord == Qt::NoModifier && !event.text().isEmpty() && event.text().front().isPrint();
}

class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(ComboBox& combo)
        : QAccessibleWidget(&combo, QAccessible::ComboBox) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return combo().currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    // The text part takes what is typed.
    [[nodiscard]] QAccessibleInterface* focusChild() const override {
        if (combo().hasFocus()) {
            return QAccessible::queryAccessibleInterface(combo().lineEdit());
        }
        return QAccessibleWidget::focusChild();
    }

    [[nodiscard]] QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            combo().showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    [[nodiscard]] ComboBox& combo() const { return *static_cast<ComboBox*>(widget()); }
};

QAccessibleInterface* AccessibleComboBoxFactory(const QString& className, QObject* object) {
    auto* const combo = qobject_cast<ComboBox*>(object);
    // Qt asks with one class name at a time, so only this class's own name is answered. A null
    // result leaves the object to other factories.
    if (className == QLatin1String(ComboBox::staticMetaObject.className()) && combo != nullptr) {
        return new AccessibleComboBox(*combo);
    }
    return nullptr;
}

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    // The static's initialiser runs once in the process, so further combos do not register the
    // factory again.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(AccessibleComboBoxFactory);
        return true;
    }();
    (void)accessibleFactoryInstalled;
    // This also makes the combo editable and can bring a completer with it, so the completer is
    // removed afterwards.
    setLineEdit(new Edit(this));
#if QT_CONFIG(completer)
    // Without a completer the combo also matches items case-sensitively when the focus leaves.
    lineEdit()->setCompleter(nullptr);
#endif
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    QComboBox::keyPressEvent(event);
    if (TypesText(*event)) {
        completeTypedText();
    }
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        // An ignored event goes on to the parent widget, which may scroll instead.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ComboBox::completeTypedText() {
    QLineEdit& edit = *lineEdit();
    const QString typed = edit.text();
    // Only text typed at the end is completed; a change in the middle or an existing selection is
    // left alone.
    if (typed.isEmpty() || edit.hasSelectedText() || edit.cursorPosition() != typed.size()) {
        return;
    }
    // The search ignores case, and the item's own spelling then replaces what was typed.
    const int index = findText(typed, Qt::MatchStartsWith);
    if (index < 0) {
        return;
    }
    const QString item = itemText(index);
    // If "V" is completed to "VR", the selection starts at 2 with length 1 - 2 = -1, which puts
    // the caret at 1 and selects the "R".
    edit.setText(item);
    // The caret stays behind the typed part, the rest selected for the next key to replace.
    edit.setSelection(static_cast<int>(item.size()), static_cast<int>(typed.size() - item.size()));
}

}  // namespace vanteo
