// modelbench's run of one model on one component: the calls the run
// control and the worker threads make, on one thread and in a fixed order,
// with what the model handed over printed after each: the remote items (as
// hex), the frames it finished (listed as dsntool simulate --frames lists
// them), the lines of its logs by the output list they go to, its tables
// when they changed, and the pre-set data queue. The model is loaded, made,
// set up and deleted by the run's own model list: what goes wrong on the
// way is printed as the 状态 lines dsntool simulate prints for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/kestrolin_sdk.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/host_services.h"
#include "simulation/model_table.h"
#include "simulation/sim_model_list.h"
#include "simulation/status_output.h"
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
  // exports; false when it cannot (the 状态 lines tell why).
  bool Load(const std::filesystem::path& library);
  // The start of a run: the graphic groups, CreatedSimModel, Initialize with
  // the component and 4, GetInterval(0), whose bucket lowers the sheet's
  // period, and Setup(0) under the sheet's simulation lock. False when the
  // model was not made or not set up (the 状态 lines tell why): it has no
  // steps and no stop.
  bool Start();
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
  // The faults of the model reported (as dsntool counts them: its exit
  // status is 3 when there were any).
  uint32_t FaultCount() const { return models_.FaultCount(); }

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

  // The 状态 lines, printed as dsntool prints them.
  class PrintedStatus : public IStatusOutput {
   public:
    explicit PrintedStatus(std::ostream& out) : out_(out) {}
    void AppendStatus(std::wstring_view text) override;

   private:
    std::ostream& out_;
  };

  CKestrolinDoc& sheet_;
  CDrawMethod& component_;
  std::ostream& out_;
  RecordingSoundPlayer sounds_;
  HostServices services_;
  CDesignSimSheet simSheet_;
  PrintedStatus status_;
  CSimModelList models_;
  // The model's entry in models_ from its load on; its model once started.
  LoadedModel* entry_ = nullptr;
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
