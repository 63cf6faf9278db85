/*
 * Holds the texts, command ids, shortcuts and order of the menus as plain data, without creating a
 * window or a wxWidgets object. The factories of MenuItemDef make the three kinds of entry, and
 * the Build functions nest them into trees. Each accessor builds its tree on the first call and
 * returns the same constant object from then on, so callers may keep the reference or pointer.
 * Menu bars have an accessor each, while the menus used in editing are looked up by resource id
 * through FindEditingMenu.
 */
#include "app/menu_resources.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/command_ids.h"

// The values follow the member order of the struct: kind, id, text, shortcut, sub-items. Changing
// that order means changing all three factories.
MenuItemDef MenuItemDef::Command(int id, std::wstring text, std::wstring shortcut) {
  return {Kind::Command, id, std::move(text), std::move(shortcut), {}};
}

// Separators and popups carry id 0, so code that looks items up by id must check the kind first,
// as ApplyItemShortcuts does.
MenuItemDef MenuItemDef::Separator() { return {Kind::Separator, 0, {}, {}, {}}; }

MenuItemDef MenuItemDef::Popup(std::wstring text, std::vector<MenuItemDef> items) {
  return {Kind::Popup, 0, std::move(text), {}, std::move(items)};
}

// Text "A" with shortcut "Ctrl+S" gives "A\tCtrl+S", the form in which wxWidgets reads the key
// from a label. Without a shortcut no tab is added, so the label stays plain text.
std::wstring MenuItemDef::Label() const {
  return shortcut.empty() ? text : text + L"\t" + shortcut;
}

