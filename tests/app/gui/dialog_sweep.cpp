/*
 * Runs menu commands that open dialogs, leaves those dialogs in different ways, and checks what
 * was kept. WalkDialog is the core: it records the saved design, the files of the configuration
 * folder and a text picture of the main window, runs the command, lets a script act inside the
 * dialog's own loop, then records the same again. DialogItems finds the commands worth walking,
 * LeaveBy is a script that may change one value before leaving, and CheckStored compares the two
 * records. OpenFresh puts design, libraries and selection back first, so that one walk does not
 * inherit what another did.
 */
#include "tests/app/gui/dialog_sweep.h"

#include <glib-object.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/printdlg.h>
#include <wx/propgrid/editors.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

#include "app/ui_report.h"
#include "editor/panes/gui/edit_toolbar.h"
#include "editor/panes/gui/pane_window.h"
#include "simulation/gui/class_view.h"
#include "document/kestrolin_doc.h"
#include "library/open_libraries.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"
#include "tests/app/gui/number_row_driver.h"

namespace dialog_sweep {

using testing_support::Click;
using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::Settle;

namespace {

// Splits at newlines and drops them. A final newline adds no empty entry, so "a\nb\n" and "a\nb"
// both give two lines, while "a\n\nb" keeps its empty one in the middle.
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

// The children of an aggregate row are left out because their values are parts of the parent's
// value; changing the parent covers them. The root, which has no parent, is left out too.
bool IsEditable(wxPGProperty& row) {
  return !row.IsCategory() && row.IsEnabled() && !row.HasFlag(wxPG_PROP_READONLY) && row.IsVisible() &&
         row.GetParent() != nullptr && !row.GetParent()->HasFlag(wxPG_PROP_AGGREGATE);
}

// Another value for the row, as the user may choose or type it; null when
// its kind is not one the sweep changes.
wxVariant OtherValue(wxPGProperty& row) {
  // The order of the tests matters: a row with choices is settled by its list before the plain
  // types are looked at, so a bool row with two choices takes the next choice, not the negated
  // value.
  const wxVariant value = row.GetValue();
  const wxString type = value.GetType();
  // A colour row offers the named colours in its list, and takes a colour.
  if (type == "wxColour") {
    // Only red is mirrored, and that is enough: 255 is odd, so 255 - red never equals red. A red
    // of 128 becomes 127, and 0 becomes 255.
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
    // The next entry, wrapping at the end: with three entries, selection 2 gives (2 + 1) % 3 = 0.
    // With no selection, -1, the first entry is taken. IsListRow has made sure of at least two
    // entries, so the result differs from the present one.
    const int index = (row.GetChoiceSelection() + 1) % static_cast<int>(choices.GetCount());
    return wxVariant(static_cast<long>(choices.GetValue(static_cast<unsigned>(index))));
  }
  if (type == "bool") return wxVariant(!value.GetBool());
  if (type == "long") return wxVariant(value.GetLong() + 1);
  if (type == "longlong") return wxVariant(value.GetLongLong() + 1);
  if (type == "double") return wxVariant(value.GetDouble() + 1);
  // Appending a digit keeps a text that holds a number a number: "10" becomes "101", and an empty
  // text becomes "1".
  if (type == "string") return wxVariant(value.GetString() + "1");
  return wxVariant();
}

}  // namespace

// Read in binary, so that line ends are compared as they are stored. A file that cannot be opened
// gives an empty string, not an error.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Strips the lines both texts share at the start and at the end, and returns what is left of the
// second. For a, b, c against a, x, c that is x. Lines that were only removed leave nothing: a, b,
// c against a, c gives an empty list, which is why ShownChanges asks in both directions.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = Lines(before);
  const std::vector<std::string> b = Lines(after);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  // The tail may not reach into the head, or one line would be matched twice. With "x" before and
  // "x", "x" after, the head takes 1, no line of the first text is left for the tail, and the
  // added "x" is reported.
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
    ++tail;
  return {b.begin() + static_cast<long>(head), b.end() - static_cast<long>(tail)};
}

// Picks the menu items out of the report's text. A line "item 57 enabled checked Grid\Ctrl+G"
// gives id 57, enabled, and the text "Grid": the words are taken off from the left one by one, and
// the text ends before the first backslash.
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
    // Takes the word off only when it is there; otherwise the line stays as it is and the text
    // starts at once.
    line.StartsWith("checked ", &line);
    item.text = line.BeforeFirst('\\');
    items.push_back(item);
  }
  return items;
}

