// The header that opens the older binary sheet and symbol streams: the
// signature word in the stream's string form, a version byte and a 16-bit
// magic number.
#pragma once

#include <cstdint>
#include <string>

class CStream;

struct LegacyFileHeader {
  static constexpr uint8_t kVersion = 6;
  static constexpr uint16_t kMagic = 3162;

  // The header this program's version of the format has.
  LegacyFileHeader();

  // Reads the three fields at the stream's position. False when the stream
  // ends before them: a stream that short holds no older sheet.
  bool Read(CStream& stream);
  // The signature exactly, the magic number and a version up to kVersion.
  bool IsReadable() const;

  std::wstring signature;
  uint8_t version;
  uint16_t magic;
};

// Whether the stream holds a readable header at its position, which it is
// left at.
bool HasLegacyHeader(CStream& stream);
