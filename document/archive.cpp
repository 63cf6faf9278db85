/*
 * Moves bytes between a file descriptor and its callers through one fixed buffer, and builds
 * little-endian integers and length-prefixed strings on top of that. When loading, an empty buffer
 * is refilled from the file and consumed from the front; when storing, bytes collect at the end
 * and go out once the buffer is full. An archive works in one direction only, and a raw read or
 * write in the wrong mode raises std::logic_error. System call failures and truncated data raise
 * CArchiveException. Since loading reads ahead, the descriptor's position matches the logical one
 * only after Flush, Close or destruction.
 */
#include "document/archive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

#include "document/archive_exception.h"
#include "platform/text_convert.h"

namespace {

// Reads errno, so it must be called before another system call can overwrite the failed one's
// code.
[[noreturn]] void RaiseIoError(const char* operation) {
  throw CArchiveException(CArchiveException::ioError,
                          std::string("archive: ") + operation + " failed: " + std::strerror(errno));
}

[[noreturn]] void RaiseEndOfFile() {
  throw CArchiveException(CArchiveException::endOfFile, "archive: unexpected end of file");
}

}  // namespace

CArchive::CArchive(int file, Mode mode) : file_(file), mode_(mode), buffer_(kBufferSize) {}

CArchive::~CArchive() {
  if (file_ < 0) return;
  if (mode_ == store)
    WritePending();
  else
    GiveBackUnread();
}

