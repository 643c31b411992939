// The menu bar as data: every menu and item in display order, with its caption, shortcut and the
// flag that enables it. Menubar1 builds itself from this table, and the tests read it too.
#pragma once

#include "utilities/localisation.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace shell {

// The platform's kind of item; on Linux every kind sits in its own menu, in table order.
enum class ItemKind { Plain, Quit, Preferences, ApplicationMenu };

// Which module flag enables an item that carries one of the program's commands.
enum class EnableRule {
    None,            // left to Qt: menus, separators, the quit item, the standard editing items
    IdleFlag,        // enabled = Fncts::DrapMenu
    DialogFlagClear, // enabled = not Fncts::DrapDiagBox
};

struct MenuRow {
    std::string_view menu; // the Name of the menu holding the item; empty for a menu itself
    std::string_view name; // the item's identity: items are found by it
    ItemKind kind;
    bool separator;
    std::string_view caption; // a Localisation name, or the fixed caption when `fixedCaption`
    bool fixedCaption;
    std::string_view shortcut; // portable text ("Ctrl+N"); empty: none
    bool autoEnabled;
    int index; // index in an item array (the four game modes); -1 otherwise
    EnableRule rule;
    bool checkable; // carries a check mark that mirrors the model

    constexpr bool isMenu() const { return menu.empty(); }
    constexpr bool hasCommand() const { return rule != EnableRule::None; }
};

namespace menu_rows {
constexpr MenuRow menu(std::string_view name, std::string_view caption) {
    return {{}, name, ItemKind::Plain, false, caption, false, {}, true, -1, EnableRule::None, false};
}
constexpr MenuRow separator(std::string_view menu, std::string_view name, ItemKind kind = ItemKind::Plain) {
    return {menu, name, kind, true, "-", true, {}, true, -1, EnableRule::None, false};
}
constexpr MenuRow command(std::string_view menu, std::string_view name, std::string_view caption,
                          std::string_view shortcut, EnableRule rule, ItemKind kind = ItemKind::Plain,
                          bool autoEnabled = false, bool checkable = false, int index = -1) {
    return {menu, name, kind, false, caption, false, shortcut, autoEnabled, index, rule, checkable};
}
constexpr MenuRow standardEdit(std::string_view name, std::string_view caption, std::string_view shortcut) {
    return {"EditMenu", name, ItemKind::Plain,  false, caption, false, shortcut,
            true,       -1,   EnableRule::None, false};
}
constexpr MenuRow gameMode(int index, std::string_view caption) {
    return command("OptionsMenu", "JeuNbCases", caption, {}, EnableRule::IdleFlag, ItemKind::Plain, false,
                   true, index);
}
} // namespace menu_rows

inline constexpr std::array<MenuRow, 32> kMenuRows{{
    menu_rows::menu("FichMenu", "Menu_Fichier"),
    menu_rows::command("FichMenu", "FichierNouvellePartie", "Menu_FichierNouvellePartie", "Ctrl+N",
                       EnableRule::IdleFlag),
    menu_rows::command("FichMenu", "FichierChargerPartie", "Menu_FichierChargerPartie", "Ctrl+O",
                       EnableRule::IdleFlag),
    menu_rows::command("FichMenu", "FichierSauverPartie", "Menu_FichierSauverPartie", "Ctrl+S",
                       EnableRule::IdleFlag),
    menu_rows::separator("FichMenu", "UntitledSeparator"),
    // Qt's quit: the caption is the program's own English text, not one of the table.
    {"FichMenu",
     "FichierQuitter",
     ItemKind::Quit,
     false,
     "E&xit",
     true,
     {},
     true,
     -1,
     EnableRule::None,
     false},

    menu_rows::menu("EditMenu", "Menu_Edit"),
    menu_rows::command("EditMenu", "EditRevenir", "Menu_EditRevenir", "Ctrl+Z", EnableRule::IdleFlag,
                       ItemKind::Plain, true),
    menu_rows::separator("EditMenu", "UntitledMenu1"),
    menu_rows::standardEdit("EditCut", "Menu_EditCut", "Ctrl+X"),
    menu_rows::standardEdit("EditCopy", "Menu_EditCopy", "Ctrl+C"),
    menu_rows::standardEdit("EditPaste", "Menu_EditPaste", "Ctrl+V"),
    // No shortcut, so the Delete key stays with the board.
    menu_rows::standardEdit("EditClear", "Menu_EditClear", {}),
    menu_rows::standardEdit("EditSelectAll", "Menu_EditSelectAll", "Ctrl+A"),
    menu_rows::separator("EditMenu", "UntitledSeparator0"),
    menu_rows::command("EditMenu", "ApplePrefs", "Menu_Preferences", "Ctrl+,", EnableRule::DialogFlagClear,
                       ItemKind::Preferences, false, true),

    menu_rows::menu("OptionsMenu", "Menu_Options"),
    menu_rows::gameMode(0, "Menu_OptionsJeuEtoile10"),
    menu_rows::gameMode(1, "Menu_OptionsJeuEtoile6"),
    menu_rows::gameMode(2, "Menu_OptionsJeuCavalier10"),
    menu_rows::gameMode(3, "Menu_OptionsJeuCavalier6"),
    menu_rows::separator("OptionsMenu", "OptionSeparator1"),
    menu_rows::command("OptionsMenu", "OptionsAuto", "Menu_OptionsAuto", "Ctrl+F",
                       EnableRule::DialogFlagClear, ItemKind::Plain, false, true),
    menu_rows::separator("OptionsMenu", "OptionSeparator2"),
    menu_rows::command("OptionsMenu", "OptionsDefMagic", "Menu_OptionsDefMagic", {}, EnableRule::IdleFlag),

    menu_rows::menu("AideMenu", "Menu_Aide"),
    menu_rows::command("AideMenu", "AideAide", "Menu_AideAide", "Ctrl+?", EnableRule::IdleFlag),
    menu_rows::separator("AideMenu", "UntitledSeparator1"),
    menu_rows::command("AideMenu", "AppleApropos", "Menu_AppleApropos", {}, EnableRule::IdleFlag,
                       ItemKind::ApplicationMenu),
    menu_rows::command("AideMenu", "AppleDon", "Btn_FaireDon", {}, EnableRule::IdleFlag,
                       ItemKind::ApplicationMenu),
    menu_rows::separator("AideMenu", "AppleSeparator", ItemKind::ApplicationMenu),
    menu_rows::command("AideMenu", "AppleVMaJ", "Menu_AppleVMaJ", {}, EnableRule::IdleFlag,
                       ItemKind::ApplicationMenu),
}};

// Every caption that is not fixed names a text of the table; a typo fails the build.
consteval bool captionsAreKnownTexts() {
    for (const MenuRow& row : kMenuRows) {
        if (!row.fixedCaption) static_cast<void>(Localisation::indexOf(row.caption));
    }
    return true;
}
static_assert(captionsAreKnownTexts());

} // namespace shell
