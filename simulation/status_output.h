// Where the program's status lines go: the 状态 tab of the output pane.
// Run control reports model loading and unloading through it, the
// application the files it opens. For the user-interface thread only.
#pragma once

#include <string_view>

class IStatusOutput {
 public:
  virtual ~IStatusOutput() = default;
  // Appends `text` as the last line and scrolls it into view; an empty text
  // adds nothing.
  virtual void AppendStatus(std::wstring_view text) = 0;
};
