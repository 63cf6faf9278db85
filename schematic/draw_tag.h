// A text kept at a point: read from design files and written back, never
// drawn and never hit; nothing else in the program reads its text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schematic/drawing_object.h"

class CDrawTag : public CDrawingObject {
 public:
  using CDrawingObject::CDrawingObject;

  std::unique_ptr<CDrawingObject> Clone() const override;
  // The point (two int32, for both points), then the text in the stream's
  // string form.
  int LoadBinary(CStream& stream) override;
  // TAG with the attribute pos and the text as content.
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  // Never: a tag is never hit, though a rubber band can enclose it.
  bool IntersectsRect(double left, double right, double top, double bottom) const override;
  int32_t GetType() const override;
  CDrawingObject* CommitCopy() override;
  // A null text sets it empty.
  virtual void SetText(const wchar_t* newText);

  std::wstring text;
};
