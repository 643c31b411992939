// A radio group: buttons stacked vertically, one of them selected, told apart by their index.
#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace prefs {

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    RadioGroup(const QStringList& captions, QWidget* parent);

    int count() const;
    // -1 when no button is selected.
    int selectedIndex() const;
    // An index outside the group changes nothing.
    void setSelectedIndex(int index);
    // One caption per button, in order; extra captions are ignored.
    void setCaptions(const QStringList& captions);
    QRadioButton* button(int index) const;

signals:
    // Only for the button that becomes selected, whoever selected it.
    void selectionChanged(int index);

private:
    QButtonGroup* group_;
};

} // namespace prefs
