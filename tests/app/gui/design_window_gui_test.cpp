#include <glib.h>
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/imaglist.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <thread>

#include "app/app_profile.h"
#include "app/dlg_customize.h"
#include "app/document_templates.h"
#include "app/file_view.h"
#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/open_design.h"
#include "app/sim_message_hub.h"
#include "app/status_panes.h"
#include "document/kestrolin_doc.h"
#include "editor/kestrolin_view.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "remote/remote_messages.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/output_list.h"
#include "simulation/gui/output_wnd.h"
#include "simulation/hung_models.h"
#include "simulation/sim_messages.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::DesignWindow;
using testing_support::PumpUntil;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

TEST_F(DesignWindow, OpensTheDesignAndPaintsItsActiveSheet) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->PaintCount(), 0);
  ASSERT_NE(view->ActiveSheet(), nullptr);
  EXPECT_EQ(view->ActiveSheet()->objects.size(), 7u);
  // The first update reset the output lists to their header lines and set
  // the grid and snap panes.
  EXPECT_EQ(Lines(OutputTab::Status), std::vector<wxString>{L"用户操作状态"});
  EXPECT_EQ(Lines(OutputTab::Run), std::vector<wxString>{L"交互状态"});
  EXPECT_EQ(Lines(OutputTab::Info), std::vector<wxString>{L"对输入接口数据的解析信息"});
  EXPECT_EQ(frame_->MainStatusBar().GetStatusText(3), L"是");
  // The file view lists no component under its root.
  wxTreeCtrl& tree = frame_->FileView().Tree();
  ASSERT_TRUE(tree.GetRootItem().IsOk());
  EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), L"元件");
  EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem()), 0u);
}

TEST_F(DesignWindow, DesignMenuShowsWhileADesignWindowIsOpen) {
  EXPECT_EQ(frame_->GetMenuBar()->GetMenuCount(), 3u);
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  wxMenuBar* menu_bar = frame_->GetMenuBar();
  ASSERT_EQ(menu_bar->GetMenuCount(), 8u);
  EXPECT_EQ(menu_bar->GetMenuLabel(4), L"仿真(&S)");
  manager_.CloseDocuments(true);
  EXPECT_TRUE(PumpUntil([this] { return frame_->GetMenuBar()->GetMenuCount() == 3u; }));
}

// While a design window is active its menu bar stands in for the main
// one; a key given then shows in both.
TEST_F(DesignWindow, AKeyGivenShowsInTheDesignMenuAndTheMainMenu) {
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  Command(ID_VIEW_CUSTOMIZE);
  wxDialog* dialog = frame_->CustomizeDialog();
  ASSERT_NE(dialog, nullptr);
  auto* commands = static_cast<wxListBox*>(dialog->FindWindow(CDlgCustomize::kKeyCommandsId));
  ASSERT_TRUE(commands->SetStringSelection(L"关闭"));  // the File menu comes first
  static_cast<wxTextCtrl*>(dialog->FindWindow(CDlgCustomize::kNewKeyId))->ChangeValue(L"Ctrl+K");
  wxCommandEvent assign(wxEVT_BUTTON, CDlgCustomize::kAssignKeyId);
  dialog->FindWindow(CDlgCustomize::kAssignKeyId)->GetEventHandler()->ProcessEvent(assign);
  dialog->Close();
  Settle();
  const auto close_item = [this] {
    return frame_->GetMenuBar()->FindItem(ToWxId(ID_FILE_CLOSE))->GetItemLabel();
  };
  ASSERT_EQ(frame_->GetMenuBar()->GetMenuCount(), 8u);
  EXPECT_EQ(close_item(), L"关闭(&C)\tCtrl+K");
  manager_.CloseDocuments(true);
  ASSERT_TRUE(PumpUntil([this] { return frame_->GetMenuBar()->GetMenuCount() == 3u; }));
  EXPECT_EQ(close_item(), L"关闭(&C)\tCtrl+K");
}

TEST_F(DesignWindow, ZoomCommandsScaleAboutTheLastPointWithinTheBounds) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  ViewTransform& t = view->ActiveSheet()->viewTransform;
  Command(ID_ZOOM_IN);
  EXPECT_DOUBLE_EQ(t.zoom, 1.3);
  Command(ID_ZOOM_OUT);
  EXPECT_DOUBLE_EQ(t.zoom, 1.0);
  for (int i = 0; i < 20; ++i) Command(ID_ZOOM_OUT);
  EXPECT_NEAR(t.zoom, 0.269, 0.001);
  const int paints = view->PaintCount();
  Command(ID_ZOOM_IN);
  EXPECT_TRUE(PumpUntil([&] { return view->PaintCount() > paints; }));
}

