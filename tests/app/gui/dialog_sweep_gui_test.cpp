// Every dialog the design window's menus open, left by every way a user
// has. The items come from the main frame's report, so a new menu item that
// opens a dialog is walked without being named here. Each walk starts from a
// fresh copy of the design and compares what is stored afterwards (the
// design saved, every file in the settings folder: the settings and the
// open library) with what was stored before.
//
// Items whose text ends in "..." open a dialog; the others act at once and
// are not walked. A file chooser, a print or page set-up dialog is answered
// 取消 once it shows, and must leave everything as it was. Each way out is
// a suite of its own, run as a CTest part of its own.
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/combo.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/printdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app_library_host.h"
#include "app/ui_report.h"
#include "document/kestrolin_doc.h"
#include "library/open_libraries.h"
#include "platform/command_ids.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/number_row_driver.h"

namespace {

using testing_support::Click;
using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::Settle;

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return lines;
}

// The lines of `after` that differ from `before` once the lines both begin
// and end with are set aside.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = Lines(before);
  const std::vector<std::string> b = Lines(after);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  return {b.begin() + static_cast<long>(head), b.end() - static_cast<long>(tail)};
}

// A menu item as the report lists it.
struct MenuItem {
  int id = 0;
  bool enabled = false;
  wxString text;  // without its shortcut
};

std::vector<MenuItem> ReportedItems(CMainFrame& frame) {
  std::vector<MenuItem> items;
  wxStringTokenizer lines(DescribeMainFrame(frame), "\n");
  while (lines.HasMoreTokens()) {
    wxString line = lines.GetNextToken().Trim(false);
    if (!line.StartsWith("item ", &line)) continue;
    MenuItem item;
    long id = 0;
    line.BeforeFirst(' ').ToLong(&id);
    item.id = static_cast<int>(id);
    line = line.AfterFirst(' ');
    item.enabled = line.StartsWith("enabled");
    line = line.AfterFirst(' ');
    line.StartsWith("checked ", &line);
    item.text = line.BeforeFirst('\\');
    items.push_back(item);
  }
  return items;
}

bool OpensADialog(const MenuItem& item) { return item.text.EndsWith("..."); }

// A GTK function of the toolkit the program runs on.
template <typename Function>
Function Gtk(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// A shown dialog of the toolkit's own (the print and page set-up dialogs
// run outside the hook), or null.
void* ShownToolkitDialog() {
  const GType dialogType = Gtk<GType (*)()>("gtk_dialog_get_type")();
  GList* windows = Gtk<GList* (*)()>("gtk_window_list_toplevels")();
  void* found = nullptr;
  for (GList* at = windows; at != nullptr && found == nullptr; at = at->next) {
    if (g_type_is_a(G_OBJECT_TYPE(at->data), dialogType) &&
        Gtk<int (*)(void*)>("gtk_widget_get_visible")(at->data) != 0)
      found = at->data;
  }
  g_list_free(windows);
  return found;
}

// A file chooser, a print or page set-up dialog: the toolkit's own.
bool IsChooser(wxDialog* dialog) {
  return dynamic_cast<wxFileDialog*>(dialog) != nullptr || dynamic_cast<wxDirDialog*>(dialog) != nullptr ||
         dynamic_cast<wxPrintDialogBase*>(dialog) != nullptr || dynamic_cast<wxPageSetupDialogBase*>(dialog) != nullptr;
}

// Answers the toolkit's dialog as its Cancel button does.
void CancelToolkitDialog(void* dialog) {
  constexpr int kGtkResponseCancel = -6;
  Gtk<void (*)(void*, int)>("gtk_dialog_response")(dialog, kGtkResponseCancel);
}

template <typename Control>
void FindAll(wxWindow& window, std::vector<Control*>& found) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* control = dynamic_cast<Control*>(child); control != nullptr && control->IsShownOnScreen())
      found.push_back(control);
    FindAll(*child, found);
  }
}
template <typename Control>
std::vector<Control*> All(wxWindow& window) {
  std::vector<Control*> found;
  FindAll(window, found);
  return found;
}

// The dialog's button of control id `id` that the user sees, or null.
wxButton* ButtonOf(wxWindow& dialog, int id) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  return button != nullptr && button->IsShownOnScreen() ? button : nullptr;
}

