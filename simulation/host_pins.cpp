// Pins and buses of a component as its model sees them. A model holds copies
// of pin records (PINSTATE handles); every operation finds the current
// record again in the pin table by the handle's pin number, so levels change
// only through received samples (ApplyInputSnapshot) and a handle only
// through the reads below and the model's own driving.
#include <algorithm>
#include <array>
#include <atomic>

#include "platform/text_compare.h"
#include "remote/remote_port_bits.h"
#include "schematic/drawing_object.h"

namespace {

// The bus operations look at no more than the first 64 pins of a list.
constexpr size_t kBusPinLimit = 64;
// The highest remote number UsableRemotePin accepts when a platform limit is asked for: 18 passes,
// 19 does not.
constexpr int32_t kLastPlatformPin = 18;
constexpr BYTE kControllerKind = 8;

// Records and handles keep bare pointers to their text, so this empty text has static storage and
// can never dangle in them.
const wchar_t kNoText[] = L"";

// Stands for a controller handle where a read names none.
const PINSTATE kEmptyHandle = {kNoText, kNoText, 0, 0, 0};

using PinTable = CDrawingObject::PinTable;

// The result points into the table itself, so writing through it changes the record. It dies once
// ReleasePinTables or ClearPinTables empties the table.
PINSTATE* FindPin(PinTable& table, LPCWSTR number) {
  auto found = table.find(TextView(number));
  return found != table.end() ? &found->second : nullptr;
}

// Only the handle's number is used; its level and kind may be out of date. A null handle ends up
// the same as an unknown pin.
PINSTATE* FindPin(PinTable& table, const PINSTATE* handle) {
  return handle != nullptr ? FindPin(table, handle->number) : nullptr;
}

// The first record of the pin data whose number equals the handle's,
// ignoring case.
const PINDATA* FindPinData(const std::list<PINDATA>& pins, const PINSTATE* handle) {
  if (handle == nullptr) return nullptr;
  const std::wstring_view number = TextView(handle->number);
  for (const PINDATA& pin : pins) {
    if (EqualIgnoringCase(pin.number, number)) return &pin;
  }
  return nullptr;
}

// The remote pin number of a pin number; 0 when none is assigned.
int32_t RemoteNumberOf(const CDrawingObject& object, LPCWSTR number) {
  // A stored 0 looks the same as no entry. BuildPinTables stores every tnumber, 0 included, so
  // such pins also count as unassigned.
  auto found = object.Host().remotePinOf.find(TextView(number));
  return found != object.Host().remotePinOf.end() ? found->second : 0;
}

// Whether a remote pin is usable on the connected platform.
bool UsableRemotePin(int32_t remote, BOOL platformLimit) {
  // With platformLimit 0 any number passes. Callers must sort out 0 (unassigned) first, since 0
  // would pass the upper bound as well.
  return platformLimit == 0 || (RemoteModuleType.load() == 1 && remote <= kLastPlatformPin);
}

// The handles of a bus, at most the first 64; `more` tells whether further
// pins follow them.
struct BusPins {
  // The array is left uninitialised: only the first `count` entries may be read. They are copied
  // unchecked from the nodes, so an entry can be null.
  std::array<PINSTATE*, kBusPinLimit> pins;
  size_t count = 0;
  bool more = false;
};

BusPins FirstBusPins(const PINLIST* bus) {
  BusPins result;
  if (bus == nullptr) return result;
  for (PINNODE* node = ListFirst(bus); node != nullptr && node != ListEnd(bus);
       node = node->next) {
    // Tested before storing, so a list of exactly 64 pins ends with `more` false, and only a 65th
    // node sets it.
    if (result.count == kBusPinLimit) {
      result.more = true;
      break;
    }
    result.pins[result.count++] = node->element;
  }
  return result;
}

// Counts past the 64-pin limit, because GetBusElecTypes sizes its result for the whole list.
size_t CountBusPins(const PINLIST* bus) {
  size_t count = 0;
  if (bus == nullptr) return count;
  for (PINNODE* node = ListFirst(bus); node != nullptr && node != ListEnd(bus);
       node = node->next) {
    ++count;
  }
  return count;
}

// A handle takes everything of its pin's record but the pin number.
void Refresh(PINSTATE* handle, const PINSTATE& record) {
  // The number stays because it is the key by which the handle finds its record next time. The
  // controller text is shared with the record, not copied.
  handle->controller = record.controller;
  handle->kind = record.kind;
  handle->previous = record.previous;
  handle->level = record.level;
}

// The pin's last sample was of `kind` and, for kind 8, taken on an edge of
// the controller pin the model names with its own handle.
bool SampleMatches(const PINSTATE& record, const PINSTATE* controller, BYTE kind) {
  if (record.kind != kind) return false;
  if (kind != kControllerKind) return true;
  const LPCWSTR named = controller != nullptr ? controller->number : nullptr;
  // Trimmed and compared ignoring case, so " P1 " named by the model matches a sample taken on
  // "p1".
  return EqualIgnoringCase(TrimWhiteSpace(TextView(named)),
                           TrimWhiteSpace(TextView(record.controller)));
}

}  // namespace

