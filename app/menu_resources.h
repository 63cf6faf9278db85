// The program's menus as data: the menu bar shown while no design window is
// open (resource 128), the design window's menu bar (130), and the context
// menus (119 "编辑", 174 "资源管理器", 182 of the output lists, and the
// editing menus of the tools). The GUI
// builds its menus from these tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MenuItemDef {
  enum class Kind { Command, Separator, Popup };

  Kind kind = Kind::Command;
  int id = 0;
  std::wstring text;
  // The key shown beside the text ("Ctrl+N"); empty for none.
  std::wstring shortcut;
  // The items of a pop-up.
  std::vector<MenuItemDef> items;

  static MenuItemDef Command(int id, std::wstring text, std::wstring shortcut = {});
  static MenuItemDef Separator();
  static MenuItemDef Popup(std::wstring text, std::vector<MenuItemDef> items);

  // The text with the shortcut after a tab, as a menu shows it.
  std::wstring Label() const;
};

// A menu bar: its top-level pop-ups in order.
using MenuBarDef = std::vector<MenuItemDef>;

struct ContextMenuDef {
  int resource = 0;
  // The name the menu is registered under; empty for the menus that are not
  // registered.
  std::wstring name;
  std::vector<MenuItemDef> items;
};

inline constexpr int kMainMenuResource = 128;
inline constexpr int kDesignMenuResource = 130;
inline constexpr int kEditContextMenuResource = 119;
inline constexpr int kExplorerContextMenuResource = 174;
inline constexpr int kOutputContextMenuResource = 182;
// The editing menus the tools show: general (326), object (327), polygon
// (366) and the polygon tool's (179).
inline constexpr int kGeneralContextMenuResource = 326;
inline constexpr int kObjectContextMenuResource = 327;
inline constexpr int kPolygonContextMenuResource = 366;
inline constexpr int kPolygonToolMenuResource = 179;

// The placeholder of the toolbar-and-pane list in the View menu.
inline constexpr std::wstring_view kPanePlaceholderText = L"<占位符>";

const MenuBarDef& MainMenuBar();
const MenuBarDef& DesignMenuBar();
const ContextMenuDef& EditContextMenu();
const ContextMenuDef& ExplorerContextMenu();
const ContextMenuDef& OutputContextMenu();
// The menu of that resource id that the view shows (the editing menus and
// the "编辑" menu), or null.
const ContextMenuDef* FindEditingMenu(int resource);
