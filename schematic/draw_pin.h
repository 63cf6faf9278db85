// A pin of a symbol drawing: a short line from the point where wires connect
// to the outline of the symbol's body, with an optional decoration
// (inversion circle, clock wedge), the pin's name placed beyond the line and
// its number along it. Pins are edited on symbol sheets; on design sheets
// they are objects of a component's part drawing, drawn through the
// component's transform. A pin also carries the electrical attributes that a
// placed component copies into its PINDATA records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "schematic/drawing_object.h"

// The points and text anchors of a pin (symbol units) and the direction of
// its texts.
struct PinLayout {
  Point inner;    // start of the decorated end segment
  Point end;      // at the body
  Point cornerA;  // corners of a decoration, across the end
  Point cornerB;
  Point name;
  Point number;
  int32_t textDirection = 3;
};

class CDrawPin : public CDrawingObject {
 public:
  // A new pin that follows the mouse, with the sheet's pin options.
  explicit CDrawPin(CKestrolinDoc* sheet);

  // The layout for drawing under `orientation`; none when `direction` is
  // outside 0 to 3. Texts are measured in the sheet's font 1.
  std::optional<PinLayout> ComputeLayout(int32_t orientation) const;
  // Recomputes point2: the far corner of the line and, when shown, the name.
  void UpdateEndPoint();

  std::unique_ptr<CDrawingObject> Clone() const override;
  // The record of kind 28: as kind 23, then int16 length and thickness.
  int LoadBinary(CStream& stream) override;
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  double DistanceTo(Point p) const override;
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  bool HasProperties() const override;
  // Shows the pin in the pin pane.
  void ShowProperties(int32_t flag) override;
  void RefreshProperties() override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void MarkResourcesUsed() const override;
  std::wstring MatchText(const std::wstring& searched) const override;
  void Invalidate(int32_t flag) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  void PlaceMove(Point snapped, Point raw) override;
  // Commits a copy at the click and advances the tool's number and name.
  bool PlaceClick(Point snapped, Point raw) override;
  CDrawingObject* CommitCopy() override;
  // Turns both points; the direction follows the turn or mirror.
  void Rotate(Point centre, int32_t how) override;
  int32_t GetPlaceCommand() const override;

  // The record of kind 23: point1 as two int32; bytes which, elec,
  // direction, part; strings name and number; byte show. Bit 7 of which
  // marks a short pin.
  int LoadBinaryOld(CStream& stream);

  // On a design sheet a pin of shape 4 (hidden power pin) is neither drawn,
  // hit nor connected.
  bool IsHiddenOnSheet() const;

  std::wstring name;
  std::wstring number = L"1";
  uint8_t show = 3;       // bit 0 the name is shown, bit 1 the number
  uint8_t direction = 0;  // from the connection point to the body
  uint8_t which = 0;      // the shape
  uint8_t elec = 0;       // PinElectricalTypeNames
  uint8_t part = 0;
  // Set on the copy of a hidden power pin that a component shows; not filed.
  uint8_t powerPinShown = 0;
  int16_t length;
  int32_t number_posx;  // along the line, towards the body
  int32_t number_posy;  // across the line
  int32_t centre_name = 0;
  int16_t thickness;
  uint8_t trigger_type = 0;   // TriggerTypeNames
  int16_t cntlr_type = 0;     // SerialModeNames
  int16_t cntlr_pin = 0;      // SerialPinRoleNames
  uint8_t default_level = 1;  // LevelNames

 private:
  // The end of the line at the body; none when direction is outside 0 to 3.
  std::optional<Point> LineEnd() const;
  // Reads the fields kinds 23 and 28 share; answers the last read's count.
  int LoadCommonBinary(CStream& stream);
  // What both older records do after reading.
  void FinishBinaryLoad();
  void AdvanceNumberAndName();
};
