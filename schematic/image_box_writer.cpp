#include "schematic/image_box_writer.h"

#include <algorithm>
#include <cstdint>

#include "schematic/coverage_blend.h"

namespace {

// A device coordinate moved onto the image, held within a span far beyond
// any image cairo makes (32767 pixels a side) so that sums over a box stay
// in range whatever coordinates the box came with.
int32_t OntoImage(int64_t device, int32_t offset) {
  constexpr int64_t kFar = int64_t{1} << 24;
  return static_cast<int32_t>(std::clamp(device + offset, -kFar, kFar));
}

bool SameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 &&
         a.y0 == b.y0;
}

}  // namespace

const ImageTarget* ImageBoxWriter::TargetOf(cairo_t* cr) {
  if (!inspected_) {
    inspected_ = true;
    target_ = InspectImageTarget(cr);
  }
  if (!target_ || cairo_get_group_target(cr) != target_->surface) return nullptr;
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  return SameMatrix(matrix, target_->matrix) ? &*target_ : nullptr;
}

bool ImageBoxWriter::Writes(cairo_t* cr, const CanvasPen& pen, const CanvasBrush& brush) {
  if (brush.kind == CanvasBrush::Kind::kHatch || !pen.dashes.empty()) return false;
  if (pen.visible && pen.width > 1) return false;
  return TargetOf(cr) != nullptr;
}

void ImageBoxWriter::Write(const DeviceRect& r, const CanvasPen& pen, const CanvasBrush& brush) {
  const ImageTarget& target = *target_;
  const DeviceRect box{OntoImage(r.left, target.dx), OntoImage(r.top, target.dy),
                       OntoImage(std::max<int64_t>(r.right, int64_t{r.left} + 1), target.dx),
                       OntoImage(std::max<int64_t>(r.bottom, int64_t{r.top} + 1), target.dy)};
  if (!written_) {
    cairo_surface_flush(target.surface);
    dirty_ = box;
  }
  const bool filled = brush.kind == CanvasBrush::Kind::kSolid;
  const bool wide = box.right - box.left >= 2;
  const bool tall = box.bottom - box.top >= 2;
  if (!pen.visible) {
    // A box without an outline fills from its corner to one pixel short of
    // its far edges.
    if (filled) Fill(target, {box.left, box.top, box.right - 1, box.bottom - 1}, brush.colour);
  } else if (wide && tall) {
    // The outline runs through the centres of the box's edge pixels.
    if (filled && pen.colour == brush.colour) {
      Fill(target, box, pen.colour);
    } else {
      if (filled) Fill(target, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, brush.colour);
      Fill(target, {box.left, box.top, box.right, box.top + 1}, pen.colour);
      Fill(target, {box.left, box.bottom - 1, box.right, box.bottom}, pen.colour);
      Fill(target, {box.left, box.top + 1, box.left + 1, box.bottom - 1}, pen.colour);
      Fill(target, {box.right - 1, box.top + 1, box.right, box.bottom - 1}, pen.colour);
    }
  } else {
    // A box one pixel wide or high is all outline.
    Fill(target, box, pen.colour);
  }
  written_ = true;
  dirty_ = {std::min(dirty_.left, box.left), std::min(dirty_.top, box.top),
            std::max(dirty_.right, box.right), std::max(dirty_.bottom, box.bottom)};
}

void ImageBoxWriter::Fill(const ImageTarget& target, DeviceRect area, COLORREF colour) {
  const uint32_t pixel = OpaquePixel(colour);
  for (const DeviceRect& c : target.clip) {
    const int32_t left = std::max(area.left, c.left), right = std::min(area.right, c.right);
    const int32_t top = std::max(area.top, c.top), bottom = std::min(area.bottom, c.bottom);
    for (int32_t y = top; y < bottom; ++y) {
      uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.stride;
      if (left < right) FillPixelRun(row + left, right - left, pixel);
    }
  }
}

void ImageBoxWriter::Announce() {
  if (!written_) return;
  written_ = false;
  const DeviceRect& d = dirty_;
  cairo_surface_mark_dirty_rectangle(target_->surface, d.left - static_cast<int>(target_->offsetX),
                                     d.top - static_cast<int>(target_->offsetY), d.right - d.left,
                                     d.bottom - d.top);
}