wxButton* ButtonLabelled(wxWindow& dialog, const wxString& label, bool enabled) {
  for (wxButton* button : All<wxButton>(dialog))
    if (wxStripMenuCodes(button->GetLabel()) == label && (button->IsEnabled() || !enabled)) return button;
  return nullptr;
}

// Keys go to the window under the pointer when no window manager runs.
void PointAt(wxWindow& window) {
  wxUIActionSimulator().MouseMove(window.GetScreenRect().GetPosition() + wxPoint(4, 4));
  Settle();
}

void Key(int key, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator().Char(key, modifiers);
  Settle();
}

// The window manager's close, as its title-bar button sends it.
void CloseBox(wxDialog& dialog) {
  using Close = void (*)(void*);
  const auto close = reinterpret_cast<Close>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
  ASSERT_NE(close, nullptr);
  close(dialog.GetHandle());
  Settle();
}

// Presses Escape until the dialog ends, twice at most: the first may only
// end an edit open in it.
void EscapeOut(wxDialog& dialog) {
  PointAt(dialog);
  for (int i = 0; i < 2 && dialog.IsModal(); ++i) Key(WXK_ESCAPE);
}

bool IsListRow(const wxPGProperty& row) {
  return row.GetChoices().IsOk() && row.GetChoices().GetCount() > 1 && !row.IsCategory();
}

// A row whose editor opens a list: a list row not shown as a check box.
bool OpensAList(wxPGProperty& row) {
  return IsListRow(row) && row.GetEditorClass()->GetName() != "CheckBox";
}

bool IsEditable(wxPGProperty& row) {
  return !row.IsCategory() && row.IsEnabled() && !row.HasFlag(wxPG_PROP_READONLY) && row.IsVisible() &&
         row.GetParent() != nullptr && !row.GetParent()->HasFlag(wxPG_PROP_AGGREGATE);
}

std::vector<wxPGProperty*> Rows(wxPropertyGrid& grid) {
  std::vector<wxPGProperty*> rows;
  for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
    if (IsEditable(**it)) rows.push_back(*it);
  return rows;
}

// Another value for the row, as the user may choose or type it; null when
// its kind is not one the sweep changes.
wxVariant OtherValue(wxPGProperty& row) {
  const wxVariant value = row.GetValue();
  const wxString type = value.GetType();
  // A colour row offers the named colours in its list, and takes a colour.
  if (type == "wxColour") {
    wxColour colour;
    colour << value;
    wxVariant other;
    other << wxColour(static_cast<unsigned char>(255 - colour.Red()), colour.Green(), colour.Blue());
    return other;
  }
  // A text row's list only offers texts to type; a list of one offers no
  // other choice.
  if (IsListRow(row) && type == "string") return wxVariant();
  if (row.GetChoices().IsOk() && !IsListRow(row)) return wxVariant();
  if (IsListRow(row)) {
    const wxPGChoices& choices = row.GetChoices();
    const int index = (row.GetChoiceSelection() + 1) % static_cast<int>(choices.GetCount());
    return wxVariant(static_cast<long>(choices.GetValue(static_cast<unsigned>(index))));
  }
  if (type == "bool") return wxVariant(!value.GetBool());
  if (type == "long") return wxVariant(value.GetLong() + 1);
  if (type == "longlong") return wxVariant(value.GetLongLong() + 1);
  if (type == "double") return wxVariant(value.GetDouble() + 1);
  if (type == "string") return wxVariant(value.GetString() + "1");
  return wxVariant();
}

bool IsListCell(wxGrid& grid, int row, int column) {
  wxGridCellEditor* editor = grid.GetCellEditor(row, column);
  const bool list = dynamic_cast<wxGridCellChoiceEditor*>(editor) != nullptr;
  editor->DecRef();
  return list && !grid.IsReadOnly(row, column);
}

// The grid's cell editor control while it shows.
wxWindow* CellControl(wxGrid& grid) {
  if (!grid.IsCellEditControlShown()) return nullptr;
  wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
  wxWindow* control = editor->GetWindow();
  editor->DecRef();
  return control;
}

// Whether the drop-down list of a list editor shows.
bool ListShown(wxWindow* control) {
  if (auto* combo = dynamic_cast<wxComboCtrl*>(control)) return combo->IsPopupShown();
  if (control == nullptr) return false;
  auto* handle = G_OBJECT(control->GetHandle());
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(handle), "popup-shown") == nullptr) return false;
  gboolean shown = FALSE;
  g_object_get(handle, "popup-shown", &shown, nullptr);
  return shown != FALSE;
}

