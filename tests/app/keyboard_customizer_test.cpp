/*
 * Checks how key combinations are spelled, judged and bound to commands, and that changed bindings
 * survive in the profile. The first tests hand text straight to the free key functions. The
 * fixture then stacks a customizer page on a key map on a profile: edits go in mostly through the
 * page, and results are read back from both page and map, which must agree.
 */
#include "app/keyboard_customizer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/app_profile.h"
#include "app/key_text.h"
#include "app/keyboard_map.h"
#include "platform/command_ids.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;
using Keys = std::vector<std::wstring>;

TEST(KeyText, WritesCombinationsInOneForm) {
  struct Case {
    std::wstring text;
    std::optional<std::wstring> written;
  };
  // Modifiers in another case or order come out as Alt, Ctrl, Shift, so "Shift+Alt+Ctrl+z" gives
  // "Alt+Ctrl+Shift+Z". A text without a value is refused: a repeated modifier, a missing key, or
  // a function key outside F1 to F24 or with a leading zero.
  for (const Case& c : std::vector<Case>{
           {L"Ctrl+N", L"Ctrl+N"},
           {L"shift+ctrl+a", L"Ctrl+Shift+A"},
           {L"Shift+Alt+Ctrl+z", L"Alt+Ctrl+Shift+Z"},
           {L"ctrl+page up", L"Ctrl+Page Up"},
           {L"f6", L"F6"},
           {L"Shift+F24", L"Shift+F24"},
           {L"Alt+Backspace", L"Alt+Backspace"},
           {L"Delete", L"Delete"},
           {L"Ctrl+7", L"Ctrl+7"},
           {L"", std::nullopt},
           {L"Ctrl+", std::nullopt},
           {L"Ctrl+Ctrl+N", std::nullopt},
           {L"Ctrl+NN", std::nullopt},
           {L"Hyper+N", std::nullopt},
           {L"Ctrl+,", std::nullopt},
           {L"F0", std::nullopt},
           {L"F25", std::nullopt},
           {L"F07", std::nullopt},
           {L"Ctrl+中", std::nullopt},
       })
    EXPECT_EQ(NormalizeKeyText(c.text), c.written) << c.text;
}

TEST(KeyText, OnlyCtrlAltOrFunctionKeysLeaveTypingAlone) {
  for (const wchar_t* key : {L"Ctrl+K", L"Alt+X", L"Shift+F6", L"F1", L"Alt+Ctrl+Delete"})
    EXPECT_TRUE(LeavesTypingAlone(key)) << key;
  // Shift alone is not enough, as Shift+K still types a letter; Shift+F6 above passes for its
  // function key.
  for (const wchar_t* key : {L"K", L"Shift+K", L"Delete", L"Left", L"Shift+Insert", L"Space"})
    EXPECT_FALSE(LeavesTypingAlone(key)) << key;
}

TEST(KeyText, TextFieldsKeepTheirEditingKeys) {
  for (const wchar_t* key : {L"Ctrl+A", L"Ctrl+C", L"Ctrl+V", L"Ctrl+X", L"Ctrl+Z", L"Delete", L"Backspace",
                             L"Shift+Delete", L"Shift+Insert", L"Ctrl+Insert", L"Ctrl+Left"})
    EXPECT_TRUE(IsTextFieldKey(key)) << key;
  // The shell's other shortcuts still work while a text field has the focus.
  for (const wchar_t* key : {L"Ctrl+S", L"Ctrl+N", L"Ctrl+Enter", L"F6", L"Ctrl+Q", L"Alt+Backspace", L"Ctrl+Up"})
    EXPECT_FALSE(IsTextFieldKey(key)) << key;
}

TEST(KeyText, UndoAndRedoKeysOfATextField) {
  // The modifiers must match exactly: Shift turns Ctrl+Z into redo, but makes Ctrl+Y mean nothing
  // here.
  const struct {
    const wchar_t* key;
    TextUndoKey asks;
  } cases[] = {{L"Ctrl+Z", TextUndoKey::kUndo},       {L"Ctrl+Y", TextUndoKey::kRedo},
               {L"Ctrl+Shift+Z", TextUndoKey::kRedo}, {L"Ctrl+Shift+Y", TextUndoKey::kNone},
               {L"Alt+Ctrl+Z", TextUndoKey::kNone},   {L"Z", TextUndoKey::kNone},
               {L"Ctrl+A", TextUndoKey::kNone}};
  for (const auto& c : cases) EXPECT_EQ(TextUndoKeyOf(c.key), c.asks) << c.key;
}

// Counts the notices, so that a test catches both an edit that notifies twice and a refused one
// that notifies at all.
class Recorder : public IKeyboardHost {
 public:
  void KeysChanged() override { ++changes; }
  int changes = 0;
};

