#include "ui/FieldInput.h"

#include <QLineEdit>
#include <QObject>
#include <QString>

#include "ui/Cp1252Text.h"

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

// The pasted text ends at the caret. A break behind it did not come with this edit, but it goes
// too: the field is never to hold one.
void CutAtFirstLineBreak(QString& text, qsizetype& caret) {
    const qsizetype lineBreak = FirstLineBreak(text);
    if (lineBreak < 0) {
        return;
    }
    const qsizetype cutEnd = caret > lineBreak ? caret : text.size();
    text.remove(lineBreak, cutEnd - lineBreak);
    caret = lineBreak;
}

// One "?" stands for a whole character, also one of two UTF-16 units.
QString AsHashed(const QString& text) {
    return FromCp1252(ToCp1252(text));
}

}  // namespace

void KeepFieldInputAsHashed(QLineEdit& edit) {
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](QString text) {
        qsizetype caret = edit.cursorPosition();
        CutAtFirstLineBreak(text, caret);
        const QString hashed = AsHashed(text);
        if (hashed == edit.text()) {
            return;
        }
        caret = AsHashed(text.left(caret)).size();
        // The edit as it came leaves the history, and its hashed form takes its place.
        edit.undo();
        ReplaceFieldText(edit, hashed);
        edit.setCursorPosition(static_cast<int>(caret));
    });
}

void ReplaceFieldText(QLineEdit& edit, const QString& text) {
    if (text == edit.text()) {
        return;
    }
    edit.selectAll();
    edit.insert(text);
}

}  // namespace vanteo
