// The program's one top-level window: a multi-document frame whose design
// windows are tabs in its middle, with the menu bar, three toolbars, the
// status bar and the docking panes around them. It applies the visual look,
// keeps its placement and pane layout in the profile, and offers the
// status-bar setters that the design views use.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

#include "app/application_looks.h"
#include "app/close_on_signal.h"
#include "app/dock_manager.h"
#include "app/keyboard_customizer.h"
#include "app/quit_questions.h"
#include "app/toolbar_customizer.h"
#include "schematic/pixel_image.h"
#include "editor/view_frame.h"
#include "simulation/model_table.h"

class CAppLibraryHost;
class CAppProfile;
class CClickActivates;
class CEditToolbar;
class CLibraryDialogs;
class IPaneHost;
class CClassView;
class CRemoteLink;
class CRemoteModuleLink;
class IRemoteTransport;
class CFileView;
class CGetFindWnd;
class CKestrolinView;
class CKeysAheadOfDialogs;
class CMainStatusBar;
class CModelTableWnd;
class CPresetCsvFolder;
class CRecentFileList;
class CSimMessageHub;
class COutputWnd;
class wxAuiToolBar;

namespace platform {
class IUserMessages;
}

using CMainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CMainFrame : public CMainFrameBase,
                   public IViewFrame,
                   public IToolbarHost,
                   public IKeyboardHost,
                   public IAsksBeforeClosing {
 public:
  // Reads the look to use from the profile value "ApplicationLook".
  CMainFrame(CAppProfile& profile, platform::IUserMessages& messages);
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // Creates the window with its menu bar, toolbars, status bar and docking
  // panes, restores the pane layout kept in the profile and applies the
  // look. False when the window could not be created.
  bool Create(wxDocManager* manager);

  // Sizes and places the frame as the profile keeps it (maximised or not).
  void LoadWindowPlacement();

  // A design was opened or saved under `path`: it heads the recent-file
  // list of the File menu.
  void AddRecentFile(const wxString& path);

  // The host of the open libraries, which the library dialogs report to;
  // without one they are not offered.
  void SetLibraryHost(CAppLibraryHost* host) { library_host_ = host; }
  // The component chosen in the finder, which becomes its newest recent
  // entry (one already among them keeps its place); false without one.
  bool GetChosenComponent(LibraryEntry& out) override;

  // Status-bar pane 2: the grid value as "%f"; pane 3: "是" for a non-zero
  // flag, else "否".
  void SetGridPane(double grid) override;
  void SetSnapPane(int snap) override;
  void SetPositionPanes(const std::wstring& x, const std::wstring& y) override;
  intptr_t SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void ForgetDesign(const CKestrolinMultiDoc& design) override;
  ISimFrame& SimFrame() override;
  IStatusOutput& StatusOutput() override;
  // The link to the remote module, whose threads run from Create to the
  // frame's destruction.
  IRemoteLink& RemoteLink() override;
  CRemoteLink& ModuleLink() { return *remote_; }
  platform::IUserMessages& UserMessages() override { return messages_; }
  int TrackContextMenu(int menuId, wxWindow& window) override;
  // The pin-assignment and remote-module dialogs, on the view's active
  // sheet.
  bool HasDesignDialog(int command) const override;
  void OpenDesignDialog(int command, CKestrolinView& view) override;

  // The view of the active design window, or null.
  CKestrolinView* ActiveView() const;
  // Where the simulation posts its messages.
  CSimMessageHub& SimHub() { return *hub_; }

  // Replaces the placeholder of a menu bar's toolbar-and-pane list by one
  // check item per toolbar and docking pane, and the customise item.
  void FillPaneMenu(wxMenuBar& menu_bar);

  // Selects a look (205-219), applies it and stores it in the profile.
  void SetApplicationLook(int id);
  int ApplicationLook() const { return look_; }

  // The pane of a docking window (by its id) or of a toolbar (by its
  // resource id).
  wxAuiPaneInfo& Pane(int id);

  COutputWnd& OutputPane() { return *output_; }
  CFileView& FileView() { return *file_view_; }
  // The register, memory and instruction-set panes.
  CModelTableWnd& TablePane(ModelTableKind kind) { return *table_panes_[static_cast<int>(kind)]; }
  CClassView& PresetPane() { return *preset_; }
  CGetFindWnd& Finder() { return *finder_; }
  // The floating property window.
  CEditToolbar& PropertyWindow() { return *tool_window_; }
  CMainStatusBar& MainStatusBar() { return *status_bar_; }
  wxAuiManager& DockManager() { return dock_manager_; }

  // The user toolbars and their toolbar windows (null for an unknown id).
  const CUserToolbars& UserToolbars() const { return *user_toolbars_; }
  wxAuiToolBar* UserToolbarWindow(int id);
  // The open customise dialog, or null.
  wxDialog* CustomizeDialog() const { return customize_dialog_.get(); }

  bool IsToolbarShown(int id) const override;
  void ShowToolbar(int id, bool show) override;
  // Builds the user toolbar's window (again), with the customise button
  // after its commands.
  void UserToolbarChanged(const UserToolbar& toolbar) override;
  void UserToolbarDeleted(int id) override;

  // The keyboard shortcuts in use, the defaults or the user's.
  const CKeyboardMap& Keyboard() const { return *keyboard_; }
  // Takes the keys as the accelerator table, and in the main menu bar and
  // every design window's.
  void KeysChanged() override;

  // While the questions of a quit show (CQuitQuestions).
  bool AsksBeforeClosing() const override { return quit_.Asking(); }

 protected:
  // Menu commands and keys reach the window that has the focus in a docking
  // pane before the frame's own handlers, after the active design window.
  bool TryBefore(wxEvent& event) override;
  // A key that a text field with the focus uses for itself passes the
  // frame's shortcuts by: the shortcut's command is left unhandled, and the
  // key goes on to the field.
  bool ProcessEvent(wxEvent& event) override;
  // A menu item's help goes to the status bar's message pane, which gets
  // back the text it held once the menu closes (CMainStatusBar::HideHelp);
  // the framework's own would leave a NUL character in a pane that was empty.
  void DoGiveHelp(const wxString& text, bool show) override;

 private:
  // Keys typed in a window floating on the frame (FloatsOnFrame) reach
  // the frame's shortcuts as keys typed in its docked panes do, but for
  // those of the commands that edit the sheet.
  void OnCharHook(wxKeyEvent& event);
  // The property window and the floating panes: top-level windows of the
  // frame that float on it.
  bool FloatsOnFrame(const wxWindow& top) const;

  struct PaneToggle {
    int id;
    wxWindow* window;
    wxString title;
  };

  void CreateToolbars();
  // Reads the user toolbars kept in the profile and the user images, and
  // makes the toolbars' windows.
  void CreateUserToolbars();
  // Reads the keyboard shortcuts kept in the profile.
  void CreateKeyboard();
  // Makes the user toolbar's window, or fills it again.
  void BuildUserToolbar(const UserToolbar& toolbar);
  // Command 126: opens the modeless customise dialog, or brings it up.
  void OnViewCustomize(wxCommandEvent& event);
  void CreateDockingWindows();
  // Makes the remote module's link and starts its three threads.
  void StartRemoteLink();
  void AddDockingPane(wxWindow* window, int id);
  void BindCommands();
  void SaveWorkspace();

  void OnFrameworkCommand(wxCommandEvent& event);
  // Printing, its preview and its set-up start from the paper of the active
  // design's page, unless they started from it already.
  void StartPrintSetup();
  void OnUpdateFrameworkCommand(wxUpdateUIEvent& event);
  void OnUpdateUnhandledCommand(wxUpdateUIEvent& event);
  void OnApplicationLook(wxCommandEvent& event);
  void OnUpdateApplicationLook(wxUpdateUIEvent& event);
  void OnViewStatusBar(wxCommandEvent& event);
  void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
  void OnTogglePane(wxCommandEvent& event);
  void OnUpdateTogglePane(wxUpdateUIEvent& event);
  void OnViewFinder(wxCommandEvent& event);
  // The pin-assignment and remote-module dialogs on the active design
  // window's sheet, while its simulation is stopped.
  void OnSize(wxSizeEvent& event);
  void OnMove(wxMoveEvent& event);
  // Creates the property window beside the frame's right edge and gives
  // the panes their window.
  void CreatePropertyToolWindow();
  // Moves the property window by how far the frame's top-right corner
  // moved since `tool_anchor_` (on a resize, shown or not).
  void FollowWithPropertyWindow();
  // Brings the recent-file items and the Window menu's list of windows up
  // to date in every menu bar, changing only what differs.
  void UpdateListMenus();
  // Also: an open menu's items follow the state they show (a run's stop
  // may end while 文件 is open).
  void OnIdle(wxIdleEvent& event);
  // Command 131: the window-manager dialog, modal.
  void OnWindowManager(wxCommandEvent& event);
  void OnRecentFile(wxCommandEvent& event);
  void OnUpdateRecentFile(wxUpdateUIEvent& event);
  void OnSettingChange(wxSysColourChangedEvent& event);
  // Ending the program asks about every edited design first; 取消 keeps
  // the frame and every design open.
  void OnClose(wxCloseEvent& event);

  const PaneToggle* FindToggle(int id) const;

  CAppProfile& profile_;
  platform::IUserMessages& messages_;
  CDockManager dock_manager_;
  CMainStatusBar* status_bar_ = nullptr;
  COutputWnd* output_ = nullptr;
  CFileView* file_view_ = nullptr;
  CModelTableWnd* table_panes_[3] = {nullptr, nullptr, nullptr};
  CClassView* preset_ = nullptr;
  CGetFindWnd* finder_ = nullptr;
  CEditToolbar* tool_window_ = nullptr;
  std::unique_ptr<CClickActivates> click_activates_;
  // Keys typed while a dialog opens wait for it to show.
  std::unique_ptr<CKeysAheadOfDialogs> keys_ahead_;
  std::unique_ptr<IPaneHost> pane_host_;
  // The frame's rectangle when the windows beside it last followed it.
  wxRect tool_anchor_;
  std::unique_ptr<CRecentFileList> recent_;
  CAppLibraryHost* library_host_ = nullptr;
  std::unique_ptr<CLibraryDialogs> library_dialogs_;
  // Where the pre-set data dialog's CSV file dialogs start.
  std::unique_ptr<CPresetCsvFolder> preset_csv_folder_;
  std::unique_ptr<CSimMessageHub> hub_;
  // The remote module's bus (the USB bus, or the fake module that the
  // environment variable KESTROLIN_REMOTE_MODULE asks for), its link and
  // what the runs see of it.
  std::unique_ptr<IRemoteTransport> transport_;
  std::unique_ptr<CRemoteLink> remote_;
  std::unique_ptr<CRemoteModuleLink> link_;
  std::vector<PaneToggle> pane_toggles_;
  std::unique_ptr<CUserToolbars> user_toolbars_;
  std::vector<CPixelImage> user_images_;
  std::unique_ptr<CToolbarCustomizer> customizer_;
  std::unique_ptr<CKeyboardMap> keyboard_;
  std::unique_ptr<CKeyboardCustomizer> keyboard_customizer_;
  wxWeakRef<wxDialog> customize_dialog_;
  CQuitQuestions quit_;
  int look_;
  // The menus that show, a menu before its sub-menus: the menus' items
  // are neither added nor removed meanwhile.
  std::vector<wxMenu*> open_menus_;
  // The key being handled is one of a text field with the focus.
  bool text_field_key_ = false;
  Office2007Style office_style_ = Office2007Style::Blue;
  // The frame's size and place while neither maximised nor minimised.
  wxRect normal_rect_;
  // The design and paper (in millimetres) the print set-up started from last.
  struct PrintSetupSource {
    const void* design = nullptr;
    int widthMm = 0;
    int heightMm = 0;
    bool operator==(const PrintSetupSource&) const = default;
  };
  PrintSetupSource print_setup_source_;
};
