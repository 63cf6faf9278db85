// The straight two-point segment of a sheet in three kinds: the electrical
// wire (19), the bus (20) and the non-electrical graphic line (43). Wires are
// the kind the editor draws interactively: a wire being drawn is routed
// orthogonally with one bend, snaps to connection points and wires, commits
// its legs as the user clicks and tidies the wires around each. A placed line
// is edited by dragging its end grips, optionally dragging the wires attached
// at that end along, and its pen is set in the line pane, optionally for
// every wire of its net.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "schematic/drag_utils.h"
#include "schematic/drawing_object.h"

class CDrawLine : public CDrawingObject {
 public:
  // The routing state of the wire being drawn, shared by all lines and kept
  // with the wire-drawing pane: the mode is 127 (orthogonal); `bend` is 0
  // before a bend is chosen, 1 for the horizontal leg first (corner at x2,
  // y1), 2 for the vertical leg first (corner at x1, y2).
  struct Routing {
    int32_t routingMode = 127;
    int32_t bend = 0;
  };
  // The two options of the line pane: "普通样式" (draw with the colour
  // table's pen) and "应用网络" (apply a pen to the whole net).
  struct PaneOptions {
    int32_t normalStyle = 1;
    int32_t applyToNet = 1;
  };
  static Routing routing;
  static PaneOptions paneOptions;

  // A wire or graphic line takes the sheet's default line style of its
  // type; a bus draws with the colour table's pen.
  CDrawLine(CKestrolinDoc* sheet, int32_t kind);
  CDrawLine(const CDrawLine& other) = default;

  // "WIRE" for 19, "BUS" for 20, "LINE" for any other kind.
  static std::wstring_view XmlName(int32_t kind);
  // The hit test of a segment: a rectangle that is a single point hits
  // within .01 of the segment; any other rectangle when the segment meets it.
  static bool SegmentIntersectsRect(Point a, Point b, double left, double right, double top,
                                    double bottom);
  // A new line of this one's kind and pen from `a` to `b`, not yet on the
  // sheet.
  std::unique_ptr<CDrawLine> NewPiece(Point a, Point b) const;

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
  bool PlaceFinish(Point snapped, Point raw) override;
  void PlaceDragRelease(Point snapped, Point raw) override;
  bool CanScaleAsBox() const override;
  int32_t GetContextMenuId() const override;
  // 1 on the grip of point 1, 2 on that of point 2, else -1.
  int32_t HandleAt(Point p) const override;
  void MoveHandle(int32_t handle, Point& delta) override;
  int32_t HitCode(Point p) const override;
  void ApplyDefaults() override;
  CDrawingObject* CommitCopy() override;
  int32_t GetPlaceCommand() const override;

  int32_t kind;
  // 1: drawn with the colour table's pen of its kind and written without a
  // style; 0: drawn with its own line style.
  int32_t useColourTable = 0;
  int16_t styleIndex = 0;
  // The first press of the placement was released within the drag
  // threshold: points are now set by clicks.
  int32_t clickMode = 0;
  // The live end of the wire being drawn has snapped to a connection, and
  // that connection needs a junction dot.
  int32_t endHits = 0;
  int32_t endNeedsJunction = 0;
  // 1 while the line is the single selected object shown in its pane; 0
  // while it is the drawing tool.
  int32_t editing = 0;
  LineEndDrag startDrag;
  LineEndDrag endDrag;
  // The net the net builder last gave the wire.
  int32_t netNumber = 0;

 private:
  // While drawing: the first click has happened.
  bool InProgress() const { return !awaitingFirstClick; }
  // The corner of the current bend, when there is one.
  bool Corner(Point& corner) const;
  void UpdateBend();
  // `raw` snapped to connections and wires; stores the hit results.
  Point SnapEnd(Point raw);
  // Commits point 1 to point 2 as a new line and tidies the wires around it.
  void CommitSegment();
  // Gives this wire's pen to every other wire of its net on the sheet.
  void ApplyPenToNet();
  // Style, width and colour of the pen the line draws with.
  void GetPen(int32_t& style, int32_t& width, COLORREF& colour) const;
};
