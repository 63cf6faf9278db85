#include "schematic/doc_resource.h"

#include <algorithm>
#include <cstdint>

#include "document/stream_values.h"

CDocResource::~CDocResource() {
  // Unlinks the successors one by one, so that a long list does not unwind
  // through one destructor call per entry.
  std::unique_ptr<CDocResource> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

int16_t CDocResource::FindOrAdd(std::unique_ptr<CDocResource> candidate, int16_t newFileIndex) {
  int nextIndex = 0;
  CDocResource* last = this;
  for (CDocResource* entry = this; entry != nullptr; entry = entry->next.get()) {
    if (entry->fileIndex == -1 && entry->Equals(*candidate)) {
      entry->fileIndex = newFileIndex;
      return entry->index;
    }
    nextIndex = std::max(nextIndex, entry->index + 1);
    last = entry;
  }
  if (nextIndex > INT16_MAX) return 0;
  candidate->index = static_cast<int16_t>(nextIndex);
  candidate->fileIndex = newFileIndex;
  last->next = std::move(candidate);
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
  for (const CDocResource* entry = this; entry != nullptr; entry = entry->next.get())
    if (entry->index == wanted) return *entry;
  return *this;
}

int16_t CDocResource::MapFileIndex(int16_t storedIndex) const {
  int16_t mapped = 0;
  for (const CDocResource* entry = this; entry != nullptr; entry = entry->next.get())
    if (entry->fileIndex == storedIndex) mapped = entry->index;
  return mapped;
}

void CDocResource::Untag() {
  for (CDocResource* entry = this; entry != nullptr; entry = entry->next.get())
    entry->fileIndex = -1;
}

void CDocResource::MarkUsed(int16_t wanted) {
  for (CDocResource* entry = this; entry != nullptr; entry = entry->next.get()) {
    if (entry->index == wanted) {
      entry->used = 1;
      return;
    }
  }
}
