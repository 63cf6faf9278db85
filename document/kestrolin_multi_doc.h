// The design document: the sheets of a design file (".dsn") and the index
// of the active one. It writes the design file as one "KestrolinSheets"
// element holding a "Kestrolin" element per sheet, and reads that form or a
// single "Kestrolin" sheet element.
#pragma once

#include <memory>
#include <vector>

#include "document/multi_sheet_doc.h"

class CKestrolinDoc;
class CStream;
class CXMLWriter;

class CKestrolinMultiDoc : public CMultiSheetDoc {
 public:
  explicit CKestrolinMultiDoc(IDocumentShell* shell = nullptr);
  ~CKestrolinMultiDoc() override;

  // A design of one new sheet.
  bool OnNewDocument() override;
  bool Serialize(CArchive& archive) override;
  int GetSheetCount() const override;
  void SetActiveSheetIndex(int index) override;
  int GetActiveSheetIndex() const override;
  CKestrolinDoc* GetSheet(int index) const override;

  // Reads a design file's content into new sheets appended to this
  // document; a file in the older binary form of one sheet becomes one
  // sheet. True when it read the design; false for a root the design
  // file has not, a single sheet without objects, a design without sheets,
  // or a sheet element with an error: the sheets read up to that error are
  // kept (`LoadedWithErrors`), and no later sheet is read. XML errors
  // outside the sheet elements propagate.
  bool LoadDesign(CStream& stream);
  bool LoadedWithErrors() const { return loadedWithErrors; }
  // The comment naming the program and the sheets, each in full. False when
  // an XML or file error stopped the writing (reported).
  bool WriteDesignXml(CXMLWriter& writer);
  // The selected objects of the first sheet as a sheet element with the
  // resources they use and the origin, without name, details, options and
  // symbol definitions.
  void WriteSelectionXml(CXMLWriter& writer);

  std::vector<std::unique_ptr<CKestrolinDoc>> sheets;
  int activeSheet = 0;

 private:
  // Stores the design: the declaration and WriteDesignXml, after clearing
  // the used marks of the resource tables so that only what the objects use
  // is written.
  bool StoreDesign(CStream& stream);

  bool loadedWithErrors = false;
};
