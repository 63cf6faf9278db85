// The working document that carries one library symbol between a library
// and the editors: it reads the symbol's stored drawing into part sheets,
// lets its caller change the parts, and stores the symbol back. It lives for
// one operation of its caller and is never shown in a window.
//
// A symbol is stored multi-sheet (a "KestrolinSheets" element with one
// "Kestrolin" sheet per part) or single-sheet (one "Kestrolin" sheet whose
// pins name their parts); an older binary drawing reads as one sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_symbol_doc.h"
#include "document/multi_sheet_doc.h"
#include "library/library_store_name_set.h"

class CLibraryStore;
class CStream;
class CXMLReader;
class CXMLWriter;
class ISymbolDocHost;

class CKestrolinMultiSymbolDoc : public CMultiSheetDoc {
 public:
  // Copies `set` and reads its drawing from the set's library: with no
  // drawing stored, one empty part sheet. `host` may be null: the document
  // then cannot ask the user anything. XML errors outside the sheet
  // elements propagate.
  CKestrolinMultiSymbolDoc(CLibraryStore* library, CLibraryStoreNameSet& set,
                           ISymbolDocHost* host = nullptr);
  ~CKestrolinMultiSymbolDoc() override;

  // Replaces the part sheets with the drawing in `stream` (at its position):
  // an older binary sheet, a "KestrolinSheets" element or a "Kestrolin"
  // element. False, with the part sheets unchanged, for any other content.
  bool ReadDrawing(CStream& stream);
  // Reads the element whose start tag the reader returned: each "Kestrolin"
  // child a part sheet (`multi`), or the element itself as the one sheet.
  // False when a sheet could not be read; the reader then stopped there.
  bool ReadParts(CXMLReader& reader, bool multi);
  // The symbol's drawing as it is stored in a library.
  void WriteXml(CXMLWriter& writer);
  // Makes a single-sheet symbol multi-sheet without changing what any part
  // shows: part k's sheet holds the drawing's objects other than pins and the
  // pins of part k.
  void SplitIntoPartSheets();
  // The component attribute editor, whose OK stores the symbol. False when
  // the user cancelled (nothing stored; also after a store that failed) or
  // without a host.
  bool SaveToLibrary();
  // Stores the symbol into its library as it is, without the editor. False
  // when there is no library or the store failed (reported).
  bool StoreToLibrary();
  // True when the document may close: unmodified, or the user answered No,
  // or Yes and the save succeeded.
  bool CanCloseFrame();
  bool IsCurrentObject(const void* pointer) const { return pointer == library; }

  int GetSheetCount() const override;
  void SetActiveSheetIndex(int index) override;
  int GetActiveSheetIndex() const override;
  // "Part A" for part 0, "Part B" for part 1 and so on.
  std::wstring GetSheetName(int index) const;
  // Single-sheet: the one sheet for every index. Multi-sheet: the part
  // sheet, or null outside the parts.
  CKestrolinDoc* GetSheet(int index) const override;

  // Set by callers before storing.
  int editorMode = 0;
  bool multiSheet = true;
  std::vector<std::unique_ptr<CKestrolinSymbolDoc>> partSheets;
  CLibraryStore* library;
  // The document's own copy of the symbol's names; its SymbolID says which
  // symbol a store replaces.
  CLibraryStoreNameSet nameSet;
  int partCount = 0;
  // The part a multi-sheet caller works on.
  int activePart = 0;
  // A sheet of another document whose selection WriteXml writes in place
  // of the active part while `writeSelection` is set.
  CKestrolinDoc* sourceSheet = nullptr;
  bool writeSelection = false;

 private:
  std::unique_ptr<CKestrolinSymbolDoc> NewPartSheet();

  ISymbolDocHost* host;
};
