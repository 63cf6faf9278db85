/*
 * Exercises the component finder over libraries opened by the fixture. A search fills the result
 * list, which the text, the chosen library and the model-only switch narrow; taking the chosen
 * line for placing also puts its record among the recent entries. Result lines carry pointers to
 * records that belong to the libraries, so the finder must drop a library's records before they
 * are freed and list again afterwards. The fixture connects the host's release and refresh
 * callbacks to the finder for that purpose.
 */
#include "library/finder_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/library_name_record.h"
#include "open_library_fixture.h"

namespace {

using library_test::OpenLibraryTest;

std::vector<std::wstring> Texts(const CListModel& list) {
  std::vector<std::wstring> texts;
  for (const CListModel::Line& line : list.Lines()) texts.push_back(line.text);
  return texts;
}

class FinderModel : public OpenLibraryTest {
 protected:
  void SetUp() override {
    OpenLibraryTest::SetUp();
    // The library tells the finder before it frees its names, and asks it
    // to refresh afterwards, as the program's library host does.
    host.onRelease = [this](const CLibraryStore& library) { finder.ReleaseLibrary(library); };
    host.onRefresh = [this] { finder.Refresh(); };
  }

  // Chooses the result line whose record has `name` and takes it for placing.
  LibraryNameRecord* Place(const std::wstring& name) {
    for (int line = 0; line < finder.Results().GetCount(); ++line) {
      // The name is compared with the record behind the line, since the text differs by kind of
      // line: "C1 - part" for a recent entry, "[C1] part" for a library's.
      auto* record = reinterpret_cast<LibraryNameRecord*>(finder.Results().GetItemData(line));
      if (record->Name != name) continue;
      finder.SelectResult(line);
      return finder.TakeChosenComponent();
    }
    // This marks the test failed but does not stop it, so callers go on with a null record.
    ADD_FAILURE() << "no result line for the name";
    return nullptr;
  }