TEST_F(DesignWindow, ListsPlacedComponentsByPositionAndReference) {
  CKestrolinView* view = Open("components/components.dsn");
  ASSERT_NE(view, nullptr);
  const auto& all = frame_->SimHub().AllComponents();
  ASSERT_FALSE(all.empty());
  std::vector<std::wstring> labels;
  for (const auto& entry : all) labels.push_back(entry.second);
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels.front().substr(0, 7), L"[00] - ");
  wxTreeCtrl& tree = frame_->FileView().Tree();
  EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem()), all.size());
  EXPECT_TRUE(tree.IsExpanded(tree.GetRootItem()));
  // The root shows image 0, each component image 2 of the tree's images.
  ASSERT_NE(tree.GetImageList(), nullptr);
  EXPECT_GE(tree.GetImageList()->GetImageCount(), 3);
  EXPECT_EQ(tree.GetItemImage(tree.GetRootItem()), 0);
  wxTreeItemIdValue cookie;
  EXPECT_EQ(tree.GetItemImage(tree.GetFirstChild(tree.GetRootItem(), cookie)), 2);
}

// The test model is in the model folder beside the test program.
TEST_F(DesignWindow, SimulationCommandsLoadRunAndUnloadTheModels) {
  CKestrolinView* view = Open("simulate/test_model.dsn");
  ASSERT_NE(view, nullptr);
  Command(ID_SIM_START);
  EXPECT_EQ(view->RunState(), 0);
  const auto hasLine = [this](const wxString& part) {
    for (const wxString& line : Lines(OutputTab::Status))
      if (line.Contains(part)) return true;
    return false;
  };
  // The line names the library's full path.
  EXPECT_TRUE(hasLine(L"】仿真模型成功加载(")) << Lines(OutputTab::Status).back();
  EXPECT_TRUE(hasLine(L"/model/TestModel.so)"));
  // While running, the lists are not rebuilt and the panes are told.
  EXPECT_EQ(frame_->SimHub().Send(WM_SIM_COMPONENT_LIST, 0, 0), -1);
  EXPECT_EQ(frame_->SimHub().Send(WM_SIM_REGISTER_PANE, 0, 1), 0);
  Command(ID_SIM_PAUSE);
  EXPECT_EQ(view->RunState(), 2);
  Command(ID_SIM_STOP);
  // A busy machine may take a while to end the run's threads.
  EXPECT_TRUE(PumpUntil([view] { return view->RunState() == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return hasLine(L"仿真模型成功卸载"); }));
  // The stop's component-list message refills the file view.
  wxTreeCtrl& tree = frame_->FileView().Tree();
  EXPECT_TRUE(PumpUntil([&] { return tree.GetChildrenCount(tree.GetRootItem()) == 1; }));
}

// Whether the model of the sheet's component has written `line` to its run
// log since the last look.
bool ModelLogged(CKestrolinDoc& sheet, const std::wstring& line) {
  bool found = false;
  for (const auto& object : sheet.objects) {
    if (object->GetType() != 50) continue;
    LPWSTR text = nullptr;
    while (object->PopRunLog(&text)) {
      found = found || line == text;
      std::free(text);
    }
  }
  return found;
}

// Whether the current menu bar shows `command` enabled, after the update
// the toolkit makes as the user opens a menu.
bool MenuEnabled(wxFrame& frame, int command) {
  wxMenuBar* bar = frame.GetMenuBar();
  bar->UpdateMenus();
  const wxMenuItem* item = bar->FindItem(ToWxId(command));
  return item != nullptr && item->IsEnabled();
}

