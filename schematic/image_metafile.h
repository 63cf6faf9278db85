// An enhanced-metafile picture. Its bytes are kept exactly as given and
// played by our own player; bytes that are not a metafile draw the
// placeholder.
#pragma once

#include "schematic/emf_player.h"
#include "schematic/sheet_image.h"

class CImageMetafile : public CSheetImage {
 public:
  bool SetData(std::vector<uint8_t> bytes) override;
  // Plays the metafile into the rectangle, turned and mirrored by the
  // orientation code: bit 2 mirrors, the low two bits turn.
  void Draw(cairo_t* cr, const ImageRect& rect, unsigned orientation, bool printing) override;
  std::wstring GetTypeName() const override { return L"METAFILE"; }
  // Always 100 × 100.
  PictureSize GetSize() override { return {100, 100}; }

  // What the last drawing played and skipped.
  const EmfPlayReport& LastPlayReport() const { return lastReport; }

 private:
  EmfPlayReport lastReport;
};
