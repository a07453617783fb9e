#include "ui/FirstLinePaste.h"

#include <QLineEdit>
#include <QObject>
#include <QString>

namespace vanteo {
namespace {

qsizetype FirstLineBreak(const QString& text) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == u'\r' || text[index] == u'\n') {
            return index;
        }
    }
    return -1;
}

}  // namespace

void KeepFirstLineOfPastes(QLineEdit& edit) {
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](QString text) {
        const qsizetype lineBreak = FirstLineBreak(text);
        if (lineBreak < 0) {
            return;
        }
        // The pasted text ends at the caret. A break behind it did not come with this edit,
        // but it goes too: the field is never to hold one.
        const qsizetype caret = edit.cursorPosition();
        const qsizetype cutEnd = caret > lineBreak ? caret : text.size();
        edit.setText(text.remove(lineBreak, cutEnd - lineBreak));
        edit.setCursorPosition(static_cast<int>(lineBreak));
    });
}

}  // namespace vanteo
