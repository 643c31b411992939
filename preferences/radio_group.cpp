/*
 * Stacks one radio button per caption in an exclusive QButtonGroup, each button's id being its
 * caption's index, so selection, lookup and captions all go through the group by index.
 * selectionChanged relays the group's idToggled, only for the button that becomes checked.
 */
#include "preferences/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace prefs {

RadioGroup::RadioGroup(const QStringList& captions, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        // Using the index as the id is what makes checkedId and button(index) work in indices.
        group_->addButton(button, i);
        column->addWidget(button);
    }
    group_->setExclusive(true);
    // The group also reports the button that is being unchecked; only the new selection counts.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) emit selectionChanged(id);
    });
}

int RadioGroup::count() const {
    return static_cast<int>(group_->buttons().size());
}

int RadioGroup::selectedIndex() const {
    return group_->checkedId();
}

void RadioGroup::setSelectedIndex(int index) {
    // group_->button gives null for an id no button has, which is why an outside index changes
    // nothing.
    if (QAbstractButton* chosen = group_->button(index)) chosen->setChecked(true);
}

void RadioGroup::setCaptions(const QStringList& captions) {
    // With fewer captions than buttons, the remaining buttons keep their text.
    for (int i = 0; i < count() && i < captions.size(); ++i) group_->button(i)->setText(captions[i]);
}

QRadioButton* RadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(group_->button(index));
}

} // namespace prefs
