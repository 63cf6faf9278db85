// The property window's ten panes and which of them is showing, without a
// window: the drawing objects load their panes through it, it titles and
// shows or hides the window, and it passes every pane the application's
// run state and messages. The window itself (IEditToolbar) hosts the
// panes' controls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/panes/edit_dlg.h"
#include "editor/panes/edit_dlg_draw_line_edit.h"
#include "editor/panes/edit_dlg_label_edit.h"
#include "editor/panes/edit_dlg_line.h"
#include "editor/panes/edit_dlg_method_edit.h"
#include "editor/panes/edit_dlg_no_tool.h"
#include "editor/panes/edit_dlg_note_text.h"
#include "editor/panes/edit_dlg_pin_edit.h"
#include "editor/panes/edit_dlg_polygon.h"
#include "editor/panes/edit_dlg_power_edit.h"
#include "editor/panes/edit_dlg_text_edit.h"
#include "schematic/property_panes.h"

// The floating window that shows one pane at a time.
class IEditToolbar {
 public:
  virtual ~IEditToolbar() = default;
  // Makes `pane` the visible pane, sized to it, titled `title`; the window
  // is shown when `shown`, else hidden.
  virtual void ShowPane(CEditDlg& pane, const std::wstring& title, bool shown) = 0;
  // The pane's rows or text changed outside the window: show them again.
  virtual void PaneChanged(CEditDlg& pane) = 0;
  // The pane's edit box takes the focus, its text all selected.
  virtual void FocusText(CEditDlg& pane) = 0;
  // A placing tool asks for its text: as FocusText, and the keys typed next
  // go to the box, away from the design window clicked.
  virtual void AskForText(CEditDlg& pane) = 0;
};

class CPropertyPanes : public IPropertyPanes {
 public:
  CPropertyPanes();

  // Gives the panes their window (null: the window is gone).
  void SetWindow(IEditToolbar* window) { window_ = window; }
  void SetHost(IPaneHost* host);

  // The panes in the order their windows are created.
  const std::array<CEditDlg*, 10>& Panes() const { return panes_; }
  CEditDlg* Current() const { return current_; }
  // 1 while the window is shown for an object, else 0.
  int32_t WindowShown() const { return windowShown_; }
  const std::wstring& Title() const { return title_; }
  // Makes `pane` the visible one: the window shows it with its object's
  // name, or hides without an object.
  void ShowPane(CEditDlg& pane);

  bool HasToolWindow() override { return window_ != nullptr; }
  void ShowEmptyPane(int32_t typeCode) override;
  void LoadLine(CKestrolinDoc& sheet, CDrawLine& line) override;
  void ShowText(CKestrolinDoc& sheet, CDrawText& text) override;
  void ShowLabel(CKestrolinDoc& sheet, CDrawLabel& label) override;
  void ShowPower(CKestrolinDoc& sheet, CDrawPower& power) override;
  void LoadLineAndFill(CKestrolinDoc& sheet, CDrawingObject& object) override;
  void LoadNote(CKestrolinDoc& sheet, CDrawNoteText& note) override;
  void LoadText(int32_t typeCode, const std::wstring& text) override;
  bool HoldsTypedText(const CDrawingObject& tool) override;
  void LoadMethod(CKestrolinDoc& sheet, CDrawMethod& component) override;
  void LoadPin(CKestrolinDoc& sheet, CDrawPin& pin) override;
  void ForgetObjects() override;

  CEditDlgNoTool noTool;
  CEditDlgTextEdit textEdit;
  CEditDlgLabelEdit labelEdit;
  CEditDlgPowerEdit powerEdit;
  CEditDlgPinEdit pinEdit;
  CEditDlgDrawLineEdit drawLineEdit;
  CEditDlgMethodEdit methodEdit;
  CEditDlgLine line;
  CEditDlgPolygon polygon;
  CEditDlgNoteText noteText;

 private:
  // Loads `object` into `pane` and shows the pane with its rows.
  template <typename Pane, typename Object>
  void Load(Pane& pane, CKestrolinDoc& sheet, Object& object);

  std::array<CEditDlg*, 10> panes_;
  IEditToolbar* window_ = nullptr;
  CEditDlg* current_ = nullptr;
  int32_t windowShown_ = 0;
  std::wstring title_ = L"Tool";
};

// The application's one pane set, which lives as long as the program.
CPropertyPanes& PropertyPaneSet();
