/*
 * Gathers the commands of the menu bars into groups named after the top-level menus, and edits the
 * user's toolbars with them. ScanMenuCommands makes such groups, and the customizer accepts only
 * commands found in the groups it was given. Each edit goes to the toolbar store first, and the
 * host is told only after the store has accepted it, so a refused edit has no visible effect.
 */
#include "app/toolbar_customizer.h"

#include <algorithm>
#include <utility>

#include "app/toolbar_resources.h"
#include "platform/command_ids.h"

namespace {

// "打开(&O)..." -> "打开...", "&Edit" -> "Edit", "&&" -> "&".
std::wstring WithoutMnemonic(const std::wstring& text) {
  std::wstring plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // A mnemonic in brackets is dropped whole: 3 characters here and the fourth by the loop's own
    // step. The length check comes first, so the later positions can be read.
    if (text[i] == L'(' && i + 3 < text.size() && text[i + 1] == L'&' && text[i + 3] == L')') {
      i += 3;
      continue;
    }
    // Skips the mark and keeps the character after it, which also turns "&&" into "&". A single
    // "&" at the very end stays.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

// CollectCommands leaves these two ids out of the groups.
bool IsFrameworkList(int id) { return id == ID_VIEW_TOOLBAR || id == ID_FILE_MRU_FILE1; }

void CollectCommands(const std::vector<MenuItemDef>& items, CommandGroup& group) {
  for (const MenuItemDef& item : items) {
    // Submenus are flattened into the group of their top-level menu; the submenu's own title is
    // not a command.
    if (item.kind == MenuItemDef::Kind::Popup) {
      CollectCommands(item.items, group);
      continue;
    }
    if (item.kind != MenuItemDef::Kind::Command || IsFrameworkList(item.id)) continue;
    // Checked within one group only: the first text of an id wins there, and the same id may also
    // stand in the group of another menu.
    const bool known = std::any_of(group.commands.begin(), group.commands.end(),
                                   [&item](const CustomCommand& c) { return c.id == item.id; });
    if (!known) group.commands.push_back({item.id, WithoutMnemonic(item.text)});
  }
}

constexpr int kStandardToolbarOrder[] = {kStandardToolbarResource, 310, 318};

}  // namespace

std::vector<CommandGroup> ScanMenuCommands(const std::vector<const MenuBarDef*>& menu_bars) {
  std::vector<CommandGroup> groups;
  for (const MenuBarDef* bar : menu_bars) {
    for (const MenuItemDef& top : *bar) {
      const std::wstring name = WithoutMnemonic(top.text);
      // Menus with the same plain name share a group across the menu bars: "&File" and "File" both
      // end up in "File". Groups keep the order in which they first appear.
      auto group = std::find_if(groups.begin(), groups.end(),
                                [&name](const CommandGroup& g) { return g.menu == name; });
      // The iterator is taken anew from insert, because growing the vector may invalidate the old
      // one.
      if (group == groups.end()) group = groups.insert(groups.end(), CommandGroup{name, {}});
      CollectCommands(top.items, *group);
    }
  }
  return groups;
}

std::set<int> CommandIds(const std::vector<CommandGroup>& groups) {
  std::set<int> ids;
  for (const CommandGroup& group : groups)
    for (const CustomCommand& command : group.commands) ids.insert(command.id);
  return ids;
}

// The first match in group order wins. Empty text means an unknown command, which AddCommand
// relies on.
std::wstring CommandText(const std::vector<CommandGroup>& groups, int id) {
  for (const CommandGroup& group : groups)
    for (const CustomCommand& command : group.commands)
      if (command.id == id) return command.text;
  return {};
}

CToolbarCustomizer::CToolbarCustomizer(std::vector<CommandGroup> commands, CUserToolbars& toolbars,
                                       IToolbarHost& host, int user_images)
    : commands_(std::move(commands)), toolbars_(toolbars), host_(host), user_images_(user_images) {}

std::vector<ToolbarRow> CToolbarCustomizer::Toolbars() const {
  std::vector<ToolbarRow> rows;
  // The outer loop fixes the order of the standard toolbars; a resource that MainFrameToolbars
  // lacks simply gives no row. The user's toolbars follow them.
  for (int resource : kStandardToolbarOrder)
    for (const ToolbarDef& def : MainFrameToolbars())
      if (def.resource == resource) rows.push_back({def.resource, def.title, false});
  for (const UserToolbar& toolbar : toolbars_.Toolbars())
    rows.push_back({toolbar.id, toolbar.title, true});
  return rows;
}

int CToolbarCustomizer::NewToolbar(const std::wstring& title) {
  const int id = toolbars_.Create(title);
  // An id of 0 means that no toolbar was made: the host hears nothing and the caller gets the 0.
  if (id != 0) host_.UserToolbarChanged(*toolbars_.Find(id));
  return id;
}

bool CToolbarCustomizer::DeleteToolbar(int id) {
  if (!toolbars_.Delete(id)) return false;
  // Only the id is passed, as the toolbar itself is already gone from the store.
  host_.UserToolbarDeleted(id);
  return true;
}

bool CToolbarCustomizer::AddCommand(int toolbar, int command, int image) {
  // With 5 user images, 0 to 4 are valid, besides kNoUserImage.
  const bool image_known = image == kNoUserImage || (image >= 0 && image < user_images_);
  // AddButton stands last because it changes the toolbar: it is reached only when the command and
  // the image have passed.
  if (CommandText(command).empty() || !image_known ||
      !toolbars_.AddButton(toolbar, {command, image}))
    return false;
  host_.UserToolbarChanged(*toolbars_.Find(toolbar));
  return true;
}

bool CToolbarCustomizer::RemoveCommand(int toolbar, size_t index) {
  if (!toolbars_.RemoveButton(toolbar, index)) return false;
  // Find can be dereferenced because RemoveButton has just succeeded on this toolbar.
  host_.UserToolbarChanged(*toolbars_.Find(toolbar));
  return true;
}
