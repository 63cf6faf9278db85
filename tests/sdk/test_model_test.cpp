// Drives the test model library through the real loader and the two exports,
// with a probe standing in for the host component.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/library_loader.h"
#include "probe_component.h"
#include "sdk/kestrolin_sdk.h"

namespace {

// Each test loads the library and resolves both exports anew. A failed assertion in SetUp skips
// the test body, so the tests can call create_ and delete_ without checking them.
class TestModelLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loader_.Load(KESTROLIN_TEST_MODEL)) << loader_.Error();
    create_ = reinterpret_cast<CREATEDSIMMODEL_PROC>(loader_.FindSymbol("CreatedSimModel"));
    ASSERT_NE(create_, nullptr) << loader_.Error();
    delete_ = reinterpret_cast<DELETEDSIMMODEL_PROC>(loader_.FindSymbol("DeletedSimModel"));
    ASSERT_NE(delete_, nullptr) << loader_.Error();
  }

  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the model is deleted while the
    // loader and the probe it points to still exist.
    if (model_ != nullptr) delete_(model_);
  }

  // Creates the model and hands it the probe, as the host does at load.
  CDSIMMODEL* Load() {
    // The model is stored in the fixture so that TearDown deletes it. Call this once per test,
    // since a second call would overwrite the pointer to the first model.
    model_ = create_();
    model_->Initialize(&probe_, 4);
    return model_;
  }

  ProbeComponent probe_;
  platform::LibraryLoader loader_;
  CREATEDSIMMODEL_PROC create_ = nullptr;
  DELETEDSIMMODEL_PROC delete_ = nullptr;
  CDSIMMODEL* model_ = nullptr;
};

// Builds the format that the model's ProbeSlots parses: {0, 5, 141} becomes "0,5,141", with no
// comma in front of the first number.
std::wstring JoinSlots(const std::vector<int>& slots) {
  std::wstring list;
  for (int slot : slots) list += (list.empty() ? L"" : L",") + std::to_wstring(slot);
  return list;
}

TEST_F(TestModelLibrary, EveryComponentCallLandsInItsOwnOperation) {
  std::vector<int> every(142);
  for (int slot = 0; slot < 142; ++slot) every[slot] = slot;
  // The first and last places, each reserved place with its neighbours and
  // the operations that pass lists or records by value, out of order.
  const std::vector<int> chosen = {141, 0,   21,  22,  23,  62,  63,  64,  65,  66,  67,
                                   118, 119, 120, 121, 122, 123, 124, 125, 131, 132, 133,
                                   136, 137, 138, 139, 49,  129, 130, 134, 135};
  // Each list gets a fresh probe and model, so calls recorded for one cannot count for the other.
  for (const std::vector<int>& slots : {every, chosen}) {
    SCOPED_TRACE(testing::PrintToString(slots));
    ProbeComponent probe;
    probe.SetProperty(L"ProbeSlots", JoinSlots(slots));
    CDSIMMODEL* model = create_();
    model->Initialize(&probe, 4);
    // Initialize has already made recorded calls for the properties and the text comparison;
    // clearing them leaves only those of Setup.
    probe.ClearCalls();
    model->Setup(0);
    // Setup binds pin "1" and reads the list first.
    std::vector<int> expected = {77, 0};
    expected.insert(expected.end(), slots.begin(), slots.end());
    EXPECT_EQ(probe.calls(), expected);
    // Both lists contain place 49, so the polygon must have arrived with its two points in either
    // run.
    EXPECT_EQ(probe.polygon(), (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}}));
    // This model is not stored in model_, so TearDown would not delete it.
    delete_(model);
  }
}

TEST_F(TestModelLibrary, NarrowTextArrivesAsWideThroughGbk) {
  Load();
  // Loading is enough here, because Initialize converts the word whatever the Polarity property
  // holds.
  const std::vector<std::wstring>& converted = probe_.converted();
  EXPECT_NE(std::find(converted.begin(), converted.end(), L"共阳"), converted.end());
}

TEST_F(TestModelLibrary, StepDrivesPinOneFromEachRecordAndLogsIt) {
  CDSIMMODEL* model = Load();
  model->Setup(0);
  // The lowest bits of 3 and 2 are 1 and 0. The third step finds the queue empty, answers 0 and
  // adds neither a level nor a log line.
  probe_.QueueProData(3);
  probe_.QueueProData(2);
  EXPECT_EQ(model->StepProcess(0, SingleStep), 1);
  EXPECT_EQ(model->StepProcess(0, SingleStep), 1);
  EXPECT_EQ(model->StepProcess(0, SingleStep), 0);
  EXPECT_EQ(probe_.levels(), (std::vector<std::pair<std::wstring, int>>{{L"1", 1}, {L"1", 0}}));
  EXPECT_EQ(probe_.run_log(), (std::vector<std::wstring>{L"引脚1置为1", L"引脚1置为0"}));
}

TEST_F(TestModelLibrary, CommonAnodePolarityInvertsThePin) {
  // The property has to be set before Load, as the model reads it only in Initialize.
  probe_.SetProperty(L"Polarity", L"共阳");
  CDSIMMODEL* model = Load();
  model->Setup(0);
  probe_.QueueProData(1);
  model->StepProcess(0, Running);
  EXPECT_EQ(probe_.levels(), (std::vector<std::pair<std::wstring, int>>{{L"1", 0}}));
}

TEST_F(TestModelLibrary, AnswersTheHostsQuestions) {
  CDSIMMODEL* model = Load();
  EXPECT_EQ(model->GetSelf(), model);
  EXPECT_EQ(model->GetComponent(), &probe_);
  EXPECT_EQ(model->GetInterval(0), 5);
  EXPECT_EQ(model->Refresh(0), 0);
}

TEST_F(TestModelLibrary, InputWritesAnInfoLine) {
  CDSIMMODEL* model = Load();
  const double origin[2] = {0, 0};
  EXPECT_EQ(model->OnInput('L' | ONINPUT_KEYDOWN, origin, KF_REPEAT), 0);
  EXPECT_EQ(probe_.info_log(), std::vector<std::wstring>{L"输入：代码0x404C，点(0,0)，标志0x4000"});
}

TEST_F(TestModelLibrary, DeletingNoModelDoesNothing) { delete_(nullptr); }

}  // namespace
