// The core of Ht1632MatrixA (24 x 16 dots) and Ht1632MatrixB (32 x 8 dots):
// LED dot matrices behind an HT1632C-class driver, one model class
// configured by its variant. Frames arrive on CS_N, WR_N
// and DATA (the bits of one CS_N-low period, most significant first, of
// which the last 16 are kept) and are queued beside the pre-set rows; each
// step applies one record to the driver core. The interval timer blinks the
// matrix; Draw shows each RAM nibble as four dots while the driver is a
// master on its RC clock with the system and the LEDs on and a P-MOS common
// option.
//
// Not modelled: RD_N (bound, never read), the duty's brightness, the
// N-MOS common options (their dots stay dark).
#pragma once

#include <cstdint>

#include "models/common/ht1632_controller.h"
#include "models/common/display_colours.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

// How a variant lays the RAM out: nibble i is in column i / nibbles_per_column
// and gives the dots of rows (i mod nibbles_per_column) x 4 + j. With the
// common option `hidden_com`, the nibbles from `hidden_from_slot` within
// their column and from `hidden_from_nibble` on are not drawn at all.
struct Ht1632MatrixVariant {
  int nibbles;
  int nibbles_per_column;
  int32_t hidden_com;
  int hidden_from_slot;
  int hidden_from_nibble;
};

class CHt1632Matrix : public CDSIMMODEL {
 public:
  explicit CHt1632Matrix(const Ht1632MatrixVariant& variant);
  CHt1632Matrix(const CHt1632Matrix&) = delete;
  CHt1632Matrix& operator=(const CHt1632Matrix&) = delete;

  CDSIMMODEL* GetSelf() noexcept override;
  ICOMPONENT* GetComponent() noexcept override;
  INT GetInterval(INT reserved) noexcept override;
  BOOL IntervalProcess(INT run_state) noexcept override;
  BOOL Initialize(ICOMPONENT* component, INT mode) noexcept override;
  BOOL Setup(INT reserved) noexcept override;
  INT StepProcess(INT reserved, INT run_state) noexcept override;
  void Reserved() noexcept override;
  INT Reserved2() noexcept override;
  void* Draw(void* reserved1, void* reserved2, void* reserved3) noexcept override;
  BOOL Refresh(INT reserved) noexcept override;
  INT OnInput(INT code, const double* point, INT flags) noexcept override;

 private:
  void SampleFrameBit();

  const Ht1632MatrixVariant& variant_;

  ICOMPONENT* component_ = nullptr;
  // Guarded by shown_: the steps and the blink timer change it, Draw shows
  // it.
  CHt1632Controller core_;
  PINSTATE cs_ = {};    // "CS_N": low while a frame arrives
  PINSTATE data_ = {};  // "DATA"
  PINSTATE wr_ = {};    // "WR_N": only has to carry a sample
  PINSTATE rd_ = {};    // "RD_N"
  int32_t receiving_ = 0;
  uint16_t bit_count_ = 0;
  uint16_t shift_ = 0;
  INT dot_group_ = 2;
  models::DisplayColours colours_;
  // Interval calls per blink half period, less one; set by Setup.
  int32_t tick_limit_ = 0;
  int32_t tick_counter_ = 0;
  // A blink half period ended since the last pause.
  int32_t phase_ended_ = 0;
  models::ShownState shown_;
};
