/*
 * Checks CWindowManagerModel against a fake set of three design windows. The usual path is to set
 * up the fake, build the model over it, select rows and call one action, then compare the fake's
 * log with the calls expected and the model's titles and selection with what should be left. Rows
 * count from 0 in tab order, while the fake's keys count from 1.
 */
#include "app/window_manager_model.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <string>
#include <vector>

namespace {

// Three design windows; the log records what the dialog asked of them by
// their titles. Saving names an untitled design; a window that refuses to
// close (its design's save prompt was cancelled) stays open.
class FakeWindows : public IDesignWindows {
 public:
  struct Window {
    int key;
    std::wstring title;
    bool canSave = true;
    bool refusesClose = false;
  };

  std::vector<DesignWindowInfo> Windows() const override {
    std::vector<DesignWindowInfo> list;
    // The handle given out is the address of `key`, not its value; Find compares the same
    // addresses, so a handle holds only while its window is in the list.
    for (const Window& window : open)
      list.push_back({&window.key, window.title, window.key == activeKey, window.canSave});
    return list;
  }
  void Activate(const void* key) override {
    Window* window = Find(key);
    log.push_back(L"activate " + window->title);
    activeKey = window->key;
  }
  void Save(const void* key) override {
    Window* window = Find(key);
    log.push_back(L"save " + window->title);
    if (window->title == L"无标题") window->title = L"saved.dsn";
  }
  void Close(const void* key) override {
    Window* window = Find(key);
    log.push_back(L"close " + window->title);
    // activeKey is left alone, so closing the active window leaves none marked active.
    if (!window->refusesClose) open.remove_if([key](const Window& w) { return &w.key == key; });
  }

  Window& At(size_t index) { return *std::next(open.begin(), static_cast<long>(index)); }

  Window* Find(const void* key) {
    for (Window& window : open)
      if (&window.key == key) return &window;
    ADD_FAILURE() << "asked about a window that is not open";
    return nullptr;
  }

  // A list, so that each window keeps its address while others close.
  std::list<Window> open = {{1, L"a.dsn"}, {2, L"无标题"}, {3, L"c.dsn"}};
  int activeKey = 2;
  std::vector<std::wstring> log;
};

std::vector<std::wstring> Titles(const CWindowManagerModel& model) {
  std::vector<std::wstring> titles;
  for (const DesignWindowInfo& window : model.Windows()) titles.push_back(window.title);
  return titles;
}

using Rows = std::vector<size_t>;

TEST(WindowManagerModel, ListsTheWindowsInTabOrderWithTheActiveOneSelected) {
  FakeWindows windows;
  CWindowManagerModel model(windows);
  EXPECT_EQ(Titles(model), (std::vector<std::wstring>{L"a.dsn", L"无标题", L"c.dsn"}));
  EXPECT_EQ(model.Selection(), Rows{1});
}

TEST(WindowManagerModel, TheSelectionEnablesTheButtons) {
  struct Case {
    Rows rows;
    bool runningSelected;
    bool activate, save, close;
  };
  // The answers expected follow in the order activate, save, close. Two idle rows lose only
  // activate, which needs exactly one window.
  const Case cases[] = {
      {{}, false, false, false, false},
      {{2}, false, true, true, true},
      {{0, 2}, false, false, true, true},
      // A design whose simulation runs is not saved, alone or with others.
      {{1}, true, true, false, true},
      {{0, 1}, true, false, false, true},
      // Rows past the end are no selection.
      {{7}, false, false, false, false},
  };
  for (const Case& c : cases) {
    FakeWindows windows;
    // Set before the model is built, so that it holds whenever the model reads the list.
    windows.At(1).canSave = !c.runningSelected;
    CWindowManagerModel model(windows);
    model.Select(c.rows);
    SCOPED_TRACE(testing::PrintToString(c.rows));
    EXPECT_EQ(model.CanActivate(), c.activate);
    EXPECT_EQ(model.CanSave(), c.save);
    EXPECT_EQ(model.CanClose(), c.close);
  }
}

TEST(WindowManagerModel, ActivateTakesExactlyOneWindow) {
  FakeWindows windows;
  CWindowManagerModel model(windows);
  model.Select({0, 2});
  EXPECT_FALSE(model.Activate());
  EXPECT_TRUE(windows.log.empty());
  // Row 2 given twice counts as one window, so Activate goes ahead and logs a single call.
  model.Select({2, 2});
  EXPECT_TRUE(model.Activate());
  EXPECT_EQ(windows.log, std::vector<std::wstring>{L"activate c.dsn"});
  EXPECT_EQ(windows.activeKey, 3);
}

TEST(WindowManagerModel, SaveSavesEachSelectedDesignAndShowsItsNewTitle) {
  FakeWindows windows;
  CWindowManagerModel model(windows);
  // Given out of order: saving still goes in tab order, row 1 before row 2, and the selection
  // comes back sorted.
  model.Select({2, 1});
  model.Save();
  EXPECT_EQ(windows.log, (std::vector<std::wstring>{L"save 无标题", L"save c.dsn"}));
  EXPECT_EQ(Titles(model), (std::vector<std::wstring>{L"a.dsn", L"saved.dsn", L"c.dsn"}));
  EXPECT_EQ(model.Selection(), (Rows{1, 2}));
}

TEST(WindowManagerModel, SaveDoesNothingWhileASelectedDesignRuns) {
  FakeWindows windows;
  // Row 0 alone could be saved, but one running design in the selection holds back the whole save.
  windows.At(2).canSave = false;
  CWindowManagerModel model(windows);
  model.Select({0, 2});
  model.Save();
  EXPECT_TRUE(windows.log.empty());
}

TEST(WindowManagerModel, CloseListsTheWindowsLeftAndKeepsThoseThatStayedSelected) {
  FakeWindows windows;
  // c.dsn stays open and moves from row 2 to row 1 once a.dsn is gone, so the selection must
  // follow the window and not its old row. The active window is then in row 0, so {1} cannot come
  // from falling back to it.
  windows.At(2).refusesClose = true;
  CWindowManagerModel model(windows);
  model.Select({0, 2});
  model.Close();
  EXPECT_EQ(windows.log, (std::vector<std::wstring>{L"close a.dsn", L"close c.dsn"}));
  EXPECT_EQ(Titles(model), (std::vector<std::wstring>{L"无标题", L"c.dsn"}));
  EXPECT_EQ(model.Selection(), Rows{1});
}

TEST(WindowManagerModel, ClosingTheSelectedWindowsSelectsTheActiveOneOrNothing) {
  FakeWindows windows;
  // The active c.dsn is not among the rows closed; it moves from row 2 to row 0 and becomes the
  // selection, so the second Close takes it and empties the list.
  windows.activeKey = 3;
  CWindowManagerModel model(windows);
  model.Select({0, 1});
  model.Close();
  EXPECT_EQ(Titles(model), std::vector<std::wstring>{L"c.dsn"});
  EXPECT_EQ(model.Selection(), Rows{0});
  model.Close();
  EXPECT_TRUE(model.Windows().empty());
  EXPECT_TRUE(model.Selection().empty());
  EXPECT_FALSE(model.CanActivate() || model.CanSave() || model.CanClose());
}

}  // namespace
