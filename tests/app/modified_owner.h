// A design document that only remembers whether its sheets marked it
// modified.
#pragma once

#include "document/sheet_owner.h"

namespace testing_support {

class ModifiedOwner : public ISheetOwner {
 public:
  void UpdateAllViews(int32_t, const doc_invalidrect*) override {}
  bool IsModified() const override { return modified; }
  void SetModifiedFlag(int32_t flag) override { modified = flag != 0; }
  bool modified = false;
};

}  // namespace testing_support
