/*
 * Passes stream calls on to an archive, and goes to the archive's file descriptor itself for the
 * position and the size. The methods use the plain pointer; the owning one is filled just when the
 * archive was handed over.
 */
#include "document/stream_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "document/archive_exception.h"

CStreamFile::CStreamFile(CArchive& archive) : archive(&archive) {}

CStreamFile::CStreamFile(std::unique_ptr<CArchive> archive)
    : ownedArchive(std::move(archive)), archive(ownedArchive.get()) {}

void CStreamFile::Flush() { archive->Flush(); }

void CStreamFile::Close() { archive->Close(); }

void CStreamFile::Write(const void* data, int count) {
  if (count > 0) archive->Write(data, static_cast<size_t>(count));
}

int CStreamFile::Read(void* out, int count) {
  return count > 0 ? static_cast<int>(archive->Read(out, static_cast<size_t>(count))) : 0;
}

bool CStreamFile::ReadLineBytes(std::string& line, size_t maxBytes) {
  return archive->ReadLineBytes(line, maxBytes);
}

void CStreamFile::Seek(int position) {
  // Buffered bytes must reach the file at the old offset before the descriptor moves.
  archive->Flush();
  if (::lseek(archive->GetFile(), position, SEEK_SET) < 0)
    throw CArchiveException(CArchiveException::ioError,
                            std::string("archive: seek failed: ") + std::strerror(errno));
}

int CStreamFile::GetPosition() {
  // The descriptor's offset does not count bytes still buffered, so they are pushed out first.
  archive->Flush();
  return static_cast<int>(::lseek(archive->GetFile(), 0, SEEK_CUR));
}

uint64_t CStreamFile::GetLength() {
  struct stat info {};
  if (::fstat(archive->GetFile(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<uint64_t>(info.st_size);
}

void CStreamFile::WriteString(const std::wstring& text) { archive->WriteString(text); }

void CStreamFile::ReadString(std::wstring& text) { archive->ReadString(text); }
