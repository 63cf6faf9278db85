// The simulation panes in the main frame while the example design runs in
// single steps: the LCD controller's registers, its display memory and its
// instruction set, as its model hands them over, and the pre-set data tree
// with the record that comes next. The pre-set data dialog edits the LCD's
// records; saved and opened again, a run plays them.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <map>

#include "app/sim_message_hub.h"
#include "document/kestrolin_doc.h"
#include "editor/design_document.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/class_view.h"
#include "simulation/gui/dlg_preload_data.h"
#include "simulation/gui/model_table_wnd.h"
#include "simulation/sim_messages.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/grid_typing.h"

namespace {

using testing_support::PumpUntil;

constexpr const char* kExample = "../../examples/hello.dsn";
class SimPanes : public testing_support::DesignWindow {
 protected:
  CModelTableWnd& Pane(ModelTableKind kind) { return frame_->TablePane(kind); }

  // The label and value of every value row of the pane's grid, by label.
  static std::map<wxString, wxString> Rows(CModelTableWnd& pane) {
    std::map<wxString, wxString> rows;
    for (auto it = pane.Grid().GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
      if (!(*it)->IsCategory()) rows.emplace((*it)->GetLabel(), (*it)->GetValueAsString());
    }
    return rows;
  }
  static bool HasCategory(CModelTableWnd& pane, const wxString& label) {
    for (auto it = pane.Grid().GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
      if ((*it)->IsCategory() && (*it)->GetLabel() == label) return true;
    return false;
  }

  // Chooses the LCD in the pane's device list, as the user does.
  static void ChooseLcd(CModelTableWnd& pane) {
    wxChoice& devices = pane.DeviceList();
    const int index = devices.FindString(L"[00] - LCD1");
    ASSERT_NE(index, wxNOT_FOUND);
    devices.SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, devices.GetId());
    event.SetInt(index);
    event.SetEventObject(&devices);
    devices.GetEventHandler()->ProcessEvent(event);
  }

  void Step() {
    Command(ID_SIM_STEP);
    ASSERT_TRUE(PumpUntil([this] { return view_->RunState() == 2; }));
  }

  void TearDown() override {
    if (view_ != nullptr && view_->RunState() != 1) Command(ID_SIM_STOP);
    DesignWindow::TearDown();
  }

  CKestrolinView* view_ = nullptr;
};

// The texts of the tree's record nodes and the marked one's.
std::vector<wxString> RecordTexts(wxTreeCtrl& tree) {
  std::vector<wxString> texts;
  if (!tree.GetRootItem().IsOk()) return texts;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
       item = tree.GetNextChild(tree.GetRootItem(), cookie))
    texts.push_back(tree.GetItemText(item));
  return texts;
}

wxString Marked(wxTreeCtrl& tree) {
  const wxTreeItemId item = tree.GetSelection();
  return item.IsOk() ? tree.GetItemText(item) : wxString();
}

TEST_F(SimPanes, ThePresetTreeMarksTheRecordThatComesNext) {
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  CClassView& pane = frame_->PresetPane();
  EXPECT_EQ(pane.Combo().GetString(pane.Combo().GetSelection()), L"[00] - LCD1");
  wxTreeCtrl& tree = pane.Tree();
  EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), L"预置数据");
  EXPECT_TRUE(tree.IsBold(tree.GetRootItem()));
  std::vector<wxString> records = RecordTexts(tree);
  ASSERT_EQ(records.size(), 21u);
  EXPECT_EQ(records[0], L"[0001C]30H");
  EXPECT_EQ(records[3], L"[0004C]38H");
  EXPECT_EQ(records[8], L"[0009D]48H");
  EXPECT_EQ(Marked(tree), L"[0001C]30H");
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree.GetFirstChild(tree.GetRootItem(), cookie);
  EXPECT_TRUE(tree.IsExpanded(first));
  wxTreeItemIdValue detailCookie;
  wxTreeItemId detail = tree.GetFirstChild(first, detailCookie);
  std::vector<wxString> details;
  for (; detail.IsOk(); detail = tree.GetNextChild(first, detailCookie))
    details.push_back(tree.GetItemText(detail));
  EXPECT_EQ(details, (std::vector<wxString>{L"类型:指令", L"附加:0", L"DEC:48", L"HEX:30",
                                            L"备注:Function set"}));

  // The sort menu marks its entry; the tree keeps its order.
  EXPECT_EQ(pane.SortEntry(), 0);
  for (int command : {pane.SortCommand(2), pane.NewFolderCommand()}) {
    wxCommandEvent menu(command == pane.NewFolderCommand() ? wxEVT_TOOL : wxEVT_MENU, command);
    menu.SetEventObject(&pane.ToolBar());
    pane.ToolBar().GetEventHandler()->ProcessEvent(menu);
  }
  EXPECT_EQ(pane.SortEntry(), 2);
  EXPECT_EQ(RecordTexts(tree), records);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, L"新建文件夹...");

  Step();
  ASSERT_TRUE(PumpUntil([&] { return Marked(tree) == records[1]; }));
  EXPECT_FALSE(tree.IsExpanded(first));
  Step();
  ASSERT_TRUE(PumpUntil([&] { return Marked(tree) == records[2]; }));
  // Choosing another component shows its records; the mark follows the
  // steps counted so far.
  const int bar = pane.Combo().FindString(L"[01] - BAR1");
  ASSERT_NE(bar, wxNOT_FOUND);
  pane.Combo().SetSelection(bar);
  wxCommandEvent event(wxEVT_CHOICE, pane.Combo().GetId());
  event.SetEventObject(&pane.Combo());
  pane.Combo().GetEventHandler()->ProcessEvent(event);
  EXPECT_EQ(RecordTexts(tree).size(), 1u);
  // Two steps, one record: no record comes next.
  const wxTreeItemId selected = tree.GetSelection();
  EXPECT_TRUE(!selected.IsOk() || tree.GetItemParent(selected) != tree.GetRootItem());
}

