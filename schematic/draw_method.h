// A component placed on a sheet: an instance of one of the sheet's symbol
// definitions, drawn at a position with an orientation, x and y scales and
// one of the symbol's parts, carrying its own named fields, its per-pin
// records, its pre-set data and, while a simulation runs, the frames its
// model draws.
//
// The component does not copy its symbol's drawing: it borrows the part
// drawing the definition prepares and maps between symbol and sheet
// coordinates itself. Point 1 is the symbol's origin on the sheet; point 2
// is point 1 plus the turned, scaled size of the part.
//
// Files: draw_method.cpp (the class, geometry, drawing and the frames of a
// running model), draw_method_fields.cpp (field layout and pin records),
// draw_method_edit.cpp (hit tests, handles, placing, turning, connection
// points, anchor), draw_method_file.cpp (the SYMBOL element and the older
// binary records).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "document/symbol_record.h"
#include "schematic/component_field.h"
#include "schematic/drawing_object.h"

class CFrameCallLog;
// Orders texts by their UTF-16 code units, as the pin numbers of net hints
// are ordered in files.
struct Utf16Less {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};

class CDrawMethod : public CDrawingObject {
 public:
  // The most frames a model's EndFrame leaves queued while the view does
  // not paint them.
  static constexpr int64_t kQueuedFrameLimit = 8;

  // A component being placed from the sheet's symbol `symbolIndex`: fields
  // from the symbol, laid out, and one pin record per pin of part 0.
  CDrawMethod(CKestrolinDoc* sheet, int16_t symbolIndex, uint8_t orientation);
  // A component about to be read from a file.
  explicit CDrawMethod(CKestrolinDoc* sheet);
  CDrawMethod(const CDrawMethod& other);
  // Deletes the frames of a running model that are still queued.
  ~CDrawMethod() override;

  std::unique_ptr<CDrawingObject> Clone() const override;
  // Field 3 (the model library file) is not empty.
  bool HasSimModel() const override;
  // The record of kind 50.
  int LoadBinary(CStream& stream) override;
  void WriteXml(CXMLWriter& writer) const override;
  void WriteComparableXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // The sheet positions of the part's pins (hidden power pins of design
  // sheets left out), computed once and kept until the geometry changes.
  void BeginConnectionPoints(ConnectionCursor& cursor) const override;
  bool NextConnectionPoint(ConnectionCursor& cursor) const override;
  // Measured on the symbol's drawing in symbol units; 0 on a drawing object
  // or a shown field text, 100 more than 10 units off the box.
  double DistanceTo(Point p) const override;
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  bool HasProperties() const override;
  // Shows the component in the component pane.
  void ShowProperties(int32_t flag) override;
  void RefreshProperties() override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  // Font 1, the symbol definition and what every part of its drawing refers
  // to, shown or not.
  void MarkResourcesUsed() const override;
  std::wstring GetModelFile() const override;
  // The value of the first field that contains `searched`.
  std::wstring MatchText(const std::wstring& searched) const override;
  // The box (margin 10) and every shown field text (margin 5), even for a
  // degenerate box.
  void Invalidate(int32_t flag) override;
  // The part drawing through the component's transform, while running the
  // model's oldest finished frame, then the shown field texts.
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  void DrawSelection(CContext& context) override;
  void Move(Point delta) override;
  // Follows the pointer with point 1. With the pointer on the page the
  // component (its box and shown field texts) stays whole on the page: at
  // an edge it would cross, it rests against the edge instead.
  void PlaceMove(Point snapped, Point raw) override;
  // Commits a copy and gives the wires ending on its pins their junctions.
  bool PlaceClick(Point snapped, Point raw) override;
  // A resize grip (0-7) of a scalable component, or 1000 + the index of the
  // shown field whose text is under `p`; -1 elsewhere.
  int32_t HandleAt(Point p) const override;
  // Moves a field text (handles from 1000) or resizes by scaling.
  void MoveHandle(int32_t handle, Point& delta) override;
  int32_t HitCode(Point p) const override;
  CDrawingObject* CommitCopy() override;
  // Turns the box about `centre` (only the orientation about (0, 0)) and
  // lays the fields out again.
  void Rotate(Point centre, int32_t how) override;
  int32_t GetPlaceCommand() const override;

