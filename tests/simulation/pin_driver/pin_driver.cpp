// PinDriver: a test model that writes its pre-set rows to a character LCD
// through its pins, as a bus master of the 6800 kind does: one row a step,
// RS low for a command row (type 0) and high for a data row (type 1), the
// row's byte on D0 to D7, then a pulse on E (high, then low). Its levels
// reach other components only through the remote module. Not modelled:
// RW, read-back, bus timing.
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "sdk/kestrolin_sdk.h"

namespace {

class CPinDriver final : public CDSIMMODEL {
 public:
  CPinDriver() { ListInit(&bus_); }
  ~CPinDriver() { ListFree(&bus_); }

  CDSIMMODEL* GetSelf() noexcept override { return this; }
  ICOMPONENT* GetComponent() noexcept override { return component_; }
  INT GetInterval(INT) noexcept override { return -1; }
  BOOL IntervalProcess(INT) noexcept override { return 0; }
  BOOL Initialize(ICOMPONENT* component, INT) noexcept override {
    component_ = component;
    return TRUE;
  }
  BOOL Setup(INT) noexcept override {
    models::BindPinsByName(component_, data_, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
    models::BindPinsByName(component_, &rs_, {"RS"});
    models::BindPinsByName(component_, &e_, {"E"});
    models::AppendToBus(component_, &bus_, data_, 8);
    return TRUE;
  }
  INT StepProcess(INT, INT) noexcept override {
    PRODATA row = {};
    if (!models::PopRecord(component_, &row)) return 0;
    component_->SetPinLevel(&rs_, row.type == 1 ? 1 : 0);
    component_->SetBusLevels(&bus_, static_cast<UINT64>(row.lldata) & 0xFF);
    component_->SetPinHigh(&e_);
    component_->SetPinLow(&e_);
    return 1;
  }
  void Reserved() noexcept override {}
  INT Reserved2() noexcept override { return 0; }
  void* Draw(void*, void*, void*) noexcept override { return nullptr; }
  BOOL Refresh(INT) noexcept override { return FALSE; }
  INT OnInput(INT, const double*, INT) noexcept override { return 0; }

 private:
  ICOMPONENT* component_ = nullptr;
  PINSTATE data_[8] = {};
  PINSTATE rs_ = {};
  PINSTATE e_ = {};
  PINLIST bus_ = {};
};

}  // namespace

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CPinDriver>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CPinDriver>(model); }
