// The base of every object a sheet holds (wires, buses, junctions, labels,
// texts, pins, power symbols, marks, boxes, polygons, notes, pictures, placed
// components) and of the editor's transient tools.
//
// Its first virtual operations are the host interface ICOMPONENT that a
// simulation model sees for its component, in the contract's order; the base
// answers those that concern its own geometry and picture, and "nothing
// found" to the rest, which the placed component overrides. After them come
// the drawing-object operations: copying, file elements, hit tests, drawing,
// placement, moving, rotation, properties and undo notification.
//
// The base also carries, each made when first needed, the pin records and
// pre-set data of a placed component (schematic/component_records.h) and the
// host state the simulation host fills for it (schematic/host_state.h). The
// strings that PINSTATE and PRODATA records point to belong to the host and
// are neither copied nor freed here.
#pragma once

#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "schematic/component_records.h"
#include "schematic/drawing_records.h"
#include "schematic/geometry.h"
#include "schematic/host_state.h"
#include "schematic/lazy_part.h"
#include "schematic/pin_data.h"
#include "sdk/icomponent.h"

class CContext;
class CKestrolinDoc;
class CStream;
class CXMLReader;
class CXMLWriter;
struct HostServices;

// The host interface is the first part of every drawing object.
using CDrawingObjectBase = ICOMPONENT;

// An object's own pen and fill (fill style -1: no fill).
struct OwnStyle {
  PENDATA pen{0, 1, 0};
  FILLDATA fill{-1, 0};
};

// The cursor of an object's connection-point iteration: BeginConnectionPoints
// once, then NextConnectionPoint until it answers false; after each true
// answer `point` holds the next connection point in sheet coordinates.
struct ConnectionCursor {
  Point point{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  // Used by kinds that walk a cached array.
  uintptr_t position = 0;
  uintptr_t end = 0;
  int32_t count = 0;  // points delivered so far
};

// Answers of HitCode: -1 nothing, 0 to 7 a box handle (top-left, top-right,
// bottom-right, bottom-left, top, right, bottom, left), 8 a line end or
// polygon vertex grip, 11 the body.
inline constexpr int32_t kHitNothing = -1;
inline constexpr int32_t kHitGrip = 8;
inline constexpr int32_t kHitBody = 11;

// Draw modes: normal colours; selected; the sheet's highlighted object.
inline constexpr int32_t kDrawNormal = 0;
inline constexpr int32_t kDrawSelected = 1;
inline constexpr int32_t kDrawHighlighted = 2;

// Events of OnDocumentChange: the object entered the sheet, is leaving it,
// or its state was (or is about to be) replaced.
inline constexpr int32_t kDocumentAdded = 0;
inline constexpr int32_t kDocumentRemoved = 1;
inline constexpr int32_t kDocumentReplaced = 2;

// How codes of Rotate.
inline constexpr int32_t kRotateCounterClockwise = 2;
inline constexpr int32_t kRotateClockwise = 3;
inline constexpr int32_t kRotateMirror = 4;

class CDrawingObject : public CDrawingObjectBase {
 public:
  using PinTable = HostPinTable;

  explicit CDrawingObject(CKestrolinDoc* owner);
  // Every field copied, containers element by element; the sheet is shared.
  // The copy starts with no component graphics (empty graphic groups and
  // dynamic graphics, no frames) and no loaded picture: those belong to the
  // running model of the source.
  CDrawingObject(const CDrawingObject& other);
  CDrawingObject& operator=(const CDrawingObject&) = delete;

  // Takes over every base field of `other` with the copy constructor's rules;
  // this object keeps its own component graphics and picture. Nothing happens
  // when `other` is this object.
  void CopyBaseState(const CDrawingObject& other);

