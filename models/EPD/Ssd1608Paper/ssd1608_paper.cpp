/*
 * Connects the controller core to the simulated pins, the properties and the drawing surface.
 * Initialize stores the component and the log reference; Setup reads the properties, preloads the
 * picture and binds the pins for the selected bus. StepProcess samples the pins when an input has
 * changed, through the receiver for that bus, and then hands the next queued record to core_. Draw
 * paints from a copy of the core's display memory taken under shown_, so stepping and drawing can
 * share it.
 */
#include "models/EPD/Ssd1608Paper/ssd1608_paper.h"

#include <memory>

#include "models/common/bus_select_pins.h"
#include "models/common/controller_step.h"
#include "models/common/memory_window.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"
#include "models/common/picture_ink.h"

namespace {

constexpr INT kFirstRowProperty = 100;
constexpr INT kRowCountProperty = 101;
constexpr INT kPictureProperty = 102;
constexpr INT kColourProperty = 103;  // panel fill, dot fill, dot pen
constexpr INT kBusProperty = 108;
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;
constexpr int kSerialClock = 0;  // D0
constexpr int kSerialData = 1;   // D1
constexpr int kCells = CSsd1608Controller::kCells;
constexpr int kRows = CSsd1608Controller::kRows;

}  // namespace

CSsd1608Paper::CSsd1608Paper() = default;

CDSIMMODEL* CSsd1608Paper::GetSelf() noexcept { return this; }

ICOMPONENT* CSsd1608Paper::GetComponent() noexcept { return component_; }

INT CSsd1608Paper::GetInterval(INT) noexcept { return -1; }

BOOL CSsd1608Paper::IntervalProcess(INT) noexcept { return 0; }

BOOL CSsd1608Paper::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  return TRUE;
}

BOOL CSsd1608Paper::Setup(INT) noexcept {
  const models::MemoryWindowProperties shown =
      models::ReadMemoryWindowProperties(component_, kFirstRowProperty, kRowCountProperty);
  // The core indexes its GRAM with these rows unchecked, so the user's first row and count are
  // fitted to kRows before they are stored.
  const models::MemoryWindow window = models::ClampMemoryWindow(shown.first, shown.count, kRows);
  core_.memory_first_row = window.first;
  core_.memory_row_count = window.count;
  core_.memory_end_row = window.end;
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  dot_origin_ = POINT2D{dots.x + 83, dots.y + 20};
  PreloadImage();
  INT colour = 0;
  panel_fill_ = models::FillOf(models::ReadColour(component_, kColourProperty, &colour));
  dot_fill_ = models::FillOf(models::ReadColour(component_, kColourProperty + 1, &colour));
  dot_pen_ = models::PenOf(models::ReadColour(component_, kColourProperty + 2, &colour));
  bus_ = models::ReadBusProperty(component_, kBusProperty);
  // Bind has the last word on the bus: its result replaces the property value and is what
  // StepProcess and ReceiveParallel test.
  bus_ = pins_.Bind(component_, bus_);
  return TRUE;
}

// Dark pixels become set dots of the GRAM, eight a cell with the leftmost in
// bit 7; the display memory stays clear until an update.
void CSsd1608Paper::PreloadImage() {
  // Without a picture both memories are cleared, so Setup leaves no old content behind in either
  // case.
  if (!component_->LoadImageById(kPictureProperty)) {
    core_.gram = {};
    core_.display = {};
    return;
  }
  for (int y = 0; y < kRows; ++y) {
    for (int c = 0; c < kCells; ++c) {
      uint8_t cell = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // Cell 2 with bit 3 reads the pixel at x = 19 and sets mask 0x10, the same mapping Draw
        // uses in reverse.
        if (models::IsInkPixel(component_->GetImagePixel(8 * c + bit, y))) cell |= 0x80 >> bit;
      }
      core_.gram[static_cast<size_t>(y)][static_cast<size_t>(c)] = cell;
      core_.display[static_cast<size_t>(y)][static_cast<size_t>(c)] = 0;
    }
  }
}

// The serial buses take a bit while the clock reads 1.
bool CSsd1608Paper::SerialClockHigh() {
  BYTE clock = 0;
  // A failed pin read counts as a low clock, so no bit is taken.
  return component_->ReadPinKind4(&clock, &pins_.data[kSerialClock]) && clock == 1;
}

