// A drawing line of vertices linked by straight pieces, arcs and curves: an
// open poly-line, a closed outline or a filled shape, with no electrical
// meaning. The user draws it with the polygon tool and edits its vertices
// afterwards; component models add polygons to their displays.
//
// Vertices are offsets from point 1, which after Normalize is the top-left
// corner of the bounding box (point 2 its bottom-right corner; the cursor
// while the polygon is drawn). The placing flag awaitingFirstClick reads:
// set = complete or not yet begun, clear = being drawn.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "schematic/drawing_object.h"

// Kinds of the piece that ends at a vertex.
inline constexpr int32_t kArcLine = 0;
inline constexpr int32_t kArcInner = 1;  // "内弧"
inline constexpr int32_t kArcOuter = 2;  // "外弧"
inline constexpr int32_t kArcCurve = 3;  // quadratic through a control point

// Grip codes of HandleAt beyond the box grips 0-7 and the body 11.
inline constexpr int32_t kGripVertex = 1000;   // + vertex index
inline constexpr int32_t kGripControl = 5000;  // + vertex index

struct PolygonVertex {
  double x = 0.0;  // offset from point 1
  double y = 0.0;
  // Outline points up to and including this vertex's piece.
  int32_t outlineEnd = 0;
  int32_t arc = kArcLine;
  // Offset of a curve's control point; NaN for the other kinds.
  double controlX = std::numeric_limits<double>::quiet_NaN();
  double controlY = std::numeric_limits<double>::quiet_NaN();
};

class CDrawPolygon : public CDrawingObject {
 public:
  // `kind` 43 (the tool, the sheet reader, copies), 51 (models) or a record
  // kind of an older binary file; it selects the starting style and fill and
  // the binary record layout.
  CDrawPolygon(CKestrolinDoc* sheet, int32_t kind);
  CDrawPolygon(const CDrawPolygon& other) = default;

  std::unique_ptr<CDrawingObject> Clone() const override;
  int LoadBinary(CStream& stream) override;
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  double DistanceTo(Point p) const override;
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  bool HasProperties() const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void MarkResourcesUsed() const override;
  void ShowProperties(int32_t flag) override;
  void RefreshProperties() override;
  void Invalidate(int32_t flag) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  void DrawSelection(CContext& context) override;
  void PlaceMove(Point snapped, Point raw) override;
  bool PlaceClick(Point snapped, Point raw) override;
  void PlaceClickFinish(Point snapped, Point raw) override;
  // Shows the tool's menu and keeps the tool.
  bool PlaceFinish(Point snapped, Point raw) override;
  void ApplyEditCommand(int32_t command, Point p) override;
  void CompletePlacement(Point p) override;
  int32_t GetContextMenuId() const override;
  // kGripVertex + i, kGripControl + i, a box grip 0-7, 11 inside the box
  // away from the grips, or -1.
  int32_t HandleAt(Point p) const override;
  void MoveHandle(int32_t handle, Point& delta) override;
  int32_t HitCode(Point p) const override;
  void ApplyDefaults() override;
  CDrawingObject* CommitCopy() override;
  void Rotate(Point centre, int32_t how) override;
  // Fewer than two vertices.
  bool IsEmpty() const override;
  int32_t GetPlaceCommand() const override;
  void SetLineStyleIndex(uint16_t index) override;
  void SetFillStyleIndex(uint16_t index) override;
  uint16_t GetLineStyleIndex() const override;
  uint16_t GetFillStyleIndex() const override;
  bool GetPenRecord(PENDATA& out) const override;
  bool GetBrushRecord(FILLDATA& out) const override;

  // Rebuilds `outline` from the vertices.
  void BuildOutline();
  // Appends to `points` the piece from `start` to the vertex `end`: 22
  // points of the cubic Bezier its kind defines.
  static void AppendCurve(std::vector<Point>& points, Point start, const PolygonVertex& end,
                          int32_t arc);
  // Point 1 and point 2 become the integer bounding box of the outline and
  // the curve control points; the vertices keep their sheet positions.
  void Normalize();
  // Even-odd test against the outline taken as closed.
  bool ContainsPoint(Point p) const;
  // Applies the drawing mode to the cursor (point 2) relative to the last
  // vertex.
  void ConstrainCursor();
  // The vertex whose share of the outline holds the piece nearest to `p`
  // (0 for the closing piece), and the vertex nearest to `p`.
  std::pair<int32_t, int32_t> FindNearest(Point p) const;

  int32_t kind;
  // The polygon is the edited object of its property pane.
  int32_t paneShown = 0;
  // The outline is drawn closed (XML `polygon`).
  int32_t closed = 0;
  int16_t style = 0;  // index in the sheet's line styles
  int16_t fill = 0;   // index in the sheet's fills; 0: not filled
  std::vector<PolygonVertex> vertices;
  // Offsets from point 1, rebuilt from the vertices, never stored.
  std::vector<Point> outline;

 private:
  Point SheetPosition(const PolygonVertex& vertex) const;
  Point LastVertexPosition() const;
  // The outline in sheet coordinates.
  std::vector<Point> SheetOutline() const;
  // Finds or adds an untagged copy of the line style `style` names and makes
  // it the sheet's default line style of polygons; answers its index.
  int16_t AdoptStyleAsDefault();
  // Reads a record body of an older binary file after point 1 and point 2.
  int LoadBinaryTwoPoints(CStream& stream);
  int LoadBinaryVertices(CStream& stream);
  void DrawRubberBand(CContext& context, Point origin) const;
  void ApplyVertexCommand(int32_t command, Point p);
  void ScaleToBox(int32_t handle, Point delta);
};
