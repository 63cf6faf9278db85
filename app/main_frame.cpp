#include "app/main_frame.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/floatpane.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/app_profile.h"
#include "app/key_event_text.h"
#include "app/key_text.h"
#include "app/keys_ahead_of_dialogs.h"
#include "app/child_frame.h"
#include "app/design_windows.h"
#include "app/dlg_customize.h"
#include "app/dlg_window_manager.h"
#include "app/docking_panes.h"
#include "app/file_view.h"
#include "app/frame_following.h"
#include "app/look_art.h"
#include "app/main_status_bar.h"
#include "app/menu_builder.h"
#include "app/library_dialogs.h"
#include "app/menu_resources.h"
#include "app/settings_commands.h"
#include "app/recent_file_list.h"
#include "app/sim_message_hub.h"
#include "app/status_panes.h"
#include "app/toolbar_icons.h"
#include "app/toolbar_resources.h"
#include "app/unhandled_commands.h"
#include "app/user_images.h"
#include "app/user_toolbars.h"
#include "app/stray_keys.h"
#include "app/typed_ahead_keys.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/kestrolin_printout.h"
#include "editor/kestrolin_view.h"
#include "editor/panes/gui/edit_toolbar.h"
#include "editor/panes/property_panes.h"
#include "editor/sheet_printing.h"
#include "editor/view_window.h"
#include "library/gui/get_find_wnd.h"
#include "document/library_entry.h"
#include "library/library_store_name_set.h"
#include "platform/command_ids.h"
#include "platform/format.h"
#include "platform/gui/click_activates.h"
#include "platform/registry.h"
#include "remote/fake_module_options.h"
#include "remote/fake_module_transport.h"
#include "remote/gui/dlg_gpio_assign.h"
#include "remote/gui/dlg_target_setting.h"
#include "remote/remote_link.h"
#include "remote/remote_port_bits.h"
#include "remote/usb_transport.h"
#include "sdk/dsim_model.h"
#include "simulation/gui/class_view.h"
#include "simulation/gui/dlg_preload_data.h"
#include "simulation/gui/model_table_wnd.h"
#include "simulation/gui/output_wnd.h"
#include "simulation/preset_csv_folder.h"
#include "simulation/sim_messages.h"
#include "simulation/remote_module_link.h"
#include "simulation/sim_parameters.h"

namespace {

// What the property panes ask of the frame: the active design window's run
// state and the simulation messages.
class CFramePaneHost : public IPaneHost {
 public:
  explicit CFramePaneHost(CMainFrame& frame) : frame_(frame) {}
  bool Running() const override {
    constexpr int32_t kStopped = 1;
    const CKestrolinView* view = frame_.ActiveView();
    return view != nullptr && view->RunState() != kStopped;
  }
  bool HasActiveView() const override { return frame_.ActiveView() != nullptr; }
  void SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    frame_.SendSimMessage(message, wParam, lParam);
  }

 private:
  CMainFrame& frame_;
};

// The property window's left edge lies this far left of the frame's right
// edge, its top this far below the frame's top.
constexpr int kToolWindowWidth = 440;
constexpr int kToolWindowDrop = 80;

// The framework's file commands, carried out by the document manager under
// its own ids.
struct FrameworkCommand {
  int id;
  int manager_id;
};

constexpr FrameworkCommand kFrameworkCommands[] = {
    {ID_FILE_NEW, wxID_NEW},
    {ID_FILE_CLOSE, wxID_CLOSE},
    {ID_FILE_SAVE, wxID_SAVE},
    {ID_FILE_SAVE_AS, wxID_SAVEAS},
    {ID_FILE_PRINT_SETUP, wxID_PRINT_SETUP},
    {ID_FILE_PRINT, wxID_PRINT},
    {ID_FILE_PRINT_PREVIEW, wxID_PREVIEW},
};

int ManagerId(int id) {
  for (const FrameworkCommand& command : kFrameworkCommands)
    if (command.id == id) return command.manager_id;
  return wxID_NONE;
}

constexpr wchar_t kCustomizeText[] = L"自定义...";
constexpr wchar_t kPerspective[] = L"Perspective";
constexpr wchar_t kWindowRect[] = L"WindowRect";
constexpr wchar_t kMaximized[] = L"Maximized";
constexpr wchar_t kStatusBarShown[] = L"StatusBar";

const wxSize kDefaultFrameSize(1024, 768);

wxString PaneName(int id) { return wxString::Format("pane%d", id); }

constexpr wchar_t kRecentFilesText[] = L"最近的文件";

bool IsRecentFileId(int wx_id) {
  const int first = ToWxId(ID_FILE_MRU_FILE1);
  return wx_id >= first && wx_id < first + static_cast<int>(CRecentFileList::kMaxFiles);
}

// The recent-file items of the menu as they should read: the files, or the
// disabled placeholder while there are none.
std::vector<wxString> RecentFileLabels(const CRecentFileList& recent) {
  const std::vector<std::wstring>& files = recent.Files();
  if (files.empty()) return {kRecentFilesText};
  std::vector<wxString> labels;
  for (size_t i = 0; i < files.size(); ++i)
    labels.emplace_back(CRecentFileList::MenuText(i, files[i]));
  return labels;
}

