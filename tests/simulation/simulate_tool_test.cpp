// dsntool simulate run as a user runs it: a design opened, its models loaded
// from the model folder beside the program, the six threads run with no
// module attached, the output pane's lines printed and the sheet drawn.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/text_convert.h"
#include "schematic/draw_method.h"
#include "schematic/object_kinds.h"
#include "tests/common/golden_text.h"
#include "tests/common/png_compare.h"
#include "tests/common/run_program.h"
#include "tests/common/test_fonts.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTROLIN_FIXTURES_DIR);
const fs::path kExamples = fs::path(KESTROLIN_SOURCE_DIR) / "examples";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of `output` that do not start with `prefix`.
std::string LinesWithout(const std::string& output, const std::string& prefix) {
  std::istringstream in(output);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, prefix.size(), prefix) != 0) kept += line + "\n";
  }
  return kept;
}

class SimulateTool : public ::testing::Test {
 protected:
  SimulateTool() {
    testing_support::PinTestFonts();
    ::setenv("LSAN_OPTIONS",
             ("suppressions=" + (kFixtures / "sheets" / "lsan.supp").string()).c_str(), 1);
    std::string pattern = (fs::temp_directory_path() / "kestrolin-simulate-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~SimulateTool() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // An installed-like copy of dsntool whose model folder holds only the
  // foundation's test model, or `library` in its place (the test design's
  // component names TestModel.dll), or `library` as `name`.so.
  std::string InstallWithTestModel(const fs::path& library = KESTROLIN_TEST_MODEL,
                                   const std::string& name = "TestModel") {
    fs::create_directories(folder / "bin" / "model");
    fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "dsntool", folder / "bin" / "dsntool",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(library, folder / "bin" / "model" / (name + ".so"),
                  fs::copy_options::overwrite_existing);
    return (folder / "bin" / "dsntool").string();
  }
  fs::path InstalledTestModel() const { return folder / "bin" / "model" / "TestModel.so"; }

  // A copy of the test design whose component also has the decimal
  // property `name` of `value`.
  std::string TestDesignWith(const std::string& name, int value) const {
    return TestDesignWith({{name, value}});
  }
  // The same with each of `properties` (name, value).
  std::string TestDesignWith(const std::vector<std::pair<std::string, int>>& properties) const {
    std::string text = ReadFile(kFixtures / "simulate" / "test_model.dsn");
    const std::string valField = "name='Val' value='' show='0' pos='0.00000,72.00000'/>";
    size_t at = text.find(valField);
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return "";
    at += valField.size();
    std::string names;
    int id = 100;
    for (const auto& [name, value] : properties) {
      const std::string field = "\n\t\t\t<FIELD id='" + std::to_string(id) +
                                "' pt='1' extra='' description='' type='1' name='" + name + "' value='" +
                                std::to_string(value) + "' show='0' pos='0.00000," +
                                std::to_string(84 + 12 * (id - 100)) + ".00000'/>";
      text.insert(at, field);
      at += field.size();
      names += name;
      ++id;
    }
    const std::string design = (folder / (names + ".dsn")).string();
    std::ofstream(design, std::ios::binary) << text;
    return design;
  }

  int Run(const std::string& tool, const std::vector<std::string>& args) {
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    const int status = testing_support::RunProgram(tool, args, out.string(), err.string());
    output = ReadFile(out);
    errors = ReadFile(err);
    return status;
  }

  // The run's output says that each library loaded from the build's model
  // folder.
  void ExpectLoaded(std::initializer_list<const char*> libraries) const {
    for (const char* library : libraries) {
      EXPECT_NE(output.find(std::string("仿真模型成功加载(") + KESTROLIN_BIN_DIR + "/model/" +
                            library + ".so)"),
                std::string::npos)
          << library << " did not load:\n" << output;
    }
  }

  // The picture the run drew, within the tolerance of the checked-in one of
  // tests/fixtures/simulate.
  static void ExpectPicture(const fs::path& png, const std::string& golden) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(testing_support::ComparePngWithGolden(image, (kFixtures / "simulate" / golden).string()),
              "");
    cairo_surface_destroy(image);
  }

  // The run's frame listings (its output without the status lines) and its
  // picture, against the checked-in `example`.frames and `example`.png.
  void ExpectFramesAndPicture(const fs::path& png, const std::string& example) const {
    EXPECT_EQ(testing_support::CompareWithGoldenText(
                  LinesWithout(output, "状态 "),
                  (kFixtures / "simulate" / (example + ".frames")).string()),
              "");
    ExpectPicture(png, example + ".png");
  }

  fs::path folder;
  std::string output;
  std::string errors;
};

TEST_F(SimulateTool, ShowsTheLoadLineTheModelsLogsAndTheUnloadLineInOrder) {
  const std::string tool = InstallWithTestModel();
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  const std::string loaded =
      "状态 【U1】仿真模型成功加载(" + (folder / "bin" / "model" / "TestModel.so").string() + ")\n";
  const std::string unloaded = "状态 【U1】仿真模型成功卸载\n";
  // The model pops one pre-set row (3, 2, -1) per step and drives pin 1 to
  // its lowest bit. A run for N steps takes no step after the N-th, though
  // the step thread runs bursts of ten.
  struct Case {
    std::vector<std::string> options;
    std::string logs;
  };
  const Case cases[] = {
      {{"--steps", "3"}, "信息 引脚1置为1\n信息 引脚1置为0\n信息 引脚1置为1\n"},
      {{"--steps", "2"}, "信息 引脚1置为1\n信息 引脚1置为0\n"},
      {{"--state", "multistep", "--steps", "2"}, "信息 引脚1置为1\n信息 引脚1置为0\n"},
      {{"--state", "step", "--steps", "2"}, "信息 引脚1置为1\n信息 引脚1置为0\n"},
      {{"--state", "multistep", "--ms", "300"},
       "信息 引脚1置为1\n信息 引脚1置为0\n信息 引脚1置为1\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"simulate", design, "--logs"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(tool, args), 0) << c.options[1];
    EXPECT_EQ(output, loaded + c.logs + unloaded) << c.options[1];
  }
}

// A step is a cycle in which a model did work or took a pre-set record. A
// run asked for more steps than its models have work for ends once they
// have run out of it, as a run asked for just those steps ends, and says
// how many ran on standard error (a run that waited out the time limit
// would say that instead). So does a run whose model takes a record a step
// and answers 0: every record is taken and logged before the run ends.
TEST_F(SimulateTool, ARunWhoseModelsRunOutOfWorkEndsAndSaysHowManyStepsRan) {
  const std::string tool = InstallWithTestModel();
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  // The model has work for three steps, one pre-set row each.
  ASSERT_EQ(Run(tool, {"simulate", design, "--logs", "--steps", "3"}), 0);
  // (A sanitizer build's leak checker adds its own lines at the end.)
  EXPECT_EQ(errors.find("dsntool:"), std::string::npos) << errors;
  const std::string three = output;
  EXPECT_EQ(LinesWithout(three, "状态 "), "信息 引脚1置为1\n信息 引脚1置为0\n信息 引脚1置为1\n");
  const std::string answersZero = TestDesignWith("Answer", 0);
  for (const std::string& tried : {design, answersZero}) {
    for (const char* state : {"run", "multistep"}) {
      ASSERT_EQ(Run(tool, {"simulate", tried, "--logs", "--state", state, "--steps", "1000"}), 0);
      EXPECT_EQ(output, three) << tried << ", " << state;
      EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
                "dsntool: 3 of 1000 steps ran: the models had nothing left to do\n")
          << tried << ", " << state << ": " << errors;
    }
  }
}

TEST_F(SimulateTool, WithoutLogsPrintsOnlyTheStatusLines) {
  const std::string tool = InstallWithTestModel();
  ASSERT_EQ(Run(tool, {"simulate", (kFixtures / "simulate" / "test_model.dsn").string(), "--ms",
                       "50"}),
            0);
  EXPECT_EQ(output, "状态 【U1】仿真模型成功加载(" +
                        (folder / "bin" / "model" / "TestModel.so").string() +
                        ")\n状态 【U1】仿真模型成功卸载\n");
}

// The run goes on without the model, and the line after the failure says
// why; the exit status tells a script that a model failed.
TEST_F(SimulateTool, AMissingModelIsReportedAndTheRunGoesOn) {
  // The copy's model folder is empty: the library cannot be loaded.
  fs::create_directories(folder / "bin" / "model");
  fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "dsntool", folder / "bin" / "dsntool");
  ASSERT_EQ(Run((folder / "bin" / "dsntool").string(),
                {"simulate", (kFixtures / "simulate" / "test_model.dsn").string(), "--ms", "50"}),
            3);
  const std::string path = InstalledTestModel().string();
  EXPECT_EQ(output, "状态 【U1】仿真模型加载失败(" + path + ")\n状态 【U1】原因：" + path +
                        ": cannot open shared object file: No such file or directory\n");
}

