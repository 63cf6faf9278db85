// The framed multi-line note (tool 32801): a box with an optional border
// (square or rounded corners), an optional fill and word-wrapped text with
// tab stops. Every note made (by the tool, a copy or a reader) resets the
// sheet's default line style and fill of notes to the colour table's note
// colours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schematic/draw_styled_box.h"

class CDrawNoteText : public CDrawStyledBox {
 public:
  static constexpr int32_t kNote = 64;
  // Border styles.
  static constexpr int32_t kSquareBorder = 0;
  static constexpr int32_t kRoundedBorder = 1;
  static constexpr int32_t kNoBorder = 2;
  // The text of a new note: a prompt, then the hint that Ctrl+Tab enters a
  // tab stop.
  static constexpr const wchar_t* kDefaultText = L"此处输入文本\r\n“Ctrl+Tab”可输入制表位(Tab)";

  CDrawNoteText(CKestrolinDoc* sheet, int32_t kind);
  // Every field copied; resets the sheet's note defaults as a new note does.
  CDrawNoteText(const CDrawNoteText& other);

  std::unique_ptr<CDrawingObject> Clone() const override;
  // A 16-bit value (ignored), point 1 and point 2, direction (1 byte), line
  // style, fill and font indices (int16), text colour and border style
  // (int32); no text. The indices are mapped from the file's, and point 2
  // is set from the extent of the (default) text.
  int LoadBinary(CStream& stream) override;
  // NOTE_TEXT with a, b, direction, style, fill, font, color, border_style,
  // lstyle, lthickness, lcolor, fstyle and fcolor, and the text.
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // 0 in the box; else from the sides.
  double DistanceTo(Point p) const override;
  // Whether the query meets the box; text and fill are not looked at.
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  bool HasProperties() const override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void MarkResourcesUsed() const override;
  // The text when it holds `searched` (case-sensitive), else empty.
  std::wstring MatchText(const std::wstring& searched) const override;
  // Starts the tool anew and makes its styles and font the sheet's defaults
  // of notes.
  void ShowProperties(int32_t show) override;
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  bool PlaceClick(Point snapped, Point raw) override;
  bool PlaceFinish(Point snapped, Point raw) override;
  void PlaceDragRelease(Point snapped, Point raw) override;
  void ApplyDefaults() override;
  CDrawingObject* CommitCopy() override;
  // A note without text is not kept.
  bool IsEmpty() const override;
  int32_t GetPlaceCommand() const override;
  void SetTextAndColor(const TEXTDATA& textAndColour) override;
  // `out` gets the colour and a malloc'd copy of the text, which the caller
  // frees.
  bool GetTextAndColor(TEXTDATA& out) const override;

  int16_t fontIndex = 0;
  COLORREF textColour = 0;
  int32_t kind;
  // Tab stops, in average character widths.
  int32_t tabLength = 4;
  std::wstring text = kDefaultText;
  // The Direction of the font; 3 is horizontal text.
  uint8_t direction = 3;
  int32_t borderStyle = kRoundedBorder;

 private:
  // The fill {0, NOTETEXT_FILL_COLOR} and the line style {0, 1,
  // NOTETEXT_LINE_COLOR}, found or added, become the sheet's defaults of
  // notes.
  void SetNoteColourDefaults() const;
};
