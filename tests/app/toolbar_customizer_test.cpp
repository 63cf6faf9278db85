/*
 * Checks the path from menu definitions to user-made toolbars: menu bars are scanned into command
 * groups, the customizer accepts or refuses commands against those groups, and its changes reach a
 * host that shows and builds toolbars. A fake host records what it is told, so these tests need no
 * window. Other tests store user toolbars through one profile and load them through a second, or
 * cut a bitmap assembled byte by byte into button images.
 */
#include "app/toolbar_customizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/app_profile.h"
#include "app/user_images.h"
#include "app/user_toolbars.h"
#include "platform/command_ids.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

const std::vector<CommandGroup>& ProgramCommands() {
  // Scanned at the first call and kept until the program ends, so pointers that FindIn returns
  // into these groups stay valid between tests.
  static const std::vector<CommandGroup> groups =
      ScanMenuCommands({&DesignMenuBar(), &MainMenuBar()});
  return groups;
}

// The result points into the group's own vector, so the group must outlive it; null means the
// group has no such command.
const CustomCommand* FindIn(const CommandGroup& group, int id) {
  auto found = std::find_if(group.commands.begin(), group.commands.end(),
                            [id](const CustomCommand& c) { return c.id == id; });
  return found == group.commands.end() ? nullptr : &*found;
}

TEST(ScanMenuCommands, GroupsTheMenuCommandsByTopMenuWithPlainTexts) {
  const std::vector<CommandGroup>& groups = ProgramCommands();
  std::vector<std::wstring> names;
  for (const CommandGroup& group : groups) names.push_back(group.menu);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"文件", L"编辑", L"视图", L"库", L"仿真", L"选项",
                                              L"窗口", L"帮助"}));
  struct Case {
    size_t group;
    int id;
    std::wstring text;
  };
  // The first number indexes the menus in the order checked above: 0 is 文件, 7 is 帮助. Texts lose
  // their key letters but keep a trailing "...".
  for (const Case& c : std::vector<Case>{{0, ID_FILE_NEW, L"新建"},
                                         {0, ID_FILE_OPEN, L"打开..."},
                                         {0, ID_APP_EXIT, L"退出"},
                                         {1, 32843, L"撤消"},
                                         {2, 32992, L"栅格:100"},
                                         {2, ID_VIEW_STATUS_BAR, L"状态栏"},
                                         {2, 215, L"蓝色样式"},
                                         {2, 205, L"Windows 2000"},
                                         {3, ID_VIEW_FINDER, L"添加元件..."},
                                         {4, ID_SIM_START, L"开始"},
                                         {7, ID_APP_ABOUT, L"关于 Kestrolin..."}}) {
    const CustomCommand* found = FindIn(groups[c.group], c.id);
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(found->text, c.text) << c.id;
  }
  // The framework's lists are no commands, and each command shows once in
  // its group though both menu bars hold it.
  for (const CommandGroup& group : groups) {
    EXPECT_EQ(FindIn(group, ID_VIEW_TOOLBAR), nullptr);
    EXPECT_EQ(FindIn(group, ID_FILE_MRU_FILE1), nullptr);
    std::vector<int> ids;
    for (const CustomCommand& command : group.commands) ids.push_back(command.id);
    // Sorting brings equal ids together, so adjacent_find reaches the end only when no id occurs
    // twice.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << group.menu;
  }
}

// "&&" stands for one real ampersand, so "A&&B" becomes "A&B", while a bracketed key such as
// "(&G)" goes as a whole. In "(&)x" no letter follows the ampersand, so only the ampersand goes
// and "()x" is left. "&Tools" and "Tools" are equal once stripped and share one group. Command 2
// is in both menus and keeps its first text, "Go...". Command 3 lies in a submenu and is listed
// directly under Tools.
TEST(ScanMenuCommands, StripsMnemonicsAndMergesMenusOfOneName) {
  const MenuBarDef first = {
      MenuItemDef::Popup(L"&Tools", {MenuItemDef::Command(1, L"A&&B"), MenuItemDef::Separator(),
                                     MenuItemDef::Command(2, L"Go(&G)...", L"Ctrl+G")})};
  const MenuBarDef second = {MenuItemDef::Popup(
      L"Tools", {MenuItemDef::Command(2, L"Go"),
                 MenuItemDef::Popup(L"Sub", {MenuItemDef::Command(3, L"(&)x")})})};
  const std::vector<CommandGroup> groups = ScanMenuCommands({&first, &second});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].menu, L"Tools");
  ASSERT_EQ(groups[0].commands.size(), 3u);
  EXPECT_EQ(groups[0].commands[0].text, L"A&B");
  EXPECT_EQ(groups[0].commands[1].text, L"Go...");
  EXPECT_EQ(groups[0].commands[2].text, L"()x");
}