// A model that throws, whatever it throws, is named with the operation it
// threw from, once; the run goes on, and dsntool ends with status 3. The run
// asks for a step, so that the model is called however busy the machine is.
TEST_F(SimulateTool, AModelThatThrowsIsNamedAndTheRunEndsWithStatusThree) {
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  const struct {
    const char* library;
    const char* lines;
  } cases[] = {
      {"StepThrowingProbe", "状态 【U1】仿真模型抛出异常(StepProcess: 不是 std::exception 的异常)\n"
                            "状态 【U1】仿真模型成功卸载\n"},
      // The model that is not set up is unloaded at once.
      {"SetupThrowingProbe", "状态 【U1】仿真模型抛出异常(Setup: 不是 std::exception 的异常)\n"
                             "状态 【U1】仿真模型成功卸载\n"},
  };
  for (const auto& c : cases) {
    const std::string tool =
        InstallWithTestModel(fs::path(KESTROLIN_TEST_MODEL_DIR) / (std::string(c.library) + ".so"));
    ASSERT_EQ(Run(tool, {"simulate", design, "--steps", "1"}), 3) << c.library << errors;
    EXPECT_EQ(output, "状态 【U1】仿真模型成功加载(" + InstalledTestModel().string() + ")\n" + c.lines)
        << c.library;
  }
}

// The lines of `output` that hold `text`.
std::string LinesWith(const std::string& output, const std::string& text) {
  std::istringstream in(output);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.find(text) != std::string::npos) kept += line + "\n";
  }
  return kept;
}

// modelbench loads a model through the program's own loader: each library
// that cannot be used, and each model that throws while it is made or set
// up, gives the 状态 lines dsntool simulate gives, and status 3. (Where the
// model loads, modelbench's listing says so in its own line.)
TEST_F(SimulateTool, ModelbenchTellsEveryLoadingFaultAsDsntoolDoes) {
  const fs::path models(KESTROLIN_TEST_MODEL_DIR);
  // RunProbe.so built for AArch64 (machine 183 in its ELF header).
  const fs::path otherProcessor = folder / "Arm64Probe.so";
  {
    std::string bytes = ReadFile(models / "RunProbe.so");
    ASSERT_GT(bytes.size(), 20u);
    bytes[18] = static_cast<char>(183);
    bytes[19] = 0;
    std::ofstream(otherProcessor, std::ios::binary) << bytes;
  }
  struct Case {
    const char* fault;
    fs::path library;  // installed as TestModel.so; none when empty
    std::vector<std::pair<std::string, int>> properties;
    const char* line;  // a line of what the 状态 lines say
  };
  const Case cases[] = {
      {"no library", {}, {}, "cannot open shared object file"},
      {"another processor's library", otherProcessor, {}, "模型库是为其它处理器（aarch64）编译的"},
      {"no CreatedSimModel", models / "NoExports.so", {}, "模型库没有导出 CreatedSimModel"},
      {"no DeletedSimModel", models / "RunProbeNoDelete.so", {}, "模型库没有导出 DeletedSimModel"},
      {"CreatedSimModel throws", models / "CreateThrowingProbe.so", {},
       "(CreatedSimModel: 不是 std::exception 的异常)"},
      {"CreatedSimModel makes none", models / "NullModel.so", {}, "CreatedSimModel 没有创建模型"},
      {"Initialize throws", models / "RunProbe.so", {{"Throw", 1}}, "(Initialize: Initialize)"},
      {"GetInterval throws", models / "RunProbe.so", {{"Throw", 2}}, "(GetInterval: GetInterval)"},
      {"Setup throws", models / "SetupThrowingProbe.so", {}, "(Setup: 不是 std::exception 的异常)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    fs::remove_all(folder / "bin");
    std::string tool;
    if (c.library.empty()) {
      fs::create_directories(folder / "bin" / "model");
      fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "dsntool", folder / "bin" / "dsntool");
      tool = (folder / "bin" / "dsntool").string();
    } else {
      tool = InstallWithTestModel(c.library);
    }
    const std::string design =
        c.properties.empty() ? (kFixtures / "simulate" / "test_model.dsn").string() : TestDesignWith(c.properties);
    ASSERT_EQ(Run(tool, {"simulate", design, "--ms", "50"}), 3) << errors;
    std::string told;
    std::istringstream status(LinesWith(output, "状态 "));
    for (std::string line; std::getline(status, line);)
      if (line.find("仿真模型成功加载") == std::string::npos) told += line + "\n";
    EXPECT_NE(told.find(c.line), std::string::npos) << told;

    std::string fixture = "property 2 text Ref = U1\n";
    int id = 100;
    for (const auto& [name, value] : c.properties)
      fixture += "property " + std::to_string(id++) + " decimal " + name + " = " + std::to_string(value) + "\n";
    std::ofstream(folder / "fault.bench") << fixture;
    EXPECT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/modelbench",
                  {InstalledTestModel().string(), (folder / "fault.bench").string()}),
              3)
        << output << errors;
    EXPECT_EQ(LinesWith(output, "状态 "), told);
  }
}