// Searches GTK's own list of top-level windows, which also holds dialogs that have no wxDialog
// behind them. Returns null when no visible one is found. The result carries no reference, so it
// may be used only while the dialog lives.
void* ShownToolkitDialog() {
  const GType dialogType = Gtk<GType (*)()>("gtk_dialog_get_type")();
  GList* windows = Gtk<GList* (*)()>("gtk_window_list_toplevels")();
  void* found = nullptr;
  for (GList* at = windows; at != nullptr && found == nullptr; at = at->next) {
    if (g_type_is_a(G_OBJECT_TYPE(at->data), dialogType) &&
        Gtk<int (*)(void*)>("gtk_widget_get_visible")(at->data) != 0)
      found = at->data;
  }
  // Frees the list alone; the windows in it stay GTK's.
  g_list_free(windows);
  return found;
}

// Null is allowed and gives false, since the casts of a null pointer yield null. WalkDialog relies
// on it when it found a toolkit dialog and no wxDialog.
bool IsChooser(wxDialog* dialog) {
  return dynamic_cast<wxFileDialog*>(dialog) != nullptr || dynamic_cast<wxDirDialog*>(dialog) != nullptr ||
         dynamic_cast<wxPrintDialogBase*>(dialog) != nullptr || dynamic_cast<wxPageSetupDialogBase*>(dialog) != nullptr;
}

void CancelToolkitDialog(void* dialog) {
  constexpr int kGtkResponseCancel = -6;
  Gtk<void (*)(void*, int)>("gtk_dialog_response")(dialog, kGtkResponseCancel);
}

// A hidden button counts as none, so null tells the callers that the user has no such button to
// press. Whether the button is enabled is not looked at.
wxButton* ButtonOf(wxWindow& dialog, int id) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  return button != nullptr && button->IsShownOnScreen() ? button : nullptr;
}

// With enabled false a greyed button is found too. ChangeOne uses both forms: first to learn
// whether the dialog has the button at all, then whether selecting an entry made it usable.
wxButton* ButtonLabelled(wxWindow& dialog, const wxString& label, bool enabled) {
  for (wxButton* button : All<wxButton>(dialog))
    if (wxStripMenuCodes(button->GetLabel()) == label && (button->IsEnabled() || !enabled)) return button;
  return nullptr;
}

void PointAt(wxWindow& window) {
  wxUIActionSimulator().MouseMove(window.GetScreenRect().GetPosition() + wxPoint(4, 4));
  Settle();
}

void Key(int key, int modifiers) {
  wxUIActionSimulator().Char(key, modifiers);
  Settle();
}

// Asks GTK to close the window as its title bar's button would. This is a request that the dialog
// answers in its event loop, so callers that need it gone wait for that themselves.
void CloseBox(wxDialog& dialog) {
  using Close = void (*)(void*);
  const auto close = reinterpret_cast<Close>(dlsym(RTLD_DEFAULT, "gtk_window_close"));
  // A failed assertion returns from this function only; the caller carries on with the dialog
  // still open.
  ASSERT_NE(close, nullptr);
  close(dialog.GetHandle());
  Settle();
}

// The first Escape may only end an open cell or row editor, and the second then ends the dialog.
// IsModal is asked before each key, so that no second Escape is sent once the first has ended the
// dialog.
void EscapeOut(wxDialog& dialog) {
  PointAt(dialog);
  for (int i = 0; i < 2 && dialog.IsModal(); ++i) Key(WXK_ESCAPE);
}

// One choice is not a list here, as there would be nothing else to pick. OtherValue counts on this
// when it steps to the next entry.
bool IsListRow(const wxPGProperty& row) {
  return row.GetChoices().IsOk() && row.GetChoices().GetCount() > 1 && !row.IsCategory();
}

// A row edited with a check box may have choices as well, but nothing drops down for it.
bool OpensAList(wxPGProperty& row) {
  return IsListRow(row) && row.GetEditorClass()->GetName() != "CheckBox";
}

// The pointers belong to the grid and are good only as long as its rows are.
std::vector<wxPGProperty*> Rows(wxPropertyGrid& grid) {
  std::vector<wxPGProperty*> rows;
  for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
    if (IsEditable(**it)) rows.push_back(*it);
  return rows;
}

