/*
 * Connects the controller core to the simulator's pins and screen. On an input change StepProcess
 * runs the receiver of the selected bus, which queues complete bytes as records instead of
 * applying them; the same step then hands the next record to the core. Draw works from a copy of
 * the core's state taken through shown_. Initialize must run before Setup, because Setup binds the
 * pins for the bus that Initialize read.
 */
#include "models/OLED2/Ssd1306Panel/ssd1306_panel.h"

#include <array>

#include "models/common/bus_select_pins.h"
#include "models/common/controller_step.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"
#include "models/common/picture_ink.h"

namespace {

constexpr INT kColourProperty = 100;  // panel, lit fill, lit pen, unlit fill, unlit pen
constexpr INT kPictureProperty = 105;
constexpr INT kBusProperty = 106;
constexpr INT kAddressProperty = 107;
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;
// Both addresses are in 8-bit form with the R/W bit 0, as ReceiveI2c compares them.
constexpr uint32_t kSlaveAddress = 0x78;
constexpr uint32_t kAlternateSlaveAddress = 0x7A;
constexpr int kSerialClock = 0;  // D0: SCK or SCL
constexpr int kSerialData = 1;  // D1: SDIN or SDA
constexpr int kBitsPerI2cByte = 9;  // eight bits and the acknowledge clock

}  // namespace

// Starting dirty makes the panel body appear before the first record is processed.
CSsd1306Panel::CSsd1306Panel() { shown_.dirty = 1; }

CDSIMMODEL* CSsd1306Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CSsd1306Panel::GetComponent() noexcept { return component_; }

INT CSsd1306Panel::GetInterval(INT) noexcept { return -1; }

BOOL CSsd1306Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CSsd1306Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  // Stored first, since PreloadImage below reads the picture through it.
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  colours_ = models::ReadDisplayColours(component_, kColourProperty);
  PreloadImage();
  bus_ = models::ReadBusProperty(component_, kBusProperty);
  // Starts at 0, so the address is 0x78 unless the property yields an odd value.
  INT choice = 0;
  component_->GetPropertyDecimalById(kAddressProperty, &choice);
  i2c_address_ = (choice & 1) != 0 ? kAlternateSlaveAddress : kSlaveAddress;
  return TRUE;
}

// Fills the display RAM from the component's picture, one bit per pixel; without a picture the RAM
// keeps its zeros. Pixel x 5, y 10 lands in page 1, column 5, bit 2.
void CSsd1306Panel::PreloadImage() {
  if (!component_->LoadImageById(kPictureProperty)) return;
  for (int y = 0; y < CSsd1306Controller::kRows; ++y) {
    for (int x = 0; x < CSsd1306Controller::kColumns; ++x) {
      uint8_t& cell = core_.gddram[static_cast<size_t>(y / 8)][static_cast<size_t>(x)];
      const auto bit = static_cast<uint8_t>(1u << (y % 8));
      cell = models::IsInkPixel(component_->GetImagePixel(x, y)) ? cell | bit : cell & ~bit;
    }
  }
}

BOOL CSsd1306Panel::Setup(INT) noexcept {
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  dot_origin_ = POINT2D{dots.x + 15.0, dots.y + 19.9};
  // The bus read from the property goes in, and the one Bind returns is what StepProcess switches
  // on from here.
  bus_ = pins_.Bind(component_, bus_);
  return TRUE;
}

bool CSsd1306Panel::SerialClockRises() {
  BYTE clock = 0;
  return component_->ReadPinKind4(&clock, &pins_.data[kSerialClock]) &&
         component_->IsRisingEdge(&pins_.data[kSerialClock]);
}

void CSsd1306Panel::ReceiveSpi4() {
  BYTE cs = 0;
  // A failed read keeps the previous selection. CS is active low.
  if (component_->ReadPinKind4(&cs, &pins_.control[kCs])) selected_ = cs == 0 ? 1 : 0;
  if (!selected_) {
    // Deselecting discards a partly received byte, so the next selection starts on a byte
    // boundary.
    serial_.Clear();
    return;
  }
  if (SerialClockRises()) {
    serial_.ClockByteBit(component_, &pins_.data[kSerialData], &pins_.control[kDc]);
  }
}

