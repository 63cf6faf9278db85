// The indices, in a sheet's line-style and fill tables, of the pens and
// fills a running model draws with. A model draws the same few styles again
// and again (a dot matrix: one per pixel); each is found or added in the
// sheet's tables once, under the sheet's resource-table lock, and then
// answered from here without the lock. Entries of those tables keep their
// index for as long as the sheet lives, so an answer stays true; the cache is
// emptied when a run starts. Only the thread that draws uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "sdk/records.h"

class CKestrolinDoc;

class StyleIndexCache {
 public:
  uint16_t LineStyle(CKestrolinDoc& sheet, const PENDATA& pen);
  uint16_t FillStyle(CKestrolinDoc& sheet, const FILLDATA& fill);
  void Clear();

 private:
  struct PenKey {
    INT style;
    INT width;
    COLORREF color;
    bool operator==(const PenKey&) const = default;
  };
  struct PenHash {
    size_t operator()(const PenKey& key) const;
  };
  std::unordered_map<PenKey, uint16_t, PenHash> lines_;
  std::unordered_map<uint64_t, uint16_t> fills_;
  // The style asked for last, answered without a look-up: pixels of one
  // colour tend to come in runs.
  std::optional<PenKey> lastPen_;
  uint16_t lastLine_ = 0;
  std::optional<uint64_t> lastFill_;
  uint16_t lastFillIndex_ = 0;
};