// A model that does not return holds up neither the stop nor the window:
// the stop command returns, the window goes on, and after the stop's time
// limit the 状态 tab names the model. The window then acts as a paused one
// (nothing to edit or run), but the run is over: the 文件 menu offers what
// it offers after any stop, and the design edited before the run is saved
// and closed from it; the design stays for the model's thread.
TEST_F(DesignWindow, AStopDoesNotWaitForAModelThatDoesNotReturn) {
  CKestrolinView* view = OpenCopy("simulate/hanging_model.dsn", "held.dsn");
  ASSERT_NE(view, nullptr);
  const std::filesystem::path copy = CopyPath("held.dsn");
  // The design was edited before the run.
  view->GetDocument()->Modify(true);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  Command(ID_SIM_START);
  bool hanging = false;
  ASSERT_TRUE(PumpUntil([&] { return hanging = hanging || ModelLogged(sheet, L"Hanging"); }));
  Command(ID_SIM_STOP);
  EXPECT_EQ(view->RunState(), 2);
  // 文件, opened with the mouse while the stop waits, shows 保存 grey.
  wxMenuBar& bar = *frame_->GetMenuBar();
  auto menus = std::make_shared<int>(0);
  frame_->Bind(wxEVT_MENU_OPEN, [menus](wxMenuEvent& event) {
    ++*menus;
    event.Skip();
  });
  frame_->Bind(wxEVT_MENU_CLOSE, [menus](wxMenuEvent& event) {
    --*menus;
    event.Skip();
  });
  testing_support::ClickAt(bar, wxPoint(20, bar.GetClientSize().y / 2));
  ASSERT_TRUE(PumpUntil([menus] { return *menus > 0; }));
  const wxMenuItem* save = bar.FindItem(ToWxId(ID_FILE_SAVE));
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->IsEnabled());
  EXPECT_FALSE(view->IsRunOver());
  const auto hasLine = [this](const wxString& start) {
    for (const wxString& line : Lines(OutputTab::Status))
      if (line.StartsWith(start)) return true;
    return false;
  };
  // The window's own timer goes on with the stop.
  ASSERT_TRUE(PumpUntil([&] { return hasLine(L"【U1】仿真模型没有返回(StepProcess，已等待 "); }));
  // The menu still open follows: 保存 is offered once the stop has ended.
  EXPECT_TRUE(PumpUntil([save] { return save->IsEnabled(); }));
  EXPECT_GT(*menus, 0);
  wxUIActionSimulator keys;
  keys.Char(WXK_ESCAPE);
  ASSERT_TRUE(PumpUntil([menus] { return *menus == 0; }));
  EXPECT_EQ(Lines(OutputTab::Status).back(),
            L"仿真线程停在没有返回的模型中：模型库保留到程序退出，此设计窗口在关闭前不能再编辑或仿真");
  EXPECT_EQ(view->RunState(), 2);
  for (int command : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                      ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
    EXPECT_TRUE(MenuEnabled(*frame_, command)) << command;
  for (int command : {ID_VIEW_UNDO, ID_EDIT_SELECT_ALL, ID_SIM_START, ID_SIM_STOP})
    EXPECT_FALSE(MenuEnabled(*frame_, command)) << command;
  // 保存 writes the design over the file it was read from.
  std::filesystem::resize_file(copy, 0);
  Command(ID_FILE_SAVE);
  ASSERT_TRUE(PumpUntil([&] { return !view->GetDocument()->IsModified(); }));
  std::ifstream saved(copy, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  EXPECT_NE(file.find("RunProbe.dll"), std::string::npos);
  Command(ID_FILE_CLOSE);
  EXPECT_TRUE(PumpUntil([this] { return frame_->ActiveView() == nullptr; }));
  EXPECT_TRUE(HasHungModels());
}

// 库 › 添加元件 (and its tool) is offered while no run goes: once a run
// has stopped, components can be added again.
TEST_F(DesignWindow, AddComponentIsOfferedAgainOnceTheRunStops) {
  CKestrolinView* view = Open("simulate/test_model.dsn");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(MenuEnabled(*frame_, ID_VIEW_FINDER));
  Command(ID_SIM_START);
  EXPECT_FALSE(MenuEnabled(*frame_, ID_VIEW_FINDER));
  Command(ID_SIM_STOP);
  ASSERT_TRUE(PumpUntil([view] { return view->RunState() == 1; }));
  EXPECT_TRUE(MenuEnabled(*frame_, ID_VIEW_FINDER));
}

TEST_F(DesignWindow, PaneMessagesAreRefusedWhileStopped) {
  CSimMessageHub& hub = frame_->SimHub();
  // Without a design window nothing is handled.
  EXPECT_EQ(hub.Send(WM_SIM_REGISTER_PANE, 0, 2), 0);
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  for (uint32_t message : {WM_SIM_REGISTER_PANE, WM_SIM_MEMORY_PANE, WM_SIM_INSTRUCTION_PANE})
    EXPECT_EQ(hub.Send(message, 0, 2), -1) << message;
}

TEST_F(DesignWindow, ProgressPostedFromAWorkerThreadWrapsPastItsRange) {
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  CSimMessageHub& hub = frame_->SimHub();
  hub.BeginRunProgress(10);
  std::thread worker([&hub] {
    for (int i = 0; i < 11; ++i) hub.Post(WM_SIM_PROGRESS, 1, 2);
  });
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return hub.ProgressPosition() == 0; }, 3000));
  hub.Post(WM_SIM_PROGRESS, 4, 2);
  ASSERT_TRUE(PumpUntil([&] { return hub.ProgressPosition() == 4; }));
  EXPECT_EQ(frame_->MainStatusBar().Progress().GetValue(), 4);
  hub.Send(WM_SIM_PROGRESS, 0, 0);
  EXPECT_EQ(hub.ProgressPosition(), 0);
  EXPECT_EQ(frame_->MainStatusBar().Progress().GetRange(), 1);
}