namespace {

using Item = MenuItemDef;

// The View menu's entries shared by both menu bars: toolbars and panes,
// status bar, looks.
std::vector<Item> ViewMenuCommonItems() {
  // The single ID_VIEW_TOOLBAR entry only holds the place of the toolbar and pane list, which the
  // frame's FillPaneMenu puts in its stead. The numbers 205 to 210 and 215 to 218 are look ids as
  // SetApplicationLook takes them, so they must agree with the looks table; an id that FindLook
  // does not know would also lose its check mark.
  return {
      Item::Popup(L"工具栏和停靠窗口(&T)",
                  {Item::Command(ID_VIEW_TOOLBAR, std::wstring(kPanePlaceholderText))}),
      Item::Command(ID_VIEW_STATUS_BAR, L"状态栏(&S)"),
      Item::Popup(L"应用程序外观(&A)",
                  {Item::Command(205, L"Windows 2000(&2)"), Item::Command(206, L"Office XP(&X)"),
                   Item::Command(207, L"Windows XP(&W)"), Item::Command(208, L"Office 2003(&3)"),
                   Item::Command(209, L"Visual Studio 2005(&5)"),
                   Item::Command(210, L"Visual Studio 2008(&8)"),
                   Item::Popup(L"Office 2007(&7)", {Item::Command(215, L"蓝色样式(&B)"),
                                                    Item::Command(216, L"黑色样式(&L)"),
                                                    Item::Command(217, L"银色样式(&S)"),
                                                    Item::Command(218, L"水绿色样式(&A)")})}),
  };
}

// Both Help menus take the entry from here, so its text and id cannot drift apart.
Item AboutItem() { return Item::Command(ID_APP_ABOUT, L"关于 Kestrolin(&A)..."); }

MenuBarDef BuildMainMenuBar() {
  // The entry ID_FILE_MRU_FILE1 marks where the recent files go; the frame brings those items up
  // to date while it runs. Commands that need a design, such as saving, printing and editing, are
  // left to the design menu bar.
  return {
      Item::Popup(L"文件(&F)", {Item::Command(ID_FILE_NEW, L"新建(&N)", L"Ctrl+N"),
                                Item::Command(ID_FILE_OPEN, L"打开(&O)...", L"Ctrl+O"),
                                Item::Command(ID_FILE_CLOSE, L"关闭(&C)"), Item::Separator(),
                                Item::Command(ID_FILE_PRINT_SETUP, L"打印设置(&R)..."),
                                Item::Separator(), Item::Command(ID_FILE_MRU_FILE1, L"最近的文件"),
                                Item::Separator(), Item::Command(ID_APP_EXIT, L"退出(&X)")}),
      Item::Popup(L"视图(&V)", ViewMenuCommonItems()),
      Item::Popup(L"帮助(&H)", {AboutItem()}),
  };
}

MenuBarDef BuildDesignMenuBar() {
  // The grid entries stand only in the design bar and come before the shared ones. The last
  // separator divides the two groups, so it must stay at the end of this list.
  std::vector<Item> view = {
      Item::Command(ID_SHOW_GRID, L"显示栅格", L"Ctrl+D"),
      Item::Command(ID_SNAP_GRID, L"捕获栅格", L"Ctrl+G"),
      Item::Separator(),
      Item::Command(ID_GRID_100, L"栅格:100", L"Ctrl+1"),
      Item::Command(ID_GRID_50, L"栅格:50", L"Ctrl+2"),
      Item::Command(ID_GRID_10, L"栅格:10", L"Ctrl+3"),
      Item::Separator(),
      Item::Command(ID_GRID_1, L"栅格:1", L"Ctrl+4"),
      Item::Separator(),
  };
  // The temporary vector lives until the loop ends, so its items can be moved out instead of
  // copied with their nested popups.
  for (Item& item : ViewMenuCommonItems()) view.push_back(std::move(item));
  // The order here is the order on the bar. The File entries repeat those of the main bar with
  // save and print added, so a change to a common entry has to be made in both functions. Cut,
  // copy and paste use the ID_VIEW_ commands, not the ID_EDIT_ ones of EditContextMenu, although
  // texts and keys are the same.
  return {
      Item::Popup(L"文件(&F)", {Item::Command(ID_FILE_NEW, L"新建(&N)", L"Ctrl+N"),
                                Item::Command(ID_FILE_OPEN, L"打开(&O)...", L"Ctrl+O"),
                                Item::Command(ID_FILE_CLOSE, L"关闭(&C)"),
                                Item::Command(ID_FILE_SAVE, L"保存(&S)", L"Ctrl+S"),
                                Item::Command(ID_FILE_SAVE_AS, L"另存为(&A)..."), Item::Separator(),
                                Item::Command(ID_FILE_PRINT, L"打印(&P)...", L"Ctrl+P"),
                                Item::Command(ID_FILE_PRINT_PREVIEW, L"打印预览(&V)"),
                                Item::Command(ID_FILE_PRINT_SETUP, L"打印设置(&R)..."),
                                Item::Separator(), Item::Command(ID_FILE_MRU_FILE1, L"最近的文件"),
                                Item::Separator(), Item::Command(ID_APP_EXIT, L"退出(&X)")}),
      Item::Popup(L"编辑(&E)",
                  {Item::Command(ID_VIEW_UNDO, L"撤消(&U)", L"Ctrl+Z"),
                   Item::Command(ID_VIEW_REDO, L"重做(&R)", L"Ctrl+Y"), Item::Separator(),
                   Item::Command(ID_ZOOM_IN, L"放大", L"Ctrl+Q"),
                   Item::Command(ID_ZOOM_OUT, L"缩小", L"Ctrl+W"), Item::Separator(),
                   Item::Command(ID_INSERT_PICTURE, L"插入图片..."), Item::Separator(),
                   Item::Command(ID_VIEW_CUT, L"剪切(&T)", L"Ctrl+X"),
                   Item::Command(ID_VIEW_COPY, L"复制(&C)", L"Ctrl+C"),
                   Item::Command(ID_VIEW_PASTE, L"粘贴(&P)", L"Ctrl+V"), Item::Separator(),
                   Item::Command(ID_ROTATE_LEFT, L"逆时针旋转", L"Ctrl+L"),
                   Item::Command(ID_ROTATE_RIGHT, L"顺时针旋转", L"Ctrl+R"),
                   Item::Command(ID_MIRROR, L"镜像", L"Ctrl+M"), Item::Separator(),
                   Item::Command(ID_EDIT_SELECT_ALL, L"全部选择", L"Ctrl+A"), Item::Separator(),
                   Item::Command(ID_EDIT_DELETE, L"删除", L"Delete")}),
      Item::Popup(L"视图(&V)", view),
      Item::Popup(L"库(&L)", {Item::Command(ID_VIEW_FINDER, L"添加元件..."), Item::Separator(),
                              Item::Command(ID_LIBRARY_MANAGE, L"库管理..."),
                              Item::Command(ID_LIBRARY_COMPONENTS, L"库元件管理..."),
                              Item::Separator(), Item::Command(ID_MAKE_COMPONENT, L"创建元件..."),
                              Item::Command(ID_BREAK_COMPONENT, L"打散元件..."), Item::Separator(),
                              Item::Command(ID_MAKE_GRAPHIC, L"创建图形...")}),
      Item::Popup(L"仿真(&S)",
                  {Item::Command(ID_SIM_STOP, L"停止"), Item::Command(ID_SIM_START, L"开始"),
                   Item::Command(ID_SIM_STEP, L"单步"), Item::Command(ID_SIM_MULTI_STEP, L"多步"),
                   Item::Command(ID_SIM_PAUSE, L"暂停"), Item::Separator(),
                   Item::Command(ID_PRESET_DATA, L"预置数据..."),
                   Item::Command(ID_PIN_ASSIGN, L"引脚分配...")}),
      Item::Popup(L"选项(&O)", {Item::Command(ID_OPTIONS_PAGE, L"页面..."),
                                Item::Command(ID_OPTIONS_DESIGN, L"设计..."),
                                Item::Command(ID_OPTIONS_COLOURS, L"颜色..."),
                                Item::Command(ID_OPTIONS_SIMULATION, L"仿真..."), Item::Separator(),
                                Item::Command(ID_OPTIONS_REMOTE, L"远程模块...")}),
      Item::Popup(L"窗口(&W)", {Item::Command(ID_WINDOW_NEW, L"新建窗口(&N)"),
                                Item::Command(ID_WINDOW_MANAGER, L"窗口(&W)...")}),
      Item::Popup(L"帮助(&H)",
                  {Item::Command(ID_HELP_MODEL_MANUAL, L"仿真模型开发手册"),
                   Item::Command(ID_HELP_TUTORIAL, L"Kestrolin使用教程"),
                   Item::Command(ID_HELP_LIBRARY_REFERENCE, L"器件库参考手册"), Item::Separator(),
                   Item::Command(ID_HELP_USB_DRIVER, L"USB驱动安装指南"), Item::Separator(),
                   Item::Command(ID_HELP_ABOUT_TEAM, L"关于Kestrolin开发团队"), AboutItem()}),
  };
}

}  // namespace

