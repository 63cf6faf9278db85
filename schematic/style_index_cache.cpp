#include "schematic/style_index_cache.h"

#include <mutex>

#include "document/kestrolin_doc.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"

size_t StyleIndexCache::PenHash::operator()(const PenKey& key) const {
  const uint64_t packed = (uint64_t{static_cast<uint32_t>(key.width)} << 32 | key.color) ^
                          (uint64_t{static_cast<uint32_t>(key.style)} << 56);
  return std::hash<uint64_t>{}(packed * 0x9E3779B97F4A7C15ull);
}

uint16_t StyleIndexCache::LineStyle(CKestrolinDoc& sheet, const PENDATA& pen) {
  const PenKey key{pen.style, pen.width, pen.color};
  if (key == lastPen_) return lastLine_;
  const auto [entry, added] = lines_.try_emplace(key);
  if (added) {
    const std::lock_guard<std::mutex> lock(sheet.resourceTableLock);
    entry->second = static_cast<uint16_t>(AddLineStyle(sheet.options.styles, pen));
  }
  lastPen_ = key;
  lastLine_ = entry->second;
  return lastLine_;
}

uint16_t StyleIndexCache::FillStyle(CKestrolinDoc& sheet, const FILLDATA& fill) {
  const uint64_t key = uint64_t{static_cast<uint32_t>(fill.style)} << 32 | fill.color;
  if (key == lastFill_) return lastFillIndex_;
  const auto [entry, added] = fills_.try_emplace(key);
  if (added) {
    const std::lock_guard<std::mutex> lock(sheet.resourceTableLock);
    entry->second = static_cast<uint16_t>(AddFillStyle(sheet.options.fills, fill));
  }
  lastFill_ = key;
  lastFillIndex_ = entry->second;
  return lastFillIndex_;
}

void StyleIndexCache::Clear() {
  lines_.clear();
  fills_.clear();
  lastPen_.reset();
  lastFill_.reset();
}
