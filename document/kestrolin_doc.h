// One schematic sheet: it owns its objects in drawing order and their
// resource tables, and tells the views of the design document that owns it
// what to repaint.
//
// It also holds the selection, the current tool the view feeds pointer
// events to, the operation log of undo and redo, the sheet's options,
// colours, page settings, grid and view transform, and the two locks the
// simulation takes around the models' calls and the components' input
// queues. Everything but those locks is used on the user-interface thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "document/design_options.h"
#include "document/sheet_index.h"
#include "document/sheet_settings.h"
#include "document/undo_step.h"
#include "schematic/drawing_records.h"
#include "schematic/geometry.h"
#include "schematic/grid_setting.h"
#include "schematic/pin_data.h"
#include "schematic/view_transform.h"

class Canvas;
class CContext;
class CDrawingObject;
class CDrawMethod;
class DrawingWindow;
class CStream;
class CXMLReader;
class CXMLWriter;
class ISheetOwner;
struct LibraryEntry;

// The picture of a copied selection that the clipboard carries for other
// programs: an SVG drawing (sized in millimetres) and a PNG image of it at
// one pixel per internal unit.
struct SheetPicture {
  std::vector<uint8_t> svg;
  std::vector<uint8_t> png;
};

class CKestrolinDoc {
 public:
  using ObjectList = std::list<std::unique_ptr<CDrawingObject>>;
  // Objects named without ownership, in drawing order.
  using ObjectRefs = std::vector<const CDrawingObject*>;

  // `owner` may be null: the sheet then notifies nobody.
  explicit CKestrolinDoc(ISheetOwner* owner);
  virtual ~CKestrolinDoc();
  CKestrolinDoc(const CKestrolinDoc&) = delete;
  CKestrolinDoc& operator=(const CKestrolinDoc&) = delete;

  virtual std::wstring GetName() const;
  // A null text sets the name empty.
  virtual void SetName(const wchar_t* text);
  // The element name of a sheet in design files.
  virtual std::wstring_view GetXmlElementName() const;
  virtual bool IsSymbolSheet() const;
  // Called by the view right after a paste.
  virtual void OnPasted();
  // Starts placing the entry's component: a new placed component of the
  // entry's symbol (registered in the sheet's symbol table) becomes the
  // current tool. Without symbol data the selection editor stays.
  virtual void BeginPlaceComponent(const LibraryEntry& entry);
  // Copies the drawing of the entry's symbol (part 0) onto the sheet, selected,
  // as one undo step, and makes a block placement of it the current tool.
  virtual void BeginPlaceSymbolContents(const LibraryEntry& entry);
  // The reference text of the sheet's "No Symbol Defined" definition.
  virtual std::wstring GetDefaultReference() const;

  // Appends the object on top and takes it from `object`; a null object, or
  // any while adding is suppressed, stays with the caller. Outside undo and
  // redo the addition is recorded. The caller invalidates.
  void AddObject(std::unique_ptr<CDrawingObject>& object);
  // Records the removal of the object at `position` and destroys it.
  void DeleteObject(ObjectList::iterator position);
  // Moves the selected objects, in drawing order, to the top or to the
  // bottom of the drawing order, recording each move.
  void BringSelectionToFront();
  void SendSelectionToBack();

  void Select(CDrawingObject* object);
  void Unselect(CDrawingObject* object);
  bool IsSelected(const CDrawingObject* object) const;
  // Invalidates and unselects every selected object.
  void ClearSelection();
  // Adds to the selection the objects the rectangle meets when corner 2 is
  // right of corner 1, else those wholly inside it; junctions are left out
  // while automatic junctions are on.
  void SelectInRect(Point corner1, Point corner2);

