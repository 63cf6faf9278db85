/*
 * Hosts the SSD1773 core in the simulator, feeding it bytes from an 8-bit write bus and painting
 * part of its GRAM as colour pixels. Initialize stores the component; Setup then reads the
 * properties, preloads the picture into GRAM and binds the pins. In each step Receive may pass on
 * a bus byte, and the shared step helper then works on the core under shown_. Draw takes a copy
 * through the same shown_ and paints from it without going back to the core.
 */
#include "models/LCD/Ssd1773Panel/ssd1773_panel.h"

#include <algorithm>
#include <memory>

#include "models/common/colour_pixel.h"
#include "models/common/colour_words.h"
#include "models/common/controller_step.h"
#include "models/common/memory_window.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kFirstPageProperty = 100;
constexpr INT kPageCountProperty = 101;
constexpr INT kPictureProperty = 102;
constexpr INT kFormatProperty = 103;
constexpr INT kPanelGroup = 1;
constexpr INT kPixelGroup = 2;
// The glass shows only the first 96 columns and 64 rows of GRAM. Pixels written beyond them, up to
// column 103 and page 79, are kept but not drawn.
constexpr int kPanelColumns = 96;
constexpr int kPanelRows = 64;
constexpr double kPitch = 1.56;

constexpr models::WordChoice kFormatWords[] = {
    {"RGB565", CSsd1773Panel::kRgb565},
    {"RGB332", CSsd1773Panel::kRgb332},
    {"RGB444", CSsd1773Panel::kRgb444},
};

}  // namespace

CSsd1773Panel::CSsd1773Panel() { shown_.dirty = 1; }

CDSIMMODEL* CSsd1773Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CSsd1773Panel::GetComponent() noexcept { return component_; }

INT CSsd1773Panel::GetInterval(INT) noexcept { return -1; }

BOOL CSsd1773Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CSsd1773Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  return TRUE;
}

BOOL CSsd1773Panel::Setup(INT) noexcept {
  const auto [first, count] =
      models::ReadMemoryWindowProperties(component_, kFirstPageProperty, kPageCountProperty);
  picture_format_ = models::ReadWordChoice(component_, kFormatProperty, kFormatWords, kRgb565);
  constexpr int kPages = CSsd1773Controller::kPages;
  // Each property is checked by itself, and one out of range leaves the core's value as it was.
  // The first page has to be settled before the count, which builds on it: a first page of 10
  // gives an end of 42 with the default 32 pages, and a count of 5 then brings it to 15.
  if (first >= 0 && first < kPages) {
    core_.memory_first_page = first;
    core_.memory_end_page = std::min(first + core_.memory_page_count, kPages);
  }
  if (count >= 0 && count < kPages) {
    core_.memory_page_count = count;
    core_.memory_end_page = std::min(core_.memory_first_page + count, kPages);
  }
  // Must follow the reading of picture_format_, which decides how the image is encoded.
  PreloadImage();
  models::BindPinsByName(component_, data_,
                         {"DB0", "DB1", "DB2", "DB3", "DB4", "DB5", "DB6", "DB7"});
  models::BindPinsByName(component_, pins_, {"RS", "WR#", "CS#"});
  models::AppendToBus(component_, &data_bus_.list(), data_, 8);
  return TRUE;
}

// The picture's colours become raw values of the picture format, shown as
// the controller shows such values.
void CSsd1773Panel::PreloadImage() {
  // Without a picture, GRAM keeps its initial zeros.
  if (!component_->LoadImageById(kPictureProperty)) return;
  for (int y = 0; y < CSsd1773Controller::kPages; ++y) {
    for (int x = 0; x < CSsd1773Controller::kColumns; ++x) {
      const COLORREF colour = component_->GetImagePixel(x, y);
      // Going to the raw word and back leaves the colour with only the precision of the format, as
      // for pixels that arrive over the bus.
      if (picture_format_ == kRgb332) {
        const uint32_t raw = models::WordOf332(colour);
        core_.StorePixel(y, x, raw, models::ColourOf332(raw));
      } else if (picture_format_ == kRgb444) {
        const uint32_t raw = models::WordOf444(colour);
        core_.StorePixel(y, x, raw, models::ColourOf444(raw));
      } else {
        const uint32_t raw = models::WordOf565(colour);
        core_.StorePixel(y, x, raw, models::ColourOf565(raw));
      }
    }
  }
}

