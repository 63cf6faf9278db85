/*
 * Exercises the library-editing model on library files made by the fixture, with its questions
 * recorded and its attribute editor run without a window. Libraries are opened first, then the
 * model is built, a line is selected and a command given. Copying, duplicating and editing go
 * through the host's EditComponent, which runs a CMakeDeviceModel and hands its outcome back to
 * the command. The tests then compare list lines, selection, messages, stored names and, in one
 * case, the bytes of the library file.
 */
#include "library/edit_lib_device_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/make_device_model.h"
#include "library/symbol_doc_host.h"
#include "open_library_fixture.h"

namespace {

using library_test::OpenLibraryTest;

// Runs the attribute editor without its window: `edit` changes it, then it
// is confirmed unless `cancel` is set.
class EditorHost final : public ISymbolDocHost {
 public:
  platform::IUserMessages& Messages() override { return messages; }
  // The mode is recorded before the cancel check, so `modes` lists cancelled openings too. Without
  // `cancel`, whatever Ok() returns is handed back to the command.
  bool EditComponent(CLibraryStoreNameSet& set, CLibraryStore* library, int mode,
                     const std::function<bool()>& store) override {
    modes.push_back(mode);
    if (cancel) return false;
    CMakeDeviceModel editor(set, library, static_cast<MakeDeviceMode>(mode), nullptr, messages,
                            store);
    if (edit) edit(editor);
    return editor.Ok();
  }