// Puts the recent files' `labels` where the menu has its recent-file items
// (the disabled placeholder while there are no files). A menu that lists
// them already is left as it is.
void FillRecentFiles(wxMenu& menu, const std::vector<wxString>& labels, bool anyFile) {
  std::vector<wxString> shown;
  for (const wxMenuItem* item : menu.GetMenuItems())
    if (IsRecentFileId(item->GetId())) shown.push_back(item->GetItemLabel());
  if (shown.empty() || shown == labels) return;
  int position = -1;
  for (size_t i = menu.GetMenuItemCount(); i-- > 0;) {
    wxMenuItem* item = menu.FindItemByPosition(i);
    if (!IsRecentFileId(item->GetId())) continue;
    position = static_cast<int>(i);
    menu.Destroy(item);
  }
  for (size_t i = 0; i < labels.size(); ++i)
    menu.Insert(static_cast<size_t>(position) + i, ToWxId(ID_FILE_MRU_FILE1) + static_cast<int>(i),
                labels[i])
        ->Enable(anyFile);
}

// The toolbar button of a command, its status-bar prompt as long help.
void AddCommandTool(wxAuiToolBar& toolbar, int command, const wxBitmapBundle& image,
                    const wxString& label, const wxString& tip) {
  toolbar.AddTool(ToWxId(command), label, image, tip,
                  IsCheckItem(command) ? wxITEM_CHECK : wxITEM_NORMAL);
  toolbar.FindTool(ToWxId(command))->SetLongHelp(wxString(StatusPrompt(command)));
}

// The button at a toolbar's end that opens the customise dialog.
void AddCustomizeButton(wxAuiToolBar& toolbar) {
  AddCommandTool(toolbar, ID_VIEW_CUSTOMIZE, ToolbarIcon(ID_VIEW_CUSTOMIZE), L"", kCustomizeText);
}

// A user image as a button picture: its light grey (192, 192, 192) is
// transparent, as in toolbar bitmaps.
wxBitmapBundle UserImageBitmap(const CPixelImage& picture) {
  wxImage image(picture.Width(), picture.Height());
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const uint32_t rgb = picture.Pixel(x, y);
      image.SetRGB(x, y, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
  image.SetMaskColour(192, 192, 192);
  return wxBitmapBundle(wxBitmap(image));
}

constexpr char kUserImagesFile[] = "UserImages.bmp";

// Docking layers, from the design windows outwards.
constexpr int kSidePaneLayer = 1;
constexpr int kFinderLayer = 2;

wxAuiPaneInfo DockingPaneInfo(const DockingPaneDef& def) {
  wxAuiPaneInfo info;
  info.Name(PaneName(def.id))
      .Caption(wxString(def.caption))
      .BestSize(def.width, def.height)
      .FloatingSize(def.width, def.height)
      .CloseButton(true)
      .Floatable(true)
      .Show(def.visible);
  // The side panes reach from the toolbars down to the status bar, and the
  // output pane lies between them under the design windows, so that the
  // table panes on the right share the frame's whole height. The finder has
  // a column of its own outside them: shown again, it comes back there, and
  // it takes no height from them.
  switch (def.side) {
    case DockSide::Left:
      info.Left().Layer(kSidePaneLayer);
      break;
    case DockSide::Right:
      info.Right().Layer(def.id == ID_VIEW_FINDERWND ? kFinderLayer : kSidePaneLayer).Row(def.column);
      break;
    case DockSide::Bottom:
      info.Bottom();
      break;
  }
  return info;
}

// Undoes or redoes the field's typing as far as the field can; true for an
// undo or redo key.
bool UndoInField(wxTextEntry& field, TextUndoKey key) {
  switch (key) {
    case TextUndoKey::kUndo:
      if (field.CanUndo()) field.Undo();
      return true;
    case TextUndoKey::kRedo:
      if (field.CanRedo()) field.Redo();
      return true;
    case TextUndoKey::kNone:
      break;
  }
  return false;
}

// The commands that edit or select what the sheet holds. Their keys, typed
// in a window floating on the frame, belong to what is edited there.
constexpr int kSheetEditingCommands[] = {ID_EDIT_DELETE, ID_EDIT_SELECT_ALL, ID_VIEW_CUT,   ID_VIEW_COPY,
                                         ID_VIEW_PASTE,  ID_EDIT_CUT,        ID_EDIT_COPY,  ID_EDIT_PASTE,
                                         ID_VIEW_UNDO,   ID_VIEW_REDO,       ID_EDIT_UNDO};

bool EditsTheSheet(int command) {
  return std::find(std::begin(kSheetEditingCommands), std::end(kSheetEditingCommands), command) !=
         std::end(kSheetEditingCommands);
}

}  // namespace

CMainFrame::CMainFrame(CAppProfile& profile, platform::IUserMessages& messages)
    : profile_(profile),
      messages_(messages),
      recent_(std::make_unique<CRecentFileList>(profile)),
      library_dialogs_(std::make_unique<CLibraryDialogs>()),
      preset_csv_folder_(std::make_unique<CPresetCsvFolder>()),
      look_(profile.GetInt(L"", kProfileApplicationLook, kDefaultApplicationLook)) {
  if (!FindLook(look_)) look_ = kDefaultApplicationLook;
}

CMainFrame::~CMainFrame() {
  click_activates_.reset();
  // The panes outlive the frame; their window does not.
  CPropertyPanes& panes = PropertyPaneSet();
  if (GetPropertyPanes() == &panes) SetPropertyPanes(nullptr);
  panes.ForgetObjects();
  panes.SetWindow(nullptr);
  panes.SetHost(nullptr);
  // The link's threads post to the frame: they end before it goes.
  link_.reset();
  remote_.reset();
  dock_manager_.UnInit();
}