// Filling the tables.

void CDrawingObject::AddPinState(std::wstring_view number, std::wstring_view controller,
                                 int32_t level, int32_t previous) {
  // The first record for a number wins. Returning here also keeps a duplicate from interning its
  // strings for nothing.
  if (Host().pinStates.find(number) != Host().pinStates.end()) return;
  HostStringPool& strings = HostStrings();
  // The record holds pointers only, so both texts must live in the string pool. Mind the order:
  // previous comes before level here, the reverse of the parameters. The casts keep the low byte,
  // so 256 would become 0.
  const PINSTATE record = {strings.Intern(number), strings.Intern(controller), 0,
                           static_cast<BYTE>(previous), static_cast<BYTE>(level)};
  Host().pinStates.emplace(number, record);
}

void CDrawingObject::AddPinAlias(std::wstring_view name, std::wstring_view number) {
  Host().pinAliases.emplace(name, number);
}

void CDrawingObject::SetPinRemoteNumber(std::wstring_view number, int32_t remote) {
  Host().remotePinOf.emplace(number, remote);
}

// When several pins share a remote number, the first one keeps the reverse entry, while
// remotePinOf still holds each of them.
void CDrawingObject::MapRemoteToPin(int32_t remote, std::wstring_view number) {
  Host().pinOfRemote.emplace(remote, number);
}

// Level and previous both start at the default level, so no pin shows an edge before its first
// sample. Existing entries are not overwritten: changed pin data takes effect only after the
// tables have been emptied.
void CDrawingObject::BuildPinTables() {
  for (const PINDATA& pin : Records().pinData) {
    AddPinState(pin.number, L"", pin.deflevel, pin.deflevel);
    AddPinAlias(pin.name, pin.number);
    SetPinRemoteNumber(pin.number, pin.tnumber);
    MapRemoteToPin(pin.tnumber, pin.number);
  }
}

// The pin data stays, so BuildPinTables can fill the tables again.
void CDrawingObject::ReleasePinTables() {
  HostState* host = HostIfAny();
  if (host == nullptr) return;
  host->pinStates.clear();
  host->pinAliases.clear();
  host->remotePinOf.clear();
  host->pinOfRemote.clear();
}

// The changed flag is per call: it becomes 1 as soon as one sample belongs to a known pin, even if
// the level is the same. Pins absent from the snapshot keep both levels, so an edge stays visible
// until that pin's next sample.
void CDrawingObject::ApplyInputSnapshot(const PinTable& snapshot) {
  Host().inputsChanged = 0;
  for (const auto& [number, sample] : snapshot) {
    PINSTATE* record = FindPin(Host().pinStates, number.c_str());
    // Samples for unknown pins are dropped; a snapshot never adds a record.
    if (record == nullptr) continue;
    // Must come before the new level is stored. The sample's own previous level is ignored: a
    // record at 0 that receives 1 and then 1 again shows a rising edge after the first sample and
    // none after the second.
    record->previous = record->level;
    record->level = sample.level;
    record->kind = sample.kind;
    const std::wstring_view controller = TextView(sample.controller);
    if (controller.empty()) {
      record->controller = kNoText;
    } else {
      // Interned so that the record does not depend on text the snapshot points to.
      record->controller = HostStrings().Intern(controller);
    }
    Host().inputsChanged = 1;
  }
}