  // --- ICOMPONENT: the host interface (drawing_object_host_defaults.cpp) ---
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
  BOOL PlaySoundByName(LPCWSTR name, INT flags) override;
  BOOL PlaySoundById(INT id, INT flags) override;
  BOOL PlayLoopByName(LPCWSTR name) override;
  BOOL PlayLoopById(INT id) override;
  BOOL StopSound() override;
  BOOL StopSoundWith(INT flags) override;
  BOOL LoadImageByName(LPCWSTR name) override;
  BOOL LoadImageById(INT id) override;
  COLORREF GetImagePixel(INT x, INT y) override;
  void Reserved() override;
  void BeginFrame() override;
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
  POINT2D GetFirstPoint() override;
  POINT2D GetSecondPoint() override;
  POINT2D GetExtent() override;
  BOOL GetGroupRect(INT group, double size[2]) override;
  BOOL GetCurrentGroupRect(double size[2]) override;
  void GetGroupPositionOf(INT group, double position[2]) override;
  POINT2D GetGroupPosition(INT group) override;
  void GetCurrentGroupPositionOf(double position[2]) override;
  POINT2D GetCurrentGroupPosition() override;
  void GetCorners(double first[2], double second[2]) override;
  BOOL GetLastChildCorners(double first[2], double second[2], BOOL withOffset) override;
  BOOL PtInComponent(const double point[2]) override;
  void Reserved2() override;
  void Reserved3() override;
  LPCWSTR GetFolderPath(LPCWSTR subfolder, BOOL forwardSlashes) override;
  void Reserved4() override;
  INT GetPeriodInterval() override;
  BOOL PopProData(PRODATA* out, BOOL keep) override;
  BOOL PushProData(const PRODATA* record) override;
  BOOL PeekInputRecord(INPUTRECORD* out) override;
  void SetModelTables(const ITEMLIST* registers, const ITEMLIST* memory,
                      const ITEMLIST* instructions) override;
  void AddRunLog(LPCWSTR line) override;
  void AddInfoLog(LPCWSTR line) override;
  LPWSTR AnsiToWide(LPCSTR text) override;
  LPSTR WideToAnsi(LPCWSTR text) override;
  BOOL IsSameText(LPCWSTR a, LPCWSTR b) override;
  BOOL GetPinByNumber(PINSTATE* out, LPCWSTR number) override;
  BOOL GetPinByName(PINSTATE* out, LPCWSTR name) override;
  BOOL IsPinHigh(const PINSTATE* pin) override;
  BOOL IsPinLow(const PINSTATE* pin) override;
  BOOL IsRisingEdge(const PINSTATE* pin) override;
  BOOL IsFallingEdge(const PINSTATE* pin) override;
  BOOL IsPinEdge(const PINSTATE* pin) override;
  BOOL IsInputChanged() override;
  void AcceptPeriodicSamples() override;
  BOOL ReadPin(BYTE* level, PINSTATE* pin) override;
  BOOL ReadPinOfKind(BYTE* level, PINSTATE* pin, const PINSTATE* controller, BYTE kind) override;
  BOOL ReadPinByController(BYTE* level, PINSTATE* pin, const PINSTATE* controller) override;
  BOOL ReadPinKind4(BYTE* level, PINSTATE* pin) override;
  BOOL ReadPinKind2(BYTE* level, PINSTATE* pin) override;
  BOOL ReadPinKind0(BYTE* level, PINSTATE* pin) override;
  BOOL GetPinDefaultLevel(BYTE* level, const PINSTATE* pin) override;
  BOOL GetPinElecType(BYTE* type, const PINSTATE* pin) override;
  BOOL IsRemotePin(BYTE* usable, const PINSTATE* pin, BOOL platformLimit) override;
  BOOL ReadBus(UINT64* bits, PINLIST* bus) override;
  BOOL ReadBusOfKind(UINT64* bits, PINLIST* bus, const PINSTATE* controller, BYTE kind) override;
  BOOL ReadBusByController(UINT64* bits, PINLIST* bus, const PINSTATE* controller) override;
  BOOL ReadBusKind4(UINT64* bits, PINLIST* bus) override;
  BOOL ReadBusKind2(UINT64* bits, PINLIST* bus) override;
  BOOL ReadBusKind1(UINT64* bits, PINLIST* bus) override;
  BOOL GetBusDefaultLevels(UINT64* bits, PINLIST* bus) override;
  BOOL GetBusElecTypes(BYTEVECTOR* types, PINLIST* bus) override;
  BOOL GetBusRemoteMask(UINT64* bits, PINLIST* bus, BOOL platformLimit) override;
  void QueuePinSample(PINSTATE* pin) override;
  void SetPinLevel(PINSTATE* pin, BYTE level) override;
  void QueuePinLevel(PINSTATE* pin) override;
  void SetBusLevels(PINLIST* bus, UINT64 bits) override;
  void QueueBusLevels(PINLIST* bus) override;
  void QueuePinMode(PINSTATE* pin, BYTE value) override;
  void QueueBusMode(PINLIST* bus, BYTE value) override;
  void QueuePinOption(PINSTATE* pin, BYTE value) override;
  PINNODE* AddPinToList(PINLIST* bus, PINSTATE* pin) override;
  void SetPinHigh(PINSTATE* pin) override;
  void SetPinLow(PINSTATE* pin) override;
  void QueueDelay(INT count) override;
  void QueueLongDelay(INT count) override;
  void QueueModuleFlag(BOOL flag) override;
  void QueuePortMask(PINLIST* bus) override;
  void Reserved5() override;
  void QueueModuleWord(UINT64 value, BOOL zero) override;
  void Reserved6() override;
  void Reserved7() override;
  void Reserved8() override;
  void Reserved9() override;
  INT IsReady() override;
  INT IsReady2() override;
  BOOL GetAcceptPeriodic() override;
  void ClearPinTables() override;
  void AddPinData(const PINDATA& pin) override;
  void SetPinData(const PINDATA* pins, INT count) override;
  BOOL HasRemotePin(LPCWSTR number) override;
  INT Reserved10() override;
  ITEMLIST GetRegisterTable() override;
  ITEMLIST GetMemoryTable() override;
  ITEMLIST GetInstructionTable() override;
  void ResizeRegisterTable(ITEMLIST* list, INT rows) override;
  void Reserved11() override;
  void Reserved12() override;
  BOOL PopRunLog(LPWSTR* out) override;
  BOOL PopInfoLog(LPWSTR* out) override;
  void* AppendInputRecord(const INPUTRECORD* record) override;

