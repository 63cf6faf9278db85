// PushLamp: a lamp with a push button, written from the model guide alone.
//
// The lamp is on or off. Each step takes one pre-set record and sets the
// lamp to it (0 off, anything else on); a left press inside the component
// toggles it. Pin OUT follows the lamp; pin IN only shows its level in the
// log. Its properties, by id (the n-th ATTRIBUTE of symbol.xml, counted from
// 0, is property 100 + n): 100 OnColour (颜色), 101 StartOn (布尔),
// 102 Label (文本), 103 Slots (整数, how many taken records the register
// table lists; unused slots end the table).
#include <cwchar>
#include <mutex>
#include <new>

#include "kestrolin_sdk.h"

namespace {

constexpr INT kOnColourId = 100;
constexpr INT kStartOnId = 101;
constexpr INT kLabelId = 102;
constexpr INT kSlotsId = 103;
constexpr INT kMaxSlots = 8;
constexpr COLORREF kOffColour = 0x808080;
constexpr INT kLampGroup = 1;
// Where the lamp goes, in internal units (1/5 mm) from the top left corner
// of part 0's box: that box begins at the IN pin's outer end, 4 mm left of
// the body, and the lamp sits 2 mm inside the body.
constexpr double kLampX = 20 + 10;
constexpr double kLampY = 10;

}  // namespace

class CPushLamp final : public CDSIMMODEL {
 public:
  CDSIMMODEL* GetSelf() override { return this; }
  ICOMPONENT* GetComponent() override { return component_; }
  INT GetInterval(INT) override { return 0; }
  BOOL IntervalProcess(INT) override { return FALSE; }

  BOOL Initialize(ICOMPONENT* component, INT) override {
    component_ = component;
    reference_ = component->GetReference();
    label_ = component->GetPropertyStringById(kLabelId);
    INT value = 0;
    if (component->GetPropertyHexById(kOnColourId, &value)) onColour_ = static_cast<COLORREF>(value);
    if (component->GetPropertyBoolById(kStartOnId, &value)) on_ = value != 0;
    if (component->GetPropertyDecimalById(kSlotsId, &value) && value >= 0 && value <= kMaxSlots)
      slots_ = value;
    return TRUE;
  }

  BOOL Setup(INT) override {
    component_->GetPinByNumber(&in_, L"1");
    component_->GetPinByName(&out_, L"OUT");
    component_->SetPinLevel(&out_, Lamp() ? 1 : 0);
    return TRUE;
  }

  INT StepProcess(INT, INT runState) override {
    PRODATA record;
    if (!component_->PopProData(&record, FALSE)) return 0;
    const bool on = record.lldata != 0;
    SetLamp(on);
    if (taken_ < kMaxSlots) records_[taken_] = record.lldata;
    ++taken_;
    wchar_t line[128];
    std::swprintf(line, 128, L"【%ls】%ls %ls，IN %ls (lamp %ls)", reference_, label_,
                  on ? L"开" : L"关", component_->IsPinHigh(&in_) ? L"高" : L"低",
                  on ? L"on" : L"off");
    component_->AddInfoLog(line);
    if (runState == SingleStep || runState == MultiStep) {
      component_->AddRunLog(line);
      FillRegisterTable();
    }
    return 1;
  }

  void Reserved() override {}
  INT Reserved2() override { return 0; }

  // The lamp is part 1 of the symbol.
  void* Draw(void*, void*, void*) override {
    const FILLDATA fill = {0, Lamp() ? onColour_ : kOffColour};
    const POINT2D at = component_->GetGroupPosition(kLampGroup);
    component_->BeginFrame();
    component_->DrawGroupFilled(kLampGroup, &fill, at.x + kLampX, at.y + kLampY);
    return component_->EndFrame();
  }

  BOOL Refresh(INT) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!changed_) return FALSE;
      changed_ = false;
    }
    Draw(nullptr, nullptr, nullptr);
    return TRUE;
  }

  INT OnInput(INT, const double* point, INT flags) override {
    if ((flags & ONINPUT_LBUTTONDOWN) == 0 || !component_->PtInComponent(point)) return 0;
    const bool on = !Lamp();
    SetLamp(on);
    ++presses_;
    wchar_t line[64];
    std::swprintf(line, 64, L"【%ls】按下，%ls (pressed, %ls)", reference_, on ? L"开" : L"关",
                  on ? L"on" : L"off");
    component_->AddRunLog(line);
    return 0;
  }

 private:
  bool Lamp() {
    std::lock_guard<std::mutex> lock(mutex_);
    return on_;
  }

  void SetLamp(bool on) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      on_ = on;
      changed_ = true;
    }
    component_->SetPinLevel(&out_, on ? 1 : 0);
  }

  // A title, the lamp, the presses and one row a slot: the records taken
  // so far; a slot not used yet has id 0, which ends the table.
  void FillRegisterTable() {
    wchar_t presses[16];
    std::swprintf(presses, 16, L"%d", presses_);
    wchar_t names[kMaxSlots][16];
    wchar_t values[kMaxSlots][24];
    ITEMLIST registers = {};
    ListAppend(&registers, ITEMDATA{-1, label_, nullptr, nullptr});
    ListAppend(&registers, ITEMDATA{1, const_cast<LPWSTR>(L"灯"),
                                    const_cast<LPWSTR>(Lamp() ? L"开" : L"关"), nullptr});
    ListAppend(&registers, ITEMDATA{2, const_cast<LPWSTR>(L"按下"), presses, nullptr});
    for (INT slot = 0; slot < slots_; ++slot) {
      std::swprintf(names[slot], 16, L"记录 %d", slot + 1);
      std::swprintf(values[slot], 24, L"%lld", static_cast<long long>(records_[slot]));
      const INT id = slot < taken_ ? 3 + slot : 0;
      ListAppend(&registers, ITEMDATA{id, names[slot], values[slot], nullptr});
    }
    component_->SetModelTables(&registers, nullptr, nullptr);
    ListFree(&registers);
  }

  ICOMPONENT* component_ = nullptr;
  LPCWSTR reference_ = L"";
  LPWSTR label_ = const_cast<LPWSTR>(L"");
  PINSTATE in_ = {};
  PINSTATE out_ = {};
  COLORREF onColour_ = 0x00FF00;
  INT slots_ = 4;
  INT taken_ = 0;
  INT presses_ = 0;
  long long records_[kMaxSlots] = {};
  std::mutex mutex_;
  bool on_ = false;
  bool changed_ = true;
};

extern "C" CDSIMMODEL* CreatedSimModel() { return new (std::nothrow) CPushLamp(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { delete static_cast<CPushLamp*>(model); }
