// The remote link of a run with no remote module attached (a headless run):
// nothing is connected, reports queued for sending have no one to take
// them and are dropped, and nothing is ever received. The remote threads
// of the run go on against it as they do while a module is missing.
#pragma once

#include "simulation/remote_link.h"

class CNoModuleLink : public IRemoteLink {
 public:
  void QueueOutgoingPacket(REMOTEPACKET packet) override;
  bool PopIncomingPacket(REMOTEPACKET* out) override;
  bool IsModuleConnected() override { return false; }
  int32_t GetRemoteModuleType() override { return 0; }
  void SetLinkPeriods(int32_t, int32_t) override {}
  void SetLinkTimeOuts(int32_t, int32_t) override {}
  void SetRunState(int32_t) override {}
  bool IsExchangeIdle() override { return true; }
  // No module, no port map: no record decodes.
  bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                               RemotePinSample* out) override;
  // Four zero bytes, as for any module that is not a KP18.
  std::vector<uint8_t> BuildLevelPortImage(const std::map<int32_t, int32_t>& levels) override;
};
