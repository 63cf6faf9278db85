// A drawing object that stands in for a symbol's drawing or a model's frame
// graphics: it counts what the component asks of it and logs its drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "schematic/drawing_object.h"

namespace testing_support {

class ProbeObject : public CDrawingObject {
 public:
  ProbeObject(CKestrolinDoc* sheet, std::string name, std::vector<std::string>* drawLog = nullptr)
      : CDrawingObject(sheet), name(std::move(name)), drawLog(drawLog) {}

  std::unique_ptr<CDrawingObject> Clone() const override {
    return std::make_unique<ProbeObject>(*this);
  }
  CDrawingObject* CommitCopy() override { return CommitToSheet(Clone()); }
  double DistanceTo(Point p) const override {
    ++asked;
    return CDrawingObject::DistanceTo(p);
  }
  bool IntersectsRect(double left, double right, double top, double bottom) const override {
    ++asked;
    return CDrawingObject::IntersectsRect(left, right, top, bottom);
  }
  void Draw(CContext&, int32_t mode, int32_t filter, int32_t runState) override {
    if (drawLog != nullptr)
      drawLog->push_back(name + " mode " + std::to_string(mode) + " filter " +
                         std::to_string(filter) + " run " + std::to_string(runState));
  }

  std::string name;
  std::vector<std::string>* drawLog;
  mutable int asked = 0;
};

}  // namespace testing_support