void CSsd1773Panel::Receive() {
  BYTE level = 0;
  // A sample on WR# is what makes a bus write; without one, the other pins are not looked at.
  if (!component_->ReadPinKind4(&level, &pins_[kWr])) return;
  BYTE cs = 0;
  component_->ReadPinKind4(&cs, &pins_[kCs]);
  // cs starts at 0, so the byte is dropped only when the level read is 1.
  if (cs == 1) return;
  UINT64 bits = 0;
  component_->ReadBusKind4(&bits, &data_bus_.list());
  models::PushByte(component_, models::ReadLevel(component_, &pins_[kRs]),
                   static_cast<uint32_t>(bits));
}

INT CSsd1773Panel::StepProcess(INT, INT run_state) noexcept {
  // Only receiving depends on a changed input. The step helper runs regardless, so waiting records
  // do not need new pin activity to be processed.
  if (component_->IsInputChanged()) Receive();
  return models::StepNextRecord(component_, shown_, run_state, core_);
}

void CSsd1773Panel::Reserved() noexcept {}

INT CSsd1773Panel::Reserved2() noexcept { return 0; }

void* CSsd1773Panel::Draw(void*, void*, void*) noexcept {
  struct Picture {
    bool shown;
    int32_t rows;  // rows below this are driven
    int32_t partial, sr, er;
    uint32_t inverse;
    decltype(core_.gram_colour) colour;
  };
  // Held on the heap because the colour array alone takes 80 x 104 x 4 = 33280 bytes.
  const auto picture = std::make_unique<Picture>();
  models::ReadShown(shown_, [&] {
    const CSsd1773Controller& c = core_;
    // All five conditions must hold for any pixel to appear. Otherwise the GRAM copy is skipped
    // too, and only the panel body is drawn.
    picture->shown = c.SLEEP == 0 && c.DISPAY == 1 && c.OSC == 1 && c.VREF == 1 && c.REGF == 1;
    // The default DUTY of 19 gives 79, more than the 64 visible rows; a DUTY of 10 gives 43 and
    // leaves rows 43 to 63 undrawn.
    picture->rows = c.DUTY * 4 + 3;
    picture->partial = c.PARTIAL;
    picture->sr = c.SR;
    picture->er = c.ER;
    picture->inverse = c.INVERSE == 1 ? 0xFFFFFFu : 0u;
    if (picture->shown) picture->colour = c.gram_colour;
    return 0;
  });
  component_->BeginFrame();
  const POINT2D panel = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, NULL, NULL, panel.x + 20.0, panel.y + 20.0);
  const POINT2D pixels = component_->GetGroupPosition(kPixelGroup);
  const double x0 = pixels.x + 20.2;
  const double y0 = pixels.y + 20.1;
  for (int r = 0; picture->shown && r < kPanelRows; ++r) {
    if (r >= picture->rows) continue;
    // Both ends belong to the partial area: SR = 16 and ER = 31 draw sixteen rows. If SR is above
    // ER, no row passes.
    if (picture->partial == 1 && (r < picture->sr || r > picture->er)) continue;
    for (int c = 0; c < kPanelColumns; ++c) {
      // The exclusive-or with FFFFFF complements all three colour bytes, while a mask of 0 leaves
      // them unchanged, so GRAM itself is never altered by inversion.
      const uint32_t colour =
          picture->colour[static_cast<size_t>(r)][static_cast<size_t>(c)] ^ picture->inverse;
      models::DrawColourPixel(component_, kPixelGroup, colour, x0 + kPitch * c, y0 + kPitch * r);
    }
  }
  return component_->EndFrame();
}

BOOL CSsd1773Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CSsd1773Panel::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSsd1773Panel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSsd1773Panel>(model); }