  // --- The drawing-object operations ---
  virtual void* GetUserData() const;
  virtual void SetUserData(void* data);
  // A copy of the same class.
  virtual std::unique_ptr<CDrawingObject> Clone() const;
  virtual ~CDrawingObject();
  // How many drawing objects have been destroyed so far, on any thread.
  static uint64_t DestroyedCount();
  // The object has saved pre-set data rows.
  virtual bool HasPresetData() const;
  virtual int32_t GetRunInfo() const;
  virtual int32_t GetSimAllow() const;
  // The object names a model library file.
  virtual bool HasSimModel() const;
  // Reads the body of a record of an older binary file; answers the byte
  // count of the last read.
  virtual int LoadBinary(CStream& stream);
  // Writes the object's file element; must give the same bytes for the same
  // state on every machine and in every locale, as IsEqual compares them.
  virtual void WriteXml(CXMLWriter& writer) const;
  // What IsEqual compares of the file element: WriteXml's bytes, less the
  // pre-set rows, which it compares as records.
  virtual void WriteComparableXml(CXMLWriter& writer) const;
  virtual void ReadXml(CXMLReader& reader);
  virtual void BeginConnectionPoints(ConnectionCursor& cursor) const;
  virtual bool NextConnectionPoint(ConnectionCursor& cursor) const;
  // 0 on the object, 100 off it.
  virtual double DistanceTo(Point p) const;
  // Whether the box meets the rectangle: inclusive at the edges given by
  // point 1, exclusive at those given by point 2.
  virtual bool IntersectsRect(double left, double right, double top, double bottom) const;
  virtual bool IsInsideRect(double left, double right, double top, double bottom) const;
  virtual bool HasProperties() const;
  virtual std::wstring GetDisplayName() const;
  virtual int32_t GetType() const;
  // Marks the resource-table entries the object refers to before a sheet is
  // written.
  virtual void MarkResourcesUsed() const;
  virtual std::wstring GetModelFile() const;
  // The object's text when it contains `searched`, else empty.
  virtual std::wstring MatchText(const std::wstring& searched) const;
  // Shows the object in its property pane; `flag` as the caller passes it.
  virtual void ShowProperties(int32_t flag);
  virtual void RefreshProperties();
  // kDocumentAdded, kDocumentRemoved or kDocumentReplaced.
  virtual void OnDocumentChange(int32_t event);
  // Asks the sheet's views to repaint the object's box, erasing the
  // background when `flag` is not 0.
  virtual void Invalidate(int32_t flag);
  virtual void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState);
  virtual void DrawSelection(CContext& context);
  virtual void Move(Point delta);
  // The placement protocol: the view hands the current tool every pointer
  // position, snapped to the grid and raw.
  virtual void PlaceMove(Point snapped, Point raw);
  // Answers whether the selection changed.
  virtual bool PlaceClick(Point snapped, Point raw);
  virtual void PlaceClickFinish(Point snapped, Point raw);
  // Answers whether the object stays the current tool.
  virtual bool PlaceFinish(Point snapped, Point raw);
  virtual void PlaceDragRelease(Point snapped, Point raw);
  virtual bool CanScaleAsBox() const;
  virtual void ApplyEditCommand(int32_t command, Point p);
  virtual void CompletePlacement(Point p);
  virtual int32_t GetContextMenuId() const;
  virtual int32_t HandleAt(Point p) const;
  // Drags a grip by `delta`; a kind may correct the delta in place (to keep
  // an end on the grid, or to tell which way the box grew).
  virtual void MoveHandle(int32_t handle, Point& delta);
  virtual int32_t GetCursorCode(Point p) const;
  virtual int32_t HitCode(Point p) const;
  // Re-applies the sheet's default attributes of the object's type.
  virtual void ApplyDefaults();
  // Makes a new object of the same kind with this object's state and adds it
  // to the sheet, which then owns it; while the sheet suppresses adding the
  // copy stays detached and belongs to the caller. The base makes nothing.
  virtual CDrawingObject* CommitCopy();
  // Turns both points about `centre`: kRotateCounterClockwise,
  // kRotateClockwise (as seen on the screen, y growing downward) or
  // kRotateMirror (about the vertical through the centre); other codes
  // change nothing.
  virtual void Rotate(Point centre, int32_t how);
  virtual bool IsOrigin() const;
  // The object has nothing worth keeping.
  virtual bool IsEmpty() const;
  virtual int32_t GetPlaceCommand() const;
  // The same corner points (within 0.001) and the same file element.
  virtual bool IsEqual(const CDrawingObject& other) const;
  virtual bool IsDifferent(const CDrawingObject& other) const;
  // The saved and the current pre-set data rows.
  virtual std::list<PRODATA> GetSavedProData() const;
  virtual std::list<PRODATA> GetProData() const;
  // Empties the current rows, and the saved ones when `both` is not 0.
  virtual void ClearProData(int32_t both);
  // Appends the row to the current and to the saved rows.
  virtual void AddProData(const PRODATA& record);
  // The current and the saved rows become `records` (the caller keeps its
  // notes: the rows get copies of them).
  virtual void SetProData(PresetRows records);
  // The current rows become copies of the saved ones.
  virtual void ResetProData();
  virtual void SetLineStyleIndex(uint16_t index);
  virtual void SetFillStyleIndex(uint16_t index);
  virtual void SetTextAndColor(const TEXTDATA& text);
  virtual uint16_t GetLineStyleIndex() const;
  virtual uint16_t GetFillStyleIndex() const;
  // Kinds with a text fill `out` with a newly allocated copy of it.
  virtual bool GetTextAndColor(TEXTDATA& out) const;
  virtual bool GetPenRecord(PENDATA& out) const;
  virtual bool GetBrushRecord(FILLDATA& out) const;
  // Rebuilds what the object needs before its model is loaded; the base
  // builds the pin tables.
  virtual void PrepareForRun();

