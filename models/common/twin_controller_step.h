// The step of a panel with two controllers on one bus, the left one first:
// bits 9 and 8 of a record's value choose them (0 both, 0x100 the left only,
// 0x200 the right only, 0x300 none). Each controller that takes the record
// logs its line behind the reference designator and its side, "L" or "R", to
// the step log and the run-information log in every run state; in single
// and multi-step the two controllers' tables go to the panes as one of each
// kind, the right controller's rows after the left's, each title row naming
// its side.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "models/common/model_step.h"
#include "models/common/model_table.h"
#include "models/common/shown_state.h"

namespace models {

inline constexpr int kTwinSides = 2;  // 0 the left controller, 1 the right one

// The first row ids of each table, by side.
struct TwinTableIds {
  int32_t registers;
  int32_t memory;
  int32_t instructions;
};
inline constexpr std::array<TwinTableIds, kTwinSides> kTwinTableIds = {{
    {1, 1000, 4000},
    {2000, 3000, 5000},
}};

// The record's value with the controller selection of a bus cycle on the
// enable or chip-select pins of `side`.
INT64 TwinSelection(int side);

// Whether the record's selection bits address controller `side`.
bool TwinAddresses(INT64 lldata, int side);

// "【<reference>】【L】<line>" (or 【R】).
std::string TwinLogLine(const std::string& reference, int side, const std::string& line);

// Names the title rows "<title>(L)" and "<title>(R)" and appends each right
// table to the left one of its kind.
void MergeTwinTables(std::array<ModelTable, kTwinSides>& registers,
                     std::array<ModelTable, kTwinSides>& memory,
                     std::array<ModelTable, kTwinSides>& instructions, const char* title);

// Hands the lines to both logs, each to the step log then the run log.
void ReportTwinLines(ICOMPONENT* component, const std::vector<std::string>& lines);

// Pops one record and, under the shown lock, hands it to the controllers it
// addresses (`cores[side].ProcessRecord`) and builds their tables (in single
// and multi-step); then hands the log lines and the tables over. The dirty
// flag is set. False when the queue was empty.
template <typename Core>
bool ProcessTwinRecord(ICOMPONENT* component, ShownState& shown, INT run_state,
                       const std::string& reference, std::array<Core, kTwinSides>& cores,
                       const char* title) {
  PRODATA record = {};
  if (!PopRecord(component, &record)) return false;
  const bool tables = BuildsTables(run_state);
  std::vector<std::string> lines;
  std::array<ModelTable, kTwinSides> registers;
  std::array<ModelTable, kTwinSides> memory;
  std::array<ModelTable, kTwinSides> instructions;
  ChangeShown(shown, [&] {
    for (int side = 0; side < kTwinSides; ++side) {
      if (!TwinAddresses(record.lldata, side)) continue;
      cores[side].ProcessRecord(record);
      lines.push_back(TwinLogLine(reference, side, cores[side].log_line));
    }
    for (int side = 0; tables && side < kTwinSides; ++side) {
      cores[side].BuildRegisterTable(registers[side], kTwinTableIds[side].registers);
      cores[side].BuildMemoryTable(memory[side], kTwinTableIds[side].memory);
      cores[side].BuildInstructionTable(instructions[side], kTwinTableIds[side].instructions);
    }
  });
  ReportTwinLines(component, lines);
  if (tables) {
    MergeTwinTables(registers, memory, instructions, title);
    HandOverTables(component, &registers[0], &memory[0], &instructions[0]);
  }
  return true;
}

}  // namespace models
