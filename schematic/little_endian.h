// Little-endian fields of the binary picture formats (BMP, enhanced metafile).
// Callers check the bounds before they read.
#pragma once

#include <cstdint>
#include <cstring>

inline uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

inline uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline int16_t ReadI16(const uint8_t* p) { return int16_t(ReadU16(p)); }
inline int32_t ReadI32(const uint8_t* p) { return int32_t(ReadU32(p)); }

inline float ReadF32(const uint8_t* p) {
  const uint32_t bits = ReadU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