// GetCellEditor hands out a counted reference, which has to be given back on every path; the type
// is therefore tested before DecRef, and the result kept.
bool IsListCell(wxGrid& grid, int row, int column) {
  wxGridCellEditor* editor = grid.GetCellEditor(row, column);
  const bool list = dynamic_cast<wxGridCellChoiceEditor*>(editor) != nullptr;
  editor->DecRef();
  return list && !grid.IsReadOnly(row, column);
}

// Null while no cell is being edited. The control stays owned by the editor, which the grid goes
// on holding after the reference taken here is dropped.
wxWindow* CellControl(wxGrid& grid) {
  if (!grid.IsCellEditControlShown()) return nullptr;
  wxGridCellEditor* editor = grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
  wxWindow* control = editor->GetWindow();
  editor->DecRef();
  return control;
}

// A wxComboCtrl runs its own popup and is asked directly; other controls are asked through GTK.
// Null gives false.
bool ListShown(wxWindow* control) {
  if (auto* combo = dynamic_cast<wxComboCtrl*>(control)) return combo->IsPopupShown();
  if (control == nullptr) return false;
  auto* handle = G_OBJECT(control->GetHandle());
  // Reading a property the widget's class lacks makes GObject print a warning, so its presence is
  // checked first.
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(handle), "popup-shown") == nullptr) return false;
  gboolean shown = FALSE;
  g_object_get(handle, "popup-shown", &shown, nullptr);
  return shown != FALSE;
}

// Moves the cursor to the cell and waits for the focus, since the keys sent afterwards go to
// whatever holds it. The focus may sit on the grid or on its inner cell window, so either will do.
void SelectCell(wxGrid& grid, int row, int column) {
  grid.SetGridCursor(row, column);
  grid.MakeCellVisible(row, column);
  grid.SetFocus();
  PumpUntil([&grid] { return grid.GetGridWindow()->HasFocus() || grid.HasFocus(); });
  PointAt(*grid.GetGridWindow());
}

// Makes a single change and tells what it was, trying property rows, grid cells, check boxes,
// choices and removable list entries in that order. An empty result means nothing could be
// changed, and CheckStored then expects nothing to be stored.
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
      // The text is compared because the dialog may refuse the value or turn it back; then the
      // next row gets its turn.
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
          // Without a second entry there is nothing to switch to, so Escape closes the editor
          // before the next cell is tried.
          if (list == nullptr || list->GetCount() < 2) {
            Key(WXK_ESCAPE);
            continue;
          }
          // Takes the first entry unless that is the present one: from A, B with A chosen it takes
          // B, and with B chosen it takes A.
          const int other = list->GetStringSelection() == list->GetString(0) ? 1 : 0;
          list->SetSelection(other);
        } else {
          long number = 0;
          // Stays within the kind of the cell: "1" becomes "2", "5" becomes "1", and an empty cell
          // or a word becomes "x". Typing is what opens the cell's editor, hence the wait after
          // it.
          wxUIActionSimulator().Text(before.ToLong(&number) ? (number == 1 ? "2" : "1") : "x");
          PumpUntil([grid] { return grid->IsCellEditControlShown(); });
        }
        // Enter commits the cell. Its new value may be read only after the editor has closed.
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
    // SetSelection sends no event, so the dialog would not learn of the choice. The event is built
    // and delivered by hand, as it would follow a pick by the user.
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(event);
    Settle();
    return "choice " + choice->GetStringSelection();
  }
  for (wxListBox* list : All<wxListBox>(dialog)) {
    // A list box counts only when the dialog has a 移除 button, even a greyed one, as that button is
    // the means of changing the list.
    if (list->GetCount() == 0 || ButtonLabelled(dialog, L"移除", false) == nullptr) continue;
    list->SetSelection(0);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(0);
    list->GetEventHandler()->ProcessEvent(event);
    wxButton* remove = ButtonLabelled(dialog, L"移除", true);
    if (remove == nullptr) continue;
    // Read before the click, which takes the entry out of the list.
    const wxString entry = list->GetString(0);
    Click(*remove);
    return "removed " + entry;
  }
  return {};
}

