// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu as a table: the window builds its menu from it.
#include <utility>
#include <vector>

struct PozycjaMenu {
    enum class Rodzaj { Menu, Zwykla, Separator, UkrytySeparator, Znacznik, Radio, Kolor, Ukryta };
    const char* menu;     // form name of the menu it sits in, "" for the menu bar
    const char* nazwa;    // form name of the item (objectName of its QAction)
    const char* tytul;
    const char* skrot;    // portable key sequence text, "" for none
    Rodzaj rodzaj;
    bool zaznaczona = false;
    const char* podpowiedz = "";
};

// Items in menu order; radio items of one menu whose names differ only in the last character
// form one group.
const std::vector<PozycjaMenu>& PozycjeMenu();
// Buttons that run the handler of a menu item: button name → menu item name.
const std::vector<std::pair<const char*, const char*>>& PrzyciskiMenu();