  // --- The host interface a model sees of its component (simulation/) ---
  // Properties are the fields, found by name (ignoring case) or by id, the
  // first that matches; the typed reads take only a field of their value
  // kind (host_properties.cpp).
  LPWSTR GetPropertyString(LPCWSTR name) override;
  LPWSTR GetPropertyStringById(INT id) override;
  BOOL GetPropertyDecimal(LPCWSTR name, INT* value) override;
  BOOL GetPropertyDecimalById(INT id, INT* value) override;
  BOOL GetPropertyBool(LPCWSTR name, INT* value) override;
  BOOL GetPropertyBoolById(INT id, INT* value) override;
  BOOL GetPropertyHex(LPCWSTR name, INT* value) override;
  BOOL GetPropertyHexById(INT id, INT* value) override;
  LPWSTR GetReference() override;
  LPWSTR GetComponentName() override;
  INT FindProperty(LPCWSTR name) override;
  INT FindPropertyById(INT id) override;
  INT GetPropertyCount() override;
  // A model's frames: clones of the symbol's graphic groups and single
  // objects (rectangles, ellipses, poly-lines, texts) in the current drawing
  // attributes, appended to the dynamic display list on the display thread
  // (host_drawing.cpp).
  void* EndFrame() override;
  void DrawGroup(INT group, const PENDATA* pen, const FILLDATA* fill, const TEXTDATA* text,
                 double dx, double dy) override;
  void DrawGroupWithText(INT group, const TEXTDATA* text, double dx, double dy) override;
  void DrawGroupFilled(INT group, const FILLDATA* fill, double dx, double dy) override;
  void DrawGroupWithPen(INT group, const PENDATA* pen, double dx, double dy) override;
  void DrawGroupAt(INT group, double dx, double dy) override;
  void SetLineColor(COLORREF color) override;
  void SetLineWidth(INT width) override;
  void SetLineStyle(INT style) override;
  void SetFillColor(COLORREF color) override;
  void SetFillStyle(INT style) override;
  void SetFont(const LOGFONTW* font) override;
  void SetFontFace(LPCWSTR face) override;
  void SetFontSize(INT points) override;
  void SetFontBold(BOOL bold) override;
  void SetFontItalic(BOOL italic) override;
  void SetFontUnderline(BOOL underline) override;
  void SetFontHeight(INT height) override;
  void SetFontWidth(INT width) override;
  void* AddRectangle(const double corners[4], const double offset[2]) override;
  void* AddRectangleAt(double x1, double y1, double x2, double y2, double dx,
                       double dy) override;
  void* AddEllipse(const double corners[4], const double offset[2]) override;
  void* AddEllipseAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
  void* AddLine(const double ends[4], const double offset[2]) override;
  void* AddLineAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
  void AddPolygon(POINT2DVECTOR points, const double position[2]) override;
  void* AddText(double x, double y, double dx, double dy, LPCWSTR text, INT direction) override;
  BOOL GetGroupRect(INT group, double size[2]) override;
  BOOL GetCurrentGroupRect(double size[2]) override;
  void GetGroupPositionOf(INT group, double position[2]) override;
  POINT2D GetGroupPosition(INT group) override;
  void GetCurrentGroupPositionOf(double position[2]) override;
  POINT2D GetCurrentGroupPosition() override;
  BOOL GetLastChildCorners(double first[2], double second[2], BOOL withOffset) override;
  // Builds the pin tables and the graphic groups before the model is loaded.
  void PrepareForRun() override;
  // The group map: for every part of the symbol, a copy of the part's
  // drawing on this component's sheet, by part number.
  void BuildGraphicGroups();

  // Mode 0: every pin record takes the reference; other modes: one new
  // record per pin of the part drawing.
  virtual void RebuildPinData(int32_t mode);
  virtual void CopyReferenceToPins();
  // The part drawing into `objects` and the scaled, unturned size (W', H')
  // into `size`; re-derives point 2 and empties the connection-point cache.
  // False, changing nothing, when the symbol has no drawing to give.
  virtual bool GetPartExtent(Point& size, DrawingObjectList& objects, int32_t ignored);
  // The symbol's anchor for the part, else the leftmost (then topmost) pin,
  // else the box centre; snapped to the sheet's grid.
  virtual Point GetAnchor(Point& out);
  virtual bool HasNoSymbol() const;
  // The reference becomes the symbol's reference prefix (before its last
  // "?") followed by `number`.
  virtual void NumberReference(int32_t number);
  virtual bool IsUpright() const;