// The dialog that the view's command opens, once it shows.
CDlgPreloadData* ShownDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<CDlgPreloadData*>(window); dialog && dialog->IsShown())
      return dialog;
  return nullptr;
}

void Press(CDlgPreloadData& dialog, const wxString& caption) {
  wxButton* button = dialog.Button(caption);
  ASSERT_NE(button, nullptr) << caption;
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

void ClickCell(wxGrid& grid, int row, int col) {
  wxGridEvent event(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, row, col);
  grid.GetEventHandler()->ProcessEvent(event);
}

std::vector<std::wstring> Notes(CDrawingObject& component) {
  std::vector<std::wstring> notes;
  for (const PRODATA& record : component.GetSavedProData())
    notes.push_back(std::to_wstring(record.number) + L":" + std::to_wstring(record.type) + L":" +
                    std::to_wstring(record.lldata));
  return notes;
}

// The value rows of the first register table that modelbench printed for
// the character LCD after its first record, 0x38: name -> value.
std::map<wxString, wxString> ModelBenchRegisters() {
  std::ifstream in(KESTROLIN_FIXTURES_DIR "/modelbench/hd44780_panel.expected");
  std::map<wxString, wxString> rows;
  std::string line;
  while (std::getline(in, line) && line != "  registers") {
  }
  // Rows read: 1 "AC" "0x0" "description".
  while (std::getline(in, line) && line.rfind("    ", 0) == 0) {
    std::vector<std::string> quoted;
    for (size_t open = line.find('"'); open != std::string::npos;
         open = line.find('"', line.find('"', open + 1) + 1)) {
      quoted.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
    if (std::stoi(line) >= 1 && quoted.size() == 3)
      rows.emplace(wxString::FromUTF8(quoted[0]), wxString::FromUTF8(quoted[1]));
  }
  return rows;
}

// The placed component of the reference, or null.
CDrawingObject* Placed(CKestrolinDoc& sheet, const wchar_t* reference) {
  for (const auto& object : sheet.objects)
    if (object->GetType() == 50 && object->ReferenceText() == reference) return object.get();
  return nullptr;
}

CDrawingObject* Lcd(CKestrolinDoc& sheet) { return Placed(sheet, L"LCD1"); }

TEST_F(SimPanes, EditedPresetRowsAreSavedWithTheDesignAndPlayed) {
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("preset_edit_" + std::to_string(getpid()) + ".dsn");
  std::filesystem::copy_file(KESTROLIN_FIXTURES_DIR "/../../examples/hello.dsn", copy,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_NE(manager_.CreateDocument(wxString(copy.wstring()), wxDOC_SILENT), nullptr);
  view_ = frame_->ActiveView();
  ASSERT_NE(view_, nullptr);
  CDrawingObject* lcd = Lcd(*view_->ActiveSheet());
  ASSERT_NE(lcd, nullptr);
  view_->ActiveSheet()->selection = {lcd};

  bool scripted = false;
  const auto script = [&] {
    ASSERT_TRUE(PumpUntil([] { return ShownDialog() != nullptr; }));
    CDlgPreloadData& dialog = *ShownDialog();
    wxGrid& grid = dialog.Grid();
    EXPECT_EQ(grid.GetNumberRows(), 21);
    EXPECT_FALSE(dialog.Button(L"删除")->IsEnabled());
    Press(dialog, L"删除所有");  // answered with OK
    EXPECT_EQ(grid.GetNumberRows(), 0);
    Press(dialog, L"插入数据");
    Press(dialog, L"插入指令");
    ASSERT_EQ(grid.GetNumberRows(), 2);
    EXPECT_EQ(grid.GetCellValue(1, 1), L"指令");
    // 0x38: 8-bit bus, two lines.
    testing_support::TypeInCell(grid, 1, 3, L"56");
    EXPECT_EQ(grid.GetCellValue(1, 4), L"38");
    testing_support::TypeInCell(grid, 1, 3, L"5x");
    EXPECT_EQ(grid.GetCellValue(1, 3), L"56");
    ClickCell(grid, 1, 3);
    EXPECT_TRUE(dialog.Button(L"删除")->IsEnabled());
    Press(dialog, L"移至顶部");
    EXPECT_EQ(grid.GetCellValue(0, 3), L"56");
    EXPECT_EQ(grid.GetCellValue(0, 0), L"1");
    Press(dialog, L"下移一行");
    EXPECT_EQ(grid.GetCellValue(1, 3), L"56");
    Press(dialog, L"上移一行");
    ClickCell(grid, 1, 0);
    Press(dialog, L"删除");
    ASSERT_EQ(grid.GetNumberRows(), 1);
    Press(dialog, L"确定");
    scripted = true;
  };
  frame_->CallAfter([&] {
    script();
    // A script that failed part-way ends the dialog rather than hang.
    if (CDlgPreloadData* dialog = ShownDialog(); dialog != nullptr && dialog->IsModal())
      dialog->EndModal(wxID_ABORT);
  });
  Command(ID_PRESET_DATA);
  ASSERT_TRUE(scripted);
  std::vector<std::wstring> shown;
  for (const auto& box : messages_.shown()) shown.push_back(box.text);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"确定要删除所有预置数据?",
                                              L"您输入的不是十进制整数,请重新输入"}));
  EXPECT_EQ(Notes(*lcd), (std::vector<std::wstring>{L"1:0:56"}));
  EXPECT_EQ(RecordTexts(frame_->PresetPane().Tree()), (std::vector<wxString>{L"[0001C]38H"}));

  // Saved and opened again, the rows are there and a run plays them.
  wxDocument* document = manager_.GetCurrentDocument();
  EXPECT_TRUE(document->IsModified());
  ASSERT_TRUE(document->Save());
  manager_.CloseDocuments(true);
  ASSERT_TRUE(PumpUntil([this] { return DesignTabs().GetPageCount() == 0u; }));
  ASSERT_NE(manager_.CreateDocument(wxString(copy.wstring()), wxDOC_SILENT), nullptr);
  view_ = frame_->ActiveView();
  ASSERT_NE(view_, nullptr);
  lcd = Lcd(*view_->ActiveSheet());
  ASSERT_NE(lcd, nullptr);
  EXPECT_EQ(Notes(*lcd), (std::vector<std::wstring>{L"1:0:56"}));
  ChooseLcd(Pane(ModelTableKind::Registers));
  Step();
  ASSERT_TRUE(PumpUntil([this] { return !Rows(Pane(ModelTableKind::Registers)).empty(); }));
  // The same first record (0x38) gives the registers that modelbench
  // prints for the controller.
  EXPECT_EQ(Rows(Pane(ModelTableKind::Registers)), ModelBenchRegisters());
  EXPECT_EQ(Rows(Pane(ModelTableKind::Registers))[L"N"], L"1");
  Command(ID_SIM_STOP);
  std::filesystem::remove(copy);
}

