/*
 * Passes a run's calls on to the remote link it holds by reference, which has to outlive this
 * object. The module type and the two time-outs go through variables outside that link object, and
 * the port map through free functions.
 */
#include "simulation/remote_module_link.h"

#include "remote/remote_link.h"
#include "remote/remote_port_bits.h"

void CRemoteModuleLink::QueueOutgoingPacket(REMOTEPACKET packet) {
  link_.QueueOutgoingPacket(std::move(packet));
}

bool CRemoteModuleLink::PopIncomingPacket(REMOTEPACKET* out) { return link_.PopIncomingPacket(out); }

bool CRemoteModuleLink::IsModuleConnected() { return link_.IsConnected(); }

int32_t CRemoteModuleLink::GetRemoteModuleType() { return RemoteModuleType.load(); }

void CRemoteModuleLink::SetLinkPeriods(int32_t writeInterval, int32_t readInterval) {
  link_.SetLinkIntervals(writeInterval, readInterval);
}

void CRemoteModuleLink::SetLinkTimeOuts(int32_t writeTimeOut, int32_t readTimeOut) {
  // These are two separate stores, so another thread can briefly see the new write time-out beside
  // the old read one.
  RemoteWriteTimeout.store(writeTimeOut);
  RemoteReadTimeout.store(readTimeOut);
}

void CRemoteModuleLink::SetRunState(int32_t state) { link_.SetRunState(state); }

bool CRemoteModuleLink::IsExchangeIdle() { return link_.IsIdle(); }

bool CRemoteModuleLink::DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                                                RemotePinSample* out) {
  // Without the leading :: the name would find this method instead of the free function.
  return ::DecodeRemoteInputRecord(record, remotePin, *out);
}

std::vector<uint8_t> CRemoteModuleLink::BuildLevelPortImage(const std::map<int32_t, int32_t>& levels) {
  std::vector<uint8_t> image;
  ::BuildLevelPortImage(image, levels);
  return image;
}