class KeyboardCustomizer : public ::testing::Test {
 protected:
  KeyboardCustomizer() { map_.Load(CommandIds(commands_)); }

  // Members are built in this order: the config folder before the profile, and the map, host and
  // commands before the page that takes them. The map is loaded last, in the constructor's body,
  // once commands_ is filled.
  ConfigDir config_;
  CAppProfile profile_;
  CKeyboardMap map_{profile_};
  Recorder host_;
  std::vector<CommandGroup> commands_ = ScanMenuCommands({&DesignMenuBar(), &MainMenuBar()});
  CKeyboardCustomizer page_{commands_, map_, host_};
};

TEST_F(KeyboardCustomizer, StartsWithTheDefaultKeys) {
  EXPECT_EQ(map_.Accelerators().size(), MainAccelerators().size());
  EXPECT_EQ(page_.KeysOf(ID_FILE_NEW), Keys{L"Ctrl+N"});
  EXPECT_EQ(page_.AssignedTo(L"ctrl+n"), L"新建");
  // A command outside the menus is named by its number.
  EXPECT_EQ(page_.AssignedTo(L"Shift+Delete"), L"57635");
  EXPECT_EQ(page_.AssignedTo(L"Ctrl+K"), L"");
}

TEST_F(KeyboardCustomizer, AssignsAKeyThatThenLeavesItsOldCommand) {
  ASSERT_TRUE(page_.Assign(L"Ctrl+Shift+A", ID_VIEW_STATUS_BAR));
  EXPECT_EQ(page_.KeysOf(ID_VIEW_STATUS_BAR), Keys{L"Ctrl+Shift+A"});
  EXPECT_EQ(page_.AssignedTo(L"Ctrl+Shift+A"), L"状态栏");
  // Ctrl+N moves from 新建 to 开始, in front of its own key.
  ASSERT_TRUE(page_.Assign(L"Ctrl+N", ID_SIM_START));
  EXPECT_EQ(page_.KeysOf(ID_SIM_START), (Keys{L"Ctrl+N", L"Ctrl+Enter"}));
  EXPECT_TRUE(page_.KeysOf(ID_FILE_NEW).empty());
  EXPECT_EQ(map_.CommandOf(L"Ctrl+N"), ID_SIM_START);
  // Moving Ctrl+N changes the keys of two commands but gives one notice.
  EXPECT_EQ(host_.changes, 2);
}

TEST_F(KeyboardCustomizer, RefusesKeysAndCommandsItCannotGive) {
  // K, Shift+K and Left would take keys away from typing; the empty text and Ctrl+? are no
  // combinations at all.
  for (const wchar_t* key : {L"K", L"Shift+K", L"Left", L"", L"Ctrl+?"})
    EXPECT_FALSE(page_.Assign(key, ID_FILE_NEW)) << key;
  EXPECT_EQ(CKeyboardCustomizer::AssignableKey(L"Shift+K"), L"");
  EXPECT_EQ(CKeyboardCustomizer::AssignableKey(L"ctrl+k"), L"Ctrl+K");
  // The default table's own keys can be given back.
  EXPECT_EQ(CKeyboardCustomizer::AssignableKey(L"Shift+Insert"), L"Shift+Insert");
  EXPECT_FALSE(page_.Assign(L"Ctrl+K", 12345));  // no menu command
  EXPECT_FALSE(page_.Assign(L"Ctrl+N", ID_FILE_NEW));  // already its key
  EXPECT_EQ(host_.changes, 0);
  // A refusal leaves no trace: the value stays absent instead of holding a copy of the defaults.
  EXPECT_EQ(profile_.FindString(L"Keyboard", L"Accelerators"), std::nullopt);
}

TEST_F(KeyboardCustomizer, RemovesAKeyAndResetsToTheDefaults) {
  ASSERT_TRUE(page_.Remove(L"Ctrl+O"));
  EXPECT_TRUE(page_.KeysOf(ID_FILE_OPEN).empty());
  EXPECT_FALSE(page_.Remove(L"Ctrl+O"));
  ASSERT_TRUE(page_.Assign(L"Ctrl+S", ID_FILE_NEW));
  page_.Reset();
  // The first Remove, the Assign and the Reset count once each; the second Remove of Ctrl+O found
  // nothing to take away.
  EXPECT_EQ(host_.changes, 3);
  EXPECT_EQ(page_.KeysOf(ID_FILE_OPEN), Keys{L"Ctrl+O"});
  EXPECT_EQ(page_.KeysOf(ID_FILE_SAVE), Keys{L"Ctrl+S"});
  // The defaults apply again at the next start.
  EXPECT_EQ(profile_.FindString(L"Keyboard", L"Accelerators"), std::nullopt);
}

