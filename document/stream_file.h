// A stream over a CArchive: the design document's files and the symbol
// library's XML export and import.
#pragma once

#include <memory>

#include "document/archive.h"
#include "document/stream.h"

class CStreamFile : public CStream {
 public:
  // Over an archive that stays the caller's: it is left open on destruction.
  explicit CStreamFile(CArchive& archive);
  // Over an archive the stream owns and deletes (which closes it).
  explicit CStreamFile(std::unique_ptr<CArchive> archive);

  void Flush() override;
  void Close() override;
  void Write(const void* data, int count) override;
  int Read(void* out, int count) override;
  bool ReadLineBytes(std::string& line, size_t maxBytes) override;
  void Seek(int position) override;
  int GetPosition() override;
  // The size of a regular file; 0 for anything else.
  uint64_t GetLength() override;
  void WriteString(const std::wstring& text) override;
  // Raises CArchiveException(endOfFile) when the string runs past the end.
  void ReadString(std::wstring& text) override;

 private:
  std::unique_ptr<CArchive> ownedArchive;
  CArchive* archive;
};
