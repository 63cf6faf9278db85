/*
 * Caches the pixel coverage of small shapes and blends it in any colour, so that a repeated shape
 * needs no new path rendering. Find looks a key up and, on its second request, has Make draw it
 * with cairo onto an A8 mask; the ShapeStamp constructor cuts that mask into runs, and Blend
 * paints those runs at a corner. Runs are kept relative to the corner, so one stamp serves every
 * position. Stamps live until Clear, which Find itself calls when they take too much room.
 */
#include "schematic/shape_stamps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "schematic/coverage_blend.h"

namespace {

// Shapes larger than this many pixels (with their outline) are not kept.
constexpr int64_t kMostStampPixels = 1 << 18;
// Beyond this many bytes of stamps a thread starts afresh.
constexpr size_t kMostStampBytes = 8 << 20;
// Stands in Run::first, in place of an offset into coverage_, for a run of whole coverage, which
// stores no bytes.
constexpr uint32_t kFullRun = UINT32_MAX;

// The coverage of a partial run is followed by none up to a whole number of
// four pixels.
uint32_t Padded(uint32_t length) {
  return (length + 3) & ~3u;
}

template <typename T>
void HashIn(size_t& seed, const T& value) {
  seed ^= std::hash<T>{}(value) + 0x9E3779B9 + (seed << 6) + (seed >> 2);
}

// A double's bits, the same for 0 and -0, to hash without hashing its bytes.
uint64_t Bits(double value) {
  return value == 0 ? 0 : std::bit_cast<uint64_t>(value);
}

}  // namespace

// The flush makes cairo finish pending drawing before the bytes are read. The rows point into the
// surface, which must outlive them.
MaskRows::MaskRows(cairo_surface_t* mask) {
  cairo_surface_flush(mask);
  data = cairo_image_surface_get_data(mask);
  stride = cairo_image_surface_get_stride(mask);
  width = cairo_image_surface_get_width(mask);
  height = cairo_image_surface_get_height(mask);
}

ShapeStamp::ShapeStamp(cairo_surface_t* mask, int32_t left, int32_t top) : ShapeStamp(MaskRows(mask), left, top) {}

// Scans each row for runs: coverage 0, 80, 80, FF, FF, 0 (hex) gives a partial run of 2 at x = 1,
// with two bytes and two of padding in coverage_, and a full run of 2 at x = 3, with none. A mask
// with no coverage gives no runs.
ShapeStamp::ShapeStamp(const MaskRows& rows, int32_t left, int32_t top) {
  const int width = rows.width;
  bool any = false;
  for (int y = 0; y < rows.height; ++y) {
    const unsigned char* row = rows.Row(y);
    for (int x = 0; x < width;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      // A run of whole coverage, or of partial coverage up to the next
      // uncovered or wholly covered pixel.
      const bool full = row[x] == 0xFF;
      int end = x + 1;
      while (end < width && row[end] != 0 && (row[end] == 0xFF) == full) ++end;
      Run run{left + x, top + y, static_cast<uint32_t>(end - x), kFullRun};
      if (!full) {
        run.first = static_cast<uint32_t>(coverage_.size());
        coverage_.insert(coverage_.end(), row + x, row + end);
        coverage_.resize(coverage_.size() + Padded(end - x) - (end - x), 0);
      }
      runs_.push_back(run);
      const DeviceRect covers{run.x, run.y, end + left, run.y + 1};
      extent_ = any ? DeviceRect{std::min(extent_.left, covers.left), std::min(extent_.top, covers.top),
                                 std::max(extent_.right, covers.right), std::max(extent_.bottom, covers.bottom)}
                    : covers;
      any = true;
      x = end;
    }
  }
}

