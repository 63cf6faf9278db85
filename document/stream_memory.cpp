/*
 * Compares two streams by size and then by content, testing for empty first because memcmp must
 * not be given a null pointer.
 */
#include "document/stream_memory.h"

#include <cstring>

const std::vector<uint8_t>& CStreamMemory::GetBuffer() const { return bytes; }

bool CStreamMemory::IsEqual(const CStreamMemory& other) const {
  return bytes.size() == other.bytes.size() &&
         (bytes.empty() || std::memcmp(bytes.data(), other.bytes.data(), bytes.size()) == 0);
}

bool CStreamMemory::IsDifferent(const CStreamMemory& other) const { return !IsEqual(other); }
