// The finder pane and the library dialogs in real windows: what is typed
// and clicked reaches their rules, and what their rules decide shows.
#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/propgrid/manager.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/gui/dlg_edit_lib_device.h"
#include "library/gui/dlg_lib_manage.h"
#include "library/gui/dlg_make_device.h"
#include "library/gui/get_find_wnd.h"
#include "library/library_name_record.h"
#include "library/symbol_doc_host.h"
#include "platform/command_ids.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/app/gui/number_row_driver.h"
#include "tests/library/open_library_fixture.h"

namespace {

using library_test::OpenLibraryTest;
using library_test::Wide;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::RunModal;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

wxButton& ButtonLabelled(wxWindow& parent, const wxString& label) {
  for (wxWindow* child : parent.GetChildren()) {
    auto* button = dynamic_cast<wxButton*>(child);
    if (button != nullptr && button->GetLabel() == label) return *button;
  }
  throw std::runtime_error("no button " + label.ToStdString());
}

// A text of `parent` shows `label`.
bool ShowsText(wxWindow& parent, const wxString& label) {
  for (wxWindow* child : parent.GetChildren()) {
    auto* text = dynamic_cast<wxStaticText*>(child);
    if (text != nullptr && text->GetLabel() == label) return true;
  }
  return false;
}

// The one list box of `dialog`.
wxListBox& ListOf(wxWindow& dialog) {
  for (wxWindow* child : dialog.GetChildren())
    if (auto* list = dynamic_cast<wxListBox*>(child)) return *list;
  throw std::runtime_error("no list box");
}

// The middle of line `line` of a list box whose lines are one text high.
wxPoint LinePoint(const wxListBox& list, int line) {
  return wxPoint(30, list.GetCharHeight() * (2 * line + 1) / 2 + 4);
}

// Clicks the grid's cell and waits for the grid's cursor on it.
bool ClickCell(wxGrid& grid, int row, int column) {
  const wxRect cell = grid.CellToRect(row, column);
  ClickAt(*grid.GetGridWindow(), grid.CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2));
  return PumpUntil([&grid, row, column] { return grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == column; });
}

// Opens the attribute editor in its window, as the program does, and runs
// `script` in it.
class EditorWindows final : public ISymbolDocHost {
 public:
  explicit EditorWindows(wxWindow* parent) : parent_(parent) {}
  platform::IUserMessages& Messages() override { return messages; }
  bool EditComponent(CLibraryStoreNameSet& set, CLibraryStore* library, int mode,
                     const std::function<bool()>& store) override {
    CDlgMakeDevice dialog(parent_, set, library, static_cast<MakeDeviceMode>(mode), nullptr,
                          messages, CsvFileDialogChooser(), store);
    return RunModal(dialog, [&] { script(dialog); }) == wxID_OK;
  }

  std::function<void(CDlgMakeDevice&)> script;
  platform::RecordingUserMessages messages;

 private:
  wxWindow* parent_;
};

class LibraryWindows : public OpenLibraryTest {
 protected:
  void SetUp() override {
    OpenLibraryTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "library", wxPoint(40, 40), wxSize(500, 760));
    wxTheApp->SetTopWindow(frame_);
    frame_->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands_.push_back(FromWxId(event.GetId())); });
  }
  void TearDown() override {
    host.onRelease = nullptr;
    host.onRefresh = nullptr;
    frame_->Destroy();
    Settle();
    OpenLibraryTest::TearDown();
  }

  wxFrame* frame_ = nullptr;
  std::vector<int> commands_;
};

