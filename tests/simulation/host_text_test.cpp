// Text services: conversions, comparison, the program folder, and the
// strings handed to a model.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <thread>

#include "platform/program_folders.h"
#include "schematic/drawing_object.h"

namespace {

// Only blanks at the two ends are ignored, among them tabs, line ends and the ideographic space
// U+3000; a blank inside the text counts. Null is equal to empty or blank text. Case is ignored
// beyond ASCII too, as the Ä row shows.
TEST(HostText, SameTextIgnoresCaseAndSurroundingBlanks) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    BOOL same;
  };
  const Case cases[] = {
      {L" clk", L"CLK ", TRUE},     {L"\tA1\r\n", L"a1", TRUE}, {L"C LK", L"CLK", FALSE},
      {nullptr, L"  ", TRUE},       {nullptr, nullptr, TRUE},   {L"", L"x", FALSE},
      {L"共阳", L"共阳", TRUE},     {L"\x3000共阴", L"共阴", TRUE}, {L"Ä", L"ä", TRUE},
      {L"ab", L"abc", FALSE},
  };
  CDrawingObject component(nullptr);
  for (const Case& c : cases) {
    EXPECT_EQ(component.IsSameText(c.a, c.b), c.same)
        << (c.a ? c.a : L"(null)") << " / " << (c.b ? c.b : L"(null)");
  }
}

TEST(HostText, GbkTextsConvertBothWays) {
  CDrawingObject component(nullptr);
  // Six GBK bytes become four wide characters. The append below makes nine plus the terminator,
  // which must still fit in the returned buffer.
  LPWSTR wide = component.AnsiToWide("\xB9\xB2\xD1\xF4 1");  // 共阳 in GBK
  EXPECT_STREQ(wide, L"共阳 1");
  // The allocation has room for twice the characters.
  std::wcscat(wide, L"12345");
  EXPECT_STREQ(component.AnsiToWide(nullptr), L"");
  EXPECT_STREQ(component.WideToAnsi(L"共阳"), "\xB9\xB2\xD1\xF4");
  // A character that GBK lacks becomes a single question mark, and the text around it is kept.
  EXPECT_STREQ(component.WideToAnsi(L"a\U0001F600b"), "a?b");
  EXPECT_STREQ(component.WideToAnsi(nullptr), "");
  // The component frees what it handed out, after the run or with itself.
  EXPECT_EQ(component.Host().handedTexts.Count(), 5u);
  component.ReleaseHostTexts();
  EXPECT_EQ(component.Host().handedTexts.Count(), 0u);
  component.AnsiToWide("left for the destructor");
}

// TRUE turns backslashes into slashes and FALSE leaves them as given. Both add the closing slash,
// and a null name stands for the program folder itself.
TEST(HostText, TheFolderPathIsTheProgramFolderWithSlashes) {
  CDrawingObject component(nullptr);
  const std::wstring program = GetProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), L'/');
  EXPECT_EQ(std::wstring(component.GetFolderPath(nullptr, TRUE)), program);
  EXPECT_EQ(std::wstring(component.GetFolderPath(L"font", FALSE)), program + L"font/");
  EXPECT_EQ(std::wstring(component.GetFolderPath(L"doc\\help", TRUE)), program + L"doc/help/");
  EXPECT_EQ(std::wstring(component.GetFolderPath(L"doc\\help", FALSE)), program + L"doc\\help/");
}

TEST(HostText, EachThreadHasItsOwnFolderBuffer) {
  CDrawingObject component(nullptr);
  // This pointer is kept, not copied, while another thread makes its own call; with one shared
  // buffer it would then read as the model folder. The other thread copies its result before it
  // ends.
  const LPCWSTR mine = component.GetFolderPath(L"font", FALSE);
  std::wstring theirs;
  std::thread other([&] { theirs = component.GetFolderPath(L"model", FALSE); });
  other.join();
  EXPECT_EQ(std::wstring(mine), GetProgramFolder() + L"font/");
  EXPECT_EQ(theirs, GetProgramFolder() + L"model/");
}

TEST(HostText, ConstantAnswers) {
  CDrawingObject component(nullptr);
  EXPECT_EQ(component.IsReady(), 1);
  EXPECT_EQ(component.IsReady2(), 1);
  EXPECT_EQ(component.Reserved10(), 0);
}

}  // namespace