bool CMainFrame::Create(wxDocManager* manager) {
  if (!CMainFrameBase::Create(manager, nullptr, wxID_ANY, L"Kestrolin", wxDefaultPosition,
                              kDefaultFrameSize))
    return false;
  HandStrayKeysToWindow(*this);
  keys_ahead_ = std::make_unique<CKeysAheadOfDialogs>();
  // The manager takes the design windows' tabs as its centre pane.
  dock_manager_.SetManagedWindow(this);
  dock_manager_.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_RECTANGLE_HINT);

  // The design windows' tab list is the Window menu of the design menu bar.
  SetWindowMenu(nullptr);
  SetMenuBar(BuildMenuBar(MainMenuBar()));
  CreateToolbars();
  CreateUserToolbars();
  CreateKeyboard();
  status_bar_ = new CMainStatusBar(this);
  SetStatusBar(status_bar_);
  CreateDockingWindows();
  hub_ = std::make_unique<CSimMessageHub>(*this, *output_, *file_view_, *status_bar_,
                                          [this] { return ActiveView(); },
                                          SimPanes{table_panes_[0], table_panes_[1], table_panes_[2], preset_});
  FillPaneMenu(*GetMenuBar());
  KeysChanged();
  BindCommands();

  const wxString perspective = profile_.GetString(kProfileWorkspace, kPerspective, L"");
  if (!perspective.empty()) {
    dock_manager_.LoadPerspective(perspective, false);
    // The captions are the program's, whatever the kept layout says.
    for (const DockingPaneDef& def : DockingPanes()) Pane(def.id).Caption(wxString(def.caption));
    for (const ToolbarDef& def : MainFrameToolbars())
      Pane(def.resource).Caption(wxString(def.title));
    // User toolbars keep their place from the layout; one the layout does
    // not know yet is shown.
    for (const UserToolbar& toolbar : user_toolbars_->Toolbars()) {
      wxAuiPaneInfo& pane = Pane(toolbar.id);
      pane.Caption(wxString(toolbar.title)).BestSize(pane.window->GetBestSize());
      if (!perspective.Contains("name=" + PaneName(toolbar.id) + ";")) pane.Show();
    }
  }
  status_bar_->Show(profile_.GetInt(kProfileWorkspace, kStatusBarShown, 1) != 0);
  SetApplicationLook(look_);
  StartRemoteLink();
  CreatePropertyToolWindow();
  click_activates_ = std::make_unique<CClickActivates>(
      [this](const wxTopLevelWindow& top) { return FloatsOnFrame(top); });
  UpdateListMenus();
  return true;
}

void CMainFrame::CreatePropertyToolWindow() {
  const wxRect frame = GetRect();
  const wxRect rect(frame.GetRight() - kToolWindowWidth, frame.GetTop() + kToolWindowDrop,
                    kToolWindowWidth, frame.GetHeight() - kToolWindowDrop);
  CPropertyPanes& panes = PropertyPaneSet();
  tool_window_ = new CEditToolbar(this, rect, panes);
  HandStrayKeysToWindow(*tool_window_);
  pane_host_ = std::make_unique<CFramePaneHost>(*this);
  panes.SetHost(pane_host_.get());
  panes.SetWindow(tool_window_);
  SetPropertyPanes(&panes);
  panes.ShowPane(panes.noTool);
  tool_anchor_ = frame;
}

void CMainFrame::FollowWithPropertyWindow() {
  const wxRect now = GetRect();
  const wxPoint moved(now.GetRight() - tool_anchor_.GetRight(), now.GetTop() - tool_anchor_.GetTop());
  if (tool_window_ != nullptr && moved != wxPoint(0, 0))
    tool_window_->Move(tool_window_->GetPosition() + moved);
  tool_anchor_ = now;
}

void CMainFrame::StartRemoteLink() {
  // Why the module cannot be used goes to the 状态 list of the output pane.
  RemoteNotice notice = [this](const std::wstring& text) {
    CallAfter([this, text] { output_->AppendStatus(text); });
  };
  transport_ = std::make_unique<CUsbTransport>(notice);
  if (const char* choice = std::getenv("KESTROLIN_REMOTE_MODULE"); choice != nullptr && *choice != 0) {
    FakeModuleOptions options;
    std::string error;
    std::wstring reason;
    if (ParseFakeModuleChoice(choice, options, error, &reason)) {
      transport_ = std::make_unique<CFakeModuleTransport>(std::move(options));
    } else {
      std::fprintf(stderr, "kestrolin: KESTROLIN_REMOTE_MODULE: %s\n", error.c_str());
      notice(platform::FormatW(L"环境变量 KESTROLIN_REMOTE_MODULE 的值无法识别，使用 USB 远程模块（%s）。",
                               reason.c_str()));
    }
  }
  remote_ = std::make_unique<CRemoteLink>(*transport_, *hub_);
  link_ = std::make_unique<CRemoteModuleLink>(*remote_);
  remote_->StartThreads();
}

IRemoteLink& CMainFrame::RemoteLink() { return *link_; }

bool CMainFrame::HasDesignDialog(int command) const {
  return command == ID_PIN_ASSIGN || command == ID_OPTIONS_REMOTE || command == ID_PRESET_DATA ||
         IsSettingsDialog(command) ||
         (library_host_ != nullptr && CLibraryDialogs::IsLibraryDialog(command));
}

