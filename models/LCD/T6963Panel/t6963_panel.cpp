#include "models/LCD/T6963Panel/t6963_panel.h"

#include <algorithm>

#include "models/common/controller_step.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kTextWindowProperty = 100;     // start, then length
constexpr INT kGraphicWindowProperty = 102;  // start, then length
constexpr INT kCgramWindowProperty = 104;    // start, then length
constexpr INT kImageBaseProperty = 106;
constexpr INT kPictureProperty = 107;
constexpr INT kBackgroundProperty = 108;  // then lit fill and pen, dark fill and pen
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;

constexpr int32_t kMaxWindowLength = 5000;
// A picture's dot is set where its colour value lies below this one.
constexpr uint32_t kDarkColourLimit = 0x7F7F7F;

// The shown byte of the text byte T and the graphic byte G in a DMODE.
uint32_t Combine(int32_t mode, int32_t graphic_on, uint32_t text, uint32_t graphic) {
  switch (mode) {
    case 1:
      return text ^ graphic;
    case 3:
      return text & graphic;
    case 4:  // text attribute: the graphic byte's low three bits
      if (!graphic_on) return text;
      if ((graphic & 7) == 1) return text ^ 0xFF;
      if ((graphic & 7) == 3) return 0;
      return text;
    default:
      return text | graphic;
  }
}

}  // namespace

CT6963Panel::CT6963Panel() {
  ListInit(&bus_);
  shown_.dirty = 1;
}

CT6963Panel::~CT6963Panel() { ListFree(&bus_); }

CDSIMMODEL* CT6963Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CT6963Panel::GetComponent() noexcept { return component_; }

INT CT6963Panel::GetInterval(INT) noexcept { return -1; }

BOOL CT6963Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CT6963Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  ReadWindow(kTextWindowProperty, core_.TextWindow);
  ReadWindow(kGraphicWindowProperty, core_.GraphicWindow);
  ReadWindow(kCgramWindowProperty, core_.CgramWindow);
  component_->GetPropertyDecimalById(kImageBaseProperty, &image_base_);
  PreloadImage();
  colours_ = models::ReadDisplayColours(component_, kBackgroundProperty);
  return TRUE;
}

// A start is taken when the window still ends inside RAM with its length,
// then a length of 1 to 5,000 when it ends inside RAM from the start.
void CT6963Panel::ReadWindow(INT start_property, CT6963Controller::Window& window) {
  INT start = 0;
  if (component_->GetPropertyDecimalById(start_property, &start) && start >= 0 &&
      static_cast<int64_t>(start) + window.length < CT6963Controller::kRamSize) {
    window.start = start;
    window.end = start + window.length;
  }
  INT length = 0;
  if (component_->GetPropertyDecimalById(start_property + 1, &length) && length >= 1 &&
      length <= kMaxWindowLength &&
      static_cast<int64_t>(window.start) + length < CT6963Controller::kRamSize) {
    window.length = length;
    window.end = window.start + length;
  }
}

// No command has run yet: the graphic area has its default width. A picture
// fills 30 bytes a row (fewer when the area is narrower), the leftmost dot in
// bit 7; without one the 30 bytes of each row are cleared.
void CT6963Panel::PreloadImage() {
  const bool loaded = component_->LoadImageById(kPictureProperty) != 0;
  const int32_t area = core_.GAREA;
  const int columns = loaded ? std::min(kRowBytes, area) : kRowBytes;
  for (int row = 0; row < kRows; ++row) {
    const int64_t row_address =
        static_cast<int64_t>(image_base_) + static_cast<int64_t>(row) * area;
    for (int column = 0; column < columns; ++column) {
      uint32_t byte = 0;
      for (int dot = 0; loaded && dot < 8; ++dot) {
        const auto colour = static_cast<uint32_t>(component_->GetImagePixel(8 * column + dot, row));
        byte = (byte << 1) | (colour < kDarkColourLimit ? 1u : 0u);
      }
      core_.WriteRam(row_address + column, byte);
    }
  }
}

BOOL CT6963Panel::Setup(INT) noexcept {
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  dot_origin_ = POINT2D{dots.x + 22.7, dots.y + 21.9};
  models::BindPinsByName(component_, data_, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  models::BindPinsByName(component_, &command_data_, {"C/D#"});
  models::BindPinsByName(component_, &read_, {"RD#"});
  models::BindPinsByName(component_, &write_, {"WR#"});
  models::BindPinsByName(component_, &chip_enable_, {"CE#"});
  models::AppendToBus(component_, &bus_, data_, 8);
  return TRUE;
}

INT CT6963Panel::StepProcess(INT, INT run_state) noexcept {
  if (models::HasWriteCycle(component_, &write_, &read_, models::kReadLevel8080)) {
    BYTE chip_enable = 0;
    component_->ReadPinKind4(&chip_enable, &chip_enable_);
    if (chip_enable == 0) models::QueueBusCycle(component_, &bus_, &command_data_, 0);
  }
  const bool processed = models::ProcessNextRecord(
      component_, shown_, run_state, core_, [this](const PRODATA& record) {
        const auto byte = static_cast<uint32_t>(record.lldata & 0xFF);
        if (record.type == 1) {
          core_.AcceptData(byte);
        } else {
          core_.DecodeCommand(byte);
        }
      });
  return processed ? 1 : 0;
}

void CT6963Panel::Reserved() noexcept {}

INT CT6963Panel::Reserved2() noexcept { return 0; }

// The text layer: the code in the text area's cell, its row from the ROM
// (codes below 0x80 unless CG is 1) or from the CGRAM. The graphic layer: the
// graphic area's byte. Reads outside display RAM give 0.
CT6963Panel::ShownBytes CT6963Panel::ComposeShownBytes() const {
  const CT6963Controller& c = core_;
  ShownBytes shown{};
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kRowBytes; ++column) {
      uint32_t text = 0;
      if (c.TXTON && column < c.TAREA) {
        const uint32_t code =
            c.ReadRam(static_cast<int64_t>(row / 8) * c.TAREA + c.THOME + column) & 0xFF;
        text = c.CG == 0 && code < 0x80
                   ? CT6963Controller::Cgrom[code * CT6963Controller::kGlyphRows + row % 8]
                   : c.ReadRam(static_cast<int64_t>(c.OFFSET) * 2048 + code * 8 + row % 8);
      }
      uint32_t graphic = 0;
      if (c.GRPON && column < c.GAREA) {
        graphic = c.ReadRam(static_cast<int64_t>(row) * c.GAREA + c.GHOME + column);
      }
      shown[row * kRowBytes + column] =
          static_cast<uint8_t>(Combine(c.DMODE, c.GRPON, text, graphic));
    }
  }
  return shown;
}

void* CT6963Panel::Draw(void*, void*, void*) noexcept {
  const ShownBytes shown = models::ReadShown(shown_, [this] { return ComposeShownBytes(); });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &colours_.body_fill, NULL, body.x + 6.94, body.y + 9.25);
  for (int row = 0; row < kRows; ++row) {
    for (int dot = 0; dot < kColumns; ++dot) {
      const bool lit = (shown[row * kRowBytes + dot / 8] >> (7 - dot % 8)) & 1;
      models::DrawLitOrDark(component_, colours_, kDotGroup, lit, dot_origin_.x + dot * pitch_x_,
                            dot_origin_.y + row * pitch_y_);
    }
  }
  return component_->EndFrame();
}

BOOL CT6963Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CT6963Panel::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CT6963Panel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CT6963Panel>(model); }
