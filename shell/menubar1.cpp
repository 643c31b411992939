#include "shell/menubar1.h"

#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

QString captionOf(const shell::MenuRow& row) {
    if (row.fixedCaption)
        return QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size()));
    return Localisation::text(row.caption);
}

QString nameOf(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QAction::MenuRole roleOf(shell::ItemKind kind) {
    switch (kind) {
    case shell::ItemKind::Quit:
        return QAction::QuitRole;
    case shell::ItemKind::Preferences:
        return QAction::PreferencesRole;
    case shell::ItemKind::ApplicationMenu:
        return QAction::ApplicationSpecificRole;
    case shell::ItemKind::Plain:
        break;
    }
    return QAction::NoRole;
}

} // namespace

// The application's style, except that the menu bar's keyboard mode (the titles highlighted, Left and
// Right to move, Down or Return to open) is the bar's to allow. Qt enters that mode on Alt pressed and
// released alone and, whatever opened it, when a menu is closed with Esc; a menu opened with the mouse
// must give the keyboard back to the board when it closes, and Alt alone may be the magic key. The style
// keeps what it answers from, so that nothing it reads goes before it when the bar is destroyed.
class Menubar1::KeyboardModeStyle : public QProxyStyle {
public:
    KeyboardModeStyle() : QProxyStyle(QApplication::style()->name()) {}

    // Once in the mode the bar holds the focus (and keeps it while one of its menus is open): a menu
    // closed with Esc then leaves its title highlighted, and the next Esc leaves the mode. A menu opened
    // with the mouse leaves the focus where it was, so its Esc highlights nothing.
    bool keyboardModeAllowed(const QWidget* bar) const {
        if (entering || (bar && bar->hasFocus())) return true;
        return altFiltered && (!altAloneEnters || altAloneEnters());
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return keyboardModeAllowed(widget) ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    // Fusion, the style of most Linux desktops without a theme of their own, highlights a title only
    // while its menu is open: the title chosen in the keyboard mode is drawn as an open one, or the
    // player would not see where the arrows are.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() &&
            option->state.testFlag(State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem chosen = *item;
                chosen.state |= State_Sunken;
                QProxyStyle::drawControl(element, &chosen, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    std::function<bool()> altAloneEnters;
    bool entering = false;    // F10 is handing Qt the sequence that enters the mode
    bool altFiltered = false; // Qt is following the window's keys for Alt alone
};

Menubar1::Menubar1(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("Menubar1"));
    keyboardStyle_ = new KeyboardModeStyle;
    keyboardStyle_->setParent(this);
    setStyle(keyboardStyle_);
    // F10 puts the bar in its keyboard mode and takes it out, as on the other desktops' programs.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &Menubar1::ToggleKeyboardMode);
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    connect(Fncts::DrapMenu.notifier(), &Fncts::FlagSignal::changed, this, &Menubar1::ApplyEnablingRules);
    connect(Fncts::DrapDiagBox.notifier(), &Fncts::FlagSignal::changed, this, &Menubar1::ApplyEnablingRules);
    ApplyEnablingRules();
}

Menubar1::~Menubar1() = default;

void Menubar1::Untitled0() {
    BuildMenu("FichMenu");
}
void Menubar1::Untitled1() {
    BuildMenu("EditMenu");
}
void Menubar1::Untitled2() {
    BuildMenu("OptionsMenu");
}
void Menubar1::Untitled3() {
    BuildMenu("AideMenu");
}

void Menubar1::BuildMenu(std::string_view menuName) {
    for (const shell::MenuRow& row : shell::kMenuRows) {
        if (!row.isMenu() || row.name != menuName) continue;
        auto* menu = new QMenu(captionOf(row), this);
        menu->setObjectName(nameOf(row.name));
        // The menu bar being opened: the items show the states the flags give them.
        connect(menu, &QMenu::aboutToShow, this, &Menubar1::ApplyEnablingRules);
        addMenu(menu);
        menus_.emplace_back(row.name, menu);
        entries_.push_back({&row, menu->menuAction()});
    }
    QMenu* menu = Menu(menuName);
    for (const shell::MenuRow& row : shell::kMenuRows) {
        if (row.menu == menuName) entries_.push_back({&row, BuildItem(row, *menu)});
    }
}

QAction* Menubar1::BuildItem(const shell::MenuRow& row, QMenu& menu) {
    QAction* action = row.separator ? menu.addSeparator() : menu.addAction(captionOf(row));
    action->setObjectName(nameOf(row.name));
    action->setMenuRole(roleOf(row.kind));
    if (!row.shortcut.empty())
        action->setShortcut(QKeySequence::fromString(nameOf(row.shortcut), QKeySequence::PortableText));
    if (row.index >= 0) action->setData(row.index);
    // Qt's quit asks every window to close first, and the game window may refuse.
    if (row.kind == shell::ItemKind::Quit)
        connect(action, &QAction::triggered, this, [] { QCoreApplication::quit(); });
    return action;
}

QAction* Menubar1::Item(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.row->name == name) return entry.action;
    }
    return nullptr;
}

