/*
 * Gathers the command ids that the menus, toolbars and accelerators use and checks that each maps
 * to a window id of its own and back again. A second test pins which commands count as unhandled,
 * with samples from both sides.
 */
#include "platform/command_ids.h"

#include <gtest/gtest.h>

#include <set>

#include "app/accelerator_table.h"
#include "app/menu_resources.h"
#include "app/toolbar_resources.h"
#include "app/unhandled_commands.h"

namespace {

// Adds the ids of command items and goes down into the nested items of each entry; an entry
// without items ends the recursion.
void CollectIds(const std::vector<MenuItemDef>& items, std::set<int>& ids) {
  for (const MenuItemDef& item : items) {
    if (item.kind == MenuItemDef::Kind::Command) ids.insert(item.id);
    CollectIds(item.items, ids);
  }
}

// The set merges a command offered in several places, such as a menu and a toolbar. Without that,
// the uniqueness check would report the same command as a clash with itself.
std::set<int> AllCommandIds() {
  std::set<int> ids;
  CollectIds(MainMenuBar(), ids);
  CollectIds(DesignMenuBar(), ids);
  CollectIds(EditContextMenu().items, ids);
  CollectIds(ExplorerContextMenu().items, ids);
  CollectIds(OutputContextMenu().items, ids);
  for (const ToolbarDef& toolbar : MainFrameToolbars())
    for (int id : toolbar.buttons)
      if (id != kToolbarSeparator) ids.insert(id);
  for (const AcceleratorDef& accelerator : MainAccelerators()) ids.insert(accelerator.command);
  ids.insert(ID_HORZ_RESIZE);
  ids.insert(ID_WINDOW_FIRST_CHILD);
  ids.insert(ID_WINDOW_LAST_CHILD);
  return ids;
}

// wxWidgets takes menu ids below 0x7FFF; no two commands may share one.
TEST(CommandIds, EveryCommandHasItsOwnWindowIdBelow0x7FFF) {
  std::set<int> wx_ids;
  for (int id : AllCommandIds()) {
    const int wx_id = ToWxId(id);
    EXPECT_GE(wx_id, 0) << id;
    EXPECT_LT(wx_id, 0x7FFF) << id;
    // Clear of wxWidgets' own standard ids.
    EXPECT_FALSE(wx_id >= 4999 && wx_id <= 5999) << id;
    EXPECT_EQ(FromWxId(wx_id), id);
    // The insert reports false when an earlier command already took this window id.
    EXPECT_TRUE(wx_ids.insert(wx_id).second) << id;
  }
}

TEST(CommandIds, CommandsOfOtherPartsAreUnhandledAndTheShellsAreNot) {
  // The view's commands (the remote-module dialogs among them) are disabled
  // while no design window is open.
  for (int id : {32782, 32783, 32825, 32876, 32990, 33024, 57648, 33019, 33022})
    EXPECT_TRUE(IsUnhandledCommand(id)) << id;
  for (int id : {57600, 57601, 57616, 57664, 57665, 59393, 205, 210, 219, 32776, 149, 324, 33012,
                 126, 131})
    EXPECT_FALSE(IsUnhandledCommand(id)) << id;
}

}  // namespace
