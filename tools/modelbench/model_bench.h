// modelbench's run of one model on one component: the calls the run
// control and the worker threads make, on one thread and in a fixed order,
// with what the model handed over printed after each: the remote items (as
// hex), the frames it finished (listed as dsntool simulate --frames lists
// them), the lines of its logs by the output list they go to, its tables
// when they changed, and the pre-set data queue.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/library_loader.h"
#include "sdk/kestrolin_sdk.h"
#include "simulation/host_services.h"
#include "simulation/model_table.h"
#include "tools/modelbench/bench_fixture.h"
#include "tools/modelbench/recording_sound_player.h"

class CDrawMethod;
class CKestrolinDoc;

class ModelBench {
 public:
  ModelBench(CKestrolinDoc& sheet, CDrawMethod& component, std::ostream& out);
  ~ModelBench();
  ModelBench(const ModelBench&) = delete;
  ModelBench& operator=(const ModelBench&) = delete;

  // Loads the model library through the program's loader and finds its two
  // exports; false with `error` set when it cannot.
  bool Load(const std::filesystem::path& library, std::string& error);
  // The start of a run: the graphic groups, CreatedSimModel, Initialize with
  // the component and 4, GetInterval(0), whose bucket lowers the sheet's
  // period, and Setup(0) under the sheet's simulation lock.
  void Start();
  // One step cycle in `state`: the fixture's samples for `step` applied to
  // the pins, StepProcess, IntervalProcess when the model asked for
  // intervals, Refresh as the display thread calls it, then the fixture's
  // inputs of the step.
  void Step(int step, INT state, const BenchFixture& fixture);
  // The end of the run: DeletedSimModel, the strings handed to the model
  // freed, the pre-set data restored.
  void Stop();
  // Start, the fixture's steps in its run state, Stop.
  void Run(const BenchFixture& fixture);

  // On a bench of several components: `label` (the reference) starts each
  // of this component's load, setup, step, input and stop lines.
  void SetLabel(std::string label) { label_ = std::move(label) + ": "; }
  // With a remote module on the bench, the printed items stay queued for
  // it; ItemsSent tells that the module took them. The module's samples
  // reach the pins through the component's snapshot queue, one snapshot a
  // step, before the fixture's samples of the step.
  void KeepItems() { keepItems_ = true; }
  void ItemsSent();

 private:
  void PrintItems();
  void PrintFrames();
  void PrintLogs();
  void PrintTables();
  void PrintQueue(const char* label);
  void PrintOutput();

  CKestrolinDoc& sheet_;
  CDrawMethod& component_;
  std::ostream& out_;
  RecordingSoundPlayer sounds_;
  HostServices services_;
  platform::LibraryLoader loader_;
  CREATEDSIMMODEL_PROC create_ = nullptr;
  DELETEDSIMMODEL_PROC delete_ = nullptr;
  CDSIMMODEL* model_ = nullptr;
  INT interval_ = 0;
  ModelTable tables_[3];
  // false: a finished frame is listed by its first line only.
  bool frameCalls_ = true;
  std::string label_;
  bool keepItems_ = false;
  // Items at the front of the queue already printed.
  size_t printedItems_ = 0;
};
