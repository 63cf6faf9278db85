/*
 * Keeps a table as a linked list that owns its entries, beside an index that answers Resolve
 * without a walk. Adding an entry walks the list to merge or append, and an appended entry goes
 * into both. Loading a list untags the table first, so that MapFileIndex then translates only the
 * indexes claimed since.
 */
#include "schematic/doc_resource.h"

#include <algorithm>
#include <cstdint>

#include "document/stream_values.h"
#include "schematic/resource_index.h"

CDocResource::CDocResource() = default;

CDocResource::~CDocResource() {
  // Unlinks the successors one by one, so that a long list does not unwind
  // through one destructor call per entry.
  RemoveEntries();
}

void CDocResource::RemoveEntries() {
  // Each entry's successor is moved out before the entry is deleted, so its destructor finds no
  // tail.
  std::unique_ptr<CDocResource> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
  sharedByIndex.store(nullptr, std::memory_order_relaxed);
  byIndex.reset();
}

int16_t CDocResource::FindOrAdd(std::unique_ptr<CDocResource> candidate, int16_t newFileIndex) {
  int nextIndex = 0;
  CDocResource* last = this;
  for (CDocResource* entry = this; entry != nullptr; entry = entry->next.get()) {
    if (entry->fileIndex == -1 && entry->Equals(*candidate)) {
      entry->fileIndex = newFileIndex;
      return entry->index;
    }
    // One above the highest index so far: 0, 1 and 2 give 3.
    nextIndex = std::max(nextIndex, entry->index + 1);
    last = entry;
  }
  // Counted as int, so that 32768 is caught here before the cast would wrap it.
  if (nextIndex > INT16_MAX) return 0;
  candidate->index = static_cast<int16_t>(nextIndex);
  candidate->fileIndex = newFileIndex;
  if (byIndex == nullptr) {
    byIndex = std::make_unique<ResourceIndex>();
    // The head goes in before the pointer is published, so a thread that acquires it finds the
    // head entered.
    byIndex->Add(*this);
    sharedByIndex.store(byIndex.get(), std::memory_order_release);
  }
  last->next = std::move(candidate);
  // The move left the candidate null; the list now owns the entry.
  byIndex->Add(*last->next);
  return last->next->index;
}

int16_t CDocResource::FindUntagged(const CDocResource& candidate) const {
  for (const CDocResource* entry = this; entry != nullptr; entry = entry->next.get()) {
    if (entry->fileIndex == -1 && entry->Equals(candidate)) return entry->index;
  }
  return -1;
}

void CDocResource::LoadIndexList(CKestrolinDoc* sheet, CStream& stream) {
  Untag();
  uint16_t count = 0;
  if (ReadStreamUInt16(stream, count) < 2) return;
  for (uint16_t i = 0; i < count; ++i) {
    uint16_t storedIndex = 0;
    if (ReadStreamUInt16(stream, storedIndex) < 2) return;
    LoadBinary(sheet, stream, static_cast<int16_t>(storedIndex));
  }
}

CDocResource& CDocResource::Resolve(int16_t wanted) {
  return const_cast<CDocResource&>(static_cast<const CDocResource*>(this)->Resolve(wanted));
}

const CDocResource& CDocResource::Resolve(int16_t wanted) const {
  const ResourceIndex* entries = sharedByIndex.load(std::memory_order_acquire);
  // A head that never had successors has no index, and answers for every number.
  const CDocResource* found = entries != nullptr ? entries->Find(wanted) : nullptr;
  return found != nullptr ? *found : *this;
}

int16_t CDocResource::MapFileIndex(int16_t storedIndex) const {
  int16_t mapped = 0;
  // No early exit: a later match replaces an earlier one.
  for (const CDocResource* entry = this; entry != nullptr; entry = entry->next.get())
    if (entry->fileIndex == storedIndex) mapped = entry->index;
  return mapped;
}

void CDocResource::Untag() {
  for (CDocResource* entry = this; entry != nullptr; entry = entry->next.get())
    entry->fileIndex = -1;
}

void CDocResource::MarkUsed(int16_t wanted) {
  CDocResource& entry = Resolve(wanted);
  // Resolve falls back to the head, which an unknown index must not mark.
  if (entry.index == wanted) entry.used = 1;
}