// Leaves a "7" in an open editor without committing it, so that LeaveBy can test what Escape does
// with it. True means the text was seen to arrive; false also covers a dialog with no field to
// type in.
bool TypeWithoutEnter(wxDialog& dialog) {
  for (wxPropertyGrid* grid : All<wxPropertyGrid>(dialog)) {
    for (wxPGProperty* row : Rows(*grid)) {
      if (IsListRow(*row) || row->GetValue().GetType() == "bool") continue;
      const wxRect rect = grid->GetPropertyRect(row, row);
      // Clicks 20 pixels right of the splitter, inside the value column, at half the row's height:
      // a row at y 40 and 20 high is clicked at y 50.
      ClickAt(*grid, wxPoint(grid->GetSplitterPosition() + 20, rect.y + rect.height / 2));
      if (!PumpUntil([grid, row] { return grid->GetSelection() == row && grid->IsEditorFocused(); })) continue;
      // Selects the old text so that the "7" replaces it; the wait below looks for exactly "7".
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

namespace {

// Writes the item and then its children, two spaces deeper for each level, so an item at depth 2
// is indented by four. Bold is written out as a mark, which lets a change of the bold item show up
// in a comparison.
void DescribeTree(wxTreeCtrl& tree, const wxTreeItemId& item, int depth, wxString& out) {
  out << "preset " << wxString(' ', 2 * depth) << tree.GetItemText(item) << (tree.IsBold(item) ? " (marked)" : "")
      << "\n";
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
    DescribeTree(tree, child, depth + 1, out);
}

}  // namespace

// Gives a text picture of the main window to be compared before and after a dialog, so it must
// hold nothing that changes by itself. To the frame's report it adds the design tabs, the tree of
// the preset pane and the contents of the property window.
wxString Shown(CMainFrame& frame) {
  wxString out;
  wxStringTokenizer lines(DescribeMainFrame(frame), "\n");
  while (lines.HasMoreTokens()) {
    wxString line = lines.GetNextToken();
    // Where the keys go, and where the windows are, may change once a
    // dialog was on the screen; the design window's title is told below.
    if (line.StartsWith("focus ") || line.StartsWith("finder list ") || line.StartsWith("view ")) continue;
    // The toolkit puts back the status text it showed a menu's or a tool's
    // help over, and marks an empty one with a character that shows
    // nothing.
    line.Replace(wxString(wxUniChar(0)), wxEmptyString);
    out << line << "\n";
  }
  wxAuiNotebook& tabs = *frame.GetClientWindow();
  for (size_t page = 0; page < tabs.GetPageCount(); ++page)
    out << "design " << tabs.GetPageText(page) << " " << tabs.GetPage(page)->GetLabel() << "\n";
  CClassView& preset = frame.PresetPane();
  out << "preset component " << preset.Combo().GetStringSelection() << "\n";
  // An empty tree has no valid root and adds no line.
  if (const wxTreeItemId root = preset.Tree().GetRootItem(); root.IsOk()) DescribeTree(preset.Tree(), root, 0, out);
  CEditToolbar& properties = frame.PropertyWindow();
  out << "properties " << (properties.IsShown() ? "shown " : "hidden ") << properties.GetTitle() << "\n";
  // The rows and the text box are told only while the window is shown; when hidden, its state and
  // title are all that is compared.
  if (CPaneWindow* pane = properties.Shown(); pane != nullptr && properties.IsShown()) {
    if (wxTextCtrl* box = pane->TextBox()) out << "box " << box->GetValue() << "\n";
    if (wxPropertyGrid* grid = pane->Grid())
      for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
        out << "row " << (*it)->GetLabel() << " = " << (*it)->GetValueAsString() << "\n";
  }
  return out;
}

// Empty when both sets are the same, which is what the checks compare with. Only file names are
// given, without their folders, and for a .reg file also the lines that now differ. The second
// loop is needed because a removed file is missing from the map the first one walks.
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

void DialogSweep::SetUp() {
  // A failed check of the toolkit fails the test instead of waiting in
  // its message box.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                        const wxString& message) {
    ADD_FAILURE() << file << ":" << line << " " << function << ": " << condition << " " << message;
  });
  // The assert handler is in place before this, so toolkit checks failing during the base set-up
  // are caught too. The frame is used only after it, and the finder is set before FreshLibraries,
  // which ends by refreshing it.
  DesignWindow::SetUp();
  frame_->SetLibraryHost(&libraryHost_);
  // The finder shows the open libraries as the program's does.
  libraryHost_.SetFinder(&frame_->Finder());
  FreshLibraries();
  SaveOpenLibraries();
}

void DialogSweep::FreshLibraries() {
  // The open libraries are let go before their files are overwritten with new copies.
  FreeOpenLibraries();
  // Libraries of the program's own, copied where the dialogs may write them.
  for (size_t i = 0; i < bundledLibraries_.size(); ++i) {
    // The first copy is sweep.lib and the next ones count from two: index 1 gives sweep2.lib,
    // index 2 gives sweep3.lib.
    const std::string name = i == 0 ? std::string("sweep.lib") : "sweep" + std::to_string(i + 1) + ".lib";
    const fs::path library = config_.path() / name;
    fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "library" / (std::string(bundledLibraries_[i]) + ".lib"), library,
                  fs::copy_options::overwrite_existing);
    auto& open = OpenLibraries.emplace_back(std::make_unique<CLibrarySQLite>(libraryHost_));
    // Open is given the path without its extension, so sweep.lib is passed as sweep. On failure
    // the function returns here, and the finder is not refreshed.
    ASSERT_TRUE(open->Open(fs::path(library).replace_extension().wstring()));
  }
  libraryHost_.RefreshFinder();
}

