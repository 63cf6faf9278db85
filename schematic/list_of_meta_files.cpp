/*
 * Loads pictures into the picture table, writes them out and adds new ones. Both loaders collect
 * the bytes first, let EntryFor wrap them in an entry of the right picture kind, and pass that
 * entry to FindOrAdd; the object they are called on keeps its own picture.
 */
#include "schematic/list_of_meta_files.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_children.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"

namespace {

// The bytes a binary entry announces, read as far as the stream has them:
// the count never sizes an allocation by itself.
std::vector<uint8_t> ReadAnnounced(CStream& stream, uint32_t count) {
  // A count of 150000 is read as 65536, 65536 and 18928 bytes; a huge count on a short stream
  // costs at most one chunk more than the data present.
  constexpr uint32_t kChunk = 64 * 1024;
  std::vector<uint8_t> bytes;
  while (count > 0) {
    const uint32_t wanted = std::min(count, kChunk);
    const size_t had = bytes.size();
    bytes.resize(had + wanted);
    const int got = stream.Read(bytes.data() + had, static_cast<int>(wanted));
    // Cuts off the part of the chunk that was not delivered; a negative result counts as no bytes.
    bytes.resize(had + static_cast<size_t>(std::max(got, 0)));
    if (got < static_cast<int>(wanted)) break;
    count -= wanted;
  }
  return bytes;
}

std::unique_ptr<ListOfMetaFiles> EntryFor(const std::wstring& typeName, std::vector<uint8_t> bytes) {
  auto entry = std::make_unique<ListOfMetaFiles>();
  // The result is used without a null test, so CreateForType has to return a picture for every
  // type name.
  entry->picture = CSheetImage::CreateForType(typeName);
  entry->picture->SetData(std::move(bytes));
  return entry;
}

}  // namespace

bool ListOfMetaFiles::Equals(const CDocResource& other) const {
  // This compares pointers, not bytes: two loads of the same data stay separate entries, while two
  // entries without a picture are equal.
  return picture == static_cast<const ListOfMetaFiles&>(other).picture;
}

void ListOfMetaFiles::WriteXml(CKestrolinDoc*, CXMLWriter& writer) const {
  if (!picture) return;
  writer.AddAttribute(L"type", picture->GetTypeName());
  const std::vector<uint8_t>& bytes = picture->GetData();
  writer.WriteBinary(bytes.data(), bytes.size());
}

void ListOfMetaFiles::LoadBinary(CKestrolinDoc*, CStream& stream, int16_t storedIndex) {
  uint32_t count = 0;
  ReadStreamUInt32(stream, count);
  FindOrAdd(EntryFor(L"", ReadAnnounced(stream, count)), storedIndex);
}

void ListOfMetaFiles::LoadXml(CKestrolinDoc*, CXMLReader& reader) {
  int16_t id = -1;
  ReadXmlShortAttribute(reader, L"id", id);
  std::wstring typeName;
  ReadXmlStringAttribute(reader, L"type", typeName);
  // Stays empty without a UUENCODE child, and the entry is added all the same; with several such
  // children the last one counts.
  std::vector<uint8_t> bytes;
  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name == L"UUENCODE") bytes = reader.ReadBinary(UINT_MAX);
  });
  FindOrAdd(EntryFor(typeName, std::move(bytes)), id);
}

int16_t AddPicture(ListOfMetaFiles& head, std::unique_ptr<CSheetImage> picture) {
  auto entry = std::make_unique<ListOfMetaFiles>();
  entry->picture = std::move(picture);
  return head.FindOrAdd(std::move(entry), -1);
}
