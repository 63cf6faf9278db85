// RdWrBusMasterA: an 8080-bus master that writes its pre-set records as
// data (type 1, RS high) or command bytes with WR# under CS# and, with the
// status check on, reads a status register after every write until every
// bit of the mask reads 1. A 20-line panel shows the messages and is redrawn
// every period.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/parallel_master_texts.h"
#include "models/common/rdwr_bus.h"
#include "models/common/status_poll.h"
#include "sdk/kestrolin_sdk.h"

class CRdWrBusMasterA final : public CDSIMMODEL {
 public:
  CRdWrBusMasterA();
  CRdWrBusMasterA(const CRdWrBusMasterA&) = delete;
  CRdWrBusMasterA& operator=(const CRdWrBusMasterA&) = delete;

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
  void QueueStatusRead();

  models::BusMasterFrame frame_{20};
  models::StatusPoll poll_{models::StatusPoll::Test::kMaskBitsSet};
  const models::WriteMasterTexts* texts_ = nullptr;
  models::RdWrBus bus_;
};