void SelectCell(wxGrid& grid, int row, int column) {
  grid.SetGridCursor(row, column);
  grid.MakeCellVisible(row, column);
  grid.SetFocus();
  PumpUntil([&grid] { return grid.GetGridWindow()->HasFocus() || grid.HasFocus(); });
  PointAt(*grid.GetGridWindow());
}

// Makes one change a user can make in the dialog, by the first control
// that takes one: a grid row, a grid cell, a check box, a choice, a text, a
// list entry removed. Answers what was changed; empty when nothing was.
wxString ChangeOne(wxDialog& dialog) {
  for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
    // A row typed into before a row chosen from a list: the list of a
    // text row may only offer what to type.
    std::vector<wxPGProperty*> rows = Rows(*grid);
    std::stable_partition(rows.begin(), rows.end(), [](const wxPGProperty* row) { return !IsListRow(*row); });
    for (wxPGProperty* row : rows) {
      const wxVariant value = OtherValue(*row);
      if (value.IsNull()) continue;
      const wxString before = row->GetValueAsString();
      grid->ChangePropertyValue(row, value);
      Settle();
      if (row->GetValueAsString() != before) return row->GetLabel() + ": " + before + " -> " + row->GetValueAsString();
    }
  }
  for (wxGrid* grid : All<wxGrid>(dialog)) {
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
      for (int column = 0; column < grid->GetNumberCols(); ++column) {
        if (grid->IsReadOnly(row, column)) continue;
        const wxString before = grid->GetCellValue(row, column);
        SelectCell(*grid, row, column);
        if (IsListCell(*grid, row, column)) {
          Key(WXK_F2);
          auto* list = dynamic_cast<wxItemContainer*>(CellControl(*grid));
          if (list == nullptr || list->GetCount() < 2) {
            Key(WXK_ESCAPE);
            continue;
          }
          const int other = list->GetStringSelection() == list->GetString(0) ? 1 : 0;
          list->SetSelection(other);
        } else {
          long number = 0;
          wxUIActionSimulator().Text(before.ToLong(&number) ? (number == 1 ? "2" : "1") : "x");
          PumpUntil([grid] { return grid->IsCellEditControlShown(); });
        }
        Key(WXK_RETURN);
        PumpUntil([grid] { return !grid->IsCellEditControlShown(); });
        if (grid->GetCellValue(row, column) != before)
          return wxString::Format("cell %d,%d: ", row, column) + before + " -> " + grid->GetCellValue(row, column);
      }
    }
  }
  for (wxCheckBox* box : All<wxCheckBox>(dialog)) {
    if (!box->IsEnabled()) continue;
    Click(*box);
    return box->GetLabel() + " toggled";
  }
  for (wxChoice* choice : All<wxChoice>(dialog)) {
    if (!choice->IsEnabled() || choice->GetCount() < 2) continue;
    choice->SetSelection((choice->GetSelection() + 1) % static_cast<int>(choice->GetCount()));
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(event);
    Settle();
    return "choice " + choice->GetStringSelection();
  }
  for (wxListBox* list : All<wxListBox>(dialog)) {
    if (list->GetCount() == 0 || ButtonLabelled(dialog, L"移除", false) == nullptr) continue;
    list->SetSelection(0);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(0);
    list->GetEventHandler()->ProcessEvent(event);
    wxButton* remove = ButtonLabelled(dialog, L"移除", true);
    if (remove == nullptr) continue;
    const wxString entry = list->GetString(0);
    Click(*remove);
    return "removed " + entry;
  }
  return {};
}