TEST_F(SimPanes, SingleStepsShowTheLcdsRegistersMemoryAndInstructions) {
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  // The device lists offer the five simulated components.
  EXPECT_EQ(Pane(ModelTableKind::Registers).DeviceList().GetCount(), 5u);
  EXPECT_EQ(Pane(ModelTableKind::Instructions).DeviceList().GetCount(), 5u);
  // Choosing a device while stopped changes the choice only.
  for (ModelTableKind kind :
       {ModelTableKind::Registers, ModelTableKind::Memory, ModelTableKind::Instructions}) {
    ChooseLcd(Pane(kind));
    EXPECT_EQ(Pane(kind).Grid().GetRoot()->GetChildCount(), 0u);
  }

  // The first record is "Function set" 0x30: 8-bit bus, one line, 5x8 dots.
  Step();
  ASSERT_TRUE(PumpUntil([this] { return !Rows(Pane(ModelTableKind::Registers)).empty(); }));
  std::map<wxString, wxString> registers = Rows(Pane(ModelTableKind::Registers));
  EXPECT_EQ(registers[L"DL"], L"1");
  EXPECT_EQ(registers[L"N"], L"0");
  EXPECT_EQ(registers[L"F"], L"0");
  EXPECT_EQ(registers[L"AC"], L"0x0");
  EXPECT_TRUE(HasCategory(Pane(ModelTableKind::Registers), L"HD44780"));
  wxPGProperty* dl = Pane(ModelTableKind::Registers).Grid().GetPropertyByLabel(L"DL");
  ASSERT_NE(dl, nullptr);
  EXPECT_EQ(dl->GetHelpString(), L"总线数据长度标记位，0为4位，1为8位");

  EXPECT_TRUE(HasCategory(Pane(ModelTableKind::Memory), L"DDRAM(地址:数据)"));
  EXPECT_EQ(Rows(Pane(ModelTableKind::Memory)).count(L"0x0"), 1u);
  EXPECT_EQ(Rows(Pane(ModelTableKind::Instructions))[L"01"], L"清屏");

  // Three more records: 0x30, 0x30, then 0x38 sets two lines. Later steps
  // refresh the values in place.
  wxPGProperty* before = Pane(ModelTableKind::Registers).Grid().GetPropertyByLabel(L"N");
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_TRUE(PumpUntil([this] { return Rows(Pane(ModelTableKind::Registers))[L"N"] == L"1"; }));
  EXPECT_EQ(Pane(ModelTableKind::Registers).Grid().GetPropertyByLabel(L"N"), before);
  EXPECT_EQ(Rows(Pane(ModelTableKind::Registers))[L"DL"], L"1");
}