TEST_F(LibraryWindows, TheFinderSearchesAsTheUserTypesAndAsksToPlaceOnADoubleClick) {
  AddLibrary("parts", {{"LCD1602", "Character LCD", "Lcd.dll"}, {"LAMP", "Lamp", "LAMP.dll"},
                       {"NAND", "Quad gate", ""}});
  auto* finder = new CGetFindWnd(frame_);
  host.onRelease = [finder](const CLibraryStore& library) { finder->ReleaseLibrary(library); };
  host.onRefresh = [finder] { finder->RefreshFinder(); };
  frame_->Show();
  ASSERT_TRUE(WaitUntilDrawn(*frame_));
  EXPECT_EQ(finder->ResultList().GetCount(), 3u);
  EXPECT_GE(finder->ResultList().GetSize().y, 152);

  Click(finder->SearchBox());
  wxUIActionSimulator keys;
  keys.Text("la");
  ASSERT_TRUE(PumpUntil([finder] { return finder->ResultList().GetCount() == 1; }));
  EXPECT_EQ(finder->ResultList().GetString(0), L"[LAMP] Lamp");
  EXPECT_EQ(finder->ResultList().GetSelection(), 0);

  wxListBox& list = finder->ResultList();
  ClickAt(list, wxPoint(30, 8), true);
  ASSERT_EQ(commands_, std::vector<int>{ID_SELECT_COMPONENT});
  LibraryNameRecord* chosen = finder->TakeChosenComponent();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Name, L"LAMP");
  // The choice is handled before the double click's handling ends, not
  // queued: the next click on a sheet finds the placing started.
  wxCommandEvent activated(wxEVT_LISTBOX_DCLICK, list.GetId());
  activated.SetEventObject(&list);
  activated.SetInt(0);
  list.GetEventHandler()->ProcessEvent(activated);
  EXPECT_EQ(commands_.size(), 2u);

  // A reload frees the records: the finder lists the reloaded ones.
  OpenLibraries.front()->Reload();
  Settle();
  EXPECT_EQ(list.GetString(0), L"[LAMP] Lamp");
  EXPECT_TRUE(finder->Model().RecentEntries().empty());
}

TEST_F(LibraryWindows, TheLibraryManagerCreatesRemovesAddsAndKeepsTheList) {
  AddLibrary("old", {});
  LibraryFileChooser chooser;
  chooser.chooseNew = [this](wxWindow*) -> std::optional<std::wstring> {
    return Wide(dir.path() / "made.lib");
  };
  chooser.chooseAdd = [this](wxWindow*) {
    return std::vector<std::wstring>{Wide(dir.path() / "old.lib")};
  };
  CDlgLibManage dialog(frame_, host, chooser);
  const int result = RunModal(dialog, [&] {
    Click(ButtonLabelled(dialog, L"新建"));
    EXPECT_EQ(dialog.Model().List().GetCount(), 2);
    EXPECT_FALSE(ButtonLabelled(dialog, L"移除").IsEnabled());
    auto* list = dynamic_cast<wxListBox*>(ButtonLabelled(dialog, L"新建").GetPrevSibling());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetString(1), Wide(dir.path() / "old"));
    ClickAt(*list, wxPoint(30, list->GetCharHeight() * 3 / 2 + 4));
    EXPECT_TRUE(ButtonLabelled(dialog, L"移除").IsEnabled());
    Click(ButtonLabelled(dialog, L"移除"));
    EXPECT_EQ(list->GetCount(), 1u);
    // The removed library comes back through 添加.
    Click(ButtonLabelled(dialog, L"添加"));
    EXPECT_EQ(list->GetCount(), 2u);
    Click(ButtonLabelled(dialog, L"确定"));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(CRegistry::GetString(kRegLibraries, L""),
            Wide(dir.path() / "made") + L"," + Wide(dir.path() / "old"));
}

TEST_F(LibraryWindows, TheLibraryManagersReminderShowsWhole) {
  CDlgLibManage dialog(frame_, host);
  dialog.Show();
  ASSERT_TRUE(WaitUntilDrawn(dialog));
  wxStaticText* reminder = nullptr;
  for (wxWindow* child : dialog.GetChildren()) {
    auto* text = dynamic_cast<wxStaticText*>(child);
    if (text != nullptr && text->GetLabel().StartsWith(L"提醒")) reminder = text;
  }
  ASSERT_NE(reminder, nullptr);
  wxString label = reminder->GetLabel();
  const wxSize room = reminder->GetSize();
  EXPECT_GT(label.Freq('\n'), 0) << "wrapped into its column";
  for (const wxString& line : wxSplit(label, '\n'))
    EXPECT_LE(reminder->GetTextExtent(line).x, room.x) << line;
  EXPECT_LE(reminder->GetBestSize().y, room.y) << "every line shows";
  EXPECT_LE(reminder->GetRect().GetBottom(), ButtonLabelled(dialog, L"确定").GetRect().GetTop());
  EXPECT_LE(ButtonLabelled(dialog, L"确定").GetRect().GetBottom(), dialog.GetClientSize().y);
  label.Replace("\n", "");
  EXPECT_EQ(label, L"提醒：如果想让修改状态在下次启动后仍然生效，请单击“确定“按钮！");
  dialog.Hide();
}

TEST_F(LibraryWindows, TypedAttributeValuesSurviveEnterAndOk) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  platform::RecordingUserMessages messages;
  CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
  const int result = RunModal(dialog, [&] {
    Click(ButtonLabelled(dialog, L"添加属性"));
    Click(ButtonLabelled(dialog, L"添加属性"));
    wxGrid& grid = dialog.AttributeGrid();
    wxUIActionSimulator keys;
    const auto cell = [&grid](int row, int column) {
      const wxRect r = grid.CellToRect(row, column);
      return grid.GetGridWindow()->ClientToScreen(r.GetPosition() + wxPoint(r.width / 2, r.height / 2)) -
             grid.ClientToScreen(wxPoint(0, 0));
    };
    ClickAt(grid, cell(0, 2));
    keys.Text("42");
    keys.Char(WXK_RETURN);
    Settle();
    // Typed, not confirmed: OK takes it too.
    ClickAt(grid, cell(1, 2));
    keys.Text("7");
    Settle();
    Click(ButtonLabelled(dialog, L"确定"));
  });
  EXPECT_EQ(result, wxID_OK);
  const std::vector<SymbolField>& fields = set.Records.at(0).Attributes;
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[6].Default, L"42");
  EXPECT_EQ(fields[7].Default, L"7");
}

