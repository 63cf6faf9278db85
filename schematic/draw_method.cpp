/*
 * Draws a placed symbol part with its field texts and, during a run, the frame graphics appended
 * to it. The symbol is looked up by symbolId at each use; GetPartExtent fetches its drawing and
 * refreshes point2, and Draw paints it under the part's scale and orientation before writing the
 * fields untransformed. Frame graphics are appended one by one and closed by a marker, while
 * DrawFrame drops old frames and paints the list. Both sides share the host state under frameLock,
 * which the destructor also takes. SymbolToSheet and SheetToSymbol convert points between the
 * symbol's own axes and the sheet.
 */
#include "schematic/draw_method.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "schematic/context.h"
#include "schematic/object_kinds.h"
#include "schematic/orientation.h"
#include "schematic/property_panes.h"
#include "simulation/frame_call_log.h"

namespace {

constexpr int16_t kFieldFont = 1;

// The first UTF-16 code unit of a character: its own value, or its high
// surrogate beyond the basic plane.
uint32_t FirstUtf16Unit(wchar_t c) {
  const auto code = static_cast<uint32_t>(c);
  return code < 0x10000 ? code : 0xD800 + ((code - 0x10000) >> 10);
}

}  // namespace

// Orders strings as their UTF-16 forms would sort, which differs from code point order: U+1F600
// comes before U+FF21, because its high surrogate 0xD83D is less than 0xFF21. A string that is a
// prefix of another sorts first.
bool Utf16Less::operator()(const std::wstring& a, const std::wstring& b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const uint32_t ua = FirstUtf16Unit(a[i]);
    const uint32_t ub = FirstUtf16Unit(b[i]);
    // With the same high surrogate the low ones follow the code points.
    return ua != ub ? ua < ub : a[i] < b[i];
  }
  return a.size() < b.size();
}

CDrawMethod::CDrawMethod(CKestrolinDoc* sheet, int16_t symbolIndex, uint8_t orientation)
    : CDrawingObject(sheet), symbolId(symbolIndex), showOther(6), rotate(orientation) {
  awaitingFirstClick = true;
  if (const CSymbolRecord* symbol = GetSymbol()) {
    fields.reserve(symbol->nameRecord.Attributes.size());
    for (const SymbolField& field : symbol->nameRecord.Attributes) fields.emplace_back(field);
  }
  UpdateLayout();
  RebuildPinData(1);
}

CDrawMethod::CDrawMethod(CKestrolinDoc* sheet)
    : CDrawingObject(sheet), symbolId(0), showOther(0xFFFE), rotate(3) {}

// Frame graphics, their lock and frameCallLog are left out: the destructor deletes the host
// state's raw pointers, so sharing them would free them twice. A new data member must be added to
// this list, or Clone gives it its default value.
CDrawMethod::CDrawMethod(const CDrawMethod& other)
    : CDrawingObject(other),
      symbolId(other.symbolId),
      showOther(other.showOther),
      part(other.part),
      rotate(other.rotate),
      canScale(other.canScale),
      showPower(other.showPower),
      fields(other.fields),
      xScale(other.xScale),
      yScale(other.yScale),
      connectionPoints(other.connectionPoints),
      netHints(other.netHints) {}

CDrawMethod::~CDrawMethod() {
  const std::lock_guard<std::mutex> lock(frameLock);
  HostState* host = HostIfAny();
  if (host == nullptr) return;
  host->DeleteFrameGraphics();
  for (auto& [group, graphics] : host->graphicGroups) {
    for (CDrawingObject* graphic : graphics) delete graphic;
  }
  host->graphicGroups.clear();
}

std::unique_ptr<CDrawingObject> CDrawMethod::Clone() const {
  return std::make_unique<CDrawMethod>(*this);
}

CSymbolRecord* CDrawMethod::GetSymbol() const {
  if (document == nullptr || !document->options.symbols) return nullptr;
  return dynamic_cast<CSymbolRecord*>(
      ResolveEntry(*document->options.symbols, symbolId).symbol.get());
}

