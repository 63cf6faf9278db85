// A library host and list controls that record what the library code asks
// of the user interface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/library_host.h"
#include "library/list_control.h"
#include "platform/user_messages.h"

namespace library_test {

// Messages go into the recording message box; the two std::function hooks let a test act inside a
// callback and may stay empty.
class RecordingHost final : public ILibraryHost {
 public:
  platform::IUserMessages& Messages() override { return messages; }
  void ShowWaitCursor(bool wait) override { cursor.push_back(wait); }
  void RefreshFinder() override {
    // Counted before the hook runs, so a hook reading refreshes sees the current call included.
    ++refreshes;
    if (onRefresh) onRefresh();
  }
  void ReleasingNameSets(const CLibraryStore& library) override {
    if (onRelease) onRelease(library);
  }

  // The texts of the message boxes shown so far.
  std::vector<std::wstring> Texts() const {
    // Copied in the order shown, so back() is the latest message; it needs at least one.
    std::vector<std::wstring> texts;
    for (const auto& shown : messages.shown()) texts.push_back(shown.text);
    return texts;
  }

  platform::RecordingUserMessages messages;
  std::vector<bool> cursor;
  int refreshes = 0;
  std::function<void()> onRefresh;
  std::function<void(const CLibraryStore&)> onRelease;
};

class RecordingList final : public IListControl {
 public:
  struct Line {
    std::wstring text;
    uintptr_t data = 0;
  };

  void ResetContent() override {
    lines.clear();
    // -1 stands for no selection, as in a new list.
    selection = -1;
    ++resets;
  }
  int AddString(std::wstring_view text) override {
    lines.push_back({std::wstring(text)});
    // The index of the new last line, 0 for the first, ready for SetItemData.
    return static_cast<int>(lines.size() - 1);
  }
  void InsertString(int index, std::wstring_view text) override {
    // The index may run from 0 to lines.size(), where the last value appends.
    lines.insert(lines.begin() + index, {std::wstring(text)});
  }
  // at() throws std::out_of_range when no line has this index.
  void SetItemData(int index, uintptr_t data) override { lines.at(index).data = data; }
  void SetCurSel(int index) override { selection = index; }

  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const Line& line : lines) texts.push_back(line.text);
    return texts;
  }

  std::vector<Line> lines;
  int selection = -1;
  int resets = 0;
};

}  // namespace library_test