// The panes show the active design's components and tables, and nothing of
// a design that is not the active one or is closed. After 停止 the tables
// of the run stay for inspection.
TEST_F(SimPanes, PanesShowOnlyTheActiveDesign) {
  const auto devices = [this](ModelTableKind kind) {
    std::vector<wxString> labels;
    for (unsigned i = 0; i < Pane(kind).DeviceList().GetCount(); ++i)
      labels.push_back(Pane(kind).DeviceList().GetString(i));
    return labels;
  };
  const auto gridsEmpty = [this] {
    for (ModelTableKind kind :
         {ModelTableKind::Registers, ModelTableKind::Memory, ModelTableKind::Instructions})
      if (Pane(kind).Grid().GetRoot()->GetChildCount() != 0) return false;
    return true;
  };
  wxTreeCtrl& records = frame_->PresetPane().Tree();
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  CKestrolinView* const example = view_;
  for (ModelTableKind kind :
       {ModelTableKind::Registers, ModelTableKind::Memory, ModelTableKind::Instructions})
    ChooseLcd(Pane(kind));
  Step();
  ASSERT_TRUE(PumpUntil([this] { return HasCategory(Pane(ModelTableKind::Registers), L"HD44780"); }));
  Command(ID_SIM_STOP);
  ASSERT_TRUE(PumpUntil([this] { return view_->RunState() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return devices(ModelTableKind::Registers).size() == 5; }));
  EXPECT_TRUE(HasCategory(Pane(ModelTableKind::Registers), L"HD44780"));
  EXPECT_TRUE(HasCategory(Pane(ModelTableKind::Memory), L"DDRAM(地址:数据)"));

  const std::vector<wxString> lcdRecords = RecordTexts(records);
  ASSERT_EQ(lcdRecords.size(), 21u);

  // A design without simulated components opens: nothing is offered, no
  // table or record of the example is shown.
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return devices(ModelTableKind::Registers).empty(); }));
  EXPECT_TRUE(gridsEmpty());
  EXPECT_EQ(frame_->PresetPane().Combo().GetCount(), 0u);
  EXPECT_TRUE(RecordTexts(records).empty());

  // Another design opens: its U1 is offered, with its own records.
  ASSERT_NE(Open("simulate/test_model.dsn"), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return devices(ModelTableKind::Memory) == std::vector<wxString>{L"[00] - U1"}; }));
  EXPECT_EQ(devices(ModelTableKind::Registers), devices(ModelTableKind::Memory));
  EXPECT_EQ(devices(ModelTableKind::Instructions), devices(ModelTableKind::Memory));
  EXPECT_TRUE(gridsEmpty());
  EXPECT_EQ(frame_->PresetPane().Combo().GetString(0), L"[00] - U1");
  EXPECT_NE(RecordTexts(records), lcdRecords);

  // Back on the example, paused in a run: its components again, and a step
  // shows its LCD's tables.
  ClickTab(DesignTabs(), 0);
  ASSERT_TRUE(PumpUntil([&] { return frame_->ActiveView() == example; }));
  ASSERT_TRUE(PumpUntil([&] { return devices(ModelTableKind::Registers).size() == 5; }));
  EXPECT_TRUE(gridsEmpty());
  view_ = example;
  ChooseLcd(Pane(ModelTableKind::Registers));
  Step();
  ASSERT_TRUE(PumpUntil([this] { return HasCategory(Pane(ModelTableKind::Registers), L"HD44780"); }));
  EXPECT_EQ(RecordTexts(records), lcdRecords);

  // The example closes: the design now active is listed, nothing of the
  // closed one stays.
  wxDocument* closing = example->GetDocument();
  ASSERT_TRUE(closing->Close());
  closing->DeleteAllViews();
  view_ = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return frame_->ActiveView() != nullptr; }));
  EXPECT_TRUE(gridsEmpty());
  for (const wxString& label : devices(ModelTableKind::Registers)) EXPECT_NE(label, L"[00] - LCD1");
  EXPECT_NE(RecordTexts(records), lcdRecords);

  // The last designs close: every pane is empty.
  manager_.CloseDocuments(true);
  ASSERT_TRUE(PumpUntil([&] { return frame_->ActiveView() == nullptr; }));
  EXPECT_TRUE(devices(ModelTableKind::Registers).empty());
  EXPECT_TRUE(devices(ModelTableKind::Instructions).empty());
  EXPECT_TRUE(gridsEmpty());
  EXPECT_EQ(frame_->PresetPane().Combo().GetCount(), 0u);
  EXPECT_FALSE(records.GetRootItem().IsOk());
}