TEST_F(LibraryWindows, AFailedStoreLeavesTheEditorOpenWithTheEdits) {
  CLibrarySQLite* library = AddLibrary("a", {{"LAMP", "Lamp", "LAMP.dll"}});
  CLibraryStoreNameSet set = library->NameSets.begin()->second;
  platform::RecordingUserMessages messages;
  bool stores = false;
  CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages,
                        CsvFileDialogChooser(), [&] { return stores; });
  const int result = RunModal(dialog, [&] {
    Click(ButtonLabelled(dialog, L"添加属性"));
    Click(ButtonLabelled(dialog, L"确定"));
    ASSERT_TRUE(dialog.IsModal());
    EXPECT_TRUE(ShowsText(dialog, L"元件未能保存到库中"));
    EXPECT_EQ(dialog.AttributeGrid().GetNumberRows(), 1) << "the edits stay";
    stores = true;
    Click(ButtonLabelled(dialog, L"确定"));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(set.Records.at(0).Attributes.size(), 7u);
}

// In the attribute grid, Escape cancels the open edit only, and Tab at the
// last cell leaves the grid for the buttons beside it.
TEST_F(LibraryWindows, EscapeAndTabInTheAttributeGrid) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  platform::RecordingUserMessages messages;
  CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
  bool open = false;
  const int result = RunModal(dialog, [&] {
    Click(ButtonLabelled(dialog, L"添加属性"));
    wxGrid& grid = dialog.AttributeGrid();
    ASSERT_TRUE(ClickCell(grid, 0, 2));
    wxUIActionSimulator keys;
    keys.Text("42");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&grid] { return !grid.IsCellEditControlShown(); }));
    open = dialog.IsModal();
    EXPECT_EQ(grid.GetCellValue(0, 2), L"");
    keys.Char(WXK_END, wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetGridCursorCol() == 4; }));
    keys.Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&dialog] { return wxWindow::FindFocus() == &ButtonLabelled(dialog, L"插入属性"); }));
    Click(ButtonLabelled(dialog, L"确定"));
  });
  EXPECT_TRUE(open);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(set.Records.at(0).Attributes.at(6).Default, L"");
}

