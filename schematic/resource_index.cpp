/*
 * Finds entries by index in segments that double in size, with no lock on the reading side.
 */
#include "schematic/resource_index.h"

#include <bit>

#include "schematic/doc_resource.h"

// Index 50 gives group 50 / 16 + 1 = 4, whose bit width 3 means segment 2; that starts at 48, so
// the offset is 2.
ResourceIndex::Place ResourceIndex::PlaceOf(int16_t index) {
  const auto group = static_cast<unsigned>(index / kFirstSegment + 1);
  const int segment = std::bit_width(group) - 1;
  return {segment, index - kFirstSegment * ((1 << segment) - 1)};
}

CDocResource* ResourceIndex::Find(int16_t index) const {
  if (index < 0) return nullptr;
  const Place place = PlaceOf(index);
  const Slot* segment = segments_[place.segment].load(std::memory_order_acquire);
  return segment != nullptr ? segment[place.offset].load(std::memory_order_acquire) : nullptr;
}

void ResourceIndex::Add(CDocResource& entry) {
  const Place place = PlaceOf(entry.index);
  std::unique_ptr<Slot[]>& segment = owned_[place.segment];
  if (segment == nullptr) {
    segment = std::make_unique<Slot[]>(kFirstSegment << place.segment);
    // Published only after make_unique has nulled the slots.
    segments_[place.segment].store(segment.get(), std::memory_order_release);
  }
  segment[place.offset].store(&entry, std::memory_order_release);
}