// Types a text into the dialog's first text field or grid row without
// ending it; false when the dialog has none.
bool TypeWithoutEnter(wxDialog& dialog) {
  for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
    for (wxPGProperty* row : Rows(*grid)) {
      if (IsListRow(*row) || row->GetValue().GetType() == "bool") continue;
      const wxRect rect = grid->GetPropertyRect(row, row);
      ClickAt(*grid, wxPoint(grid->GetSplitterPosition() + 20, rect.y + rect.height / 2));
      if (!PumpUntil([grid, row] { return grid->GetSelection() == row && grid->IsEditorFocused(); })) continue;
      Key('a', wxMOD_CONTROL);
      wxUIActionSimulator().Text("7");
      if (PumpUntil([grid] { return testing_support::RowEditorText(*grid) == "7"; })) return true;
    }
  }
  for (wxGrid* grid : All<wxGrid>(dialog)) {
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
      for (int column = 0; column < grid->GetNumberCols(); ++column) {
        if (grid->IsReadOnly(row, column) || IsListCell(*grid, row, column)) continue;
        SelectCell(*grid, row, column);
        wxUIActionSimulator().Text("7");
        return PumpUntil([grid] { return grid->IsCellEditControlShown(); });
      }
    }
  }
  for (wxTextCtrl* text : All<wxTextCtrl>(dialog)) {
    if (!text->IsEditable() || !text->IsEnabled()) continue;
    Click(*text);
    wxUIActionSimulator().Text("7");
    return PumpUntil([text] { return text->GetValue().Contains("7"); });
  }
  return false;
}

// How a walk leaves the dialog.
enum class Way {
  kOk,
  kOkAfterChange,
  kCancelAfterChange,
  kEscapeAfterChange,
  kCloseBoxAfterChange,
  kEscapeTyped
};

const char* Name(Way way) {
  switch (way) {
    case Way::kOk: return "确定 without a change";
    case Way::kOkAfterChange: return "确定 after one change";
    case Way::kCancelAfterChange: return "取消 after a change";
    case Way::kEscapeAfterChange: return "Escape after a change";
    case Way::kCloseBoxAfterChange: return "the close box after a change";
    case Way::kEscapeTyped: return "Escape with a text typed";
  }
  return "";
}

// What is stored: the design as saved, and every file of the settings
// folder (the settings, the open library) but the design's.
struct Stored {
  std::string design;
  std::map<fs::path, std::string> files;
};

// What differs between two reads of the stored files: each file added,
// removed or changed, with the changed lines of a text.
std::string Differences(const std::map<fs::path, std::string>& before, const std::map<fs::path, std::string>& after) {
  std::string out;
  for (const auto& [path, bytes] : after) {
    const auto was = before.find(path);
    if (was == before.end()) {
      out += " added " + path.filename().string();
    } else if (was->second != bytes) {
      out += " changed " + path.filename().string();
      if (path.extension() == ".reg")
        for (const std::string& line : ChangedLines(was->second, bytes)) out += "\n    now: " + line;
    }
  }
  for (const auto& [path, bytes] : before)
    if (after.count(path) == 0) out += " removed " + path.filename().string();
  return out;
}

class DialogSweep : public testing_support::DesignWindow {
 protected:
  static constexpr const char* kDesign = "sweep.dsn";

