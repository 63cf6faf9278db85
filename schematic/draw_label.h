// A net label: a text that names the net of the wire it touches. It has a
// connection point and is drawn as plain text starting or ending there
// (style 0) or inside an outline whose ends are flat or pointed (bit 0: the
// connection end, bit 1: the far end), the connection end at the point. The
// net builder joins the nets that carry labels of the same text.
#pragma once

#include <cstdint>

#include "schematic/draw_text_base.h"

class CDrawLabel : public CDrawTextBase {
 public:
  explicit CDrawLabel(CKestrolinDoc* sheet);

  // The box (points 1 and 2) from the connection point, the style, the
  // direction and the text's size in its font.
  void Layout();

  std::unique_ptr<CDrawingObject> Clone() const override;
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // A styled label's connection point; a plain label has none.
  bool NextConnectionPoint(ConnectionCursor& cursor) const override;
  bool HasProperties() const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void ShowProperties(int32_t flag) override;
  void RefreshProperties() override;
  void Invalidate(int32_t flag) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  void Move(Point delta) override;
  void PlaceMove(Point snapped, Point raw) override;
  bool PlaceClick(Point snapped, Point raw) override;
  // The grip under `p`; the body of a label is no grip (-1).
  int32_t HandleAt(Point p) const override;
  void MoveHandle(int32_t handle, Point& delta) override;
  void ApplyDefaults() override;
  CDrawingObject* CommitCopy() override;
  void Rotate(Point centre, int32_t how) override;
  // A plain label without text.
  bool IsEmpty() const override;
  int32_t GetPlaceCommand() const override;

  // Reads the label record of an older binary sheet of record kind 18, 25
  // or 138.
  virtual int LoadBinaryKind(CStream& stream, int32_t recordKind);
  // The connection point, of plain and styled labels alike.
  virtual Point GetConnectionPoint() const;

  // 0 plain; bit 0 the connection end pointed, bit 1 the far end pointed.
  int32_t style = 0;
  // NaN until placed or read.
  Point connection;
  // Connection candidates of the last snap while placing, and whether the
  // point needs a junction there.
  int32_t snapCount = 0;
  int32_t onWire = 0;

 private:
  // `raw` snapped to wires; stores the snap results (a plain label never
  // needs a junction).
  Point SnapTo(Point raw);
  // The outline of a styled label for the text's height `h` on the device.
  void DrawOutline(CContext& context, double h);
};
