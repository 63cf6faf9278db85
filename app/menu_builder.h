// Builds wxWidgets menus, menu bars and accelerator tables from the tables
// of menu_resources.h and accelerator_table.h. Every command item carries its
// status-bar prompt as help text.
#pragma once

#include <vector>

#include "app/accelerator_table.h"
#include "app/menu_resources.h"

class CKeyboardMap;
class wxAcceleratorTable;
class wxMenu;
class wxMenuBar;

// Items that show a state carry a check mark: the status bar, the looks, the
// grid settings and the drawing tools.
bool IsCheckItem(int id);
wxMenu* BuildMenu(const std::vector<MenuItemDef>& items);
wxMenuBar* BuildMenuBar(const MenuBarDef& menu_bar);
// Gives each command item of a menu bar built from `def` the key it shows
// (and that its menu binds) under the current keys.
void ApplyMenuShortcuts(wxMenuBar& bar, const MenuBarDef& def, const CKeyboardMap& keys);
// Throws std::invalid_argument for keys wxWidgets cannot read.
wxAcceleratorTable BuildAcceleratorTable(const std::vector<AcceleratorDef>& table);