void CSsd1306Panel::ReceiveSpi3() {
  models::SelectWithReset(component_, &pins_.control[kCs], &pins_.control[kRes], selected_);
  if (!selected_) {
    serial_.Clear();
    return;
  }
  // No D/C pin is passed here, unlike the 4-wire receiver: the data or command bit travels in the
  // frame itself.
  if (SerialClockRises()) serial_.ClockFrameBit(component_, &pins_.data[kSerialData]);
}

void CSsd1306Panel::ReceiveParallel() {
  models::SelectWithReset(component_, &pins_.control[kCs], &pins_.control[kRes], selected_);
  if (!selected_) return;
  BYTE level = 0;
  // A 6800 write is taken on the falling edge of the enable, an 8080 write on the rising edge of
  // the write strobe. The two control pins swap roles between the buses, and a read cycle is
  // ignored on both.
  if (bus_ == models::kBus6800) {
    if (!component_->ReadPinKind4(&level, &pins_.control[kErd]) ||
        !component_->IsFallingEdge(&pins_.control[kErd]) ||
        models::IsReadCycle(component_, &pins_.control[kRw], models::kReadLevel6800)) {
      return;
    }
  } else if (!component_->ReadPinKind4(&level, &pins_.control[kRw]) ||
             !component_->IsRisingEdge(&pins_.control[kRw]) ||
             models::IsReadCycle(component_, &pins_.control[kErd], models::kReadLevel8080)) {
    return;
  }
  UINT64 bits = 0;
  component_->ReadBusKind4(&bits, &pins_.data_bus.list());
  models::PushByte(component_, models::ReadLevel(component_, &pins_.control[kDc]), static_cast<uint32_t>(bits));
}

void CSsd1306Panel::ReceiveI2cBus() {
  BYTE reset = 0;
  // RES takes the place of a chip select on this bus: high enables the receiver, low returns it to
  // idle and drops the transfer.
  if (component_->ReadPinKind4(&reset, &pins_.control[kRes])) selected_ = reset == 1 ? 1 : 0;
  if (!selected_) {
    i2c_state_ = kI2cIdle;
    serial_.Clear();
    return;
  }
  switch (i2c_state_) {
    case kI2cIdle: {
      const BYTE scl = models::ReadLevel(component_, &pins_.data[kSerialClock]);
      models::ReadLevel(component_, &pins_.data[kSerialData]);
      // A start condition is SDA falling while SCL is high.
      if (scl == 1 && component_->IsFallingEdge(&pins_.data[kSerialData])) {
        serial_.Clear();
        i2c_state_ = kI2cAddress;
      }
      break;
    }
    case kI2cAddress:
      ReceiveI2c();
      break;
    case kI2cControl:
      // The control byte's D/C# bit holds for every byte up to the stop.
      if (ReceiveI2c()) serial_.frame_type = (serial_.shift >> 6) & 1;
      break;
    default:
      // The stop is tested first, because SDA rising with SCL high must not be counted as another
      // bit.
      if (!DetectI2cStop()) ReceiveI2c();
      break;
  }
}

// Returns true on any rise of SDA, which makes the caller skip the clock for that step, but ends
// the transfer only if SCL is high.
bool CSsd1306Panel::DetectI2cStop() {
  const BYTE scl = models::ReadLevel(component_, &pins_.data[kSerialClock]);
  models::ReadLevel(component_, &pins_.data[kSerialData]);
  if (!component_->IsRisingEdge(&pins_.data[kSerialData])) return false;
  if (scl == 1) {
    i2c_state_ = kI2cIdle;
    serial_.Clear();
  }
  return true;
}