  // Asks the owner's views to invalidate the rectangle, erasing the
  // background when `erase` is not 0; with `edgesOnly`, its four sides one by
  // one. The paint index files again the objects drawn there.
  void InvalidateRect(double x1, double y1, double x2, double y2, int32_t erase, int32_t margin,
                      bool edgesOnly);
  // The area `object` draws on, margins included: what its Invalidate
  // would invalidate, gathered without telling anyone. None for an origin
  // mark, or when it invalidates nothing.
  std::optional<WorldRect> DrawnArea(CDrawingObject& object);
  // Ends the use of the current tool and makes `tool` (or none) current; a
  // placing tool starts a new undo step.
  void SetCurrentTool(std::unique_ptr<CDrawingObject> tool);
  // Makes a new selection editor the current tool.
  void SetEditTool();
  // The position of `object` in the object list; end() when absent.
  ObjectList::iterator Find(const CDrawingObject* object);
  // Asks the owner's views to refresh their frames' titles.
  void RefreshTitles();
  // Tells the owner's views `hint` (repaint everything, the cursor, the
  // origin): what they show may have changed.
  void UpdateAllViews(int32_t hint);
  // Marks the owning design modified and refreshes the titles: for settings
  // kept with the design that a dialog changed outside the undo log.
  void MarkDesignModified();
  // Width and height of `text` in the sheet's font `fontIndex` (the first
  // entry when none has it), measured at zoom 1 in internal units.
  WorldSize GetTextExtent(int16_t fontIndex, const std::wstring& text);
  // The average character width of the sheet's font `fontIndex` from its
  // text metrics, measured as GetTextExtent measures.
  double GetAverageCharWidth(int16_t fontIndex);
  // The font table's entry `fontIndex` (the first entry when none has it),
  // for a drawing context.
  LogFont GetFontOfIndex(int16_t fontIndex) const;
  // The window text is measured on (the main window); until one is set, an
  // offscreen image.
  void SetMeasuringWindow(DrawingWindow* window);

  // Undo log. RecordUndo records `object` (kind 0 added, 1 removed, 2
  // modified) before the change; kind 2 without an object records a save
  // point. What a step's modifications changed counts once they are made:
  // OpenStepChanged answers for the step still being recorded, and the
  // next step, an undo, a redo or a title refresh settles the design's
  // flag with it.
  void RecordUndo(int32_t kind, CDrawingObject* object);
  void RecordUndoForSelection();
  // Takes back steps until one changed something (exactly one step with
  // `singleStep`).
  void Undo(bool singleStep);
  // Re-applies steps until one changed something.
  void Redo();
  // Forgets the step at the position and every step after it.
  void TruncateRedo();
  // The next recording of the undo log begins a new step.
  void StartUndoStep();
  // Whether the step still being recorded (the last one, begun while the
  // log was at its end) has changed the sheet so far: an object added or
  // removed, or a recorded object that no longer writes as its copy. The
  // objects are compared once after each change the sheet hears of (a
  // repaint asked for, a title refresh, a recording, an undo or a redo):
  // asked again meanwhile, as every idle update of the window asks, it
  // answers what it found.
  bool OpenStepChanged() const;
  // After a change outside the log, or a save: no step of the log leads
  // back to a saved state any more, so undoing or redoing any of them
  // leaves the design modified.
  void ForgetSavedStates();

  // Writes the sheet element for `list` (this sheet's objects or part of
  // them). `full`: the name, details, symbol definitions and options too;
  // `selectedOnly`: only the selected objects; `withResources`: the
  // resource entries that any object of the list uses; `noOrigin`: no
  // origin, and origin marks among the objects. Errors of the writer and of
  // the stream propagate to the caller.
  void WriteSheetXml(CXMLWriter& writer, const ObjectRefs& list, bool full, bool selectedOnly,
                     bool withResources, bool noOrigin);
  // The sheet's objects, or its selected objects, in drawing order.
  ObjectRefs ListObjects(bool selectedOnly) const;
  // Reads a whole sheet element whose start tag the reader has returned and
  // appends its objects without recording them; the loaded state becomes a
  // save point. True when it read objects. On an error, reported through the
  // owner with its line, the objects read before it are kept as well, nothing
  // becomes a save point, and `failed` (when given) is set.
  bool ReadXmlFile(CXMLReader& reader, bool* failed = nullptr);
  // Reads a whole sheet from the stream's position, in the older binary
  // form or as a sheet element (ReadLegacySheet), the way ReadXmlFile does.
  bool ReadBinaryFile(CStream& stream, bool* failed = nullptr);