// 新建 over a library file asks first; 否 keeps it, 是 puts an empty
// library in its place.
TEST_F(LibraryWindows, TheLibraryManagerAsksBeforeNewReplacesAFile) {
  RemoveOpenLibrary(AddLibrary("old", {{"LAMP", "Lamp", ""}}));
  LibraryFileChooser chooser;
  chooser.chooseNew = [this](wxWindow*) -> std::optional<std::wstring> {
    return Wide(dir.path() / "old.lib");
  };
  CDlgLibManage dialog(frame_, host, chooser);
  host.messages.Answer(IDNO);
  host.messages.Answer(IDYES);
  const int result = RunModal(dialog, [&] {
    wxListBox& list = ListOf(dialog);
    Click(ButtonLabelled(dialog, L"新建"));
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(library_test::RunSqlite3(dir.path() / "old.lib", "SELECT Name FROM Name;"), "LAMP\n");
    Click(ButtonLabelled(dialog, L"新建"));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetString(0), Wide(dir.path() / "old"));
    Click(ButtonLabelled(dialog, L"确定"));
  });
  EXPECT_EQ(result, wxID_OK);
  ASSERT_EQ(host.Texts().size(), 2u);
  EXPECT_EQ(host.messages.shown()[1].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_EQ(library_test::RunSqlite3(dir.path() / "old.lib", "SELECT count(*) FROM Name;"), "0\n");
}

// After 编辑属性 the edited component has moved to the first line, and the
// highlight with it.
TEST_F(LibraryWindows, TheComponentManagerKeepsTheEditedComponentSelected) {
  AddLibrary("parts", {{"NAND", "gate", ""}, {"NOR", "gate", ""}, {"LAMP", "Lamp", ""}});
  EditorWindows editors(frame_);
  editors.script = [](CDlgMakeDevice& editor) {
    Click(ButtonLabelled(editor, L"添加属性"));
    Click(ButtonLabelled(editor, L"确定"));
  };
  CDlgEditLibDevice dialog(frame_, host, editors);
  const int result = RunModal(dialog, [&] {
    wxListBox& list = ListOf(dialog);
    ClickAt(list, LinePoint(list, 1));
    ASSERT_EQ(list.GetSelection(), 1);
    ASSERT_EQ(list.GetString(1), L"[2] NOR - gate");
    Click(ButtonLabelled(dialog, L"编辑属性"));
    EXPECT_EQ(list.GetString(0), L"[1] NOR - gate");
    EXPECT_EQ(list.GetSelection(), 0);
    Click(ButtonLabelled(dialog, L"关闭"));
  });
  EXPECT_EQ(result, wxID_CANCEL);
}

// A library that refuses writes while the attribute editor is open: 确定
// says so once and the editor stays open; the library stays listed in the
// finder and the manager; once writes are allowed, 确定 stores the edits.
TEST_F(LibraryWindows, AFailedStoreKeepsTheLibraryOpenAndListed) {
  const std::filesystem::path folder = dir.path() / "protected";
  std::filesystem::create_directory(folder);
  CLibrarySQLite* library =
      AddLibrary("protected/parts", {{"NAND", "gate", ""}, {"NOR", "gate", ""}, {"LAMP", "Lamp", ""}});
  std::optional<library_test::WriteProtection> protection;
  // An immutable file refuses writes of the open library; where the file
  // system cannot make one, the folder refuses the journal instead.
  const auto protect = [&] {
    protection.emplace(folder / "parts.lib");
    if (protection->Immutable()) return;
    protection.reset();
    protection.emplace(folder);
  };
  protect();
  const bool effective = protection->Effective();
  protection.reset();
  if (!effective) GTEST_SKIP() << "cannot make a library refuse writes here";

  auto* finder = new CGetFindWnd(frame_);
  host.onRelease = [finder](const CLibraryStore& released) { finder->ReleaseLibrary(released); };
  host.onRefresh = [finder] { finder->RefreshFinder(); };
  frame_->Show();
  ASSERT_TRUE(WaitUntilDrawn(*frame_));
  ASSERT_EQ(finder->ResultList().GetCount(), 3u);

  EditorWindows editors(frame_);
  bool stayedOpen = false;
  editors.script = [&](CDlgMakeDevice& editor) {
    Click(ButtonLabelled(editor, L"添加属性"));
    protect();
    Click(ButtonLabelled(editor, L"确定"));
    stayedOpen = editor.IsModal() && ShowsText(editor, L"元件未能保存到库中");
    EXPECT_EQ(finder->ResultList().GetCount(), 3u);
    protection.reset();
    Click(ButtonLabelled(editor, L"确定"));
  };
  CDlgEditLibDevice dialog(frame_, host, editors);
  RunModal(dialog, [&] {
    wxListBox& list = ListOf(dialog);
    ClickAt(list, LinePoint(list, 1));
    ASSERT_EQ(list.GetSelection(), 1);
    Click(ButtonLabelled(dialog, L"编辑属性"));
    EXPECT_EQ(list.GetStringSelection(), L"[1] NOR - gate");
    Click(ButtonLabelled(dialog, L"关闭"));
  });
  EXPECT_TRUE(stayedOpen);
  const std::vector<std::wstring> texts = host.Texts();
  ASSERT_EQ(texts.size(), 1u) << "one message, and the library is not read again";
  EXPECT_TRUE(texts[0].starts_with(L"元件未能保存到库“" + library->Path + L"”中：库文件"))
      << platform::WideToUtf8(texts[0]);
  EXPECT_EQ(finder->ResultList().GetCount(), 3u);
  ASSERT_EQ(library->NameSets.size(), 3u);
  EXPECT_EQ(library->NameSets.rbegin()->second.Records.at(0).Name, L"NOR");
}

