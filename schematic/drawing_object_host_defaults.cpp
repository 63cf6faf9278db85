// The base's answers to the host interface. The base answers from its own
// points and picture what concerns them, and "nothing found" (FALSE, -1, a
// null pointer, the constant empty string) or nothing at all to the rest; the
// placed component overrides those.
#include <cstdlib>

#include "schematic/drawing_object.h"
#include "schematic/picture_file.h"

namespace {

const wchar_t kEmptyText[] = L"";

POINT2D ToPoint2D(Point p) { return {p.x, p.y}; }

void WriteZero(double out[2]) {
  out[0] = 0;
  out[1] = 0;
}

}  // namespace

LPWSTR CDrawingObject::EmptyHostText() { return const_cast<LPWSTR>(kEmptyText); }

std::wstring CDrawingObject::TakeHostText(LPWSTR text) {
  if (text == nullptr) return {};
  std::wstring taken(text);
  if (text != kEmptyText) std::free(text);
  return taken;
}

LPWSTR CDrawingObject::GetPropertyString(LPCWSTR) { return EmptyHostText(); }
LPWSTR CDrawingObject::GetPropertyStringById(INT) { return EmptyHostText(); }
BOOL CDrawingObject::GetPropertyDecimal(LPCWSTR, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyDecimalById(INT, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyBool(LPCWSTR, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyBoolById(INT, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyHex(LPCWSTR, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyHexById(INT, INT*) { return FALSE; }
LPWSTR CDrawingObject::GetReference() { return EmptyHostText(); }
LPWSTR CDrawingObject::GetComponentName() { return EmptyHostText(); }
INT CDrawingObject::FindProperty(LPCWSTR) { return -1; }
INT CDrawingObject::FindPropertyById(INT) { return -1; }
INT CDrawingObject::GetPropertyCount() { return 0; }

BOOL CDrawingObject::PlaySoundByName(LPCWSTR, INT) { return FALSE; }
BOOL CDrawingObject::PlaySoundById(INT, INT) { return FALSE; }
BOOL CDrawingObject::PlayLoopByName(LPCWSTR) { return FALSE; }
BOOL CDrawingObject::PlayLoopById(INT) { return FALSE; }
BOOL CDrawingObject::StopSound() { return FALSE; }
BOOL CDrawingObject::StopSoundWith(INT) { return FALSE; }

// The picture file is the one the property names.
BOOL CDrawingObject::LoadImageByName(LPCWSTR name) {
  picture.Reset();
  return LoadPictureFile(TakeHostText(GetPropertyString(name)), picture);
}

BOOL CDrawingObject::LoadImageById(INT id) {
  picture.Reset();
  return LoadPictureFile(TakeHostText(GetPropertyStringById(id)), picture);
}

COLORREF CDrawingObject::GetImagePixel(INT x, INT y) {
  if (picture.IsNull() || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
    return 0;
  const uint32_t rgb = picture.Pixel(x, y);
  return (rgb & 0x00FF00) | (rgb >> 16 & 0xFF) | (rgb & 0xFF) << 16;
}
void CDrawingObject::Reserved() {}

void CDrawingObject::BeginFrame() {}
void* CDrawingObject::EndFrame() { return nullptr; }
void CDrawingObject::DrawGroup(INT, const PENDATA*, const FILLDATA*, const TEXTDATA*, double,
                               double) {}
void CDrawingObject::DrawGroupWithText(INT, const TEXTDATA*, double, double) {}
void CDrawingObject::DrawGroupFilled(INT, const FILLDATA*, double, double) {}
void CDrawingObject::DrawGroupWithPen(INT, const PENDATA*, double, double) {}
void CDrawingObject::DrawGroupAt(INT, double, double) {}
void CDrawingObject::SetLineColor(COLORREF) {}
void CDrawingObject::SetLineWidth(INT) {}
void CDrawingObject::SetLineStyle(INT) {}
void CDrawingObject::SetFillColor(COLORREF) {}
void CDrawingObject::SetFillStyle(INT) {}
void CDrawingObject::SetFont(const LOGFONTW*) {}
void CDrawingObject::SetFontFace(LPCWSTR) {}
void CDrawingObject::SetFontSize(INT) {}
void CDrawingObject::SetFontBold(BOOL) {}
void CDrawingObject::SetFontItalic(BOOL) {}
void CDrawingObject::SetFontUnderline(BOOL) {}
void CDrawingObject::SetFontHeight(INT) {}
void CDrawingObject::SetFontWidth(INT) {}
void* CDrawingObject::AddRectangle(const double*, const double*) { return nullptr; }
void* CDrawingObject::AddRectangleAt(double, double, double, double, double, double) {
  return nullptr;
}
void* CDrawingObject::AddEllipse(const double*, const double*) { return nullptr; }
void* CDrawingObject::AddEllipseAt(double, double, double, double, double, double) {
  return nullptr;
}
void* CDrawingObject::AddLine(const double*, const double*) { return nullptr; }
void* CDrawingObject::AddLineAt(double, double, double, double, double, double) {
  return nullptr;
}

// The vector is the callee's: its storage is released.
void CDrawingObject::AddPolygon(POINT2DVECTOR points, const double*) { VectorFree(&points); }

void* CDrawingObject::AddText(double, double, double, double, LPCWSTR, INT) { return nullptr; }

POINT2D CDrawingObject::GetFirstPoint() { return ToPoint2D(point1); }
POINT2D CDrawingObject::GetSecondPoint() { return ToPoint2D(point2); }
POINT2D CDrawingObject::GetExtent() { return {point1.x - point2.x, point1.y - point2.y}; }
BOOL CDrawingObject::GetGroupRect(INT, double*) { return FALSE; }
BOOL CDrawingObject::GetCurrentGroupRect(double*) { return FALSE; }
void CDrawingObject::GetGroupPositionOf(INT, double position[2]) { WriteZero(position); }
POINT2D CDrawingObject::GetGroupPosition(INT) { return {0, 0}; }
void CDrawingObject::GetCurrentGroupPositionOf(double position[2]) { WriteZero(position); }
POINT2D CDrawingObject::GetCurrentGroupPosition() { return {0, 0}; }

void CDrawingObject::GetCorners(double first[2], double second[2]) {
  first[0] = point1.x;
  first[1] = point1.y;
  second[0] = point2.x;
  second[1] = point2.y;
}

BOOL CDrawingObject::GetLastChildCorners(double*, double*, BOOL) { return FALSE; }

// Points are relative to the first corner, which for a component lies at the
// lower right of its drawing.
BOOL CDrawingObject::PtInComponent(const double point[2]) {
  const POINT2D extent = GetExtent();
  return point[0] < 0 && point[1] < 0 && point[0] > -extent.x && point[1] > -extent.y;
}

void CDrawingObject::Reserved2() {}
void CDrawingObject::Reserved3() {}
LPCWSTR CDrawingObject::GetFolderPath(LPCWSTR, BOOL) { return nullptr; }
void CDrawingObject::Reserved4() {}
INT CDrawingObject::GetPeriodInterval() { return 0; }

BOOL CDrawingObject::PopProData(PRODATA*, BOOL) { return FALSE; }
BOOL CDrawingObject::PushProData(const PRODATA*) { return FALSE; }
BOOL CDrawingObject::PeekInputRecord(INPUTRECORD*) { return FALSE; }
void CDrawingObject::SetModelTables(const ITEMLIST*, const ITEMLIST*, const ITEMLIST*) {}
void CDrawingObject::AddRunLog(LPCWSTR) {}
void CDrawingObject::AddInfoLog(LPCWSTR) {}
LPWSTR CDrawingObject::AnsiToWide(LPCSTR) { return nullptr; }
LPSTR CDrawingObject::WideToAnsi(LPCWSTR) { return nullptr; }
BOOL CDrawingObject::IsSameText(LPCWSTR, LPCWSTR) { return FALSE; }

BOOL CDrawingObject::GetPinByNumber(PINSTATE*, LPCWSTR) { return FALSE; }
BOOL CDrawingObject::GetPinByName(PINSTATE*, LPCWSTR) { return FALSE; }
BOOL CDrawingObject::IsPinHigh(const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::IsPinLow(const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::IsRisingEdge(const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::IsFallingEdge(const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::IsPinEdge(const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::IsInputChanged() { return inputsChanged; }
void CDrawingObject::AcceptPeriodicSamples() { acceptPeriodic = 1; }
BOOL CDrawingObject::ReadPin(BYTE*, PINSTATE*) { return FALSE; }
BOOL CDrawingObject::ReadPinOfKind(BYTE*, PINSTATE*, const PINSTATE*, BYTE) { return FALSE; }
BOOL CDrawingObject::ReadPinByController(BYTE*, PINSTATE*, const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::ReadPinKind4(BYTE*, PINSTATE*) { return FALSE; }
BOOL CDrawingObject::ReadPinKind2(BYTE*, PINSTATE*) { return FALSE; }
BOOL CDrawingObject::ReadPinKind0(BYTE*, PINSTATE*) { return FALSE; }
BOOL CDrawingObject::GetPinDefaultLevel(BYTE*, const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::GetPinElecType(BYTE*, const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::IsRemotePin(BYTE*, const PINSTATE*, BOOL) { return FALSE; }
BOOL CDrawingObject::ReadBus(UINT64*, PINLIST*) { return FALSE; }
BOOL CDrawingObject::ReadBusOfKind(UINT64*, PINLIST*, const PINSTATE*, BYTE) { return FALSE; }
BOOL CDrawingObject::ReadBusByController(UINT64*, PINLIST*, const PINSTATE*) { return FALSE; }
BOOL CDrawingObject::ReadBusKind4(UINT64*, PINLIST*) { return FALSE; }
BOOL CDrawingObject::ReadBusKind2(UINT64*, PINLIST*) { return FALSE; }
BOOL CDrawingObject::ReadBusKind1(UINT64*, PINLIST*) { return FALSE; }
BOOL CDrawingObject::GetBusDefaultLevels(UINT64*, PINLIST*) { return FALSE; }
BOOL CDrawingObject::GetBusElecTypes(BYTEVECTOR*, PINLIST*) { return FALSE; }
BOOL CDrawingObject::GetBusRemoteMask(UINT64*, PINLIST*, BOOL) { return FALSE; }

void CDrawingObject::QueuePinSample(PINSTATE*) {}
void CDrawingObject::SetPinLevel(PINSTATE*, BYTE) {}
void CDrawingObject::QueuePinLevel(PINSTATE*) {}
void CDrawingObject::SetBusLevels(PINLIST*, UINT64) {}
void CDrawingObject::QueueBusLevels(PINLIST*) {}
void CDrawingObject::QueuePinMode(PINSTATE*, BYTE) {}
void CDrawingObject::QueueBusMode(PINLIST*, BYTE) {}
void CDrawingObject::QueuePinOption(PINSTATE*, BYTE) {}
PINNODE* CDrawingObject::AddPinToList(PINLIST*, PINSTATE*) { return nullptr; }
void CDrawingObject::SetPinHigh(PINSTATE*) {}
void CDrawingObject::SetPinLow(PINSTATE*) {}
void CDrawingObject::QueueDelay(INT) {}
void CDrawingObject::QueueLongDelay(INT) {}
void CDrawingObject::QueueModuleFlag(BOOL) {}
void CDrawingObject::QueuePortMask(PINLIST*) {}
void CDrawingObject::Reserved5() {}
void CDrawingObject::QueueModuleWord(UINT64, BOOL) {}
void CDrawingObject::Reserved6() {}
void CDrawingObject::Reserved7() {}
void CDrawingObject::Reserved8() {}
void CDrawingObject::Reserved9() {}

INT CDrawingObject::IsReady() { return 1; }
INT CDrawingObject::IsReady2() { return 1; }
BOOL CDrawingObject::GetAcceptPeriodic() { return acceptPeriodic; }
void CDrawingObject::ClearPinTables() {}
void CDrawingObject::AddPinData(const PINDATA&) {}
void CDrawingObject::SetPinData(const PINDATA*, INT) {}
BOOL CDrawingObject::HasRemotePin(LPCWSTR) { return FALSE; }
INT CDrawingObject::Reserved10() { return 0; }

ITEMLIST CDrawingObject::GetRegisterTable() { return {nullptr, 0}; }
ITEMLIST CDrawingObject::GetMemoryTable() { return {nullptr, 0}; }
ITEMLIST CDrawingObject::GetInstructionTable() { return {nullptr, 0}; }
void CDrawingObject::ResizeRegisterTable(ITEMLIST*, INT) {}
void CDrawingObject::Reserved11() {}
void CDrawingObject::Reserved12() {}
BOOL CDrawingObject::PopRunLog(LPWSTR*) { return FALSE; }
BOOL CDrawingObject::PopInfoLog(LPWSTR*) { return FALSE; }
void* CDrawingObject::AppendInputRecord(const INPUTRECORD*) { return nullptr; }