  // Sheet editing operations (sheet_editing.cpp).
  // Reads the sheet element in `stream` and adds its objects, selected and
  // recorded; false, adding nothing, when it cannot be read. The sheet's
  // simulation and remote-link options stay its own.
  bool PasteFromStream(CStream& stream);
  // Deletes the selected objects, then updates the junctions, merging the
  // wire pieces a removed junction separated.
  void DeleteSelection();
  // Deletes the selected objects in an undo step of their own. When the
  // step before brought exactly them onto the sheet and changed nothing
  // else, and their removal changes nothing else, the sheet is as it was
  // before that step: the design's flag is again what it was then.
  void TakeBackSelection();
  // Moves the selected objects and adds or removes junctions; records
  // nothing (the caller records the selection first).
  void MoveSelection(Point offset);
  // Replaces each selected component by copies of its part's graphics,
  // placed where the component showed them, and selects the copies.
  void ExplodeSelectedComponents();
  // Copies of the graphics of the component's displayed part, placed where
  // the component shows them (a pin's length scaled along its direction),
  // not added to the sheet.
  ObjectList PlacedPartGraphics(CDrawMethod& component);
  // The page frame and the rulers.
  void DrawSheetFrame(CContext& context);
  // The picture of the selection, with the junction dots on it and a margin
  // of 10 units, or, with nothing selected, of the whole page and its frame.
  // False, reported, when it cannot be made.
  bool CopyAsMetafile(SheetPicture& out);
  // Appends a junction at `p` and records it as added.
  void AddJunction(Point p);
  // The connection point or wire point nearest `p` within the snapping
  // range, with `found` 1; else `p` on the grid with `found` 0.
  // `junctionNeeded` is 1 when automatic junctions are on and more than one
  // connection meets at the point found.
  Point SnapToConnection(Point p, int32_t toObjects, int32_t toWires, int32_t& found,
                         int32_t& junctionNeeded);

  // The current tool, or null.
  CDrawingObject* GetCurrentTool() const { return tool.get(); }

  // Gives the sheet's components the pins of a pin assignment
  // (kestrolin_doc_pins.cpp): every object's pin data and pin tables are
  // emptied, then each record goes to the pin data of the placed component
  // it names (records naming none on this sheet are dropped); the next run
  // makes its pin tables from them. Only while no simulation runs.
  void ApplyPinAssignment(std::vector<PINDATA> pins);

