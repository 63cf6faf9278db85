// Every edit that the design file would hold marks the design as soon as it
// is made, the first after opening as much as the first after a save, by
// mouse or by command: undo back to the saved state unmarks it, redo marks it
// again, and an edit kept outside the undo log stays marked through an undo.
// A click that changes nothing leaves the design unmarked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/panes/edit_dlg_text_edit.h"
#include "editor/view_clipboard.h"
#include "editor/view_commands.h"
#include "editor/view_input.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"
#include "remote/gpio_assign_model.h"
#include "schematic/draw_method.h"
#include "schematic/draw_text.h"
#include "schematic/object_kinds.h"
#include "schematic/pixel_image.h"
#include "simulation/preload_data_model.h"
#include "sdk/win_codes.h"
#include "tests/document/sheet_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

// A clipboard that gives back the design block it was last given.
class BlockClipboard : public IClipboard {
 public:
  bool Open() override { return true; }
  void Close() override {}
  void Put(const ClipboardCopy& content) override { design = content.design; }
  bool Offers(ClipboardFormat format) override {
    return format == ClipboardFormat::kDesign && !design.empty();
  }
  bool GetBytes(ClipboardFormat, size_t, std::vector<uint8_t>& out) override {
    out = design;
    return true;
  }
  bool GetBitmap(int, int64_t, CPixelImage&) override { return false; }
  std::vector<uint8_t> design;
};

