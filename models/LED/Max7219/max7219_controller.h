// MAX7219-class serial LED display driver: the sixteen register addresses,
// Code-B decoding, scan limit, shutdown and display test. It applies one
// 16-bit word at a time (register address in bits 15..8, data in bits 7..0),
// composes the word's log line, answers the segment byte of each digit
// position and builds the register table for the panes. Texts are 8-bit GBK.
//
// Segment bytes keep the Code-B patterns' order, bit 0 to bit 6 for segments
// a to g and bit 7 for the point, also for digits without decoding.
//
// Not modelled: intensity (stored and listed, never drawn), the scan timing,
// DOUT (words are not passed on down a chain).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"

class CMax7219Controller {
 public:
  static constexpr int kRegisters = 16;
  static constexpr int kDigits = 8;
  // Register addresses.
  static constexpr uint32_t kNoOp = 0;
  static constexpr uint32_t kDigit0 = 1;
  static constexpr uint32_t kDecodeMode = 9;
  static constexpr uint32_t kIntensity = 10;
  static constexpr uint32_t kScanLimit = 11;
  static constexpr uint32_t kShutdown = 12;
  static constexpr uint32_t kDisplayTest = 15;

  // Takes the low 32 bits of a record's value as a signed word: stores the
  // data byte at the address of bits 15..8 when it is 0 to 15 and composes
  // the log line, which prints the whole word. Returns true.
  bool WriteRegister(int32_t word);
  // The segment byte of digit position 0 to 7: all lit in display test, dark
  // in shutdown and beyond the scan limit, else the digit register, decoded
  // through Code-B when its decode bit is set (the point bit kept).
  uint32_t GetSegmentDataByDigit(int position) const;
  void BuildRegisterTable(models::ModelTable& table) const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  // All 0 at construction: in shutdown, no decoding, position 0 only.
  std::array<uint32_t, kRegisters> registers{};
  std::string log_line;
};