// The key that starts the edit of a 类型 cell picked with the mouse begins
// its text, as in the other cells: nothing typed is lost.
TEST_F(LibraryWindows, TheFirstKeyTypedIntoATypeCellIsKept) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  platform::RecordingUserMessages messages;
  CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
  RunModal(dialog, [&] {
    Click(ButtonLabelled(dialog, L"添加属性"));
    wxGrid& grid = dialog.AttributeGrid();
    ASSERT_TRUE(ClickCell(grid, 0, 1));
    wxUIActionSimulator keys;
    keys.Text("abc");
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&grid] { return !grid.IsCellEditControlShown() && grid.GetCellValue(0, 1) == "abc"; }))
        << grid.GetCellValue(0, 1);
    Click(ButtonLabelled(dialog, L"取消"));
  });
}

// A 类型 the list does not offer, typed into its cell or imported from a
// CSV file, keeps the editor open at 确定 with its row named in the status
// line; chosen from the list, it is stored.
TEST_F(LibraryWindows, ATypeTheListDoesNotOfferIsRefusedAtOk) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  platform::RecordingUserMessages messages;
  const std::filesystem::path csv = dir.path() / "speed.csv";
  library_test::WriteFileBytes(csv, "Speed,\xD5\xFB\xD0\xCD,abc,,x\r\n");  // 整型
  CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages,
                        [&csv](wxWindow*, bool) { return std::optional<std::wstring>(Wide(csv)); });
  const int result = RunModal(dialog, [&] {
    Click(ButtonLabelled(dialog, L"添加属性"));
    wxGrid& grid = dialog.AttributeGrid();
    // Typed into the type cell's box, as the keyboard does.
    grid.SetGridCursor(0, 1);
    grid.EnableCellEditControl();
    ASSERT_TRUE(PumpUntil([&grid] { return grid.IsCellEditControlShown(); }));
    wxGridCellEditor* editor = grid.GetCellEditor(0, 1);
    editor->GetControl()->SetFocus();
    static_cast<wxComboBox*>(editor->GetControl())->SetValue(L"Speed");
    editor->DecRef();
    Click(ButtonLabelled(dialog, L"确定"));
    ASSERT_TRUE(PumpUntil([&] {
      return ShowsText(dialog, L"第1行属性“属性100”的类型“Speed”不是文本、整数、布尔、颜色、文件或列表");
    }));
    EXPECT_TRUE(dialog.IsModal());

    Click(ButtonLabelled(dialog, L"删除所有"));
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetNumberRows() == 0; }));
    Click(ButtonLabelled(dialog, L"导入CSV..."));
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetNumberRows() == 1; }));
    EXPECT_EQ(grid.GetCellValue(0, 1), L"整型");
    Click(ButtonLabelled(dialog, L"确定"));
    ASSERT_TRUE(PumpUntil([&] {
      return ShowsText(dialog, L"第1行属性“Speed”的类型“整型”不是文本、整数、布尔、颜色、文件或列表");
    }));
    EXPECT_TRUE(dialog.IsModal());
    Click(ButtonLabelled(dialog, L"删除所有"));
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetNumberRows() == 0; }));
    Click(ButtonLabelled(dialog, L"确定"));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(set.Records.at(0).Attributes.size(), 6u);
}

