// A sequential byte stream with a movable position: what every reader and
// writer of design data works on. The XML writer only writes, the XML reader
// only reads, and the older binary readers also read strings, ask for the
// position and seek back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CStream {
 public:
  virtual ~CStream() = default;

  // Pushes buffered bytes to the medium.
  virtual void Flush() = 0;
  // Ends the use of the stream.
  virtual void Close() = 0;
  // Every kind answers 0; the component library asks it of the symbol-data
  // streams it opens.
  virtual int GetStreamFlags() { return 0; }
  // Appends `count` bytes.
  virtual void Write(const void* data, int count) = 0;
  // Copies at most `count` bytes to `out`; returns how many, 0 at the end.
  virtual int Read(void* out, int count) = 0;
  // Appends to `line` the bytes up to and including the next line feed or
  // carriage return, or up to the end, but no more than `maxBytes` (more
  // than 0); false when no byte was left. Kinds that buffer find the line
  // end in their buffer.
  virtual bool ReadLineBytes(std::string& line, size_t maxBytes) {
    char byte;
    size_t count = 0;
    while (count < maxBytes && Read(&byte, 1) == 1) {
      ++count;
      line.push_back(byte);
      if (byte == '\n' || byte == '\r') break;
    }
    return count > 0;
  }
  // The stream's length in bytes where its medium tells it; 0 where it does
  // not (a /proc file reports no size and may read on without end).
  virtual uint64_t GetLength() { return 0; }
  // Moves the read position to an absolute byte offset.
  virtual void Seek(int position) = 0;
  // The current byte offset.
  virtual int GetPosition() = 0;
  // A length-prefixed string, in the form of the stream's kind.
  virtual void WriteString(const std::wstring& text) = 0;
  virtual void ReadString(std::wstring& text) = 0;

 protected:
  CStream() = default;
  CStream(const CStream&) = default;
  CStream& operator=(const CStream&) = default;
};