void DialogSweep::TearDown() {
  // The host drops the frame's finder before the base class takes its window down. The libraries,
  // which were built on the host, are freed last.
  libraryHost_.SetFinder(nullptr);
  DiscardEdits();
  DesignWindow::TearDown();
  FreeOpenLibraries();
}

// Brings the program back to one known state: edits dropped, documents closed, libraries copied
// anew, and the design opened from a new copy with the wanted objects selected. Null means the
// design did not open.
CKestrolinView* DialogSweep::OpenFresh(Selection selection) {
  DiscardEdits();
  manager_.CloseDocuments(true);
  // What 库管理 and 元件管理 do acts at once, and stays for the session.
  FreshLibraries();
  Settle();
  // The copy of an earlier walk has been saved over by Read, so it is removed first. On the first
  // walk there is none, and remove then does nothing.
  fs::remove(CopyPath(kDesign));
  CKestrolinView* view = OpenCopy("../../examples/lcd_through_module.dsn", kDesign);
  if (view == nullptr) return nullptr;
  CKestrolinDoc& sheet = *view->ActiveSheet();
  sheet.selection.clear();
  for (const auto& object : sheet.objects) {
    // kAll takes every object, kGraphics those that are not components, and kMaster the component
    // with the reference U1 alone.
    const bool component = object->GetType() == object_kinds::kMethod.typeCode;
    if (selection == Selection::kAll || (selection == Selection::kGraphics && !component) ||
        (selection == Selection::kMaster && component && object->ReferenceText() == L"U1"))
      sheet.selection.insert(object.get());
  }
  // The bus master shows in the property window, as after a click on it.
  if (selection == Selection::kMaster && sheet.GetCurrentTool() != nullptr) sheet.GetCurrentTool()->ShowProperties(1);
  // The pre-set data pane shows the records of the bus master, which the
  // dialogs edit.
  wxChoice& presetComponents = frame_->PresetPane().Combo();
  for (unsigned entry = 0; entry < presetComponents.GetCount(); ++entry) {
    if (!presetComponents.GetString(entry).EndsWith(L"U1")) continue;
    presetComponents.SetSelection(static_cast<int>(entry));
    // As in ChangeOne, setting the selection sends no event; without this one the pane would not
    // hear of the new component.
    wxCommandEvent chosen(wxEVT_CHOICE, presetComponents.GetId());
    chosen.SetEventObject(&presetComponents);
    chosen.SetInt(static_cast<int>(entry));
    presetComponents.GetEventHandler()->ProcessEvent(chosen);
  }
  Settle();
  return view;
}