// Stands in for the frame. Only hidden ids are stored, so a toolbar it has never heard of counts
// as shown; built holds a copy of each user toolbar as last reported, until it is reported
// deleted.
class FakeToolbarHost : public IToolbarHost {
 public:
  bool IsToolbarShown(int id) const override { return !hidden.contains(id); }
  void ShowToolbar(int id, bool show) override {
    if (show)
      hidden.erase(id);
    else
      hidden.insert(id);
  }
  void UserToolbarChanged(const UserToolbar& toolbar) override { built[toolbar.id] = toolbar; }
  void UserToolbarDeleted(int id) override { built.erase(id); }

  std::set<int> hidden;
  std::map<int, UserToolbar> built;
};

class ToolbarCustomizer : public testing::Test {
 protected:
  // Members are constructed in this order and destroyed in reverse: toolbars_ is built from
  // profile_, and customizer_ from toolbars_ and host_, so the declarations must not be reordered.
  ConfigDir config_;
  CAppProfile profile_;
  CUserToolbars toolbars_{profile_};
  FakeToolbarHost host_;
  // The 3 is the number of user images: the tests below see image 2 accepted and image 3 refused.
  CToolbarCustomizer customizer_{ProgramCommands(), toolbars_, host_, 3};
};

TEST_F(ToolbarCustomizer, ListsTheStandardToolbarsThenTheUserToolbars) {
  const int id = customizer_.NewToolbar(customizer_.NextTitle());
  EXPECT_EQ(id, kFirstUserToolbarId);
  std::vector<std::wstring> titles;
  for (const ToolbarRow& row : customizer_.Toolbars()) titles.push_back(row.title);
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"标准", L"仿真", L"绘图", L"自定义 1"}));
  EXPECT_EQ(customizer_.Toolbars()[0].id, 129);
  EXPECT_TRUE(customizer_.Toolbars()[3].user);
  EXPECT_EQ(customizer_.NextTitle(), L"自定义 2");
  // The new toolbar is built on the frame at once.
  ASSERT_TRUE(host_.built.contains(id));
  EXPECT_EQ(host_.built[id].title, L"自定义 1");

  customizer_.SetShown(310, false);
  EXPECT_FALSE(customizer_.IsShown(310));
  EXPECT_TRUE(customizer_.IsShown(129));
}

TEST_F(ToolbarCustomizer, PutsEachCommandOnceOnAUserToolbar) {
  const int id = customizer_.NewToolbar(L"Mine");
  EXPECT_TRUE(customizer_.AddCommand(id, ID_SIM_START));
  EXPECT_TRUE(customizer_.AddCommand(id, ID_FILE_OPEN, 2));
  // Buttons keep the order in which they were added, each with its own image.
  EXPECT_EQ(host_.built[id].buttons,
            (std::vector<UserToolbarButton>{{ID_SIM_START, kNoUserImage}, {ID_FILE_OPEN, 2}}));
  struct Refused {
    int toolbar;
    int command;
    int image;
  };
  for (const Refused& r :
       std::vector<Refused>{{id, ID_SIM_START, kNoUserImage},  // twice
                            {id, 4242, kNoUserImage},          // no command
                            {id, ID_SIM_STOP, 3},              // no such image
                            {id, ID_SIM_STOP, -2},
                            {129, ID_SIM_STOP, kNoUserImage},  // standard
                            {kFirstUserToolbarId + 5, ID_SIM_STOP, kNoUserImage}})
    EXPECT_FALSE(customizer_.AddCommand(r.toolbar, r.command, r.image)) << r.command;
  // None of the refused calls may have changed the toolbar last reported to the host.
  EXPECT_EQ(host_.built[id].buttons.size(), 2u);

  // The second argument is a position, not a command id. With two buttons the valid positions are
  // 0 and 1; removing 0 moves the other button to the front with its image.
  EXPECT_FALSE(customizer_.RemoveCommand(id, 2));
  EXPECT_TRUE(customizer_.RemoveCommand(id, 0));
  EXPECT_EQ(host_.built[id].buttons, (std::vector<UserToolbarButton>{{ID_FILE_OPEN, 2}}));
}

