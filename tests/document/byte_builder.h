// Little-endian bytes of the older binary streams, built field by field.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/stream_memory.h"

namespace testing_support {

class ByteBuilder {
 public:
  ByteBuilder& Byte(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ByteBuilder& UInt16(uint16_t v) {
    return Byte(static_cast<uint8_t>(v)).Byte(static_cast<uint8_t>(v >> 8));
  }
  ByteBuilder& Int32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    return UInt16(static_cast<uint16_t>(u)).UInt16(static_cast<uint16_t>(u >> 16));
  }
  ByteBuilder& Double(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return Int32(static_cast<int32_t>(bits)).Int32(static_cast<int32_t>(bits >> 32));
  }
  // The memory streams' string form: a 32-bit count of UTF-16 units, then
  // the units (ASCII text only).
  ByteBuilder& MemoryString(const std::string& text) {
    Int32(static_cast<int32_t>(text.size()));
    for (char c : text) UInt16(static_cast<uint8_t>(c));
    return *this;
  }
  // The files' short string form: a length byte, then one byte per
  // character.
  ByteBuilder& ArchiveString(const std::string& text) {
    Byte(static_cast<uint8_t>(text.size()));
    return Raw(text);
  }
  // The header of the older binary streams in the memory streams' form.
  ByteBuilder& LegacyHeader(uint8_t version = 6, uint16_t magic = 3162) {
    return MemoryString("Quorvelix").Byte(version).UInt16(magic);
  }
  ByteBuilder& Raw(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  ByteBuilder& Append(const ByteBuilder& other) {
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    return *this;
  }

  // A memory stream holding the bytes, read from the start.
  void WriteTo(CStreamMemory& stream) const {
    stream.Write(bytes.data(), static_cast<int>(bytes.size()));
  }

  std::vector<uint8_t> bytes;
};

}  // namespace testing_support
