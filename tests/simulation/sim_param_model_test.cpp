#include "simulation/sim_param_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "tests/app/modified_owner.h"

namespace {

using Model = CSimParamModel;

TEST(SimParamModel, RowsComeInTheirGroupsAndOrderWithoutId4) {
  std::vector<int32_t> ids;
  std::vector<std::wstring> groups;
  for (const Model::Row& row : Model::Rows()) {
    ids.push_back(row.id);
    if (row.group != nullptr) groups.emplace_back(row.group);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 5, 3, 6, 7, 8, 12, 13, 9, 10, 14, 15, 11}));
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"基本", L"高级", L"运行信息"}));
  EXPECT_EQ(Model::FindRow(4), nullptr);
  EXPECT_EQ(std::wstring(Model::FindRow(Model::kRefreshRow)->label), L"刷新时间（ms）");
  for (int32_t id : {7, 8, 9, 10, 12, 13, 14, 15}) EXPECT_TRUE(Model::IsAdvancedRow(id)) << id;
  for (int32_t id : {1, 2, 3, 5, 6, 11}) EXPECT_FALSE(Model::IsAdvancedRow(id)) << id;
}

// Typed values and what OK stores: every integer row is kept within its
// range, the three basic rows too (0 there would make the step thread
// spin).
TEST(SimParamModel, OkKeepsEveryRowWithinItsRange) {
  struct Case {
    int32_t row;
    int64_t typed;
    int32_t DesignOptions::*field;
    int32_t stored;
  };
  const Case cases[] = {
      {Model::kExecCountRow, 0, &DesignOptions::SimExecCountPerTime, 1},
      {Model::kExecCountRow, 123456, &DesignOptions::SimExecCountPerTime, 99999},
      {Model::kTimeAfterExecRow, -5, &DesignOptions::SimTimeAfterExec, 1},
      {Model::kTimeAfterExecRow, 20000, &DesignOptions::SimTimeAfterExec, 10000},
      {Model::kRefreshRow, 0, &DesignOptions::SimRefreshInterval, 1},
      {Model::kRefreshRow, 250, &DesignOptions::SimRefreshInterval, 250},
      {Model::kWriteIntervalRow, 0, &DesignOptions::WriteRemoteInterval, 1},
      {Model::kReadIntervalRow, 1001, &DesignOptions::ReadRemoteInterval, 1000},
      {Model::kReadTimeOutRow, 5000, &DesignOptions::ReadRemoteTimeOut, 1000},
      {Model::kWriteTimeOutRow, 1LL << 40, &DesignOptions::WriteRemoteTimeOut, 1000},
      {Model::kDecodeIntervalRow, 7, &DesignOptions::DecodeRemoteInterval, 7},
      {Model::kEncodeIntervalRow, -1, &DesignOptions::EncodeRemoteInterval, 1},
      {Model::kDecodeCountRow, 10001, &DesignOptions::DecodeRemoteCount, 10000},
      {Model::kEncodeCountRow, 20000, &DesignOptions::EncodeRemoteCount, 10000},
  };
  for (const Case& c : cases) {
    CKestrolinDoc sheet(nullptr);
    Model model(sheet);
    model.SetValue(c.row, c.typed);
    model.Store();
    EXPECT_EQ(sheet.options.*c.field, c.stored) << c.row << " typed " << c.typed;
  }
}

TEST(SimParamModel, UnchangedValuesStoreAsTheyWereExceptTheRunInfoFlag) {
  CKestrolinDoc sheet(nullptr);
  sheet.options.SimExecCountPerTime = 42;
  sheet.options.SimPeriodInterval = 10;
  sheet.options.SimType = 3;
  sheet.options.AllowShowRunInfo = 1;
  const DesignOptions& o = sheet.options;
  const std::vector<int32_t> before = {o.SimExecCountPerTime, o.SimRefreshInterval, o.SimTimeAfterExec,
                                       o.WriteRemoteInterval, o.ReadRemoteTimeOut, o.EncodeRemoteCount};
  Model model(sheet);
  EXPECT_EQ(model.Value(Model::kExecCountRow), 42);
  EXPECT_EQ(model.Value(Model::kRunInfoRow), 1);
  model.Store();
  EXPECT_EQ((std::vector<int32_t>{o.SimExecCountPerTime, o.SimRefreshInterval, o.SimTimeAfterExec,
                                  o.WriteRemoteInterval, o.ReadRemoteTimeOut, o.EncodeRemoteCount}),
            before);
  // The grid's true, sign-extended; the type and the period are never
  // written.
  EXPECT_EQ(o.AllowShowRunInfo, -1);
  EXPECT_EQ(o.SimType, 3);
  EXPECT_EQ(o.SimPeriodInterval, 10);
  model.SetValue(Model::kRunInfoRow, 0);
  model.Store();
  EXPECT_EQ(o.AllowShowRunInfo, 0);
}

