// SerialCommandWriterA: writes each pre-set record to a four-wire serial
// display controller: D/C# high for data (type 1) or low for a command, then
// the N bits of the word most significant first on SDIN with SCLK under
// SCE#. A 20-line panel shows the words written; the writer reads nothing
// back and writes no log lines.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/serial_command_writer.h"
#include "sdk/kestrolin_sdk.h"

class CSerialCommandWriterA final : public CDSIMMODEL {
 public:
  CSerialCommandWriterA();
  CSerialCommandWriterA(const CSerialCommandWriterA&) = delete;
  CSerialCommandWriterA& operator=(const CSerialCommandWriterA&) = delete;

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
  models::SerialWordWriter writer_;
  PINSTATE dc_ = {};  // high for data, low for a command
};
