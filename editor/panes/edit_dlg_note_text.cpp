/*
 * Shows a note's text, border, fill and font and writes each change back through the sheet.
 * LoadObject fills the rows from the sheet's entries for the note type, keeping border and fill in
 * the working copy style_. OnRowChanged alters that copy, ApplyStyles turns it into table entries,
 * and ApplyDefaults brings them to the note. Border shape, text and text colour are stored on the
 * note itself. Each write to the note or the sheet runs inside EditObject.
 */
#include "editor/panes/edit_dlg_note_text.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "schematic/draw_note_text.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_fonts.h"
#include "schematic/list_of_styles.h"
#include "schematic/word_lists.h"

namespace {

constexpr COLORREF kBuiltColour = 0x2C2C2C;
constexpr int32_t kNoteType = CDrawNoteText::kNote;

}  // namespace

CEditDlgNoteText::CEditDlgNoteText() : CEditDlg(352) {
  PaneGroup& border = rows_.AddGroup(0, L"边框");
  border.rows.push_back(ChoiceRow(kBorderShape, L"样式", L"填充边框的样式", RectangleShapeNames, L""));
  border.rows.push_back(ColourRow(kLineColour, L"颜色", L"", kBuiltColour));
  PaneRow width = NumberRow(kLineWidth, L"宽度", L"填充边框的宽度", 1, 99);
  border.rows.push_back(width);
  border.rows.push_back(ChoiceRow(kLineType, L"线型", L"填充边框的线型", LineStyleNames, L""));
  PaneGroup& fill = rows_.AddGroup(0, L"填充");
  fill.rows.push_back(YesNoRow(kFillOn, L"开启", L"是否进行背景填充", true));
  fill.rows.push_back(ColourRow(kFillColour, L"颜色", L"", kBuiltColour));
  fill.rows.push_back(ChoiceRow(kFillStyle, L"样式", L"填充边框的线型", FillStyleNames, L""));
  PaneGroup& text = rows_.AddGroup(kTextGroup, L"文本");
  text.rows.push_back(ColourRow(kTextColour, L"颜色", L"", kBuiltColour));
  text.rows.push_back(FontRow(kFont, L"字体", L"自由文本的字体"));
}

CDrawNoteText& CEditDlgNoteText::Note() const { return static_cast<CDrawNoteText&>(*object_); }

void CEditDlgNoteText::LoadObject(CKestrolinDoc& sheet, CDrawNoteText& note) {
  // Begin comes first because FillRows reads the sheet and the note through sheet_ and object_.
  Begin(sheet, note);
  FillRows();
  End();
}

void CEditDlgNoteText::Reload() { FillRows(); }

void CEditDlgNoteText::FillRows() {
  DesignOptions& options = sheet_->options;
  const CDrawNoteText& note = Note();
  // Index 0 means no fill, which is how the on/off state is stored. The cast gives the stored 16
  // bits a sign, so 65535 reaches ResolveEntry as -1.
  const int16_t fillIndex = static_cast<int16_t>(options.typeFills[kNoteType]);
  style_.fillOn = fillIndex != 0 ? 1 : 0;
  const ListOfFillStyles& fill = ResolveEntry(options.fills, fillIndex);
  style_.fillStyle = fill.fillStyle;
  style_.fillColour = fill.color;
  const ListOfStyles& line =
      ResolveEntry(options.styles, static_cast<int16_t>(options.typeStyles[kNoteType]));
  style_.lineStyle = line.style;
  style_.lineWidth = line.thickness;
  style_.lineColour = line.color;
  WordAt(LineStyleNames, style_.lineStyle, rows_[kLineType].text);
  // The empty fill shows as solid.
  if (style_.fillStyle == -1) style_.fillStyle = 0;
  // style_ itself now holds 0 instead of -1, so switching the fill on later stores a solid entry
  // and not the empty one.
  WordAt(FillStyleNames, style_.fillStyle, rows_[kFillStyle].text);
  rows_[kLineColour].colour = style_.lineColour;
  rows_[kFillColour].colour = style_.fillColour;
  rows_[kTextColour].colour = note.textColour;
  SetFontRow(note.textColour);
  SyncFillRows();
  rows_[kLineWidth].number = style_.lineWidth;
  boxText_ = note.text;
  // An unknown border code shows the first shape's word, while note.borderStyle stays as it is
  // until the shape row is changed.
  if (!WordAt(RectangleShapeNames, note.borderStyle, rows_[kBorderShape].text))
    rows_[kBorderShape].text = RectangleShapeNames[0];
}

