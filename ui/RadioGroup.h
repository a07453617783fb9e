#pragma once

#include <QList>
#include <QStringList>

#include "ui/GroupBox.h"

class QRadioButton;

namespace vanteo {

// A captioned column of radio items addressed by index, like a Windows radio group:
// -1 means no item is selected, and clicked() follows every newly selected item. An index set
// before the items is kept until they come.
class RadioGroup : public GroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    using GroupBox::GroupBox;

    [[nodiscard]] QStringList items() const;
    void setItems(const QStringList& captions);

    [[nodiscard]] int itemIndex() const;
    void setItemIndex(int index);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    [[nodiscard]] QWidget* acceleratorTarget() const override;

private:
    void applyRequestedIndex();
    void placeItemsInFocusChain();
    void arrangeItems();
    void updateTabStops();

    QList<QRadioButton*> buttons_;
    int requestedIndex_ = -1;
};

}  // namespace vanteo
