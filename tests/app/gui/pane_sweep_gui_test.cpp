// The property panes on the right, each shown by a click on an object of
// its kind in a design that holds one of every kind, and every value of
// each changed as a user changes it:
//  - by one step (a number +1, a text with a character more, the next
//    entry of a list, the next radio button, a colour other than its own):
//    the object takes what the pane shows, the other rows stay as they
//    were, the design is marked, a fresh pick of the object shows the same,
//    and undo gives the object back unmarked;
//  - by a number out of any range a row has (beyond what the toolkit's
//    number holds either way, -1, 0, and the numbers just outside the
//    row's range), in every number row, a font's size among them: the row
//    shows a number, the one the object took, within the range the row
//    holds numbers to (the pin's rows keep showing what was typed, and show
//    the number taken once the pin is picked again), the design is marked
//    only when the object changed (a number held to the value the row had
//    changes nothing), no entry equal to another is added to the sheet's
//    fonts, line styles or fills, and the toolkit reports nothing (the GUI
//    tests run with fatal criticals);
//  - by a value typed and then Escape: a row keeps its value and the object
//    stays as it was; an edit box, which the object follows key by key,
//    keeps what was typed, and undo takes it back;
//  - by every button, and every row that opens a dialog (a colour, font or
//    file chooser), with that dialog cancelled: nothing changes.
// Afterwards the design saved is byte for byte the one opened.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "editor/panes/edit_dlg_line.h"
#include "editor/panes/edit_dlg_pin_edit.h"
#include "editor/panes/gui/edit_toolbar.h"
#include "editor/panes/gui/font_colour_property.h"
#include "editor/panes/gui/pane_window.h"
#include "editor/panes/gui/record_conversion.h"
#include "editor/panes/property_panes.h"
#include "editor/view_window.h"
#include "schematic/draw_edit_item.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"
#include "tests/app/gui/colour_row_driver.h"
#include "tests/app/gui/dialog_sweep.h"
#include "tests/app/gui/number_row_driver.h"

namespace {

using namespace dialog_sweep;
using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::Settle;

constexpr const char* kPanesDesign = "panes.dsn";
constexpr int32_t kPinPane = 336;
constexpr int32_t kLinePane = 360;

// A number row's range: the least and the most it holds numbers to.
struct Range {
  long long least;
  long long most;
};

// The entries of a sheet's table that equal an entry before them, as
// "FONT 5 = 3".
std::vector<std::string> RepeatedEntries(const char* kind, const CDocResource& table) {
  std::vector<std::string> repeated;
  for (const CDocResource* entry = table.Next(); entry != nullptr; entry = entry->Next())
    for (const CDocResource* earlier = &table; earlier != entry; earlier = earlier->Next())
      if (earlier->Equals(*entry)) {
        repeated.push_back(std::string(kind) + " " + std::to_string(entry->index) + " = " +
                           std::to_string(earlier->index));
        break;
      }
  return repeated;
}

std::string Xml(const CDrawingObject& object) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    object.WriteXml(writer);
  }
  return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

// While it lives, cancels every dialog shown modally once it shows, and
// names them.
class CancelEveryDialog : public wxModalDialogHook {
 public:
  CancelEveryDialog() { Register(); }
  ~CancelEveryDialog() override { Unregister(); }

  wxString shown;