// An import that leaves lines out says which and why once the rows it took
// are in the list.
TEST_F(LibraryWindows, AnImportNamesTheLinesItLeftOut) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  platform::RecordingUserMessages messages;
  const std::filesystem::path csv = dir.path() / "odd.csv";
  library_test::WriteFileBytes(csv, "Speed,\xCE\xC4\xB1\xBE,1,,x\r\nbad,line\r\n");  // 文本
  CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages,
                        [&csv](wxWindow*, bool) { return std::optional<std::wstring>(Wide(csv)); });
  const int result = RunModal(dialog, [&] {
    wxGrid& grid = dialog.AttributeGrid();
    Click(ButtonLabelled(dialog, L"导入CSV..."));
    ASSERT_TRUE(PumpUntil([&] { return !messages.shown().empty(); }));
    EXPECT_EQ(messages.shown()[0].text,
              L"CSV文件中有 1 行的字段数不是 5 个：第 2 行（2 个）。这些行没有导入。");
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetNumberRows() == 1; }));
    EXPECT_EQ(grid.GetCellValue(0, 0), L"Speed");
    Click(ButtonLabelled(dialog, L"取消"));
  });
  EXPECT_EQ(result, wxID_CANCEL);
}

// A description typed into the property grid and left without Return:
// Escape cancels that edit only, 取消 and the close box drop it and the
// dialog goes without writing into what it edited, 确定 takes it as Return
// does.
TEST_F(LibraryWindows, ADescriptionLeftOpenEndsWithTheDialog) {
  using testing_support::Ending;
  CLibrarySQLite* library = AddLibrary("a", {{"LAMP", "Lamp", "LAMP.dll"}});
  const CLibraryStoreNameSet original = library->NameSets.begin()->second;
  for (const Ending ending : {Ending::kEscape, Ending::kCancel, Ending::kCloseBox, Ending::kOk}) {
    SCOPED_TRACE(static_cast<int>(ending));
    const bool taken = ending == Ending::kOk;
    CLibraryStoreNameSet set = original;
    platform::RecordingUserMessages messages;
    {
      CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
      wxPropertyGrid& grid = *dialog.Properties().GetGrid();
      const int result = testing_support::LeaveRowEditOpen(dialog, grid, *grid.GetProperty("p2"), "q", ending);
      EXPECT_EQ(result, taken ? wxID_OK : wxID_CANCEL);
    }
    Settle();
    EXPECT_EQ(set.Records.at(0).Description, taken ? L"q" : original.Records.at(0).Description);
    EXPECT_TRUE(messages.shown().empty());
  }
}

// The dialog goes, as its opener lets it go once it has ended, with a
// description typed and its edit left open: nothing is written into the
// dialog as it goes.
TEST_F(LibraryWindows, ADialogGoingWithAnEditOpenWritesNothingIntoIt) {
  CLibrarySQLite* library = AddLibrary("a", {{"LAMP", "Lamp", "LAMP.dll"}});
  CLibraryStoreNameSet set = library->NameSets.begin()->second;
  const std::wstring description = set.Records.at(0).Description;
  platform::RecordingUserMessages messages;
  {
    CDlgMakeDevice dialog(frame_, set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
    dialog.Show();
    ASSERT_TRUE(WaitUntilDrawn(dialog));
    wxPropertyGrid& grid = *dialog.Properties().GetGrid();
    testing_support::TypeOverRow(grid, *grid.GetProperty("p2"), "q");
  }
  Settle();
  EXPECT_EQ(set.Records.at(0).Description, description);
}

}  // namespace
