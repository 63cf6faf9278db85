// What a run uses of the remote module's link, when the main frame (or a
// headless tool) owns a link of its own: its queues, its connection and
// settings, and the KP18 port map of the connected module.
#pragma once

#include "simulation/remote_link.h"

class CRemoteLink;

class CRemoteModuleLink : public IRemoteLink {
 public:
  explicit CRemoteModuleLink(CRemoteLink& link) : link_(link) {}

  void QueueOutgoingPacket(REMOTEPACKET packet) override;
  bool PopIncomingPacket(REMOTEPACKET* out) override;
  bool IsModuleConnected() override;
  int32_t GetRemoteModuleType() override;
  void SetLinkPeriods(int32_t writeInterval, int32_t readInterval) override;
  void SetLinkTimeOuts(int32_t writeTimeOut, int32_t readTimeOut) override;
  void SetRunState(int32_t state) override;
  bool IsExchangeIdle() override;
  bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                               RemotePinSample* out) override;
  std::vector<uint8_t> BuildLevelPortImage(const std::map<int32_t, int32_t>& levels) override;

 private:
  CRemoteLink& link_;
};
