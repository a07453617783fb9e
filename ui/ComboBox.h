#pragma once

#include <QComboBox>

namespace vanteo {

// A drop-down combo box with an editable text part. Typing at the end of the text completes it
// to the first item that begins with what was typed, in the item's own spelling, the completed
// rest selected; so the text shown is always what was typed or an item. (Qt's own completion
// keeps the typed case, "e" giving "eRJ", and turns a text into an item's spelling when the focus
// leaves.) Its text part is an Edit. The mouse wheel turns the items only while it has the
// keyboard focus, so that a wheel turned on the way over it changes nothing. A screen reader
// gets its caption as the name and its text as the value (Qt on Linux gives the text as both).
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void completeTypedText();
};

}  // namespace vanteo