const MenuBarDef& MainMenuBar() {
  // A local static is built once, on the first call, even if several threads arrive together.
  static const MenuBarDef menu = BuildMainMenuBar();
  return menu;
}

const MenuBarDef& DesignMenuBar() {
  static const MenuBarDef menu = BuildDesignMenuBar();
  return menu;
}

const ContextMenuDef& EditContextMenu() {
  // These are the ID_EDIT_ commands, so a handler bound to ID_VIEW_CUT does not receive the cut
  // chosen here. FindEditingMenu returns this menu too.
  static const ContextMenuDef menu{kEditContextMenuResource,
                                   L"编辑",
                                   {Item::Command(ID_EDIT_CUT, L"剪切(&T)", L"Ctrl+X"),
                                    Item::Command(ID_EDIT_COPY, L"复制(&C)", L"Ctrl+C"),
                                    Item::Command(ID_EDIT_PASTE, L"粘贴(&P)", L"Ctrl+V")}};
  return menu;
}

const ContextMenuDef& ExplorerContextMenu() {
  // This menu is reached only through this function: FindEditingMenu does not search it and
  // returns null for its resource id unless another menu has the same one.
  static const ContextMenuDef menu{
      kExplorerContextMenuResource,
      L"资源管理器",
      {Item::Command(ID_OPEN, L"打开(&O)"), Item::Command(ID_OPEN_WITH, L"打开方式(&W)...."),
       Item::Separator(), Item::Command(ID_DUMMY_COMPILE, L"编译(&C)"), Item::Separator(),
       Item::Command(ID_EDIT_CUT, L"剪切(&T)", L"Ctrl+X"),
       Item::Command(ID_EDIT_COPY, L"复制(&C)", L"Ctrl+C"),
       Item::Command(ID_EDIT_CLEAR, L"移除(&R)"), Item::Separator(),
       Item::Command(ID_PROPERTIES, L"属性(&P)...")}};
  return menu;
}