void CMainFrame::OpenDesignDialog(int command, CKestrolinView& view) {
  if (library_host_ != nullptr && CLibraryDialogs::IsLibraryDialog(command)) {
    library_dialogs_->Open(command, view, *library_host_);
    return;
  }
  CKestrolinDoc* sheet = view.ActiveSheet();
  if (sheet == nullptr) return;
  if (IsSettingsDialog(command)) {
    OpenSettingsDialog(command, *sheet, view, messages_);
    return;
  }
  if (command == ID_PIN_ASSIGN) {
    CDlgGpioAssign dialog(this, *sheet, messages_);
    dialog.ShowModal();
    return;
  }
  if (command == ID_PRESET_DATA) {
    std::optional<CTypedAheadKeys> typed;
    {
      CDlgPreloadData dialog(this, *view.Design(), *sheet, messages_,
                             PresetFileDialogChooser(*preset_csv_folder_));
      // The panes offer the components again, with their new rows.
      if (dialog.ShowModal() == wxID_OK) hub_->Send(WM_SIM_COMPONENT_LIST, 0, 0);
      // What was typed while 确定 stored the rows goes to the design window.
      typed.emplace(dialog);
    }
    typed->HandTo(*view.Window());
    return;
  }
  if (command != ID_OPTIONS_REMOTE) return;
  CDlgTargetSetting dialog(this, *sheet, remote_->IsConnected(), RemoteModuleType.load(),
                           remote_->CopyModuleInfo(), messages_);
  if (dialog.ShowModal() == wxID_OK) {
    // A design file may hold any interval; the link takes them in range.
    remote_->SetLinkIntervals(ClampToRange(sheet->options.WriteRemoteInterval, kRemoteTimeRange),
                              ClampToRange(sheet->options.ReadRemoteInterval, kRemoteTimeRange));
  }
}

void CMainFrame::CreateToolbars() {
  int position = 0;
  for (const ToolbarDef& def : MainFrameToolbars()) {
    auto* toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    for (int button : def.buttons) {
      if (button == kToolbarSeparator) {
        toolbar->AddSeparator();
        continue;
      }
      const wxString tip(ToolTipText(button));
      AddCommandTool(*toolbar, button, ToolbarIcon(button), tip, tip);
    }
    if (def.resource == kStandardToolbarResource) AddCustomizeButton(*toolbar);
    toolbar->Realize();
    dock_manager_.AddPane(toolbar, wxAuiPaneInfo()
                                       .Name(PaneName(def.resource))
                                       .Caption(wxString(def.title))
                                       .ToolbarPane()
                                       .Top()
                                       .Row(1)
                                       .Position(position++));
    pane_toggles_.push_back({NewControlId(), toolbar, wxString(def.title)});
  }
}

void CMainFrame::CreateUserToolbars() {
  std::vector<CommandGroup> commands = ScanMenuCommands({&DesignMenuBar(), &MainMenuBar()});
  user_toolbars_ = std::make_unique<CUserToolbars>(profile_);
  user_toolbars_->Load(CommandIds(commands));
  user_images_ = LoadUserImages(kUserImagesFile);
  customizer_ = std::make_unique<CToolbarCustomizer>(std::move(commands), *user_toolbars_, *this,
                                                     static_cast<int>(user_images_.size()));
  for (const UserToolbar& toolbar : user_toolbars_->Toolbars()) BuildUserToolbar(toolbar);
}

void CMainFrame::CreateKeyboard() {
  keyboard_ = std::make_unique<CKeyboardMap>(profile_);
  keyboard_->Load(CommandIds(customizer_->Commands()));
  keyboard_customizer_ =
      std::make_unique<CKeyboardCustomizer>(customizer_->Commands(), *keyboard_, *this);
}

void CMainFrame::KeysChanged() {
  SetAcceleratorTable(BuildAcceleratorTable(keyboard_->Accelerators()));
  // While a design window is active its menu bar is the frame's, and the
  // frame's own waits aside.
  ApplyMenuShortcuts(m_pMyMenuBar != nullptr ? *m_pMyMenuBar : *GetMenuBar(), MainMenuBar(),
                     *keyboard_);
  wxAuiNotebook* tabs = GetNotebook();
  for (size_t i = 0; tabs != nullptr && i < tabs->GetPageCount(); ++i)
    if (auto* child = dynamic_cast<CChildFrame*>(tabs->GetPage(i)); child && child->GetMenuBar())
      ApplyMenuShortcuts(*child->GetMenuBar(), DesignMenuBar(), *keyboard_);
}

wxAuiToolBar* CMainFrame::UserToolbarWindow(int id) {
  if (user_toolbars_->Find(id) == nullptr) return nullptr;
  wxAuiPaneInfo& pane = Pane(id);
  return pane.IsOk() ? static_cast<wxAuiToolBar*>(pane.window) : nullptr;
}

void CMainFrame::UserToolbarChanged(const UserToolbar& def) {
  BuildUserToolbar(def);
  dock_manager_.Update();
}

