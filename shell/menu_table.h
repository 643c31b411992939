// The menu bar as data: every menu and item in display order, with its caption, shortcut and the
// flag that enables it. Menubar1 builds itself from this table, and the tests read it too.
#pragma once

#include "utilities/localisation.h"

#include <array>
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
    std::string_view menu{}; // the Name of the menu holding the item; empty for a menu itself
    std::string_view name{}; // the item's identity: items are found by it
    std::string_view
        caption{}; // a Localisation name, the caption itself when `fixedCaption`, none for a separator
    bool fixedCaption = false;
    bool separator = false;
    ItemKind kind = ItemKind::Plain;
    std::string_view shortcut{}; // portable text ("Ctrl+N"); empty: none
    EnableRule rule = EnableRule::None;
    int index = -1; // index in an item array (the four game modes)

    constexpr bool isMenu() const { return menu.empty(); }
};

// clang-format off
inline constexpr std::array<MenuRow, 32> kMenuRows{{
    {.name = "FichMenu", .caption = "Menu_Fichier"},
    {.menu = "FichMenu", .name = "FichierNouvellePartie", .caption = "Menu_FichierNouvellePartie",
     .shortcut = "Ctrl+N", .rule = EnableRule::IdleFlag},
    {.menu = "FichMenu", .name = "FichierChargerPartie", .caption = "Menu_FichierChargerPartie",
     .shortcut = "Ctrl+O", .rule = EnableRule::IdleFlag},
    {.menu = "FichMenu", .name = "FichierSauverPartie", .caption = "Menu_FichierSauverPartie",
     .shortcut = "Ctrl+S", .rule = EnableRule::IdleFlag},
    {.menu = "FichMenu", .name = "UntitledSeparator", .separator = true},
    // Qt's quit, with the program's own English caption.
    {.menu = "FichMenu", .name = "FichierQuitter", .caption = "E&xit", .fixedCaption = true,
     .kind = ItemKind::Quit},

    {.name = "EditMenu", .caption = "Menu_Edit"},
    {.menu = "EditMenu", .name = "EditRevenir", .caption = "Menu_EditRevenir", .shortcut = "Ctrl+Z",
     .rule = EnableRule::IdleFlag},
    {.menu = "EditMenu", .name = "UntitledMenu1", .separator = true},
    {.menu = "EditMenu", .name = "EditCut", .caption = "Menu_EditCut", .shortcut = "Ctrl+X"},
    {.menu = "EditMenu", .name = "EditCopy", .caption = "Menu_EditCopy", .shortcut = "Ctrl+C"},
    {.menu = "EditMenu", .name = "EditPaste", .caption = "Menu_EditPaste", .shortcut = "Ctrl+V"},
    // No shortcut, so the Delete key stays with the board.
    {.menu = "EditMenu", .name = "EditClear", .caption = "Menu_EditClear"},
    {.menu = "EditMenu", .name = "EditSelectAll", .caption = "Menu_EditSelectAll", .shortcut = "Ctrl+A"},
    {.menu = "EditMenu", .name = "UntitledSeparator0", .separator = true},
    {.menu = "EditMenu", .name = "ApplePrefs", .caption = "Menu_Preferences", .kind = ItemKind::Preferences,
     .shortcut = "Ctrl+,", .rule = EnableRule::DialogFlagClear},

    {.name = "OptionsMenu", .caption = "Menu_Options"},
    {.menu = "OptionsMenu", .name = "JeuNbCases", .caption = "Menu_OptionsJeuEtoile10",
     .rule = EnableRule::IdleFlag, .index = 0},
    {.menu = "OptionsMenu", .name = "JeuNbCases", .caption = "Menu_OptionsJeuEtoile6",
     .rule = EnableRule::IdleFlag, .index = 1},
    {.menu = "OptionsMenu", .name = "JeuNbCases", .caption = "Menu_OptionsJeuCavalier10",
     .rule = EnableRule::IdleFlag, .index = 2},
    {.menu = "OptionsMenu", .name = "JeuNbCases", .caption = "Menu_OptionsJeuCavalier6",
     .rule = EnableRule::IdleFlag, .index = 3},
    {.menu = "OptionsMenu", .name = "OptionSeparator1", .separator = true},
    {.menu = "OptionsMenu", .name = "OptionsAuto", .caption = "Menu_OptionsAuto", .shortcut = "Ctrl+F",
     .rule = EnableRule::DialogFlagClear},
    {.menu = "OptionsMenu", .name = "OptionSeparator2", .separator = true},
    {.menu = "OptionsMenu", .name = "OptionsDefMagic", .caption = "Menu_OptionsDefMagic",
     .rule = EnableRule::IdleFlag},

    {.name = "AideMenu", .caption = "Menu_Aide"},
    {.menu = "AideMenu", .name = "AideAide", .caption = "Menu_AideAide", .shortcut = "Ctrl+?",
     .rule = EnableRule::IdleFlag},
    {.menu = "AideMenu", .name = "UntitledSeparator1", .separator = true},
    {.menu = "AideMenu", .name = "AppleApropos", .caption = "Menu_AppleApropos",
     .kind = ItemKind::ApplicationMenu, .rule = EnableRule::IdleFlag},
    {.menu = "AideMenu", .name = "AppleDon", .caption = "Btn_FaireDon", .kind = ItemKind::ApplicationMenu,
     .rule = EnableRule::IdleFlag},
    {.menu = "AideMenu", .name = "AppleSeparator", .separator = true,
     .kind = ItemKind::ApplicationMenu},
    {.menu = "AideMenu", .name = "AppleVMaJ", .caption = "Menu_AppleVMaJ",
     .kind = ItemKind::ApplicationMenu, .rule = EnableRule::IdleFlag},
}};
// clang-format on

// Every caption that is not fixed names a text of the table; a typo fails the build.
consteval bool captionsAreKnownTexts() {
    for (const MenuRow& row : kMenuRows) {
        if (!row.fixedCaption && !row.separator) static_cast<void>(Localisation::indexOf(row.caption));
    }
    return true;
}
static_assert(captionsAreKnownTexts());

} // namespace shell
