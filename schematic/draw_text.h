// A single line of text on a sheet: a free text (kind 137, placed with the
// text tool, also added to components by running models) or a bus name
// (kind 139, read from files, drawn with a short slash at one corner). Point
// 1 is the anchor: the bottom-left corner of the box of a horizontal text,
// the bottom-right of a vertical one, which reads bottom to top; point 2
// follows from the text in its font.
#pragma once

#include <cstdint>
#include <string_view>

#include "schematic/draw_text_base.h"

class CDrawText : public CDrawTextBase {
 public:
  static constexpr int32_t kText = 137;
  static constexpr int32_t kBusName = 139;

  // A kind of the older files (15, 34, 39) is turned into 137 or 139 by
  // LoadBinary.
  CDrawText(CKestrolinDoc* sheet, int32_t kind);

  // "BUSNAME" for 139, "TEXT" for 137 and the older kinds.
  static std::wstring_view XmlName(int32_t kind);
  // Point 2 from point 1, the direction and the text's size in its font.
  void RecalcExtent();

  std::unique_ptr<CDrawingObject> Clone() const override;
  // The record of an older binary sheet of the kind the text was made with.
  int LoadBinary(CStream& stream) override;
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  bool HasProperties() const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void ShowProperties(int32_t flag) override;
  void RefreshProperties() override;
  void Invalidate(int32_t flag) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  void PlaceMove(Point snapped, Point raw) override;
  bool PlaceClick(Point snapped, Point raw) override;
  // Grips resize the font (horizontal texts only); the body moves point 1.
  void MoveHandle(int32_t handle, Point& delta) override;
  void ApplyDefaults() override;
  CDrawingObject* CommitCopy() override;
  // A quarter turn switches between horizontal and vertical; about (0, 0)
  // the text turns in place.
  void Rotate(Point centre, int32_t how) override;
  bool IsEmpty() const override;
  int32_t GetPlaceCommand() const override;
  void SetTextAndColor(const TEXTDATA& data) override;
  // A copy of the text allocated with malloc, which the caller frees.
  bool GetTextAndColor(TEXTDATA& out) const override;

  int32_t kind;
};