// At the limit the oldest snapshot falls out, so a slow model loses old samples rather than the
// newest.
void CDrawingObject::QueueInputSnapshot(PinTable snapshot) {
  Host().inputSnapshots.push_back(std::move(snapshot));
  if (Host().inputSnapshots.size() > kQueuedSnapshotLimit) Host().inputSnapshots.pop_front();
}

// Hands out the oldest snapshot first; `out` is untouched when the queue is empty.
bool CDrawingObject::TakeInputSnapshot(PinTable& out) {
  if (Host().inputSnapshots.empty()) return false;
  out = std::move(Host().inputSnapshots.front());
  Host().inputSnapshots.pop_front();
  return true;
}

// Unlike ReleasePinTables this also drops the pin data, so the tables cannot be rebuilt until new
// data is added. The aliases stay.
void CDrawingObject::ClearPinTables() {
  if (ComponentRecords* records = records_.IfAny()) records->pinData.clear();
  if (HostState* host = HostIfAny()) {
    host->pinStates.clear();
    host->remotePinOf.clear();
    host->pinOfRemote.clear();
  }
}

void CDrawingObject::AddPinData(const PINDATA& pin) { WritableRecords().pinData.push_back(pin); }

// Replaces the whole list; null pins or a count of 0 just empties it. The lookup tables do not
// follow until BuildPinTables runs.
void CDrawingObject::SetPinData(const PINDATA* pins, INT count) {
  std::list<PINDATA>& pinData = WritableRecords().pinData;
  pinData.clear();
  if (pins == nullptr) return;
  for (INT i = 0; i < count; ++i) pinData.push_back(pins[i]);
}

BOOL CDrawingObject::HasRemotePin(LPCWSTR number) { return RemoteNumberOf(*this, number) != 0; }

// Handles.

BOOL CDrawingObject::GetPinByNumber(PINSTATE* out, LPCWSTR number) {
  // The handle is a copy taken now: later samples reach it only through a read. On failure `out`
  // is left as it was.
  const PINSTATE* record = FindPin(Host().pinStates, number);
  if (out == nullptr || record == nullptr) return FALSE;
  *out = *record;
  return TRUE;
}

// Two lookups, name to number and number to record, so a known name still fails when its number
// has no record.
BOOL CDrawingObject::GetPinByName(PINSTATE* out, LPCWSTR name) {
  auto alias = Host().pinAliases.find(TextView(name));
  if (alias == Host().pinAliases.end()) return FALSE;
  return GetPinByNumber(out, alias->second.c_str());
}

// Levels and edges of the pin's record.

BOOL CDrawingObject::IsPinHigh(const PINSTATE* pin) {
  // An unknown or null pin is neither high nor low, so IsPinLow is not the negation of this. Both
  // look at the record, so a level the model drove into its handle does not show here.
  const PINSTATE* record = FindPin(Host().pinStates, pin);
  return record != nullptr && record->level != 0;
}

BOOL CDrawingObject::IsPinLow(const PINSTATE* pin) {
  const PINSTATE* record = FindPin(Host().pinStates, pin);
  return record != nullptr && record->level == 0;
}

// Edges need exactly 0 and 1. A level of 2 counts as high in IsPinHigh but makes no rising edge.
BOOL CDrawingObject::IsRisingEdge(const PINSTATE* pin) {
  const PINSTATE* record = FindPin(Host().pinStates, pin);
  return record != nullptr && record->previous == 0 && record->level == 1;
}

BOOL CDrawingObject::IsFallingEdge(const PINSTATE* pin) {
  const PINSTATE* record = FindPin(Host().pinStates, pin);
  return record != nullptr && record->previous == 1 && record->level == 0;
}

BOOL CDrawingObject::IsPinEdge(const PINSTATE* pin) {
  return IsRisingEdge(pin) || IsFallingEdge(pin);
}

// Tells about the last applied snapshot; asking does not reset it.
BOOL CDrawingObject::IsInputChanged() { return Host().inputsChanged; }

// The decode thread reads the flag while the model's thread sets it.
void CDrawingObject::AcceptPeriodicSamples() { std::atomic_ref<int32_t>(Host().acceptPeriodic).store(1); }

BOOL CDrawingObject::GetAcceptPeriodic() {
  // Accesses that can run alongside the store must all go through atomic_ref; a plain read would
  // be a data race.
  return std::atomic_ref<int32_t>(Host().acceptPeriodic).load();
}

