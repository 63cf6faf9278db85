// Designs as users draw them, for the benchmarks: one sheet of repeated
// cells, each a placed LCD (the component fixture's, with its fields and a
// reference of its own) wired to the next cell by ten wire segments, one of
// them a stub from the middle of another at a junction, a net label on the
// wire's end, a rectangle around the part, a two-line note and a text.
// Labels repeat every 100 cells, so nets join across the sheet.
#pragma once

#include <memory>
#include <string>

class CKestrolinMultiDoc;

namespace bench {

constexpr int kObjectsPerCell = 16;
constexpr int kWiresPerCell = 10;

struct CellLayout {
  // The distance between cells and the cells in a row; the default keeps
  // the cells apart, a smaller pitch lays them over each other.
  double pitchX = 400;
  double pitchY = 300;
  int columns = 50;
  // The objects in a random order instead of cell by cell, so that nets
  // meet out of order.
  bool shuffled = false;
};

// `cells` cells; null when the component fixture did not open.
std::unique_ptr<CKestrolinMultiDoc> GenerateDesign(int cells, const CellLayout& layout = {});

// Saves the design as the editor does; false when it could not.
bool SaveDesign(CKestrolinMultiDoc& design, const std::string& path);

}  // namespace bench