// The 运行 and 信息 lists hold the lines of the models that ran; the design
// they ran in closes, and its lines go with it, as its components and
// tables leave the panes. The 状态 lines stay.
TEST_F(SimPanes, LogLinesGoWithTheirClosedDesign) {
  CKestrolinView* other = Open("editor/view_sheet.dsn");
  ASSERT_NE(other, nullptr);
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  Step();
  ASSERT_TRUE(PumpUntil([this] { return Lines(OutputTab::Info).size() > 1; }));
  Command(ID_SIM_STOP);
  ASSERT_TRUE(PumpUntil([this] { return view_->RunState() == 1; }));
  const std::vector<wxString> status = Lines(OutputTab::Status);
  wxDocument* closing = view_->GetDocument();
  ASSERT_TRUE(closing->Close());
  closing->DeleteAllViews();
  view_ = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return frame_->ActiveView() == other; }));
  EXPECT_EQ(Lines(OutputTab::Run), std::vector<wxString>{L"交互状态"});
  EXPECT_EQ(Lines(OutputTab::Info), std::vector<wxString>{L"对输入接口数据的解析信息"});
  EXPECT_EQ(Lines(OutputTab::Status), status);
}

// The register, memory and instruction panes give the focus to their
// grid, the pre-set data pane to its tree.
TEST_F(SimPanes, PanesPassTheFocusOn) {
  for (ModelTableKind kind :
       {ModelTableKind::Registers, ModelTableKind::Memory, ModelTableKind::Instructions}) {
    Pane(kind).SetFocus();
    wxPropertyGrid* grid = &Pane(kind).Grid();
    EXPECT_TRUE(PumpUntil(
        [grid] {
          for (wxWindow* window = wxWindow::FindFocus(); window != nullptr; window = window->GetParent())
            if (window == grid) return true;
          return false;
        }))
        << static_cast<int>(kind);
  }
  frame_->PresetPane().SetFocus();
  EXPECT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == &frame_->PresetPane().Tree(); }));
}