  void SetUp() override {
    // A failed check of the toolkit fails the test instead of waiting in
    // its message box.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
      ADD_FAILURE() << file << ":" << line << " " << function << ": " << condition << " " << message;
    });
    DesignWindow::SetUp();
    frame_->SetLibraryHost(&libraryHost_);
    // A library of the program's own, copied where the dialogs may write it.
    const fs::path library = config_.path() / "sweep.lib";
    fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "library" / "LCD.lib", library);
    auto& open = OpenLibraries.emplace_back(std::make_unique<CLibrarySQLite>(libraryHost_));
    ASSERT_TRUE(open->Open(fs::path(library).replace_extension().wstring()));
    SaveOpenLibraries();
  }
  void TearDown() override {
    DiscardEdits();
    DesignWindow::TearDown();
    FreeOpenLibraries();
  }

  // A fresh copy of the design with `selection` selected: its bus master
  // alone (whose pre-set data and pins the dialogs show), all but its components
  // (what a new component is made of), or everything.
  enum class Selection { kMaster, kGraphics, kAll };
  CKestrolinView* OpenFresh(Selection selection) {
    DiscardEdits();
    manager_.CloseDocuments(true);
    Settle();
    fs::remove(CopyPath(kDesign));
    CKestrolinView* view = OpenCopy("../../examples/lcd_through_module.dsn", kDesign);
    if (view == nullptr) return nullptr;
    CKestrolinDoc& sheet = *view->ActiveSheet();
    sheet.selection.clear();
    for (const auto& object : sheet.objects) {
      const bool component = object->GetType() == object_kinds::kMethod.typeCode;
      if (selection == Selection::kAll || (selection == Selection::kGraphics && !component) ||
          (selection == Selection::kMaster && component && object->ReferenceText() == L"U1"))
        sheet.selection.insert(object.get());
    }
    Settle();
    return view;
  }

  // Saves the design through its document, as 保存 does, and reads back
  // all that is stored.
  Stored Read() {
    Stored stored;
    wxDocument& document = *frame_->ActiveView()->GetDocument();
    EXPECT_TRUE(document.OnSaveDocument(document.GetFilename()));
    stored.design = FileBytes(CopyPath(kDesign));
    for (const auto& entry : fs::recursive_directory_iterator(config_.path()))
      if (entry.is_regular_file() && entry.path() != CopyPath(kDesign))
        stored.files[entry.path()] = FileBytes(entry.path());
    return stored;
  }

  // The dialog items of the menus, each with a selection that enables it.
  // Each dialog has been ended with 确定 once, so that the settings it
  // stores are there before the sweep reads them, as after a user's first
  // time in it.
  struct DialogItem {
    MenuItem item;
    Selection selection;
  };
  std::vector<DialogItem> DialogItems() {
    std::vector<DialogItem> items;
    std::set<int> seen;
    for (const Selection selection : {Selection::kMaster, Selection::kGraphics, Selection::kAll}) {
      if (OpenFresh(selection) == nullptr) return {};
      for (const MenuItem& item : ReportedItems(*frame_)) {
        if (!OpensADialog(item) || !item.enabled || seen.count(item.id) > 0) continue;
        seen.insert(item.id);
        items.push_back({item, selection});
      }
    }
    std::vector<DialogItem> dialogs;
    for (const DialogItem& item : items) {
      SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << ")");
      // A dialog that refuses its values as they are is closed.
      const Walk walk = WalkDialog(item, [](wxDialog& dialog) {
        if (wxButton* ok = ButtonOf(dialog, wxID_OK)) Click(*ok);
        if (dialog.IsModal()) CloseBox(dialog);
      });
      std::cout << item.item.text << " -> " << (walk.dialog.empty() ? wxString("no dialog") : walk.dialog)
                << walk.told << std::endl;
      if (walk.chooser) {
        EXPECT_FALSE(walk.modified) << walk.dialog << " marked the design";
        EXPECT_EQ(ChangedLines(walk.before.design, walk.after.design), std::vector<std::string>{}) << walk.dialog;
        EXPECT_EQ(Differences(walk.before.files, walk.after.files), "") << walk.dialog;
      }
      if (walk.shown) dialogs.push_back(item);
    }
    return dialogs;
  }

  // Opens the item's dialog on a fresh design and runs `script` in it;
  // after the dialog, checks that the program is alive and answers what is
  // stored before and after. `shown` tells whether a dialog of ours showed.
  struct Walk {
    bool shown = false;
    bool chooser = false;
    bool modified = false;
    Stored before;
    Stored after;
    wxString dialog;
    // The message boxes shown meanwhile.
    wxString told;
  };
  Walk WalkDialog(const DialogItem& item, const std::function<void(wxDialog&)>& script) {
    Walk walk;
    if (OpenFresh(item.selection) == nullptr) {
      ADD_FAILURE() << "the design did not open";
      return walk;
    }
    walk.before = Read();
    const size_t messages = messages_.shown().size();
    bool commandDone = false;
    // Runs in the loop of the dialog the command shows, or after the
    // command when it showed none.
    frame_->CallAfter([&] {
      if (commandDone) return;
      wxDialog* dialog = nullptr;
      void* toolkit = nullptr;
      PumpUntil([&] {
        return (dialog = testing_support::ShownDialog<wxDialog>()) != nullptr ||
               (toolkit = ShownToolkitDialog()) != nullptr;
      });
      if (IsChooser(dialog)) toolkit = dialog->GetHandle();
      if (toolkit != nullptr) {
        // Cancelled once on the screen, as the user can: the print dialog
        // still filling its lists fails in them once gone.
        const auto mapped = Gtk<int (*)(void*)>("gtk_widget_get_mapped");
        EXPECT_TRUE(PumpUntil([&] { return mapped(toolkit) != 0; }));
        walk.chooser = true;
        walk.dialog = wxString(G_OBJECT_TYPE_NAME(toolkit)) + " (cancelled)";
        CancelToolkitDialog(toolkit);
        return;
      }
      if (dialog == nullptr) return;
      walk.shown = true;
      walk.dialog = dialog->GetTitle();
      if (testing_support::WaitUntilDrawn(*dialog)) script(*dialog);
      Settle();
      if (dialog->IsModal()) {
        ADD_FAILURE() << "the dialog " << walk.dialog << " is still open";
        dialog->EndModal(wxID_ABORT);
      }
    });
    Command(item.item.id);
    commandDone = true;
    Settle();
    if (!walk.shown && !walk.chooser) {
      // A dialog shown without a modal loop of its own: closed as its
      // close box closes it.
      std::vector<wxDialog*> shown;
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsShown())
          shown.push_back(dialog);
      for (wxDialog* dialog : shown) {
        walk.dialog = dialog->GetTitle() + " (modeless)";
        CloseBox(*dialog);
        EXPECT_TRUE(PumpUntil([dialog] {
          return !wxTopLevelWindows.Find(dialog) || !dialog->IsShown();
        })) << walk.dialog << " stays after its close box";
      }
    }
    for (size_t i = messages; i < messages_.shown().size(); ++i) walk.told += " [" + messages_.shown()[i].text + "]";
    walk.modified = frame_->ActiveView()->GetDocument()->IsModified();
    walk.after = Read();
    return walk;
  }

  // Each dialog item, left the way given; checks what must hold after it.
  void Sweep(Way way) {
    const std::vector<DialogItem> items = DialogItems();
    ASSERT_FALSE(items.empty());
    int dialogs = 0;
    for (const DialogItem& item : items) {
      SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << "), " << Name(way));
      wxString change;
      bool ended = true;
      bool refused = false;
      const Walk walk = WalkDialog(item, [&](wxDialog& dialog) {
        wxButton* ok = ButtonOf(dialog, wxID_OK);
        wxButton* cancel = ButtonOf(dialog, wxID_CANCEL);
        if (way != Way::kOk && way != Way::kEscapeTyped && ok != nullptr) {
          change = ChangeOne(dialog);
          if (!dialog.IsModal()) {
            ADD_FAILURE() << "the change " << change << " ended the dialog";
            return;
          }
        }
        switch (way) {
          case Way::kOk:
          case Way::kOkAfterChange:
            // A dialog without 确定 ends with its 关闭, or its close box.
            if (ok != nullptr || cancel != nullptr)
              Click(ok != nullptr ? *ok : *cancel);
            else
              CloseBox(dialog);
            // A dialog that refuses its values as they are stays, showing
            // why; its close box then ends it.
            refused = !PumpUntil([&dialog] { return !dialog.IsModal(); }, 5000);
            if (refused) CloseBox(dialog);
            break;
          case Way::kCancelAfterChange:
            // A dialog whose changes act at once has only its close box.
            if (cancel != nullptr)
              Click(*cancel);
            else
              CloseBox(dialog);
            break;
          case Way::kEscapeAfterChange:
            EscapeOut(dialog);
            break;
          case Way::kCloseBoxAfterChange:
            CloseBox(dialog);
            break;
          case Way::kEscapeTyped:
            if (!TypeWithoutEnter(dialog)) change = "(no text field)";
            EscapeOut(dialog);
            break;
        }
        ended = PumpUntil([&dialog] { return !dialog.IsModal(); }, 5000);
      });
      std::cout << Name(way) << ": " << walk.dialog << (change.empty() ? wxString() : ", " + change)
                << (refused ? ", refused" : "") << walk.told << std::endl;
      ++dialogs;
      EXPECT_TRUE(ended) << walk.dialog << " stayed open";
      const bool stores = way == Way::kOkAfterChange && !change.empty() && !refused;
      if (!stores) {
        EXPECT_FALSE(walk.modified) << walk.dialog << " marked the design; change: " << change;
        EXPECT_EQ(ChangedLines(walk.before.design, walk.after.design), std::vector<std::string>{})
            << walk.dialog << " changed the design; change: " << change;
        EXPECT_EQ(Differences(walk.before.files, walk.after.files), "") << walk.dialog << "; change: " << change;
        continue;
      }
      const bool designChanged = walk.after.design != walk.before.design;
      EXPECT_TRUE(designChanged || walk.after.files != walk.before.files)
          << walk.dialog << " stored nothing of " << change;
      EXPECT_EQ(walk.modified, designChanged) << walk.dialog << ": the mark does not follow " << change;
      if (designChanged) {
        const std::vector<std::string> lines = ChangedLines(walk.before.design, walk.after.design);
        EXPECT_LE(lines.size(), 2u) << walk.dialog << " saved more than " << change << ":\n"
                                    << testing::PrintToString(lines);
      }
    }
    std::cout << Name(way) << ": " << dialogs << " dialogs of " << items.size() << " items\n";
  }

  // Each list cell of the dialog's grids, and each list row of its
  // property grids, opened and left: F2 then Enter, F2 then Escape, and
  // Escape with the list open. Each keeps the value and the dialog; the
  // Escape after the last closes the dialog as 取消 does. Counts the cells
  // walked into `cells`.
  void WalkListCells(wxDialog& dialog, int& cells) {
    for (wxGrid* grid : All<wxGrid>(dialog)) {
      for (int row = 0; row < grid->GetNumberRows(); ++row) {
        for (int column = 0; column < grid->GetNumberCols(); ++column) {
          if (!IsListCell(*grid, row, column) || !InThisQuarter()) continue;
          SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
          ++cells;
          const wxString value = grid->GetCellValue(row, column);
          SelectCell(*grid, row, column);
          const auto open = [grid] {
            Key(WXK_F2);
            return PumpUntil([grid] { return CellControl(*grid) != nullptr && CellControl(*grid)->HasFocus(); });
          };
          const auto kept = [&](const char* keys) {
            EXPECT_TRUE(dialog.IsModal()) << keys << " ended the dialog";
            EXPECT_EQ(grid->GetCellValue(row, column), value) << "after " << keys;
          };
          ASSERT_TRUE(open());
          Key(WXK_RETURN);
          EXPECT_TRUE(PumpUntil([grid] { return !grid->IsCellEditControlShown(); }));
          kept("F2, Enter");
          ASSERT_TRUE(dialog.IsModal());
          grid->SetGridCursor(row, column);
          ASSERT_TRUE(open());
          Key(WXK_ESCAPE);
          EXPECT_TRUE(PumpUntil([grid] { return !grid->IsCellEditControlShown(); }));
          kept("F2, Escape");
          ASSERT_TRUE(dialog.IsModal());
          ASSERT_TRUE(open());
          Key(WXK_DOWN, wxMOD_ALT);
          EXPECT_TRUE(PumpUntil([grid] { return ListShown(CellControl(*grid)); }));
          Key(WXK_ESCAPE);
          EXPECT_TRUE(PumpUntil([grid] { return !ListShown(CellControl(*grid)); }));
          kept("Escape with the list open");
          ASSERT_TRUE(dialog.IsModal());
          if (grid->IsCellEditControlShown()) {
            Key(WXK_ESCAPE);
            EXPECT_TRUE(PumpUntil([grid] { return !grid->IsCellEditControlShown(); }));
            ASSERT_TRUE(dialog.IsModal());
          }
        }
      }
    }
    for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
      for (wxPGProperty* row : Rows(*grid)) {
        if (!OpensAList(*row) || !InThisQuarter()) continue;
        SCOPED_TRACE(testing::Message() << "row " << row->GetLabel());
        ++cells;
        const wxString value = row->GetValueAsString();
        // The row selected as the arrow keys select it, its editor focused
        // (a click on its value may open the list too, a moment later).
        const auto open = [&] {
          grid->SelectProperty(row, true);
          if (!PumpUntil([grid, row] { return grid->GetSelection() == row && grid->GetEditorControl() != nullptr; }))
            return false;
          PointAt(*grid->GetEditorControl());
          return PumpUntil([grid] { return grid->GetEditorControl()->HasFocus(); });
        };
        const auto kept = [&](const char* keys) {
          EXPECT_TRUE(dialog.IsModal()) << keys << " ended the dialog";
          EXPECT_EQ(row->GetValueAsString(), value) << "after " << keys;
        };
        // A row's editor shows while the row is selected: its list opened
        // by Alt+Down is what F2 opens in a grid. Return with the list
        // closed is the dialog's, and takes 确定.
        const auto openList = [&] {
          if (!open()) return false;
          Key(WXK_DOWN, wxMOD_ALT);
          return PumpUntil([grid] { return ListShown(grid->GetEditorControl()); });
        };
        const auto listOpened = [&] {
          if (openList()) return true;
          wxWindow* focus = wxWindow::FindFocus();
          ADD_FAILURE() << "the list did not open; editor " << row->GetEditorClass()->GetName() << ", value "
                        << value << ", focus on " << (focus != nullptr ? focus->GetClassInfo()->GetClassName() : L"none")
                        << (ShownToolkitDialog() != nullptr ? ", a toolkit dialog shows" : "");
          return false;
        };
        // A colour row holding a colour of its own opens its list on
        // 更多颜色, which Return chooses: the colour chooser is walked by the
        // colour row's own tests.
        const int selected = row->GetChoiceSelection();
        const bool onMoreColours = dynamic_cast<wxColourProperty*>(row) != nullptr && selected >= 0 &&
                                   row->GetChoices().GetValue(static_cast<unsigned>(selected)) == wxPG_COLOUR_CUSTOM;
        if (!onMoreColours) {
          if (!listOpened()) break;
          Key(WXK_RETURN);
          EXPECT_TRUE(PumpUntil([grid] { return !ListShown(grid->GetEditorControl()); }));
          kept("Return in the open list");
          ASSERT_TRUE(dialog.IsModal());
        }
        if (!listOpened()) break;
        Key(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([grid] { return !ListShown(grid->GetEditorControl()); }));
        kept("Escape with the list open");
        ASSERT_TRUE(dialog.IsModal());
      }
    }
    EscapeOut(dialog);
  }

  // The list cells of all dialogs, in the order walked, are dealt to four
  // quarters that run side by side: whether the next one is this quarter's.
  bool InThisQuarter() { return listCell_++ % 4 == quarter_; }

  // Walks this quarter's list cells of every dialog.
  void WalkListCellsOfQuarter(int quarter) {
    quarter_ = quarter;
    const std::vector<DialogItem> items = DialogItems();
    ASSERT_FALSE(items.empty());
    int dialogs = 0;
    int cells = 0;
    for (const DialogItem& item : items) {
      SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << ")");
      int walked = 0;
      const Walk walk = WalkDialog(item, [&](wxDialog& dialog) { WalkListCells(dialog, walked); });
      ++dialogs;
      cells += walked;
      std::cout << walk.dialog << ": " << walked << " list cells" << walk.told << std::endl;
      EXPECT_FALSE(walk.modified) << walk.dialog;
      EXPECT_EQ(ChangedLines(walk.before.design, walk.after.design), std::vector<std::string>{}) << walk.dialog;
      EXPECT_EQ(Differences(walk.before.files, walk.after.files), "") << walk.dialog;
    }
    std::cout << "list cells walked: " << cells << " of " << listCell_ << " in " << dialogs << " dialogs\n";
  }

  CAppLibraryHost libraryHost_{messages_};
  int quarter_ = 0;
  int listCell_ = 0;
};

