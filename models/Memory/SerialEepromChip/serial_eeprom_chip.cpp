/*
 * Runs an EEPROM core from queued transfer words and shows the last transfer on the symbol.
 * Initialize reads the colours and the device address; from then on each StepProcess takes one
 * record, lets the core store or read a byte, rebuilds the memory table and hands it to the
 * component. Draw takes its values from the same core_, so both sides reach it through shown_. No
 * pins take part, so the work depends on records already in the queue.
 */
#include "models/Memory/SerialEepromChip/serial_eeprom_chip.h"

#include <cstdint>

#include "models/common/group_text.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_step.h"
#include "models/common/model_table.h"
#include "platform/format.h"

namespace {

constexpr INT kColourProperty = 100;  // body, address, data, direction
constexpr INT kDeviceAddressProperty = 104;
constexpr INT kBodyGroup = 1;
constexpr INT kTextGroup = 2;

}  // namespace

CDSIMMODEL* CSerialEepromChip::GetSelf() noexcept { return this; }

ICOMPONENT* CSerialEepromChip::GetComponent() noexcept { return component_; }

INT CSerialEepromChip::GetInterval(INT) noexcept { return 1000; }

// No work hangs on the interval; words are handled in StepProcess.
BOOL CSerialEepromChip::IntervalProcess(INT) noexcept { return 0; }

BOOL CSerialEepromChip::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kColourProperty, &colour));
  address_colour_ = models::ReadColour(component_, kColourProperty + 1, &colour);
  data_colour_ = models::ReadColour(component_, kColourProperty + 2, &colour);
  direction_colour_ = models::ReadColour(component_, kColourProperty + 3, &colour);
  // The address goes straight into the core, which compares it with each word, so it must be in
  // place before the first step.
  component_->GetPropertyDecimalById(kDeviceAddressProperty, &core_.device_address);
  return TRUE;
}

// The chip has no pins to bind.
BOOL CSerialEepromChip::Setup(INT) noexcept { return TRUE; }

INT CSerialEepromChip::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  // An empty queue leaves the core, the table and the drawing untouched.
  if (!models::PopRecord(component_, &record)) return 0;
  models::ModelTable memory;
  // The core is changed and the table built from it within one guarded change, so the rows match
  // the word just applied. The table is a local object, which lets the hand-over below happen
  // after the guard is released.
  models::ChangeShown(shown_, [&] {
    // The record value is signed; the cast makes the core's right shifts bring in zeros.
    core_.ProcessWord(static_cast<uint64_t>(record.lldata));
    core_.BuildMemoryTable(memory);
  });
  // The pane follows every word, also one for another device.
  models::HandOverTables(component_, nullptr, &memory, nullptr);
  return 1;
}

void CSerialEepromChip::Reserved() noexcept {}

INT CSerialEepromChip::Reserved2() noexcept { return 0; }

void* CSerialEepromChip::Draw(void*, void*, void*) noexcept {
  struct Shown {
    uint32_t address;
    uint32_t data;
    bool write;
  };
  // The three values are copied in one guarded read, so the address, data and direction drawn
  // belong to the same transfer. Reading them one by one could mix two words.
  const Shown shown = models::ReadShown(shown_, [this] {
    return Shown{core_.last_address, core_.last_data, core_.write != 0};
  });
  component_->BeginFrame();
  models::DrawGroupAtOffset(component_, kBodyGroup, NULL, &body_fill_, 10.0, 10.0);
  // Address and data are padded to two hexadecimal digits: address 5 appears as "05". The
  // direction letter comes from the write flag, "W" for a write and "R" for a read.
  models::DrawGroupTexts(component_, kTextGroup,
                         {{platform::FormatC("%02X", shown.address), address_colour_, 15.3, 11.4},
                          {platform::FormatC("%02X", shown.data), data_colour_, 15.3, 31.2},
                          {shown.write ? "W" : "R", direction_colour_, 102.0, 11.2}});
  return component_->EndFrame();
}

BOOL CSerialEepromChip::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CSerialEepromChip::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CSerialEepromChip>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CSerialEepromChip>(model); }
