/*
 * Tests the dialog model that stores the selected objects of a sheet as one numbered graphic of a
 * library component. The fixture draws a selected object of kind 135 and an unselected one of kind
 * 136. A test adds its libraries, builds the model on that sheet, sets the choices and calls Ok.
 * Questions to the user go to a recorder that also supplies the answer. Stored symbols are opened
 * again through Parts, so the checks see what the library holds and not what the dialog remembers.
 */
#include "library/make_symbol_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_multi_doc.h"
#include "library/kestrolin_multi_symbol_doc.h"
#include "open_library_fixture.h"
#include "sheet_objects.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_square.h"
#include "schematic/object_kinds.h"

namespace {

using library_test::AddPin;
using library_test::OpenLibraryTest;

// Parts turns these numbers into text, so they come back as L"135" and L"136" in the expected
// lists.
constexpr int32_t kEllipse = 135;
constexpr int32_t kRectangle = 136;

void AddBox(CKestrolinDoc& sheet, int32_t kind, bool selected) {
  std::unique_ptr<CDrawingObject> box = std::make_unique<CDrawSquare>(&sheet, kind);
  box->point2 = {30, 20};
  // The plain pointer is taken before AddObject, which receives the owning pointer itself; box may
  // be empty after the call.
  CDrawingObject* placed = box.get();
  sheet.AddObject(box);
  if (selected) sheet.Select(placed);
}

// The kinds of the objects of each part sheet, pins by name.
std::vector<std::vector<std::wstring>> Parts(CLibraryStore& library, int32_t symbolId) {
  // The symbol ID is the key of NameSets. An unknown ID makes at() throw, which fails the test at
  // once.
  CKestrolinMultiSymbolDoc symbol(&library, library.NameSets.at(symbolId));
  std::vector<std::vector<std::wstring>> parts;
  for (const auto& sheet : symbol.partSheets) {
    std::vector<std::wstring>& objects = parts.emplace_back();
    for (const auto& object : sheet->objects) {
      // The cast gives null for anything but a pin, and that picks the kind number instead of a
      // name.
      const auto* pin = dynamic_cast<const CDrawPin*>(object.get());
      objects.push_back(pin != nullptr ? pin->name : std::to_wstring(object->GetType()));
    }
  }
  return parts;
}

class MakeSymbolModel : public OpenLibraryTest {
 protected:
  void SetUp() override {
    OpenLibraryTest::SetUp();
    // The new document supplies the first sheet, so it must come before the boxes. Only the 135 is
    // selected: a 136 inside a stored graphic would mean that an unselected object was taken
    // along.
    design.OnNewDocument();
    AddBox(*design.sheets.front(), kEllipse, true);
    AddBox(*design.sheets.front(), kRectangle, false);
  }
  CKestrolinDoc* Sheet() { return design.sheets.front().get(); }

