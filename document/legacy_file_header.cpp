/*
 * Reads the three header fields in stream order and judges them separately, so that a caller can
 * probe a stream for the older format.
 */
#include "document/legacy_file_header.h"

#include "document/archive_exception.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "schematic/word_lists.h"

LegacyFileHeader::LegacyFileHeader()
    : signature(LegacySignatureWord), version(kVersion), magic(kMagic) {}

bool LegacyFileHeader::Read(CStream& stream) {
  try {
    stream.ReadString(signature);
  } catch (const CArchiveException& error) {
    // A file's string form raises at its end; a memory stream's reads short.
    if (error.cause() != CArchiveException::endOfFile) throw;
    return false;
  }
  // The version byte has to be consumed first, since the magic number follows it.
  return stream.Read(&version, 1) == 1 && ReadStreamUInt16(stream, magic) == 2;
}

bool LegacyFileHeader::IsReadable() const {
  // Version 6 and lower ones pass; 7 does not.
  return signature == LegacySignatureWord && magic == kMagic && version <= kVersion;
}

bool HasLegacyHeader(CStream& stream) {
  const int start = stream.GetPosition();
  LegacyFileHeader header;
  const bool readable = header.Read(stream) && header.IsReadable();
  // Runs after a failed read as well.
  stream.Seek(start);
  return readable;
}