// A model that brings the process down, in its constructor or in its
// library's initializer, cannot be survived; but every line printed before
// it is kept: here the load line of the model before it.
TEST_F(SimulateTool, AModelThatBringsTheProcessDownLeavesTheLinesBeforeIt) {
  // The test design with a second component, U2, whose model is Crash.dll.
  std::string text = ReadFile(kFixtures / "simulate" / "test_model.dsn");
  const size_t begin = text.find("\t\t<SYMBOL ");
  const size_t end = text.find('\n', text.find("</SYMBOL>", begin)) + 1;
  ASSERT_GT(end, begin);
  std::string second = text.substr(begin, end - begin);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"value='U1'", "value='U2'"},
                                 {"value='TestModel.dll'", "value='Crash.dll'"},
                                 {"pos='80.00000,50.00000'", "pos='160.00000,50.00000'"}}) {
    const size_t at = second.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    second.replace(at, from.size(), to);
  }
  text.insert(end, second);
  const fs::path design = folder / "two.dsn";
  std::ofstream(design, std::ios::binary) << text;

  const struct {
    const char* library;
    const char* benchOutput;  // modelbench's on the library alone; null: not run
  } cases[] = {
      {"CrashingConstructor", "load Crash.so\n"},
      {"CrashingInitializerThrow", nullptr},
      {"CrashingInitializerFault", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    const std::string tool = InstallWithTestModel();
    const fs::path crash = folder / "bin" / "model" / "Crash.so";
    fs::copy_file(fs::path(KESTROLIN_TEST_MODEL_DIR) / (std::string(c.library) + ".so"), crash,
                  fs::copy_options::overwrite_existing);
    const int status = Run(tool, {"simulate", design.string(), "--ms", "50"});
    EXPECT_NE(status, 0);
    EXPECT_NE(status, 3);
    EXPECT_EQ(output, "状态 【U1】仿真模型成功加载(" + InstalledTestModel().string() + ")\n");
    if (c.benchOutput == nullptr) continue;
    std::ofstream(folder / "crash.bench") << "property 2 text Ref = U2\n";
    EXPECT_NE(Run(std::string(KESTROLIN_BIN_DIR) + "/modelbench", {crash.string(), (folder / "crash.bench").string()}),
              0);
    EXPECT_EQ(output, c.benchOutput);
  }
}

// A model that throws in every step once it has taken that step's pre-set
// record has done the step's work: a run for two steps takes two records,
// and a run for more steps than there are records counts each one taken.
TEST_F(SimulateTool, StepsAModelThrewInAfterItsWorkAreCounted) {
  const std::string tool =
      InstallWithTestModel(fs::path(KESTROLIN_TEST_MODEL_DIR) / "StepThrowingProbe.so");
  const std::string design = TestDesignWith("Take", 1);
  ASSERT_EQ(Run(tool, {"simulate", design, "--logs", "--steps", "2"}), 3) << errors;
  EXPECT_EQ(LinesWith(output, "Took"), "信息 Took 3\n信息 Took 2\n");
  EXPECT_EQ(errors.find("dsntool:"), std::string::npos) << errors;
  ASSERT_EQ(Run(tool, {"simulate", design, "--steps", "20"}), 3) << errors;
  EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
            "dsntool: 3 of 20 steps ran: the models had nothing left to do\n");
}

// Single steps are counted as the steps of a run by steps: one that a model
// threw in before doing any work is not, and 单步 is given again until as
// many as asked for did work; when the models run out of work first,
// standard error says how many ran.
TEST_F(SimulateTool, SingleStepsAreCountedAsTheStepsOfARunBySteps) {
  const std::string tool = InstallWithTestModel(fs::path(KESTROLIN_TEST_MODEL_DIR) / "RunProbe.so");
  // The probe takes a pre-set record (3, 2, -1) a step; its second step
  // throws before it takes one.
  const std::string design = TestDesignWith({{"Take", 1}, {"ThrowAt", 2}, {"Work", 0}});
  for (const char* state : {"step", "multistep"}) {
    SCOPED_TRACE(state);
    ASSERT_EQ(Run(tool, {"simulate", design, "--logs", "--state", state, "--steps", "3"}), 3) << errors;
    EXPECT_EQ(LinesWith(output, "Took"), "信息 Took 3\n信息 Took 2\n信息 Took -1\n");
    EXPECT_EQ(LinesWith(output, "抛出异常"), "状态 【U1】仿真模型抛出异常(StepProcess: StepProcess)\n");
    EXPECT_EQ(errors.find("dsntool:"), std::string::npos) << errors;
    ASSERT_EQ(Run(tool, {"simulate", design, "--state", state, "--steps", "7"}), 3) << errors;
    EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
              "dsntool: 3 of 7 steps ran: the models had nothing left to do\n");
  }
}

// A model that never returns from its first step: the run ends at its time
// limit all the same, the model is named with the operation it is in and
// the whole seconds waited for it, and dsntool ends with status 3 (the
// thread cannot be ended, so the process ends without destroying what the
// model may still use).
TEST_F(SimulateTool, AModelThatNeverReturnsIsNamedAndTheRunEndsAtItsTimeLimit) {
  const std::string tool =
      InstallWithTestModel(fs::path(KESTROLIN_TEST_MODEL_DIR) / "HangingProbe.so");
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  for (const std::vector<std::string>& limit :
       {std::vector<std::string>{"--ms", "300"}, std::vector<std::string>{"--steps", "2"}}) {
    std::vector<std::string> args{"simulate", design};
    args.insert(args.end(), limit.begin(), limit.end());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Run(tool, args), 3) << limit[0] << errors;
    const auto took = std::chrono::steady_clock::now() - start;
    std::istringstream lines(output);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "状态 【U1】仿真模型成功加载(" + InstalledTestModel().string() + ")");
    ASSERT_TRUE(std::getline(lines, line));
    const std::string hangs = "状态 【U1】仿真模型没有返回(StepProcess，已等待 ";
    ASSERT_EQ(line.rfind(hangs, 0), 0u) << line;
    // The call began after the process did, and was waited for three
    // seconds at least.
    const int waited = std::stoi(line.substr(hangs.size()));
    EXPECT_GE(waited, 3) << line;
    EXPECT_LE(std::chrono::seconds(waited), took) << line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line,
              "状态 仿真线程停在没有返回的模型中：模型库保留到程序退出，此设计窗口在关闭前不能再编辑或仿真");
    EXPECT_FALSE(std::getline(lines, line)) << line;
  }
  EXPECT_EQ(errors.substr(0, errors.find('\n') + 1),
            "dsntool: 0 of 2 steps ran: a model did not return\n");
}

// Whatever call a model never returns from, dsntool ends at the call's time
// limit with the model named and status 3: a call its threads make as
// above, one its own thread makes while it loads, sets up or unloads the
// models alone. A run of one step is over before the display and interval
// threads have begun their first passes, unless it waits for them. Bounded
// by timeout(1), a run that does not end fails.
TEST_F(SimulateTool, AModelThatNeverReturnsFromAnyCallEndsTheRunWithStatusThree) {
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  const std::string held =
      "状态 仿真线程停在没有返回的模型中：模型库保留到程序退出，此设计窗口在关闭前不能再编辑或仿真";
  const struct {
    const char* library;
    const char* operation;
    bool loaded;  // the load line comes first
    bool heldRun;  // a worker thread's call: the held line follows
  } cases[] = {
      {"CreateHangingProbe", "CreatedSimModel", false, false},
      {"InitializeHangingProbe", "Initialize", false, false},
      {"GetIntervalHangingProbe", "GetInterval", false, false},
      {"SetupHangingProbe", "Setup", true, false},
      {"RefreshHangingProbe", "Refresh", true, true},
      {"IntervalHangingProbe", "IntervalProcess", true, true},
      {"GetComponentHangingProbe", "GetComponent", true, false},
      {"DeleteHangingProbe", "DeletedSimModel", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    const std::string tool =
        InstallWithTestModel(fs::path(KESTROLIN_TEST_MODEL_DIR) / (std::string(c.library) + ".so"));
    ASSERT_EQ(Run("/usr/bin/timeout", {"60", tool, "simulate", design, "--steps", "1"}), 3) << errors;
    std::vector<std::string> expected;
    if (c.loaded) expected.push_back("状态 【U1】仿真模型成功加载(" + InstalledTestModel().string() + ")");
    expected.push_back(std::string("状态 【U1】仿真模型没有返回(") + c.operation + "，已等待 ");
    if (c.heldRun) expected.push_back(held);
    std::istringstream lines(output);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), expected.size()) << output;
    const size_t hang = c.loaded ? 1 : 0;
    EXPECT_EQ(got[hang].rfind(expected[hang], 0), 0u) << got[hang];
    got[hang] = expected[hang];
    EXPECT_EQ(got, expected);
  }
}

