// The rest of a step of a model with a controller core, once its receiver
// has queued what it sampled: one record from the component's queue through
// the core, then the core's log line and (in single and multi-step) its pane
// tables to the host.
#pragma once

#include <string>

#include "models/common/model_step.h"
#include "models/common/model_table.h"
#include "models/common/shown_state.h"

namespace models {

// Pops one record; under the shown lock hands it to `process` (which feeds
// the core) and, in single and multi-step, builds the core's register, memory
// and instruction tables; then hands the tables and the core's log line over.
// The dirty flag is set. False when the queue was empty.
template <typename Core, typename Process>
bool ProcessNextRecord(ICOMPONENT* component, ShownState& shown, INT run_state, const Core& core,
                       Process process) {
  PRODATA record = {};
  if (!PopRecord(component, &record)) return false;
  const bool tables = BuildsTables(run_state);
  ModelTable registers;
  ModelTable memory;
  ModelTable instructions;
  std::string log_line;
  ChangeShown(shown, [&] {
    process(record);
    log_line = core.log_line;
    if (tables) {
      core.BuildRegisterTable(registers);
      core.BuildMemoryTable(memory);
      core.BuildInstructionTable(instructions);
    }
  });
  if (tables) HandOverTables(component, &registers, &memory, &instructions);
  ReportLogLine(component, run_state, log_line);
  return true;
}

// StepProcess's end for a core that takes whole records
// (`core.ProcessRecord`): 1 when a record was processed, else 0.
template <typename Core>
INT StepNextRecord(ICOMPONENT* component, ShownState& shown, INT run_state, Core& core) {
  const bool processed = ProcessNextRecord(component, shown, run_state, core,
                                           [&core](const PRODATA& record) {
                                             core.ProcessRecord(record);
                                           });
  return processed ? 1 : 0;
}

}  // namespace models
