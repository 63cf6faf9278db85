// Pre-set data and input records of a component. A model pops the current
// rows from the front and pushes its own samples at the back while it runs;
// the host edits the saved rows, and restores the current ones from them,
// while no simulation runs. Rows are copied byte for byte; the notes of the
// rows the host adds are kept in the component's string pool, so a note
// stays valid in every list that holds a copy of its row. (The lists
// themselves: schematic/preset_rows.h.)
#include "schematic/drawing_object.h"
#include "simulation/host_services.h"

namespace {

// The consumed rows keep only the newest ones: a model pops a row with
// `keep` set every step, and nothing reads old ones back.
constexpr size_t kConsumedRowLimit = 4096;

}  // namespace

BOOL CDrawingObject::PopProData(PRODATA* out, BOOL keep) {
  ComponentRecords* records = records_.IfAny();
  if (out == nullptr || records == nullptr || !records->presetRows.Pop(*out)) return FALSE;
  if (HostServices* services = Host().hostServices) services->recordsTaken.fetch_add(1);
  if (keep != 0) {
    Host().consumedProData.push_back(*out);
    if (Host().consumedProData.size() > kConsumedRowLimit) Host().consumedProData.pop_front();
  }
  return TRUE;
}

// Models pass a second argument, which the contract ignores.
BOOL CDrawingObject::PushProData(const PRODATA* record) {
  if (record == nullptr) return FALSE;
  WritableRecords().presetRows.Push(*record);
  return TRUE;
}

std::list<PRODATA> CDrawingObject::GetSavedProData() const {
  const SharedPresetRows saved = Records().presetRows.Saved();
  return std::list<PRODATA>(saved->begin(), saved->end());
}

std::list<PRODATA> CDrawingObject::GetProData() const { return Records().presetRows.CurrentList(); }

void CDrawingObject::ClearProData(int32_t both) {
  if (ComponentRecords* records = records_.IfAny()) records->presetRows.Clear(both != 0);
}

// The caller keeps its own note: the rows get the pool's copy.
void CDrawingObject::AddProData(const PRODATA& record) {
  PRODATA row = record;
  if (record.info != nullptr) row.info = const_cast<LPWSTR>(HostStrings().Intern(record.info));
  WritableRecords().presetRows.Add(row);
}

void CDrawingObject::SetProData(PresetRows records) {
  HostStringPool& notes = HostStrings();
  for (PRODATA& row : records)
    if (row.info != nullptr) row.info = const_cast<LPWSTR>(notes.Intern(row.info));
  WritableRecords().presetRows.Replace(std::move(records));
}

void CDrawingObject::ResetProData() {
  if (ComponentRecords* records = records_.IfAny()) records->presetRows.Reset();
}

void* CDrawingObject::AppendInputRecord(const INPUTRECORD* record) {
  if (record == nullptr) return nullptr;
  Host().inputRecords.push_back(*record);
  return &Host().inputRecords.back();
}

BOOL CDrawingObject::PeekInputRecord(INPUTRECORD* out) {
  if (out == nullptr || Host().inputRecords.empty() || Host().inputRecords.front().code <= 0) return FALSE;
  *out = Host().inputRecords.front();
  return TRUE;
}