// How dsntool prints the log `lines` of a model that logs each with both
// AddInfoLog and AddRunLog: all after the tab 运行, then all after 信息.
std::string InBothTabs(const std::string& lines) {
  std::string listed;
  for (const char* tab : {"运行 ", "信息 "}) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) listed += tab + line + "\n";
  }
  return listed;
}

// The source of the model guide's complete example (the fixed-width blocks
// of its section, but the command that runs it) and its compile command.
struct GuideExample {
  std::string source;
  std::string compile;
};

GuideExample ReadGuideExample() {
  std::istringstream guide(ReadFile(fs::path(KESTROLIN_SOURCE_DIR) / "doc" / "src" / "sim_model_guide.txt"));
  GuideExample example;
  bool inExample = false;
  bool inBlock = false;
  bool skipBlock = false;
  for (std::string line; std::getline(guide, line);) {
    const bool code = line.rfind("    ", 0) == 0;
    if (code && line.rfind("    g++ ", 0) == 0 && example.compile.empty()) example.compile = line.substr(4);
    if (line.rfind("## ", 0) == 0) inExample = line == "## 一个完整的例子：计数器模型";
    if (!inExample) continue;
    if (code && !inBlock) skipBlock = line.rfind("    dsntool ", 0) == 0;
    inBlock = code;
    if (code && !skipBlock) example.source += line.substr(4) + "\n";
  }
  return example;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The fixed-width blocks of the model guide's modelbench section, in order.
std::vector<std::string> GuideBenchBlocks() {
  std::istringstream guide(ReadFile(fs::path(KESTROLIN_SOURCE_DIR) / "doc" / "src" / "sim_model_guide.txt"));
  std::vector<std::string> blocks;
  bool inSection = false;
  bool inBlock = false;
  for (std::string line; std::getline(guide, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## 试运行模型：modelbench";
    const bool code = inSection && line.rfind("    ", 0) == 0;
    if (code && !inBlock) blocks.emplace_back();
    if (code) blocks.back() += line.substr(4) + "\n";
    inBlock = code;
  }
  return blocks;
}

// Builds the guide's example model by its own command against sdk/ alone,
// into Counter.so of `folder`.
void BuildGuideCounter(const fs::path& folder) {
  const GuideExample example = ReadGuideExample();
  ASSERT_NE(example.source.find("CreatedSimModel"), std::string::npos) << example.source;
  ASSERT_EQ(example.compile.rfind("g++ ", 0), 0u) << example.compile;
  {
    std::ofstream(folder / "counter.cpp") << example.source;
  }
  const std::string sdk = (fs::path(KESTROLIN_SOURCE_DIR) / "sdk").string();
  const std::string compile = "cd '" + folder.string() + "' && " +
                              ReplaceAll(ReplaceAll(example.compile, "SDK", sdk), "g++ ",
                                         std::string(KESTROLIN_CXX_COMPILER) + " ");
  const fs::path out = folder / "compile.out";
  const fs::path err = folder / "compile.err";
  ASSERT_EQ(testing_support::RunProgram("/bin/sh", {"-c", compile}, out.string(), err.string()), 0)
      << compile << "\n" << ReadFile(err);
}

// The guide's example model, built by its own command against sdk/ alone,
// runs in a design whose component holds the pre-set values 3, 2 and -1: it
// adds them up, logs each, and shows the total in its register table.
TEST_F(SimulateTool, TheGuidesExampleModelBuildsAgainstTheSdkAloneAndRuns) {
  ASSERT_NO_FATAL_FAILURE(BuildGuideCounter(folder));
  const std::string tool = InstallWithTestModel(folder / "Counter.so");
  ASSERT_EQ(Run(tool, {"simulate", (kFixtures / "simulate" / "test_model.dsn").string(), "--state",
                       "multistep", "--steps", "3", "--logs", "--tables"}),
            0)
      << errors;
  const std::string logs = InBothTabs(
      "【U1】加 3，合计 3 (add 3, total 3)\n"
      "【U1】加 2，合计 5 (add 2, total 5)\n"
      "【U1】加 -1，合计 4 (add -1, total 4)\n");
  EXPECT_EQ(output, "状态 【U1】仿真模型成功加载(" + InstalledTestModel().string() + ")\n" + logs +
                        "U1 registers: 2 rows\n"
                        "  -1 \"计数器\" \"\" \"\"\n"
                        "  1 \"合计\" \"4\" \"已加上的值之和\"\n"
                        "U1 memory: 0 rows\n"
                        "U1 instructions: 0 rows\n"
                        "状态 【U1】仿真模型成功卸载\n");
}

// The guide's modelbench example: its fixture, run on the guide's example
// model, lists what the guide shows.
TEST_F(SimulateTool, TheModelGuidesFixtureListsWhatTheGuideShows) {
  ASSERT_NO_FATAL_FAILURE(BuildGuideCounter(folder));
  std::string fixture;
  std::string listing;
  for (const std::string& block : GuideBenchBlocks()) {
    if (block.rfind("# ", 0) == 0) fixture = block;
    if (block.rfind("load Counter.so\n", 0) == 0) listing = block;
  }
  ASSERT_NE(fixture.find("\nproperty "), std::string::npos) << fixture;
  ASSERT_FALSE(listing.empty());
  std::ofstream(folder / "counter.bench") << fixture;
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/modelbench",
                {(folder / "Counter.so").string(), (folder / "counter.bench").string()}),
            0)
      << errors;
  EXPECT_EQ(output, listing);
}

TEST_F(SimulateTool, RefusesOptionsItCannotUse) {
  const std::string tool = std::string(KESTROLIN_BIN_DIR) + "/dsntool";
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  const std::vector<std::string> bad[] = {
      {"simulate"},
      {"simulate", design, "--steps", "0"},
      {"simulate", design, "--steps", "2", "--ms", "10"},
      {"simulate", design, "--state", "pause"},
      {"simulate", design, "--png"},
      {"simulate", design, "--speed", "1"},
      {"simulate", design, "--frames", "--frames-every"},
  };
  for (const std::vector<std::string>& args : bad) EXPECT_EQ(Run(tool, args), 2) << args.back();
  EXPECT_EQ(Run(tool, {"simulate", (folder / "missing.dsn").string()}), 1);
}

// Each listing of `output` ("REF frame: N calls" and its call lines) by
// reference, the later ones replacing the earlier.
std::map<std::string, std::string> LastListings(const std::string& output) {
  std::map<std::string, std::string> listings;
  std::istringstream in(output);
  std::string reference;
  for (std::string line; std::getline(in, line);) {
    const size_t mark = line.find(" frame: ");
    if (mark != std::string::npos && line[0] != ' ') {
      reference = line.substr(0, mark);
      listings[reference].clear();
    }
    if (!reference.empty() && (line[0] == ' ' || mark != std::string::npos)) {
      listings[reference] += line + "\n";
    }
  }
  return listings;
}