void CMainFrame::BuildUserToolbar(const UserToolbar& def) {
  wxAuiToolBar* toolbar = UserToolbarWindow(def.id);
  const bool made = toolbar == nullptr;
  if (made) {
    // Buttons without a picture show their command's text.
    toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_TEXT |
                                   wxAUI_TB_HORZ_LAYOUT);
  }
  toolbar->ClearTools();
  for (const UserToolbarButton& button : def.buttons) {
    const bool own_image =
        button.image >= 0 && button.image < static_cast<int>(user_images_.size());
    wxBitmapBundle image = own_image
                               ? UserImageBitmap(user_images_[static_cast<size_t>(button.image)])
                               : ToolbarIcon(button.command);
    const wxString text(customizer_->CommandText(button.command));
    std::wstring tip = ToolTipText(button.command);
    AddCommandTool(*toolbar, button.command, image, image.IsOk() ? wxString() : text,
                   tip.empty() ? text : wxString(tip));
  }
  AddCustomizeButton(*toolbar);
  toolbar->Realize();
  if (made) {
    dock_manager_.AddPane(toolbar, wxAuiPaneInfo()
                                       .Name(PaneName(def.id))
                                       .Caption(wxString(def.title))
                                       .ToolbarPane()
                                       .Top()
                                       .Row(2));
  }
  Pane(def.id).BestSize(toolbar->GetBestSize());
}

void CMainFrame::UserToolbarDeleted(int id) {
  wxAuiPaneInfo& pane = Pane(id);
  if (!pane.IsOk()) return;
  wxWindow* window = pane.window;
  dock_manager_.DetachPane(window);
  window->Destroy();
  dock_manager_.Update();
}

bool CMainFrame::IsToolbarShown(int id) const {
  const wxAuiPaneInfo& pane = const_cast<CDockManager&>(dock_manager_).GetPane(PaneName(id));
  return pane.IsOk() && pane.IsShown();
}

void CMainFrame::ShowToolbar(int id, bool show) {
  wxAuiPaneInfo& pane = Pane(id);
  if (!pane.IsOk()) return;
  pane.Show(show);
  dock_manager_.Update();
}

void CMainFrame::OnViewCustomize(wxCommandEvent&) {
  if (customize_dialog_) {
    customize_dialog_->Raise();
    return;
  }
  customize_dialog_ = new CDlgCustomize(this, *customizer_, *keyboard_customizer_);
  customize_dialog_->Show();
}

void CMainFrame::CreateDockingWindows() {
  for (const DockingPaneDef& def : DockingPanes()) {
    wxWindow* window;
    if (def.id == ID_VIEW_OUTPUTWND) {
      output_ = new COutputWnd(this, messages_, [] {
        return std::unique_ptr<wxMenu>(BuildMenu(OutputContextMenu().items));
      });
      window = output_;
    } else if (def.id == ID_VIEW_FILEVIEW) {
      file_view_ = new CFileView(this, messages_);
      window = file_view_;
    } else if (def.id == ID_VIEW_PRESETVIEW) {
      window = preset_ = new CClassView(this, messages_);
    } else if (def.id == ID_VIEW_REGISTERWND) {
      window = table_panes_[0] = new CRegisterWnd(this);
    } else if (def.id == ID_VIEW_MEMORYWND) {
      window = table_panes_[1] = new CMemoryWnd(this);
    } else if (def.id == ID_VIEW_COMMANDWND) {
      window = table_panes_[2] = new CCommandWnd(this);
    } else if (def.id == ID_VIEW_FINDERWND) {
      finder_ = new CGetFindWnd(this, ToWxId(ID_VIEW_FINDERWND));
      window = finder_;
    } else {
      window = new wxPanel(this);
    }
    wxAuiPaneInfo info = DockingPaneInfo(def);
    // The finder docks on the left or the right only.
    if (window == finder_)
      info.TopDockable(false).BottomDockable(false).MinSize(finder_->GetMinSize());
    dock_manager_.AddPane(window, info);
    pane_toggles_.push_back({def.id, window, wxString(def.caption)});
  }
}

void CMainFrame::FillPaneMenu(wxMenuBar& menu_bar) {
  wxMenu* menu = nullptr;
  wxMenuItem* placeholder = menu_bar.FindItem(ToWxId(ID_VIEW_TOOLBAR), &menu);
  if (!placeholder) return;
  menu->Destroy(placeholder);
  for (const PaneToggle& toggle : pane_toggles_) menu->AppendCheckItem(toggle.id, toggle.title);
  menu->AppendSeparator();
  menu->Append(ID_VIEW_CUSTOMIZE, kCustomizeText);
}