// A click in the memory pane, on its grid with no rows, gives that pane the
// keys: Home no longer reaches the instruction pane's device list, which had
// them, and the component chosen there stays chosen.
TEST_F(SimPanes, AClickInATablePaneGivesItTheKeys) {
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  wxChoice& devices = Pane(ModelTableKind::Instructions).DeviceList();
  ASSERT_GT(devices.GetCount(), 1u);
  devices.SetSelection(1);
  devices.SetFocus();
  ASSERT_TRUE(PumpUntil([&devices] { return devices.HasFocus(); }));
  wxPropertyGrid& memory = Pane(ModelTableKind::Memory).Grid();
  ASSERT_EQ(memory.GetRoot()->GetChildCount(), 0u);
  const wxSize size = memory.GetClientSize();
  testing_support::ClickAt(memory, wxPoint(size.x / 2, size.y / 2));
  EXPECT_TRUE(PumpUntil([&memory] { return memory.HasFocus(); }));
  wxUIActionSimulator().Char(WXK_HOME);
  testing_support::Settle();
  EXPECT_EQ(devices.GetSelection(), 1);
}

TEST_F(SimPanes, PaneMessagesWhileStoppedChangeNothingAndListsEmpty) {
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  CSimMessageHub& hub = frame_->SimHub();
  EXPECT_EQ(hub.Send(WM_SIM_REGISTER_PANE, 0, 2), -1);
  EXPECT_EQ(Pane(ModelTableKind::Registers).Grid().GetRoot()->GetChildCount(), 0u);
  EXPECT_EQ(hub.Send(WM_SIM_COMPONENT_LIST, 0, 1), 0);
  for (ModelTableKind kind :
       {ModelTableKind::Registers, ModelTableKind::Memory, ModelTableKind::Instructions})
    EXPECT_EQ(Pane(kind).DeviceList().GetCount(), 0u);
  EXPECT_EQ(hub.Send(WM_SIM_COMPONENT_LIST, 0, 0), 0);
  EXPECT_EQ(Pane(ModelTableKind::Memory).DeviceList().GetCount(), 5u);
}

// The file dialogs of 预置数据's CSV buttons start in the design's folder,
// then in the folder of the file chosen last, also in the dialog opened
// next.
TEST_F(SimPanes, PresetCsvFileDialogsStartInTheDesignsFolderThenTheLastOne) {
  namespace fs = std::filesystem;
  // Notes the folder each file dialog starts in; once it shows, chooses
  // `file` while it is set, else cancels, as its buttons do.
  class FileDialogs : public wxModalDialogHook {
   public:
    FileDialogs() { Register(); }
    ~FileDialogs() override { Unregister(); }
    std::vector<fs::path> folders;
    wxString file;

   protected:
    int Enter(wxDialog* dialog) override {
      auto* files = dynamic_cast<wxFileDialog*>(dialog);
      // A file dialog's showing passes here twice, the second time within
      // the first.
      if (files == nullptr || depth_++ > 0) return wxID_NONE;
      folders.emplace_back(files->GetDirectory().ToStdWstring());
      // GTK's answers of the OK and Cancel buttons.
      const int response = file.empty() ? -6 : -5;
      // The file is chosen in the chooser shown, as the user chooses it.
      wxTheApp->CallAfter([files, response, chosen = file] {
        if (!chosen.empty()) files->SetPath(chosen);
        using Respond = void (*)(void*, int);
        reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"))(files->GetHandle(), response);
      });
      return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
      if (dynamic_cast<wxFileDialog*>(dialog) != nullptr) --depth_;
    }

   private:
    int depth_ = 0;
  } dialogs;
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  CKestrolinDoc& sheet = *view_->ActiveSheet();
  sheet.selection = {Lcd(sheet)};
  const fs::path elsewhere = fs::temp_directory_path() / ("preset_csv_" + std::to_string(getpid()));
  fs::create_directories(elsewhere);
  const auto inDialog = [this](const std::function<void(CDlgPreloadData&)>& script) {
    return Run<CDlgPreloadData>(ID_PRESET_DATA, [&](CDlgPreloadData& dialog) {
      script(dialog);
      Press(dialog, L"取消");
    });
  };
  EXPECT_TRUE(inDialog([&](CDlgPreloadData& dialog) {
    dialogs.file = (elsewhere / "rows.csv").wstring();
    Press(dialog, L"导出CSV...");
    dialogs.file.clear();
    Press(dialog, L"导入CSV...");
  }));
  EXPECT_TRUE(fs::exists(elsewhere / "rows.csv"));
  EXPECT_TRUE(inDialog([&](CDlgPreloadData& dialog) { Press(dialog, L"导出CSV..."); }));
  ASSERT_EQ(dialogs.folders.size(), 3u);
  EXPECT_TRUE(fs::equivalent(dialogs.folders[0], fs::path(KESTROLIN_SOURCE_DIR) / "examples"))
      << dialogs.folders[0];
  EXPECT_EQ(dialogs.folders[1], elsewhere);
  EXPECT_EQ(dialogs.folders[2], elsewhere);
  fs::remove_all(elsewhere);
}