  CKestrolinMultiDoc design;
  platform::RecordingUserMessages messages;
};

TEST_F(MakeSymbolModel, OptionsFollowTheLibraryAndOkIsRefusedInOrder) {
  AddLibrary("a", {{"NAND", "gate", ""}, {"LAMP", "Lamp", ""}});
  CLibrarySQLite* empty = AddLibrary("b", {});
  CMakeSymbolModel dialog(L"", Sheet(), messages);
  EXPECT_EQ(dialog.LibraryOptions(), (std::vector<std::wstring>{L"00 - a", L"01 - b"}));
  // Libraries are numbered from 00 and components from 1. NAND was added first, yet LAMP is number
  // 1, so the list doesn't follow the order of adding.
  EXPECT_EQ(dialog.ComponentOptions(),
            (std::vector<std::wstring>{L"[1] LAMP - Lamp", L"[2] NAND - gate"}));
  EXPECT_EQ(dialog.Component(), L"[1] LAMP - Lamp");
  EXPECT_EQ(dialog.PreviewRecord()->Name, L"LAMP");
  EXPECT_EQ(dialog.PreviewPart(), 0);
  // The index is still 0 here, which stands for the component's own part 0 and can be previewed
  // but not saved to.
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(dialog.Status(), L"图形的索引不能小于1（0代表元件本身的索引）");
  dialog.SetGraphicIndex(1);
  // LAMP was added without further graphics, so it has part 0 alone and index 1 gives -1, nothing
  // to preview.
  EXPECT_EQ(dialog.PreviewPart(), -1) << "no graphic 1 yet";
  dialog.SetGraphicIndex(-3);
  EXPECT_EQ(dialog.GraphicIndex(), 1);
  // The setter lets a value one above the limit through; the refusal comes from Ok, which names
  // 254 as the largest index.
  dialog.SetGraphicIndex(CMakeSymbolModel::kMaxGraphicIndex + 1);
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(dialog.Status(), L"图形的索引不能大于254");

  dialog.SetLibrary(L"01 - b");
  EXPECT_EQ(dialog.Status(), L"库路径" + empty->Path);
  // Library b holds no components. The index was set too high just before, yet the refusal is now
  // about the missing component.
  EXPECT_TRUE(dialog.ComponentOptions().empty());
  EXPECT_FALSE(dialog.Ok());
  EXPECT_EQ(dialog.Status(), L"图形所属元件不能为空");

  // A path given to the constructor preselects the open library with that path, here the second
  // one.
  CMakeSymbolModel preset(empty->Path, Sheet(), messages);
  EXPECT_EQ(preset.Library(), L"01 - b");
}

TEST_F(MakeSymbolModel, AGraphicBeyondThePartsAddsEmptyPartsBeforeIt) {
  CLibrarySQLite* library = AddLibrary("a", {{"LAMP", "Lamp", "", 0}});
  CMakeSymbolModel dialog(L"", Sheet(), messages);
  dialog.SetGraphicIndex(3);
  ASSERT_TRUE(dialog.Ok()) << platform::WideToUtf8(dialog.Status());
  EXPECT_TRUE(messages.shown().empty()) << "no graphic was there to replace";
  EXPECT_EQ(dialog.ComponentText(), L"[1] LAMP - Lamp");
  EXPECT_EQ(dialog.ChosenLibrary(), library);
  const CLibraryStoreNameSet& set = library->NameSets.begin()->second;
  // Graphic 3 needs parts 0 to 3, so the count goes from 1 to 4. Part 0 keeps its rectangle and
  // pin, parts 1 and 2 are filled in empty, and the selection lands in part 3.
  EXPECT_EQ(set.ppp, 4);
  EXPECT_EQ(Parts(*library, set.SymbolID),
            (std::vector<std::vector<std::wstring>>{{L"136", L"A"}, {}, {}, {L"135"}}));
}

TEST_F(MakeSymbolModel, AnExistingGraphicIsReplacedOnlyWhenTheUserAgrees) {
  CLibrarySQLite* library = AddLibrary("a", {{"TRI", "three", "", 2}});
  const auto before = Parts(*library, library->NameSets.begin()->first);
  CMakeSymbolModel dialog(L"", Sheet(), messages);
  dialog.SetGraphicIndex(1);
  EXPECT_EQ(dialog.PreviewPart(), 1);
  // This answer serves the first question only; the second Ok below is answered Yes.
  messages.Answer(IDNO);
  EXPECT_FALSE(dialog.Ok());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, L"库“" + library->Path +
                                          L"”中的元件“TRI”已有索引为1的图形。\n要用选中的对象替换它吗？");
  EXPECT_EQ(messages.shown()[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(dialog.Status(), L"图形未保存：元件已有索引为1的图形");
  // After No the stored parts must equal the copy taken before the dialog was built.
  EXPECT_EQ(Parts(*library, library->NameSets.begin()->first), before);
  EXPECT_EQ(dialog.Component(), L"[1] TRI - three") << "the choices stay";

  ASSERT_TRUE(dialog.Ok()) << "answered Yes";
  const CLibraryStoreNameSet& set = library->NameSets.begin()->second;
  // The component had parts 0 to 2. Replacing part 1 overwrites it in place, so the count stays 3
  // instead of growing to 4.
  EXPECT_EQ(set.ppp, 3);
  EXPECT_EQ(Parts(*library, set.SymbolID),
            (std::vector<std::vector<std::wstring>>{{L"136", L"A"}, {L"135"}, {L"135"}}));
}

TEST_F(MakeSymbolModel, ASingleSheetSymbolKeepsItsPartsPins) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet fresh;
  // The reset leaves one record, which is what makes Records[0] valid below.
  fresh.ResetToNewSymbol();
  fresh.Library = library;
  fresh.Records[0].Name = L"DUAL";
  {
    // The inner block ends the symbol document before the dialog is built, so the dialog works
    // from what was stored.
    CKestrolinMultiSymbolDoc symbol(library, fresh);
    // All parts share this one sheet, and a pin's part number tells which part it belongs to.
    symbol.multiSheet = false;
    CKestrolinSymbolDoc& sheet = *symbol.partSheets.front();
    AddBox(sheet, kRectangle, false);
    AddPin(sheet, L"P0", 0);
    AddPin(sheet, L"P2", 2);
    symbol.partCount = sheet.CountParts();
    ASSERT_TRUE(symbol.StoreToLibrary());
  }
  CMakeSymbolModel dialog(L"", Sheet(), messages);
  dialog.SetGraphicIndex(2);
  ASSERT_TRUE(dialog.Ok());
  const CLibraryStoreNameSet& set = library->NameSets.begin()->second;
  EXPECT_EQ(set.ppp, 3);
  // Saving splits the shared sheet into one sheet per part. The rectangle is copied to parts 0 and
  // 1, P0 stays with part 0, and graphic 2 replaces what part 2 showed, including P2.
  EXPECT_EQ(Parts(*library, set.SymbolID),
            (std::vector<std::vector<std::wstring>>{{L"136", L"P0"}, {L"136"}, {L"135"}}));
}

}  // namespace