void CMainFrame::BindCommands() {
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnhandledCommand, this);
  for (const FrameworkCommand& command : kFrameworkCommands) {
    Bind(wxEVT_MENU, &CMainFrame::OnFrameworkCommand, this, ToWxId(command.id));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateFrameworkCommand, this, ToWxId(command.id));
  }
  Bind(wxEVT_MENU, &CMainFrame::OnApplicationLook, this, ID_VIEW_APPLOOK_FIRST,
       ID_VIEW_APPLOOK_LAST);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateApplicationLook, this, ID_VIEW_APPLOOK_FIRST,
       ID_VIEW_APPLOOK_LAST);
  Bind(wxEVT_MENU, &CMainFrame::OnViewStatusBar, this, ToWxId(ID_VIEW_STATUS_BAR));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateViewStatusBar, this, ToWxId(ID_VIEW_STATUS_BAR));
  for (const PaneToggle& toggle : pane_toggles_) {
    Bind(wxEVT_MENU, &CMainFrame::OnTogglePane, this, toggle.id);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateTogglePane, this, toggle.id);
  }
  Bind(wxEVT_MENU, &CMainFrame::OnViewFinder, this, ToWxId(ID_VIEW_FINDER));
  // A design window disables 添加元件 while its run goes and leaves it
  // alone once the run is over: it is offered again then.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, ToWxId(ID_VIEW_FINDER));
  Bind(wxEVT_MENU, &CMainFrame::OnViewCustomize, this, ToWxId(ID_VIEW_CUSTOMIZE));
  Bind(wxEVT_MENU, &CMainFrame::OnWindowManager, this, ToWxId(ID_WINDOW_MANAGER));
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { CDesignWindows(*this).ActivateItem(event.GetId()); },
       ToWxId(ID_WINDOW_FIRST_CHILD), ToWxId(ID_WINDOW_LAST_CHILD));
  Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
  Bind(wxEVT_MOVE, &CMainFrame::OnMove, this);
  Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
    if (wxMenu* menu = event.GetMenu()) open_menus_.push_back(menu);
    event.Skip();
  });
  Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
    std::erase(open_menus_, event.GetMenu());
    event.Skip();
  });
  Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
  const int first_recent = ToWxId(ID_FILE_MRU_FILE1);
  const int last_recent = first_recent + static_cast<int>(CRecentFileList::kMaxFiles) - 1;
  Bind(wxEVT_MENU, &CMainFrame::OnRecentFile, this, first_recent, last_recent);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateRecentFile, this, first_recent, last_recent);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CMainFrame::OnSettingChange, this);
}

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  // Every key press comes here before the shortcuts are looked up.
  auto* field = dynamic_cast<wxTextEntry*>(FindFocus());
  const std::wstring key = KeyTextOf(event);
  // The toolkit's fields leave undo and redo unused, so that the menu bar
  // would take them for the sheet: they end here, with the field.
  if (field != nullptr && UndoInField(*field, TextUndoKeyOf(key))) return;
  text_field_key_ = field != nullptr && IsTextFieldKey(key);
  // A key that is no shortcut leaves nothing behind for later commands.
  if (text_field_key_) CallAfter([this] { text_field_key_ = false; });
  // A window floating on the frame has no shortcuts of its own: the
  // toolkit looks them up in the frame only for keys typed in the frame.
  // Those of the commands that edit the sheet stay with what is edited in
  // the window, a text field or not.
  auto* typedIn = dynamic_cast<wxWindow*>(event.GetEventObject());
  const wxWindow* typedInTop = typedIn != nullptr ? wxGetTopLevelParent(typedIn) : nullptr;
  if (!text_field_key_ && typedInTop != nullptr && FloatsOnFrame(*typedInTop)) {
    const int command = GetAcceleratorTable()->GetCommand(event);
    if (command != -1 && !EditsTheSheet(FromWxId(command))) {
      wxCommandEvent shortcut(wxEVT_MENU, command);
      if (ProcessEvent(shortcut)) return;
    }
  }
  event.Skip();
}

bool CMainFrame::FloatsOnFrame(const wxWindow& top) const {
  if (&top == tool_window_) return true;
  return dynamic_cast<const wxAuiFloatingFrame*>(&top) != nullptr && top.GetParent() == this;
}

bool CMainFrame::ProcessEvent(wxEvent& event) {
  // A shortcut's command comes from no menu, tool or control.
  if (text_field_key_ && event.GetEventType() == wxEVT_MENU && event.GetEventObject() == nullptr) {
    text_field_key_ = false;
    return false;
  }
  return CMainFrameBase::ProcessEvent(event);
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show) {
  if (status_bar_ == nullptr || GetStatusBarPane() != 0) return;
  if (show)
    status_bar_->ShowHelp(text);
  else
    status_bar_->HideHelp();
}

bool CMainFrame::TryBefore(wxEvent& event) {
  if (event.GetEventType() == wxEVT_MENU) {
    wxWindow* focus = FindFocus();
    bool in_pane = false;
    for (wxWindow* window = focus; window && window != this; window = window->GetParent()) {
      if (window == GetClientWindow()) break;
      if (window->GetParent() == this) in_pane = true;
    }
    if (in_pane && focus->GetEventHandler()->ProcessEventLocally(event)) return true;
  }
  return CMainFrameBase::TryBefore(event);
}

void CMainFrame::OnFrameworkCommand(wxCommandEvent& event) {
  const int command = FromWxId(event.GetId());
  if (command == ID_FILE_PRINT || command == ID_FILE_PRINT_PREVIEW || command == ID_FILE_PRINT_SETUP)
    StartPrintSetup();
  wxCommandEvent forwarded(event);
  forwarded.SetId(ManagerId(command));
  GetDocumentManager()->ProcessEvent(forwarded);
}

void CMainFrame::StartPrintSetup() {
  CKestrolinView* view = ActiveView();
  CKestrolinMultiDoc* design = view != nullptr ? view->Design() : nullptr;
  if (design == nullptr) return;
  const PrinterPage paper = DesignPaper(*design);
  // What the user set up for this design and page stays.
  const PrintSetupSource source{design, paper.widthMm, paper.heightMm};
  if (source == print_setup_source_) return;
  print_setup_source_ = source;
  wxPageSetupDialogData& setup = GetDocumentManager()->GetPageSetupDialogData();
  wxPrintData data = setup.GetPrintData();
  SetPrintPaper(data, paper);
  setup.SetPrintData(data);
  setup.SetPaperSize(data.GetPaperSize());
}

