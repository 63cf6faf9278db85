#include "app/menu_builder.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include <stdexcept>

#include "app/application_looks.h"
#include "app/command_ids.h"
#include "app/toolbar_resources.h"
#include "platform/text_convert.h"

namespace {

// Items that show a state carry a check mark: the status bar, the panes and
// the looks.
bool IsCheckItem(int id) { return id == ID_VIEW_STATUS_BAR || FindLook(id) != nullptr; }

}  // namespace

wxMenu* BuildMenu(const std::vector<MenuItemDef>& items) {
  auto* menu = new wxMenu;
  for (const MenuItemDef& item : items) {
    switch (item.kind) {
      case MenuItemDef::Kind::Separator:
        menu->AppendSeparator();
        break;
      case MenuItemDef::Kind::Popup:
        menu->AppendSubMenu(BuildMenu(item.items), wxString(item.text));
        break;
      case MenuItemDef::Kind::Command:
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

wxAcceleratorTable BuildAcceleratorTable(const std::vector<AcceleratorDef>& table) {
  std::vector<wxAcceleratorEntry> entries;
  for (const AcceleratorDef& accelerator : table) {
    wxAcceleratorEntry entry;
    if (!entry.FromString(wxString(accelerator.keys)))
      throw std::invalid_argument("unreadable shortcut " + platform::WideToUtf8(accelerator.keys));
    entry.Set(entry.GetFlags(), entry.GetKeyCode(), ToWxId(accelerator.command));
    entries.push_back(entry);
  }
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}