TEST_F(KeyboardCustomizer, MenusShowTheirOwnKeyWhileItRunsTheItemElseTheLatest) {
  // The defaults: as the menus name them, none beside 开始.
  EXPECT_EQ(map_.MenuShortcut(ID_FILE_NEW, L"Ctrl+N"), L"Ctrl+N");
  // Ctrl+Enter runs this command by default, yet no key is shown, because the menu's own text, the
  // second argument, names none.
  EXPECT_EQ(map_.MenuShortcut(ID_SIM_START, L""), L"");
  EXPECT_EQ(map_.MenuShortcut(ID_APP_EXIT, L""), L"");
  ASSERT_TRUE(page_.Assign(L"Ctrl+K", ID_FILE_NEW));
  EXPECT_EQ(map_.MenuShortcut(ID_FILE_NEW, L"Ctrl+N"), L"Ctrl+N");
  ASSERT_TRUE(page_.Assign(L"Ctrl+N", ID_SIM_START));
  // Ctrl+N now runs another command, so the item falls back to its remaining key, and to nothing
  // once Ctrl+K is removed too.
  EXPECT_EQ(map_.MenuShortcut(ID_FILE_NEW, L"Ctrl+N"), L"Ctrl+K");
  EXPECT_EQ(map_.MenuShortcut(ID_SIM_START, L""), L"Ctrl+N");
  ASSERT_TRUE(page_.Remove(L"Ctrl+K"));
  EXPECT_EQ(map_.MenuShortcut(ID_FILE_NEW, L"Ctrl+N"), L"");
}

TEST_F(KeyboardCustomizer, ChangedKeysComeBackFromTheSettingsFile) {
  ASSERT_TRUE(page_.Assign(L"Ctrl+N", ID_SIM_START));
  ASSERT_TRUE(page_.Remove(L"F6"));
  // The fixture's profile is still alive, so the edits must be readable before its destructor
  // runs.
  CAppProfile profile;
  CKeyboardMap again(profile);
  again.Load(CommandIds(commands_));
  // The loop below would miss extra keys in the reloaded table; comparing the sizes catches them.
  EXPECT_EQ(again.Accelerators().size(), map_.Accelerators().size());
  for (const AcceleratorDef& accelerator : map_.Accelerators())
    EXPECT_EQ(again.CommandOf(accelerator.keys), accelerator.command) << accelerator.keys;
  EXPECT_EQ(again.KeysOf(ID_SIM_START), (Keys{L"Ctrl+N", L"Ctrl+Enter"}));
  EXPECT_EQ(again.CommandOf(L"F6"), 0);
}

TEST_F(KeyboardCustomizer, RemovingEveryKeyIsKeptAsNoKeys) {
  // Walks the default table, not the map's own, which shrinks with each removal. The empty result
  // must be stored as such, since an absent value brings the defaults back.
  for (const AcceleratorDef& accelerator : MainAccelerators()) map_.Remove(accelerator.keys);
  CKeyboardMap again(profile_);
  again.Load(CommandIds(commands_));
  EXPECT_TRUE(again.Accelerators().empty());
}

TEST(KeyboardMap, LoadLeavesOutWhatIsNotSound) {
  ConfigDir config;
  CAppProfile profile;
  // Four of these entries survive. The first Ctrl+K wins over its duplicate; 99 is no known
  // command, Bogus no key, and K would take over typing. Ctrl+L has no number, Ctrl+M no equals
  // sign and Ctrl+H one too many, although 57602 itself is a known command.
  profile.WriteString(L"Keyboard", L"Accelerators",
                      L"ctrl+k=57600,Ctrl+K=57601,Ctrl+J=99,Bogus=57600,K=57600,Ctrl+L=x,"
                      L"Ctrl+M,=,Ctrl+H=57602=1,,Shift+Delete=57635,F9=57665,Ctrl+P=57607");
  CKeyboardMap map(profile);
  map.Load({ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_APP_EXIT, ID_FILE_PRINT});
  const std::vector<AcceleratorDef>& table = map.Accelerators();
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].keys, L"Ctrl+K");
  EXPECT_EQ(table[0].command, ID_FILE_NEW);
  // A command of the default table is known though the menus lack it.
  EXPECT_EQ(map.CommandOf(L"Shift+Delete"), 57635);
  EXPECT_EQ(map.CommandOf(L"F9"), ID_APP_EXIT);
  EXPECT_EQ(map.CommandOf(L"Ctrl+P"), ID_FILE_PRINT);
}

}  // namespace