// Each way its own suite, so that CTest runs them side by side.
using OkWithoutAChange = DialogSweep;
using OkAfterOneChange = DialogSweep;
using CancelAfterAChange = DialogSweep;
using EscapeAfterAChange = DialogSweep;
using CloseBoxAfterAChange = DialogSweep;
using EscapeWithATextTyped = DialogSweep;
using ListCellsQuarter1 = DialogSweep;
using ListCellsQuarter2 = DialogSweep;
using ListCellsQuarter3 = DialogSweep;
using ListCellsQuarter4 = DialogSweep;

TEST_F(OkWithoutAChange, EveryDialog) { Sweep(Way::kOk); }
TEST_F(OkAfterOneChange, EveryDialog) { Sweep(Way::kOkAfterChange); }
TEST_F(CancelAfterAChange, EveryDialog) { Sweep(Way::kCancelAfterChange); }
TEST_F(EscapeAfterAChange, EveryDialog) { Sweep(Way::kEscapeAfterChange); }
TEST_F(CloseBoxAfterAChange, EveryDialog) { Sweep(Way::kCloseBoxAfterChange); }
TEST_F(EscapeWithATextTyped, EveryDialog) { Sweep(Way::kEscapeTyped); }

// Each list cell in one of four parts.
TEST_F(ListCellsQuarter1, EveryDialog) { WalkListCellsOfQuarter(0); }
TEST_F(ListCellsQuarter2, EveryDialog) { WalkListCellsOfQuarter(1); }
TEST_F(ListCellsQuarter3, EveryDialog) { WalkListCellsOfQuarter(2); }
TEST_F(ListCellsQuarter4, EveryDialog) { WalkListCellsOfQuarter(3); }

}  // namespace