  // --- The host's own side of the simulation services (simulation/) ---
  // Fill the pin table, the name map and the two remote maps one entry at a
  // time; an entry that exists already is kept.
  void AddPinState(std::wstring_view number, std::wstring_view controller, int32_t level,
                   int32_t previous);
  void AddPinAlias(std::wstring_view name, std::wstring_view number);
  void SetPinRemoteNumber(std::wstring_view number, int32_t remote);
  void MapRemoteToPin(int32_t remote, std::wstring_view number);
  // The pin tables of a run, made from the pin data when the run starts
  // (PrepareForRun): each pin's state at its default level, its name, its
  // remote pin number and the way back, the first pin of a number, name or
  // remote pin winning.
  void BuildPinTables();
  // Drops the pin tables when the run has ended.
  void ReleasePinTables();
  // The pass before a step cycle: clears the inputs-changed flag, applies
  // every sample of the snapshot (pin number -> kind, level and, for kind 8,
  // the controller's pin number) to the pin table, and sets the flag when it
  // applied any. Samples for pins the table lacks are passed over.
  void ApplyInputSnapshot(const PinTable& snapshot);
  // The queue of received snapshots, under the sheet's input lock (the
  // caller holds it): the decode thread appends, the step thread takes the
  // oldest before a cycle. While nothing takes them (a paused run) the queue
  // keeps only the newest kQueuedSnapshotLimit.
  static constexpr size_t kQueuedSnapshotLimit = 4096;
  void QueueInputSnapshot(PinTable snapshot);
  bool TakeInputSnapshot(PinTable& out);
  // Gives the component the services of a run, null at its end.
  void SetHostServices(HostServices* services);
  // Frees every string the host operations handed to the model; called once
  // the model has been deleted.
  void ReleaseHostTexts();
  // The reference designator, as GetReference answers it to a model.
  std::wstring ReferenceText();

