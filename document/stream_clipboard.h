// The byte-array stream that carries a selection to and from the clipboard:
// "copy" writes the selection's XML into it and hands its bytes to the
// clipboard; "paste" fills it with the clipboard's bytes and reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/byte_array_stream.h"

class CStreamClipboard : public CByteArrayStream {
 public:
  // The bytes to put on the clipboard.
  const std::vector<uint8_t>& GetBytes() const;
  // Replaces the contents with the clipboard's bytes, to be read from the
  // start.
  void SetBytes(const void* data, size_t size);
};
