// A sheet for the tests of wires, junctions, labels and symbols: objects are
// put straight into its list, and its content can be described in one line
// per object for comparisons. Its settings folder and fonts are the tests'
// own, and it starts with grid snapping off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_line.h"
#include "tests/common/test_fonts.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/recording_owner.h"

namespace testing_support {

class WireSheet {
 public:
  WireSheet() { sheet.grid.snap = 0; }

  template <typename T>
  T* Put(std::unique_ptr<T> object) {
    T* raw = object.get();
    sheet.objects.push_back(std::move(object));
    return raw;
  }
  CDrawLine* Wire(Point a, Point b, int32_t kind = 19) {
    auto line = std::make_unique<CDrawLine>(&sheet, kind);
    line->point1 = a;
    line->point2 = b;
    return Put(std::move(line));
  }
  CDrawJunction* Junction(Point p) {
    auto junction = std::make_unique<CDrawJunction>(&sheet);
    junction->point1 = junction->point2 = p;
    return Put(std::move(junction));
  }
  // One line per object in drawing order: type code and both points.
  std::vector<std::string> Describe() const {
    std::vector<std::string> lines;
    for (const auto& object : sheet.objects)
      lines.push_back(platform::FormatC("%d %g,%g %g,%g", object->GetType(), object->point1.x,
                                        object->point1.y, object->point2.x, object->point2.y));
    return lines;
  }

  ConfigDir config;
  struct PinnedFonts {
    PinnedFonts() { PinTestFonts(); }
  } fonts;
  RecordingOwner owner;
  CKestrolinDoc sheet{&owner};
};

}  // namespace testing_support