  // Receives what the attribute editor says; the questions asked before a deletion land in
  // host.messages instead.
  platform::RecordingUserMessages messages;
  // Left empty, the editor is confirmed with nothing changed. It stays set between commands, so a
  // test that wants a different second edit must replace it.
  std::function<void(CMakeDeviceModel&)> edit;
  std::vector<int> modes;
  bool cancel = false;
};

std::vector<std::wstring> Texts(const CListModel& list) {
  std::vector<std::wstring> texts;
  for (const CListModel::Line& line : list.Lines()) texts.push_back(line.text);
  return texts;
}

class EditLibDeviceModel : public OpenLibraryTest {
 protected:
  void SetUp() override {
    OpenLibraryTest::SetUp();
    // This static outlives each model and decides which source the next one starts with, so a
    // choice left by an earlier test would carry over into this one.
    CEditLibDeviceModel::LastComponentSourceLibrary.clear();
  }
  EditorHost editorHost;
};

TEST_F(EditLibDeviceModel, WithoutLibrariesEverythingIsEmptyAndIdle) {
  CEditLibDeviceModel editor(host, editorHost);
  EXPECT_EQ(editor.Source().GetCount(), 0);
  EXPECT_EQ(editor.Components().GetCount(), 0);
  // With no component to act on, none of these may ask a question or open the attribute editor;
  // the last two checks hold them to that.
  editor.Delete();
  editor.DeleteAll();
  editor.CopyTo();
  editor.EditAttributes();
  editor.CreateCopy();
  EXPECT_FALSE(editor.CopyToEnabled());
  EXPECT_TRUE(host.Texts().empty());
  EXPECT_TRUE(editorHost.modes.empty());
}

TEST_F(EditLibDeviceModel, ListsNewestFirstAndDeletesAfterAsking) {
  CLibrarySQLite* parts =
      AddLibrary("parts", {{"NAND", "gate", ""}, {"NOR", "gate", ""}, {"LAMP", "Lamp", ""}});
  CEditLibDeviceModel editor(host, editorHost);
  EXPECT_TRUE(editor.IsSourceLibrary(parts));
  EXPECT_FALSE(editor.CopyToEnabled()) << "one library is source and destination";
  // Added as NAND, NOR, LAMP, the components come back reversed. The bracketed number is the
  // line's position counted from 1, not a stored number: NAND is [3] here and [2] once NOR is
  // deleted.
  EXPECT_EQ(Texts(editor.Components()),
            (std::vector<std::wstring>{L"[1] LAMP - Lamp", L"[2] NOR - gate", L"[3] NAND - gate"}));
  EXPECT_FALSE(editor.ComponentCommandsEnabled());
  // Lines are selected counting from 0, so 1 is the line shown as [2], NOR.
  editor.SelectComponent(1);
  EXPECT_TRUE(editor.ComponentCommandsEnabled());

  // The cancel answer serves the first Delete only; the second goes through without another Answer
  // call.
  host.messages.Answer(IDCANCEL);
  editor.Delete();
  EXPECT_EQ(host.Texts().back(), L"确定要删除元件 [2] NOR - gate ？");
  EXPECT_EQ(editor.Components().GetCount(), 3);
  // Taken after the cancelled deletion, so that a rise can come only from the confirmed one.
  const int refreshes = host.refreshes;
  editor.Delete();
  EXPECT_EQ(Texts(editor.Components()),
            (std::vector<std::wstring>{L"[1] LAMP - Lamp", L"[2] NAND - gate"}));
  EXPECT_GT(host.refreshes, refreshes);

  editor.DeleteAll();
  EXPECT_EQ(host.Texts().back(), L"确定要删除当前库中的所有元件?");
  EXPECT_EQ(editor.Components().GetCount(), 0);
  // An empty list alone would not show that the library itself lost its names.
  EXPECT_TRUE(parts->NameSets.empty());
}

TEST_F(EditLibDeviceModel, CopiesEditsAndDuplicatesThroughTheAttributeEditor) {
  CLibrarySQLite* from = AddLibrary("a", {{"NAND", "gate", "Gate.dll", 1}, {"LAMP", "Lamp", ""}});
  CLibrarySQLite* to = AddLibrary("b", {});
  CEditLibDeviceModel editor(host, editorHost);
  // The source starts as the first library, a. Choosing b as destination makes the two differ,
  // which copying needs.
  editor.SelectDestination(editor.Destination().FindStringExact(to->Path));
  EXPECT_TRUE(editor.CopyToEnabled());
  editor.SelectComponent(1);
  editor.CopyTo();
  ASSERT_EQ(to->NameSets.size(), 1u);
  const CLibraryStoreNameSet& copied = to->NameSets.begin()->second;
  EXPECT_EQ(copied.Records.at(0).Name, L"NAND");
  EXPECT_EQ(copied.ppp, 2) << "the copy keeps its graphics";

  editorHost.edit = [](CMakeDeviceModel& e) { e.SetPropertyValue(DeviceProperty::Name, L"NAND2"); };
  editor.SelectComponent(1);
  editor.EditAttributes();
  EXPECT_EQ(Texts(editor.Components()),
            (std::vector<std::wstring>{L"[1] NAND2 - gate", L"[2] LAMP - Lamp"}));

  editor.SelectComponent(1);
  editorHost.edit = [](CMakeDeviceModel& e) { e.SetPropertyValue(DeviceProperty::Name, L"LAMP2"); };
  editor.CreateCopy();
  EXPECT_EQ(from->NameSets.size(), 3u);
  EXPECT_EQ(editor.Components().GetText(0), L"[1] LAMP2 - Lamp");
  EXPECT_EQ(editor.Components().GetCurSel(), 0) << "the copy's line";

  // The lines are now LAMP2, NAND2, LAMP, so 2 is the original whose copy is about to be
  // cancelled.
  editor.SelectComponent(2);
  editorHost.cancel = true;
  editor.CreateCopy();
  EXPECT_EQ(from->NameSets.size(), 3u);
  EXPECT_EQ(editor.Components().GetCurSel(), 2) << "the original's line";
  // CopyTo opens the editor with mode 1, EditAttributes with 3 and CreateCopy with 2, the
  // cancelled try included.
  EXPECT_EQ(editorHost.modes, (std::vector<int>{1, 3, 2, 2}));
}

// The store gives an edited component a new SymbolID, and so the first
// line: the selection goes with it. Cancelled or refused, the component
// keeps its line and the selection.
TEST_F(EditLibDeviceModel, TheEditedComponentStaysSelected) {
  struct Case {
    // Both the trace label and the library's name, so the cases, which share one directory, use
    // different files.
    const char* ending;
    bool cancel;
    const char* refusal;  // SQL that makes the store fail
    std::vector<std::wstring> lines;
    int selected;
  };
  const Case cases[] = {
      {"stored", false, "", {L"[1] NOR2 - gate", L"[2] LAMP - Lamp", L"[3] NAND - gate"}, 0},
      {"cancelled", true, "", {L"[1] LAMP - Lamp", L"[2] NOR - gate", L"[3] NAND - gate"}, 1},
      {"refused", false,
       "CREATE TRIGGER fail BEFORE INSERT ON Name BEGIN SELECT RAISE(ABORT, 'no'); END;",
       {L"[1] LAMP - Lamp", L"[2] NOR - gate", L"[3] NAND - gate"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    // Only this case's library may be open and no source remembered, or the model could start on
    // the library of the case before.
    FreeOpenLibraries();
    CEditLibDeviceModel::LastComponentSourceLibrary.clear();
    AddLibrary(c.ending, {{"NAND", "gate", ""}, {"NOR", "gate", ""}, {"LAMP", "Lamp", ""}});
    // The trigger goes in after the components are there, so it stops only later inserts into
    // Name, such as the edit's.
    library_test::RunSqlite3(dir.path() / (std::string(c.ending) + ".lib"), c.refusal);
    CEditLibDeviceModel editor(host, editorHost);
    editorHost.cancel = c.cancel;
    editorHost.edit = [](CMakeDeviceModel& e) { e.SetPropertyValue(DeviceProperty::Name, L"NOR2"); };
    editor.SelectComponent(1);
    editor.EditAttributes();
    EXPECT_EQ(Texts(editor.Components()), c.lines);
    EXPECT_EQ(editor.Components().GetCurSel(), c.selected);
  }
}

// 编辑属性 confirmed with nothing changed leaves the library file byte for
// byte as it was, and the component on its line.
TEST_F(EditLibDeviceModel, AttributesConfirmedUnchangedLeaveTheLibraryFileAsItWas) {
  AddLibrary("parts", {{"NAND", "gate", ""}, {"NOR", "gate", ""}, {"LAMP", "Lamp", ""}});
  const std::string before = library_test::ReadFileBytes(dir.path() / "parts.lib");
  CEditLibDeviceModel editor(host, editorHost);
  editor.SelectComponent(1);
  editor.EditAttributes();
  // Shows that the editor did open; without this, an untouched file would prove nothing.
  EXPECT_EQ(editorHost.modes, std::vector<int>{3});
  EXPECT_EQ(library_test::ReadFileBytes(dir.path() / "parts.lib"), before);
  EXPECT_EQ(Texts(editor.Components()),
            (std::vector<std::wstring>{L"[1] LAMP - Lamp", L"[2] NOR - gate", L"[3] NAND - gate"}));
  EXPECT_EQ(editor.Components().GetCurSel(), 1);
}

TEST_F(EditLibDeviceModel, TheNextOpeningStartsWithTheSourceChosenLast) {
  AddLibrary("a", {{"X", "x", ""}});
  CLibrarySQLite* b = AddLibrary("b", {{"Y", "y", ""}});
  {
    // The model is destroyed at the end of this block, so the choice of b must survive outside it,
    // in LastComponentSourceLibrary.
    CEditLibDeviceModel editor(host, editorHost);
    editor.SelectSource(editor.Source().FindStringExact(b->Path));
  }
  CEditLibDeviceModel again(host, editorHost);
  EXPECT_TRUE(again.IsSourceLibrary(b));
  EXPECT_EQ(Texts(again.Components()), std::vector<std::wstring>{L"[1] Y - y"});
  // The remembered library is no longer open, so the next model falls back to a.
  RemoveOpenLibrary(b);
  CEditLibDeviceModel after(host, editorHost);
  EXPECT_EQ(Texts(after.Components()), std::vector<std::wstring>{L"[1] X - x"});
}

}  // namespace