// The example design: its LCD's pre-set rows initialise the controller for
// 8 bits and two lines and write "Hello, World!", its bar graph shows ten
// bars, its lamp is lit, the three LEDs light the first and the third and
// the single LED is lit. Its picture and the listing of its models' frames
// are checked in.
TEST_F(SimulateTool, TheExampleShowsHelloWorldOnItsLcd) {
  const fs::path png = folder / "hello.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "hello.dsn").string(), "--ms", "300", "--png",
                 png.string(), "--frames"}),
            0);
  ExpectLoaded({"Hd44780Panel", "BarGraphLeds", "LAMP", "TriLedCluster", "SoloIndicator"});
  const std::string frames = LinesWithout(output, "状态 ");
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                frames, (kFixtures / "simulate" / "hello.frames").string()),
            "");
  ExpectPicture(png, "hello.png");

  // Listed frame by frame, each model's last frame is the one above.
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "hello.dsn").string(), "--ms", "300",
                 "--frames-every"}),
            0);
  EXPECT_EQ(LastListings(output), LastListings(frames));
  EXPECT_EQ(LastListings(frames).size(), 5u);
}

// The same design refreshing its frames only every 99999 ms, the longest
// interval the design's parameters allow: its frames are listed as soon as
// the models have drawn them, not after the 60 s the tool waits at most.
TEST_F(SimulateTool, TheLongestRefreshIntervalDoesNotHoldBackTheFrames) {
  std::string text = ReadFile(kExamples / "hello.dsn");
  const std::string refresh = "<SIMREFRESH>100</SIMREFRESH>";
  ASSERT_NE(text.find(refresh), std::string::npos);
  text.replace(text.find(refresh), refresh.size(), "<SIMREFRESH>99999</SIMREFRESH>");
  const fs::path design = folder / "slow_refresh.dsn";
  std::ofstream(design, std::ios::binary) << text;
  const fs::path out = folder / "stdout.txt";
  const fs::path err = folder / "stderr.txt";
  ASSERT_EQ(testing_support::RunProgramWithin(
                std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", design.string(), "--ms", "300", "--frames"}, out.string(),
                err.string(), std::chrono::seconds(50)),
            0)
      << ReadFile(err);
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                LinesWithout(ReadFile(out), "状态 "),
                (kFixtures / "simulate" / "hello.frames").string()),
            "");
}

// The graphic LCD example: the 128 x 64 panel shows Chinese and half-width
// text from the build's glyph files after its datasheet initialisation, the
// T6963 panel two lines of text and a bar of graphic rows. Its picture and
// the 128 x 64 panel's frame (one call a lit dot) are checked in; the T6963
// panel draws all its dots in every frame.
TEST_F(SimulateTool, TheGraphicLcdExampleShowsItsTextsAndGraphics) {
  const fs::path png = folder / "graphic_lcds.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "graphic_lcds.dsn").string(), "--steps", "200", "--png",
                 png.string(), "--frames"}),
            0);
  std::map<std::string, std::string> listings = LastListings(output);
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                listings["LCD1"], (kFixtures / "simulate" / "graphic_lcds.frames").string()),
            "");
  EXPECT_EQ(listings["LCD2"].substr(0, listings["LCD2"].find('\n')), "LCD2 frame: 30721 calls");
  ExpectPicture(png, "graphic_lcds.png");
}

// A model and its symbol source written from the model guide alone
// (tests/simulation/push_lamp): libtool makes a library of the symbol, and
// in a design whose lamp L1 was placed from that library, titled 门灯, lit
// in 0000FF and given the records 1, 0, 1 and 0, three multi-steps take
// three records. The lamp ends lit in its colour, pin IN reads its default
// level (high), and the register table lists the records taken up to its
// first unused slot, which ends it.
TEST_F(SimulateTool, AModelWrittenFromTheGuideBuildsAndRuns) {
  const std::string library = (folder / "lamp.lib").string();
  const std::string libtool = std::string(KESTROLIN_BIN_DIR) + "/libtool";
  const fs::path source = fs::path(KESTROLIN_SOURCE_DIR) / "tests" / "simulation" / "push_lamp";
  ASSERT_EQ(Run(libtool, {"compile", library, (source / "symbol.xml").string()}), 0) << errors;
  ASSERT_EQ(Run(libtool, {"list", library}), 0) << errors;
  EXPECT_EQ(output, "[PUSH_LAMP] Lamp with a push button\n");

  const std::string tool =
      InstallWithTestModel(fs::path(KESTROLIN_TEST_MODEL_DIR) / "PushLamp.so", "PushLamp");
  ASSERT_EQ(Run(tool, {"simulate", (kFixtures / "simulate" / "push_lamp.dsn").string(), "--state",
                       "multistep", "--steps", "3", "--logs", "--tables", "--frames"}),
            0)
      << errors;
  const std::string logs = InBothTabs(
      "【L1】门灯 开，IN 高 (lamp on)\n"
      "【L1】门灯 关，IN 高 (lamp off)\n"
      "【L1】门灯 开，IN 高 (lamp on)\n");
  // The frame fills the lamp (part 1, where the model put it) in its colour.
  const std::string frame = LastListings(output)["L1"];
  EXPECT_EQ(frame.rfind("L1 frame: 1 calls\n  1 ", 0), 0u) << frame;
  EXPECT_EQ(frame.substr(frame.size() - std::min<size_t>(frame.size(), 10)), " - 0000FF\n") << frame;
  EXPECT_EQ(output, "状态 【L1】仿真模型成功加载(" +
                        (folder / "bin" / "model" / "PushLamp.so").string() + ")\n" + logs +
                        "L1 registers: 6 rows\n"
                        "  -1 \"门灯\" \"\" \"\"\n"
                        "  1 \"灯\" \"开\" \"\"\n"
                        "  2 \"按下\" \"0\" \"\"\n"
                        "  3 \"记录 1\" \"1\" \"\"\n"
                        "  4 \"记录 2\" \"0\" \"\"\n"
                        "  5 \"记录 3\" \"1\" \"\"\n"
                        "L1 memory: 0 rows\n"
                        "L1 instructions: 0 rows\n" +
                        frame + "状态 【L1】仿真模型成功卸载\n");
}

// The help, asked for alone or after any command and its arguments, shows
// the frame listings' form among the rest.
TEST_F(SimulateTool, HelpShowsTheFrameListingsForm) {
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  const std::vector<std::string> asked[] = {
      {"--help"},
      {"simulate", "--help"},
      {"simulate", design, "--steps", "2", "--help"},
      {"dump", "--help"},
      {"nets", "--help"},
      {"roundtrip", "--help"},
      {"render", "--help"},
      {"print", "--help"},
  };
  for (const std::vector<std::string>& args : asked) {
    ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool", args), 0) << args[0] << errors;
    EXPECT_EQ(output.rfind("usage: dsntool", 0), 0u) << args[0];
    for (const char* text : {"--frames-every", "REF frame: N calls", "GROUP DX DY PEN FILL",
                             "BBGGRR"}) {
      EXPECT_NE(output.find(text), std::string::npos) << text;
    }
  }
}