TEST_F(DesignWindow, ConnectionMessageFillsOrEmptiesTheRemotePane) {
  CSimMessageHub& hub = frame_->SimHub();
  wxGauge& remote = frame_->MainStatusBar().RemoteConnection();
  hub.Send(WM_REMOTE_CONNECTION, 0, 1);
  EXPECT_EQ(remote.GetRange(), 100);
  EXPECT_EQ(remote.GetValue(), 100);
  hub.Send(WM_REMOTE_CONNECTION, 0, 5);
  EXPECT_EQ(remote.GetValue(), 100);
  hub.Send(WM_REMOTE_CONNECTION, 0, 0);
  EXPECT_EQ(remote.GetRange(), 1);
  EXPECT_EQ(remote.GetValue(), 0);
}

TEST_F(DesignWindow, FileViewPropertiesButtonAnswersWithAMessageBox) {
  wxCommandEvent event(wxEVT_TOOL, ToWxId(ID_PROPERTIES));
  frame_->FileView().ToolBar().GetEventHandler()->ProcessEvent(event);
  const auto shown = messages_.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, L"属性....");
}

TEST_F(DesignWindow, FileViewPropertiesButtonPromptsItsCommand) {
  const wxToolBarToolBase* tool = frame_->FileView().ToolBar().FindById(ToWxId(ID_PROPERTIES));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetShortHelp(), L"编辑对象中的编辑");
  EXPECT_EQ(tool->GetLongHelp(), L"编辑对象中的编辑");
}

// The output pane's tabs switch its lists and nothing else, whatever the
// number of design windows.
TEST_F(DesignWindow, OutputTabsChangeOnlyTheOutputPane) {
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  CKestrolinView* second = Open("components/components.dsn");
  ASSERT_NE(second, nullptr);
  wxAuiNotebook& output = frame_->OutputPane().Tabs();
  for (const int tab : {1, 2, 0, 2}) {
    ClickTab(output, static_cast<size_t>(tab));
    EXPECT_EQ(output.GetSelection(), tab);
    EXPECT_EQ(frame_->ActiveView(), second) << tab;
    EXPECT_EQ(DesignTabs().GetSelection(), 1) << tab;
  }
}

// What the file menu's open does once a file is chosen: a file that is not
// a design opens as an untitled design and the output pane says so.
TEST_F(DesignWindow, AFileThatIsNotADesignOpensUntitledAndSaysSo) {
  const std::filesystem::path file = config_.path() / "picture.dsn";
  config_.Write(file, "<svg width='10' height='10'><rect width='5' height='5'/></svg>\n");
  const wxString path = wxString::FromUTF8(file.string());
  OpenDesignFile(manager_, frame_->OutputPane(), path);
  Settle();
  wxDocument* design = manager_.GetCurrentDocument();
  ASSERT_NE(design, nullptr);
  // Saving asks for a name: the unread file is never written over unasked.
  EXPECT_TRUE(design->GetFilename().empty());
  const std::vector<wxString> status = Lines(OutputTab::Status);
  ASSERT_GE(status.size(), 2u);
  EXPECT_EQ(status[status.size() - 2], L"打开新的文件:" + path);
  EXPECT_EQ(status.back(), L"未能作为设计读入该文件，已打开为未命名的设计:" + path);
}

