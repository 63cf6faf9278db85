// What the sheet objects ask of the editor's floating property window and
// its panes (one pane per kind of object). There is one window for the whole
// application; the editor installs its implementation at start-up. Until it
// does, and in tests that install none, the objects skip every pane step, as
// they do while the window has not been created.
#pragma once

#include <cstdint>
#include <string>

class CDrawingObject;
class CDrawLabel;
class CDrawLine;
class CDrawMethod;
class CDrawNoteText;
class CDrawPin;
class CDrawPower;
class CDrawText;
class CKestrolinDoc;

class IPropertyPanes {
 public:
  virtual ~IPropertyPanes() = default;

  // The floating window exists.
  virtual bool HasToolWindow() = 0;
  // The window shows its empty pane and hides the pane of the objects of
  // `typeCode`.
  virtual void ShowEmptyPane(int32_t typeCode) = 0;
  // The line pane shows `line`, its pen from the sheet's default line style
  // of the line's type.
  virtual void LoadLine(CKestrolinDoc& sheet, CDrawLine& line) = 0;
  // The text pane shows `text`: colour, text, rotation and font rows.
  virtual void ShowText(CKestrolinDoc& sheet, CDrawText& text) = 0;
  // The label pane shows `label`: text, direction and style.
  virtual void ShowLabel(CKestrolinDoc& sheet, CDrawLabel& label) = 0;
  // The power pane shows `power`: net name, width, direction, style, name
  // visibility.
  virtual void ShowPower(CKestrolinDoc& sheet, CDrawPower& power) = 0;
  // The line-and-fill pane shows the line style and fill of `object` (a
  // rectangle, an ellipse or a polygon).
  virtual void LoadLineAndFill(CKestrolinDoc& sheet, CDrawingObject& object) = 0;
  // The note pane shows `note`: text, colour, font, border, line and fill.
  virtual void LoadNote(CKestrolinDoc& sheet, CDrawNoteText& note) = 0;
  // The component pane shows `component`: identity, orientation,
  // simulation switches, model library, shown texts and custom fields.
  virtual void LoadMethod(CKestrolinDoc& sheet, CDrawMethod& component) = 0;
  // The pin pane shows `pin`.
  virtual void LoadPin(CKestrolinDoc& sheet, CDrawPin& pin) = 0;
  // The window shows its empty pane and no pane keeps an object: the
  // objects' sheet is going away.
  virtual void ForgetObjects() = 0;
  // The text field (control 1018) of the pane of `typeCode` takes `text`,
  // all of it selected, scrolled into view, with the focus.
  virtual void LoadText(int32_t typeCode, const std::wstring& text) = 0;
  // The text field of the pane that edits `tool`, the sheet's current tool,
  // holds a text typed since the tool last placed one: the text shows on
  // the sheet, not yet placed.
  virtual bool HoldsTypedText(const CDrawingObject& tool) = 0;
};

// The installed panes, or null.
IPropertyPanes* GetPropertyPanes();
void SetPropertyPanes(IPropertyPanes* panes);