// The page-addressed and segment LCD example: after their datasheet
// initialisations the SED1565, KS0108, PCD8544 and both two-driver SED1520
// panels show their names and sizes in 5 x 7 letters, on each driver's half
// where there are two, and the segment LCD shows 12:34. Its picture and the
// frames of the 141 x 16 panel (one call a lit dot) and of the segment LCD
// are checked in; the other panels draw every dot in every frame. The run
// ends with the 245th step, the SED1565 panel's last record.
TEST_F(SimulateTool, ThePageAndSegmentLcdExampleShowsItsTexts) {
  const fs::path png = folder / "page_lcds.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "page_lcds.dsn").string(), "--steps", "245", "--png",
                 png.string(), "--frames"}),
            0);
  std::map<std::string, std::string> listings = LastListings(output);
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                listings["LCD4"] + listings["LCD6"],
                (kFixtures / "simulate" / "page_lcds.frames").string()),
            "");
  const std::pair<const char*, const char*> counts[] = {
      {"LCD1", "LCD1 frame: 8193 calls"},
      {"LCD2", "LCD2 frame: 8193 calls"},
      {"LCD3", "LCD3 frame: 4033 calls"},
      {"LCD5", "LCD5 frame: 3905 calls"},
  };
  for (const auto& [reference, count] : counts) {
    EXPECT_EQ(listings[reference].substr(0, listings[reference].find('\n')), count);
  }
  ExpectPicture(png, "page_lcds.png");
}

// The LED and VFD driver example: each module's pre-set rows set its driver
// up as the datasheet does and show a pattern: "-HELP-4.2" on the eight
// digits, "HELLO*" on the VFD, a frame and a cross on the 24 x 16 matrix,
// bars on the 32 x 8 one, a heart on the 8 x 8 and an A on the 5 x 7. Its
// picture and the listing of its models' frames are checked in.
TEST_F(SimulateTool, TheLedDriverExampleShowsItsPatterns) {
  const fs::path png = folder / "led_drivers.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "led_drivers.dsn").string(), "--ms", "1000", "--png",
                 png.string(), "--frames"}),
            0);
  ExpectLoaded({"Max7219DigitRow", "Max7219DotGrid", "Max7219CharCell", "Ht1632MatrixA",
                "Ht1632MatrixB", "Pt6312Display"});
  ExpectFramesAndPicture(png, "led_drivers");
}

// The bus master example: thirteen masters play their pre-set data, each
// showing the words it sent (and, without a module to answer, the reads it
// waits for) on its panel. Its picture is checked in.
TEST_F(SimulateTool, TheBusMasterExampleShowsWhatEachMasterSent) {
  const fs::path png = folder / "bus_masters.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "bus_masters.dsn").string(), "--ms", "1500", "--png",
                 png.string()}),
            0);
  ExpectLoaded({"PpiPortMaster", "WideWordWriter", "SerialCommandWriterC", "SerialCommandWriterA",
                "SerialCommandWriterT", "EStrobeBusMasterA", "FourWireMaster",
                "TwoWireExpanderMaster", "ShiftLatchLoader", "DdsWordLoader", "TwoWireEepromMaster",
                "SerialWordReadback"});
  ExpectPicture(png, "bus_masters.png");
}

// The segment digit example, three seconds into its run: pre-set rows show
// a 2 on the single digit, 1 2. 3 4 on the shift-register chain, M and W on
// the sixteen- and fourteen-segment digits, and the scanned row and matrix
// take one word a step of a scan that shows 5678 and a face at the end of
// each cycle; the sheet's note says when their words run out (a scan that
// stops goes dark). Its picture and the listing of its models' frames are
// checked in.
TEST_F(SimulateTool, TheSegmentDigitExampleShowsItsDigitsAndFace) {
  const fs::path png = folder / "segment_digits.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "segment_digits.dsn").string(), "--ms", "3000",
                 "--png", png.string(), "--frames"}),
            0);
  ExpectLoaded({"SevenSegDigit", "ShiftChainDigits", "SixteenSegDigit", "FourteenSegDigit",
                "ScannedDigitRow", "ScannedDotGrid"});
  ExpectFramesAndPicture(png, "segment_digits");
}

// At the sheet's pace, one step and then a rest of 100 ms, the scanned row
// and matrix show 5678 and the face for 3000 steps, five minutes, as they
// do three seconds in. A copy without the rests runs those steps.
TEST_F(SimulateTool, TheSegmentDigitExampleScansForFiveMinutes) {
  std::string text = ReadFile(kExamples / "segment_digits.dsn");
  const std::string pace = "<SIMECOUNT>1</SIMECOUNT>";
  const std::string rest = "<SIMAFTER>100</SIMAFTER>";
  ASSERT_NE(text.find(pace), std::string::npos);
  const size_t at = text.find(rest);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, rest.size(), "<SIMAFTER>1</SIMAFTER>");
  const fs::path copy = folder / "segment_digits.dsn";
  std::ofstream(copy, std::ios::binary) << text;
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", copy.string(), "--steps", "3000", "--frames"}),
            0);
  EXPECT_EQ(errors.find("dsntool:"), std::string::npos) << errors;
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                LinesWithout(output, "状态 "),
                (kFixtures / "simulate" / "segment_digits.frames").string()),
            "");
}

// The second bus master example, one step every 200 ms: the 6800 master
// with the reset pin writes an ST7920 set-up and text, the 8080 master with
// the status poll (off) a T6963 set-up and two characters, the 8080 master
// with read cycles two writes and then a read that waits for its answer,
// and the key and LED driver master a TM1638 display set-up; each panel
// shows the last bytes it sent. Its picture and the listing of its models'
// frames are checked in.
TEST_F(SimulateTool, TheMoreBusMastersExampleShowsWhatEachMasterSent) {
  const fs::path png = folder / "more_bus_masters.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "more_bus_masters.dsn").string(), "--ms", "4000",
                 "--png", png.string(), "--frames"}),
            0);
  ExpectLoaded({"EStrobeBusMasterC", "RdWrBusMasterA", "RdWrBusMasterB", "KeyLedDriverMaster"});
  ExpectFramesAndPicture(png, "more_bus_masters");
}

// The peripheral chip example: pre-set rows load the DDS chip with 10 MHz,
// set the clock chip's calendar (halted, so the picture stays), write two
// bytes to the EEPROM and read one back, show three code words, and give the
// decoder and the multiplexer an input word each. Its picture and the
// frames of its models, which show the results, are checked in.
TEST_F(SimulateTool, ThePeripheralChipExampleShowsWhatEachChipHolds) {
  const fs::path png = folder / "peripheral_chips.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "peripheral_chips.dsn").string(), "--ms", "1000",
                 "--png", png.string(), "--frames"}),
            0);
  ExpectLoaded(
      {"DdsSynthChip", "TrickleRtcChip", "SerialEepromChip", "CodeWordDisplay", "DecoderMuxChip"});
  ExpectFramesAndPicture(png, "peripheral_chips");
}

// The motors and controls example: two steppers turned by their pre-set
// patterns to 18 and 345.6 degrees, two DC motors held stopped, a sounding
// buzzer, each key and switch at rest, two switch banks showing their
// states and a pin socket its outputs and inputs. Its picture and the
// listing of its models' frames are checked in.
TEST_F(SimulateTool, TheMotorsAndControlsExampleShowsEachPartAtWork) {
  const fs::path png = folder / "motors_and_controls.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "motors_and_controls.dsn").string(), "--steps", "30",
                 "--png", png.string(), "--frames"}),
            0);
  ExpectLoaded({"StepperDriveA", "StepperDriveB", "BrushedDriveB", "BrushedDriveA",
                "BeeperSounder", "PushKeyB", "PushKeyA", "SlideSwitchC", "SlideSwitchA",
                "SlideSwitchB", "PulseButton", "ToggleBankNarrow", "ToggleBankWide",
                "PinHeaderSocket"});
  ExpectFramesAndPicture(png, "motors_and_controls");
}