// Reading one pin into its handle.

BOOL CDrawingObject::ReadPin(BYTE* level, PINSTATE* pin) {
  // A record is found only for a non-null handle, so Refresh needs no check of its own. The caller
  // gets 0 or 1, while the handle takes the raw level.
  const PINSTATE* record = FindPin(Host().pinStates, pin);
  if (level == nullptr || record == nullptr) return FALSE;
  Refresh(pin, *record);
  *level = record->level != 0 ? 1 : 0;
  return TRUE;
}

// Unlike ReadPin, this sets the level to 0 on failure and returns the raw level on success. A
// sample that does not match leaves the handle unrefreshed.
BOOL CDrawingObject::ReadPinOfKind(BYTE* level, PINSTATE* pin, const PINSTATE* controller,
                                   BYTE kind) {
  if (level == nullptr) return FALSE;
  *level = 0;
  const PINSTATE* record = FindPin(Host().pinStates, pin);
  if (record == nullptr || !SampleMatches(*record, controller, kind)) return FALSE;
  Refresh(pin, *record);
  *level = record->level;
  return TRUE;
}

BOOL CDrawingObject::ReadPinByController(BYTE* level, PINSTATE* pin, const PINSTATE* controller) {
  return ReadPinOfKind(level, pin, controller, kControllerKind);
}

// The empty handle is only a filler: SampleMatches compares controllers for kind 8 alone.
BOOL CDrawingObject::ReadPinKind4(BYTE* level, PINSTATE* pin) {
  return ReadPinOfKind(level, pin, &kEmptyHandle, 4);
}

BOOL CDrawingObject::ReadPinKind2(BYTE* level, PINSTATE* pin) {
  return ReadPinOfKind(level, pin, &kEmptyHandle, 2);
}

BOOL CDrawingObject::ReadPinKind0(BYTE* level, PINSTATE* pin) {
  return ReadPinOfKind(level, pin, &kEmptyHandle, 0);
}

// Static pin data.

BOOL CDrawingObject::GetPinDefaultLevel(BYTE* level, const PINSTATE* pin) {
  // Taken from the static pin data, so samples do not affect it and no pin record is needed.
  if (level == nullptr) return FALSE;
  *level = 0;
  const PINDATA* data = FindPinData(Records().pinData, pin);
  if (data == nullptr) return FALSE;
  *level = static_cast<BYTE>(data->deflevel);
  return TRUE;
}

BOOL CDrawingObject::GetPinElecType(BYTE* type, const PINSTATE* pin) {
  if (type == nullptr) return FALSE;
  *type = 0;
  const PINDATA* data = FindPinData(Records().pinData, pin);
  if (data == nullptr) return FALSE;
  *type = static_cast<BYTE>(data->elec);
  return TRUE;
}

// The result tells whether the pin has a remote number, `usable` whether it can serve. Remote pin
// 20 under a platform limit gives TRUE with `usable` 0.
BOOL CDrawingObject::IsRemotePin(BYTE* usable, const PINSTATE* pin, BOOL platformLimit) {
  if (usable == nullptr) return FALSE;
  *usable = 0;
  const PINSTATE* record = FindPin(Host().pinStates, pin);
  if (record == nullptr) return FALSE;
  const int32_t remote = RemoteNumberOf(*this, record->number);
  if (remote == 0) return FALSE;
  if (UsableRemotePin(remote, platformLimit)) *usable = 1;
  return TRUE;
}

// Buses: bit i of a value belongs to the i-th pin of the list.

BOOL CDrawingObject::ReadBus(UINT64* bits, PINLIST* bus) {
  if (bits == nullptr) return FALSE;
  *bits = 0;
  const BusPins list = FirstBusPins(bus);
  BOOL allFound = TRUE;
  for (size_t i = 0; i < list.count; ++i) {
    const PINSTATE* record = FindPin(Host().pinStates, list.pins[i]);
    if (record == nullptr) {
      // A missing pin leaves its bit 0 and the remaining pins are still read and refreshed.
      allFound = FALSE;
      continue;
    }
    Refresh(list.pins[i], *record);
    // The shift needs the 64-bit operand for pins from the 32nd on, and the 64-pin limit keeps i
    // at 63 or less. Levels 1, 0, 1 give 5.
    if (record->level != 0) *bits |= UINT64{1} << i;
  }
  return list.more ? TRUE : allFound;
}