const ContextMenuDef& OutputContextMenu() {
  // ID_EDIT_CLEAR also stands in the explorer menu under another text, so what it clears has to
  // depend on the window that handles the command.
  static const ContextMenuDef menu{
      kOutputContextMenuResource, L"", {Item::Command(ID_EDIT_CLEAR, L"清除(&C)")}};
  return menu;
}

namespace {

// The items the object and polygon menus share after their own.
std::vector<MenuItemDef> ClipboardItems() {
  // No shortcuts are given here, while the general menu lists the same three commands with theirs.
  // A change of command must therefore be made in both places.
  return {Item::Command(ID_VIEW_CUT, L"剪切(&T)"), Item::Command(ID_VIEW_COPY, L"复制(&C)"),
          Item::Command(ID_VIEW_PASTE, L"粘贴(&P)")};
}

// Used by the object and polygon menus alike, so an entry added here appears in both. The first
// three repeat the ids and keys of the design bar's Edit menu; the two that change the stacking
// order are found only in these context menus.
std::vector<MenuItemDef> TurnAndOrderItems() {
  return {Item::Command(ID_ROTATE_LEFT, L"逆时针旋转", L"Ctrl+L"),
          Item::Command(ID_ROTATE_RIGHT, L"顺时针旋转", L"Ctrl+R"),
          Item::Command(ID_MIRROR, L"镜像", L"Ctrl+M"),
          Item::Separator(),
          Item::Command(ID_BRING_TO_FRONT, L"置顶", L"Ctrl+T"),
          Item::Command(ID_SEND_TO_BACK, L"置底", L"Ctrl+B")};
}

// Puts one separator between neighbouring parts and none at either end: parts of 3, 6 and 1 items
// give 3 + 1 + 6 + 1 + 1 = 12 entries. The parts after the first must not be empty, because the
// separator is added before the part is looked at.
std::vector<MenuItemDef> Joined(std::initializer_list<std::vector<MenuItemDef>> parts) {
  std::vector<MenuItemDef> items;
  for (const std::vector<MenuItemDef>& part : parts) {
    if (!items.empty()) items.push_back(Item::Separator());
    // The items are copied, since an initializer list gives only constant access to its elements.
    items.insert(items.end(), part.begin(), part.end());
  }
  return items;
}

std::vector<ContextMenuDef> BuildEditingMenus() {
  // These three entries recur in the general, object and polygon menus; naming them once keeps
  // their texts and ids equal. The polygon tool's menu uses none of them.
  const Item deleteItem = Item::Command(ID_EDIT_DELETE, L"删除", L"Delete");
  const Item makeComponent = Item::Command(ID_MAKE_COMPONENT, L"创建元件...");
  const Item makeGraphic = Item::Command(ID_MAKE_GRAPHIC, L"创建图形...");
  // The order of the menus in this list does not matter, as they are looked up by resource id.
  // ID_INNER_ARC, ID_OUTER_ARC and ID_ANY_ANGLE occur in both polygon menus under different texts:
  // one menu changes an existing edge, the other steers the tool while it draws. A handler
  // therefore cannot tell from the id alone which menu was used, and a text must not be looked up
  // by id across menus.
  return {
      {kGeneralContextMenuResource, L"",
       Joined({{Item::Command(ID_VIEW_UNDO, L"撤消(&U)", L"Ctrl+Z"),
                Item::Command(ID_VIEW_REDO, L"重做(&R)", L"Ctrl+Y")},
               {Item::Command(ID_ZOOM_IN, L"放大", L"Ctrl+Q"),
                Item::Command(ID_ZOOM_OUT, L"缩小", L"Ctrl+W")},
               {Item::Command(ID_VIEW_CUT, L"剪切(&T)", L"Ctrl+X"),
                Item::Command(ID_VIEW_COPY, L"复制(&C)", L"Ctrl+C"),
                Item::Command(ID_VIEW_PASTE, L"粘贴(&P)", L"Ctrl+V")},
               {Item::Command(ID_VIEW_FINDER, L"添加元件...")},
               {Item::Command(ID_PIN_ASSIGN, L"引脚分配...")},
               {makeComponent, Item::Command(ID_BREAK_COMPONENT, L"打散元件...")},
               {makeGraphic},
               {Item::Command(ID_EDIT_SELECT_ALL, L"全部选择", L"Ctrl+A")},
               {deleteItem}})},
      {kObjectContextMenuResource, L"",
       Joined({ClipboardItems(), TurnAndOrderItems(),
               {Item::Command(ID_PRESET_DATA, L"预置数据...")},
               {Item::Command(ID_PIN_ASSIGN, L"引脚分配...")},
               {makeComponent, Item::Command(ID_BREAK_COMPONENT, L"打散元件...")},
               {makeGraphic},
               {deleteItem}})},
      {kPolygonContextMenuResource, L"",
       Joined({{Item::Command(ID_ADD_ADJUST_POINT, L"新增调整点"),
                Item::Command(ID_DELETE_ADJUST_POINT, L"删除调整点")},
               {Item::Command(ID_ANY_ANGLE, L"更改为直线"),
                Item::Command(ID_INNER_ARC, L"更改为内弧"),
                Item::Command(ID_OUTER_ARC, L"更改为外弧"),
                Item::Command(ID_CHANGE_TO_CURVE, L"更改为曲线")},
               ClipboardItems(), TurnAndOrderItems(),
               {makeComponent},
               {makeGraphic},
               {deleteItem}})},
      {kPolygonToolMenuResource, L"",
       Joined({{Item::Command(ID_FINISH_TOOL, L"完成"), Item::Command(ID_ADD_CORNER, L"添加拐角"),
                Item::Command(ID_DELETE_CORNER, L"删除拐角"),
                Item::Command(ID_INNER_ARC, L"添加内弧"),
                Item::Command(ID_OUTER_ARC, L"添加外弧")},
               {Item::Command(ID_ORTHOGONAL, L"正交"), Item::Command(ID_OBLIQUE, L"斜交"),
                Item::Command(ID_ANY_ANGLE, L"任意角度")},
               {Item::Command(ID_CANCEL_TOOL, L"取消")}})},
  };
}

}  // namespace

const ContextMenuDef* FindEditingMenu(int resource) {
  // The edit menu has its own accessor and is not in the list below, so it is answered first,
  // without building the others.
  if (resource == kEditContextMenuResource) return &EditContextMenu();
  // The list is never changed after it is built, so the pointers into it stay valid for later
  // calls.
  static const std::vector<ContextMenuDef> menus = BuildEditingMenus();
  for (const ContextMenuDef& menu : menus)
    if (menu.resource == resource) return &menu;
  // An unknown id gives null, which the caller has to check before using the menu.
  return nullptr;
}