// The FILL column of each call line of a listing, in call order.
std::vector<std::string> FillsOf(const std::string& listing) {
  std::vector<std::string> fills;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    if (line[0] == ' ') fills.push_back(line.substr(line.rfind(' ') + 1));
  }
  return fills;
}

// The fills other than `background`, in call order.
std::vector<std::string> FillsOtherThan(const std::string& listing, const std::string& background) {
  std::vector<std::string> fills;
  for (const std::string& fill : FillsOf(listing)) {
    if (fill != background) fills.push_back(fill);
  }
  return fills;
}

// The panel's call (no fill), then `rows` rows of eight bars of `width`
// pixels each: white, yellow, cyan, green, magenta, red, blue and grey as
// BBGGRR, grey being `grey`.
std::vector<std::string> PanelAndBars(int rows, int width, const std::string& grey) {
  const std::string bars[] = {"FFFFFF", "00FFFF", "FFFF00", "00FF00",
                              "FF00FF", "0000FF", "FF0000", grey};
  std::vector<std::string> fills{"-"};
  for (int row = 0; row < rows; ++row) {
    for (const std::string& bar : bars) fills.insert(fills.end(), static_cast<size_t>(width), bar);
  }
  return fills;
}

// The colour display example: after each controller's usual power-up the
// TFT shows eight RGB565 colour bars in a 64 x 8 window, the STN LCD eight
// RGB444 bars in a 48 x 6 window, the OLED "SSD1306", "128x64" and a bar
// across a page boundary, and the e-paper "SSD1608" once its full update
// has run. The TFT, STN and OLED frames draw every pixel: the bars' colours
// are checked against their datasheet values and the OLED's dots against
// its page layout (data bit b of page p is row 8p + b); the e-paper's frame,
// one call a set dot, and the picture are checked in. The run ends with the
// TFT's last record.
TEST_F(SimulateTool, TheColourDisplayExampleShowsBarsAndTexts) {
  const fs::path png = folder / "colour_displays.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "colour_displays.dsn").string(), "--steps", "1042",
                 "--png", png.string(), "--frames"}),
            0);
  ExpectLoaded({"Ili9341Panel", "Ssd1608Paper", "Ssd1306Panel", "Ssd1773Panel"});
  std::map<std::string, std::string> listings = LastListings(output);
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                listings["EPD1"], (kFixtures / "simulate" / "colour_displays.frames").string()),
            "");
  const std::pair<const char*, const char*> counts[] = {
      {"LCD1", "LCD1 frame: 76801 calls"},
      {"LCD2", "LCD2 frame: 6145 calls"},
      {"OLED1", "OLED1 frame: 8193 calls"},
  };
  for (const auto& [reference, count] : counts) {
    EXPECT_EQ(listings[reference].substr(0, listings[reference].find('\n')), count);
  }
  // RGB565 FFFF FFE0 07FF 07E0 F81F F800 001F 8410 widen to the full
  // channels and 0x80 grey; RGB444 888 widens to 0x88.
  EXPECT_EQ(FillsOtherThan(listings["LCD1"], "000000"), PanelAndBars(8, 8, "808080"));
  EXPECT_EQ(FillsOtherThan(listings["LCD2"], "000000"), PanelAndBars(6, 6, "888888"));

  // The OLED's dots in call order: page by page, column by column, each
  // column from its top bit; lit dots are filled FFE0A0.
  const std::vector<std::string> dots = FillsOf(listings["OLED1"]);
  const auto lit = [&](int column, int row) {
    return dots.at(static_cast<size_t>(1 + ((row / 8) * 128 + column) * 8 + row % 8)) == "FFE0A0";
  };
  struct Dot {
    int column, row;
    bool lit;
  };
  // "S" from column 22 of page 1 (0x46, 0x49, ...); the bar from column 32,
  // bytes F0 on page 6 and 0F on page 7.
  for (const Dot& dot : {Dot{22, 8, false}, Dot{22, 9, true}, Dot{22, 10, true}, Dot{22, 11, false},
                         Dot{22, 14, true}, Dot{23, 8, true}, Dot{23, 11, true}, Dot{21, 9, false},
                         Dot{32, 51, false}, Dot{32, 52, true}, Dot{32, 59, true}, Dot{32, 60, false},
                         Dot{95, 55, true}, Dot{96, 55, false}}) {
    EXPECT_EQ(lit(dot.column, dot.row), dot.lit) << dot.column << ", " << dot.row;
  }
  ExpectPicture(png, "colour_displays.png");
}

// The instrument panels example: the PWM, DDS and power supply panels show
// their start values with the selected parameter's mark and the chosen step
// button lit, the keypad its selected key, and the dead-time panel its five
// parameters and status line; each panel's legends sit clear of its keys' edges. Its
// picture and the listing of its models' frames are checked in.
TEST_F(SimulateTool, TheInstrumentPanelsExampleShowsEachPanelAtItsStart) {
  const fs::path png = folder / "instrument_panels.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", (kExamples / "instrument_panels.dsn").string(), "--ms", "1000",
                 "--png", png.string(), "--frames"}),
            0);
  ExpectLoaded(
      {"DutyWaveBoardA", "DdsGeneratorBoard", "BenchSupplyBoard", "MatrixKeypadPanel", "DutyWaveBoardB"});
  ExpectFramesAndPicture(png, "instrument_panels");
}

// A bus master writes "Hi!" to a character LCD whose pins are assigned to
// the same remote pins: its levels go to the fake module as items, and the
// module's trigger records on the LCD's E pin bring them back as the LCD's
// bus cycles. Without a module, or with one that does not connect, the LCD
// receives nothing.
TEST_F(SimulateTool, ABusMasterWritesToAnLcdThroughTheFakeModule) {
  fs::create_directories(folder / "bin" / "model");
  fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "dsntool", folder / "bin" / "dsntool");
  fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "model" / "Hd44780Panel.so",
                folder / "bin" / "model" / "Hd44780Panel.so");
  fs::copy_file(fs::path(KESTROLIN_BIN_DIR) / "model" / "EStrobeBusMasterA.so",
                folder / "bin" / "model" / "EStrobeBusMasterA.so");
  const std::string tool = (folder / "bin" / "dsntool").string();
  const std::string design = (kFixtures / "simulate" / "remote_loopback.dsn").string();
  const fs::path png = folder / "loopback.png";
  ASSERT_EQ(Run(tool, {"simulate", design, "--module", "fake", "--ms", "3000", "--logs", "--png",
                       png.string()}),
            0);
  const std::string written[] = {"0x38", "0x0C", "0x01", "0x06", "0x48", "0x69", "0x21"};
  size_t at = 0;
  for (const std::string& byte : written) {
    at = output.find("运行 【LCD1】【" + byte + "】", at);
    EXPECT_NE(at, std::string::npos) << byte << "\n" << output;
  }
  ExpectPicture(png, "remote_loopback.png");

  for (const std::vector<std::string>& module :
       {std::vector<std::string>{}, std::vector<std::string>{"--module", "fake:type=2"}}) {
    std::vector<std::string> args{"simulate", design, "--ms", "300", "--logs"};
    args.insert(args.end(), module.begin(), module.end());
    ASSERT_EQ(Run(tool, args), 0);
    EXPECT_EQ(output.find("【LCD1】【"), std::string::npos) << output;
  }
}