// The example design with a rectangle and a free text beside its components.
std::string FixtureDesign() {
  std::ifstream in(KESTROLIN_SOURCE_DIR "/examples/hello.dsn", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t end = text.rfind("</Kestrolin>");
  if (end == std::string::npos) return {};
  text.insert(end,
              "<RECTANGLE a='20.00000,100.00000' b='60.00000,130.00000' style='2' fill='0' "
              "lstyle='0' lthickness='1' lcolor='000000' fstyle='-1' fcolor='000000'/>"
              "<TEXT pos='20.00000,160.00000' direction='3' font='0' color='000000'>hello</TEXT>");
  return text;
}

// The edits of the table below reach the fixture from outside.
class DesignMark : public ::testing::Test, public IViewCommandHost, public IViewInputHost {
 public:
  void SetUp() override {
    const std::string fixture = FixtureDesign();
    ASSERT_FALSE(fixture.empty());
    config.Write(path, fixture);
  }

  // Opens the design afresh; `afterSave`: then drags the LCD and saves.
  void Open(bool afterSave) {
    commands.reset();
    design = std::make_unique<CKestrolinMultiDoc>(&shell);
    ASSERT_TRUE(design->OnOpenDocument(path.wstring()));
    sheet = design->GetActiveSheet();
    ASSERT_NE(sheet, nullptr);
    commands = std::make_unique<CViewCommands>(*this, viewClipboard);
    ASSERT_FALSE(design->IsModified());
    if (!afterSave) return;
    Drag(Middle(Component(L"LCD1")), {0, 20});
    EXPECT_TRUE(design->IsModified());
    ASSERT_TRUE(design->DoSave(path.wstring(), true));
    EXPECT_FALSE(design->IsModified());
  }

  CDrawingObject& Component(const wchar_t* reference) {
    for (const auto& object : sheet->objects)
      if (auto* component = dynamic_cast<CDrawMethod*>(object.get());
          component != nullptr && std::wstring(component->GetReference()) == reference)
        return *component;
    ADD_FAILURE() << "no component " << platform::WideToUtf8(reference);
    return *sheet->objects.front();
  }
  CDrawingObject& OfType(int32_t type) {
    for (const auto& object : sheet->objects)
      if (object->GetType() == type) return *object;
    ADD_FAILURE() << "no object of type " << type;
    return *sheet->objects.front();
  }
  static Point Middle(const CDrawingObject& object) {
    return {(object.point1.x + object.point2.x) / 2, (object.point1.y + object.point2.y) / 2};
  }

  DevicePoint Device(Point world) const { return sheet->viewTransform.MapPoint(world); }
  void PointerTo(Point world) { input.OnMouseMove(0, Device(world)); }
  void Click(Point world) {
    PointerTo(world);
    input.OnLButtonDown(MK_LBUTTON, Device(world));
    input.OnLButtonUp(0, Device(world));
  }
  // Presses the left button at `from`, moves by `by` in two moves, releases.
  void Drag(Point from, Point by) {
    PointerTo(from);
    input.OnLButtonDown(MK_LBUTTON, Device(from));
    input.OnMouseMove(MK_LBUTTON, Device({from.x + by.x / 2, from.y + by.y / 2}));
    input.OnMouseMove(MK_LBUTTON, Device({from.x + by.x, from.y + by.y}));
    input.OnLButtonUp(0, Device({from.x + by.x, from.y + by.y}));
  }
  void Command(int command) { ASSERT_TRUE(commands->Execute(command)) << command; }
  void TypeIntoTextPane(const std::wstring& text) {
    CEditDlgTextEdit pane;
    pane.LoadObject(*sheet, static_cast<CDrawText&>(OfType(object_kinds::kText.typeCode)));
    pane.BoxTextChanged(text);
  }

  CKestrolinDoc* Sheet() override { return sheet; }
  int32_t RunState() const override { return 1; }
  bool IsRunOver() const override { return true; }
  Point LastPoint() override { return input.LastPoint(); }
  void InvalidateView() override {}
  platform::IUserMessages& Messages() override { return messages; }
  void SendSimMessage(uint32_t, uintptr_t, intptr_t) override {}
  void SetGridPane(double) override {}
  void SetSnapPane(int) override {}
  bool CanOpenDialog(int) override { return false; }
  void OpenDialog(int) override {}
  bool ChoosePictureFile(std::wstring& file) override {
    file = platform::Utf8ToWide(KESTROLIN_FIXTURES_DIR "/pictures/grey100.jpg");
    return true;
  }
  void OpenHelpDocument(const std::wstring&) override {}
  bool ChosenComponent(LibraryEntry&) override { return false; }
  void FocusView() override {}
  void SetViewOrigin(double, double) override {}
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  void SetPositionPanes(const std::wstring&, const std::wstring&) override {}
  void SendModelInput(int32_t, const Point*, int32_t) override {}
  void RotateSelection(int32_t) override {}
  void CopyAndPaste() override {}

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  std::filesystem::path path = config.path() / "mark.dsn";
  sheet_testing::RecordingShell shell;
  std::unique_ptr<CKestrolinMultiDoc> design;
  CKestrolinDoc* sheet = nullptr;
  platform::RecordingUserMessages messages;
  BlockClipboard clipboard;
  CViewClipboard viewClipboard{*this, clipboard};
  std::unique_ptr<CViewCommands> commands;
  CViewInput input{*this};
};

struct Edit {
  const char* what;
  std::function<void(DesignMark&)> make;
  // An undo takes the edit back (it is in the undo log).
  bool undone;
};

// Selects L1 with a click, then gives `command`.
std::function<void(DesignMark&)> ClickL1Then(int command) {
  return [command](DesignMark& t) {
    t.Click(DesignMark::Middle(t.Component(L"L1")));
    t.Command(command);
  };
}

TEST_F(DesignMark, EveryEditMarksTheDesignAtOnceAndUndoToTheSavedStateUnmarksIt) {
  const Edit edits[] = {
      {"drag L1", [](DesignMark& t) { t.Drag(Middle(t.Component(L"L1")), {20, 0}); }, true},
      {"select all, rotate",
       [](DesignMark& t) {
         t.Command(ID_EDIT_SELECT_ALL);
         t.Command(ID_ROTATE_RIGHT);
       },
       true},
      {"drag L1, save halfway, drag on",
       [](DesignMark& t) {
         const Point l1 = Middle(t.Component(L"L1"));
         t.PointerTo(l1);
         t.input.OnLButtonDown(MK_LBUTTON, t.Device(l1));
         t.input.OnMouseMove(MK_LBUTTON, t.Device({l1.x + 20, l1.y}));
         ASSERT_TRUE(t.design->DoSave(t.path.wstring(), true));
         ASSERT_FALSE(t.design->IsModified());
         t.input.OnMouseMove(MK_LBUTTON, t.Device({l1.x + 40, l1.y}));
         EXPECT_TRUE(t.design->IsModified());
         t.input.OnLButtonUp(0, t.Device({l1.x + 40, l1.y}));
       },
       true},
      {"click L1, rotate left", ClickL1Then(ID_ROTATE_LEFT), true},
      {"click L1, mirror", ClickL1Then(ID_MIRROR), true},
      {"resize the rectangle by its corner",
       [](DesignMark& t) {
         CDrawingObject& box = t.OfType(object_kinds::kRectangle.typeCode);
         t.Click(Middle(box));
         t.Drag(box.point2, {20, 10});
       },
       true},
      {"type into the text's pane", [](DesignMark& t) { t.TypeIntoTextPane(L"hello!"); }, true},
      {"click L1, delete", ClickL1Then(ID_EDIT_DELETE), true},
      {"copy L1, paste, put the copy down",
       [](DesignMark& t) {
         const Point l1 = Middle(t.Component(L"L1"));
         t.Click(l1);
         t.Command(ID_VIEW_COPY);
         t.Command(ID_VIEW_PASTE);
         t.PointerTo({l1.x + 40, l1.y + 40});
         t.Click({l1.x + 40, l1.y + 40});
       },
       true},
      {"insert a picture, put it down",
       [](DesignMark& t) {
         t.Command(ID_INSERT_PICTURE);
         t.PointerTo({200, 150});
         t.Click({200, 150});
       },
       true},
      {"insert a picture, save while it follows the pointer, put it down",
       [](DesignMark& t) {
         t.Command(ID_INSERT_PICTURE);
         t.PointerTo({200, 150});
         ASSERT_TRUE(t.design->DoSave(t.path.wstring(), true));
         ASSERT_FALSE(t.design->IsModified());
         t.PointerTo({240, 180});
         EXPECT_TRUE(t.design->IsModified());
         t.Click({240, 180});
       },
       true},
      {"click LCD1, edit a note of its pre-set data",
       [](DesignMark& t) {
         CDrawingObject& lcd = t.Component(L"LCD1");
         t.Click(Middle(lcd));
         CPreloadDataModel rows(t.messages);
         rows.LoadRows(lcd);
         rows.SetCell(1, kInfoColumn, L"edited");
         EXPECT_EQ(rows.StoreChanges(*t.sheet), CPreloadDataModel::StoreOutcome::kStored);
       },
       true},
      {"grid 10 (Ctrl+3)", [](DesignMark& t) { t.Command(ID_GRID_10); }, false},
      {"grid shown or not (Ctrl+D)", [](DesignMark& t) { t.Command(ID_SHOW_GRID); }, false},
      {"pin assignment, every pin an output",
       [](DesignMark& t) {
         CGpioAssignModel model(*t.sheet);
         model.Initialize();
         model.SetPinTypes(L"输出", true);
         model.OnOK(model.ColumnWidths());
       },
       false},
  };
  for (const Edit& edit : edits) {
    for (const bool afterSave : {false, true}) {
      SCOPED_TRACE(std::string(edit.what) + (afterSave ? ", right after a save" : ", freshly opened"));
      Open(afterSave);
      if (HasFatalFailure()) return;
      edit.make(*this);
      EXPECT_TRUE(design->IsModified());
      Command(ID_VIEW_UNDO);
      EXPECT_EQ(design->IsModified(), !edit.undone);
      Command(ID_VIEW_REDO);
      EXPECT_TRUE(design->IsModified());
    }
  }
}

TEST_F(DesignMark, AClickThatChangesNothingLeavesTheDesignUnmarked) {
  for (const bool afterSave : {false, true}) {
    SCOPED_TRACE(afterSave ? "right after a save" : "freshly opened");
    Open(afterSave);
    const Point l1 = Middle(Component(L"L1"));
    Click(l1);
    Click(l1);
    Drag(l1, {0, 0});
    EXPECT_FALSE(design->IsModified());
    Command(ID_EDIT_SELECT_ALL);
    EXPECT_FALSE(design->IsModified());
  }
}

// A picture or a paste taken back by a right click while it still follows
// the pointer leaves the design as it was: unmarked, and what a save writes
// holds nothing of it. Undo brings the block back (marked), undo again takes
// back its arrival (unmarked); redo goes the same way forward. Saved while
// it followed the pointer, the file holds it: taken back, the design differs
// until undo brings back the picture as it was saved.
TEST_F(DesignMark, ABlockTakenBackByARightClickLeavesTheDesignAsItWas) {
  struct Case {
    const char* what;
    std::function<void(DesignMark&)> bring;
    bool savedMeanwhile;
  };
  const Case cases[] = {
      {"insert a picture", [](DesignMark& t) { t.Command(ID_INSERT_PICTURE); }, false},
      {"copy L1, paste",
       [](DesignMark& t) {
         t.Click(Middle(t.Component(L"L1")));
         t.Command(ID_VIEW_COPY);
         t.Command(ID_VIEW_PASTE);
       },
       false},
      {"insert a picture, save while it follows the pointer",
       [](DesignMark& t) {
         t.Command(ID_INSERT_PICTURE);
         t.PointerTo({200, 150});
         ASSERT_TRUE(t.design->DoSave(t.path.wstring(), true));
       },
       true},
  };
  const std::filesystem::path written = config.path() / "written.dsn";
  // The file a save would write, written without the save.
  const auto writes = [&] {
    EXPECT_TRUE(design->OnSaveDocument(written.wstring()));
    std::ifstream in(written, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  for (const Case& c : cases) {
    for (const bool afterSave : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (afterSave ? ", right after a save" : ", freshly opened"));
      Open(afterSave);
      if (HasFatalFailure()) return;
      const std::string before = writes();
      c.bring(*this);
      EXPECT_NE(design->IsModified(), c.savedMeanwhile);
      PointerTo({240, 180});
      EXPECT_TRUE(design->IsModified());
      input.OnRButtonDown(MK_RBUTTON, Device({240, 180}));
      input.OnRButtonUp(0, Device({240, 180}));
      EXPECT_EQ(sheet->GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
      EXPECT_EQ(design->IsModified(), c.savedMeanwhile);
      if (!c.savedMeanwhile) {
        EXPECT_EQ(writes(), before);
      }
      // A click that changes nothing keeps it so.
      Click(Middle(Component(L"L1")));
      EXPECT_EQ(design->IsModified(), c.savedMeanwhile);
      Command(ID_VIEW_UNDO);
      EXPECT_TRUE(design->IsModified());
      Command(ID_VIEW_UNDO);
      EXPECT_FALSE(design->IsModified());
      Command(ID_VIEW_REDO);
      EXPECT_TRUE(design->IsModified());
      Command(ID_VIEW_REDO);
      EXPECT_EQ(design->IsModified(), c.savedMeanwhile);
    }
  }
}

// A run takes pre-set rows from its components (and a model may add its
// own) and gives them back when it stops: the mark and what a save writes
// follow the edits alone, while it runs and after it has stopped, also when
// the step still open holds the component (a click on it, a drag before a
// save). An edit during the run's rest still marks the design.
TEST_F(DesignMark, ARunTakingPresetRowsNeitherMarksTheDesignNorChangesWhatASaveWrites) {
  const std::filesystem::path written = config.path() / "written.dsn";
  const auto writes = [&] {
    EXPECT_TRUE(design->OnSaveDocument(written.wstring()));
    std::ifstream in(written, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  for (const bool afterSave : {false, true}) {
    SCOPED_TRACE(afterSave ? "right after a save" : "freshly opened");
    Open(afterSave);
    if (HasFatalFailure()) return;
    CDrawingObject& lcd = Component(L"LCD1");
    Click(Middle(lcd));
    ASSERT_FALSE(design->IsModified());
    const std::string before = writes();
    PRODATA row{};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lcd.PopProData(&row, TRUE));
    const PRODATA sample{99, 1, 0, 99, nullptr};
    ASSERT_TRUE(lcd.PushProData(&sample));
    // The titles are refreshed while it runs.
    sheet->RefreshTitles();
    EXPECT_FALSE(design->IsModified());
    EXPECT_EQ(writes(), before);
    lcd.ResetProData();
    sheet->RefreshTitles();
    EXPECT_FALSE(design->IsModified());
    EXPECT_EQ(writes(), before);
    Command(ID_ROTATE_RIGHT);
    EXPECT_TRUE(design->IsModified());
  }
}

// An undo past a save point leads away from what the file holds.
TEST_F(DesignMark, UndoPastASavePointMarksTheDesign) {
  Open(true);
  Command(ID_VIEW_UNDO);
  EXPECT_TRUE(design->IsModified());
  Command(ID_VIEW_REDO);
  EXPECT_FALSE(design->IsModified());
}

// Unmarking, as 否 before closing does, holds also right after the first
// edit, whose step is still open; the next change marks the design again.
TEST_F(DesignMark, UnmarkingHoldsAfterTheFirstEditUntilTheNextChange) {
  Open(false);
  Command(ID_EDIT_SELECT_ALL);
  Command(ID_ROTATE_RIGHT);
  ASSERT_TRUE(design->IsModified());
  design->MarkUnmodified();
  EXPECT_FALSE(design->IsModified());
  Drag(Middle(Component(L"LCD1")), {0, 20});
  EXPECT_TRUE(design->IsModified());
}

}  // namespace
