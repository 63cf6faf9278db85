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

namespace {

// The index of `key` in `indices`, the one asked for last answered at once;
// one not known yet is found or added by `add` under the sheet's
// resource-table lock.
template <typename Key, typename Map, typename Add>
uint16_t IndexOf(CKestrolinDoc& sheet, const Key& key, Map& indices, std::optional<Key>& last,
                 uint16_t& lastIndex, const Add& add) {
  if (key == last) return lastIndex;
  const auto [entry, added] = indices.try_emplace(key);
  if (added) {
    const std::lock_guard<std::mutex> lock(sheet.resourceTableLock);
    entry->second = static_cast<uint16_t>(add());
  }
  last = key;
  lastIndex = entry->second;
  return lastIndex;
}

}  // namespace

uint16_t StyleIndexCache::LineStyle(CKestrolinDoc& sheet, const PENDATA& pen) {
  return IndexOf(sheet, PenKey{pen.style, pen.width, pen.color}, lines_, lastPen_, lastLine_,
                 [&] { return AddLineStyle(sheet.options.styles, pen); });
}

uint16_t StyleIndexCache::FillStyle(CKestrolinDoc& sheet, const FILLDATA& fill) {
  const uint64_t key = uint64_t{static_cast<uint32_t>(fill.style)} << 32 | fill.color;
  return IndexOf(sheet, key, fills_, lastFill_, lastFillIndex_,
                 [&] { return AddFillStyle(sheet.options.fills, fill); });
}

void StyleIndexCache::Clear() {
  lines_.clear();
  fills_.clear();
  lastPen_.reset();
  lastFill_.reset();
}
