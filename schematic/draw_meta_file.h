// A picture placed on a sheet: a box that shows one entry of the sheet's
// picture table (a PNG or JPEG bitmap, or an enhanced metafile) stretched
// onto the box and turned with it. Several objects may show the same entry;
// the entry owns the picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schematic/draw_rect_outline.h"

namespace platform {
class IUserMessages;
}

class CDrawMetaFile : public CDrawRectOutline {
 public:
  // The largest width and height FitSize gives, in world units.
  static constexpr int kLargestFit = 500;

  // A picture tool awaiting its first click, showing no picture, with the
  // box (30, 30)-(130, 130).
  explicit CDrawMetaFile(CKestrolinDoc* sheet);

  std::unique_ptr<CDrawingObject> Clone() const override;
  // Point 1 and point 2 (int32 each), then the picture index (int16), mapped
  // from the file's index.
  int LoadBinary(CStream& stream) override;
  // METAFILE with a, b and id.
  void WriteXml(CXMLWriter& writer) const override;
  void ReadXml(CXMLReader& reader) override;
  std::wstring GetDisplayName() const override;
  int32_t GetType() const override;
  void MarkResourcesUsed() const override;
  // The picture (or the placeholder when its entry holds none) on the
  // mapped corners; the draw mode changes nothing.
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  bool PlaceFinish(Point snapped, Point raw) override;
  CDrawingObject* CommitCopy() override;
  int32_t GetPlaceCommand() const override;

  // Makes a picture of the file at `path` by the extension of its name
  // (.bmp, .png, .jpeg, .jpg, .jpe or .emf, in any case), adds it to the
  // picture table and shows it. On failure tells the user why and answers
  // false, the object unchanged.
  bool LoadPicture(const std::wstring& path, platform::IUserMessages& messages);
  // Point 2 becomes point 1 plus the picture's size in pixels (one pixel to
  // one unit), scaled down to at most kLargestFit in width and height.
  void FitSize();
  // Scales `width` x `height` down to at most kLargestFit either way,
  // keeping the proportions in integers.
  static void FitWithinLargest(int64_t& width, int64_t& height);

  // Index into the sheet's picture table; -1 none.
  int16_t picture = -1;
};