 protected:
  int Enter(wxDialog* dialog) override {
    shown += wxString(" ") + dialog->GetClassInfo()->GetClassName();
    wxTheApp->CallAfter([dialog] {
      void* handle = dialog->GetHandle();
      const auto mapped = Gtk<int (*)(void*)>("gtk_widget_get_mapped");
      EXPECT_TRUE(PumpUntil([&] { return mapped(handle) != 0; })) << "the chooser did not show";
      CancelToolkitDialog(handle);
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}
};

// While it lives, fails the test on any dialog shown modally, and answers
// it as its first button does, so that the sweep goes on.
class NoDialogExpected : public wxModalDialogHook {
 public:
  NoDialogExpected() { Register(); }
  ~NoDialogExpected() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    ADD_FAILURE() << "a dialog showed: " << dialog->GetTitle() << " " << (box != nullptr ? box->GetMessage() : "");
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// The values a pane shows, one line each.
std::string Text(const std::map<wxString, wxString>& shown) {
  std::string text;
  for (const auto& [name, value] : shown) text += (name + " = " + value + "\n").utf8_string();
  return text;
}

// What the pane shows of a value, the object as stored, and the design's
// mark.
struct State {
  wxString shown;
  std::string object;
  bool marked = false;
  bool operator==(const State&) const = default;
  friend void PrintTo(const State& state, std::ostream* out) {
    *out << "shows " << state.shown.ToStdString(wxConvUTF8) << (state.marked ? ", marked, " : ", ") << state.object;
  }
};

class PaneSweep : public DialogSweep {
 protected:
  CPropertyPanes& Panes() { return PropertyPaneSet(); }
  CEditToolbar& Toolbar() { return frame_->PropertyWindow(); }
  CPaneWindow& Pane() { return *Toolbar().Shown(); }
  wxPropertyGrid& Grid() { return *Pane().Grid(); }
  CKestrolinDoc& Sheet() { return *view_->ActiveSheet(); }

  // The window's point of sheet point `at`.
  wxPoint OnWindow(Point at) {
    const ViewTransform& t = Sheet().viewTransform;
    return {static_cast<int>((at.x - t.originX) * t.zoom), static_cast<int>((at.y - t.originY) * t.zoom)};
  }

  // A point of the object, in the window, where a click picks it, as the
  // selection tool finds it.
  std::optional<Point> PickPoint(CDrawingObject& object) {
    auto* tool = dynamic_cast<CDrawEditItem*>(Sheet().GetCurrentTool());
    if (tool == nullptr) return std::nullopt;
    const Point a = object.point1;
    const Point b = object.point2;
    const Point candidates[] = {{(a.x + b.x) / 2, (a.y + b.y) / 2},
                                {a.x + (b.x - a.x) / 4, a.y + (b.y - a.y) / 4},
                                {a.x + (b.x - a.x) * 3 / 4, a.y + (b.y - a.y) * 3 / 4},
                                a,
                                {a.x + 1, a.y + 1}};
    const wxRect window = wxRect(view_->Window()->GetClientSize()).Deflate(4);
    for (const Point& at : candidates)
      if (window.Contains(OnWindow(at)) && tool->HitObject(at) == &object) return at;
    return std::nullopt;
  }

  // Clicks the object on the sheet, as the user picks it, until its pane
  // shows it.
  bool Pick(CDrawingObject& object) {
    const std::optional<Point> at = PickPoint(object);
    if (!at) {
      ADD_FAILURE() << object.GetDisplayName() << " shows no point of its own in the window";
      return false;
    }
    ClickAt(*view_->Window(), OnWindow(*at));
    return PumpUntil([&] { return Panes().Current()->Object() == &object && Toolbar().IsShown(); });
  }

  // The row of `name` in the pane shown, found again: a change may build
  // the grid anew.
  wxPGProperty* Row(const wxString& name) {
    CPaneWindow* pane = Toolbar().Shown();
    wxPGProperty* row = pane != nullptr && pane->Grid() != nullptr ? pane->Grid()->GetPropertyByName(name) : nullptr;
    // A part of a font row shows once the user opens the font row.
    if (row != nullptr && !row->GetParent()->IsCategory() && !row->GetParent()->IsRoot() &&
        !row->GetParent()->IsExpanded())
      pane->Grid()->Expand(row->GetParent());
    return row;
  }

  // The rows the user can change, with the number parts of the rows made
  // of parts (a font's size).
  std::vector<wxString> RowNames() {
    std::vector<wxString> names;
    for (wxPGProperty* row : dialog_sweep::Rows(Grid())) {
      names.push_back(row->GetName());
      if (row->HasFlag(wxPG_PROP_AGGREGATE))
        for (unsigned i = 0; i < row->GetChildCount(); ++i)
          if (row->Item(i)->GetValue().GetType() == "long" && row->Item(i)->GetEditorClass() == wxPGEditor_TextCtrl)
            names.push_back(row->Item(i)->GetName());
    }
    return names;
  }

  // The range the row holds numbers to: its spin buttons' range (the
  // wire's width goes beyond it, to 99), a font's sizes; none for a row
  // that takes any number.
  std::optional<Range> HeldRange(wxPGProperty& row) {
    if (Pane().Pane().Resource() == kLinePane && &row == Pane().Property(CEditDlgLine::kWidth)) return Range{1, 99};
    if (dynamic_cast<CFontColourProperty*>(row.GetParent()) != nullptr && row.GetIndexInParent() == 0)
      return Range{kSmallestPointSize, kLargestPointSize};
    const wxVariant least = row.GetAttribute(wxPG_ATTR_MIN);
    const wxVariant most = row.GetAttribute(wxPG_ATTR_MAX);
    if (least.IsNull() || most.IsNull()) return std::nullopt;
    return Range{least.GetLong(), most.GetLong()};
  }

  // The numbers typed into a number row: beyond what the toolkit's number
  // holds either way, -1, 0 (below most rows' least), and those just
  // outside its spin buttons' range and the range it holds numbers to.
  std::vector<std::string> EdgeNumbers(wxPGProperty& row) {
    std::vector<long long> numbers = {99999999999LL, -99999999999LL, 0, -1};
    const wxVariant least = row.GetAttribute(wxPG_ATTR_MIN);
    const wxVariant most = row.GetAttribute(wxPG_ATTR_MAX);
    if (!least.IsNull() && !most.IsNull()) {
      numbers.push_back(least.GetLong() - 1);
      numbers.push_back(most.GetLong() + 1);
    }
    if (const std::optional<Range> held = HeldRange(row)) {
      numbers.push_back(held->least - 1);
      numbers.push_back(held->most + 1);
    }
    std::vector<std::string> typed;
    for (const long long number : numbers) {
      const std::string text = std::to_string(number);
      if (std::find(typed.begin(), typed.end(), text) == typed.end()) typed.push_back(text);
    }
    return typed;
  }

  // Entries equal to an earlier one in the sheet's fonts, line styles and
  // fills.
  std::vector<std::string> RepeatedResources() {
    const DesignOptions& options = Sheet().options;
    std::vector<std::string> repeated = RepeatedEntries("FONT", options.fonts);
    for (const auto& more : {RepeatedEntries("STYLE", options.styles), RepeatedEntries("FILL", options.fills)})
      repeated.insert(repeated.end(), more.begin(), more.end());
    return repeated;
  }

  // Every value the pane shows: its rows (a greyed row's value is not the
  // user's), its edit box, its radio buttons.
  std::map<wxString, wxString> Shown() {
    std::map<wxString, wxString> shown;
    if (wxTextCtrl* box = Pane().TextBox()) shown["box"] = box->GetValue();
    for (wxRadioButton* radio : All<wxRadioButton>(Pane())) shown[radio->GetLabel()] = radio->GetValue() ? "on" : "off";
    if (Pane().Grid() != nullptr) {
      for (wxPropertyGridIterator it = Grid().GetIterator(wxPG_ITERATE_DEFAULT | wxPG_ITERATE_FIXED_CHILDREN);
           !it.AtEnd(); ++it)
        if (!(*it)->IsCategory())
          shown[(*it)->GetName()] = (*it)->IsEnabled() ? (*it)->GetValueAsString() : wxString(kGreyed);
    }
    return shown;
  }
  static constexpr const char* kGreyed = "(greyed)";

  State Now(const wxString& name) {
    const std::map<wxString, wxString> shown = Shown();
    const auto value = shown.find(name);
    return {value != shown.end() ? value->second : wxString("(gone)"), Xml(*object_),
            view_->GetDocument()->IsModified()};
  }

  // Clicks empty space, which hides the pane, then picks the object again:
  // two clicks on one point would be a double click.
  bool PickAgain() {
    const wxSize client = view_->Window()->GetClientSize();
    ClickAt(*view_->Window(), wxPoint(client.x - 40, client.y - 40));
    EXPECT_TRUE(PumpUntil([this] { return !Toolbar().IsShown(); })) << "the click on empty space";
    return Pick(*object_);
  }

  // What the pane shows once the object is picked again.
  std::map<wxString, wxString> Reloaded() {
    EXPECT_TRUE(PickAgain());
    return Shown();
  }

  // The design as it was opened, and the object of the kind walked.
  void Reopen(int32_t kind) {
    DiscardEdits();
    manager_.CloseDocuments(true);
    Settle();
    fs::remove(CopyPath(kPanesDesign));
    view_ = OpenCopy("app/every_pane.dsn", kPanesDesign);
    ASSERT_NE(view_, nullptr);
    object_ = nullptr;
    for (const auto& candidate : Sheet().objects)
      if (candidate->GetType() == kind && object_ == nullptr) object_ = candidate.get();
    ASSERT_NE(object_, nullptr);
    ASSERT_TRUE(PickAgain());
  }

  // Takes back what a change did: undo when it marked the design (undo may
  // give the sheet a new object of the kind, found by what it holds), else
  // the value the row had. When the pane then shows otherwise (a choice of
  // the pane's own that the object holds but does not store), the design
  // is opened again.
  void Restore(const State& before, const wxString& name, const wxVariant& was) {
    if (Now(name) == before) return;
    const int32_t kind = object_->GetType();
    if (view_->GetDocument()->IsModified()) {
      Command(ID_VIEW_UNDO);
      Settle();
      object_ = nullptr;
      for (const auto& candidate : Sheet().objects)
        if (candidate->GetType() == kind && Xml(*candidate) == before.object) object_ = candidate.get();
      EXPECT_NE(object_, nullptr) << "undo did not give the object back";
      EXPECT_FALSE(view_->GetDocument()->IsModified()) << "undo to the saved design leaves it marked";
    } else if (!was.IsNull()) {
      Grid().ChangePropertyValue(Row(name), was);
      Settle();
    }
    if (object_ != nullptr && PickAgain() && Now(name) == before) return;
    std::cout << "  (opened again)" << std::endl;
    Reopen(kind);
  }

  // Checks a change of `name` made from `before`, which showed `shownBefore`:
  // the value shows otherwise, the mark follows the object, no other value
  // changed but those the change sets too, and a fresh pick shows the same.
  void CheckChange(const wxString& name, const State& before, const std::map<wxString, wxString>& shownBefore,
                   const std::set<wxString>& alsoSet = {}) {
    const State after = Now(name);
    std::cout << object_->GetDisplayName() << " › " << Label(name) << ": " << before.shown << " -> " << after.shown
              << std::endl;
    EXPECT_NE(after.shown, before.shown) << "the pane took nothing";
    EXPECT_EQ(after.marked, after.object != before.object) << "the mark does not follow the object";
    const std::map<wxString, wxString> shown = Shown();
    for (const auto& [other, value] : shownBefore) {
      const auto now = shown.find(other);
      // A row the change greys or offers again follows the pane's rules.
      if (other == name || alsoSet.count(other) > 0 || value == kGreyed ||
          (now != shown.end() && now->second == kGreyed))
        continue;
      EXPECT_EQ(now != shown.end() ? now->second : wxString("(gone)"), value)
          << Label(other) << " changed with " << Label(name);
    }
    EXPECT_EQ(Text(Reloaded()), Text(shown)) << "what the object took";
  }

  wxString Label(const wxString& name) {
    wxPGProperty* row = Row(name);
    return row != nullptr ? row->GetLabel() : name;
  }

  // Rows of the pin pane that keep showing what was typed while the pin
  // takes its held number.
  bool KeepsWhatWasTyped(const wxString& name) {
    if (Pane().Pane().Resource() != kPinPane) return false;
    for (const int32_t key : {CEditDlgPinEdit::kLength, CEditDlgPinEdit::kWidth, CEditDlgPinEdit::kNumberAlong,
                              CEditDlgPinEdit::kNumberAcross})
      if (Pane().Property(key) == Row(name)) return true;
    return false;
  }

  // Walks the rows of the pane shown; answers how many values were tried.
  int SweepRows() {
    if (Pane().Grid() == nullptr) return 0;
    const std::vector<wxString> names = RowNames();
    const NoDialogExpected noDialog;
    int values = 0;
    for (const wxString& name : names) {
      wxPGProperty* row = Row(name);
      if (row == nullptr || !row->IsEnabled()) continue;
      SCOPED_TRACE(testing::Message() << "row " << row->GetLabel());
      const wxString type = row->GetValue().GetType();
      const wxString editor = row->GetEditorClass()->GetName();
      // A row the user types into: a text, a number (with or without spin
      // buttons), a file name.
      const bool typed = editor == "TextCtrl" || editor == "RowSpinCtrl" || editor == "TextCtrlAndButton";
      const State before = Now(name);
      const std::map<wxString, wxString> shownBefore = Shown();
      const wxVariant was = row->GetValue();
      if (typed) {
        testing_support::TypeOverRow(Grid(), *Row(name), "7");
        Key(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([this] { return !Grid().IsEditorFocused(); }));
        EXPECT_EQ(Now(name), before) << "after typing, then Escape";
        ++values;
      }
      const wxVariant other = OtherValueOf(*row);
      if (!other.IsNull()) {
        if (typed)
          testing_support::KeyIntoRow(Grid(), *Row(name), other.GetString().utf8_str());
        else if (dynamic_cast<wxSystemColourProperty*>(Row(name)) != nullptr)
          testing_support::ChooseColourEntry(Grid(), *Row(name), other.GetString());
        else
          Grid().ChangePropertyValue(Row(name), other);
        Settle();
        CheckChange(name, before, shownBefore, AlsoSet(name));
        Restore(before, name, was);
        ++values;
      }
      if (!typed || (type != "long" && type != "longlong")) continue;
      const std::optional<Range> held = HeldRange(*Row(name));
      for (const std::string& number : EdgeNumbers(*Row(name))) {
        SCOPED_TRACE(number);
        const std::vector<std::string> repeated = RepeatedResources();
        testing_support::KeyIntoRow(Grid(), *Row(name), number.c_str());
        Settle();
        const State after = Now(name);
        std::cout << object_->GetDisplayName() << " › " << Label(name) << ": " << number << " -> " << after.shown
                  << std::endl;
        long long shown = 0;
        EXPECT_TRUE(after.shown.ToLongLong(&shown)) << "the row shows " << after.shown;
        EXPECT_EQ(after.marked, after.object != before.object) << "the mark does not follow the object";
        if (after.shown == before.shown && !KeepsWhatWasTyped(name)) {
          EXPECT_FALSE(after.marked) << "a number held to the value the row had marked the design";
        }
        EXPECT_EQ(RepeatedResources(), repeated) << "an entry equal to an earlier one was added";
        const wxString taken = Reloaded()[name];
        if (!KeepsWhatWasTyped(name)) {
          EXPECT_EQ(taken, after.shown) << "what the object took";
          if (held) {
            EXPECT_TRUE(shown >= held->least && shown <= held->most)
                << "the row holds " << held->least << " to " << held->most << ", and shows " << shown;
          }
        }
        EXPECT_TRUE(taken.ToLongLong(&shown)) << "the row shows " << taken << " for the object";
        Restore(before, name, was);
        ++values;
      }
    }
    return values;
  }

  // The rows a change of `name` sets too, as the pane's rules say: the font
  // row takes a text colour; a line made transparent keeps no colour.
  std::set<wxString> AlsoSet(const wxString& name) {
    const wxPGProperty* changed = Row(name);
    std::set<wxString> also;
    for (wxPGProperty* row : dialog_sweep::Rows(Grid())) {
      if (row->GetParent() != changed->GetParent()) continue;
      if ((changed->GetLabel() == L"颜色" && row->GetLabel() == L"字体") || changed->GetLabel() == L"透明")
        also.insert(row->GetName());
    }
    // A part of a row changes the row.
    if (!changed->GetParent()->IsCategory() && !changed->GetParent()->IsRoot())
      also.insert(changed->GetParent()->GetName());
    return also;
  }

  // The pane's edit box typed into, then Escape: the object follows the
  // keys, Escape changes nothing, undo takes the text back. The radio
  // buttons: the one after each chosen one, as one step each.
  int SweepBoxAndRadios() {
    const NoDialogExpected noDialog;
    int values = 0;
    if (wxTextCtrl* box = Pane().TextBox()) {
      SCOPED_TRACE("the edit box");
      const State before = Now("box");
      const std::map<wxString, wxString> shownBefore = Shown();
      testing_support::Click(*box);
      EXPECT_TRUE(PumpUntil([box] { return box->HasFocus(); }));
      Key(WXK_END, wxMOD_CONTROL);
      wxUIActionSimulator().Text("7");
      EXPECT_TRUE(PumpUntil([&] { return box->GetValue() != before.shown; }));
      const State typed = Now("box");
      Key(WXK_ESCAPE);
      EXPECT_TRUE(Toolbar().IsShown()) << "Escape hid the pane";
      EXPECT_EQ(Now("box"), typed) << "Escape after typing";
      CheckChange("box", before, shownBefore);
      Restore(before, "box", wxVariant());
      ++values;
    }
    std::vector<wxRadioButton*> radios = All<wxRadioButton>(Pane());
    for (size_t first = 0; first + 4 <= radios.size(); first += 4) {
      size_t chosen = first;
      for (size_t i = first; i < first + 4; ++i)
        if (radios[i]->GetValue()) chosen = i;
      const wxString next = radios[first + (chosen - first + 1) % 4]->GetLabel();
      SCOPED_TRACE(testing::Message() << "radio button " << next);
      const State before = Now(next);
      const std::map<wxString, wxString> shownBefore = Shown();
      wxRadioButton* radio = nullptr;
      for (wxRadioButton* candidate : All<wxRadioButton>(Pane()))
        if (candidate->GetLabel() == next) radio = candidate;
      if (radio == nullptr) {
        ADD_FAILURE() << "the radio button is gone";
        continue;
      }
      ClickAt(*radio, wxPoint(6, radio->GetSize().y / 2));
      EXPECT_TRUE(PumpUntil([radio] { return radio->GetValue(); }));
      Settle();
      // The button chosen before shows off.
      CheckChange(next, before, shownBefore, {radios[chosen]->GetLabel()});
      Restore(before, next, wxVariant());
      ++values;
    }
    return values;
  }

  // Each button of the pane and each row that opens a dialog, with the
  // dialog cancelled: nothing changes; the pane's 确定 and 取消 open none.
  int SweepButtons() {
    int walked = 0;
    const auto unchanged = [&](const wxString& what, bool opens, const std::function<void()>& press) {
      SCOPED_TRACE(testing::Message() << what);
      const std::string before = Xml(*object_);
      const std::map<wxString, wxString> shownBefore = Shown();
      CancelEveryDialog chooser;
      press();
      Settle();
      ++walked;
      std::cout << object_->GetDisplayName() << " › " << what << ":" << chooser.shown << " cancelled" << std::endl;
      EXPECT_EQ(chooser.shown.empty(), !opens) << what << " opened" << chooser.shown;
      EXPECT_EQ(Xml(*object_), before) << what << " changed the object";
      EXPECT_FALSE(view_->GetDocument()->IsModified()) << what << " marked the design";
      EXPECT_TRUE(Toolbar().IsShown()) << what << " hid the pane";
      if (Toolbar().IsShown()) {
        EXPECT_EQ(Text(Shown()), Text(shownBefore)) << "the pane after " << what;
      }
    };
    // The pane's own buttons, not the button of a row's editor.
    std::vector<wxString> labels;
    for (wxButton* button : All<wxButton>(Pane()))
      if (Pane().Grid() == nullptr || !Pane().Grid()->IsDescendant(button)) labels.push_back(button->GetLabel());
    for (const wxString& label : labels) {
      unchanged(label, label != L"确定" && label != L"取消", [&] {
        if (wxButton* button = ButtonLabelled(Pane(), label, true)) testing_support::Click(*button);
      });
    }
    if (Pane().Grid() == nullptr) return walked;
    std::vector<wxString> names;
    for (wxPGProperty* row : dialog_sweep::Rows(Grid())) names.push_back(row->GetName());
    for (const wxString& name : names) {
      wxPGProperty* row = Row(name);
      if (row == nullptr || !row->IsEnabled()) continue;
      if (dynamic_cast<wxSystemColourProperty*>(row) != nullptr) {
        unchanged(row->GetLabel() + " 更多颜色", true,
                  [&] { testing_support::ChooseColourEntry(Grid(), *Row(name), L"更多颜色"); });
      } else if (row->GetEditorClass() == wxPGEditor_TextCtrlAndButton ||
                 row->GetEditorClass() == wxPGEditor_ChoiceAndButton) {
        unchanged(row->GetLabel() + " ...", true, [&] {
          Grid().SelectProperty(Row(name), true);
          wxWindow* button = Grid().GetEditorControlSecondary();
          ASSERT_NE(button, nullptr);
          testing_support::Click(*button);
        });
      }
    }
    return walked;
  }

  // Another value for the row, as the user types or picks it.
  static wxVariant OtherValueOf(wxPGProperty& row) {
    const wxVariant value = row.GetValue();
    // A colour row: the entry of its list after the one it shows, but
    // 更多颜色 (its chooser is walked with the buttons).
    if (dynamic_cast<wxSystemColourProperty*>(&row) != nullptr) {
      const wxPGChoices& choices = row.GetChoices();
      const int count = static_cast<int>(choices.GetCount()) - 1;
      return wxVariant(choices.GetLabel(static_cast<unsigned>((std::max(row.GetChoiceSelection(), 0) + 1) % count)));
    }
    if (row.GetChoices().IsOk() && !IsListRow(row)) return wxVariant();
    if (IsListRow(row)) {
      const wxPGChoices& choices = row.GetChoices();
      const int index = (std::max(row.GetChoiceSelection(), 0) + 1) % static_cast<int>(choices.GetCount());
      if (value.GetType() == "string") return wxVariant(choices.GetLabel(static_cast<unsigned>(index)));
      return wxVariant(static_cast<long>(choices.GetValue(static_cast<unsigned>(index))));
    }
    if (value.GetType() == "long") return wxVariant(wxString::Format("%ld", value.GetLong() + 1));
    if (value.GetType() == "string") return wxVariant(value.GetString() + "1");
    if (value.GetType() == "bool") return wxVariant(!value.GetBool());
    return wxVariant();
  }

  // Walks the pane of the first object of each kind of `kinds`.
  void SweepPanes(const std::vector<int32_t>& kinds) {
    view_ = OpenCopy("app/every_pane.dsn", kPanesDesign);
    ASSERT_NE(view_, nullptr);
    const auto save = [this] {
      wxDocument& document = *view_->GetDocument();
      return document.OnSaveDocument(document.GetFilename());
    };
    ASSERT_TRUE(save());
    const std::string opened = FileBytes(CopyPath(kPanesDesign));
    int values = 0;
    int buttons = 0;
    for (const int32_t kind : kinds) {
      object_ = nullptr;
      for (const auto& candidate : Sheet().objects)
        if (candidate->GetType() == kind && object_ == nullptr) object_ = candidate.get();
      ASSERT_NE(object_, nullptr) << "no object of kind " << kind;
      SCOPED_TRACE(testing::Message() << "the pane of " << object_->GetDisplayName());
      // The pane shown may cover the object.
      ASSERT_TRUE(PickAgain());
      values += SweepRows();
      values += SweepBoxAndRadios();
      buttons += SweepButtons();
    }
    std::cout << kinds.size() << " panes, " << values << " values, " << buttons << " buttons and dialog rows"
              << std::endl;
    ASSERT_TRUE(save());
    EXPECT_EQ(ChangedLines(opened, FileBytes(CopyPath(kPanesDesign))), std::vector<std::string>{})
        << "what the panes were left with";
  }

  CKestrolinView* view_ = nullptr;
  // The object whose pane is walked.
  CDrawingObject* object_ = nullptr;
};

using PanesPart1 = PaneSweep;
using PanesPart2 = PaneSweep;

TEST_F(PanesPart1, EveryValue) {
  SweepPanes({object_kinds::kMethod.typeCode, object_kinds::kWire.typeCode, object_kinds::kLabel.typeCode,
              object_kinds::kBus.typeCode, object_kinds::kLine.typeCode, object_kinds::kBusName.typeCode});
}
TEST_F(PanesPart2, EveryValue) {
  SweepPanes({object_kinds::kPin.typeCode, object_kinds::kNoteText.typeCode, object_kinds::kText.typeCode,
              object_kinds::kPower.typeCode, object_kinds::kRectangle.typeCode});
}

}  // namespace
