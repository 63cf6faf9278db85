/*
 * Applies whole transfer words to a 128-byte array and lists that array as table rows. ProcessWord
 * also leaves the address, data and direction of the last matching word in fields for display.
 */
#include "models/Memory/SerialEepromChip/24c01_controller.h"

#include "platform/format.h"

void C24c01Controller::ProcessWord(uint64_t word) {
  const bool ours = (word >> 20 & 0xF) == 0xA &&
                    static_cast<int64_t>(word >> 17 & 0x7) == int64_t{device_address};
  if (!ours) return;
  // The mask keeps the index within 0 to 127. With device_address 0, word 0xA0055A writes 0x5A to
  // address 5.
  last_address = static_cast<uint32_t>(word >> 8 & 0x7F);
  last_data = static_cast<uint32_t>(word & 0xFF);
  write = (word >> 16 & 1) == 0;
  if (write != 0) {
    memory[last_address] = last_data;
  } else {
    // A read replaces the word's own data byte with the stored one, so last_data shows what the
    // memory holds.
    last_data = memory[last_address];
  }
}

void C24c01Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "24C01");
  models::AddHeadingRow(table, "(地址:数据)");
  for (uint32_t address = 0; address < kBytes; ++address) {
    // Row numbers run from 1001 for address 0 to 1128 for address 127.
    models::AddItemRow(table, static_cast<int32_t>(1001 + address),
                       platform::FormatC("0x%02X", address),
                       platform::FormatC("0x%02X", memory[address]),
                       platform::FormatC("地址0x%02X中存储的8位数据", address));
  }
}
