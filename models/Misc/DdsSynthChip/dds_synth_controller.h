// The DDS chip's core: applies each latched DdsTuningWord, computes the
// output frequency from the fixed 125 MHz reference clock, composes the log
// line of the word and builds the register table of its bytes and bits.
// Texts are 8-bit GBK.
//
// Not modelled: the phase word's effect on the output (it is only shown),
// the comparator and the waveform itself.
#pragma once

#include <cstdint>
#include <string>

#include "models/common/dds_tuning_word.h"
#include "models/common/model_table.h"

class CDdsSynthController {
 public:
  static constexpr double kClockMhz = 125.0;

  // Applies the word `value` (its bits above 39 are not masked: they show in
  // W0 and in the log line). `parallel` picks the texts of the parallel load.
  void ApplyWord(uint64_t value, bool parallel);

  void BuildRegisterTable(models::ModelTable& table) const;

  // The frequency as the chip's symbol shows it, from megahertz down to
  // hertz: "%3.6fMHz", "%3.6fkHz" or "%3.6fHz".
  static std::string FrequencyText(double mhz);

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  uint64_t value = 0;  // the last applied record value
  models::DdsTuningWord word;
  double frequency_mhz = 0;
  std::string log_line;
};