TEST_F(ToolbarCustomizer, MakesAtMostTenUserToolbarsAndReusesFreedIds) {
  // An empty title is refused with 0 and uses up no id, since the loop below still starts at
  // kFirstUserToolbarId.
  EXPECT_EQ(customizer_.NewToolbar(L""), 0);
  for (int i = 0; i < kMaxUserToolbars; ++i)
    EXPECT_EQ(customizer_.NewToolbar(customizer_.NextTitle()), kFirstUserToolbarId + i);
  EXPECT_FALSE(customizer_.CanCreate());
  EXPECT_EQ(customizer_.NewToolbar(L"one too many"), 0);
  EXPECT_EQ(host_.built.size(), 10u);

  EXPECT_FALSE(customizer_.DeleteToolbar(318));  // standard toolbars stay
  EXPECT_TRUE(customizer_.DeleteToolbar(kFirstUserToolbarId + 3));
  EXPECT_FALSE(host_.built.contains(kFirstUserToolbarId + 3));
  // Offset 3 was the fourth toolbar, so the lowest free title number is 4 again. The freed id is
  // reused whatever the new title is.
  EXPECT_EQ(customizer_.NextTitle(), L"自定义 4");
  EXPECT_EQ(customizer_.NewToolbar(L"again"), kFirstUserToolbarId + 3);
}

TEST(UserToolbars, ComeBackFromTheSettingsFile) {
  ConfigDir config;
  const std::set<int> commands = {ID_SIM_START, ID_FILE_OPEN, ID_SIM_STOP};
  std::vector<UserToolbar> kept;
  {
    // The inner block destroys this profile and its toolbars before the second pair loads, so
    // nothing held in these objects can carry over.
    CAppProfile profile;
    CUserToolbars toolbars(profile);
    const int first = toolbars.Create(L"第一");
    // Commas and colons also separate entries in the stored button lists; a title containing them
    // must come back unchanged.
    const int second = toolbars.Create(L"A, B: C");
    const int third = toolbars.Create(L"gone");
    toolbars.AddButton(first, {ID_SIM_START, kNoUserImage});
    toolbars.AddButton(first, {ID_FILE_OPEN, 4});
    toolbars.AddButton(second, {ID_SIM_STOP, kNoUserImage});
    toolbars.Delete(third);
    kept = toolbars.Toolbars();
  }
  CAppProfile profile;
  CUserToolbars again(profile);
  again.Load(commands);
  EXPECT_EQ(again.Toolbars(), kept);
  ASSERT_EQ(kept.size(), 2u);
  // A deleted toolbar leaves nothing behind.
  const std::string file = config.Read(config.settings());
  EXPECT_EQ(file.find("59434"), std::string::npos) << file;
}

TEST(UserToolbars, LoadLeavesOutWhatIsNotSound) {
  ConfigDir config;
  CAppProfile profile;
  // 59433 is listed twice but loaded once. 59441 has a title and no button entry, so it loads as
  // an empty toolbar.
  profile.WriteString(L"UserToolbars", L"Toolbars", L"59433,59433,1,abc,59442,59441,59440");
  profile.WriteString(L"UserToolbars", L"Title59433", L"T");
  profile.WriteString(L"UserToolbars", L"Buttons59433",
                      L"32783,32783,99999,x,32782:1:2,32782:7,57601:z");
  profile.WriteString(L"UserToolbars", L"Title59441", L"U");
  // 59440 has no title: left out.
  CUserToolbars toolbars(profile);
  // Only commands in this set are accepted, which drops 99999. The repeated 32783 counts once.
  // 32782:1:2 has a part too many and is dropped without claiming its command, so 32782:7 still
  // gets in. No image count is passed, so image 7 is kept.
  toolbars.Load({ID_SIM_START, ID_SIM_STOP, ID_FILE_OPEN});
  ASSERT_EQ(toolbars.Toolbars().size(), 2u);
  EXPECT_EQ(toolbars.Toolbars()[0].id, 59433);
  EXPECT_EQ(toolbars.Toolbars()[0].buttons,
            (std::vector<UserToolbarButton>{{ID_SIM_START, kNoUserImage}, {ID_SIM_STOP, 7}}));
  EXPECT_EQ(toolbars.Toolbars()[1].id, 59441);
  EXPECT_TRUE(toolbars.Toolbars()[1].buttons.empty());
}

