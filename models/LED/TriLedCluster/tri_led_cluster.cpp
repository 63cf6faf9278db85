/*
 * Samples three pins as one word and draws them as a row of three LEDs. Setup binds the pins and
 * joins them into bus_; StepProcess samples that bus, takes one queued record and keeps its low
 * three bits in state_; Draw turns each bit into a lit or dark LED. The steps and the drawing
 * share state_, which is reached through shown_. The order of pins_ fixes the bit order, the fill
 * order and the place of each LED in the row.
 */
#include "models/LED/TriLedCluster/tri_led_cluster.h"

#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kBodyProperty = 100;  // then the lit fills of pins "1" to "3", the pen
constexpr INT kActiveLevelProperty = 105;
constexpr INT kBodyGroup = 1;
constexpr INT kLedGroup = 2;
constexpr int kLeds = 3;
constexpr int32_t kStateMask = 7;

}  // namespace

// The list has to be initialised before Setup appends pins to it; the destructor releases it
// again.
CTriLedCluster::CTriLedCluster() { ListInit(&bus_); }

CTriLedCluster::~CTriLedCluster() { ListFree(&bus_); }

CDSIMMODEL* CTriLedCluster::GetSelf() noexcept { return this; }

ICOMPONENT* CTriLedCluster::GetComponent() noexcept { return component_; }

INT CTriLedCluster::GetInterval(INT) noexcept { return -1; }

BOOL CTriLedCluster::IntervalProcess(INT) noexcept { return 0; }

BOOL CTriLedCluster::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kBodyProperty, &colour));
  for (int led = 0; led < kLeds; ++led) {
    // Fill index, pin index and bit index are the same number: property 101 fills the LED of pin
    // "1" (bit 0), property 103 that of pin "3" (bit 2).
    lit_fills_[led] =
        models::FillOf(models::ReadColour(component_, kBodyProperty + 1 + led, &colour));
  }
  led_pen_ = models::PenOf(models::ReadColour(component_, kBodyProperty + 4, &colour));
  active_high_ = models::PropertyIsWord(component_, kActiveLevelProperty, "高");
  return TRUE;
}

BOOL CTriLedCluster::Setup(INT) noexcept {
  models::BindPinsByNumber(component_, pins_, kLeds);
  // The pins are appended after they are bound, in array order, which puts pin "1" in bit 0 as
  // Draw expects.
  models::AppendToBus(component_, &bus_, pins_, kLeds);
  return TRUE;
}

// A step without a record still counts as work.
INT CTriLedCluster::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::SampleBusAndPop(component_, sampled_, &bus_, kStateMask, &record)) return 1;
  // A pre-set row may hold more than three bits, so the mask is applied to the record too: a row
  // of 13 (binary 1101) is kept as 5, with pins "1" and "3" high and pin "2" low.
  models::ChangeShown(shown_, [&] { state_ = static_cast<int32_t>(record.lldata & kStateMask); });
  return 1;
}

void CTriLedCluster::Reserved() noexcept {}

INT CTriLedCluster::Reserved2() noexcept { return 0; }

void* CTriLedCluster::Draw(void*, void*, void*) noexcept {
  const int32_t state = models::ReadShown(shown_, [this] { return state_; });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kBodyGroup);
  component_->DrawGroup(kBodyGroup, NULL, &body_fill_, NULL, body.x, body.y);
  const POINT2D leds = component_->GetGroupPosition(kLedGroup);
  // Pin "3" is the leftmost LED, pin "1" the rightmost; a dark LED keeps the
  // group's own fill.
  for (int led = kLeds - 1; led >= 0; --led) {
    // With state 5 and an active level of high, the loop finds bit 2 lit, bit 1 dark and bit 0
    // lit. With an active level of low the same state lights just the middle LED.
    const bool lit = ((state >> led) & 1) == active_high_;
    // The column is counted from the left as kLeds - 1 - led, so led 2, 1 and 0 are drawn 5, 55
    // and 105 from the group's position.
    component_->DrawGroup(kLedGroup, &led_pen_, lit ? &lit_fills_[led] : NULL, NULL,
                          leds.x + 5.0 + 50.0 * (kLeds - 1 - led), leds.y + 5.0);
  }
  return component_->EndFrame();
}

BOOL CTriLedCluster::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CTriLedCluster::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CTriLedCluster>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CTriLedCluster>(model); }
