#include "editor/view_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "sdk/win_codes.h"
#include "tests/platform/config_dir.h"

namespace {

using Log = std::vector<std::string>;

// A tool that writes down the placement calls it gets.
class ProbeTool : public CDrawingObject {
 public:
  ProbeTool(CKestrolinDoc* sheet, Log& log, int32_t type) : CDrawingObject(sheet), log_(log), type_(type) {}
  int32_t GetType() const override { return type_; }
  void PlaceMove(Point s, Point r) override { Write("move", s, r); }
  bool PlaceClick(Point s, Point r) override {
    Write("click", s, r);
    return placed;
  }
  void PlaceClickFinish(Point s, Point r) override { Write("double", s, r); }
  void PlaceDragRelease(Point s, Point r) override { Write("release", s, r); }
  bool PlaceFinish(Point s, Point r) override {
    Write("finish", s, r);
    return keep;
  }
  bool keep = true;
  bool placed = false;  // PlaceClick's answer: the sheet's components changed

 private:
  void Write(const char* what, Point s, Point r) {
    log_.push_back(platform::FormatC("%s %g,%g %g,%g", what, s.x, s.y, r.x, r.y));
  }
  Log& log_;
  int32_t type_;
};

class InputTest : public ::testing::Test, public IViewInputHost {
 protected:
  InputTest() {
    sheet.grid = {10, 1};
    SetTool(128);
  }
  ProbeTool* SetTool(int32_t type) {
    auto tool = std::make_unique<ProbeTool>(&sheet, log, type);
    ProbeTool* raw = tool.get();
    sheet.SetCurrentTool(std::move(tool));
    return raw;
  }

  CKestrolinDoc* Sheet() override { return &sheet; }
  int32_t RunState() const override { return runState; }
  void SetViewOrigin(double x, double y) override {
    sheet.viewTransform.originX = x;
    sheet.viewTransform.originY = y;
  }
  void CaptureMouse() override { log.push_back("capture"); }
  void ReleaseMouse() override { log.push_back("release capture"); }
  void SetPositionPanes(const std::wstring& x, const std::wstring& y) override {
    xPane = x;
    yPane = y;
  }
  void SendSimMessage(uint32_t message, uintptr_t, intptr_t lParam) override {
    log.push_back(platform::FormatC("message %u %d", message, static_cast<int>(lParam)));
  }
  void SendModelInput(int32_t code, const Point* raw, int32_t flags) override {
    log.push_back(raw != nullptr
                      ? platform::FormatC("input %X %g,%g %X", code, raw->x, raw->y, flags)
                      : platform::FormatC("input %X %X", code, flags));
  }
  void RotateSelection(int32_t code) override { log.push_back(platform::FormatC("rotate %d", code)); }
  void CopyAndPaste() override { log.push_back("copy and paste"); }

  testing_support::ConfigDir config;
  CKestrolinDoc sheet{nullptr};
  Log log;
  int32_t runState = 1;
  std::wstring xPane, yPane;
  CViewInput input{*this};
};

TEST_F(InputTest, ALeftPressMovingOnePixelIsAClickAndTwoADrag) {
  input.OnLButtonDown(MK_LBUTTON, {0, 0});
  input.OnMouseMove(MK_LBUTTON, {1, 1});
  input.OnLButtonUp(0, {1, 1});
  EXPECT_EQ(log, (Log{"click 0,0 0,0", "capture", "release capture", "release 0,0 1,1"}));
  log.clear();
  input.OnLButtonDown(MK_LBUTTON, {0, 0});
  input.OnMouseMove(MK_LBUTTON, {2, 0});
  EXPECT_EQ(input.LeftState(), CViewInput::kLeftDragging);
  EXPECT_EQ(log.back(), "move 0,0 2,0");
}

TEST_F(InputTest, ARightPressMovingThreePixelsIsAClickAndFourPans) {
  input.OnRButtonDown(MK_RBUTTON, {100, 100});
  input.OnMouseMove(MK_RBUTTON, {103, 97});
  input.OnRButtonUp(0, {103, 97});
  EXPECT_EQ(log.back(), "finish 100,100 103,97");
  log.clear();
  input.OnMouseMove(0, {100, 100});
  input.OnRButtonDown(MK_RBUTTON, {100, 100});
  input.OnMouseMove(MK_RBUTTON, {104, 100});
  input.OnRButtonUp(0, {104, 100});
  EXPECT_EQ(log, (Log{"move 100,100 100,100", "capture", "release capture"}));
  // The grabbed world point stayed under the pointer.
  EXPECT_DOUBLE_EQ(sheet.viewTransform.originX, -4);
}

TEST_F(InputTest, ARightReleaseDuringALeftDragFinishesNothing) {
  input.OnLButtonDown(MK_LBUTTON, {0, 0});
  input.OnMouseMove(MK_LBUTTON, {20, 0});
  input.OnRButtonDown(MK_LBUTTON | MK_RBUTTON, {20, 0});
  input.OnRButtonUp(MK_LBUTTON, {20, 0});
  for (const std::string& line : log) EXPECT_NE(line.rfind("finish", 0), 0u) << line;
}

TEST_F(InputTest, ADeclinedRightClickHandsOverToTheEditTracker) {
  SetTool(19)->keep = false;
  input.OnRButtonDown(MK_RBUTTON, {0, 0});
  input.OnRButtonUp(0, {0, 0});
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), 128);
}

