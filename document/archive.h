// Buffered reading or writing of an open file, with the length-prefixed
// string form of the design files' older binary streams.
//
// String form, all integers little-endian: a Unicode string starts with the
// byte 0xFF and the word 0xFFFE; then the length in characters: one byte when
// below 255; else 0xFF and a word when below 0xFFFE; else 0xFF, the word
// 0xFFFF and a double word when below 0xFFFFFFFF; else 0xFF, 0xFFFF,
// 0xFFFFFFFF and a 64-bit length; then the UTF-16LE code units. Reading also
// accepts the form without the marker, whose characters are single bytes in
// the ANSI code page (GBK).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CArchive {
 public:
  enum Mode { load, store };

  // Works on the open file descriptor `file`, which it neither owns nor
  // closes.
  CArchive(int file, Mode mode);
  // Gives back or writes out what is buffered; write errors at this point
  // cannot be reported, so a writer that must know calls Close first.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  // The file descriptor, -1 once closed.
  int GetFile() const { return file_; }
  bool IsStoring() const { return mode_ == store; }

  // Raw bytes. Read returns fewer than asked only at the end of the file.
  void Write(const void* data, size_t count);
  size_t Read(void* out, size_t count);
  // Appends the bytes up to and including the next line feed or carriage
  // return (or up to the end of the file), but no more than `maxBytes`
  // (more than 0), to `line`; false when none was left.
  bool ReadLineBytes(std::string& line, size_t maxBytes);

  // Storing: writes the buffer out. Loading: gives back the bytes read ahead
  // but not consumed, so that the file position is the logical position.
  void Flush();
  // Flushes and detaches from the file.
  void Close();

  void WriteString(std::wstring_view text);
  // Raises CArchiveException(endOfFile) when the string runs past the end of
  // the file; the string's bytes are read as they come, so a length that the
  // file cannot hold never sizes an allocation.
  void ReadString(std::wstring& text);

 private:
  static constexpr size_t kBufferSize = 4096;

  bool WritePending();
  void GiveBackUnread();
  void ReadExactly(void* out, size_t count);
  uint64_t ReadUnsigned(size_t size);
  void WriteUnsigned(uint64_t value, size_t size);
  uint64_t ReadStringLength(size_t& charSize);
  void WriteStringLength(uint64_t length);

  int file_;
  Mode mode_;
  std::vector<char> buffer_;
  // Loading: the unread bytes are buffer_[begin_, end_). Storing: the bytes
  // not yet written are buffer_[0, end_).
  size_t begin_ = 0;
  size_t end_ = 0;
};
