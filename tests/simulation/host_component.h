// Helpers of the host tests: a drawing object with pins as the file reader
// fills them, handles, buses and items as text.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "schematic/drawing_object.h"

namespace hosttest {

struct Pin {
  const wchar_t* number;
  const wchar_t* name;
  int32_t deflevel = 0;
  int32_t elec = 0;
  int32_t remote = 0;
};

// Adds the pins in order to the pin data and makes the pin tables, as a run
// of a simulated component does when it starts.
void AddPins(CDrawingObject& component, std::initializer_list<Pin> pins);

// The handle a model gets for the pin; the test fails when there is none.
PINSTATE Handle(CDrawingObject& component, const wchar_t* number);

// One sample of a snapshot: kind, level and the controller's pin number.
struct Sample {
  const wchar_t* number;
  INT kind;
  BYTE level;
  const wchar_t* controller = L"";
};
void ApplySamples(CDrawingObject& component, std::initializer_list<Sample> samples);

// A model's bus over handles it keeps at fixed places.
class Bus {
 public:
  Bus(CDrawingObject& component, std::vector<PINSTATE>& handles);
  ~Bus();
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;
  PINLIST* list() { return &list_; }

 private:
  PINLIST list_{nullptr, 0};
};

// The queued items, each from its length byte on, as upper-case hex bytes
// separated by blanks; the queue is emptied.
std::vector<std::string> TakeItems(CDrawingObject& component);

}  // namespace hosttest
