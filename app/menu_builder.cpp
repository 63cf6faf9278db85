/*
 * Turns the menu and shortcut tables into wxWidgets objects, recursing into popups. Command ids
 * pass through ToWxId wherever they reach wxWidgets, so ApplyMenuShortcuts can later find the
 * items that BuildMenu made and the accelerators send the same commands. The builders keep no
 * state: the caller owns a returned menu or bar until it is attached to something.
 */
#include "app/menu_builder.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/application_looks.h"
#include "app/keyboard_map.h"
#include "app/toolbar_resources.h"
#include "platform/command_ids.h"
#include "platform/text_convert.h"

namespace {

// The commands whose items show the drawing tool in use, and the grid.
constexpr int kCheckCommands[] = {
    ID_VIEW_STATUS_BAR, ID_SHOW_GRID,    ID_SNAP_GRID,      ID_GRID_100,       ID_GRID_50,
    ID_GRID_10,         ID_GRID_1,       ID_ADD_WIRE,       ID_ADD_POWER,      ID_ADD_LABEL,
    ID_ADD_NO_CONNECT,  ID_ADD_RECTANGLE, ID_ADD_ELLIPSE,   ID_ADD_NOTE_TEXT,  ID_ADD_TEXT,
    ID_ADD_POLYGON,     ID_ADD_POLYGON_ALT, ID_ADD_JUNCTION};

void ApplyItemShortcuts(wxMenuBar& bar, const std::vector<MenuItemDef>& items,
                        const CKeyboardMap& keys) {
  for (const MenuItemDef& item : items) {
    if (item.kind == MenuItemDef::Kind::Popup) ApplyItemShortcuts(bar, item.items, keys);
    if (item.kind != MenuItemDef::Kind::Command) continue;
    wxMenuItem* shown = bar.FindItem(ToWxId(item.id));
    // The bar may lack an item of its table, since the frame replaces the placeholder of the pane
    // list.
    if (shown == nullptr) continue;
    // The item keeps its text, which the frame may have changed.
    const std::wstring key = keys.MenuShortcut(item.id, item.shortcut);
    // A label holds its key after a tab, so "Save\tCtrl+S" is cut to "Save" before the current
    // key, if there is one, is added.
    const wxString text = shown->GetItemLabel().BeforeFirst('\t');
    const wxString label = key.empty() ? text : text + "\t" + wxString(key);
    if (shown->GetItemLabel() != label) shown->SetItemLabel(label);
  }
}

}  // namespace

bool IsCheckItem(int id) {
  // Looks are recognised through FindLook, so a new look needs no entry in the list above.
  return std::find(std::begin(kCheckCommands), std::end(kCheckCommands), id) !=
             std::end(kCheckCommands) ||
         FindLook(id) != nullptr;
}

wxMenu* BuildMenu(const std::vector<MenuItemDef>& items) {
  auto* menu = new wxMenu;
  for (const MenuItemDef& item : items) {
    switch (item.kind) {
      case MenuItemDef::Kind::Separator:
        menu->AppendSeparator();
        break;
      case MenuItemDef::Kind::Popup:
        // The parent menu takes ownership of the submenu.
        menu->AppendSubMenu(BuildMenu(item.items), wxString(item.text));
        break;
      case MenuItemDef::Kind::Command:
        // The check kind is fixed here at creation; a command whose item is to show a state must
        // satisfy IsCheckItem first.
        menu->Append(ToWxId(item.id), wxString(item.Label()), wxString(StatusPrompt(item.id)),
                     IsCheckItem(item.id) ? wxITEM_CHECK : wxITEM_NORMAL);
        break;
    }
  }
  return menu;
}

wxMenuBar* BuildMenuBar(const MenuBarDef& menu_bar) {
  auto* bar = new wxMenuBar;
  for (const MenuItemDef& popup : menu_bar)
    bar->Append(BuildMenu(popup.items), wxString(popup.text));
  return bar;
}

void ApplyMenuShortcuts(wxMenuBar& bar, const MenuBarDef& def, const CKeyboardMap& keys) {
  for (const MenuItemDef& popup : def) ApplyItemShortcuts(bar, popup.items, keys);
}

wxAcceleratorTable BuildAcceleratorTable(const std::vector<AcceleratorDef>& table) {
  std::vector<wxAcceleratorEntry> entries;
  for (const AcceleratorDef& accelerator : table) {
    wxAcceleratorEntry entry;
    if (!entry.FromString(wxString(accelerator.keys)))
      throw std::invalid_argument("unreadable shortcut " + platform::WideToUtf8(accelerator.keys));
    // FromString supplies the flags and key code; Set keeps both and adds the command. One
    // unreadable entry throws, so no partial table is returned.
    entry.Set(entry.GetFlags(), entry.GetKeyCode(), ToWxId(accelerator.command));
    entries.push_back(entry);
  }
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}