// A 24-bit BMP, rows bottom-up, of one colour per 16-pixel column band.
std::vector<uint8_t> BandsBmp(int width, int height, const std::vector<uint32_t>& bands) {
  // Rounds each row up to a multiple of four bytes, as BMP requires: 5 pixels take 15 bytes and
  // get a stride of 16, while 40 pixels take 120 and need no padding.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t pixels = stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  // BMP fields are little-endian, so the low byte goes first; u32 writes its low half before its
  // high half for the same reason.
  auto u16 = [&out](uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
  };
  auto u32 = [&u16](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  // The headers take 14 + 40 = 54 bytes, which is also the offset of the pixels written below. A
  // 40 x 15 image has 120 * 15 = 1800 pixel bytes, 1854 in all.
  u32(54 + pixels);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<uint32_t>(width));
  u32(static_cast<uint32_t>(height));
  u16(1);
  u16(24);
  // Compression, image size, both resolutions and both colour counts; zero means uncompressed, and
  // the size may then be left at zero.
  for (int i = 0; i < 6; ++i) u32(0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At width 40, columns 0-15 take the first colour, 16-31 the second and 32-39 the third;
      // with fewer bands the colours repeat.
      const uint32_t rgb = bands[static_cast<size_t>(x / 16) % bands.size()];
      // Pixels are stored blue, green, red, so 0xFF0000 is written as 00 00 FF.
      out.push_back(rgb & 0xFF);
      out.push_back((rgb >> 8) & 0xFF);
      out.push_back((rgb >> 16) & 0xFF);
    }
    out.resize(out.size() + stride - static_cast<uint32_t>(width) * 3);
  }
  return out;
}

class UserImages : public testing::Test {
 protected:
  std::filesystem::path Write(std::vector<uint8_t> bytes, size_t padded_to = 0) {
    if (bytes.size() < padded_to) bytes.resize(padded_to, 0);
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // its path is returned. Each call replaces the previous contents.
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file_;
  }
  ConfigDir dir_;
  std::filesystem::path file_ = dir_.path() / "UserImages.bmp";
};

TEST_F(UserImages, CutsTheBitmapIntoButtonImagesLeftToRight) {
  // 40 pixels wide: two whole images; the rest is no image.
  const std::vector<CPixelImage> images =
      LoadUserImages(Write(BandsBmp(40, 15, {0xFF0000, 0x00FF00, 0x0000FF})));
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].Width(), 16);
  EXPECT_EQ(images[0].Height(), 15);
  EXPECT_EQ(images[0].Pixel(0, 0), 0xFF0000u);
  // Column 15 of the first image and column 0 of the second are neighbours in the bitmap, so these
  // checks fix the cut at exactly 16 pixels.
  EXPECT_EQ(images[0].Pixel(15, 14), 0xFF0000u);
  EXPECT_EQ(images[1].Pixel(0, 14), 0x00FF00u);
}

TEST_F(UserImages, MissingLargeOrUnreadableFilesGiveNoImages) {
  EXPECT_TRUE(LoadUserImages(file_).empty());  // missing
  const std::vector<uint8_t> valid = BandsBmp(32, 15, {0x123456});
  // Zeros appended after the pixels change only the file's size. The same bitmap loads at the
  // limit and is refused one byte above it, so the size alone decides.
  EXPECT_EQ(LoadUserImages(Write(valid, kMaxUserImagesFileSize)).size(), 2u);  // at the limit
  EXPECT_TRUE(LoadUserImages(Write(valid, kMaxUserImagesFileSize + 1)).empty());
  EXPECT_TRUE(LoadUserImages(Write({'B', 'M', 1, 2, 3})).empty());
  EXPECT_TRUE(LoadUserImages(Write(BandsBmp(32, 10, {0x123456}))).empty());  // too low
  EXPECT_TRUE(LoadUserImages(Write(BandsBmp(8, 15, {0x123456}))).empty());   // too narrow
}

}  // namespace
