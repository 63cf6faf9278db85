// The stream over a growable byte array that the memory and the clipboard
// streams share. Writing appends at the end and never touches the read
// position; reading starts at 0 and Close rewinds it.
//
// String form: an int32 count of UTF-16 code units, then the units, two
// bytes each, all little-endian.
#pragma once

#include <cstdint>
#include <vector>

#include "document/stream.h"

class CByteArrayStream : public CStream {
 public:
  void Flush() override;
  void Close() override;
  void Write(const void* data, int count) override;
  int Read(void* out, int count) override;
  void Seek(int position) override;
  int GetPosition() override;
  uint64_t GetLength() override;
  void WriteString(const std::wstring& text) override;
  // Accepts a count of 1 to 65536 units and ends the string at the first
  // NUL unit; any other count, or fewer than 4 count bytes, gives an empty
  // string (the count bytes stay consumed).
  void ReadString(std::wstring& text) override;

 protected:
  // The array grows by at least this much whenever it needs room.
  static constexpr size_t kGrowth = 8192;

  CByteArrayStream() = default;

  std::vector<uint8_t> bytes;
  int64_t readPosition = 0;
};