  // The sheet's symbol definition whose index is symbolId, else the table's
  // placeholder; null while the sheet has no symbol table.
  CSymbolRecord* GetSymbol() const;
  Point SymbolToSheet(Point p) const;
  // The inverse of SymbolToSheet.
  Point SheetToSymbol(Point q) const;
  // Point 2 from the part, and the field texts laid out below an upright
  // component or right of a turned one.
  void UpdateLayout();
  // Where point 1 of the component being placed goes for the grid point
  // `at` under the pointer `pointer`: `at`, or, with the pointer on the
  // page, the nearest point that keeps the component whole on the page.
  Point KeptOnPage(Point at, Point pointer) const;
  // What field `index` draws: empty when hidden or when it has no such
  // field.
  std::wstring GetFieldText(size_t index) const;
  // The text box of shown field `index`: x from fx to fx + w, y from fy - h
  // to fy.
  WorldRect FieldTextBox(size_t index) const;
  // The older records of kinds 21, 26 and 27.
  int LoadBinaryV1(CStream& stream);
  int LoadBinaryV2(CStream& stream);
  int LoadBinaryV3(CStream& stream);

  // The frames a running model draws on the display thread while Draw
  // consumes them on the user-interface thread: both sides go through
  // these, which hold the component's frame lock.
  // Appends a graphic of the frame being drawn; the component owns it.
  void AppendFrameGraphic(std::unique_ptr<CDrawingObject> graphic);
  // Appends a graphic of a group to the frame being drawn.
  void AppendGroupGraphic(const FrameGraphic& graphic);
  // Ends the frame with `marker` (whose userData the caller set negative)
  // and counts it.
  void AppendFrameMarker(std::unique_ptr<CDrawingObject> marker);
  int64_t GetFrameCount() const;
  // Deletes every complete frame of a running model and the copies kept to
  // draw group graphics, leaving an unfinished frame; for the end of a run, when no thread
  // draws any more.
  void DiscardCompleteFrames();
  // The model is drawing a frame it has not ended yet.
  bool IsDrawingFrame() const;
  // From now on the model's group drawing calls are logged frame by frame
  // (every frame kept when `keepEvery`, else the last), for a tool's
  // listing; set before the run starts. The log is this component's own: a
  // copy does not take it.
  void RecordFrameCalls(bool keepEvery);
  // Null while no calls are recorded.
  CFrameCallLog* GetFrameCallLog() const { return frameCallLog.get(); }

  int16_t symbolId;
  // Filter handed to the symbol's objects: bit 0 pin connection marks, bit
  // 1 pin numbers, bit 2 pin names.
  uint32_t showOther;
  uint8_t part = 0;
  uint8_t rotate;  // an Orientation
  int32_t canScale = 0;
  int32_t showPower = 0;
  // Field 0 the component name, 1 the reference designator, 3 the model
  // library file name.
  std::vector<CComponentField> fields;
  double xScale = 1.0;
  double yScale = 1.0;
  // Sheet positions of the connection points; empty: not computed.
  mutable std::vector<Point> connectionPoints;
  // Pin number to the net number it had when the nets were last built.
  std::map<std::wstring, int32_t, Utf16Less> netHints;

 private:
  // The file element, with or without the pre-set rows.
  void WriteElement(CXMLWriter& writer, bool withPresetRows) const;
  // The part's unscaled size (W, H); (0, 0) without a symbol.
  Point PartSize() const;
  // The part drawing, borrowed from the symbol; empty without one.
  DrawingObjectList PartDrawing() const;
  // Draws the model's oldest finished frame, dropping the one before.
  void DrawFrame(CContext& context, int32_t mode);
  // Deletes the objects of the oldest frame, its marker included, and counts
  // it off; the caller holds frameLock.
  void DropOldestFrame();
  // The value of field `index`, empty when there is no such field.
  std::wstring FieldValue(size_t index) const;
  // Reads the part common to kinds 21, 26 and 27 after the strings.
  int LoadLegacyBody(CStream& stream, const std::wstring& name, const std::wstring& other,
                     const std::wstring& reference);
  // What every reader does last: the stored symbol index mapped (the
  // placeholder 0 without one), point 2 derived.
  void FinishRead(std::optional<int16_t> storedIndex);

  // Guards dynamicGraphics, frameCount and the copies kept to draw them.
  mutable std::mutex frameLock;
  // The size of each graphic group's part, kept with the group map.
  std::map<int32_t, Point> groupSizes;
  std::unique_ptr<CFrameCallLog> frameCallLog;
};
