// What every model library shares: its two exports and the default answers
// of its model object.
#include <gtest/gtest.h>

#include <string>

#include "platform/library_loader.h"
#include "tests/common/test_host.h"

namespace {

struct Library {
  const char* name;
  INT interval;  // GetInterval: -1 asks for no IntervalProcess
};

// The expected intervals differ on purpose between models with periodic work and those without,
// and both tests below walk this list.
const Library kLibraries[] = {
    {"Hd44780Panel", 100}, {"BarGraphLeds", 10}, {"TriLedCluster", -1},
    {"LAMP", -1},          {"SoloIndicator", -1},
};

TEST(ModelFrame, DeletingNoModelDoesNothing) {
  for (const Library& library : kLibraries) {
    SCOPED_TRACE(library.name);
    platform::LibraryLoader loader;
    // ASSERT ends the test here, because the symbol lookup below needs a loaded library.
    ASSERT_TRUE(loader.Load(std::string(KESTROLIN_BIN_DIR) + "/model/" + library.name + ".so"))
        << loader.Error();
    // The export is found by its plain name and cast to the host's function type, so both must
    // agree with what the library exports.
    auto delete_model =
        reinterpret_cast<DELETEDSIMMODEL_PROC>(loader.FindSymbol("DeletedSimModel"));
    ASSERT_NE(delete_model, nullptr);
    // There is no result to check; the call passes by returning without a crash.
    delete_model(nullptr);
  }
}

TEST(ModelFrame, EachModelAnswersTheHostsQuestions) {
  for (const Library& library : kLibraries) {
    SCOPED_TRACE(library.name);
    testhost::TestHost host(library.name);
    // No pins, groups or properties are set, so every model must be able to start on a bare
    // component.
    host.Start();
    CDSIMMODEL* model = host.model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetSelf(), model);
    EXPECT_EQ(model->GetComponent(), &host.component());
    EXPECT_EQ(host.interval(), library.interval);
    EXPECT_EQ(model->Reserved2(), 0);
    // Returns nothing that is checked; the call only has to be harmless on a started model.
    model->Reserved();
  }
}

TEST(ModelFrame, TwoComponentsOfOneLibraryGetTheirOwnModels) {
  testhost::TestHost first("LAMP");
  testhost::TestHost second("LAMP");
  // Both components are set up alike, so any difference below comes from the samples alone.
  for (testhost::TestHost* host : {&first, &second}) {
    host->component().AddPin(L"1", L"A");
    host->component().SetGroup(0, 10, 10);
    host->component().SetGroup(1, 10, 10);
    host->Start();
  }
  EXPECT_NE(first.model(), second.model());
  EXPECT_EQ(first.Step(Running, {{L"1", 2, 0}}), 1);
  // State shared between the models of one library would show up here as a record in the second
  // one.
  EXPECT_EQ(second.Step(Running), 0) << "the other model saw nothing";
  EXPECT_EQ(first.Refresh(), 1);
  // The second model still draws once, because a first refresh needs no record. It stays dark,
  // while the first lamp is red from level 0.
  EXPECT_EQ(second.Refresh(), 1);
  EXPECT_EQ(first.component().last_frame()[0].fill->color, 0x0000FFu);
  EXPECT_EQ(second.component().last_frame()[0].fill->color, 0x000000u);
}

}  // namespace
