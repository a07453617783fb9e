#pragma once

class QLineEdit;

namespace vanteo {

// Like a Windows single-line edit, the field keeps a pasted text only up to its first line
// break; what stood around the caret before stays.
void KeepFirstLineOfPastes(QLineEdit& edit);

}  // namespace vanteo
