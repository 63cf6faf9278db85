// The I2C masters' engine: one slave on SCL and SDA, its address pins A0-A2
// driven with the device address, and a state machine that plays a record
// one phase per step, because every acknowledge and every read bit waits for
// the level of SDA that the remote module samples on a rising edge of SCL.
// The two libraries give their phase tables; this class holds their state,
// their steps' skeleton, the common sequences and the three waits. Every
// phase writes a line to the run log; the panel shows the bytes written and
// read.
//
// A wait takes SDA's level only on a step on which new samples arrived, and
// never in the call that queued the clock and sample request: otherwise an
// acknowledge would answer for the read bits after it, and a read would
// return the acknowledge's level (0x00) for every byte.
#pragma once

#include <cstdint>

#include "models/common/bus_master_frame.h"
#include "models/common/pin_bus.h"

namespace models {

class TwoWireMaster {
 public:
  // How the two slaves' masters differ.
  struct Chip {
    BYTE device_base;           // the write device byte for address 0
    const char* device_form;    // its bits, as the log lines name them
    INT64 read_flag;            // the record's bit that asks for a read
    bool start_leaves_scl_low;  // START ends with SCL low, d1
    bool bit_clock_low_first;   // a read bit's clock: SCL low, then high
    bool scl_low_after_byte;    // d1, SCL low, d1 once eight bits are read
    int phase_after_byte;       // the phase that follows the eighth bit
  };

  explicit TwoWireMaster(const Chip& chip);

  void Initialize(ICOMPONENT* component);
  // Binds SCL and SDA, then those of A0, A1 and A2 that the symbol has, and
  // computes the device bytes.
  void Setup();

  // StepProcess: the first step's levels, a pending wait (`wait`), then the
  // next phase of the active record or of a new one (`run`); both are given
  // whether the record is a write. 1 when a phase was played; the dirty flag is set
  // on every return.
  template <typename Wait, typename Run>
  INT Step(Wait wait, Run run) {
    FirstStep();
    INT played = 0;
    if (wait_pending_) wait(write_ != 0);
    // A wait that ends goes on to the next phase in the same call.
    if (!wait_pending_ && TakeRecord()) {
      run(write_ != 0);
      played = 1;
    }
    frame_.MarkDirty();
    return played;
  }

  // The common sequences.
  void SendStart();
  void SendStop();
  void SendByte(unsigned byte);
  // SDA mode 0, d1, then wait for an acknowledge.
  void AwaitAcknowledge();
  // SDA high, d1, SDA mode 0, d1, then wait for an acknowledge.
  void ReleaseSda();
  // SDA mode 0, d1, then wait for the first read bit.
  void AwaitReadBits();
  // No acknowledge after a read byte: (SCL low, d1 first when asked) SDA
  // mode 5, d1, SDA high, d1, SCL high, d1, SCL low, d1.
  void SendNack(bool scl_low_first);
  // Phase 1, the end of a record: STOP, d2 and its line; the next step
  // takes a new record in phase 0.
  void Finish();

  // The phases both slaves' tables share, with their lines: START (phase 0,
  // then 2), the device byte (2, then 4), the set-up of an acknowledge by
  // SDA mode 0 or by releasing SDA (the phase stays, the wait decides), and
  // any phase that the record's table lacks.
  void PlayStart(bool write);
  void PlayDeviceByte(unsigned device);
  void PlayAcknowledge();
  void PlayRelease();
  void PlayIdle();

  // The waits: each moves on to `next` with `line` logged once SDA reads 0.
  void WaitWriteAck(int next, const char* line);
  void WaitAddressAck(int next, const char* line, bool sda_mode5);
  void ReadBit();

  // "【reference】" and the text, printf-style, to the run log.
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

  BusMasterFrame& frame() { return frame_; }
  int phase() const { return phase_; }
  void set_phase(int phase) { phase_ = phase; }
  unsigned data_byte() const { return data_byte_; }
  unsigned word_address() const { return word_address_; }
  unsigned write_device() const { return write_device_; }
  unsigned read_device() const { return read_device_; }

 private:
  // On the first step: the address pins, SDA and SCL high, both in mode 5.
  void FirstStep();
  // A new record when none is active, and a write's message on the panel
  // once; false when no record is active and the queue is empty.
  bool TakeRecord();
  // The byte in the display switch's form, after `head` ("【W】", "【R 】").
  void ComposeByte(const char* head, unsigned byte);
  // Queues the acknowledge's clock and sample request once; then SDA's
  // level on a later step. False while there is none.
  bool AcknowledgeLevel(BYTE* level);

  const Chip chip_;
  BusMasterFrame frame_{4, 15};
  bool base2_ = false;
  INT device_address_ = 0;  // A2..A0
  int phase_ = 0;
  int32_t request_active_ = 0;
  int32_t write_ = 0;
  int32_t wait_pending_ = 0;
  int32_t clock_issued_ = 0;
  int32_t bit_clock_issued_ = 0;
  uint8_t read_byte_ = 0;
  uint8_t read_bits_ = 0;
  int32_t message_shown_ = 0;
  int32_t first_step_ = 1;
  unsigned data_byte_ = 0;
  unsigned word_address_ = 0;
  unsigned write_device_ = 0;
  unsigned read_device_ = 0;
  PINSTATE scl_ = {};
  PINSTATE sda_ = {};
  PINSTATE address_[3] = {};  // A0, A1, A2
  PinBus address_bus_;        // those of A0 .. A2 that the symbol has
};

}  // namespace models
