// The I2C masters' engine: one slave on SCL and SDA, its address pins A0-A2
// driven with the device address, and a state machine that plays a record
// one phase per step, because every acknowledge and every read bit waits for
// the level of SDA that the remote module samples on a rising edge of SCL.
// Each library gives its chip: how its pin sequences differ and its write and
// read phase tables; this class holds the state, plays the phases the tables
// name, the START of phase 0, the STOP of phase 1 and the waits. Every phase
// writes a line to the run log; the panel shows the bytes written and read.
//
// A wait takes SDA's level only on a step on which new samples arrived, and
// never in the call that queued the clock and sample request: otherwise an
// acknowledge would answer for the read bits after it, and a read would
// return the acknowledge's level (0x00) for every byte.
#pragma once

#include <cstdint>
#include <span>

#include "models/common/bus_master_frame.h"
#include "models/common/pin_bus.h"

namespace models {

class TwoWireMaster {
 public:
  // What a phase of a table plays.
  enum class Play {
    kWriteDevice,  // send the write device byte
    kReadDevice,   // send the read device byte
    kWordAddress,  // send the word address
    kDataByte,     // send the data byte
    kAcknowledge,  // SDA mode 0, d1; wait for the acknowledge
    kRelease,      // SDA high, d1, SDA mode 0, d1; wait for the acknowledge
    kStop,         // STOP
    kStart,        // START
    kReadBits,     // SDA mode 0, d1; wait for the eight bits of a read
    kNack,         // no acknowledge after the byte read
  };

  // One row of a library's write or read table.
  struct Phase {
    int phase;
    Play play;
    // The row's line; for the byte plays a printf format of the byte.
    const char* line;
    // The phase that follows; for an acknowledge the phase once it came, for
    // the read bits the phase once all eight came.
    int next;
    // An acknowledge's line once it came.
    const char* acknowledged = nullptr;
    // A read's acknowledge sets SDA to mode 5 again once it came.
    bool sda_mode5 = false;
  };

  // How the two slaves' masters differ.
  struct Chip {
    BYTE device_base;           // the write device byte for address 0
    INT64 read_flag;            // the record's bit that asks for a read
    bool start_leaves_scl_low;  // START ends with SCL low, d1
    bool bit_clock_low_first;   // a read bit's clock: SCL low, then high
    bool scl_low_after_byte;    // d1, SCL low, d1 once eight bits are read
    bool nack_scl_low_first;    // the no-acknowledge begins with SCL low, d1
    std::span<const Phase> write;
    std::span<const Phase> read;
  };

  explicit TwoWireMaster(const Chip& chip);

  void Initialize(ICOMPONENT* component);
  // Binds SCL and SDA, then those of A0, A1 and A2 that the symbol has, and
  // computes the device bytes.
  void Setup();

  // StepProcess: the first step's levels, a pending wait, then the next
  // phase of the active record or of a new one. 1 when a phase was played;
  // the dirty flag is set on every return.
  INT Step();

  BusMasterFrame& frame() { return frame_; }

 private:
  // On the first step: the address pins, SDA and SCL high, both in mode 5.
  void FirstStep();
  // A new record when none is active, and a write's message on the panel
  // once; false when no record is active and the queue is empty.
  bool TakeRecord();
  // The row of the current phase in the record's table; null for none.
  const Phase* CurrentRow() const;
  // Plays the current phase: START in phase 0, the end of the record in
  // phase 1, the table's row otherwise, the idle line when it has none.
  void RunPhase();
  void PlayRow(const Phase& row);
  // Sends `byte` and logs it with the row's line.
  void PlayByte(const Phase& row, unsigned byte);
  // The wait of the current phase's row.
  void Wait();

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
  // No acknowledge after a read byte: (SCL low, d1 first when the chip says)
  // SDA mode 5, d1, SDA high, d1, SCL high, d1, SCL low, d1.
  void SendNack();
  // Phase 1, the end of a record: STOP, d2 and its line; the next step
  // takes a new record in phase 0.
  void Finish();

  // The waits: each moves on to `next` with `line` logged once SDA reads 0.
  void WaitWriteAck(int next, const char* line);
  void WaitAddressAck(int next, const char* line, bool sda_mode5);
  // One bit of a read; after the eighth the record moves on to `next`.
  void ReadBit(int next);

  // "【reference】" and the text, printf-style, to the run log.
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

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
