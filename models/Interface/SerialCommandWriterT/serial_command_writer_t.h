// SerialCommandWriterT: writes each pre-set record to an HT1621-class chip
// over CS#, WR# and DAT, most significant bit first, each bit taken on a
// rising edge of WR#: a command record (type 0) is a 12-bit frame, a data
// record an (N + 7)-bit frame, and the record's value holds the whole frame,
// identifier bits included. RD# stays high. A 20-line panel shows the frames
// written; the writer reads nothing back and writes no log lines.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/serial_command_writer.h"
#include "sdk/kestrolin_sdk.h"

class CSerialCommandWriterT final : public CDSIMMODEL {
 public:
  CSerialCommandWriterT();
  CSerialCommandWriterT(const CSerialCommandWriterT&) = delete;
  CSerialCommandWriterT& operator=(const CSerialCommandWriterT&) = delete;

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
  models::BusMasterFrame frame_{20};
  models::SerialCommandSettings settings_ = {};
  models::SerialCommandTexts texts_;
  PINSTATE cs_ = {};
  PINSTATE wr_ = {};  // write clock: data taken on its rising edge
  PINSTATE rd_ = {};  // kept high
  PINSTATE dat_ = {};
};
