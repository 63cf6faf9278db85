/*
 * Keeps a stream's content in a growing byte vector, with strings layered on the raw Write and
 * Read. Writes go to the end whatever the read position is, so data can be read back without a
 * seek after writing. Reads return what is left instead of failing, and ReadString relies on those
 * short counts to detect truncated input.
 */
#include "document/byte_array_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/text_convert.h"

void CByteArrayStream::Flush() {}

void CByteArrayStream::Close() {
  Flush();
  readPosition = 0;
}

void CByteArrayStream::Write(const void* data, int count) {
  if (count <= 0) return;
  const size_t needed = bytes.size() + static_cast<size_t>(count);
  // With capacity 8192 and 8200 bytes needed, the new capacity is 16384; from 100,000 it doubles
  // to 200,000.
  if (needed > bytes.capacity()) {
    // At least one growth step, and doubling for large arrays, so that a
    // document of many megabytes is not copied over and over.
    bytes.reserve(std::max({needed, bytes.capacity() + kGrowth, bytes.capacity() * 2}));
  }
  const uint8_t* in = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), in, in + count);
}

int CByteArrayStream::Read(void* out, int count) {
  const int64_t size = static_cast<int64_t>(bytes.size());
  // Seek stores its argument unchecked, so a negative position or one past the end is caught here
  // and reads nothing.
  if (count <= 0 || readPosition < 0 || readPosition >= size) return 0;
  const int n = static_cast<int>(std::min<int64_t>(count, size - readPosition));
  std::memcpy(out, bytes.data() + readPosition, static_cast<size_t>(n));
  readPosition += n;
  return n;
}

void CByteArrayStream::Seek(int position) { readPosition = position; }

int CByteArrayStream::GetPosition() { return static_cast<int>(static_cast<uint32_t>(readPosition)); }

void CByteArrayStream::WriteString(const std::wstring& text) {
  const std::string units = platform::WideToUtf16Le(text);
  const uint32_t count = static_cast<uint32_t>(units.size() / 2);
  const uint8_t prefix[4] = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                             static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
  Write(prefix, 4);
  Write(units.data(), static_cast<int>(units.size()));
}

void CByteArrayStream::ReadString(std::wstring& text) {
  constexpr int32_t kMaxUnits = 0x10000;
  text.clear();
  uint8_t prefix[4];
  if (Read(prefix, 4) < 4) return;
  const int32_t count = static_cast<int32_t>(static_cast<uint32_t>(prefix[0]) | prefix[1] << 8 |
                                             prefix[2] << 16 | static_cast<uint32_t>(prefix[3]) << 24);
  if (count < 1 || count > kMaxUnits) return;
  std::string units(static_cast<size_t>(count) * 2, '\0');
  // Keeps only the bytes that were there and drops half a unit: a count of 4 with 5 bytes left
  // gives 2 units.
  units.resize(static_cast<size_t>(Read(units.data(), count * 2)) & ~size_t{1});
  for (size_t i = 0; i < units.size(); i += 2) {
    // Both bytes of a unit must be zero, since "A" is stored as 41 00 and has a zero byte itself.
    if (units[i] == 0 && units[i + 1] == 0) {
      units.resize(i);
      break;
    }
  }
  text = platform::Utf16LeToWideLenient(units);
}

uint64_t CByteArrayStream::GetLength() { return bytes.size(); }
