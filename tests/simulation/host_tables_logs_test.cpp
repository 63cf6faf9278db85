// Model tables and logs of a component, and the way log lines take into the
// output pane's lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "schematic/drawing_object.h"
#include "simulation/model_log_lines.h"

namespace {

// A model's table: rows whose texts the model keeps and frees itself.
class ModelList {
 public:
  // The list items point straight into the strings of texts_, so that vector must be complete
  // before the first append and must not grow or change afterwards.
  ModelList(std::initializer_list<ModelTableRow> rows) : texts_(rows) {
    for (ModelTableRow& row : texts_) {
      ListAppend(&list_, ITEMDATA{row.id, row.name.data(), row.value.data(),
                                  row.description.data()});
    }
  }
  ~ModelList() { ListFree(&list_); }
  ITEMLIST* get() { return &list_; }

 private:
  std::vector<ModelTableRow> texts_;
  ITEMLIST list_{nullptr, 0};
};

// Takes over the list it is given: the rows are copied out first and then the list is freed. Each
// list returned by the component may go through here once.
std::vector<ModelTableRow> RowsOf(ITEMLIST list) {
  std::vector<ModelTableRow> rows = ModelTable::FromItemList(list).rows;
  ModelTable::FreeItemList(list);
  return rows;
}

// The inner block ends the life of the model's lists and texts before anything is read back, so a
// component that had kept their pointers would read freed memory.
TEST(HostTables, TheComponentKeepsItsOwnCopyOfEveryRow) {
  CDrawingObject component(nullptr);
  {
    ModelList registers = {{-1, L"寄存器", L"", L""}, {1, L"A", L"0x12", L"累加器"}};
    ModelList instructions = {{2001, L"NOP", L"", L""}};
    component.SetModelTables(registers.get(), nullptr, instructions.get());
  }  // the model frees its lists and their texts
  const std::vector<ModelTableRow> expected = {{-1, L"寄存器", L"", L""},
                                               {1, L"A", L"0x12", L"累加器"}};
  EXPECT_EQ(RowsOf(component.GetRegisterTable()), expected);
  EXPECT_EQ(RowsOf(component.GetInstructionTable()),
            (std::vector<ModelTableRow>{{2001, L"NOP", L"", L""}}));

  // A null list leaves its table as it was.
  ModelList memory = {{1000, L"0000", L"FF", L""}};
  component.SetModelTables(nullptr, memory.get(), nullptr);
  EXPECT_EQ(RowsOf(component.GetRegisterTable()), expected);
  EXPECT_EQ(RowsOf(component.GetMemoryTable()).size(), 1u);
}

// With two rows in the list, asking for 5 keeps both and adds three blank rows with id 0, asking
// for 1 cuts the second row, and asking for 0 leaves an empty table.
TEST(HostTables, ResizingTheRegisterTableTakesTheRowsOfTheList) {
  struct Case {
    INT rows;
    std::vector<INT> ids;
  };
  const Case cases[] = {{5, {-1, 1, 0, 0, 0}}, {1, {-1}}, {0, {}}};
  for (const Case& c : cases) {
    CDrawingObject component(nullptr);
    ModelList list = {{-1, L"T", L"", L""}, {1, L"R", L"1", L""}};
    component.ResizeRegisterTable(list.get(), c.rows);
    // The call takes the rows out of the model's list instead of copying them, so the model finds
    // its list empty, even when the table kept fewer rows.
    EXPECT_EQ(list.get()->count, 0u);
    std::vector<INT> ids;
    for (const ModelTableRow& row : RowsOf(component.GetRegisterTable())) ids.push_back(row.id);
    EXPECT_EQ(ids, c.ids) << c.rows;
  }
  // A negative count, read unsigned, is cut to the largest table.
  CDrawingObject component(nullptr);
  // A null list is accepted, and the table size then follows from the count alone.
  component.ResizeRegisterTable(nullptr, -1);
  EXPECT_EQ(component.Host().registerTable.rows.size(), ModelTable::kMaxRows);
}

// Run information is off at first, so "off" is discarded on arrival and does not appear once the
// switch is turned on. The run log has no such switch, and it stores a null text as an empty line.
TEST(HostLogs, TheInfoLogTakesLinesOnlyWhileRunInformationIsOn) {
  CDrawingObject component(nullptr);
  component.AddInfoLog(L"off");
  component.AddRunLog(L"first");
  component.AddRunLog(nullptr);
  component.runInfo = 1;
  component.AddInfoLog(L"on");
  LPWSTR line = nullptr;
  ASSERT_TRUE(component.PopInfoLog(&line));
  EXPECT_STREQ(line, L"on");
  // A popped line belongs to the caller, who must release it with free. It is not one of the texts
  // the component frees at the end of a run.
  std::free(line);
  EXPECT_FALSE(component.PopInfoLog(&line));
  ASSERT_TRUE(component.PopRunLog(&line));
  EXPECT_STREQ(line, L"first");
  std::free(line);
  ASSERT_TRUE(component.PopRunLog(&line));
  EXPECT_STREQ(line, L"");
  std::free(line);
  EXPECT_FALSE(component.PopRunLog(&line));
}

// The two logs cross over: asking for the run list drains the info log, and asking for the info
// list drains the run log. The result counts lines taken from the log, not lines delivered, so the
// second call returns 2 although the empty line is not passed on.
TEST(HostLogs, InfoLinesGoToTheRunTabAndRunLinesToTheInfoTab) {
  CDrawingObject component(nullptr);
  component.runInfo = 1;
  component.AddInfoLog(L"【U1】交互");
  component.AddRunLog(L"【U1】解析");
  component.AddRunLog(L"");
  std::vector<std::wstring> runTab;
  std::vector<std::wstring> infoTab;
  EXPECT_EQ(MoveModelLogLines(component, kOutputRunList,
                              [&](const std::wstring& l) { runTab.push_back(l); }),
            1);
  EXPECT_EQ(MoveModelLogLines(component, kOutputInfoList,
                              [&](const std::wstring& l) { infoTab.push_back(l); }),
            2);
  EXPECT_EQ(runTab, std::vector<std::wstring>{L"【U1】交互"});
  EXPECT_EQ(infoTab, std::vector<std::wstring>{L"【U1】解析"});  // the empty line is dropped
  EXPECT_EQ(MoveModelLogLines(component, 1, [](const std::wstring&) {}), 0);
}

// One call stops after 1001 lines and leaves the rest for the next: 1500 lines move as 1001 and
// then 499. The last line seen is 1499, so the cut neither loses nor reorders any.
TEST(HostLogs, AtMostOneThousandAndOneLinesMoveAtATime) {
  CDrawingObject component(nullptr);
  component.runInfo = 1;
  for (int i = 0; i < 1500; ++i) component.AddInfoLog(std::to_wstring(i).c_str());
  int moved = 0;
  std::wstring last;
  const auto count = [&](const std::wstring& line) {
    ++moved;
    last = line;
  };
  MoveModelLogLines(component, kOutputRunList, count);
  EXPECT_EQ(moved, 1001);
  MoveModelLogLines(component, kOutputRunList, count);
  EXPECT_EQ(moved, 1500);
  EXPECT_EQ(last, L"1499");
}

// The log holds 10000 lines. Adding 10005 pushes out the five oldest, 0 to 4, which leaves "5" at
// the front.
TEST(HostLogs, ALogNobodyEmptiesKeepsItsNewestLines) {
  CDrawingObject component(nullptr);
  for (int i = 0; i < 10005; ++i) component.AddRunLog(std::to_wstring(i).c_str());
  EXPECT_EQ(component.Host().runLog.size(), 10000u);
  EXPECT_EQ(component.Host().runLog.front(), L"5");
}

}  // namespace
