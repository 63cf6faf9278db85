// The sheet's side of the exchange with the remote module: the reports that
// start and stop sampling, packing the components' queued items into
// reports, and walking a received report entry by entry.
//
// A report is 65 bytes: byte 0 stays 0, bytes 1 to 64 hold entries. An item
// is [length, class, command, data...] whose length counts the whole item;
// an input record from the module starts with a lead byte of 0x80 or above.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <vector>

#include "remote/remote_packet.h"
#include "sdk/dsim_model.h"

class CDrawingObject;
class IRemoteLink;

// Fills `packet` from a whole report: write position 1, count 0, the first
// 65 bytes of `bytes` (zero-padded), and empties `bytes`.
void MakeRemotePacket(REMOTEPACKET* packet, std::vector<uint8_t>&& bytes);

// The start report for the placed components of a sheet (those with
// simulation allowed take part, with or without a model): pin modes,
// default levels, triggers, the sampling interval in nanoseconds and the
// start command. The pin data are written only for a KP18 module (`kp18`);
// the five items are there in any case.
REMOTEPACKET BuildStartPacket(const std::vector<CDrawingObject*>& components, IRemoteLink& link,
                              int32_t sampleTimeValue, int32_t sampleTimeUnit);
// The stop report: [4, 0x02, 0x88, 0x00].
REMOTEPACKET BuildStopPacket();

// The sampling interval in nanoseconds: the value times the unit's factor
// (0 s, 1 ms, 2 us, anything else ns).
int64_t SamplingIntervalNs(int32_t value, int32_t unit);

// Packs the items at the front of the simulated components' outgoing queues
// into reports appended to `out`, one item per component per pass, under
// `simLock`. Answers nothing when every queue is empty.
void CollectRemotePackets(const std::vector<CDrawingObject*>& components,
                          std::recursive_timed_mutex& simLock, std::list<REMOTEPACKET>& out);

// Turns one input record into one snapshot per simulated component (an
// empty one when nothing of it concerns the component) and appends it to the
// component's snapshot queue under `inputLock`. A queue keeps at most 4096
// snapshots (the oldest go first), so a paused run cannot fill memory.
//
// While the run is paused or single-stepping (`runState`), a periodic
// record queues nothing for a component that takes no periodic samples:
// the module samples at its own pace however long the user waits between
// two steps, and each empty snapshot would hold back the module's answers
// to the steps by one step, so that the same steps would see other input.
void DeliverRemoteRecord(const std::vector<CDrawingObject*>& components,
                         std::recursive_mutex& inputLock, IRemoteLink& link,
                         const std::vector<uint8_t>& record, int32_t runState = Running);
// Before a step cycle: applies the oldest snapshot of every simulated
// component to its pin table and sets its inputs-changed flag when a pin
// took a sample.
void ApplyInputSnapshots(const std::vector<CDrawingObject*>& components,
                         std::recursive_mutex& inputLock);
// At the end of a run: empties every placed component's logs, input
// records, snapshots (under `inputLock`) and then, under `simLock`, its
// outgoing items.
void ClearSimQueues(const std::vector<CDrawingObject*>& components, std::recursive_mutex& inputLock,
                    std::recursive_timed_mutex& simLock);

// The received report being decoded, consumed entry by entry.
class CRemoteDecoder {
 public:
  // The record lengths of the lead bytes 0xF8 to 0xFA and of 0xFC; 0 and 0
  // (no record decodes) unless the module is a KP18.
  void SetRecordLengths(uint32_t sampleLength, uint32_t controllerLength);
  // Makes the decode report need a new report.
  void Reset();
  // Up to `count` decoding steps: takes a received report from the link
  // when the last one is finished, skips items, hands each input record to
  // `deliver` and drops the report at a malformed entry.
  void DecodeRemoteInput(IRemoteLink& link, int32_t count,
                         const std::function<void(const std::vector<uint8_t>&)>& deliver);

  const REMOTEPACKET& report() const { return report_; }
  // Whether it holds a received report not finished yet, or is taking one
  // out of the receive queue; any thread.
  bool HoldsReport() const { return holding_.load(); }

 private:
  REMOTEPACKET report_;
  std::atomic<bool> holding_{false};
  uint32_t sampleLength_ = 0;
  uint32_t controllerLength_ = 0;
};