Point CDrawMethod::PartSize() const {
  CSymbolRecord* symbol = GetSymbol();
  return symbol != nullptr ? symbol->GetPartSize(part, showPower != 0) : Point{0, 0};
}

DrawingObjectList CDrawMethod::PartDrawing() const {
  DrawingObjectList drawing;
  if (CSymbolRecord* symbol = GetSymbol()) symbol->GetPartGraphics(part, showPower != 0, drawing);
  return drawing;
}

// Scales, mirrors within the scaled width, turns, then adds point1. With a 40 x 20 part at scale
// 1, point1 (100, 100) and p (10, 5), turns 0 to 3 give (110, 105), (110, 115), (105, 110) and
// (115, 110); a mirror first changes x from 10 to 30.
Point CDrawMethod::SymbolToSheet(Point p) const {
  const Point size = PartSize();
  const double w = xScale * size.x;
  const double h = yScale * size.y;
  double x = xScale * p.x;
  if (rotate & kOrientationMirror) x = w - x;
  const double y = yScale * p.y;
  switch (rotate & 3) {
    case 1: return {point1.x + x, point1.y + h - y};
    case 2: return {point1.x + y, point1.y + x};
    case 3: return {point1.x + h - y, point1.y + x};
    default: return {point1.x + x, point1.y + y};
  }
}

// Undoes SymbolToSheet in reverse order, with the mirror last. In a quarter turn the sheet's x
// carries the symbol's y, so the divisors swap; both scales must be non-zero. For turn 3 in
// SymbolToSheet's example, (115, 110) gives u 15 and v 10, and so (10, 5) again.
Point CDrawMethod::SheetToSymbol(Point q) const {
  const Point size = PartSize();
  const bool quarter = !IsUpright();
  const double u = (q.x - point1.x) / (quarter ? yScale : xScale);
  const double v = (q.y - point1.y) / (quarter ? xScale : yScale);
  Point p;
  switch (rotate & 3) {
    case 1: p = {u, size.y - v}; break;
    case 2: p = {v, u}; break;
    case 3: p = {v, size.y - u}; break;
    default: p = {u, v}; break;
  }
  if (rotate & kOrientationMirror) p.x = size.x - p.x;
  return p;
}

// More than a query: on success it also moves point2 to fit the current scale and orientation and
// empties connectionPoints, and Draw triggers this at each paint. `size` stays in the symbol's
// unturned axes, so a 40 x 20 part in a quarter turn has size (40, 20) but a box 20 wide and 40
// high.
bool CDrawMethod::GetPartExtent(Point& size, DrawingObjectList& objects, int32_t) {
  CSymbolRecord* symbol = GetSymbol();
  if (symbol == nullptr || !symbol->GetPartGraphics(part, showPower != 0, objects)) return false;
  const Point unscaled = symbol->GetPartSize(part, showPower != 0);
  size = {xScale * unscaled.x, yScale * unscaled.y};
  point2 = IsUpright() ? Point{point1.x + size.x, point1.y + size.y}
                       : Point{point1.x + size.y, point1.y + size.x};
  connectionPoints.clear();
  return true;
}

bool CDrawMethod::HasNoSymbol() const { return symbolId == 0; }

bool CDrawMethod::IsUpright() const { return !IsQuarterTurned(rotate); }

std::wstring CDrawMethod::FieldValue(size_t index) const {
  return index < fields.size() ? fields[index].value : std::wstring();
}

// Field 3 holds the model file; with fewer than four fields FieldValue answers an empty string, so
// there is no model.
bool CDrawMethod::HasSimModel() const { return !FieldValue(3).empty(); }

std::wstring CDrawMethod::GetModelFile() const { return FieldValue(3); }

bool CDrawMethod::HasProperties() const { return object_kinds::kMethod.hasProperties; }

