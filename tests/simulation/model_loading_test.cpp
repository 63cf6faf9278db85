/*
 * Follows a model from the file name a component gives to its loaded library, its set-up and its
 * removal. Loading resolves the name inside the model folder, creates and initialises each model,
 * lowers the sheet's period where a model needs it, and only then sets the models up. The sheet is
 * a fake but the libraries are real: the probe records the calls it receives in its component's
 * log, and properties tell it where to throw. Most tests compare that log and the status lines,
 * whose order matters, and several check the number of faults.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "simulation/host_services.h"
#include "simulation/model_file.h"
#include "simulation/period_bucket.h"
#include "simulation/sim_model_list.h"
#include "tests/simulation/run_fixtures.h"

namespace {

using runtest::FakeSheet;
using runtest::ModelFolder;
using runtest::RecordingStatus;

// The closing slash lets the expected messages be built by appending a file name. The result is
// wide because status lines are.
std::wstring Folder() { return std::filesystem::path(ModelFolder() + "/").wstring(); }

// The result is the smallest of 1, 10, 100 and 1000 that is not below the interval: 10 stays 10
// while 11 becomes 100. Longer intervals are held at 1000, so 5000 gives 1000. Zero and negative
// intervals give 0, which the loading code treats as no request.
TEST(PeriodBucket, RoundsUpToOneTenHundredOrThousand) {
  const struct {
    int32_t interval;
    int32_t bucket;
  } cases[] = {{1, 1}, {5, 10}, {10, 10}, {11, 100}, {100, 100}, {101, 1000}, {5000, 1000}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(PeriodBucket(c.interval), c.bucket) << c.interval;
}

// An ending of .dll in either case, .so or none at all leads to the same .so file. A name is
// refused if it contains a separator of either kind, is "..", or has nothing before its extension.
// Whether the file exists is not checked here; a missing one fails later, when it is loaded.
TEST(ModelFile, ResolvesPlainNamesInsideTheModelFolder) {
  const struct {
    const wchar_t* name;
    const char* resolved;  // null: refused
  } cases[] = {
      {L"Lamp.dll", "/m/Lamp.so"}, {L"Lamp.DLL", "/m/Lamp.so"}, {L"Lamp.so", "/m/Lamp.so"},
      {L"Lamp", "/m/Lamp.so"},     {L"../x.dll", nullptr},      {L"/abs.dll", nullptr},
      {L"a/b.dll", nullptr},       {L"a\\b.dll", nullptr},      {L"..", nullptr},
      {L".dll", nullptr},          {L"", nullptr},
  };
  for (const auto& c : cases) {
    const auto file = ResolveModelFile("/m", c.name);
    if (c.resolved == nullptr) {
      EXPECT_FALSE(file) << file->string();
    } else {
      ASSERT_TRUE(file);
      EXPECT_EQ(file->string(), c.resolved);
    }
  }
}

TEST(LoadSimModels, WritesTheLoadAndUnloadLinesInOrder) {
  FakeSheet sheet;
  auto& r1 = sheet.Add(L"R1", L"RunProbe.dll");
  sheet.Add(L"X1", L"");  // no model: runs without one, no line
  sheet.Add(L"R2", L"RunProbe.dll");
  RecordingStatus status;
  {
    // The list is destroyed before the lines are compared, so a second unload by its destructor
    // would show up as extra lines.
    CSimModelList models(ModelFolder(), &status);
    models.LoadSimModels(sheet);
    EXPECT_EQ(models.models().size(), 2u);
    EXPECT_EQ(r1.Log(), (std::vector<std::wstring>{L"Initialize", L"Setup"}));
    models.UnloadSimModels();
    EXPECT_TRUE(models.models().empty());
  }
  const std::wstring path = Folder() + L"RunProbe.so";
  EXPECT_EQ(status.lines, (std::vector<std::wstring>{
                              L"【R1】仿真模型成功加载(" + path + L")",
                              L"【R2】仿真模型成功加载(" + path + L")",
                              L"【R1】仿真模型成功卸载",
                              L"【R2】仿真模型成功卸载",
                          }));
  EXPECT_EQ(r1.Log().back(), L"Deleted");
  // Counts X1 as well: a component without a model is still prepared for the run, exactly once.
  for (const auto& component : sheet.components) EXPECT_EQ(component->prepared, 1);
}

// A picture refused for its size while a model initialises is told after
// that model's line.
TEST(LoadSimModels, ShowsWhatTheHostReportedWhileAModelInitialised) {
  FakeSheet sheet;
  auto& r1 = sheet.Add(L"R1", L"RunProbe.dll");
  HostServices services;
  r1.SetHostServices(&services);
  // Queued beforehand, the notice stands in for one raised during R1's initialisation. It must
  // come out right after R1's own line and before R2's, and leave the queue empty.
  services.notices.push_back(L"【R1】图片过大，未载入(p.png: 4096×4096 像素，上限 4194304 像素)");
  sheet.Add(L"R2", L"RunProbe.dll");
  RecordingStatus status;
  CSimModelList models(ModelFolder(), &status);
  models.LoadSimModels(sheet);
  const std::wstring path = Folder() + L"RunProbe.so";
  EXPECT_EQ(status.lines, (std::vector<std::wstring>{
                              L"【R1】仿真模型成功加载(" + path + L")",
                              L"【R1】图片过大，未载入(p.png: 4096×4096 像素，上限 4194304 像素)",
                              L"【R2】仿真模型成功加载(" + path + L")",
                          }));
  EXPECT_TRUE(services.notices.empty());
  models.UnloadSimModels();
  // The services are destroyed before the sheet that owns the component, so the component has to
  // let go of them here.
  r1.SetHostServices(nullptr);
}

// The load-failure line is followed by the reason.
TEST(LoadSimModels, ReportsEveryLibraryThatCannotBeUsedAndWhy) {
  // Refused names are shown behind the folder just as they were written, still ending in .dll,
  // because they were not resolved. The other cases show the .so path that was tried.
  const std::wstring refused = L"模型文件名只能是模型文件夹中的文件名，不能含文件夹、\"..\"或绝对路径";
  const struct {
    const wchar_t* name;
    std::wstring shown;
    std::wstring reason;
  } cases[] = {
      {L"../x.dll", Folder() + L"../x.dll", refused},
      {L"/abs.dll", Folder() + L"/abs.dll", refused},
      {L"a/b.dll", Folder() + L"a/b.dll", refused},
      {L"Missing.dll", Folder() + L"Missing.so",
       Folder() + L"Missing.so: cannot open shared object file: No such file or directory"},
      {L"NoExports.dll", Folder() + L"NoExports.so", L"模型库没有导出 CreatedSimModel"},
      {L"RunProbeNoDelete.dll", Folder() + L"RunProbeNoDelete.so", L"模型库没有导出 DeletedSimModel"},
      {L"NullModel.dll", Folder() + L"NullModel.so", L"CreatedSimModel 没有创建模型"},
  };
  for (const auto& c : cases) {
    FakeSheet sheet;
    sheet.Add(L"U1", c.name);
    RecordingStatus status;
    CSimModelList models(ModelFolder(), &status);
    models.LoadSimModels(sheet);
    EXPECT_TRUE(models.models().empty());
    // Each failure writes two lines, first the path and then the reason. For a missing library the
    // reason is the dynamic loader's own message.
    EXPECT_EQ(status.lines, (std::vector<std::wstring>{L"【U1】仿真模型加载失败(" + c.shown + L")",
                                                      L"【U1】原因：" + c.reason}));
    // The two lines describe one failure and count as one fault.
    EXPECT_EQ(models.FaultCount(), 1u);
  }
}

// What a model throws while it is made ready, a std::exception or not, is
// reported; the model is deleted and its component runs without it.
TEST(LoadSimModels, DropsAModelThatThrowsWhileLoadingAndSaysSo) {
  const struct {
    // Selects the call that throws: 1 for Initialize and 2 for GetInterval. Later tests use 4 for
    // Setup and 8 for the deletion.
    INT where;
    INT nonStd;
    // The text in brackets is the call's name followed by the exception's message, which the probe
    // sets to that same name. Something that is not a std::exception has no message to read, so a
    // fixed phrase takes its place.
    const wchar_t* line;
  } cases[] = {
      {1, 0, L"【U1】仿真模型抛出异常(Initialize: Initialize)"},
      {2, 0, L"【U1】仿真模型抛出异常(GetInterval: GetInterval)"},
      {1, 1, L"【U1】仿真模型抛出异常(Initialize: 不是 std::exception 的异常)"},
      {2, 1, L"【U1】仿真模型抛出异常(GetInterval: 不是 std::exception 的异常)"},
  };
  for (const auto& c : cases) {
    FakeSheet sheet;
    auto& bad = sheet.Add(L"U1", L"RunProbe.dll", {{L"Throw", c.where}, {L"NonStd", c.nonStd}, {L"Period", 1}});
    sheet.Add(L"U2", L"RunProbe.dll");
    RecordingStatus status;
    CSimModelList models(ModelFolder(), &status);
    models.LoadSimModels(sheet);
    ASSERT_EQ(models.models().size(), 1u);
    // There is no success line for U1: the load line is written only after these calls have
    // returned, and U2 loads as usual.
    EXPECT_EQ(status.lines, (std::vector<std::wstring>{
                                c.line, L"【U2】仿真模型成功加载(" + Folder() + L"RunProbe.so)"}));
    EXPECT_EQ(bad.Log().back(), L"Deleted") << c.where;
    // The failing model has a period of 1, which would have lowered the sheet's period from 1000
    // to 1. A dropped model must not leave that behind.
    EXPECT_EQ(sheet.parameters.SimPeriodInterval, 1000);
    EXPECT_EQ(models.FaultCount(), 1u);
  }
}

// The strings a run hands to a model belong to the host and are freed when
// the model is deleted, not only when the component goes.
TEST(UnloadSimModels, FreesTheStringsTheRunHandedOut) {
  FakeSheet sheet;
  auto& r1 = sheet.Add(L"R1", L"RunProbe.dll");
  // A null status is accepted, and the models then load without reporting.
  CSimModelList models(ModelFolder(), nullptr);
  models.LoadSimModels(sheet);
  // What a model asks for while it runs, and keeps.
  r1.GetReference();
  r1.AnsiToWide("text");
  r1.WideToAnsi(L"text");
  // Exactly three, one for each call above, so loading itself left no text outstanding.
  EXPECT_EQ(r1.Host().handedTexts.Count(), 3u);
  models.UnloadSimModels();
  EXPECT_EQ(r1.Host().handedTexts.Count(), 0u);
}

// A model that is not set up does not run: it is unloaded at once, and the
// other models are set up all the same.
TEST(LoadSimModels, AModelWhoseSetupThrowsIsUnloaded) {
  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"RunProbe.dll", {{L"Throw", 4}, {L"NonStd", 1}});
  auto& u2 = sheet.Add(L"U2", L"RunProbe.dll");
  RecordingStatus status;
  CSimModelList models(ModelFolder(), &status);
  models.LoadSimModels(sheet);
  ASSERT_EQ(models.models().size(), 1u);
  EXPECT_EQ(models.models().front().reference, L"U2");
  // Setup was entered before it threw, so it is in the log, and the deletion follows without any
  // call to unload.
  EXPECT_EQ(u1.Log(), (std::vector<std::wstring>{L"Initialize", L"Setup", L"Deleted"}));
  EXPECT_EQ(u2.Log().back(), L"Setup");
  const std::wstring path = Folder() + L"RunProbe.so";
  // Both load lines come before the exception because set-up begins only once every model has been
  // loaded. The failed model then gets the ordinary unload line.
  EXPECT_EQ(status.lines, (std::vector<std::wstring>{
                              L"【U1】仿真模型成功加载(" + path + L")",
                              L"【U2】仿真模型成功加载(" + path + L")",
                              L"【U1】仿真模型抛出异常(Setup: 不是 std::exception 的异常)",
                              L"【U1】仿真模型成功卸载",
                          }));
}

// A model that throws as it is deleted may be left half done: its library
// stays loaded.
TEST(UnloadSimModels, KeepsTheLibraryOfAModelWhoseDeletionThrows) {
  FakeSheet sheet;
  sheet.Add(L"U1", L"RunProbe.dll", {{L"Throw", 8}});
  RecordingStatus status;
  CSimModelList models(ModelFolder(), &status);
  models.LoadSimModels(sheet);
  models.UnloadSimModels();
  // The model leaves the list even though its library stays loaded, so it is not deleted a second
  // time.
  EXPECT_TRUE(models.models().empty());
  EXPECT_EQ(status.lines, (std::vector<std::wstring>{
                              L"【U1】仿真模型成功加载(" + Folder() + L"RunProbe.so)",
                              L"【U1】仿真模型抛出异常(DeletedSimModel: DeletedSimModel)",
                              L"【U1】仿真模型卸载失败",
                          }));
  // Two faults, in step with the exception line and the failed unload line.
  EXPECT_EQ(models.FaultCount(), 2u);
}

// The sheet ends with the smallest bucket any model asks for, and its period is only ever lowered:
// a stored 500 stays 500 beside a model that wants 1000. In the last case 101, 7 and 0 give the
// buckets 1000, 10 and 0; the 0 is passed over and 10 wins.
TEST(LoadSimModels, LowersTheSheetPeriodToTheSmallestBucket) {
  const struct {
    int32_t stored;
    std::vector<INT> periods;
    int32_t expected;
  } cases[] = {
      {1000, {1}, 1},      {1000, {5}, 10},     {1000, {10}, 10},  {1000, {11}, 100},
      {1000, {100}, 100},  {1000, {101}, 1000}, {1000, {5000}, 1000}, {1000, {0}, 1000},
      {1000, {-1}, 1000},  {500, {1000}, 500},  {1000, {101, 7, 0}, 10},
  };
  for (const auto& c : cases) {
    FakeSheet sheet;
    sheet.parameters.SimPeriodInterval = c.stored;
    for (INT period : c.periods) sheet.Add(L"U", L"RunProbe.dll", {{L"Period", period}});
    CSimModelList models(ModelFolder(), nullptr);
    models.LoadSimModels(sheet);
    EXPECT_EQ(sheet.parameters.SimPeriodInterval, c.expected) << c.periods.front();
  }
}

TEST(LoadSimModels, SkipsComponentsWithoutSimulationAllowed) {
  FakeSheet sheet;
  sheet.Add(L"U1", L"RunProbe.dll").simAllow = 0;
  RecordingStatus status;
  CSimModelList models(ModelFolder(), &status);
  models.LoadSimModels(sheet);
  EXPECT_TRUE(models.models().empty());
  EXPECT_TRUE(status.lines.empty());
  // Not even prepared, unlike a component that allows simulation but names no model.
  EXPECT_EQ(sheet.components[0]->prepared, 0);
}

// The dynamic linker passes over a library of another processor as if it
// were missing; its ELF header tells (AArch64 is machine 183).
TEST(LoadSimModels, NamesTheProcessorALibraryOfAnotherOneIsBuiltFor) {
  // mkdtemp writes the name it chose over the X characters, so it needs a writable buffer, and the
  // folder path can be read from it only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "modelsXXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  std::ifstream in(std::filesystem::path(ModelFolder()) / "RunProbe.so", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the two byte writes below, which need a file that reaches past offset 19.
  ASSERT_GT(bytes.size(), 20u);
  // The machine number is a two-byte field at offset 18 of the ELF header, low byte first here, so
  // 183 is written as 183 and 0. The rest of the file remains a valid copy of the probe.
  bytes[18] = static_cast<char>(183);
  bytes[19] = 0;
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // loading begins.
  std::ofstream(folder / "Arm64Probe.so", std::ios::binary) << bytes;

  FakeSheet sheet;
  auto& u1 = sheet.Add(L"U1", L"Arm64Probe.dll");
  RecordingStatus status;
  CSimModelList models(folder, &status);
  models.LoadSimModels(sheet);
  EXPECT_TRUE(models.models().empty());
  // An empty log shows that no call reached a model from this library.
  EXPECT_TRUE(u1.Log().empty());
  EXPECT_EQ(status.lines, (std::vector<std::wstring>{
                              L"【U1】仿真模型加载失败(" + (folder / "Arm64Probe.so").wstring() + L")",
                              L"【U1】原因：模型库是为其它处理器（aarch64）编译的",
                          }));
  EXPECT_EQ(models.FaultCount(), 1u);
  std::filesystem::remove_all(folder);
}

// Repeats the load and unload with a library other than the probe, checking only the lines it
// produces.
TEST(LoadSimModels, LoadsTheFoundationTestModel) {
  FakeSheet sheet;
  sheet.Add(L"D1", L"TestModel.dll");
  RecordingStatus status;
  CSimModelList models(ModelFolder(), &status);
  models.LoadSimModels(sheet);
  models.UnloadSimModels();
  EXPECT_EQ(status.lines, (std::vector<std::wstring>{
                              L"【D1】仿真模型成功加载(" + Folder() + L"TestModel.so)",
                              L"【D1】仿真模型成功卸载",
                          }));
}

}  // namespace