QAction* Menubar1::Item(std::string_view name, int index) const {
    for (const Entry& entry : entries_) {
        if (entry.row->name == name && entry.row->index == index) return entry.action;
    }
    return nullptr;
}

QMenu* Menubar1::Menu(std::string_view name) const {
    for (const auto& [menuName, menu] : menus_) {
        if (menuName == name) return menu;
    }
    return nullptr;
}

void Menubar1::ApplyEnablingRules() {
    for (const Entry& entry : entries_) {
        switch (entry.row->rule) {
        case shell::EnableRule::IdleFlag:
            entry.action->setEnabled(Fncts::DrapMenu);
            break;
        case shell::EnableRule::DialogFlagClear:
            entry.action->setEnabled(!Fncts::DrapDiagBox);
            break;
        case shell::EnableRule::None:
            break;
        }
    }
}

bool Menubar1::Bind(std::string_view name, Handler handler) {
    bool found = false;
    for (const Entry& entry : entries_) {
        if (entry.row->name != name || entry.row->isMenu()) continue;
        found = true;
        const qint64 index = entry.row->index;
        connect(entry.action, &QAction::triggered, this, [this, index, handler] {
            ApplyEnablingRules();
            RestoreMarks();
            handler(index);
        });
    }
    return found;
}

void Menubar1::SetModeMark(int mode) {
    modeMark_ = mode;
    RestoreMarks();
}

void Menubar1::SetSearchMark(bool marked) {
    searchMark_ = marked;
    RestoreMarks();
}

void Menubar1::SetPrefsMark(bool marked) {
    prefsMark_ = marked;
    RestoreMarks();
}

namespace {

// Only a marked item is checkable: an item without its mark shows no empty check box.
void showMark(QAction* item, bool marked) {
    item->setCheckable(marked);
    item->setChecked(marked);
}

} // namespace

void Menubar1::RestoreMarks() {
    for (int mode = 0; mode < 4; ++mode) showMark(Item("JeuNbCases", mode), mode == modeMark_);
    showMark(Item("OptionsAuto"), searchMark_);
    showMark(Item("ApplePrefs"), prefsMark_);
}

void Menubar1::SetAltAloneEnters(std::function<bool()> rule) {
    keyboardStyle_->altAloneEnters = std::move(rule);
}

void Menubar1::ToggleKeyboardMode() {
    if (!isVisible()) return;
    // Qt's menu bar offers its mode only to Alt pressed and released alone, which it follows through the
    // events of its window: it is handed that sequence here, without the window or the board seeing it.
    // A key event reports a modifier key's own modifier toggled, so the press below reads as Alt held.
    const QScopedValueRollback entering(keyboardStyle_->entering, true);
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QMenuBar::eventFilter(this, &press);
    QMenuBar::eventFilter(this, &release);
}

bool Menubar1::eventFilter(QObject* watched, QEvent* event) {
    const QScopedValueRollback filtering(keyboardStyle_->altFiltered, true);
    return QMenuBar::eventFilter(watched, event);
}
