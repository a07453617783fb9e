#include "ui/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vanteo {
namespace {

bool TypesText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return chord == Qt::NoModifier && !event.text().isEmpty() && event.text().front().isPrint();
}

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Without a completer the combo also matches items case-sensitively when the focus leaves.
    lineEdit()->setCompleter(nullptr);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    QComboBox::keyPressEvent(event);
    if (TypesText(*event)) {
        completeTypedText();
    }
}

void ComboBox::completeTypedText() {
    QLineEdit& edit = *lineEdit();
    const QString typed = edit.text();
    if (typed.isEmpty() || edit.hasSelectedText() || edit.cursorPosition() != typed.size()) {
        return;
    }
    const int index = findText(typed, Qt::MatchStartsWith);
    if (index < 0) {
        return;
    }
    const QString item = itemText(index);
    edit.setText(item);
    // The caret stays behind the typed part, the rest selected for the next key to replace.
    edit.setSelection(static_cast<int>(item.size()), static_cast<int>(typed.size() - item.size()));
}

}  // namespace vanteo
