// The picture table: pictures placed on sheets (PNG and JPEG bitmaps,
// enhanced metafiles), each owned by its entry. An entry equals only an entry
// holding the same picture object, so every added picture gets its own index.
#pragma once

#include <memory>

#include "schematic/doc_resource.h"
#include "schematic/sheet_image.h"

class ListOfMetaFiles : public CDocResource {
 public:
  bool Equals(const CDocResource& other) const override;
  // The attribute `type` (the picture kind's name) and a UUENCODE child
  // with the picture's bytes; nothing for an entry without a picture.
  void WriteXml(CKestrolinDoc* sheet, CXMLWriter& writer) const override;
  // A 32-bit byte count, then that many bytes of an enhanced metafile.
  void LoadBinary(CKestrolinDoc* sheet, CStream& stream, int16_t storedIndex) override;
  // "PNG" and "JPEG" make bitmap pictures, any other type (none included) a
  // metafile; the picture takes the bytes of the UUENCODE child.
  void LoadXml(CKestrolinDoc* sheet, CXMLReader& reader) override;

  // Null in the head.
  std::unique_ptr<CSheetImage> picture;
};

// Adds an entry holding `picture`, untagged; answers its index.
int16_t AddPicture(ListOfMetaFiles& head, std::unique_ptr<CSheetImage> picture);