void CDrawMethod::ShowProperties(int32_t) {
  if (IPropertyPanes* panes = GetPropertyPanes()) panes->LoadMethod(*document, *this);
}

void CDrawMethod::RefreshProperties() {
  Invalidate(1);
  IPropertyPanes* panes = GetPropertyPanes();
  if (panes != nullptr && panes->HasToolWindow()) panes->ShowEmptyPane(GetType());
}

std::wstring CDrawMethod::GetDisplayName() const {
  return std::wstring(object_kinds::kMethod.displayName);
}

int32_t CDrawMethod::GetType() const { return object_kinds::kMethod.typeCode; }

int32_t CDrawMethod::GetPlaceCommand() const { return object_kinds::kMethod.placeCommand; }

void CDrawMethod::MarkResourcesUsed() const {
  if (document == nullptr) return;
  document->options.fonts.MarkUsed(kFieldFont);
  if (document->options.symbols) document->options.symbols->MarkUsed(symbolId);
  if (const CSymbolRecord* symbol = GetSymbol()) symbol->MarkResourcesUsed();
}

// Hidden fields are searched too, and an empty search text matches the first field.
std::wstring CDrawMethod::MatchText(const std::wstring& searched) const {
  for (const CComponentField& field : fields) {
    if (field.value.find(searched) != std::wstring::npos) return field.value;
  }
  return {};
}

// Field positions are offsets from point1 that ignore the symbol's scale and turn, and the text
// stands above its anchor: at y 98 a text 10 high covers 88 to 98. `index` must be less than
// fields.size().
WorldRect CDrawMethod::FieldTextBox(size_t index) const {
  const WorldSize size =
      document != nullptr ? document->GetTextExtent(kFieldFont, GetFieldText(index)) : WorldSize{};
  const double fx = point1.x + fields[index].position.x;
  const double fy = point1.y + fields[index].position.y;
  return {fx, fy - size.cy, fx + size.cx, fy};
}

void CDrawMethod::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 10, false);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].show == 0) continue;
    const WorldRect box = FieldTextBox(i);
    document->InvalidateRect(box.x1, box.y2, box.x2, box.y1, flag, 5, false);
  }
}

void CDrawMethod::Draw(CContext& context, int32_t mode, int32_t, int32_t runState) {
  constexpr int32_t kStopped = 1;
  if (mode == kDrawHighlighted && runState != kStopped) mode = kDrawNormal;
  Point size;
  DrawingObjectList drawing;
  GetPartExtent(size, drawing, 0);

  const double scaleX = context.transform.scaleX;
  const double scaleY = context.transform.scaleY;
  context.SetScale(rotate, xScale, yScale);
  const Point origin = context.OffsetOrigin(point1, size, rotate);
  for (CDrawingObject* object : drawing)
    object->Draw(context, mode, static_cast<int32_t>(showOther), kStopped);
  if (runState != kStopped) DrawFrame(context, mode);
  // The saved scale and origin go back before the fields are written, so that texts are neither
  // turned nor stretched with the symbol; the frame is drawn while the symbol's transform still
  // holds.
  context.SetScale(0, scaleX, scaleY);
  context.RestoreOrigin(origin);

  if (document == nullptr) return;
  ColourTable& colours = document->options.colours;
  context.SelectFont(document->GetFontOfIndex(kFieldFont), DirectionLeft);
  context.SetTextColor(colours[mode == kDrawSelected      ? ColourKey::SELECTED_COLOR
                               : mode == kDrawHighlighted ? ColourKey::ID_SELECTABLE_COLOR
                                                          : ColourKey::DEVICE_NAME_COLOR]);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].show == 0) continue;
    // The name and the reference keep their colours in every mode.
    if (i == 0) context.SetTextColor(colours[ColourKey::DEVICE_NAME_COLOR]);
    if (i == 1) context.SetTextColor(colours[ColourKey::REFERENCE_COLOR]);
    const Point at{point1.x + fields[i].position.x, point1.y + fields[i].position.y};
    context.DrawSpacedText(GetFieldText(i), at, DirectionRight);
  }
}

