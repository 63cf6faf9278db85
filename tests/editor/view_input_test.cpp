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
  input.OnMButtonDown();
  input.OnMButtonUp();
  input.OnMouseMove(0, {40, 40});
  Log inputs;
  for (const std::string& line : log)
    if (line.rfind("input", 0) == 0) inputs.push_back(line);
  EXPECT_EQ(inputs, (Log{"input 0 10,15 105", "input 0 10,15 404", "input 0 10,15 202",
                         "input 0 10,15 800"}));
}

}  // namespace
