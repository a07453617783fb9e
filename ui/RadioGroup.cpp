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

// A form's stored index may come before its items, so the index is kept and applied here.
void RadioGroup::setItems(const QStringList& captions) {
    qDeleteAll(buttons_);
    buttons_.clear();
    for (const QString& caption : captions) {
        auto* const button = new QRadioButton(caption, this);
        const auto index = static_cast<int>(buttons_.size());
        connect(button, &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked) {
                requestedIndex_ = index;
                updateTabStops();
                emit clicked();
            }
        });
        buttons_ << button;
    }
    placeItemsInFocusChain();
    arrangeItems();
    applyRequestedIndex();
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
    requestedIndex_ = index;
    applyRequestedIndex();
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

void RadioGroup::applyRequestedIndex() {
    if (requestedIndex_ >= 0 && requestedIndex_ < buttons_.size()) {
        buttons_[requestedIndex_]->setChecked(true);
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

// New widgets join the end of their window's focus chain, but the items belong right after
// their group, as its tab order says. Qt links only widgets that take the focus, which the
// group itself does not; it does just for this.
void RadioGroup::placeItemsInFocusChain() {
    const Qt::FocusPolicy groupPolicy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = this;
    for (QRadioButton* const button : buttons_) {
        setTabOrder(previous, button);
        previous = button;
    }
    setFocusPolicy(groupPolicy);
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