// Saves the design and reads everything back from disk, so edits still in memory are part of the
// record. Saving also clears the modified mark, so a caller that wants the mark must read it
// before. A view must be active; WalkDialog checks that ahead of both calls.
Stored DialogSweep::Read() {
  Stored stored;
  wxDocument& document = *frame_->ActiveView()->GetDocument();
  EXPECT_TRUE(document.OnSaveDocument(document.GetFilename()));
  stored.design = FileBytes(CopyPath(kDesign));
  // The design is kept apart from the other files, because its changes are judged line by line and
  // against the modified mark.
  for (const auto& entry : fs::recursive_directory_iterator(config_.path()))
    if (entry.is_regular_file() && entry.path() != CopyPath(kDesign))
      stored.files[entry.path()] = FileBytes(entry.path());
  return stored;
}

// Works in two passes. The first collects the enabled items under each selection, the second walks
// them, since a walk reopens the design. Returned are the items that showed a wxDialog with a loop
// of its own; choosers and modeless dialogs are walked but not returned.
std::vector<DialogSweep::DialogItem> DialogSweep::DialogItems(
    const std::function<void(const DialogItem&, wxDialog&)>& look) {
  std::vector<DialogItem> items;
  std::set<int> seen;
  for (const Selection selection : {Selection::kMaster, Selection::kGraphics, Selection::kAll}) {
    if (OpenFresh(selection) == nullptr) return {};
    for (const MenuItem& item : ReportedItems(*frame_)) {
      // An item is kept with the first selection that enables it: one usable both for U1 and for
      // everything is walked once, with kMaster.
      if (!OpensADialog(item) || !item.enabled || seen.count(item.id) > 0) continue;
      seen.insert(item.id);
      items.push_back({item, selection});
    }
  }
  std::vector<DialogItem> dialogs;
  for (const DialogItem& item : items) {
    SCOPED_TRACE(testing::Message() << item.item.text << " (" << item.item.id << ")");
    // A dialog that refuses its values as they are is closed.
    const Walk walk = WalkDialog(item, [&](wxDialog& dialog) {
      if (look) look(item, dialog);
      // The look may have ended the dialog itself, and then there is nothing left to press.
      if (!dialog.IsModal()) return;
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

// Command does not return while a modal dialog is up, so the script is queued beforehand and runs
// inside that dialog's loop. With fresh false the walk starts from the present state instead of a
// reopened design.
DialogSweep::Walk DialogSweep::WalkDialog(const DialogItem& item, const std::function<void(wxDialog&)>& script,
                                          bool fresh) {
  Walk walk;
  if (fresh ? OpenFresh(item.selection) == nullptr : frame_->ActiveView() == nullptr) {
    ADD_FAILURE() << "the design did not open";
    return walk;
  }
  walk.before = Read();
  walk.shownBefore = Shown(*frame_);
  // Remembers how many messages there were, so that only those shown during this walk are added to
  // its text.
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
    // A chooser of the toolkit's is cancelled through its GTK widget, the same way as a dialog GTK
    // alone knows of; the script is not run for it.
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
      // Without this the command would never return and the test would hang. It also covers a
      // dialog that was not drawn in time, for which the script did not run.
      dialog->EndModal(wxID_ABORT);
    }
  });
  Command(item.item.id);
  commandDone = true;
  // Lets the queued callback run now if no dialog loop did so. It refers to locals of this
  // function and must not outlive them; commandDone makes it return at once.
  Settle();
  if (!walk.shown && !walk.chooser) {
    // A dialog shown without a modal loop of its own: closed as its
    // close box closes it.
    std::vector<wxDialog*> shown;
    // The dialogs are collected first, as closing one may alter the list being walked.
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsShown())
        shown.push_back(dialog);
    for (wxDialog* dialog : shown) {
      walk.dialog = dialog->GetTitle() + " (modeless)";
      CloseBox(*dialog);
      EXPECT_TRUE(PumpUntil([dialog] {
        // The list is asked before the dialog: one already destroyed is no longer in it, and its
        // pointer must not be used.
        return !wxTopLevelWindows.Find(dialog) || !dialog->IsShown();
      })) << walk.dialog << " stays after its close box";
    }
  }
  for (size_t i = messages; i < messages_.shown().size(); ++i) walk.told += " [" + messages_.shown()[i].text + "]";
  if (frame_->ActiveView() == nullptr) {
    ADD_FAILURE() << walk.dialog << " left no design window active";
    return walk;
  }
  walk.modified = frame_->ActiveView()->GetDocument()->IsModified();
  // Before the design is saved, which takes its mark.
  walk.shownAfter = Shown(*frame_);
  walk.after = Read();
  return walk;
}

