/*
 * Lends out its bytes, and replaces them whole with reading back at the start.
 */
#include "document/stream_clipboard.h"

const std::vector<uint8_t>& CStreamClipboard::GetBytes() const { return bytes; }

void CStreamClipboard::SetBytes(const void* data, size_t size) {
  const uint8_t* in = static_cast<const uint8_t*>(data);
  bytes.assign(in, in + size);
  readPosition = 0;
}
