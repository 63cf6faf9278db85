/*
 * Drops outgoing packets and answers false to receiving and decoding without writing to the
 * caller's output.
 */
#include "simulation/no_module_link.h"

void CNoModuleLink::QueueOutgoingPacket(REMOTEPACKET) {}

bool CNoModuleLink::PopIncomingPacket(REMOTEPACKET*) { return false; }

bool CNoModuleLink::DecodeRemoteInputRecord(const std::vector<uint8_t>&, int32_t, RemotePinSample*) {
  return false;
}

std::vector<uint8_t> CNoModuleLink::BuildLevelPortImage(const std::map<int32_t, int32_t>&) {
  return std::vector<uint8_t>(4, 0);
}
