// Pre-set data and input records of a component. A model pops the current
// rows from the front and pushes its own samples at the back while it runs;
// the host edits the saved rows, and restores the current ones from them,
// while no simulation runs. Rows are copied byte for byte; the notes of the
// rows the host adds are kept in the component's string pool, so a note
// stays valid in every list that holds a copy of its row.
#include "schematic/drawing_object.h"

namespace {

// The consumed rows keep only the newest ones: a model pops a row with
// `keep` set every step, and nothing reads old ones back.
constexpr size_t kConsumedRowLimit = 4096;

}  // namespace

BOOL CDrawingObject::PopProData(PRODATA* out, BOOL keep) {
  if (out == nullptr || proData.empty()) return FALSE;
  *out = proData.front();
  proData.pop_front();
  if (keep != 0) {
    Host().consumedProData.push_back(*out);
    if (Host().consumedProData.size() > kConsumedRowLimit) Host().consumedProData.pop_front();
  }
  return TRUE;
}

// Models pass a second argument, which the contract ignores.
BOOL CDrawingObject::PushProData(const PRODATA* record) {
  if (record == nullptr) return FALSE;
  proData.push_back(*record);
  return TRUE;
}

std::list<PRODATA> CDrawingObject::GetOriginalProData() const { return savedProData; }

std::list<PRODATA> CDrawingObject::GetProData() const { return proData; }

void CDrawingObject::ClearProData(int32_t both) {
  proData.clear();
  if (both != 0) savedProData.clear();
}

// The caller keeps its own note: the rows get the pool's copy.
void CDrawingObject::AddProData(const PRODATA& record) {
  PRODATA row = record;
  if (record.info != nullptr) {
    if (!hostStrings) hostStrings = std::make_shared<HostStringPool>();
    row.info = const_cast<LPWSTR>(hostStrings->Intern(record.info));
  }
  proData.push_back(row);
  savedProData.push_back(row);
}

void CDrawingObject::ResetProData() { proData = savedProData; }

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