// Gives this stamp without the pixels that `cover` covers wholly. The runs are laid out again as
// one byte per pixel over this extent, the covered stretches set to 0, and the result scanned for
// runs anew. Pixels that `cover` covers in part keep their coverage, so no gap shows at its soft
// edge.
std::unique_ptr<ShapeStamp> ShapeStamp::Under(const ShapeStamp& cover) const {
  const int32_t width = extent_.right - extent_.left;
  const int32_t height = extent_.bottom - extent_.top;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height);
  const auto at = [&](int32_t x, int32_t y) {
    return rows.begin() + static_cast<ptrdiff_t>(y - extent_.top) * width + (x - extent_.left);
  };
  for (const Run& run : runs_) {
    if (run.first == kFullRun)
      std::fill_n(at(run.x, run.y), run.length, 0xFF);
    else
      std::copy_n(coverage_.begin() + run.first, run.length, at(run.x, run.y));
  }
  for (const Run& run : cover.runs_) {
    if (run.first != kFullRun || run.y < extent_.top || run.y >= extent_.bottom) continue;
    const int32_t from = std::max(run.x, extent_.left);
    const int32_t to = std::min<int64_t>(int64_t{run.x} + run.length, extent_.right);
    if (from < to) std::fill(at(from, run.y), at(to, run.y), 0);
  }
  return std::unique_ptr<ShapeStamp>(
      new ShapeStamp(MaskRows(rows.data(), width, width, height), extent_.left, extent_.top));
}

DeviceRect ShapeStamp::Extent(DevicePoint corner) const {
  return {corner.x + extent_.left, corner.y + extent_.top, corner.x + extent_.right, corner.y + extent_.bottom};
}

// Nothing is clipped here: the caller must see that the whole stamp lies on the image. `right`
// limits the padding alone: a run of 5 at x = 10 with `right` 16 blends 6 pixels, not 8, so the
// padding does not go past the edge.
void ShapeStamp::Blend(unsigned char* data, int stride, DevicePoint corner, uint32_t pixel, int32_t right) const {
  for (const Run& run : runs_) {
    const int32_t x = corner.x + run.x;
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(corner.y + run.y) * stride) + x;
    if (run.first == kFullRun) {
      FillPixelRun(out, run.length, pixel);
      continue;
    }
    // Partial runs are blended with their padding where it lies left of
    // `right`: four pixels at a time, those of no coverage keeping their
    // value.
    const int32_t end = x + static_cast<int32_t>(run.length);
    const int32_t padded = std::min(x + static_cast<int32_t>(Padded(run.length)), right);
    BlendSpanCoverage(pixel, coverage_.data() + run.first, out, std::max(padded, end) - x);
  }
}

size_t ShapeStamps::KeyHash::operator()(const Key& key) const {
  size_t seed = 0;
  HashIn(seed, static_cast<int>(key.shape.kind));
  HashIn(seed, key.shape.width);
  HashIn(seed, key.shape.height);
  HashIn(seed, key.shape.cornerWidth);
  HashIn(seed, key.shape.cornerHeight);
  HashIn(seed, Bits(key.shape.offset));
  for (const DevicePoint& end : key.lines) {
    HashIn(seed, end.x);
    HashIn(seed, end.y);
  }
  HashIn(seed, key.outline);
  HashIn(seed, key.penWidth);
  HashIn(seed, key.cosmetic);
  HashIn(seed, Bits(key.tolerance));
  HashIn(seed, static_cast<int>(key.antialias));
  return seed;
}

ShapeStamps& ShapeStamps::ThreadShared() {
  thread_local ShapeStamps stamps;
  return stamps;
}

// The first request for a key only enters it and returns null; the second makes the stamp, so a
// shape drawn once costs no mask.
const ShapeStamp* ShapeStamps::Find(const Key& key) {
  // An outline reaches past the shape, so its pen width is added to both sides: 512 by 512 just
  // passes as a fill, while its outline with a pen of 1, 513 by 513, does not.
  const int64_t reach = key.outline ? key.penWidth : 0;
  int64_t width = key.shape.width, height = key.shape.height;
  for (const DevicePoint& end : key.lines) {
    width = std::max<int64_t>(width, std::abs(int64_t{end.x}));
    height = std::max<int64_t>(height, std::abs(int64_t{end.y}));
  }
  if ((width + reach) * (height + reach) > kMostStampPixels) return nullptr;
  auto [it, inserted] = stamps_.try_emplace(key);
  Entry& entry = it->second;
  if (inserted || entry.made) return entry.stamp.get();
  // Set before Make, so that a key whose drawing fails is not tried again: later calls return its
  // null stamp.
  entry.made = true;
  entry.stamp = Make(key);
  if (!entry.stamp) return nullptr;
  bytes_ += entry.stamp->Bytes();
  ++made_;
  if (bytes_ <= kMostStampBytes) return entry.stamp.get();
  // Start afresh, keeping the stamp just made.
  std::unique_ptr<ShapeStamp> kept = std::move(entry.stamp);
  Clear();
  bytes_ = kept->Bytes();
  made_ = 1;
  return stamps_.emplace(key, Entry{true, std::move(kept)}).first->second.stamp.get();
}

