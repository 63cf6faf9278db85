// What a run uses of the remote-module link that the main frame owns: its
// send and receive queues, its settings and the run-state mirror its threads
// read. Every operation may be called from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "remote/remote_packet.h"
#include "remote/remote_port_bits.h"

class IRemoteLink {
 public:
  virtual ~IRemoteLink() = default;

  // Appends a report to the end of the send queue, under the send-queue lock.
  virtual void QueueOutgoingPacket(REMOTEPACKET packet) = 0;
  // Takes the oldest received report into `out` (write position 1, count
  // 0); false when none is queued (out unchanged).
  virtual bool PopIncomingPacket(REMOTEPACKET* out) = 0;
  // A module is connected and identified itself as a KP18.
  virtual bool IsModuleConnected() = 0;
  // 1 when the connected module is a KP18, else 0.
  virtual int32_t GetRemoteModuleType() = 0;
  virtual void SetLinkPeriods(int32_t writeInterval, int32_t readInterval) = 0;
  virtual void SetLinkTimeOuts(int32_t writeTimeOut, int32_t readTimeOut) = 0;
  // The run-state mirror.
  virtual void SetRunState(int32_t state) = 0;
  // Whether every report queued for sending has gone to the module and been
  // answered, and every report received has been taken from the receive
  // queue.
  virtual bool IsExchangeIdle() = 0;

  // The module's port map. Reads remote pin `remotePin`'s sample out of an
  // input record; false unless the record is 4 or 5 bytes long.
  virtual bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t remotePin,
                                       RemotePinSample* out) = 0;
  // Four bytes with the port bit of every remote pin whose level is nonzero
  // set (all zero unless the module is a KP18).
  virtual std::vector<uint8_t> BuildLevelPortImage(const std::map<int32_t, int32_t>& levels) = 0;
};