// Values outside their rows' ranges, as the registry's defaults of a new
// sheet may give them (a design file's are brought into range as it is
// read), show as changed, and OK keeps them within the ranges as it keeps
// typed ones.
TEST(SimParamModel, ValuesOutsideTheirRangesAreChangedByOk) {
  testing_support::ModifiedOwner owner;
  CKestrolinDoc sheet(&owner);
  sheet.options.SimRefreshInterval = 2147483647;
  sheet.options.SimExecCountPerTime = 0;
  sheet.options.SimTimeAfterExec = 10000;
  sheet.options.WriteRemoteTimeOut = 1001;
  sheet.options.DecodeRemoteCount = 1;

  Model model(sheet);
  std::vector<int32_t> outside;
  for (const Model::Row& row : Model::Rows())
    if (model.IsOutsideRange(row.id)) outside.push_back(row.id);
  EXPECT_EQ(outside,
            (std::vector<int32_t>{Model::kExecCountRow, Model::kRefreshRow, Model::kWriteTimeOutRow}));
  EXPECT_EQ(model.Value(Model::kRefreshRow), 2147483647);
  model.Store();
  EXPECT_EQ(sheet.options.SimRefreshInterval, 99999);
  EXPECT_EQ(sheet.options.SimExecCountPerTime, 1);
  EXPECT_EQ(sheet.options.SimTimeAfterExec, 10000);
  EXPECT_EQ(sheet.options.WriteRemoteTimeOut, 1000);
  EXPECT_EQ(sheet.options.DecodeRemoteCount, 1);
  EXPECT_TRUE(owner.modified);
}

TEST(SimParamModel, NothingReachesTheSheetBeforeOk) {
  CKestrolinDoc sheet(nullptr);
  Model model(sheet);
  model.SetValue(Model::kExecCountRow, 77);
  model.SetValue(Model::kRunInfoRow, 1);
  EXPECT_EQ(sheet.options.SimExecCountPerTime, 10);
  EXPECT_EQ(sheet.options.AllowShowRunInfo, 0);
}

// The parameters are saved with the design, so OK marks it modified when a
// value changed (else closing would lose the change without asking), and
// leaves it alone when nothing did, the run-information flag's 1 from a
// file included.
TEST(SimParamModel, OkMarksTheDesignModifiedOnlyWhenAValueChanged) {
  struct Case {
    const char* what;
    int32_t row;
    int64_t typed;  // -1: leave the row as it is
    bool modified;
  };
  const Case cases[] = {
      {"nothing typed", Model::kExecCountRow, -1, false},
      {"same value typed", Model::kExecCountRow, 42, false},
      {"count changed", Model::kExecCountRow, 43, true},
      {"advanced row changed", Model::kDecodeCountRow, 9, true},
      {"run information off", Model::kRunInfoRow, 0, true},
      {"run information on", Model::kRunInfoRow, 1, false},
  };
  for (const Case& c : cases) {
    testing_support::ModifiedOwner owner;
    CKestrolinDoc sheet(&owner);
    sheet.options.SimExecCountPerTime = 42;
    sheet.options.AllowShowRunInfo = 1;
    Model model(sheet);
    if (c.typed >= 0) model.SetValue(c.row, c.typed);
    model.Store();
    EXPECT_EQ(owner.modified, c.modified) << c.what;
  }
}

}  // namespace