void ShapeStamps::Clear() {
  stamps_.clear();
  bytes_ = 0;
  made_ = 0;
}

// A fill with a pen leaves out the pixels its outline covers wholly, so that blending both does
// not colour these twice.
std::unique_ptr<ShapeStamp> ShapeStamps::Make(const Key& key) const {
  if (key.outline || key.penWidth == 0) return Draw(key);
  Key outline = key;
  outline.outline = true;
  const std::unique_ptr<ShapeStamp> fill = Draw(key);
  const std::unique_ptr<ShapeStamp> cover = Draw(outline);
  return fill && cover ? fill->Under(*cover) : nullptr;
}

// Draws the shape white on a transparent A8 image just large enough for it,
// with the path and style the canvas would draw it with.
std::unique_ptr<ShapeStamp> ShapeStamps::Draw(const Key& key) const {
  CanvasPen pen;
  pen.width = key.penWidth;
  pen.cosmetic = key.cosmetic;
  auto prepare = [&](cairo_t* cr, int32_t left, int32_t top) {
    cairo_set_tolerance(cr, key.tolerance);
    cairo_set_antialias(cr, key.antialias);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (key.outline) SetPenStyle(cr, pen);
    if (key.lines.empty()) {
      key.shape.Append(cr, left, top);
      return;
    }
    cairo_new_path(cr);
    for (size_t i = 0; i + 1 < key.lines.size(); i += 2) {
      cairo_move_to(cr, left + key.lines[i].x + 0.5, top + key.lines[i].y + 0.5);
      cairo_line_to(cr, left + key.lines[i + 1].x + 0.5, top + key.lines[i + 1].y + 0.5);
    }
  };
  // Path extents do not depend on the surface's size, so one pixel is enough to measure with.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* measure = cairo_create(scratch);
  prepare(measure, 0, 0);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (key.outline)
    cairo_stroke_extents(measure, &x1, &y1, &x2, &y2);
  else
    cairo_fill_extents(measure, &x1, &y1, &x2, &y2);
  cairo_destroy(measure);
  cairo_surface_destroy(scratch);
  // Rounds outwards and adds a pixel on each side: extents from -0.5 to 10.5 give left -2 and
  // width 11 + 1 + 2 = 14.
  const auto left = static_cast<int32_t>(std::floor(x1)) - 1;
  const auto top = static_cast<int32_t>(std::floor(y1)) - 1;
  const auto width = static_cast<int32_t>(std::ceil(x2)) + 1 - left;
  const auto height = static_cast<int32_t>(std::ceil(y2)) + 1 - top;
  if (static_cast<int64_t>(width) * height > 4 * kMostStampPixels) return nullptr;

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(mask);
  // Shifts the shape so that its box starts at the mask's origin; the stamp gets `left` and `top`
  // to undo the shift.
  prepare(cr, -left, -top);
  cairo_set_source_rgb(cr, 1, 1, 1);
  if (key.outline)
    cairo_stroke(cr);
  else
    cairo_fill(cr);
  cairo_destroy(cr);
  auto stamp = std::make_unique<ShapeStamp>(mask, left, top);
  cairo_surface_destroy(mask);
  return stamp;
}

// The rectangle, right and bottom exclusive, is cut to the target's one rectangle before dx and dy
// turn it into surface positions. `target` must have that rectangle, as OneRect's answer is
// dereferenced here.
void FillPixels(const ImageTarget& target, int64_t left, int64_t top, int64_t right, int64_t bottom,
                uint32_t pixel) {
  const DeviceRect in = *target.OneRect();
  left = std::max<int64_t>(left, in.left);
  top = std::max<int64_t>(top, in.top);
  right = std::min<int64_t>(right, in.right);
  bottom = std::min<int64_t>(bottom, in.bottom);
  if (left >= right || top >= bottom) return;
  unsigned char* data = cairo_image_surface_get_data(target.surface);
  const int stride = cairo_image_surface_get_stride(target.surface);
  unsigned char* row = data + (top + target.dy) * stride + (left + target.dx) * 4;
  const int64_t width = right - left;
  for (int64_t y = top; y < bottom; ++y, row += stride) {
    auto* out = reinterpret_cast<uint32_t*>(row);
    if (width == 1)
      *out = pixel;  // vertical lines: no loop set up for one pixel
    else
      std::fill_n(out, width, pixel);
  }
}
