/*
 * Helpers for a step shared by two controllers: they decide which side a record addresses, label
 * its log lines and join the two sides' tables. Rows are merged into the left table, the one
 * ProcessTwinRecord hands over.
 */
#include "models/common/model_log.h"
#include "models/common/twin_controller_step.h"

#include <initializer_list>


namespace models {

namespace {

constexpr INT64 kSelectionBits = 0x300;
constexpr const char* kSideNames[kTwinSides] = {"L", "R"};

}  // namespace

INT64 TwinSelection(int side) { return side == 0 ? 0x100 : 0x200; }

bool TwinAddresses(INT64 lldata, int side) {
  const INT64 selection = lldata & kSelectionBits;
  // The two bits are compared as a whole, so 0x300 equals neither 0x100 nor 0x200 and addresses no
  // controller.
  return selection == 0 || selection == TwinSelection(side);
}

std::string TwinLogLine(const std::string& reference, int side, const std::string& line) {
  return "【" + reference + "】【" + kSideNames[side] + "】" + line;
}

void MergeTwinTables(std::array<ModelTable, kTwinSides>& registers,
                     std::array<ModelTable, kTwinSides>& memory,
                     std::array<ModelTable, kTwinSides>& instructions, const char* title) {
  for (std::array<ModelTable, kTwinSides>* tables : {&registers, &memory, &instructions}) {
    for (int side = 0; side < kTwinSides; ++side) {
      for (ModelTableRow& row : (*tables)[side]) {
        // Titles are renamed before the merge, while the table a row sits in still tells its side.
        if (row.id == kTitleRowId) row.name = std::string(title) + "(" + kSideNames[side] + ")";
      }
    }
    ModelTable& left = (*tables)[0];
    ModelTable& right = (*tables)[1];
    left.insert(left.end(), right.begin(), right.end());
  }
}

void ReportTwinLines(ICOMPONENT* component, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) AddRunThenInfoLog(component, line);
}

}  // namespace models
