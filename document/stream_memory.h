// A stream over a growable byte array: a symbol's XML on its way to and from
// the library's database, and the scratch text of the equality tests that
// compare objects by their XML.
#pragma once

#include <cstdint>
#include <vector>

#include "document/byte_array_stream.h"

class CStreamMemory : public CByteArrayStream {
 public:
  // The bytes written so far.
  virtual const std::vector<uint8_t>& GetBuffer() const;
  // Same size and the same bytes.
  virtual bool IsEqual(const CStreamMemory& other) const;
  virtual bool IsDifferent(const CStreamMemory& other) const;
};