  // Added to the trailing number of a pin's name or a text after each
  // placement, and to a pin's number.
  int32_t nameStep = 1;
  int32_t numberStep = 1;
  // The object the pointer is over, drawn highlighted; not owned.
  CDrawingObject* highlighted = nullptr;
  ISheetOwner* owner;
  std::wstring name;
  DesignOptions options;
  SheetSettings settings;
  // The zoom and scroll origin of the sheet's views.
  ViewTransform viewTransform;
  // The objects filed by where they draw, for repainting small areas;
  // declared before the objects so that it outlives them. Reordering the
  // objects without destroying one must Invalidate it.
  CSheetIndex paintIndex;
  // Drawing order: the first is drawn first.
  std::list<std::unique_ptr<CDrawingObject>> objects;
  // Ordered by address; every member is also in `objects`.
  std::set<CDrawingObject*> selection;
  // The index of the last applied undo step; 0: nothing to undo.
  uint32_t undoPosition = 0;
  std::vector<UndoStep> undoSteps;
  int32_t newStepPending = 0;
  // Non-zero while a recording, an undo or a redo runs.
  int32_t replayCounter = 0;
  // The step last begun by a recording, while it is the last applied one
  // and its effect on the design's flag is not settled; 0 when none.
  uint32_t openStep = 0;
  // While set, AddObject adds nothing: copies made meanwhile stay detached.
  int32_t addSuppressed = 0;
  // Makes the selection editor for SetEditTool in place of a CDrawEditItem
  // (tests put their stand-ins there).
  std::function<std::unique_ptr<CDrawingObject>(CKestrolinDoc&)> newEditTool;
  // Held by the simulation around the components' input queues, and around
  // the models' calls. A thread that waits for SimLock may have to stop
  // waiting: a model call that does not return holds it for good.
  std::recursive_mutex InputLock;
  std::recursive_timed_mutex SimLock;
  // Held while a running model's display thread adds entries to the resource
  // tables, and by whoever walks the tables while a model may add to them
  // (the view painting during a run).
  std::mutex resourceTableLock;
  GridSetting grid;

 private:
  // Appends what a loader read (`read`, which `gotObjects` says is not
  // empty) and makes it a save point unless an error stopped the loader.
  bool TakeLoadedObjects(ObjectList& read, bool gotObjects, bool error, bool* failed);
  ObjectList::iterator PositionAt(int32_t index);
  // The object at `index`, or null past the end.
  const CDrawingObject* ObjectAt(int32_t index) const;
  int32_t IndexOf(const CDrawingObject* object) const;
  // A detached copy made while adding is suppressed; null for kinds that
  // make none.
  std::unique_ptr<CDrawingObject> DetachedCopy(CDrawingObject& object);
  // Whether the steps up to the position hold a change since the last save
  // point.
  int32_t ChangedSinceSavePoint() const;
  // Whether an entry of `step` no longer matches the sheet: an addition or
  // a removal, or a snapshot that differs from the object at its index.
  bool StepChanged(const UndoStep& step) const;
  // Whether the step at the position added the selected objects, all of
  // them, and changed nothing else.
  bool StepAddedOnlySelection() const;
  // Sets the design's flag when the steps since the save point changed
  // something; the open step is then settled.
  void SettleModifiedFlag();
  // The objects that the open step recorded as modified and that are still
  // in the sheet, once each; none when a new step is pending.
  std::vector<CDrawingObject*> ObjectsOfOpenStep();
  // Advances the position to a new, empty step at the end of the log.
  void BeginStep();
  // Tells `object` of the recording and appends its snapshot to the step at
  // the position.
  void AppendEntry(int32_t kind, int32_t index, CDrawingObject& object);
  // Exchanges the document's modified flag with the step's mark.
  void ExchangeMark(UndoStep& step);
  // Removes the object at `position` from the sheet for undo or redo.
  void Discard(ObjectList::iterator position);
  // Applies one entry of a step; answers whether it changed something.
  bool ApplyEntry(UndoEntry& entry, bool reverse);
  // The context text is measured in, made on first use, with the font
  // `fontIndex` selected.
  CContext& MeasuringContext(int16_t fontIndex);

  std::unique_ptr<CDrawingObject> tool;
  DrawingWindow* measuringWindow = nullptr;
  std::unique_ptr<Canvas> measuringCanvas;
  std::unique_ptr<CContext> measuringContext;
  // While DrawnArea runs: the union of the areas gathered so far.
  std::optional<WorldRect>* gathered_ = nullptr;
  // Counts the changes the sheet has heard of, for OpenStepChanged.
  uint64_t changes_ = 0;
  // What OpenStepChanged found for the step and its entries after that
  // many changes.
  struct OpenStepAnswer {
    uint64_t changes;
    uint32_t step;
    size_t entries;
    bool changed;
  };
  mutable std::optional<OpenStepAnswer> openStepAnswer_;
};
