// The entries of one resource table by their index, so that an index is
// resolved without walking the table's list.
//
// Entries are only added, each at its own index; the slots never move once
// made. So a thread may look up an entry while another, holding the sheet's
// resource-table lock, adds one: it finds either the new entry, whole, or
// none.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class CDocResource;

class ResourceIndex {
 public:
  // The entry at `index`; null when none.
  CDocResource* Find(int16_t index) const;
  // Puts `entry` at its index, which no entry holds yet. Called by one
  // thread at a time.
  void Add(CDocResource& entry);

 private:
  using Slot = std::atomic<CDocResource*>;
  // Segment s holds kFirstSegment << s slots, from index
  // kFirstSegment * (2^s - 1): twelve segments hold every 16-bit index and
  // a table takes room in proportion to its entries.
  static constexpr int kFirstSegment = 16;
  static constexpr int kSegments = 12;
  struct Place {
    int segment;
    int offset;
  };
  static Place PlaceOf(int16_t index);

  std::array<std::unique_ptr<Slot[]>, kSegments> owned_;
  // The segments made so far, for threads that look up without the lock.
  std::array<std::atomic<const Slot*>, kSegments> segments_{};
};