void CSsd1608Paper::ReceiveSpi4() {
  if (SerialClockHigh()) {
    // Eight bits leave no room for a command or data mark, so the D/C pin is passed along; the
    // nine-bit receiver below gets no such pin.
    serial_.ClockByteBit(component_, &pins_.data[kSerialData], &pins_.control[kDc]);
  }
}

void CSsd1608Paper::ReceiveNineBits() {
  if (SerialClockHigh()) serial_.ClockFrameBit(component_, &pins_.data[kSerialData]);
}

// Takes one byte from the data bus when the strobe reads strobe_level. The 6800 bus strobes on the
// kErd pin and the 8080 bus on the kRw pin; the other pin of the pair then tells whether this is a
// read cycle.
void CSsd1608Paper::ReceiveParallel(BYTE strobe_level) {
  const bool m6800 = bus_ == models::kBus6800;
  PINSTATE& strobe = m6800 ? pins_.control[kErd] : pins_.control[kRw];
  BYTE level = 0;
  if (!component_->ReadPinKind4(&level, &strobe) || level != strobe_level) return;
  // Read cycles are left out, otherwise the bus content during a read would be queued as a command
  // or data byte.
  if (m6800 ? models::IsReadCycle(component_, &pins_.control[kRw], models::kReadLevel6800)
            : models::IsReadCycle(component_, &pins_.control[kErd], models::kReadLevel8080)) {
    return;
  }
  UINT64 bits = 0;
  component_->ReadBusKind4(&bits, &pins_.data_bus.list());
  // The D/C level travels with the byte because the core separates the two kinds of record later,
  // in ProcessRecord, when the pin may have changed.
  models::PushByte(component_, models::ReadLevel(component_, &pins_.control[kDc]),
                   static_cast<uint32_t>(bits));
}

INT CSsd1608Paper::StepProcess(INT, INT run_state) noexcept {
  if (component_->IsInputChanged()) {
    // Selection is updated before any bus pin is read, so a byte is received only while selected_
    // holds for this step.
    models::SelectWithReset(component_, &pins_.control[kCs], &pins_.control[kRes], selected_);
    const bool serial = bus_ != models::kBus8080 && bus_ != models::kBus6800;
    if (!selected_) {
      // Clearing while deselected keeps the bits of an interrupted transfer from being joined to
      // the next one.
      if (serial) serial_.Clear();
    } else if (bus_ == models::kBusSpi4) {
      ReceiveSpi4();
    } else if (bus_ == models::kBus8080) {
      // The parallel buses take the byte at the end of the strobe: the 8080 write strobe has
      // returned to 1, the 6800 enable has fallen to 0.
      ReceiveParallel(1);
    } else if (bus_ == models::kBus6800) {
      ReceiveParallel(0);
    } else {
      // Any bus value other than the three tested above is treated as nine-bit serial.
      ReceiveNineBits();
    }
  }
  // Runs on every step, also without an input change, so that records already queued are still
  // worked off.
  return models::StepNextRecord(component_, shown_, run_state, core_);
}

void CSsd1608Paper::Reserved() noexcept {}

INT CSsd1608Paper::Reserved2() noexcept { return 0; }

void* CSsd1608Paper::Draw(void*, void*, void*) noexcept {
  // The 9600-byte copy lives on the heap rather than the stack, and lets the long dot loop run
  // without holding shown_.
  const auto display = std::make_unique<CSsd1608Controller::Memory>();
  models::ReadShown(shown_, [&] {
    *display = core_.display;
    return 0;
  });
  const POINT2D panel = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &panel_fill_, NULL, panel.x + 80, panel.y + 20);
  component_->BeginFrame();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCells; ++c) {
      const uint8_t cell = (*display)[static_cast<size_t>(r)][static_cast<size_t>(c)];
      for (int j = 0; j < 8; ++j) {
        // Clear dots are not drawn; the panel fill painted earlier shows there.
        if ((cell & (0x80 >> j)) == 0) continue;
        // Cell 2 with j = 3 is dot column 19, drawn 19 pitches right of the origin.
        component_->DrawGroup(kDotGroup, &dot_pen_, &dot_fill_, NULL,
                              dot_origin_.x + (8 * c + j) * pitch_, dot_origin_.y + r * pitch_);
      }
    }
  }
  return component_->EndFrame();
}

BOOL CSsd1608Paper::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CSsd1608Paper::OnInput(INT, const double*, INT) noexcept {
  // Input changes no controller state; it only marks the picture as needing a redraw.
  models::MarkDirty(shown_);
  return 0;
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSsd1608Paper>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSsd1608Paper>(model); }