// The panes list what a click adds: a click whose tool says that the sheet's
// components changed (a component or a pasted block put down) refreshes
// them; any other click does not.
TEST_F(InputTest, AClickThatChangesTheComponentsRefreshesTheComponentLists) {
  const Log refreshed{"message 1231 0", "message 1232 3"};
  for (bool placed : {false, true}) {
    SetTool(128)->placed = placed;
    log.clear();
    input.OnLButtonDown(MK_LBUTTON, {0, 0});
    input.OnLButtonUp(0, {0, 0});
    const bool sent = std::search(log.begin(), log.end(), refreshed.begin(), refreshed.end()) != log.end();
    EXPECT_EQ(sent, placed) << placed;
  }
}

// A design that closes ends the press under way as its release would, at
// the last point the view saw, and tells the running models nothing; the
// second time there is nothing left to end.
TEST_F(InputTest, EndingAPressReleasesItAtTheLastPointWithoutTheModels) {
  runState = 0;
  input.OnLButtonDown(MK_LBUTTON, {0, 0});
  input.OnMouseMove(MK_LBUTTON, {23, 7});
  log.clear();
  input.EndPress();
  input.EndPress();
  EXPECT_EQ(log, (Log{"release capture", "release 20,10 23,7"}));
  EXPECT_EQ(input.LeftState(), CViewInput::kLeftUp);
  input.OnRButtonDown(MK_RBUTTON, {0, 0});
  input.OnMouseMove(MK_RBUTTON, {10, 0});
  log.clear();
  input.EndPress();
  EXPECT_EQ(log, (Log{"release capture"}));
  EXPECT_EQ(input.PanState(), CViewInput::kPanIdle);
}

TEST_F(InputTest, AClickAtTheLastPointNeedsAPointFirst) {
  input.ClickAtLastPoint();
  EXPECT_TRUE(log.empty());
  input.OnMouseMove(0, {23, 7});
  log.clear();
  input.ClickAtLastPoint();
  EXPECT_EQ(log, (Log{"click 20,10 23,7"}));
}

TEST_F(InputTest, ShowsTheSnappedPositionInMillimetres) {
  sheet.viewTransform.zoom = 2;
  input.OnMouseMove(0, {26, 52});  // world (13, 26)
  EXPECT_EQ(xPane, L"X:     2.00");
  EXPECT_EQ(yPane, L"Y:     6.00");
  EXPECT_EQ(log.back(), "move 10,30 13,26");
  sheet.options.Units = 1;
  input.OnMouseMove(0, {26, 52});
  EXPECT_EQ(xPane, L"");
  EXPECT_EQ(yPane, L"");
}

