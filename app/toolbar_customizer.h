// What the customise dialog shows and does, without a window: the commands
// found in the main menus, grouped by their top menu; the toolbars (the
// three standard ones, then the user toolbars) with their shown state; new
// and deleted user toolbars and the commands on them. The frame carries the
// changes out through IToolbarHost.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/menu_resources.h"
#include "app/user_toolbars.h"

struct CustomCommand {
  int id = 0;
  // The menu item's text without its mnemonic and shortcut.
  std::wstring text;
};

struct CommandGroup {
  // The top menu's text without its mnemonic ("文件").
  std::wstring menu;
  std::vector<CustomCommand> commands;
};

// The commands of the menu bars, in menu order: each top menu a group
// (menus of the same text share one), each command once, items of pop-ups
// in their top menu's group. The framework's lists (recent files, the
// toolbar-and-pane placeholder) are no commands.
std::vector<CommandGroup> ScanMenuCommands(const std::vector<const MenuBarDef*>& menu_bars);
// The ids of every command of the groups.
std::set<int> CommandIds(const std::vector<CommandGroup>& groups);
// The command's text in the groups; empty for one that is not there.
std::wstring CommandText(const std::vector<CommandGroup>& groups, int id);

class IToolbarHost {
 public:
  virtual ~IToolbarHost() = default;
  // Toolbars by id: the standard toolbars by resource, user toolbars by
  // control id.
  virtual bool IsToolbarShown(int id) const = 0;
  virtual void ShowToolbar(int id, bool show) = 0;
  // The user toolbar was made or its buttons changed: the frame builds it
  // (again), with the customise button after its commands.
  virtual void UserToolbarChanged(const UserToolbar& toolbar) = 0;
  virtual void UserToolbarDeleted(int id) = 0;
};

struct ToolbarRow {
  int id = 0;
  std::wstring title;
  bool user = false;
};

class CToolbarCustomizer {
 public:
  // `user_images`: how many user images the buttons may take.
  CToolbarCustomizer(std::vector<CommandGroup> commands, CUserToolbars& toolbars,
                     IToolbarHost& host, int user_images);

  const std::vector<CommandGroup>& Commands() const { return commands_; }
  std::wstring CommandText(int id) const { return ::CommandText(commands_, id); }
  int UserImageCount() const { return user_images_; }
  // "标准", "仿真", "绘图", then the user toolbars in the order made.
  std::vector<ToolbarRow> Toolbars() const;
  const UserToolbar* UserToolbarOf(int id) const { return toolbars_.Find(id); }

  bool IsShown(int id) const { return host_.IsToolbarShown(id); }
  void SetShown(int id, bool show) { host_.ShowToolbar(id, show); }

  bool CanCreate() const { return toolbars_.CanCreate(); }
  std::wstring NextTitle() const { return toolbars_.NextTitle(); }
  // The new toolbar's id, shown on the frame; 0 when there are ten already
  // or the title is blank.
  int NewToolbar(const std::wstring& title);
  // Only user toolbars can be deleted.
  bool DeleteToolbar(int id);

  // Commands go on user toolbars only, each once per toolbar; an image
  // other than kNoUserImage must be one of the user images.
  bool AddCommand(int toolbar, int command, int image = kNoUserImage);
  bool RemoveCommand(int toolbar, size_t index);

 private:
  std::vector<CommandGroup> commands_;
  CUserToolbars& toolbars_;
  IToolbarHost& host_;
  int user_images_;
};
