// A design document that records what its sheets ask of it (repaints,
// context menus and error reports) and answers the Ctrl and Alt keys as set.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/doc_invalidrect.h"
#include "document/sheet_owner.h"

namespace testing_support {

struct RecordedHint {
  int32_t hint;
  doc_invalidrect rect;
};

class RecordingOwner : public ISheetOwner {
 public:
  void UpdateAllViews(int32_t hint, const doc_invalidrect* rect) override {
    hints.push_back({hint, rect != nullptr ? *rect : doc_invalidrect{}});
  }
  void ShowContextMenu(int32_t menuId) override { menus.push_back(menuId); }
  void ReportError(std::wstring_view text) override { errors.emplace_back(text); }
  bool IsControlKeyDown() const override { return controlDown; }
  bool IsAltKeyDown() const override { return altDown; }

  std::vector<RecordedHint> hints;
  std::vector<int32_t> menus;
  std::vector<std::wstring> errors;
  bool controlDown = false;
  bool altDown = false;
};

}  // namespace testing_support
