// KeyLedDriverMaster: writes command bytes (type 0) and display data bytes
// (type 1) to a TM1638-class key-scan and LED driver over STB, CLK and DIO,
// least significant bit first, one pre-set record per step; other types send
// nothing. Every command byte starts a new transfer and is described in the
// logs; the master follows the chip's address mode to name the display
// register each data byte goes to, and ends the transfer itself after
// sixteen data bytes. A 4-line panel shows the bytes sent.
//
// Not modelled: brightness and display on/off are only logged; keys are not
// read.
#pragma once

#include <cstdint>

#include "models/common/bus_master_frame.h"
#include "sdk/kestrolin_sdk.h"

class CKeyLedDriverMaster final : public CDSIMMODEL {
 public:
  CKeyLedDriverMaster();
  CKeyLedDriverMaster(const CKeyLedDriverMaster&) = delete;
  CKeyLedDriverMaster& operator=(const CKeyLedDriverMaster&) = delete;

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
  // Sets the address mode or the address and logs the byte's line; 0 for a
  // byte that is no command.
  int DescribeCommand(unsigned command);
  void QueueByte(unsigned byte);

  models::BusMasterFrame frame_{4};
  int32_t fixed_address_ = 1;  // from the start of the run until a data command
  unsigned address_ = 0;       // display register, 0 to 16
  uint8_t data_bytes_ = 0;     // since the last command
  PINSTATE stb_ = {};          // strobe, active low
  PINSTATE clk_ = {};          // data taken on its rising edge
  PINSTATE dio_ = {};
};