// The example of a master driving a display through the module: the LCD,
// the 6800-bus master (busy check off) and the 16-bit reader share module
// pins 2 to 12, the LCD's E with a falling-edge trigger. With the fake
// module the master's writes reach the LCD, which shows "Hello!" and
// "6800 bus", and the reader lists the bus at each fall of E; without a
// module the LCD and the reader receive nothing.
TEST_F(SimulateTool, TheChainExampleRunsThroughTheFakeModule) {
  const std::string design = (kExamples / "lcd_through_module.dsn").string();
  const fs::path png = folder / "lcd_through_module.png";
  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", design, "--module", "fake", "--ms", "3000", "--png", png.string(),
                 "--frames"}),
            0);
  ExpectLoaded({"Hd44780Panel", "EStrobeBusMasterB", "WideWordReader"});
  ExpectFramesAndPicture(png, "lcd_through_module");

  ASSERT_EQ(Run(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                {"simulate", design, "--ms", "1000", "--frames"}),
            0);
  std::map<std::string, std::string> listings = LastListings(output);
  EXPECT_EQ(listings["LCD1"].substr(0, listings["LCD1"].find('\n')), "LCD1 frame: 1 calls");
  EXPECT_EQ(listings["U2"].find("[H"), std::string::npos) << listings["U2"];
}

TEST_F(SimulateTool, RefusesAnUnknownModule) {
  const std::string tool = std::string(KESTROLIN_BIN_DIR) + "/dsntool";
  const std::string design = (kFixtures / "simulate" / "test_model.dsn").string();
  for (const char* module : {"usb", "fake:loud", "fakes"}) {
    EXPECT_EQ(Run(tool, {"simulate", design, "--module", module}), 2) << module;
  }
}

// How an example is run for as many steps as its models have work for.
struct ExampleSteps {
  const char* example;
  // Multi-step, in which the models also build their tables, or run where
  // they would build tables of whole panels' memories for minutes; there the
  // frames show what the models hold.
  const char* state;
  // Enough steps for every pre-set record: a run whose models run out of
  // work first ends there.
  const char* steps;
  // The log lines of a component that logs one a step for as long as the
  // run lasts (a switch bank replaying its states); left out.
  const char* endless;
  bool module;
};

void PrintTo(const ExampleSteps& run, std::ostream* out) { *out << run.example; }

class ExampleStepsTest : public SimulateTool, public ::testing::WithParamInterface<ExampleSteps> {};

// An example shows the same logs, tables and frames after as many steps as
// its models have work for as after a run long enough for that work: a run
// by steps counts every step that did work, a record taken included, and
// ends early only when the models have nothing left to do. The run by time
// lasts as long as the whole run by steps took, loading and reporting
// included, so it is long enough on a busy machine too. The segment digit
// example's scan lasts minutes: its own test runs it.
TEST_P(ExampleStepsTest, GivesTheSameLogsAndTablesByStepsAsByTime) {
  const ExampleSteps& run = GetParam();
  const std::string tool = std::string(KESTROLIN_BIN_DIR) + "/dsntool";
  std::vector<std::string> args{"simulate", (kExamples / (std::string(run.example) + ".dsn")).string(),
                                "--state",  run.state, "--logs", "--tables", "--frames"};
  if (run.module) args.insert(args.end(), {"--module", "fake"});
  const auto kept = [&] { return *run.endless != '\0' ? LinesWithout(output, run.endless) : output; };

  std::vector<std::string> bySteps = args;
  bySteps.insert(bySteps.end(), {"--steps", run.steps});
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(tool, bySteps), 0) << errors << output.substr(0, 2000);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  EXPECT_EQ(errors.find("time limit"), std::string::npos) << errors;
  const std::string steps = kept();

  std::vector<std::string> byTime = args;
  byTime.insert(byTime.end(), {"--ms", std::to_string(std::max<int64_t>(2000, took.count()))});
  ASSERT_EQ(Run(tool, byTime), 0);
  EXPECT_EQ(kept(), steps);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleStepsTest,
    ::testing::Values(ExampleSteps{"bus_masters", "multistep", "1000000", "", false},
                      ExampleSteps{"colour_displays", "run", "1000000", "", false},
                      ExampleSteps{"graphic_lcds", "run", "300", "", false},
                      ExampleSteps{"hello", "multistep", "100", "", false},
                      ExampleSteps{"instrument_panels", "multistep", "1000000", "", false},
                      ExampleSteps{"lcd_through_module", "multistep", "3000", "", true},
                      ExampleSteps{"led_drivers", "multistep", "1000000", "", false},
                      ExampleSteps{"more_bus_masters", "multistep", "1000000", "", false},
                      ExampleSteps{"motors_and_controls", "multistep", "200", "信息 【SW5】", false},
                      ExampleSteps{"page_lcds", "run", "1000000", "", false},
                      ExampleSteps{"peripheral_chips", "multistep", "1000000", "", false}),
    [](const ::testing::TestParamInfo<ExampleSteps>& info) { return std::string(info.param.example); });

// Every model library that ships (each folder under models/ with the
// symbol its model is drawn on) is placed in at least one example design.
TEST(Examples, EveryModelLibraryIsPlacedInAnExample) {
  std::string examples;
  for (const fs::directory_entry& entry : fs::directory_iterator(kExamples)) {
    if (entry.path().extension() == ".dsn") examples += ReadFile(entry.path());
  }
  int libraries = 0;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(fs::path(KESTROLIN_SOURCE_DIR) / "models")) {
    if (entry.path().filename() != "symbol.xml") continue;
    ++libraries;
    const std::string library = entry.path().parent_path().filename().string();
    EXPECT_NE(examples.find("name='SimFile' value='" + library + ".dll'"), std::string::npos)
        << library << " is in no example";
  }
  EXPECT_EQ(libraries, 71);
}

// Every component's name and reference in every example can be read: no
// text box of them lies on another component's body, which a body drawn
// after it, or the name of a selected component drawn over it, would
// cover.
TEST(Examples, EveryNameIsClearOfTheOtherBodies) {
  testing_support::PinTestFonts();
  int examples = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".dsn") continue;
    ++examples;
    CKestrolinMultiDoc design;
    ASSERT_TRUE(design.OnOpenDocument(entry.path().wstring())) << entry.path();
    std::vector<const CDrawMethod*> components;
    for (const auto& object : design.GetSheet(0)->objects)
      if (object->GetType() == object_kinds::kMethod.typeCode)
        components.push_back(static_cast<const CDrawMethod*>(object.get()));
    for (const CDrawMethod* named : components) {
      for (size_t field = 0; field < 2 && field < named->fields.size(); ++field) {
        if (named->GetFieldText(field).empty()) continue;
        const WorldRect text = named->FieldTextBox(field);
        for (const CDrawMethod* other : components) {
          if (other == named) continue;
          const double left = std::min(other->point1.x, other->point2.x);
          const double right = std::max(other->point1.x, other->point2.x);
          const double top = std::min(other->point1.y, other->point2.y);
          const double bottom = std::max(other->point1.y, other->point2.y);
          EXPECT_FALSE(text.x1 < right && left < text.x2 && text.y1 < bottom && top < text.y2)
              << entry.path().filename() << ": " << platform::WideToUtf8(named->GetFieldText(field))
              << " lies on the body of " << platform::WideToUtf8(other->GetFieldText(1));
        }
      }
    }
  }
  EXPECT_GE(examples, 12);
}

}  // namespace
