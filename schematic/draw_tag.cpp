/*
 * Reads, writes and copies a text that sits at one point. Both readers set point 2 equal to point
 * 1, so the object's box has no size and the base class's Invalidate asks for no redraw.
 */
#include "schematic/draw_tag.h"

#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/object_kinds.h"

std::unique_ptr<CDrawingObject> CDrawTag::Clone() const {
  return std::make_unique<CDrawTag>(*this);
}

int CDrawTag::LoadBinary(CStream& stream) {
  const int got = ReadStreamPoint(stream, point1);
  point2 = point1;
  stream.ReadString(text);
  return got;
}

void CDrawTag::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(object_kinds::kTag.element);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  writer.AddEscapedText(text);
  writer.CloseTag();
}

void CDrawTag::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  point2 = point1;
  ReadXmlElementText(reader, text);
}

// The base class's DistanceTo and HitCode rest on this test, so a tag answers 100 and kHitNothing
// at every point.
bool CDrawTag::IntersectsRect(double, double, double, double) const { return false; }

int32_t CDrawTag::GetType() const { return object_kinds::kTag.typeCode; }

CDrawingObject* CDrawTag::CommitCopy() { return CommitToSheet(Clone()); }

void CDrawTag::SetText(const wchar_t* newText) { text = newText != nullptr ? newText : L""; }