void CMainFrame::OnUpdateFrameworkCommand(wxUpdateUIEvent& event) {
  wxUpdateUIEvent forwarded(ManagerId(FromWxId(event.GetId())));
  forwarded.SetEventObject(event.GetEventObject());
  GetDocumentManager()->ProcessEvent(forwarded);
  event.Enable(!forwarded.GetSetEnabled() || forwarded.GetEnabled());
}

void CMainFrame::OnUpdateUnhandledCommand(wxUpdateUIEvent& event) {
  if (IsUnhandledCommand(FromWxId(event.GetId())))
    event.Enable(false);
  else
    event.Skip();
}

void CMainFrame::SetApplicationLook(int id) {
  const LookDef* look = FindLook(id);
  if (!look) return;
  wxBusyCursor busy;
  look_ = id;
  if (look->sets_office_style) office_style_ = look->office_style;
  ApplyLookArt(*look, office_style_, dock_manager_, *GetClientWindow());
  output_->UpdateFonts();
  dock_manager_.Update();
  Refresh(true);
  Update();
  profile_.WriteInt(L"", kProfileApplicationLook, id);
}

void CMainFrame::OnApplicationLook(wxCommandEvent& event) { SetApplicationLook(event.GetId()); }

void CMainFrame::OnUpdateApplicationLook(wxUpdateUIEvent& event) {
  event.Check(event.GetId() == look_);
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&) {
  status_bar_->Show(!status_bar_->IsShown());
  SendSizeEvent();
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event) {
  event.Check(status_bar_->IsShown());
}

const CMainFrame::PaneToggle* CMainFrame::FindToggle(int id) const {
  for (const PaneToggle& toggle : pane_toggles_)
    if (toggle.id == id) return &toggle;
  return nullptr;
}

void CMainFrame::OnTogglePane(wxCommandEvent& event) {
  const PaneToggle* toggle = FindToggle(event.GetId());
  wxAuiPaneInfo& pane = dock_manager_.GetPane(toggle->window);
  pane.Show(!pane.IsShown());
  dock_manager_.Update();
}

void CMainFrame::OnUpdateTogglePane(wxUpdateUIEvent& event) {
  const PaneToggle* toggle = FindToggle(event.GetId());
  event.Check(dock_manager_.GetPane(toggle->window).IsShown());
}

// The component finder shows when hidden and hides when shown.
void CMainFrame::OnViewFinder(wxCommandEvent&) {
  wxAuiPaneInfo& finder = Pane(ID_VIEW_FINDERWND);
  finder.Show(!finder.IsShown());
  dock_manager_.Update();
}

wxAuiPaneInfo& CMainFrame::Pane(int id) { return dock_manager_.GetPane(PaneName(id)); }

void CMainFrame::SetGridPane(double grid) {
  status_bar_->SetStatusText(wxString(GridPaneText(grid)), kStatusGridPane);
}

void CMainFrame::SetSnapPane(int snap) {
  status_bar_->SetStatusText(wxString(SnapPaneText(snap)), kStatusSnapPane);
}

void CMainFrame::SetPositionPanes(const std::wstring& x, const std::wstring& y) {
  status_bar_->SetStatusText(wxString(x), kStatusXPane);
  status_bar_->SetStatusText(wxString(y), kStatusYPane);
  status_bar_->Update();
}

int CMainFrame::TrackContextMenu(int menuId, wxWindow& window) {
  const ContextMenuDef* def = FindEditingMenu(menuId);
  if (def == nullptr) return 0;
  std::unique_ptr<wxMenu> menu(BuildMenu(def->items));
  // The items show their commands' states as the menu bar's do: the
  // toolkit's choice from a pop-up asks no handler about them, and so
  // would leave every item enabled.
  menu->UpdateUI(window.GetEventHandler());
  const int chosen = window.GetPopupMenuSelectionFromUser(*menu);
  return chosen == wxID_NONE ? 0 : FromWxId(chosen);
}

intptr_t CMainFrame::SendSimMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return hub_->Send(message, wParam, lParam);
}

void CMainFrame::ForgetDesign(const CKestrolinMultiDoc& design) { hub_->ForgetDesign(design); }

ISimFrame& CMainFrame::SimFrame() { return *hub_; }

IStatusOutput& CMainFrame::StatusOutput() { return *output_; }

CKestrolinView* CMainFrame::ActiveView() const {
  wxDocManager* manager = GetDocumentManager();
  return manager != nullptr ? dynamic_cast<CKestrolinView*>(manager->GetCurrentView()) : nullptr;
}

void CMainFrame::OnSize(wxSizeEvent& event) {
  if (!IsIconized()) {
    if (!IsMaximized()) normal_rect_ = GetRect();
    CKestrolinRegistry::SetMaximized(IsMaximized() ? 1 : 0);
    FollowWithPropertyWindow();
  }
  event.Skip();
}

void CMainFrame::OnMove(wxMoveEvent& event) {
  event.Skip();
  const wxRect now = GetRect();
  const auto rect = [](const wxRect& r) {
    return DeviceRect{r.GetLeft(), r.GetTop(), r.GetRight(), r.GetBottom()};
  };
  wxAuiPaneInfo& finder = Pane(ID_VIEW_FINDERWND);
  const bool floating = finder.IsShown() && finder.IsFloating() && finder.frame != nullptr;
  const FrameFollowing following =
      FollowFrameMove(rect(tool_anchor_), rect(now), PropertyPaneSet().WindowShown() != 0, floating);
  if (!following.record) return;
  if (following.propertyWindow && tool_window_ != nullptr)
    tool_window_->Move(tool_window_->GetPosition() +
                       wxPoint(following.propertyWindow->x, following.propertyWindow->y));
  if (following.finder)
    finder.frame->Move(finder.frame->GetPosition() + wxPoint(following.finder->x, following.finder->y));
  tool_anchor_ = now;
}