TEST_F(InputTest, KeysLRUEditOnlyWithoutModifiersAndWhileStopped) {
  struct Case {
    int32_t key;
    bool modifier;
    int32_t runState;
    int32_t tool;
    Log expected;
  };
  const Case cases[] = {
      {'L', false, 1, 128, {"rotate 2"}},
      {'R', false, 1, 128, {"rotate 3"}},
      {'U', false, 1, 128, {"copy and paste"}},
      {'U', false, 1, 19, {}},
      {'L', true, 1, 128, {}},
      // While running the keys reach the models only.
      {'L', false, 0, 128, {"input 404C 26"}},
      {'R', false, 2, 128, {"input 4052 26"}},
  };
  for (const Case& c : cases) {
    SetTool(c.tool);
    log.clear();
    runState = c.runState;
    input.OnKeyDown(c.key, 0x26, c.modifier);
    EXPECT_EQ(log, c.expected) << char(c.key) << c.runState;
  }
  runState = 0;
  log.clear();
  input.OnKeyUp('L', 0xC026);
  EXPECT_EQ(log, (Log{"input 804C C026"}));
}

TEST_F(InputTest, RunningModelsGetButtonsButNeverTheMiddleButton) {
  runState = 0;
  sheet.viewTransform.zoom = 2;
  input.OnLButtonDown(MK_LBUTTON | MK_SHIFT, {20, 30});
  input.OnLButtonUp(MK_SHIFT, {20, 30});
  input.OnRButtonDown(MK_RBUTTON, {20, 30});
  input.OnRButtonUp(0, {20, 30});
  input.OnMButtonDown(MK_MBUTTON);
  input.OnMButtonUp(0);
  input.OnMouseMove(0, {40, 40});
  Log inputs;
  for (const std::string& line : log)
    if (line.rfind("input", 0) == 0) inputs.push_back(line);
  EXPECT_EQ(inputs, (Log{"input 0 10,15 105", "input 0 10,15 404", "input 0 10,15 202",
                         "input 0 10,15 800"}));
}

// What the running models get of a gesture, and when, against what the tool
// gets: every press and release the view takes, in order, each with the
// buttons held after it (the event's flags tell the buttons the system
// holds; a button the view holds that they leave out was let go where the
// view could not see it). "finish" is the tool's right click, which shows
// its menu.
TEST_F(InputTest, RunningModelsGetEveryPressAndReleaseWithTheButtonsThenHeld) {
  enum Kind { kMove, kLeftDown, kLeftDouble, kLeftUp, kRightDown, kRightUp, kMiddleDown, kMiddleUp };
  struct Event {
    Kind kind;
    int32_t flags;
  };
  struct Case {
    const char* gesture;
    std::vector<Event> events;
    Log expected;
  };
  const Case cases[] = {
      {"a double click: its second press comes as the double click",
       {{kLeftDown, MK_LBUTTON}, {kLeftUp, 0}, {kLeftDouble, MK_LBUTTON}, {kLeftUp, 0}},
       {"input 0 0,0 101", "input 0 0,0 400", "input 0 0,0 101", "input 0 0,0 400"}},
      {"a right click: the models have the release before the menu shows",
       {{kRightDown, MK_RBUTTON}, {kRightUp, 0}},
       {"input 0 0,0 202", "input 0 0,0 800", "finish 0,0 0,0"}},
      {"a right click with the left button held: no menu in the middle of it",
       {{kLeftDown, MK_LBUTTON}, {kRightDown, MK_LBUTTON | MK_RBUTTON}, {kRightUp, MK_LBUTTON},
        {kLeftUp, 0}},
       {"input 0 0,0 101", "input 0 0,0 203", "input 0 0,0 801", "input 0 0,0 400"}},
      {"a press whose event leaves out the button held: the view keeps it",
       {{kLeftDown, MK_LBUTTON}, {kRightDown, MK_RBUTTON}, {kRightUp, MK_LBUTTON}, {kLeftUp, 0}},
       {"input 0 0,0 101", "input 0 0,0 203", "input 0 0,0 801", "input 0 0,0 400"}},
      {"a left click with the right button held, Shift on the press",
       {{kRightDown, MK_RBUTTON}, {kLeftDown, MK_LBUTTON | MK_RBUTTON | MK_SHIFT}, {kLeftUp, MK_RBUTTON},
        {kRightUp, 0}},
       {"input 0 0,0 202", "input 0 0,0 107", "input 0 0,0 402", "input 0 0,0 800", "finish 0,0 0,0"}},
      {"a release a menu took comes at the next event, where the press was",
       {{kLeftDown, MK_LBUTTON}, {kMove, 0}},
       {"input 0 0,0 101", "input 0 0,0 400"}},
      {"a second press without the first one's release: the release comes first",
       {{kRightDown, MK_RBUTTON}, {kRightDown, MK_RBUTTON}, {kRightUp, 0}},
       {"input 0 0,0 202", "input 0 0,0 800", "input 0 0,0 202", "input 0 0,0 800", "finish 0,0 0,0"}},
      {"a release whose press the view did not take goes to no model",
       {{kLeftUp, 0}, {kRightUp, 0}},
       {"finish 0,0 0,0"}},
      {"the middle button reaches no model, but the flags carry it",
       {{kMiddleDown, MK_MBUTTON}, {kLeftDown, MK_LBUTTON | MK_MBUTTON}, {kLeftUp, MK_MBUTTON},
        {kMiddleUp, 0}},
       {"input 0 0,0 111", "input 0 0,0 410"}},
  };
  runState = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    CViewInput fresh(*this);
    log.clear();
    for (const Event& e : c.events) {
      switch (e.kind) {
        case kMove: fresh.OnMouseMove(e.flags, {0, 0}); break;
        case kLeftDown: fresh.OnLButtonDown(e.flags, {0, 0}); break;
        case kLeftDouble: fresh.OnLButtonDblClk(e.flags, {0, 0}); break;
        case kLeftUp: fresh.OnLButtonUp(e.flags, {0, 0}); break;
        case kRightDown: fresh.OnRButtonDown(e.flags, {0, 0}); break;
        case kRightUp: fresh.OnRButtonUp(e.flags, {0, 0}); break;
        case kMiddleDown: fresh.OnMButtonDown(e.flags); break;
        case kMiddleUp: fresh.OnMButtonUp(e.flags); break;
      }
    }
    Log got;
    for (const std::string& line : log)
      if (line.rfind("input", 0) == 0 || line.rfind("finish", 0) == 0) got.push_back(line);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(fresh.HeldButtons(), 0);
  }
}

