#pragma once

class QLineEdit;

namespace vanteo {

// Makes the field hold only what a Windows single-line edit in a Windows-1252 program holds, so
// that what it shows is exactly what is hashed:
// - a pasted text is kept only up to its first line break; what stood around the caret stays;
// - a character that Windows-1252 lacks shows as "?", the character that is hashed for it.
void KeepFieldInputAsHashed(QLineEdit& edit);

}  // namespace vanteo