bool CMainFrame::GetChosenComponent(LibraryEntry& out) {
  LibraryNameRecord* record = finder_ != nullptr ? finder_->TakeChosenComponent() : nullptr;
  if (record == nullptr || record->OwnerSet == nullptr) return false;
  out = record->OwnerSet->EntryAt(record->Index);
  return true;
}

void CMainFrame::AddRecentFile(const wxString& path) {
  recent_->Add(path.ToStdWstring());
  UpdateListMenus();
}

// The recent files and the open windows are put into every menu bar ahead
// of time: a menu whose items change while it opens keeps the size it had
// and shows them clipped, behind scroll arrows.
void CMainFrame::UpdateListMenus() {
  const CDesignWindows windows(*this);
  const std::vector<wxString> recentLabels = RecentFileLabels(*recent_);
  const bool anyRecentFile = !recent_->Files().empty();
  std::vector<wxMenuBar*> updated;
  const auto update = [&](wxMenuBar* bar) {
    // The bar the frame shows is one of the others: each is filled once.
    if (bar == nullptr || std::find(updated.begin(), updated.end(), bar) != updated.end()) return;
    updated.push_back(bar);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
      FillRecentFiles(*bar->GetMenu(i), recentLabels, anyRecentFile);
      windows.FillWindowMenu(*bar->GetMenu(i));
    }
  };
  update(GetMenuBar());
  update(m_pMyMenuBar);
  wxAuiNotebook* tabs = GetNotebook();
  for (size_t i = 0; tabs != nullptr && i < tabs->GetPageCount(); ++i)
    if (auto* child = dynamic_cast<CChildFrame*>(tabs->GetPage(i))) update(child->GetMenuBar());
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
  if (open_menus_.empty()) UpdateListMenus();
  // The toolkit brings a menu's items up to date only as the menu opens.
  for (wxMenu* menu : open_menus_) DoMenuUpdates(menu);
  event.Skip();
}

void CMainFrame::OnWindowManager(wxCommandEvent&) {
  CDesignWindows windows(*this);
  CDlgWindowManager(this, windows).ShowModal();
}

void CMainFrame::OnRecentFile(wxCommandEvent& event) {
  const size_t index = static_cast<size_t>(event.GetId() - ToWxId(ID_FILE_MRU_FILE1));
  if (index >= recent_->Files().size()) return;
  const wxString path(recent_->Files()[index]);
  // A design that cannot be opened (reported) leaves the list.
  if (GetDocumentManager()->CreateDocument(path, wxDOC_SILENT) == nullptr) recent_->Remove(index);
}

void CMainFrame::OnUpdateRecentFile(wxUpdateUIEvent& event) {
  event.Enable(static_cast<size_t>(event.GetId() - ToWxId(ID_FILE_MRU_FILE1)) <
               recent_->Files().size());
}

void CMainFrame::LoadWindowPlacement() {
  const std::wstring rect_text = profile_.GetString(kProfileWorkspace, kWindowRect, L"");
  int x = 0, y = 0, width = 0, height = 0;
  const bool kept = std::swscanf(rect_text.c_str(), L"%d,%d,%d,%d", &x, &y, &width, &height) == 4;
  const wxRect rect(x, y, width, height);
  // A place kept from a screen that is gone is not used.
  if (kept && width >= 200 && height >= 150 && wxDisplay::GetFromPoint(rect.GetTopLeft()) != wxNOT_FOUND) {
    SetSize(rect);
  } else {
    // Without one the frame takes most of the screen, so that the docked
    // panes have room beside the design windows.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(static_cast<unsigned>(display == wxNOT_FOUND ? 0 : display)).GetClientArea();
    SetSize(area.Deflate(area.width / 20, area.height / 20));
  }
  if (profile_.GetInt(kProfileWorkspace, kMaximized, 0) != 0) Maximize();
}

void CMainFrame::SaveWorkspace() {
  profile_.WriteString(kProfileWorkspace, kPerspective,
                       dock_manager_.SavePerspective().ToStdWstring());
  const wxRect rect = IsMaximized() || IsIconized() ? normal_rect_ : GetRect();
  profile_.WriteString(kProfileWorkspace, kWindowRect,
                       platform::FormatW(L"%d,%d,%d,%d", rect.x, rect.y, rect.width, rect.height));
  profile_.WriteInt(kProfileWorkspace, kMaximized, IsMaximized() ? 1 : 0);
  profile_.WriteInt(kProfileWorkspace, kStatusBarShown, status_bar_->IsShown() ? 1 : 0);
}

// The system's look changed: the output lists and the simulation panes take
// the new interface font.
void CMainFrame::OnSettingChange(wxSysColourChangedEvent& event) {
  output_->UpdateFonts();
  for (CModelTableWnd* pane : table_panes_) pane->UpdateFonts();
  preset_->UpdateFonts();
  event.Skip();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // A close asked for while the questions show, or the saves after them,
  // adds nothing to them.
  if (quit_.UnderWay()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  if (event.CanVeto() && !quit_.AskAll(*GetDocumentManager())) {
    event.Veto();
    return;
  }
  SaveWorkspace();
  event.Skip();
}
