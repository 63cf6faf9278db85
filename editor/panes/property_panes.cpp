/*
 * Routes drawing objects to the panes that edit them and records the current pane, its title and
 * whether the window shows. That record is kept even with no window attached; the window calls are
 * then skipped. Load fills a pane, makes it visible and has its contents shown again, while
 * LoadText only changes the box text of a pane that already holds an object.
 */
#include "editor/panes/property_panes.h"

#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_method.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_power.h"
#include "schematic/draw_text.h"

CPropertyPanes::CPropertyPanes()
    : panes_{&noTool, &textEdit, &labelEdit, &powerEdit,  &pinEdit,
             &drawLineEdit, &methodEdit, &line, &polygon, &noteText} {}

void CPropertyPanes::SetHost(IPaneHost* host) {
  for (CEditDlg* pane : panes_) pane->SetHost(host);
}

void CPropertyPanes::ShowPane(CEditDlg& pane) {
  CDrawingObject* object = pane.Object();
  windowShown_ = object != nullptr ? 1 : 0;
  title_ = object != nullptr ? object->GetDisplayName() + L" 选项" : L"Tool";
  current_ = &pane;
  // The window is told last, so one that reads the state back finds the new pane and title.
  if (window_ != nullptr) window_->ShowPane(pane, title_, windowShown_ != 0);
}

template <typename Pane, typename Object>
void CPropertyPanes::Load(Pane& pane, CKestrolinDoc& sheet, Object& object) {
  // Loading comes first because ShowPane takes the title and the shown flag from the pane's
  // object.
  pane.LoadObject(sheet, object);
  ShowPane(pane);
  if (window_ != nullptr) window_->PaneChanged(pane);
}

void CPropertyPanes::ShowEmptyPane(int32_t typeCode) {
  // The objects of that type may go away: their pane lets go of them.
  for (CEditDlg* pane : panes_)
    if (pane->Object() != nullptr && pane->ObjectType() == typeCode) pane->Forget();
  ShowPane(noTool);
}

void CPropertyPanes::ForgetObjects() {
  // Forgetting comes before the switch, since ShowPane asks noTool for its object too.
  for (CEditDlg* pane : panes_) pane->Forget();
  ShowPane(noTool);
}

void CPropertyPanes::LoadLine(CKestrolinDoc& sheet, CDrawLine& object) { Load(line, sheet, object); }

void CPropertyPanes::ShowText(CKestrolinDoc& sheet, CDrawText& text) {
  Load(textEdit, sheet, text);
  if (window_ != nullptr) window_->FocusText(textEdit);
}

void CPropertyPanes::ShowLabel(CKestrolinDoc& sheet, CDrawLabel& label) {
  Load(labelEdit, sheet, label);
  if (window_ != nullptr) window_->FocusText(labelEdit);
}

void CPropertyPanes::ShowPower(CKestrolinDoc& sheet, CDrawPower& power) { Load(powerEdit, sheet, power); }

void CPropertyPanes::LoadLineAndFill(CKestrolinDoc& sheet, CDrawingObject& object) { Load(polygon, sheet, object); }

void CPropertyPanes::LoadNote(CKestrolinDoc& sheet, CDrawNoteText& note) { Load(noteText, sheet, note); }

void CPropertyPanes::LoadText(int32_t typeCode, const std::wstring& text) {
  // The text pane is tried before the label pane, and the first that holds an object of this type
  // takes the text; with neither, nothing happens.
  for (CEditDlg* pane : {static_cast<CEditDlg*>(&textEdit), static_cast<CEditDlg*>(&labelEdit)}) {
    if (pane->Object() == nullptr || pane->ObjectType() != typeCode) continue;
    pane->ShowBoxText(text);
    if (window_ == nullptr) return;
    window_->PaneChanged(*pane);
    window_->AskForText(*pane);
    return;
  }
}

bool CPropertyPanes::HoldsTypedText(const CDrawingObject& tool) {
  // The label pane is asked only when the text pane says no.
  return textEdit.HoldsTypedToolText(tool) || labelEdit.HoldsTypedToolText(tool);
}

void CPropertyPanes::LoadMethod(CKestrolinDoc& sheet, CDrawMethod& component) { Load(methodEdit, sheet, component); }

void CPropertyPanes::LoadPin(CKestrolinDoc& sheet, CDrawPin& pin) { Load(pinEdit, sheet, pin); }

CPropertyPanes& PropertyPaneSet() {
  // Built on the first call; C++ runs this construction once even if several threads arrive
  // together.
  static CPropertyPanes panes;
  return panes;
}