// Loops because write may accept fewer bytes than it was given. With nothing pending it makes no
// system call and returns true.
bool CArchive::WritePending() {
  size_t done = 0;
  while (done < end_) {
    ssize_t n = ::write(file_, buffer_.data() + done, end_ - done);
    // A signal interrupted the call before any byte was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  end_ = 0;
  return true;
}

void CArchive::GiveBackUnread() {
  // After a 4096-byte refill of which 100 bytes were used, this seeks by -3996. The cast comes
  // before the minus because negating an unsigned size_t would give a huge positive number.
  if (end_ > begin_) ::lseek(file_, -static_cast<off_t>(end_ - begin_), SEEK_CUR);
  begin_ = end_ = 0;
}

void CArchive::Write(const void* data, size_t count) {
  if (mode_ != store) throw std::logic_error("CArchive::Write on a loading archive");
  const char* bytes = static_cast<const char*>(data);
  while (count > 0) {
    // A full buffer is written only when another byte needs room. Writing 10,000 bytes into an
    // empty archive makes two writes of 4096 and leaves 1808 pending until a later Write, Flush,
    // Close or the destructor.
    if (end_ == buffer_.size() && !WritePending()) RaiseIoError("write");
    size_t n = std::min(count, buffer_.size() - end_);
    std::memcpy(buffer_.data() + end_, bytes, n);
    end_ += n;
    bytes += n;
    count -= n;
  }
}

size_t CArchive::Read(void* out, size_t count) {
  if (mode_ != load) throw std::logic_error("CArchive::Read on a storing archive");
  char* bytes = static_cast<char*>(out);
  size_t done = 0;
  while (done < count) {
    if (begin_ == end_) {
      ssize_t n = ::read(file_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) RaiseIoError("read");
      // The end of the file is no error here: the caller gets the short count, and ReadExactly
      // turns it into an exception where the bytes are required.
      if (n == 0) break;
      begin_ = 0;
      end_ = static_cast<size_t>(n);
    }
    size_t n = std::min(count - done, end_ - begin_);
    std::memcpy(bytes + done, buffer_.data() + begin_, n);
    begin_ += n;
    done += n;
  }
  return done;
}

// Either terminator ends a line by itself, so "ab\r\n" comes back as "ab\r" and then "\n"; a
// caller that wants CR LF as one line end must join them.
bool CArchive::ReadLineBytes(std::string& line, size_t maxBytes) {
  if (mode_ != load) throw std::logic_error("CArchive::ReadLineBytes on a storing archive");
  size_t count = 0;
  while (count < maxBytes) {
    if (begin_ == end_) {
      ssize_t n = ::read(file_, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) RaiseIoError("read");
      // Bytes before the end of the file count as a last line without terminator; only the call
      // after it returns false.
      if (n == 0) return count > 0;
      begin_ = 0;
      end_ = static_cast<size_t>(n);
    }
    const char* from = buffer_.data() + begin_;
    // The scan stops at the allowance still left, so a line spread over several refills never
    // exceeds maxBytes in total.
    const char* to = buffer_.data() + std::min(end_, begin_ + (maxBytes - count));
    const char* stop = std::find_if(from, to, [](char c) { return c == '\n' || c == '\r'; });
    const bool ended = stop != to;
    if (ended) ++stop;
    line.append(from, stop);
    begin_ += static_cast<size_t>(stop - from);
    count += static_cast<size_t>(stop - from);
    if (ended) return true;
  }
  // The limit was reached without a terminator. The rest of the line stays unread and the next
  // call continues with it.
  return true;
}

void CArchive::Flush() {
  if (mode_ == load) {
    GiveBackUnread();
  } else if (!WritePending()) {
    RaiseIoError("write");
  }
}

void CArchive::Close() {
  if (file_ < 0) return;
  Flush();
  file_ = -1;
}

void CArchive::ReadExactly(void* out, size_t count) {
  if (Read(out, count) != count) RaiseEndOfFile();
}

// `size` may be at most 8, the length of the local array. The last byte is the most significant:
// FE FF read with size 2 gives 0xFFFE.
uint64_t CArchive::ReadUnsigned(size_t size) {
  unsigned char bytes[8];
  ReadExactly(bytes, size);
  uint64_t value = 0;
  for (size_t i = size; i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

void CArchive::WriteUnsigned(uint64_t value, size_t size) {
  unsigned char bytes[8];
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  Write(bytes, size);
}

// The largest value of each width is an escape to the next wider one. FF FE FF 05 is a Unicode
// string of 5 units, while FF 2C 01 has no marker and means 300 single-byte characters.
uint64_t CArchive::ReadStringLength(size_t& charSize) {
  charSize = 1;
  uint64_t length = ReadUnsigned(1);
  if (length < 0xFF) return length;
  length = ReadUnsigned(2);
  if (length == 0xFFFE) {
    // The Unicode marker: the length follows in the same escaped form.
    charSize = 2;
    length = ReadUnsigned(1);
    if (length < 0xFF) return length;
    length = ReadUnsigned(2);
  }
  if (length < 0xFFFF) return length;
  length = ReadUnsigned(4);
  if (length < 0xFFFFFFFF) return length;
  return ReadUnsigned(8);
}

// A length of 300 is written as FF FE FF FF 2C 01. The word form ends below 0xFFFE, so a length
// word never equals the marker or the escape to the double word.
void CArchive::WriteStringLength(uint64_t length) {
  WriteUnsigned(0xFF, 1);
  WriteUnsigned(0xFFFE, 2);
  if (length < 0xFF) {
    WriteUnsigned(length, 1);
  } else if (length < 0xFFFE) {
    WriteUnsigned(0xFF, 1);
    WriteUnsigned(length, 2);
  } else if (length < 0xFFFFFFFF) {
    WriteUnsigned(0xFF, 1);
    WriteUnsigned(0xFFFF, 2);
    WriteUnsigned(length, 4);
  } else {
    WriteUnsigned(0xFF, 1);
    WriteUnsigned(0xFFFF, 2);
    WriteUnsigned(0xFFFFFFFF, 4);
    WriteUnsigned(length, 8);
  }
}

void CArchive::WriteString(std::wstring_view text) {
  const std::string units = platform::WideToUtf16Le(text);
  // The length counts UTF-16 units, not characters: one outside the basic plane takes a surrogate
  // pair and counts as 2.
  WriteStringLength(units.size() / 2);
  Write(units.data(), units.size());
}

// `text` is assigned only after all bytes have arrived, so it keeps its old value when the string
// is cut short.
void CArchive::ReadString(std::wstring& text) {
  size_t charSize = 1;
  uint64_t length = ReadStringLength(charSize);
  // Without this test, doubling a huge length would wrap around to a small byte count and the
  // string would be misread.
  if (length > UINT64_MAX / charSize) RaiseEndOfFile();
  uint64_t remaining = length * charSize;
  // Read in pieces so that memory grows only with bytes the file really has.
  constexpr size_t kPiece = 65536;
  std::string bytes;
  while (remaining > 0) {
    size_t piece = static_cast<size_t>(std::min<uint64_t>(remaining, kPiece));
    size_t old = bytes.size();
    bytes.resize(old + piece);
    ReadExactly(bytes.data() + old, piece);
    remaining -= piece;
  }
  text = charSize == 2 ? platform::Utf16LeToWideLenient(bytes) : platform::GbkToWideLenient(bytes);
}
