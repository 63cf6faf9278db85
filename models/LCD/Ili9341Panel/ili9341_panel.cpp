/*
 * Connects the controller core to a simulated component: pin levels become bytes with a command or
 * data level, and the core's colour frame becomes the drawn picture. Initialize stores the
 * component, which Setup needs to read properties, bind pins and preload an image. StepProcess
 * picks the receive routine for the bus, which hands its input on towards the component, and then
 * passes core_ to StepNextRecord. serial_ holds the unfinished byte between clocks, and shown_ is
 * shared by stepping, input and drawing.
 */
#include "models/LCD/Ili9341Panel/ili9341_panel.h"

#include <algorithm>
#include <vector>

#include "models/common/colour_pixel.h"
#include "models/common/colour_words.h"
#include "models/common/controller_step.h"
#include "models/common/memory_window.h"
#include "models/common/model_exports.h"
#include "models/common/model_pins.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"

namespace {

// Setup and PreloadImage ask the component for its properties by these ids, so they must match the
// ids defined there.
constexpr INT kFirstPageProperty = 100;
constexpr INT kPageCountProperty = 101;
constexpr INT kPictureProperty = 102;
constexpr INT kFormatProperty = 103;
constexpr INT kRedrawAllProperty = 104;
constexpr INT kBlankBlackProperty = 105;
constexpr INT kBusProperty = 106;
constexpr INT kPanelGroup = 1;
constexpr INT kPixelGroup = 2;
constexpr double kPitch = 1.1;

constexpr int kColumns = CIli9341Controller::kColumns;
constexpr int kPages = CIli9341Controller::kPages;

// kSpi3 has no word here; Setup passes it to ReadWordChoice separately, and StepProcess handles it
// in its default branch.
constexpr models::WordChoice kBusWords[] = {
    {"SPI4", CIli9341Panel::kSpi4},
    {"8080 8Bit I", CIli9341Panel::k8080},
};

// Whether page `i` is shown in partial mode by the partial area SR..ER (ML 1:
// counted from the bottom).
bool InPartialArea(int32_t i, int32_t sr, int32_t er, int32_t ml) {
  if (sr < er) {
    // With ML 1 the rows are mirrored before the comparison: for SR 0 and ER 9 the rows 310 to 319
    // are shown.
    const int32_t r = ml == 1 ? kPages - 1 - i : i;
    return sr <= r && r <= er;
  }
  if (sr == er) return i == sr;
  if (ml == 1) return true;
  const int32_t g = sr - er - 1;
  return (sr <= i && i <= sr + g) || (std::max(0, er + 1 - g) <= i && i <= er + 1);
}

// The colour as the panel shows it: red and blue exchanged with BGR,
// inverted with INVER, eight colours in idle mode.
COLORREF ShownColour(uint32_t colour, int32_t bgr, int32_t inver, int32_t idle) {
  // Green stays in the middle while the outer bytes change places: 0x0000FF becomes 0xFF0000.
  if (bgr == 1) colour = (colour & 0x00FF00) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
  if (inver == 1) colour ^= 0xFFFFFF;
  if (idle == 1) {
    uint32_t eight = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      // Bit 7 decides whether a component becomes full or zero: 0x7F80C0 turns into 0x00FFFF.
      if ((colour >> shift) & 0x80) eight |= 0xFFu << shift;
    }
    colour = eight;
  }
  return colour;
}

}  // namespace

// Starts out dirty, so the first picture is pending before any input has arrived.
CIli9341Panel::CIli9341Panel() { shown_.dirty = 1; }

CDSIMMODEL* CIli9341Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CIli9341Panel::GetComponent() noexcept { return component_; }

INT CIli9341Panel::GetInterval(INT) noexcept { return -1; }

BOOL CIli9341Panel::IntervalProcess(INT) noexcept { return 0; }

BOOL CIli9341Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  return TRUE;
}