// Takes one bit per rising SCL and returns true on every ninth clock, when a byte is complete. The
// count runs 9 for the address, 18 for the control byte and 27 for a data byte, after which it
// goes back to 18.
bool CSsd1306Panel::ReceiveI2c() {
  models::ReadLevel(component_, &pins_.data[kSerialClock]);
  const BYTE sda = models::ReadLevel(component_, &pins_.data[kSerialData]);
  if (!component_->IsRisingEdge(&pins_.data[kSerialClock])) return false;
  ++serial_.bit_count;
  if (serial_.bit_count % kBitsPerI2cByte != 0) {
    serial_.ShiftIn(sda);
    return false;
  }
  if (serial_.bit_count == kBitsPerI2cByte) {
    // Bit 0 is masked off, so 78 and 79 both match 0x78. On a mismatch the states still advance,
    // but no data byte is queued.
    address_match_ = ((serial_.shift & 0xFE) == i2c_address_) ? 1 : 0;
    i2c_state_ = kI2cControl;
  } else if (serial_.bit_count == 2 * kBitsPerI2cByte) {
    i2c_state_ = kI2cData;
  } else {
    if (address_match_) models::PushByte(component_, serial_.frame_type, serial_.shift);
    // Data bytes count on from the control byte's end, so the count never
    // wraps out of step with the bytes however long the transfer.
    serial_.bit_count = 2 * kBitsPerI2cByte;
  }
  return true;
}

INT CSsd1306Panel::StepProcess(INT, INT run_state) noexcept {
  if (component_->IsInputChanged()) {
    switch (bus_) {
      case models::kBusSpi4:
        ReceiveSpi4();
        break;
      case models::kBus8080:
      case models::kBus6800:
        ReceiveParallel();
        break;
      case models::kBusI2c:
        ReceiveI2cBus();
        break;
      default:
        ReceiveSpi3();
        break;
    }
  }
  // Runs even when no input changed, so queued records keep being applied on later steps.
  const bool processed =
      models::ProcessNextRecord(component_, shown_, run_state, core_,
                                [this](const PRODATA& record) { core_.ProcessByte(record); });
  return processed ? 1 : 0;
}

void CSsd1306Panel::Reserved() noexcept {}

INT CSsd1306Panel::Reserved2() noexcept { return 0; }

// Pages from the one that holds the start line, each column by column from
// its top bit: a dot is lit with ALLON, else when its bit differs from
// INVERSE.
void* CSsd1306Panel::Draw(void*, void*, void*) noexcept {
  struct Picture {
    bool shown;
    bool all_on;
    int32_t inverse;
    int32_t start_line;
    decltype(core_.gddram) gddram;
  };
  // Copies the registers and the RAM together, so the whole frame is drawn from one consistent
  // state.
  const Picture picture = models::ReadShown(shown_, [this] {
    const CSsd1306Controller& c = core_;
    // Both the display switch and the charge pump must be on; ALLON cannot light a panel that is
    // off.
    return Picture{c.DISPLAY == 1 && c.PUMP == 1, c.ALLON == 1, c.INVERSE & 1, c.DSLINE,
                   c.gddram};
  });
  component_->BeginFrame();
  const POINT2D panel = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &colours_.body_fill, NULL, panel.x + 10.0,
                        panel.y + 10.0);
  constexpr int kPages = CSsd1306Controller::kPages;
  constexpr int kRows = CSsd1306Controller::kRows;
  for (int k = 0; picture.shown && k < kPages; ++k) {
    const int page = (picture.start_line / 8 + k) % kPages;
    for (int column = 0; column < CSsd1306Controller::kColumns; ++column) {
      const uint8_t cell = picture.gddram[static_cast<size_t>(page)][static_cast<size_t>(column)];
      for (int bit = 0; bit < 8; ++bit) {
        const int screen_row = (page * 8 + bit - picture.start_line + kRows) % kRows;
        const bool lit = picture.all_on || static_cast<int32_t>((cell >> bit) & 1) != picture.inverse;
        models::DrawLitOrDark(component_, colours_, kDotGroup, lit,
                              dot_origin_.x + pitch_ * column, dot_origin_.y + pitch_ * screen_row);
      }
    }
  }
  return component_->EndFrame();
}

BOOL CSsd1306Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CSsd1306Panel::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSsd1306Panel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSsd1306Panel>(model); }
