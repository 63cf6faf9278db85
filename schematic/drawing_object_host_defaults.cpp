// The base's answers to the host interface that the placed component
// overrides: properties and drawing. The base answers from its own points
// what concerns them, and "nothing found" (FALSE, -1, the constant empty
// string) or nothing at all to the rest. The host services every component
// shares are in simulation/.
#include "schematic/drawing_object.h"

namespace {

// One static array serves as the answer of all the string operations below, so they answer the
// same address and allocate nothing.
const wchar_t kEmptyText[] = L"";

POINT2D ToPoint2D(Point p) { return {p.x, p.y}; }

void WriteZero(double out[2]) {
  out[0] = 0;
  out[1] = 0;
}

}  // namespace

// The cast is needed because the interface returns a writable pointer type. The array itself is
// constant, so writing through the pointer is undefined behaviour.
LPWSTR CDrawingObject::EmptyHostText() { return const_cast<LPWSTR>(kEmptyText); }

LPWSTR CDrawingObject::GetPropertyString(LPCWSTR) { return EmptyHostText(); }
LPWSTR CDrawingObject::GetPropertyStringById(INT) { return EmptyHostText(); }
// This lookup and the ones after it leave the output argument unwritten, so a caller has to test
// the answer before it reads its variable.
BOOL CDrawingObject::GetPropertyDecimal(LPCWSTR, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyDecimalById(INT, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyBool(LPCWSTR, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyBoolById(INT, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyHex(LPCWSTR, INT*) { return FALSE; }
BOOL CDrawingObject::GetPropertyHexById(INT, INT*) { return FALSE; }
LPWSTR CDrawingObject::GetReference() { return EmptyHostText(); }
LPWSTR CDrawingObject::GetComponentName() { return EmptyHostText(); }
// Nothing found is -1 here, not 0 as in the BOOL lookups, so the answer must be compared and not
// tested as a truth value.
INT CDrawingObject::FindProperty(LPCWSTR) { return -1; }
INT CDrawingObject::FindPropertyById(INT) { return -1; }
INT CDrawingObject::GetPropertyCount() { return 0; }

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
// The shape operations that return a pointer ignore their arguments and answer null, so a caller
// must be ready to get no object back.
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
// The difference is signed, first corner minus second. With point1 (30, 20) and point2 (10, 5) it
// is (20, 15); with the two exchanged it is (-20, -15).
POINT2D CDrawingObject::GetExtent() { return {point1.x - point2.x, point1.y - point2.y}; }
// The size queries write nothing when they answer FALSE. The position queries after them have no
// such answer and give a definite zero instead.
BOOL CDrawingObject::GetGroupRect(INT, double*) { return FALSE; }
BOOL CDrawingObject::GetCurrentGroupRect(double*) { return FALSE; }
void CDrawingObject::GetGroupPositionOf(INT, double position[2]) { WriteZero(position); }
POINT2D CDrawingObject::GetGroupPosition(INT) { return {0, 0}; }
void CDrawingObject::GetCurrentGroupPositionOf(double position[2]) { WriteZero(position); }
POINT2D CDrawingObject::GetCurrentGroupPosition() { return {0, 0}; }

// The corners go out as stored, so a caller that needs left, right, top and bottom has to sort
// them itself.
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
  // With point1 (30, 20) and point2 (10, 5) the extent is (20, 15), so x must lie strictly between
  // -20 and 0 and y between -15 and 0: (-5, -5) is inside, (0, -5) is on the edge and outside.
  // When point1 lies left of or above point2, one part of the extent is negative and no point can
  // pass.
  const POINT2D extent = GetExtent();
  return point[0] < 0 && point[1] < 0 && point[0] > -extent.x && point[1] > -extent.y;
}

void CDrawingObject::Reserved2() {}
void CDrawingObject::Reserved3() {}
void CDrawingObject::Reserved4() {}

void CDrawingObject::Reserved5() {}
void CDrawingObject::Reserved6() {}
void CDrawingObject::Reserved7() {}
void CDrawingObject::Reserved8() {}
void CDrawingObject::Reserved9() {}

INT CDrawingObject::IsReady() { return 1; }
INT CDrawingObject::IsReady2() { return 1; }
INT CDrawingObject::Reserved10() { return 0; }

void CDrawingObject::Reserved11() {}
void CDrawingObject::Reserved12() {}