// The dialog's CSV buttons with the files a test chooses, and Cancel.
TEST_F(SimPanes, PresetCsvButtonsExportImportAndReportWhatFails) {
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  CKestrolinDoc& sheet = *view_->ActiveSheet();
  CDrawingObject* lcd = Lcd(sheet);
  ASSERT_NE(lcd, nullptr);
  sheet.selection = {lcd};
  const std::filesystem::path exported =
      std::filesystem::temp_directory_path() / ("prodata_" + std::to_string(getpid()) + ".csv");
  std::wstring chosen;
  CDlgPreloadData dialog(frame_, *view_->Design(), sheet, messages_,
                         [&chosen](wxWindow*, bool, const std::wstring&) {
                           return std::optional<std::wstring>(chosen);
                         });
  const int result = testing_support::RunModal(dialog, [&] {
    wxGrid& grid = dialog.Grid();
    chosen = exported.wstring();
    Press(dialog, L"导出CSV...");
    std::ifstream in(exported, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 21 lines; the first one in code page 936: 1,指令,0,48,30,Function set.
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "1,\xD6\xB8\xC1\xEE,0,48,30,Function set\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 21);

    chosen = (exported.parent_path() / "missing" / "none.csv").wstring();
    Press(dialog, L"导入CSV...");
    EXPECT_EQ(grid.GetNumberRows(), 21) << "a file that cannot be read changes nothing";
    Press(dialog, L"导出CSV...");

    chosen = std::filesystem::path(KESTROLIN_FIXTURES_DIR "/preset/prodata.csv").wstring();
    Press(dialog, L"导入CSV...");
    ASSERT_EQ(grid.GetNumberRows(), 3);
    EXPECT_EQ(grid.GetCellValue(2, 5), L"a,b");
    EXPECT_EQ(grid.GetCellValue(1, 2), L"1F");

    // 十六进制 shows the value OK stores, from 十进制 alone; blank lines
    // between the rows are no rows.
    const std::filesystem::path spaced =
        std::filesystem::temp_directory_path() / ("spaced_" + std::to_string(getpid()) + ".csv");
    std::ofstream(spaced, std::ios::binary) << "2,\xCA\xFD\xBE\xDD,0,72,99,x\r\n\r\n\r\n3,\xCA\xFD\xBE\xDD,0,-1,1,y\r\n";
    chosen = spaced.wstring();
    Press(dialog, L"导入CSV...");
    ASSERT_EQ(grid.GetNumberRows(), 2);
    EXPECT_EQ(grid.GetCellValue(0, 3), L"72");
    EXPECT_EQ(grid.GetCellValue(0, 4), L"48");
    EXPECT_EQ(grid.GetCellValue(1, 4), L"FFFFFFFFFFFFFFFF");
    EXPECT_EQ(grid.GetCellValue(1, 5), L"y");
    std::filesystem::remove(spaced);

    // A spreadsheet's "CSV UTF-8" file, with the byte-order mark, shows its
    // Chinese text as it is.
    chosen = std::filesystem::path(KESTROLIN_FIXTURES_DIR "/preset/utf8_bom.csv").wstring();
    Press(dialog, L"导入CSV...");
    ASSERT_EQ(grid.GetNumberRows(), 2);
    EXPECT_EQ(grid.GetCellValue(0, 1), L"指令");
    EXPECT_EQ(grid.GetCellValue(0, 5), L"功能设置");
    EXPECT_EQ(grid.GetCellValue(1, 1), L"数据");
    grid.SetColSize(5, 222);
    Press(dialog, L"取消");
  });
  EXPECT_EQ(result, wxID_CANCEL);
  std::vector<std::wstring> shown;
  for (const auto& box : messages_.shown()) shown.push_back(box.text);
  EXPECT_EQ(shown, (std::vector<std::wstring>{
                       L"无法打开选择的CSV文件，请确认该文件未被其它工具打开！",
                       L"指定名称的CSV文件无法导出，如果该路径已经存在处于打开状态的同名文件，"
                       L"请将其关闭后再操作"}));
  // Cancel keeps the component's rows and the column widths.
  EXPECT_EQ(lcd->GetSavedProData().size(), 21u);
  EXPECT_EQ(sheet.options.PreloadInfoColWidth, 222);
  EXPECT_EQ(CRegistry::GetInt(L"PreloadInfoColWidth", 0), 222);
  std::filesystem::remove(exported);
}

// A spreadsheet's CSV file (code page 936, CR CR LF) with blank rows and
// numbers beyond their fields, imported into BAR1: the grid shows the rows
// and values OK stores, the notice says what was left out and changed, and
// 确定 stores the rows; with the component no longer selected it stores
// nothing, says why and stays.
TEST_F(SimPanes, PresetCsvImportSaysWhatItChangedAndOkStoresTheRowsOrSaysWhyNot) {
  view_ = Open(kExample);
  ASSERT_NE(view_, nullptr);
  CKestrolinDoc& sheet = *view_->ActiveSheet();
  CDrawingObject* bar = Placed(sheet, L"BAR1");
  ASSERT_NE(bar, nullptr);
  sheet.selection = {bar};
  const auto chooser = [](wxWindow*, bool, const std::wstring&) {
    return std::optional<std::wstring>(KESTROLIN_FIXTURES_DIR L"/preset/blank_rows.csv");
  };
  CDlgPreloadData dialog(frame_, *view_->Design(), sheet, messages_, chooser);
  const int result = testing_support::RunModal(dialog, [&] {
    wxGrid& grid = dialog.Grid();
    Press(dialog, L"导入CSV...");
    ASSERT_EQ(grid.GetNumberRows(), 4);
    EXPECT_EQ(grid.GetCellValue(1, 3), L"9223372036854775807");
    EXPECT_EQ(grid.GetCellValue(3, 0), L"2147483647");
    EXPECT_EQ(grid.GetCellValue(3, 2), L"FFFFFFFF");
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].style, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(messages_.shown()[0].text.starts_with(L"CSV文件中有 2 行只有空白或逗号，没有导入：第 2 行、第 3 行。\n"))
        << messages_.shown()[0].text;
    sheet.selection.clear();
    Press(dialog, L"确定");
    EXPECT_TRUE(dialog.IsModal());
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[1].text, CPreloadDataModel::kNoComponentText);
    sheet.selection = {bar};
    Press(dialog, L"确定");
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(Notes(*bar), (std::vector<std::wstring>{L"1:1:3", L"2:0:9223372036854775807",
                                                    L"3:1:-9223372036854775808", L"2147483647:1:1"}));
  EXPECT_TRUE(view_->Design()->IsModified());
  // Closed at the end without the question whether to save.
  view_->Design()->MarkUnmodified();
}

// Keys typed while 确定 stores the rows wait for the dialog, which goes
// before they are handled: they reach the design window once it has gone,
// in their order. A Ctrl+S typed meanwhile saves the design with the rows.
TEST_F(SimPanes, KeysTypedWhileOkStoresTheRowsReachTheDesignWindow) {
  view_ = OpenCopy(kExample, "typed_ahead.dsn");
  ASSERT_NE(view_, nullptr);
  CKestrolinDoc& sheet = *view_->ActiveSheet();
  CDrawingObject* lcd = Lcd(sheet);
  ASSERT_NE(lcd, nullptr);
  sheet.selection = {lcd};
  bool typed = false;
  frame_->CallAfter([&] {
    CDlgPreloadData* dialog = ShownDialog();
    if (dialog == nullptr || !testing_support::WaitUntilDrawn(*dialog)) return;
    testing_support::TypeInCell(dialog->Grid(), 0, kInfoColumn, L"typed ahead");
    wxButton& ok = *dialog->Button(L"确定");
    wxUIActionSimulator input;
    input.MouseMove(ok.ClientToScreen(wxPoint(ok.GetClientSize().x / 2, ok.GetClientSize().y / 2)));
    testing_support::Settle();
    // The keys are typed before the click is handled; the dialog's own
    // loop then handles them, as the program does.
    input.MouseClick();
    input.Char('s', wxMOD_CONTROL);
    typed = true;
  });
  // A click that missed fails the test rather than hang it.
  wxTimer deadline;
  deadline.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    if (CDlgPreloadData* dialog = ShownDialog(); dialog != nullptr && dialog->IsModal())
      dialog->EndModal(wxID_ABORT);
  });
  deadline.StartOnce(testing_support::kDeadlineMs);
  Command(ID_PRESET_DATA);
  ASSERT_TRUE(typed);
  wxDocument* document = manager_.GetCurrentDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(PumpUntil([document] { return !document->IsModified(); }));
  std::ifstream in(CopyPath("typed_ahead.dsn"), std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(saved.find("info='typed ahead'"), std::string::npos);
  // Closed at the end without the question whether to save.
  DiscardEdits();
}

}  // namespace