  // The host state, made when first asked for (from any thread).
  HostState& Host() const { return host_.Get(); }
  // The host state when it has been made; null otherwise.
  HostState* HostIfAny() const { return host_.IfAny(); }

  // The component records: empty ones for an object that has none.
  const ComponentRecords& Records() const;
  // The component records, made when missing (from any thread).
  ComponentRecords& WritableRecords() { return records_.Get(); }

  // The members below are ordered so that the many objects of a sheet carry
  // no padding between them.
  // The owner sheet, not owned.
  CKestrolinDoc* document;
  // Free for the owner; graphics added as frame markers carry -1.
  void* userData = nullptr;
  // Added to the object when it is drawn as a child graphic of a component.
  Point offset;
  // The corner points; not ordered.
  Point point1;
  Point point2;
  // The object's own pen and fill, as GetPenRecord and GetBrushRecord answer.
  OwnStyle ownAttributes;
  int32_t runInfo = 0;  // XML run_info: the model's info log is kept
  int32_t simAllow = 1;  // XML sim_allow: the object takes part in a simulation
  // The run state last passed to Draw (1: stopped).
  int32_t lastRunState = 1;
  // Placement has not had its first click yet.
  bool awaitingFirstClick = false;

 protected:
  // The constant empty string that the string operations of the host
  // interface answer for a missing property; never freed.
  static LPWSTR EmptyHostText();
  // Takes back a string that a string operation of the host interface
  // answered: one handed out through handedTexts is freed, the constant
  // empty string is not.
  std::wstring TakeHostText(LPWSTR text);

  // Adds a copy made by CommitCopy to the sheet and answers it: owned by the
  // sheet, or by the caller while the sheet suppresses adding (and when the
  // object has no sheet).
  CDrawingObject* CommitToSheet(std::unique_ptr<CDrawingObject> copy);

 private:
  // The fields that copies take over.
  void CopyFields(const CDrawingObject& other);
  // The pool of the texts the component records point to, made when
  // missing.
  HostStringPool& HostStrings();

  LazyPart<HostState> host_;
  LazyPart<ComponentRecords> records_;
};
