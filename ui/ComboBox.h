#pragma once

#include <QComboBox>

namespace vanteo {

// A drop-down combo box with an editable text part. Typing at the end of the text completes it
// to the first item that begins with what was typed, in the item's own spelling, the completed
// rest selected; so the text shown is always what was typed or an item. (Qt's own completion
// keeps the typed case, "e" giving "eRJ", and turns a text into an item's spelling when the focus
// leaves.)
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void completeTypedText();
};

}  // namespace vanteo
