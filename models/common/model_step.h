// One step of a model that consumes data: the values it samples on its pins
// and the component's pre-set rows travel the same road through the
// component's queue, one record per step, oldest first; the step then hands
// its log line (and in single and multi-step its pane tables) to the host.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/containers.h"
#include "sdk/icomponent.h"

namespace models {

// Values of PRODATA::type that the models write; they read 1 as data and
// every other value as a command.
inline constexpr INT kCommandRecord = 0;
inline constexpr INT kDataRecord = 1;

// Queues {number 0, type, typeex 0, lldata = value, info null}.
void PushRecord(ICOMPONENT* component, INT type, INT64 value);

// Queues `byte` as a data record when `dc_level` is 1, else as a command.
void PushByte(ICOMPONENT* component, BYTE dc_level, uint32_t byte);

// The level of a pin's kind-4 sample; 0 when it has none.
BYTE ReadLevel(ICOMPONENT* component, PINSTATE* pin);

// Takes the oldest record of the queue into the component's history; false
// when the queue is empty.
bool PopRecord(ICOMPONENT* component, PRODATA* record);

// One bus cycle of a parallel-bus display: the inputs changed and the strobe
// pin has a kind-4 sample (its level is not used).
bool HasBusCycle(ICOMPONENT* component, PINSTATE* strobe);

// The level of the read/write pin that makes a bus cycle a read: RW (R/W#)
// high on a 6800-type bus, RD# low on an 8080-type bus.
inline constexpr BYTE kReadLevel6800 = 1;
inline constexpr BYTE kReadLevel8080 = 0;

// Whether the cycle is a read: `read_write` (RW, R/W# or RD#) has a kind-4
// sample at `read_level`. A display takes nothing from a read cycle (a
// master or a microcontroller reading its status); without a kind-4 sample
// on the pin the cycle stays a write.
bool IsReadCycle(ICOMPONENT* component, PINSTATE* read_write, BYTE read_level);

// A bus cycle (above) that is not a read.
bool HasWriteCycle(ICOMPONENT* component, PINSTATE* strobe, PINSTATE* read_write,
                   BYTE read_level);

// Queues the low byte of the bus (kind-4 levels; other pins read 0) as a data
// record when the select pin reads `data_level` (kind 4; 0 without), else as
// a command record.
void QueueBusCycle(ICOMPONENT* component, PINLIST* bus, PINSTATE* select, BYTE data_level);

// The pane tables are built only in single step and multi-step.
bool BuildsTables(INT run_state);

// Models that show pin levels queue a value only on the first read of a run or
// when it differs from the last value they queued.
struct SampledValue {
  int32_t first_sample = 1;
  INT64 last_queued = 0;
};

// Queues `value` as a data record when it is the first or a new one.
void QueueIfChanged(ICOMPONENT* component, SampledValue& sampled, INT64 value);

// The step of the models that show pin levels: when the inputs changed and
// every pin of the bus reads, queues the bus value (masked) if it is new; then
// pops one record. False when the queue was empty.
bool SampleBusAndPop(ICOMPONENT* component, SampledValue& sampled, PINLIST* bus, UINT64 mask,
                     PRODATA* record);
// The same with the level (0 or 1) of one pin.
bool SamplePinAndPop(ICOMPONENT* component, SampledValue& sampled, PINSTATE* pin,
                     PRODATA* record);

// Hands a record's log line to the step log (single and multi-step only) and
// to the run-information log.
void ReportLogLine(ICOMPONENT* component, INT run_state, const std::string& line);

}  // namespace models
