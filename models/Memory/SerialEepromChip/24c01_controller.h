// The serial EEPROM chip's core: 128 bytes (24C01 class) written and read a
// byte at a time by whole EepromTransferWords, which carry the chip's
// two-wire control byte, word address byte and data byte:
//
//   bits 23..20  device type code, 0xA
//   bits 19..17  device address A2..A0
//   bit 16       1 read, 0 write
//   bits 15..8   word address (bit 15 ignored)
//   bits 7..0    data byte (ignored for a read)
//
// It keeps the last word address and data byte and whether the transfer was
// a write, and builds the memory table. Texts are 8-bit GBK.
//
// Not modelled: page writes, sequential reads, acknowledges, write timing.
#pragma once

#include <array>
#include <cstdint>

#include "models/common/model_table.h"

class C24c01Controller {
 public:
  static constexpr int kBytes = 128;

  // Stores or reads one byte when the word names this device; other words
  // change nothing.
  void ProcessWord(uint64_t word);

  void BuildMemoryTable(models::ModelTable& table) const;

  // Compared with bits 19..17; a value outside 0..7 never matches.
  int32_t device_address = 0;
  std::array<uint32_t, kBytes> memory{};
  uint32_t last_address = 0;
  uint32_t last_data = 0;
  int32_t write = 1;  // 1: the last transfer wrote, 0: it read
};
