// The line-and-fill pane of polygons, rectangles and ellipses: whether the
// outline is drawn, its width, style and colour, whether a polygon is
// closed, and whether it is filled, with which pattern and colour. The
// choices become the sheet's defaults of the object's kind.
#pragma once

#include "editor/panes/edit_dlg.h"
#include "sdk/records.h"

class CEditDlgPolygon : public CEditDlg {
 public:
  enum Row : int32_t {
    kTransparent = 1,
    kWidth = 2,
    kLineStyle = 3,
    kLineColour = 4,
    kClosed = 5,
    kFilled = 6,
    kFillStyle = 7,
    kFillColour = 8,
  };
  // The pen style of an outline that is not drawn.
  static constexpr int32_t kNoLine = 5;

  CEditDlgPolygon();
  void LoadObject(CKestrolinDoc& sheet, CDrawingObject& object);

 private:
  void OnRowChanged(int32_t key) override;
  void Reload() override;
  void FillRows();
  void EnableRows();
  void Apply();

  PENDATA pen_{0, 1, 0};
  FILLDATA fill_{0, 0};
  int32_t lineVisible_ = 1;
  int32_t filled_ = 0;
  int32_t closed_ = 0;
};