  CFinderModel finder;
};

TEST_F(FinderModel, WithoutLibrariesOnlyAllLibrariesIsOffered) {
  finder.SearchAllLibraries();
  EXPECT_EQ(Texts(finder.Combo()), std::vector<std::wstring>{L"所有库"});
  EXPECT_EQ(finder.Results().GetCount(), 0);
  EXPECT_EQ(finder.Chosen(), nullptr);
  EXPECT_EQ(finder.TakeChosenComponent(), nullptr);
}

TEST_F(FinderModel, SearchesAllLibrariesOrTheChosenOne) {
  AddLibrary("parts", {{"NAND", "Quad NAND", "Gate.dll"}, {"LCD1602", "Character LCD", ""}});
  AddLibrary("more", {{"LAMP", "Lamp", "LAMP.dll"}});
  finder.SearchAllLibraries();
  EXPECT_EQ(Texts(finder.Combo()), (std::vector<std::wstring>{L"所有库", L"00 - parts", L"01 - more"}));
  // Libraries follow their order in the combo, and within each the component added last comes
  // first: LCD1602 before NAND.
  EXPECT_EQ(Texts(finder.Results()),
            (std::vector<std::wstring>{L"[LCD1602] Character LCD", L"[NAND] Quad NAND", L"[LAMP] Lamp"}));
  EXPECT_EQ(finder.Results().GetCurSel(), 0);
  EXPECT_EQ(finder.Chosen()->Name, L"LCD1602");

  // The name LCD1602 has no "a"; it stays listed because its description, "Character LCD", is
  // searched too.
  finder.SetSearchText(L"a");
  EXPECT_EQ(Texts(finder.Results()),
            (std::vector<std::wstring>{L"[LCD1602] Character LCD", L"[NAND] Quad NAND", L"[LAMP] Lamp"}));
  finder.SelectLibrary(2);
  EXPECT_EQ(Texts(finder.Results()), std::vector<std::wstring>{L"[LAMP] Lamp"});
  // The search text "a" still applies. LCD1602 matches it but was added without a model file, so
  // only NAND, with Gate.dll, remains.
  finder.SetModelOnly(true);
  finder.SelectLibrary(1);
  EXPECT_EQ(Texts(finder.Results()), std::vector<std::wstring>{L"[NAND] Quad NAND"});
  finder.SetSearchText(L"nothing like it");
  EXPECT_EQ(finder.Results().GetCount(), 0);
  EXPECT_EQ(finder.Chosen(), nullptr);
  finder.SelectLibrary(0);
  EXPECT_EQ(finder.Combo().GetCurSel(), 0);
}

TEST_F(FinderModel, RecentEntriesComeFirstAndKeepTheTwentyNewest) {
  std::vector<library_test::Component> components;
  // 22 components are two more than the recent list holds, enough to see the oldest entries fall
  // out.
  for (int i = 0; i < 22; ++i) components.push_back({"C" + std::to_string(i), "part", ""});
  AddLibrary("parts", components);
  finder.SearchAllLibraries();
  LibraryNameRecord* first = Place(L"C0");
  Place(L"C1");
  EXPECT_EQ(Place(L"C0"), first);
  EXPECT_EQ(finder.RecentEntries().front()->Name, L"C1") << "a recent entry keeps its place";

  // C0 is recent as well but does not match, so one recent line is left. The library's own
  // matches, C1 and C10 to C19, have no model and are hidden by the switch.
  finder.SetSearchText(L"C1");
  finder.SetModelOnly(true);
  // Recent entries are listed whatever the model-only switch says, and again
  // among their library's lines when those match.
  EXPECT_EQ(Texts(finder.Results()), std::vector<std::wstring>{L"C1 - part"});
  finder.SetModelOnly(false);
  EXPECT_EQ(finder.Results().GetText(0), L"C1 - part");
  // Both lines for C1 must lead to the same record, not to two records of one name.
  EXPECT_EQ(finder.Results().GetItemData(0), finder.Results().GetItemData(
                                                  finder.Results().FindStringExact(L"[C1] part")));

  // The filter is cleared so that Place can find each name. Twenty more placings push out C0 and
  // C1, leaving C21 newest and C2 oldest.
  finder.SetSearchText(L"");
  for (int i = 2; i < 22; ++i) Place(L"C" + std::to_wstring(i));
  ASSERT_EQ(finder.RecentEntries().size(), CFinderModel::kMaxRecentEntries);
  EXPECT_EQ(finder.RecentEntries().front()->Name, L"C21");
  EXPECT_EQ(finder.RecentEntries().back()->Name, L"C2");
}

TEST_F(FinderModel, AReloadOrRemovalDropsThatLibrarysEntries) {
  CLibrarySQLite* parts = AddLibrary("parts", {{"NAND", "gate", ""}, {"NOR", "gate", ""}});
  AddLibrary("more", {{"LAMP", "Lamp", ""}});
  finder.SearchAllLibraries();
  Place(L"LAMP");
  Place(L"NAND");
  ASSERT_EQ(finder.RecentEntries().size(), 2u);

  // Reloading runs the release and refresh callbacks, so NAND goes while LAMP, from the other
  // library, stays; the test itself never calls Refresh.
  parts->Reload();
  ASSERT_EQ(finder.RecentEntries().size(), 1u);
  EXPECT_EQ(finder.RecentEntries().front()->Name, L"LAMP");
  EXPECT_EQ(finder.Results().GetText(0), L"LAMP - Lamp");

  finder.SelectResult(0);
  RemoveOpenLibrary(FindOpenLibrary(OpenLibraries.back()->Path));
  EXPECT_TRUE(finder.RecentEntries().empty());
  EXPECT_EQ(finder.Chosen(), nullptr);
  // Reads through every remaining pointer: a line left over from the removed library would lead to
  // a freed record.
  for (const CListModel::Line& line : finder.Results().Lines())
    EXPECT_EQ(reinterpret_cast<LibraryNameRecord*>(line.data)->OwnerSet->Library, parts);
}

TEST_F(FinderModel, RefreshReturnsToTheChosenLibraryUnderItsNewNumber) {
  CLibrarySQLite* first = AddLibrary("a", {{"X", "x", ""}});
  AddLibrary("b", {{"Y", "y", ""}});
  finder.SearchAllLibraries();
  finder.SelectLibrary(2);
  ASSERT_EQ(finder.Combo().SelectedText(), L"01 - b");
  RemoveOpenLibrary(first);
  finder.Refresh();
  EXPECT_EQ(finder.Combo().SelectedText(), L"00 - b");
  EXPECT_EQ(Texts(finder.Results()), std::vector<std::wstring>{L"[Y] y"});
  EXPECT_EQ(finder.Chosen()->Name, L"Y");
}

}  // namespace