// The errors logged while it lives.
class RecordingLog : public wxLog {
 public:
  RecordingLog() : previous_(wxLog::SetActiveTarget(this)) {}
  ~RecordingLog() override { wxLog::SetActiveTarget(previous_); }
  std::vector<wxString> errors;

 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
    if (level <= wxLOG_Error) errors.push_back(text);
  }

 private:
  wxLog* previous_;
};

// A design whose file ends early does not open: its error is shown and no
// window is left behind.
TEST_F(DesignWindow, ATruncatedDesignLeavesNoWindow) {
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  RecordingLog log;
  const std::filesystem::path file = config_.path() / "cut.dsn";
  const std::string whole = config_.Read(KESTROLIN_FIXTURES_DIR "/editor/view_sheet.dsn");
  config_.Write(file, whole.substr(0, whole.size() / 2));
  const wxString path = wxString::FromUTF8(file.string());
  OpenDesignFile(manager_, frame_->OutputPane(), path);
  EXPECT_EQ(manager_.GetDocuments().GetCount(), 1u);
  EXPECT_TRUE(PumpUntil([this] { return DesignTabs().GetPageCount() == 1u; }));
  EXPECT_EQ(Lines(OutputTab::Status).back(), L"打开新的文件:" + path);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.errors[0].Contains(L"XML parse error: ")) << log.errors[0];
}

// hello.dsn cut at byte 3284, inside an attribute name of the drawing of a
// symbol definition, 137 line feeds into the file: the error is shown once,
// with the file, what the end cut and the line where the reading stopped.
TEST_F(DesignWindow, AnErrorInASymbolsDrawingIsShownOnceWithTheFileAndItsLine) {
  RecordingLog log;
  const std::filesystem::path file = config_.path() / "cut.dsn";
  config_.Write(file, config_.Read(KESTROLIN_FIXTURES_DIR "/../../examples/hello.dsn").substr(0, 3284));
  const wxString path = wxString::FromUTF8(file.string());
  OpenDesignFile(manager_, frame_->OutputPane(), path);
  Settle();
  EXPECT_EQ(manager_.GetDocuments().GetCount(), 0u);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_TRUE(log.errors[0].Contains(L"无法打开文档。\n" + path +
                                     L": XML parse error: The file ends inside an attribute name.\nError first "
                                     L"detected on line #138."))
      << log.errors[0];
}

// A value beyond what 仿真参数 allows opens in its range, with a line of the
// 状态 list naming the file, and the design marked: saving writes the value
// in range to the file it came from.
TEST_F(DesignWindow, AValueBeyondItsRangeIsToldInTheStatusListAndMarksTheDesign) {
  std::string text = config_.Read(KESTROLIN_FIXTURES_DIR "/../../examples/hello.dsn");
  text.replace(text.find("<SIMREFRESH>100<"), 16, "<SIMREFRESH>99999999<");
  const std::filesystem::path file = config_.path() / "fast.dsn";
  config_.Write(file, text);
  const wxString path = wxString::FromUTF8(file.string());
  OpenDesignFile(manager_, frame_->OutputPane(), path);
  const wxString told = path + L": SIMREFRESH 的值“99999999”超出了仿真参数的范围（1 到 99999），读作 99999。";
  EXPECT_TRUE(PumpUntil([&] { return Lines(OutputTab::Status).back() == told; }))
      << Lines(OutputTab::Status).back();
  const std::vector<wxString> status = Lines(OutputTab::Status);
  EXPECT_EQ(status[status.size() - 2], L"打开新的文件:" + path);
  wxDocument* design = manager_.GetCurrentDocument();
  ASSERT_NE(design, nullptr);
  EXPECT_TRUE(design->IsModified());
  EXPECT_EQ(design->GetFilename(), path);
  DiscardEdits();
}

