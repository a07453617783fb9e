#pragma once

class QLineEdit;
class QString;

namespace vanteo {

// Makes the field hold only what a Windows single-line edit in a Windows-1252 program holds, so
// that what it shows is exactly what is hashed:
// - a pasted text is kept only up to its first line break; what stood around the caret stays;
// - a character that Windows-1252 lacks shows as "?", the character that is hashed for it.
// The field's undo history keeps only such texts: undo takes a pasted or typed text back whole.
void KeepFieldInputAsHashed(QLineEdit& edit);

// Puts `text` in place of the field's text as one step of its undo history, as an edit of the
// user's would be (setText wipes the history). An equal text is left alone.
void ReplaceFieldText(QLineEdit& edit, const QString& text);

}  // namespace vanteo
