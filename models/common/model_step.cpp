/*
 * Carries values sampled on pins and buses through the component's record queue. The sampling
 * functions push data or command records at one end and PopRecord takes the oldest from the other,
 * so a new value comes out after the records queued before it. SampleBusAndPop and SamplePinAndPop
 * do both halves in one call and keep their memory of the last value in the caller's SampledValue.
 */
#include "models/common/model_log.h"
#include "models/common/model_step.h"

#include "sdk/dsim_model.h"

namespace models {

void PushRecord(ICOMPONENT* component, INT type, INT64 value) {
  const PRODATA record = {0, type, 0, value, NULL};
  component->PushProData(&record);
}

void PushByte(ICOMPONENT* component, BYTE dc_level, uint32_t byte) {
  PushRecord(component, dc_level == 1 ? kDataRecord : kCommandRecord,
             static_cast<INT64>(byte & 0xFF));
}

BYTE ReadLevel(ICOMPONENT* component, PINSTATE* pin) {
  BYTE level = 0;
  component->ReadPinKind4(&level, pin);
  return level;
}

bool PopRecord(ICOMPONENT* component, PRODATA* record) {
  return component->PopProData(record, TRUE) != 0;
}

bool HasBusCycle(ICOMPONENT* component, PINSTATE* strobe) {
  BYTE level = 0;
  return component->IsInputChanged() && component->ReadPinKind4(&level, strobe);
}

bool IsReadCycle(ICOMPONENT* component, PINSTATE* read_write, BYTE read_level) {
  BYTE level = 0;
  // The result of the read matters as well as the level: level starts at 0, so with kReadLevel8080
  // a pin without a sample would otherwise count as a read.
  return component->ReadPinKind4(&level, read_write) && level == read_level;
}

bool HasWriteCycle(ICOMPONENT* component, PINSTATE* strobe, PINSTATE* read_write,
                   BYTE read_level) {
  return HasBusCycle(component, strobe) && !IsReadCycle(component, read_write, read_level);
}

void QueueBusCycle(ICOMPONENT* component, PINLIST* bus, PINSTATE* select, BYTE data_level) {
  UINT64 bits = 0;
  component->ReadBusKind4(&bits, bus);
  BYTE level = 0;
  component->ReadPinKind4(&level, select);
  // A bus value of 0x1A5 is queued as 0xA5.
  PushRecord(component, level == data_level ? kDataRecord : kCommandRecord,
             static_cast<INT64>(bits & 0xFF));
}

bool BuildsTables(INT run_state) { return run_state == SingleStep || run_state == MultiStep; }

void QueueIfChanged(ICOMPONENT* component, SampledValue& sampled, INT64 value) {
  // The first_sample test lets an initial 0 through although last_queued starts at 0: samples 0,
  // 0, 5, 5 queue 0 and 5.
  if (!sampled.first_sample && value == sampled.last_queued) return;
  sampled.last_queued = value;
  sampled.first_sample = 0;
  PushRecord(component, kDataRecord, value);
}

bool SampleBusAndPop(ICOMPONENT* component, SampledValue& sampled, PINLIST* bus, UINT64 mask,
                     PRODATA* record) {
  UINT64 bits = 0;
  if (component->IsInputChanged() && component->ReadBus(&bits, bus)) {
    // Masking comes before the comparison, so a change in bits outside the mask queues nothing.
    QueueIfChanged(component, sampled, static_cast<INT64>(bits & mask));
  }
  // Runs even when nothing was sampled, so records already waiting still drain one per call.
  return PopRecord(component, record);
}

bool SamplePinAndPop(ICOMPONENT* component, SampledValue& sampled, PINSTATE* pin,
                     PRODATA* record) {
  BYTE level = 0;
  if (component->IsInputChanged() && component->ReadPin(&level, pin)) {
    QueueIfChanged(component, sampled, level & 1);
  }
  return PopRecord(component, record);
}

void ReportLogLine(ICOMPONENT* component, INT run_state, const std::string& line) {
  if (BuildsTables(run_state)) AddRunLog(component, line);
  AddInfoLog(component, line);
}

}  // namespace models
