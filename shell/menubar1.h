// The program's one menu bar: four menus built from the menu table, the enabling rules that follow
// the idle and dialog-open flags, the binding of commands by item name, the check marks that mirror
// the model, and the keyboard's way into the menus (F10, or Alt pressed and released alone).
#pragma once

#include "shell/menu_table.h"

#include <QMenuBar>
#include <QtGlobal>
#include <functional>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

class Menubar1 : public QMenuBar {
    Q_OBJECT
public:
    // A command handler; receives the item's index (the game mode for the JeuNbCases items, else -1)
    // and returns True when it has handled the command.
    using Handler = std::function<bool(qint64 index)>;

    // Builds the four menus (Untitled0 to Untitled3) and applies the enabling rules at once, so no
    // shortcut can run a command before the flags allow it.
    explicit Menubar1(QWidget* parent = nullptr);
    ~Menubar1() override;

    // The first item of that name, or the item of an item array with that index; null when none.
    QAction* Item(std::string_view name) const;
    QAction* Item(std::string_view name, int index) const;
    QMenu* Menu(std::string_view name) const;

    // Every item that carries a command gets its enabled state from its flag; nothing else changes.
    // Runs whenever either flag changes, when a menu is about to open and before every command.
    void ApplyEnablingRules();

    // Routes the items of that name to the handler; false when no item has that name. A command
    // arrives with the rules freshly applied and the check marks put back to what the model said:
    // Qt flips a checkable item before the command reaches us.
    bool Bind(std::string_view name, Handler handler);

    // Check marks, set from the model only.
    void SetModeMark(int mode); // the game-mode item of that index; none for another value
    void SetSearchMark(bool marked);
    void SetPrefsMark(bool marked);

    // Whether Alt pressed and released alone puts the bar in its keyboard mode at that moment; always
    // when no rule is set. The shell's rule says no while Alt is the magic key.
    void SetAltAloneEnters(std::function<bool()> rule);
    // F10: puts the bar in its keyboard mode (the first title highlighted), or takes it out.
    void ToggleKeyboardMode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class KeyboardModeStyle;
    struct Entry {
        const shell::MenuRow* row;
        QAction* action;
    };

    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void BuildMenu(std::string_view menuName);
    QAction* BuildItem(const shell::MenuRow& row, QMenu& menu);
    void RestoreMarks();

    std::vector<Entry> entries_;
    std::vector<std::pair<std::string_view, QMenu*>> menus_;
    int modeMark_ = -1;
    bool searchMark_ = false;
    bool prefsMark_ = false;
    KeyboardModeStyle* keyboardStyle_ = nullptr; // the bar's style, a child of the bar
};