BOOL CDrawingObject::ReadBusOfKind(UINT64* bits, PINLIST* bus, const PINSTATE* controller,
                                   BYTE kind) {
  if (bits == nullptr) return FALSE;
  const BusPins list = FirstBusPins(bus);
  UINT64 value = 0;
  BOOL allMatched = TRUE;
  for (size_t i = 0; i < list.count; ++i) {
    const PINSTATE* record = FindPin(Host().pinStates, list.pins[i]);
    // Kind is tested separately from the controller because the outcomes differ: a wrong kind
    // makes the result FALSE, another controller does not. Three high pins of kind 8, the second
    // sampled on another controller, give bits 5 and TRUE.
    if (record == nullptr || record->kind != kind) {
      allMatched = FALSE;
      continue;
    }
    // A sample taken on another controller pin is passed over.
    if (!SampleMatches(*record, controller, kind)) continue;
    Refresh(list.pins[i], *record);
    if (record->level != 0) value |= UINT64{1} << i;
  }
  // Past the 64th pin the read fails with the handles refreshed and the
  // bits unwritten.
  if (list.more) return FALSE;
  *bits = value;
  return allMatched;
}

BOOL CDrawingObject::ReadBusByController(UINT64* bits, PINLIST* bus, const PINSTATE* controller) {
  return ReadBusOfKind(bits, bus, controller, kControllerKind);
}

BOOL CDrawingObject::ReadBusKind4(UINT64* bits, PINLIST* bus) {
  return ReadBusOfKind(bits, bus, &kEmptyHandle, 4);
}

BOOL CDrawingObject::ReadBusKind2(UINT64* bits, PINLIST* bus) {
  return ReadBusOfKind(bits, bus, &kEmptyHandle, 2);
}

BOOL CDrawingObject::ReadBusKind1(UINT64* bits, PINLIST* bus) {
  return ReadBusOfKind(bits, bus, &kEmptyHandle, 1);
}

BOOL CDrawingObject::GetBusDefaultLevels(UINT64* bits, PINLIST* bus) {
  if (bits == nullptr) return FALSE;
  const BusPins list = FirstBusPins(bus);
  if (list.more) return TRUE;
  UINT64 value = 0;
  // The result means that every pin defaults to high, not that the read worked: one low pin gives
  // FALSE with the bits still written. An empty or null bus gives TRUE and 0.
  BOOL allHigh = TRUE;
  for (size_t i = 0; i < list.count; ++i) {
    const PINDATA* data = FindPinData(Records().pinData, list.pins[i]);
    if (data != nullptr && data->deflevel != 0) {
      value |= UINT64{1} << i;
    } else {
      allHigh = FALSE;
    }
  }
  *bits = value;
  return allHigh;
}

BOOL CDrawingObject::GetBusElecTypes(BYTEVECTOR* types, PINLIST* bus) {
  if (types == nullptr || !VectorResize(types, CountBusPins(bus))) return FALSE;
  // Pins without data and those past the 64th keep this 0: a list of 70 pins gets 70 entries, the
  // last six 0.
  std::fill(types->first, types->last, BYTE{0});
  const BusPins list = FirstBusPins(bus);
  BOOL allFound = TRUE;
  for (size_t i = 0; i < list.count; ++i) {
    const PINDATA* data = FindPinData(Records().pinData, list.pins[i]);
    if (data == nullptr) {
      allFound = FALSE;
      continue;
    }
    types->first[i] = static_cast<BYTE>(data->elec);
  }
  return list.more ? TRUE : allFound;
}

BOOL CDrawingObject::GetBusRemoteMask(UINT64* bits, PINLIST* bus, BOOL platformLimit) {
  if (bits == nullptr) return FALSE;
  const BusPins list = FirstBusPins(bus);
  if (list.more) return TRUE;
  UINT64 value = 0;
  BOOL allAssigned = TRUE;
  for (size_t i = 0; i < list.count; ++i) {
    const int32_t remote = RemoteNumberOf(*this, list.pins[i]->number);
    if (remote == 0) {
      allAssigned = FALSE;
    } else if (UsableRemotePin(remote, platformLimit)) {
      value |= UINT64{1} << i;
    }
  }
  *bits = value;
  return allAssigned;
}