void CEditDlgNoteText::SetFontRow(COLORREF colour) {
  DesignOptions& options = sheet_->options;
  PaneRow& row = rows_[kFont];
  row.font = ResolveEntry(options.fonts, static_cast<int16_t>(options.typeFonts[kNoteType])).font;
  row.colour = colour;
}

void CEditDlgNoteText::SyncFillRows() {
  rows_[kFillOn].yes = style_.fillOn != 0;
  rows_[kFillColour].enabled = style_.fillOn != 0;
  rows_[kFillStyle].enabled = style_.fillOn != 0;
}

void CEditDlgNoteText::OnBoxTextChanged() {
  EditObject(
      [this] {
        CDrawNoteText& note = Note();
        // Invalidate runs while the note still has its old text; ApplyDefaults follows once the
        // new text is in place.
        note.Invalidate(1);
        note.text = boxText_;
        note.ApplyDefaults();
      },
      kTypingStep);
}

void CEditDlgNoteText::OnRowChanged(int32_t key) {
  CDrawNoteText& note = Note();
  const PaneRow& row = rows_[key];
  switch (key) {
    case kBorderShape: {
      const int32_t shape = WordIndex(RectangleShapeNames, row.text, false);
      EditObject([&] {
        if (shape >= 0) note.borderStyle = shape;
        ApplyStyles();
      });
      break;
    }
    case kLineColour:
      style_.lineColour = row.colour;
      EditObject([this] { ApplyStyles(); });
      break;
    case kLineWidth: {
      // An entry of 150 becomes 99 and the row shows 99; if the border is already 99 wide, no edit
      // is started.
      const int32_t width = std::clamp(row.number, 1, 99);
      rows_[kLineWidth].number = width;
      // A number held to the width the border has changes nothing.
      if (width == style_.lineWidth) break;
      style_.lineWidth = width;
      EditObject([this] { ApplyStyles(); });
      break;
    }
    case kLineType: {
      const int32_t style = WordIndex(LineStyleNames, row.text, false);
      if (style >= 0) style_.lineStyle = style;
      EditObject([this] { ApplyStyles(); });
      break;
    }
    case kFillOn:
      style_.fillOn = row.yes ? 1 : 0;
      EditObject([this] { ApplyStyles(); });
      break;
    case kFillColour:
      style_.fillColour = row.colour;
      EditObject([this] { ApplyStyles(); });
      break;
    case kFillStyle: {
      const int32_t style = WordIndex(FillStyleNames, row.text, false);
      if (style >= 0) style_.fillStyle = style;
      EditObject([this] { ApplyStyles(); });
      break;
    }
    case kTextColour:
      EditObject([&] {
        note.textColour = row.colour;
        // The font row carries the text colour too. Left with the old colour, it would write that
        // colour back to the note at the next font change.
        SetFontRow(row.colour);
        note.ApplyDefaults();
      });
      break;
    case kFont:
      // The font row returns font and colour together, so the edit is dropped only when neither
      // differs.
      if (row.colour == note.textColour && IsKindFont(kNoteType, row.font)) break;
      EditObject([&] {
        DesignOptions& options = sheet_->options;
        options.typeFonts[kNoteType] = static_cast<uint16_t>(options.AddFont(row.font));
        note.textColour = row.colour;
        rows_[kTextColour].colour = row.colour;
        note.ApplyDefaults();
      });
      break;
    default:
      break;
  }
}

// Must run inside EditObject, since it changes the sheet's tables and the note. Switching the fill
// off stores index 0 but leaves the fill style and colour in style_, so switching it on again
// reuses them until FillRows next runs.
void CEditDlgNoteText::ApplyStyles() {
  SyncFillRows();
  DesignOptions& options = sheet_->options;
  options.typeFills[kNoteType] =
      style_.fillOn != 0
          ? static_cast<uint16_t>(AddFillStyle(options.fills, FILLDATA{style_.fillStyle, style_.fillColour}))
          : 0;
  options.typeStyles[kNoteType] = static_cast<uint16_t>(AddLineStyle(
      options.styles, PENDATA{style_.lineStyle, style_.lineWidth, style_.lineColour}));
  Note().ApplyDefaults();
}
