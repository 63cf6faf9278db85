// The coverage of the ellipses and rounded rectangles a canvas fills and
// outlines, and of the lines it strokes together, kept by shape: a shape
// drawn again (a sheet's junction dots, the frames of its notes, the pins of
// its components) is blended onto the image from its coverage instead of
// being filled or stroked anew. The blend is the one cairo's image
// compositor gives an opaque colour drawn over, so the pixels are those
// cairo draws.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "schematic/canvas.h"
#include "schematic/canvas_shape.h"
#include "schematic/image_target.h"

// The rows of an A8 image, flushed.
struct MaskRows {
  explicit MaskRows(cairo_surface_t* mask);
  MaskRows(const uint8_t* rows, int rowStride, int rowsWidth, int rowsHeight)
      : data(rows), stride(rowStride), width(rowsWidth), height(rowsHeight) {}
  const uint8_t* Row(int y) const { return data + static_cast<ptrdiff_t>(y) * stride; }
  const uint8_t* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
};

// A shape's coverage: its rows' runs of partly or wholly covered pixels.
class ShapeStamp {
 public:
  // The coverage of the A8 image `mask`, whose pixel (0, 0) lies at
  // (left, top) from the shape's corner.
  ShapeStamp(cairo_surface_t* mask, int32_t left, int32_t top);

  // This shape's coverage without the pixels `cover` covers wholly: what
  // shows of it under `cover` drawn over it.
  std::unique_ptr<ShapeStamp> Under(const ShapeStamp& cover) const;

  // The pixels covered with the shape's corner at `corner`, right and
  // bottom excluded (empty when none is).
  DeviceRect Extent(DevicePoint corner) const;
  // Blends `pixel` (0xAARRGGBB, opaque) into the 32-bit image rows at
  // `data`, the shape's corner at `corner` in image pixels, which the
  // extent lies within; the image's pixels up to `right` may be written.
  void Blend(unsigned char* data, int stride, DevicePoint corner, uint32_t pixel, int32_t right) const;
  size_t Bytes() const { return runs_.size() * sizeof(Run) + coverage_.size(); }

 private:
  struct Run {
    int32_t x;  // from the shape's corner
    int32_t y;
    uint32_t length;
    uint32_t first;  // index of its first coverage
  };
  ShapeStamp(const MaskRows& rows, int32_t left, int32_t top);

  std::vector<Run> runs_;
  std::vector<uint8_t> coverage_;
  DeviceRect extent_{};  // from the shape's corner
};

class ShapeStamps {
 public:
  // What a stamp covers: the shape filled, or outlined with a solid pen;
  // or, when `lines` holds ends, the lines from each even end to the next,
  // through pixel centres, stroked together (ends from the stamp's corner).
  // A fill with a pen width is the part of the fill that shows under the
  // shape's outline with that pen.
  struct Key {
    CanvasShape shape;
    std::vector<DevicePoint> lines;
    bool outline = false;
    int32_t penWidth = 0;  // outlines, and fills under one
    bool cosmetic = false;
    double tolerance = 0.0;
    cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT;
    friend bool operator==(const Key&, const Key&) = default;
  };

  // The paints of one thread share their stamps.
  static ShapeStamps& ThreadShared();

  // The stamp of key; null the first time it is asked for (a shape drawn
  // once is drawn directly) and for shapes too large to keep.
  const ShapeStamp* Find(const Key& key);
  void Clear();
  // How many stamps are kept.
  size_t stamps() const { return made_; }

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  std::unique_ptr<ShapeStamp> Make(const Key& key) const;
  std::unique_ptr<ShapeStamp> Draw(const Key& key) const;

  // A shape asked for: its stamp is made when it is asked for again.
  struct Entry {
    bool made = false;
    std::unique_ptr<ShapeStamp> stamp;
  };
  std::unordered_map<Key, Entry, KeyHash> stamps_;
  size_t bytes_ = 0;
  size_t made_ = 0;
};

// Gives the pixels [left, right) x [top, bottom) of the target's device,
// those inside its one clip rectangle, the 32-bit `pixel` (the image flushed before and
// marked dirty after).
void FillPixels(const ImageTarget& target, int64_t left, int64_t top, int64_t right, int64_t bottom,
                uint32_t pixel);