// The caller must hold frameLock, which is not recursive, so it is not taken here. Entries go up
// to and including the first marker: [a, b, marker, c] becomes [c]. As each entry's object is
// deleted, a group entry must not carry one that graphicGroups still owns.
void CDrawMethod::DropOldestFrame() {
  HostState& host = Host();
  FrameGraphics& frames = host.dynamicGraphics;
  auto end = frames.begin();
  while (end != frames.end()) {
    const bool marker = end->IsMarker();
    delete end->object;
    ++end;
    if (marker) break;
  }
  frames.erase(frames.begin(), end);
  host.frameCount = std::max<int64_t>(0, host.frameCount - 1);
}

void CDrawMethod::DrawFrame(CContext& context, int32_t mode) {
  const std::lock_guard<std::mutex> lock(frameLock);
  HostState* host = HostIfAny();
  if (host == nullptr) return;
  // At most one frame goes per paint, and the last complete one stays until a newer one is
  // finished: a count of 3 falls to 2, then 1, and remains there.
  if (host->frameCount > 1) DropOldestFrame();
  host->painter.Paint(host->dynamicGraphics, context, mode);
}

void CDrawMethod::AppendFrameGraphic(std::unique_ptr<CDrawingObject> graphic) {
  const std::lock_guard<std::mutex> lock(frameLock);
  Host().dynamicGraphics.push_back(FrameGraphic::Own(graphic.get()));
  // Released after push_back, so that the unique_ptr still frees the graphic if push_back throws.
  graphic.release();
}

void CDrawMethod::AppendGroupGraphic(const FrameGraphic& graphic) {
  const std::lock_guard<std::mutex> lock(frameLock);
  Host().dynamicGraphics.push_back(graphic);
}

void CDrawMethod::AppendFrameMarker(std::unique_ptr<CDrawingObject> marker) {
  const std::lock_guard<std::mutex> lock(frameLock);
  HostState& host = Host();
  host.dynamicGraphics.push_back(FrameGraphic::Own(marker.get()));
  marker.release();
  // Counted under the same lock as the append, so a paint cannot see the marker without its count.
  ++host.frameCount;
}

// The copies kept to draw group graphics go too, so that a run that ends
// holds no more than its unfinished frame.
void CDrawMethod::DiscardCompleteFrames() {
  const std::lock_guard<std::mutex> lock(frameLock);
  HostState* host = HostIfAny();
  if (host == nullptr) return;
  while (host->frameCount > 0) DropOldestFrame();
  host->painter.Forget();
}

// A last entry that is not a marker belongs to a frame still open: [a, marker] answers false, [a,
// marker, b] true.
bool CDrawMethod::IsDrawingFrame() const {
  const std::lock_guard<std::mutex> lock(frameLock);
  const HostState* host = HostIfAny();
  return host != nullptr && !host->dynamicGraphics.empty() &&
         !host->dynamicGraphics.back().IsMarker();
}

void CDrawMethod::RecordFrameCalls(bool keepEvery) {
  frameCallLog = std::make_unique<CFrameCallLog>(keepEvery);
}

int64_t CDrawMethod::GetFrameCount() const {
  const std::lock_guard<std::mutex> lock(frameLock);
  const HostState* host = HostIfAny();
  return host != nullptr ? host->frameCount : 0;
}

void CDrawMethod::DrawSelection(CContext& context) {
  if (canScale != 0) context.DrawTracker({point1.x, point1.y, point2.x, point2.y});
}

void CDrawMethod::Move(Point delta) {
  CDrawingObject::Move(delta);
  // Stored connection points would still lie at the old place; field positions are relative to
  // point1 and need no change.
  connectionPoints.clear();
}

