// Single steps through the remote module: the example in which a bus master
// writes to a character LCD through the fake module, stepped as the window
// steps it (单步, then the user's pause) and as dsntool steps it (one step
// right after the other), shows the same bus cycles and LCD instructions
// after the same number of steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/text_convert.h"
#include "remote/fake_module_transport.h"
#include "remote/remote_link.h"
#include "schematic/draw_method.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/frame_call_log.h"
#include "simulation/headless_frame.h"
#include "simulation/model_log_lines.h"
#include "simulation/remote_module_link.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_run_control.h"
#include "simulation/sim_sheet.h"
#include "tests/common/run_program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kExample = fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "lcd_through_module.dsn";
constexpr auto kLimit = std::chrono::seconds(60);
constexpr auto kMessageSlice = std::chrono::milliseconds(10);
// The user's pause between two presses of 单步: longer than the example's
// sampling interval of 100 ms, so the module samples between the steps.
constexpr auto kUserPause = std::chrono::milliseconds(250);
constexpr int kSteps = 20;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The design open in a window with the fake module connected to the link,
// stepped by 单步: each step ends paused, and the step's lines of the
// models' run logs move into the tab 信息.
class WindowSteps {
 public:
  WindowSteps()
      : remote_(transport_, frame_),
        link_(remote_),
        design_(nullptr),
        control_(frame_, nullptr, link_, fs::path(KESTROLIN_BIN_DIR) / "model") {
    remote_.StartThreads();
  }
  ~WindowSteps() { control_.OnSimStop(); }

  bool Open() {
    if (!design_.OnOpenDocument(kExample.wstring()) || design_.GetActiveSheet() == nullptr) return false;
    sheet_ = std::make_unique<CDesignSimSheet>(*design_.GetActiveSheet());
    for (CDrawingObject* component : sheet_->PlacedComponents()) {
      if (auto* method = dynamic_cast<CDrawMethod*>(component)) method->RecordFrameCalls(false);
    }
    const Clock::time_point limit = Clock::now() + kLimit;
    while (!remote_.IsConnected() && Clock::now() < limit) std::this_thread::sleep_for(kMessageSlice);
    return remote_.IsConnected();
  }

  // One press of 单步; false when the step did not end.
  bool Step() {
    control_.OnSimStep(*sheet_);
    const Clock::time_point limit = Clock::now() + kLimit;
    do {
      MoveLines();
    } while (control_.GetRunState() == SingleStep && Clock::now() < limit);
    MoveLines();
    return control_.GetRunState() == Paused;
  }

  const std::string& InfoLines() const { return info_; }

  // The last frame the model of `reference` completed, listed as dsntool
  // --frames lists it, once the display thread has drawn what the steps
  // left.
  std::string LastFrame(const std::wstring& reference) {
    const uint64_t passes = control_.GetDisplayPasses();
    const Clock::time_point limit = Clock::now() + kLimit;
    while ((control_.GetDisplayPasses() < passes + 2 || IsAnyModelDrawing()) && Clock::now() < limit) {
      MoveLines();
    }
    for (CDrawingObject* component : sheet_->PlacedComponents()) {
      auto* method = dynamic_cast<CDrawMethod*>(component);
      if (method != nullptr && method->ReferenceText() == reference && method->GetFrameCallLog() != nullptr)
        return ListFrameCalls(reference, method->GetFrameCallLog()->LastFrame());
    }
    return "";
  }

 private:
  bool IsAnyModelDrawing() {
    for (CDrawingObject* component : sheet_->PlacedComponents()) {
      const auto* method = dynamic_cast<const CDrawMethod*>(component);
      if (method != nullptr && method->IsDrawingFrame()) return true;
    }
    return false;
  }

  void MoveLines() {
    for (const platform::ThreadMessage& message : frame_.Take(kMessageSlice)) {
      if (message.message != WM_SIM_OUTPUT_LOG || message.lParam != kOutputInfoList) continue;
      for (CDrawingObject* component : sheet_->PlacedComponents()) {
        if (!IsSimulatedComponent(*component)) continue;
        MoveModelLogLines(*component, kOutputInfoList, [&](const std::wstring& line) {
          info_ += "信息 " + platform::WideToUtf8(line) + "\n";
        });
      }
    }
  }

  CHeadlessFrame frame_;
  CFakeModuleTransport transport_;
  CRemoteLink remote_;
  CRemoteModuleLink link_;
  CKestrolinMultiDoc design_;
  std::unique_ptr<CDesignSimSheet> sheet_;
  CSimRunControl control_;
  std::string info_;
};

// The frame listing of `reference` in dsntool's output: its head line and
// the call lines after it.
std::string FrameListing(const std::string& output, const std::string& reference) {
  std::istringstream in(output);
  std::string listing;
  bool inListing = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(reference + " frame: ", 0) == 0) {
      inListing = true;
    } else if (line.rfind("  ", 0) != 0) {
      inListing = false;
    }
    if (inListing) listing += line + "\n";
  }
  return listing;
}

// The lines of `output` that start with `prefix`.
std::string LinesFrom(const std::string& output, const std::string& prefix) {
  std::istringstream in(output);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) kept += line + "\n";
  }
  return kept;
}

TEST(ModuleSingleSteps, GiveTheSameBusCyclesInTheWindowAsInDsntool) {
  WindowSteps window;
  ASSERT_TRUE(window.Open());
  for (int step = 0; step < kSteps; ++step) {
    ASSERT_TRUE(window.Step()) << "step " << step + 1;
    std::this_thread::sleep_for(kUserPause);
  }
  const std::string busCycles = window.LastFrame(L"U2");

  const fs::path folder = fs::temp_directory_path() / ("kestrolin-steps-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const int status = testing_support::RunProgram(
      std::string(KESTROLIN_BIN_DIR) + "/dsntool",
      {"simulate", kExample.string(), "--module", "fake", "--state", "step", "--steps",
       std::to_string(kSteps), "--logs", "--frames"},
      (folder / "out.txt").string(), (folder / "err.txt").string());
  const std::string output = ReadFile(folder / "out.txt");
  const std::string errors = ReadFile(folder / "err.txt");
  fs::remove_all(folder);
  ASSERT_EQ(status, 0) << errors;

  // The bus reader shows every bus cycle it saw: each of the 19 pre-set
  // records the master wrote in the first 19 steps, the last one seen in
  // the 20th. The LCD logs each instruction and data byte it took.
  EXPECT_NE(busCycles.find("\"[H0000000019] 0173 \""), std::string::npos) << busCycles;
  EXPECT_EQ(busCycles, FrameListing(output, "U2"));
  const std::string tool = LinesFrom(output, "信息 ");
  EXPECT_NE(LinesFrom(tool, "信息 【LCD1】【0x73】"), "");
  EXPECT_EQ(window.InfoLines(), tool);
}

}  // namespace
