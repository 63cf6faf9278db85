// The property pane of a note: its text in the edit box, and rows for its
// border (shape, colour, width, line type), its background fill (on or off,
// colour, pattern) and its text colour and font. The border, fill and font
// reach the note through its type's defaults on the sheet, so an edit also
// sets what the next note looks like.
#pragma once

#include <cstdint>

#include "editor/panes/edit_dlg.h"
#include "sdk/records.h"

class CDrawNoteText;

class CEditDlgNoteText : public CEditDlg {
 public:
  enum Row : int32_t {
    kBorderShape = 1,
    kLineColour = 2,
    kLineWidth = 3,
    kLineType = 4,
    kFillOn = 5,
    kFillColour = 6,
    kFillStyle = 7,
    kTextColour = 9,
    kFont = 10,
  };
  static constexpr int32_t kTextGroup = 8;

  // The border and fill the rows show, which a change writes into the
  // sheet's tables.
  struct NoteStyleWorkingCopy {
    int32_t lineStyle = 0;
    int32_t lineWidth = 1;
    COLORREF lineColour = 0;
    int32_t fillStyle = 0;
    COLORREF fillColour = 0;
    int32_t fillOn = 0;
  };

  CEditDlgNoteText();

  bool HasTextBox() const override { return true; }
  void LoadObject(CKestrolinDoc& sheet, CDrawNoteText& note);

 private:
  void OnRowChanged(int32_t key) override;
  void OnBoxTextChanged() override;
  void Reload() override;
  CDrawNoteText& Note() const;
  void FillRows();
  void SetFontRow(COLORREF colour);
  void SyncFillRows();
  void ApplyStyles();

  NoteStyleWorkingCopy style_;
};