// A stopped design does with these gestures what it did: the left button
// held at a right click leaves the menu to show; a release lost to the menu
// ends the press at the last point, and the mouse is let go once no button
// is held.
TEST_F(InputTest, AStoppedDesignsReleaseLostToTheMenuEndsThePress) {
  input.OnLButtonDown(MK_LBUTTON, {0, 0});
  input.OnRButtonDown(MK_LBUTTON | MK_RBUTTON, {0, 0});
  input.OnRButtonUp(MK_LBUTTON, {0, 0});
  EXPECT_EQ(log.back(), "finish 0,0 0,0");
  log.clear();
  input.ReleaseLostButtons(0);
  EXPECT_EQ(log, (Log{"release capture", "release 0,0 0,0"}));
  EXPECT_EQ(input.LeftState(), CViewInput::kLeftUp);
  log.clear();
  input.ReleaseLostButtons(0);
  input.OnLButtonUp(0, {0, 0});
  EXPECT_TRUE(log.empty());
}

// A button or key pressed before the run began was never pressed for the
// models: its release, once the run goes on, reaches none of them (the
// window hands a key's release on only when OnKeyDown said the models got
// the press). The flags still carry the button while it is held.
TEST_F(InputTest, APressMadeBeforeTheRunIsReleasedToNoModel) {
  EXPECT_FALSE(input.OnKeyDown('5', 0x06, false));
  input.OnLButtonDown(MK_LBUTTON, {0, 0});
  runState = 0;
  EXPECT_TRUE(input.OnKeyDown('5', 0x4006, false));
  log.clear();
  input.OnRButtonDown(MK_LBUTTON | MK_RBUTTON, {0, 0});
  input.OnRButtonUp(MK_LBUTTON, {0, 0});
  input.OnLButtonUp(0, {0, 0});
  Log inputs;
  for (const std::string& line : log)
    if (line.rfind("input", 0) == 0) inputs.push_back(line);
  EXPECT_EQ(inputs, (Log{"input 0 0,0 203", "input 0 0,0 801"}));
}

}  // namespace