// The design's tab shows the mark on the loop's next turn after an edit
// changes the design, ahead of what waits for an idle moment: a run
// started at once keeps the loop busy, and the tab read "boxes.dsn" while
// the design was marked.
TEST_F(DesignWindow, TheTabShowsTheMarkOnTheLoopsNextTurnAfterAnEdit) {
  ASSERT_NE(Open("sheets/boxes.dsn"), nullptr);
  Settle();
  ASSERT_EQ(DesignTabs().GetPageText(0).utf8_string(), "boxes.dsn");
  Command(ID_EDIT_SELECT_ALL);
  Command(ID_ROTATE_RIGHT);
  ASSERT_TRUE(manager_.GetCurrentDocument()->IsModified());
  // A few turns of the loop while work at the default priority is always
  // ready, as during a run: nothing that waits for an idle moment comes.
  const guint busy = g_idle_add_full(
      G_PRIORITY_DEFAULT, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
  for (int turn = 0; turn < 5; ++turn) g_main_context_iteration(nullptr, FALSE);
  g_source_remove(busy);
  EXPECT_EQ(DesignTabs().GetPageText(0).utf8_string(), "boxes.dsn*");
  DiscardEdits();
}

// The project tree lists the components of the active design window, and
// never those of a design that is gone.
TEST_F(DesignWindow, ProjectTreeFollowsTheActiveDesign) {
  CKestrolinView* components = Open("components/components.dsn");
  ASSERT_NE(components, nullptr);
  const size_t listed = TreeEntries();
  ASSERT_GT(listed, 1u);
  CKestrolinView* model = Open("simulate/test_model.dsn");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(TreeEntries(), 1u);
  ClickTab(DesignTabs(), 0);
  EXPECT_TRUE(PumpUntil([&] { return frame_->ActiveView() == components; }));
  EXPECT_EQ(TreeEntries(), listed);
  ClickTab(DesignTabs(), 1);
  EXPECT_TRUE(PumpUntil([&] { return frame_->ActiveView() == model; }));
  EXPECT_EQ(TreeEntries(), 1u);
  // A running design closes; the other design's components are listed.
  Command(ID_SIM_START);
  ASSERT_EQ(model->RunState(), 0);
  ASSERT_TRUE(model->GetDocument()->Close());
  model->GetDocument()->DeleteAllViews();
  EXPECT_TRUE(PumpUntil([&] { return frame_->ActiveView() == components; }));
  EXPECT_EQ(TreeEntries(), listed);
  // The last design closes: nothing is listed.
  manager_.CloseDocuments(true);
  EXPECT_TRUE(PumpUntil([this] { return TreeEntries() == 0u; }));
}

// The status bar shows the grid and snap state of the active design window:
// of the one activated by its tab, and of the one left when another closes.
TEST_F(DesignWindow, StatusBarShowsTheGridOfTheActiveDesign) {
  CKestrolinView* coarse = Open("simulate/test_model.dsn");
  ASSERT_NE(coarse, nullptr);
  CKestrolinView* fine = Open("editor/view_sheet.dsn");
  ASSERT_NE(fine, nullptr);
  CMainStatusBar& status = frame_->MainStatusBar();
  const auto shows = [&](const wxString& grid) {
    return PumpUntil([&] { return status.GetStatusText(kStatusGridPane) == grid; });
  };
  EXPECT_TRUE(shows(L"20.000000")) << status.GetStatusText(kStatusGridPane);
  ClickTab(DesignTabs(), 0);
  EXPECT_TRUE(shows(L"100.000000")) << status.GetStatusText(kStatusGridPane);
  EXPECT_EQ(status.GetStatusText(kStatusSnapPane), L"是");
  ClickTab(DesignTabs(), 1);
  EXPECT_TRUE(shows(L"20.000000")) << status.GetStatusText(kStatusGridPane);
  ClickTab(DesignTabs(), 0);
  ASSERT_TRUE(shows(L"100.000000"));
  ASSERT_TRUE(coarse->GetDocument()->Close());
  coarse->GetDocument()->DeleteAllViews();
  ASSERT_TRUE(PumpUntil([&] { return frame_->ActiveView() == fine; }));
  EXPECT_TRUE(shows(L"20.000000")) << status.GetStatusText(kStatusGridPane);
}

// A design window opens without warnings of the window system's toolkit.
TEST_F(DesignWindow, OpeningADesignWindowLogsNoToolkitWarnings) {
  std::vector<std::string> logged;
  const GLogFunc record = [](const gchar* domain, GLogLevelFlags, const gchar* message,
                             gpointer data) {
    static_cast<std::vector<std::string>*>(data)->push_back(std::string(domain) + ": " + message);
  };
  const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
  const guint gtk = g_log_set_handler("Gtk", levels, record, &logged);
  const guint gobject = g_log_set_handler("GLib-GObject", levels, record, &logged);
  EXPECT_NE(Open("editor/view_sheet.dsn"), nullptr);
  // Laid out and drawn whole.
  WaitUntilDrawn(*frame_);
  Settle();
  g_log_remove_handler("Gtk", gtk);
  g_log_remove_handler("GLib-GObject", gobject);
  EXPECT_EQ(logged, std::vector<std::string>{});
}

// A stand-in for the desktop's opener of documents (xdg-open): while it
// lives, its folder is the only one on the PATH.
class StandInOpener {
 public:
  StandInOpener()
      : folder_(std::filesystem::temp_directory_path() / ("kestrolin-opener-" + std::to_string(::getpid()))),
        saved_path_(std::getenv("PATH")) {
    std::filesystem::create_directories(folder_);
    ::setenv("PATH", folder_.c_str(), 1);
  }
  ~StandInOpener() {
    ::setenv("PATH", saved_path_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

  // From now on there is an opener, a shell script of `body`.
  void Runs(const std::string& body) const {
    const std::filesystem::path program = folder_ / "xdg-open";
    std::filesystem::remove(program);
    std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }

 private:
  std::filesystem::path folder_;
  std::string saved_path_;
};

// The 帮助 commands hand the document's full path to the desktop's opener
// (xdg-open, found on the PATH); when there is none, or it fails, a
// message names the document.
TEST_F(DesignWindow, HelpCommandsNameTheDocumentWhenTheOpenerFails) {
  namespace fs = std::filesystem;
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  const StandInOpener opener;
  const auto shown = [this](size_t count) {
    return PumpUntil([&] { return messages_.shown().size() >= count; });
  };

  // No opener at all.
  Command(ID_HELP_TUTORIAL);
  ASSERT_TRUE(shown(1));
  EXPECT_NE(messages_.shown()[0].text.find(L"/doc/kestrolin_ug.pdf\n"), std::wstring::npos)
      << messages_.shown()[0].text;
  EXPECT_EQ(messages_.shown()[0].caption, L"提示");

  // An opener that opens the document is given its full path.
  const fs::path opened = opener.Folder() / "opened";
  opener.Runs("printf '%s' \"$1\" > '" + opened.string() + "'");
  Command(ID_HELP_LIBRARY_REFERENCE);
  const auto argument = [&opened] {
    std::ifstream in(opened);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string suffix = "/doc/reference_manual.pdf";
  ASSERT_TRUE(PumpUntil(
      [&] {
        const std::string text = argument();
        return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
      }))
      << argument();
  EXPECT_EQ(argument().front(), '/');

  // An opener that finds no program for PDF files ends with status 3.
  opener.Runs("exit 3");
  Command(ID_HELP_USB_DRIVER);
  ASSERT_TRUE(shown(2));
  const auto messages = messages_.shown();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].text.find(L"/doc/usb_driver_installation.pdf\n"), std::wstring::npos)
      << messages[1].text;
}

// An opener that fails while a clipboard query waits for its answer (the
// editing commands' state asks whether the clipboard holds something to
// paste, in a loop that takes the clipboard's events alone) has its end
// taken in that loop: the message comes only once the program is back in
// its own loop. Shown from the query's loop, its box held back all the
// program's own events queued meanwhile, an end request among them, until
// the user answered it.
TEST_F(DesignWindow, AnOpenerFailingDuringAClipboardQueryIsToldBackInTheLoop) {
  namespace fs = std::filesystem;
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  const StandInOpener opener;
  const fs::path pid = opener.Folder() / "pid";
  // Its process number, written by the shell alone (the PATH holds no
  // other program).
  opener.Runs("echo $$ > '" + pid.string() + "'\nexit 3");
  Command(ID_HELP_USB_DRIVER);
  // The opener has ended and the program has taken its end (its process
  // is gone, not left as a zombie).
  const auto taken = [&pid] {
    std::ifstream in(pid);
    long number = 0;
    return (in >> number) && !fs::exists("/proc/" + std::to_string(number));
  };
  {
    const wxEventLoopGuarantor loop;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(testing_support::kDeadlineMs);
    while (!taken() && std::chrono::steady_clock::now() < end) {
      wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_CLIPBOARD);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ASSERT_TRUE(taken());
  EXPECT_TRUE(messages_.shown().empty());
  ASSERT_TRUE(PumpUntil([this] { return !messages_.shown().empty(); }));
  EXPECT_NE(messages_.shown()[0].text.find(L"/doc/usb_driver_installation.pdf\n"), std::wstring::npos)
      << messages_.shown()[0].text;
}

}  // namespace