// The order matters: the blank colour and the format are read before PreloadImage, which converts
// with picture_565_ and overwrites the blank frame.
BOOL CIli9341Panel::Setup(INT) noexcept {
  const models::MemoryWindowProperties shown =
      models::ReadMemoryWindowProperties(component_, kFirstPageProperty, kPageCountProperty);
  component_->GetPropertyBoolById(kRedrawAllProperty, &redraw_all_);
  component_->GetPropertyBoolById(kBlankBlackProperty, &blank_black_);
  std::fill(core_.colour.begin(), core_.colour.end(), blank_black_ == 0 ? 0xFFFFFFu : 0u);
  // Sets the core's pixel format along with the picture's, so both use the same word layout.
  // Another word leaves both as they were.
  if (models::PropertyIsWord(component_, kFormatProperty, "RGB565")) {
    picture_565_ = 1;
    core_.DBI = 5;
  } else if (models::PropertyIsWord(component_, kFormatProperty, "RGB666")) {
    picture_565_ = 0;
    core_.DBI = 6;
  }
  core_.SetMemoryWindow(shown.first, shown.count);
  PreloadImage();
  bus_ = static_cast<uint8_t>(models::ReadWordChoice(component_, kBusProperty, kBusWords, kSpi3));
  // The pins are looked up later by kCs, kDcScl and so on, so the names must keep the order of
  // those indices. Double names stand for a pin whose role depends on the bus: DC#/SCL is the
  // clock in serial modes and the command/data level on the 8080 bus.
  models::BindPinsByName(component_, pins_, {"CS#", "DC#/SCL", "SDI/SDA", "WR#/DC#", "RES#", "RD#"});
  models::BindPinsByName(component_, data_, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  models::AppendToBus(component_, &data_bus_.list(), data_, 8);
  return component_->IsRemotePin(&reset_is_remote_, &pins_[kRes], TRUE);
}

// The picture's colours become pixel words of the picture format, and the
// colour frame shows each word as the controller widens it.
void CIli9341Panel::PreloadImage() {
  // Without an image the frames keep what they held, which for colour is the blank fill from
  // Setup.
  if (!component_->LoadImageById(kPictureProperty)) return;
  for (int p = 0; p < kPages; ++p) {
    for (int c = 0; c < kColumns; ++c) {
      const COLORREF colour = component_->GetImagePixel(c, p);
      const uint32_t word =
          picture_565_ == 1 ? models::WordOf565(colour) : models::WordOf666(colour);
      const auto cell = static_cast<size_t>(p * kColumns + c);
      core_.gram[cell] = static_cast<int32_t>(word);
      core_.colour[cell] = picture_565_ == 1 ? models::ColourOf565(word) : models::ColourOf666(word);
    }
  }
}

void CIli9341Panel::Select() {
  BYTE cs = 0;
  // Chip select is active low. If the pin does not read, the previous selection stays in force.
  if (component_->ReadPinKind4(&cs, &pins_[kCs])) selected_ = cs == 0 ? 1 : 0;
}

bool CIli9341Panel::TakeClock() {
  Select();
  if (!selected_) {
    // Drops a partly received byte on deselection, so its bits cannot run into the next transfer.
    serial_.Clear();
    return false;
  }
  return models::ReadLevel(component_, &pins_[kDcScl]) == 1;
}

void CIli9341Panel::ReceiveSpi3() {
  // No command/data pin is passed in this mode; the data line is the one input besides clock and
  // select.
  if (TakeClock()) serial_.ClockFrameBit(component_, &pins_[kSdi]);
}

// Every clock counts here, also one whose bit does not read (the byte loses
// that bit).
void CIli9341Panel::ReceiveSpi4() {
  if (!TakeClock()) return;
  ++serial_.bit_count;
  BYTE bit = 0;
  if (component_->ReadPinKind4(&bit, &pins_[kSdi])) serial_.ShiftIn(bit);
  if (serial_.bit_count < 8) return;
  // The command/data level is read with the eighth bit, so its level during the earlier seven has
  // no influence.
  models::PushByte(component_, models::ReadLevel(component_, &pins_[kWrDc]), serial_.shift);
  serial_.Clear();
}

void CIli9341Panel::Receive8080() {
  Select();
  // A byte is taken with the chip selected, WR# high and no read cycle; otherwise the data lines
  // are ignored.
  if (!selected_ || models::ReadLevel(component_, &pins_[kWrDc]) != 1 ||
      models::IsReadCycle(component_, &pins_[kRd], models::kReadLevel8080)) {
    return;
  }
  UINT64 bits = 0;
  component_->ReadBusKind4(&bits, &data_bus_.list());
  models::PushByte(component_, models::ReadLevel(component_, &pins_[kDcScl]),
                   static_cast<uint32_t>(bits));
}

INT CIli9341Panel::StepProcess(INT, INT run_state) noexcept {
  if (component_->IsInputChanged()) {
    switch (bus_) {
      case kSpi4:
        ReceiveSpi4();
        break;
      case k8080:
        Receive8080();
        break;
      default:
        ReceiveSpi3();
        break;
    }
  }
  // Runs on steps without an input change too, so handling records does not depend on further pin
  // activity.
  return models::StepNextRecord(component_, shown_, run_state, core_);
}

void CIli9341Panel::Reserved() noexcept {}

INT CIli9341Panel::Reserved2() noexcept { return 0; }

// The whole panel in every frame: the view shows one frame at a time, so a
// frame of the changed pixels alone would lose the rest of the picture.
void* CIli9341Panel::Draw(void*, void*, void*) noexcept {
  struct Picture {
    bool shown;
    int32_t partial, sr, er, ml, bgr, inver, idle;
    std::vector<uint32_t> colour;
  };
  // Copies registers and colours inside ReadShown, so the slow drawing below works on one
  // consistent state and no longer touches core_.
  Picture picture = models::ReadShown(shown_, [this] {
    const CIli9341Controller& c = core_;
    Picture taken{c.SLEEP == 0 && c.DISPAY == 1, c.PARTIAL, c.SR, c.ER, c.ML, c.BGR, c.INVER,
                  c.IDLE, {}};
    // With the display off or asleep the colours are not copied and the changed marks stay set.
    if (!taken.shown) return taken;
    taken.colour = c.colour;
    if (redraw_all_ == 0) {
      // The pixels this frame shows are drawn; those of hidden rows stay
      // marked as changed.
      for (int32_t i = 0; i < kPages; ++i) {
        if (taken.partial == 1 && !InPartialArea(i, taken.sr, taken.er, taken.ml)) continue;
        std::fill_n(core_.changed.begin() + i * kColumns, kColumns, uint8_t{0});
      }
    }
    return taken;
  });
  const POINT2D panel = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, NULL, NULL, panel.x + 80, panel.y + 20);
  const POINT2D pixels = component_->GetGroupPosition(kPixelGroup);
  const double x0 = pixels.x + 87.5;
  const double y0 = pixels.y + 28.6;
  component_->BeginFrame();
  // Testing shown in the loop condition also keeps the empty colour vector from being indexed; the
  // result is a frame without pixels.
  for (int32_t i = 0; picture.shown && i < kPages; ++i) {
    if (picture.partial == 1 && !InPartialArea(i, picture.sr, picture.er, picture.ml)) continue;
    for (int32_t j = 0; j < kColumns; ++j) {
      const COLORREF colour =
          ShownColour(picture.colour[static_cast<size_t>(i * kColumns + j)], picture.bgr,
                      picture.inver, picture.idle);
      models::DrawColourPixel(component_, kPixelGroup, colour, x0 + j * kPitch, y0 + i * kPitch);
    }
  }
  return component_->EndFrame();
}

BOOL CIli9341Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CIli9341Panel::OnInput(INT, const double*, INT) noexcept {
  // The arguments are ignored: any input call marks the picture for redrawing.
  models::MarkDirty(shown_);
  return 0;
}

// C linkage keeps the exported names unmangled for the host. The model is created and freed with
// the same type, so DeletedSimModel must get a pointer that came from here.
extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CIli9341Panel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CIli9341Panel>(model); }
