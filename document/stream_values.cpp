/*
 * Assembles integers byte by byte, lowest byte first, so the result does not depend on the
 * machine's own byte order.
 */
#include "document/stream_values.h"

#include "document/stream.h"

namespace {

template <typename T>
int ReadLittleEndian(CStream& stream, T& value) {
  // Zeroed so that missing high bytes count as 0: a 32-bit read that gets just the bytes 34 12
  // gives 0x1234.
  uint8_t bytes[sizeof(T)] = {};
  const int got = stream.Read(bytes, static_cast<int>(sizeof(T)));
  uint64_t assembled = 0;
  for (size_t i = 0; i < sizeof(T); ++i) assembled |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  value = static_cast<T>(assembled);
  return got;
}

}  // namespace

int ReadStreamUInt16(CStream& stream, uint16_t& value) { return ReadLittleEndian(stream, value); }
int ReadStreamInt32(CStream& stream, int32_t& value) { return ReadLittleEndian(stream, value); }
int ReadStreamUInt32(CStream& stream, uint32_t& value) { return ReadLittleEndian(stream, value); }

int ReadStreamPoint(CStream& stream, Point& point) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  const int got = ReadStreamInt32(stream, y);
  point = {static_cast<double>(x), static_cast<double>(y)};
  return got;
}
