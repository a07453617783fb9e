#include "ui/RadioGroup.h"

#include <QFontMetrics>
#include <QRadioButton>
#include <algorithm>

namespace vanteo {

QStringList RadioGroup::items() const {
    QStringList captions;
    for (const QRadioButton* button : buttons_) {
        captions << button->text();
    }
    return captions;
}

void RadioGroup::setItems(const QStringList& captions) {
    qDeleteAll(buttons_);
    buttons_.clear();
    for (const QString& caption : captions) {
        auto* const button = new QRadioButton(caption, this);
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                updateTabStops();
                emit clicked();
            }
        });
        buttons_ << button;
    }
    arrangeItems();
    updateTabStops();
}

int RadioGroup::itemIndex() const {
    for (qsizetype index = 0; index < buttons_.size(); ++index) {
        if (buttons_[index]->isChecked()) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive button refuses to be unchecked; lift that just for this.
    for (QRadioButton* button : buttons_) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    updateTabStops();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    GroupBox::resizeEvent(event);
    arrangeItems();
}

QWidget* RadioGroup::acceleratorTarget() const {
    const int index = itemIndex();
    if (index >= 0) {
        return buttons_[index];
    }
    return GroupBox::acceleratorTarget();
}

// One column below the caption, the height shared out evenly, as Windows places them.
void RadioGroup::arrangeItems() {
    if (buttons_.isEmpty()) {
        return;
    }
    const int captionHeight = fontMetrics().height();
    const int itemHeight = (height() - captionHeight - 5) / static_cast<int>(buttons_.size());
    for (qsizetype index = 0; index < buttons_.size(); ++index) {
        buttons_[index]->setGeometry(8, captionHeight + 1 + static_cast<int>(index) * itemHeight,
                                     width() - 10, itemHeight);
    }
}

// Tab reaches only the selected item, the first when none is.
void RadioGroup::updateTabStops() {
    const int selected = std::max(itemIndex(), 0);
    for (qsizetype index = 0; index < buttons_.size(); ++index) {
        buttons_[index]->setFocusPolicy(index == selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace vanteo
