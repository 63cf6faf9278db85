/*
 * Edits the line and fill that the sheet keeps for the type of the object shown. FillRows reads
 * the entries for that type into pen_, fill_ and a few flags. OnRowChanged changes one of these,
 * and Apply then writes them back as table indexes, which the object picks up through
 * ApplyDefaults. The type code indexes the sheet's arrays, so the same pane serves different kinds
 * of object.
 */
#include "editor/panes/edit_dlg_polygon.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"
#include "schematic/object_kinds.h"
#include "schematic/word_lists.h"

CEditDlgPolygon::CEditDlgPolygon() : CEditDlg(330) {
  PaneGroup& line = rows_.AddGroup(0, L"线条");
  line.rows.push_back(YesNoRow(kTransparent, L"透明", L"显示或隐藏线条", false));
  line.rows.push_back(NumberRow(kWidth, L"宽度", L"线条的宽度值", 1, 99));
  line.rows.push_back(ChoiceRow(kLineStyle, L"样式", L"线条的样式", LineStyleNames, L""));
  line.rows.push_back(ColourRow(kLineColour, L"颜色", L"线条的颜色", 0));
  line.rows.push_back(YesNoRow(kClosed, L"闭合", L"线条是否闭合", false));
  PaneGroup& fill = rows_.AddGroup(0, L"填充");
  fill.rows.push_back(YesNoRow(kFilled, L"填充", L"是否填充", false));
  fill.rows.push_back(ChoiceRow(kFillStyle, L"样式", L"填充的样式", FillStyleNames, L""));
  fill.rows.push_back(ColourRow(kFillColour, L"颜色", L"填充的颜色", 0));
}

void CEditDlgPolygon::LoadObject(CKestrolinDoc& sheet, CDrawingObject& object) {
  Begin(sheet, object);
  FillRows();
  End();
}

void CEditDlgPolygon::Reload() { FillRows(); }

void CEditDlgPolygon::FillRows() {
  DesignOptions& options = sheet_->options;
  const int32_t type = object_->GetType();
  const int16_t fillIndex = static_cast<int16_t>(options.typeFills[type]);
  const ListOfFillStyles& fill = ResolveEntry(options.fills, fillIndex);
  fill_ = FILLDATA{fill.fillStyle, fill.color};
  const ListOfStyles& line =
      ResolveEntry(options.styles, static_cast<int16_t>(options.typeStyles[type]));
  pen_ = PENDATA{line.style, line.thickness, line.color};
  closed_ = options.polygonClosed;
  rows_[kLineColour].colour = pen_.color;
  rows_[kFillColour].colour = fill_.color;
  WordAt(LineStyleNames, pen_.style, rows_[kLineStyle].text);
  // A stored -1 is shown as the first style. fill_ is changed too, so turning the fill on later
  // stores style 0.
  if (fill_.style == -1) fill_.style = 0;
  WordAt(FillStyleNames, fill_.style, rows_[kFillStyle].text);
  // For a type other than polygon the closed row is disabled and shown as off.
  const bool polygon = type == object_kinds::kPolygon.typeCode;
  if (!polygon) closed_ = 0;
  rows_[kClosed].enabled = polygon;
  filled_ = fillIndex != 0 ? 1 : 0;
  lineVisible_ = pen_.style != kNoLine ? 1 : 0;
  EnableRows();
  rows_[kFilled].yes = filled_ != 0;
  rows_[kClosed].yes = closed_ != 0;
  rows_[kTransparent].yes = lineVisible_ == 0;
  rows_[kWidth].number = pen_.width;
}

void CEditDlgPolygon::EnableRows() {
  rows_[kWidth].enabled = lineVisible_ != 0;
  rows_[kLineStyle].enabled = lineVisible_ != 0;
  rows_[kFillStyle].enabled = filled_ != 0;
  rows_[kFillColour].enabled = filled_ != 0;
}

void CEditDlgPolygon::OnRowChanged(int32_t key) {
  const PaneRow& row = rows_[key];
  switch (key) {
    case kTransparent:
      lineVisible_ = row.yes ? 0 : 1;
      break;
    case kWidth: {
      // An entry of 150 becomes 99 and the row shows 99. When the line already has that width, the
      // return below skips Apply, so no edit is started.
      const int32_t width = std::clamp(row.number, 1, 99);
      rows_[kWidth].number = width;
      // A number held to the width the line has changes nothing.
      if (width == pen_.width) return;
      pen_.width = width;
      break;
    }
    case kLineStyle: {
      const int32_t style = WordIndex(LineStyleNames, row.text, false);
      // An unknown word keeps the old style, but Apply still runs.
      if (style >= 0) pen_.style = style;
      break;
    }
    case kLineColour:
      pen_.color = row.colour;
      break;
    case kClosed:
      closed_ = row.yes ? 1 : 0;
      break;
    case kFilled:
      filled_ = row.yes ? 1 : 0;
      break;
    case kFillStyle: {
      const int32_t style = WordIndex(FillStyleNames, row.text, false);
      if (style >= 0) fill_.style = style;
      break;
    }
    case kFillColour:
      fill_.color = row.colour;
      break;
    default:
      return;
  }
  Apply();
}

void CEditDlgPolygon::Apply() {
  EnableRows();
  EditObject([this] {
    DesignOptions& options = sheet_->options;
    const int32_t type = object_->GetType();
    // Index 0 stands for no fill. fill_ keeps its style and colour, so turning the fill on again
    // brings them back until FillRows next runs.
    options.typeFills[type] =
        filled_ != 0 ? static_cast<uint16_t>(AddFillStyle(options.fills, fill_)) : 0;
    options.polygonClosed = closed_;
    // A hidden line is stored as a pen of style kNoLine, width 1 and colour 0. For a line of width
    // 5, setting transparent and then clearing it gives style 0 with width 1, because the old pen
    // has been overwritten by then.
    if (lineVisible_ == 0)
      pen_ = PENDATA{kNoLine, 1, 0};
    else if (pen_.style == kNoLine)
      pen_.style = 0;
    options.typeStyles[type] = static_cast<uint16_t>(AddLineStyle(options.styles, pen_));
    // Both indexes must be in place before the object takes them.
    object_->ApplyDefaults();
  });
  // The line rows show the pen the object took: a hidden line keeps no
  // colour or width of its own.
  rows_[kLineColour].colour = pen_.color;
  rows_[kWidth].number = pen_.width;
  // The edit above may have turned kNoLine into style 0, so the word is looked up again.
  WordAt(LineStyleNames, pen_.style, rows_[kLineStyle].text);
}
