// The component a model runs on in modelbench, described by a small text
// file (UTF-8, one entry a line, lines starting with '#' are comments,
// numbers in C form, colours as COLORREF values 0x00BBGGRR):
//
//   property ID KIND NAME = VALUE      a field; KIND is text, decimal, bool or
//                                      hex; a field of the fixed ids 1 to 6
//                                      (Name, Ref, SimType, SimFile,
//                                      SimParam, Val) is replaced
//   pin NUMBER NAME [deflevel=L] [elec=E] [remote=R] [trigger=T]
//   group PART rect|ellipse X1 Y1 X2 Y2 [pen STYLE WIDTH COLOUR]
//                                      [fill STYLE COLOUR]
//                                      an object of the symbol's part PART
//   preset NUMBER TYPE TYPEEX VALUE [NOTE]
//   runinfo 0|1                        the component's run-info switch
//   period MS                          the sheet's SimPeriodInterval
//   state S | steps N                  the run state and step count
//   sample STEP PIN KIND LEVEL [CONTROLLER]
//                                      a received sample, applied before
//                                      step STEP
//   input STEP CODE X Y FLAGS          an OnInput call after step STEP
//   frames calls|count                 list each finished frame's drawing
//                                      calls (the default), or only the
//                                      line that counts them, for a model
//                                      that draws thousands of dots
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schematic/component_field.h"
#include "schematic/pin_data.h"
#include "sdk/records.h"

class CDrawMethod;
class CKestrolinDoc;

struct BenchFixture {
  struct Shape {
    int32_t part = 0;
    int32_t kind = 136;  // 136 rectangle, 135 ellipse
    Point corner1;
    Point corner2;
    PENDATA pen{0, 1, 0};
    FILLDATA fill{-1, 0};
  };
  struct Preset {
    PRODATA record{};
    std::wstring note;
  };
  struct Sample {
    int step = 0;
    std::wstring pin;
    INT kind = 0;
    BYTE level = 0;
    std::wstring controller;
  };
  struct Input {
    int step = 0;
    INT code = 0;
    double x = 0;
    double y = 0;
    INT flags = 0;
  };

  // Reads the file; throws std::runtime_error naming the line of a bad
  // entry.
  static BenchFixture Read(const std::filesystem::path& path);

  // The component on `sheet`: a symbol of the fixture's groups, the
  // fields, the pins (as a simulated component takes them) and the pre-set
  // rows.
  std::unique_ptr<CDrawMethod> Build(CKestrolinDoc& sheet) const;

  std::vector<CComponentField> fields;
  std::vector<PINDATA> pins;
  std::vector<Shape> shapes;
  std::vector<Preset> presets;
  std::vector<Sample> samples;
  std::vector<Input> inputs;
  int32_t runInfo = 1;
  std::optional<int32_t> period;
  INT state = 0;
  int steps = 3;
  bool frameCalls = true;
};