// The message is recorded in either case. While declining, a question gets its negative answer,
// and a box without one keeps the recorded answer. The mask takes off icon and default button
// flags, so MB_YESNO with MB_ICONQUESTION still counts as MB_YESNO and gives IDNO.
int SweepMessages::MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style) {
  const int answer = record_.MessageBox(text, caption, style);
  if (!declining) return answer;
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return answer;
  }
}

Left LeaveBy(wxDialog& dialog, Way way, bool change) {
  Left left;
  wxButton* ok = ButtonOf(dialog, wxID_OK);
  wxButton* cancel = ButtonOf(dialog, wxID_CANCEL);
  // With 确定 but no button to cancel, what is done in the dialog is taken to show at once, and
  // CheckStored does not compare the main window.
  left.actsAtOnce = ok != nullptr && cancel == nullptr;
  // Way::kOk is meant to leave the values alone, and Way::kEscapeTyped does its own typing below.
  // Without 确定 no change is tried, and left.change stays empty.
  if (change && way != Way::kOk && way != Way::kEscapeTyped && ok != nullptr) {
    left.change = ChangeOne(dialog);
    if (!dialog.IsModal()) {
      ADD_FAILURE() << "the change " << left.change << " ended the dialog";
      return left;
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
      left.refused = !PumpUntil([&dialog] { return !dialog.IsModal(); }, 5000);
      // Once refused, the dialog is closed without storing, and CheckStored expects no change even
      // for Way::kOkAfterChange.
      if (left.refused) CloseBox(dialog);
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
      // The note only explains a failure message; nothing is expected to be stored this way,
      // whether a text was typed or not.
      if (change && !TypeWithoutEnter(dialog)) left.change = "(no text field)";
      EscapeOut(dialog);
      break;
  }
  left.ended = PumpUntil([&dialog] { return !dialog.IsModal(); }, 5000);
  return left;
}

// Going from a, b to a, c gives "was: b" and "now: c". Both directions are needed, since
// ChangedLines returns lines of its second text only.
std::string ShownChanges(const wxString& before, const wxString& after) {
  const std::string was = before.ToStdString(wxConvUTF8);
  const std::string now = after.ToStdString(wxConvUTF8);
  std::string out;
  for (const std::string& line : ChangedLines(now, was)) out += "\n    was: " + line;
  for (const std::string& line : ChangedLines(was, now)) out += "\n    now: " + line;
  return out;
}

// Splits the walks in two: a change confirmed with 确定 and not refused must be stored, and
// everything else must leave design, files and mark as they were.
void DialogSweep::CheckStored(Way way, const Walk& walk, const Left& left) {
  EXPECT_TRUE(left.ended) << walk.dialog << " stayed open";
  const bool stores = way == Way::kOkAfterChange && !left.change.empty() && !left.refused;
  if (!stores) {
    EXPECT_FALSE(walk.modified) << walk.dialog << " marked the design; change: " << left.change;
    EXPECT_EQ(ChangedLines(walk.before.design, walk.after.design), std::vector<std::string>{})
        << walk.dialog << " changed the design; change: " << left.change;
    EXPECT_EQ(Differences(walk.before.files, walk.after.files), "") << walk.dialog << "; change: " << left.change;
    if (!left.actsAtOnce) {
      EXPECT_EQ(ShownChanges(walk.shownBefore, walk.shownAfter), "")
          << walk.dialog << " shows otherwise after " << Name(way) << "; change: " << left.change;
    }
    return;
  }
  const bool designChanged = walk.after.design != walk.before.design;
  // Either place will do, as some dialogs may write to the design and others to the files beside
  // it.
  EXPECT_TRUE(designChanged || walk.after.files != walk.before.files)
      << walk.dialog << " stored nothing of " << left.change;
  // The mark was read before saving. It must be set exactly when the design's bytes differ, so a
  // change that went only to other files must not mark the design.
  EXPECT_EQ(walk.modified, designChanged) << walk.dialog << ": the mark does not follow " << left.change;
  if (designChanged) {
    const std::vector<std::string> lines = ChangedLines(walk.before.design, walk.after.design);
    EXPECT_LE(lines.size(), 2u) << walk.dialog << " saved more than " << left.change << ":\n"
                                << testing::PrintToString(lines);
  }
}

}  // namespace dialog_sweep
