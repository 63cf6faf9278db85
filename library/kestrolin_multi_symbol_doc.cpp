/*
 * Holds a component's drawing while it is edited, in one of two layouts told apart by multiSheet:
 * a single sheet with the pins of all parts, or one sheet per part. The constructor copies the
 * component's records and reads the stored drawing, whose format decides the layout. WriteXml puts
 * out the same layout, and SplitIntoPartSheets turns the first into the second. Saving goes
 * through the host, which is given StoreToLibrary as a callback. The sheet accessors answer for
 * both layouts, so callers can count in parts.
 */
#include "library/kestrolin_multi_symbol_doc.h"

#include "document/legacy_file_header.h"
#include "document/stream_memory.h"
#include "document/undo_step.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "library/library_store.h"
#include "library/symbol_doc_host.h"
#include "platform/user_messages.h"
#include "schematic/draw_pin.h"
#include "schematic/object_kinds.h"

namespace {

constexpr std::wstring_view kSheetsElement = L"KestrolinSheets";
constexpr std::wstring_view kSheetElement = L"Kestrolin";
// Tells the views of a single-sheet symbol that another part is shown.
constexpr int32_t kPartChangedHint = 100;

}  // namespace

CKestrolinMultiSymbolDoc::CKestrolinMultiSymbolDoc(CLibraryStore* library,
                                                   CLibraryStoreNameSet& set, ISymbolDocHost* host)
    : CMultiSheetDoc(nullptr), library(library), host(host) {
  if (!set.Records.empty()) {
    set.Records[0].OwnerSet = &set;
    set.Records[0].Index = 0;
    SetTitle(L"Symbol - " + set.Records[0].Name);
  }
  // Reading the drawing loads the records' attributes, which the copy must
  // carry: storing a copy without them would erase them from the library.
  std::unique_ptr<CStreamMemory> stream =
      set.Library != nullptr ? set.Library->ReadSymbolStream(&set) : nullptr;
  // When `set` is nameSet itself, the records are already in place.
  if (&set != &nameSet) nameSet.Records = set.Records;
  nameSet.Library = set.Library;
  nameSet.ppp = set.ppp;
  nameSet.DefRotate = set.DefRotate;
  nameSet.SymbolID = set.SymbolID;
  // A component without a stored drawing starts with one new sheet and one part, so that GetSheet
  // has a sheet to return.
  if (stream == nullptr) {
    partSheets.push_back(NewPartSheet());
    partCount = 1;
    return;
  }
  ReadDrawing(*stream);
}

CKestrolinMultiSymbolDoc::~CKestrolinMultiSymbolDoc() = default;

std::unique_ptr<CKestrolinSymbolDoc> CKestrolinMultiSymbolDoc::NewPartSheet() {
  return std::make_unique<CKestrolinSymbolDoc>(this);
}

// Accepts three forms: the binary file, a lone sheet element, and a wrapper element with one sheet
// per part. Any other root returns false before the sheets are touched.
bool CKestrolinMultiSymbolDoc::ReadDrawing(CStream& stream) {
  if (HasLegacyHeader(stream)) {
    auto sheet = NewPartSheet();
    sheet->ReadBinaryFile(stream);
    // One sheet holds every part here, so the number of parts has to be counted from its content.
    partCount = sheet->CountParts();
    partSheets.clear();
    partSheets.push_back(std::move(sheet));
    return true;
  }
  CXMLReader reader(stream);
  std::wstring name;
  if (!reader.ReadTag(name)) return false;
  if (name != kSheetsElement && name != kSheetElement) return false;
  ReadParts(reader, name == kSheetsElement);
  return true;
}

// Expects the reader to have just read the root tag. In the wrapper form each sheet element counts
// as one part and other elements are passed over. A sheet that fails is still kept and counted: an
// error in the second of three leaves two sheets and returns false.
bool CKestrolinMultiSymbolDoc::ReadParts(CXMLReader& reader, bool multi) {
  multiSheet = multi;
  partSheets.clear();
  if (!multi) {
    auto sheet = NewPartSheet();
    bool failed = false;
    sheet->ReadXmlFile(reader, &failed);
    partCount = sheet->CountParts();
    partSheets.push_back(std::move(sheet));
    return !failed;
  }
  partCount = 0;
  reader.EnterElement();
  std::wstring name;
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    if (name != kSheetElement) continue;
    auto sheet = NewPartSheet();
    bool failed = false;
    sheet->ReadXmlFile(reader, &failed);
    partSheets.push_back(std::move(sheet));
    ++partCount;
    // After an error inside a sheet the reader's place in the text is lost.
    if (failed) return false;
  }
  reader.LeaveElement();
  return true;
}

// A single sheet is written without the wrapper, so ReadDrawing takes it back as a single sheet.
// With writeSelection set, the active part is written from sourceSheet instead of its own sheet:
// with part 1 active of three, parts 0 and 2 come from this document and part 1 from sourceSheet,
// or is left out when that is null.
void CKestrolinMultiSymbolDoc::WriteXml(CXMLWriter& writer) {
  if (!multiSheet) {
    if (partSheets.empty()) return;
    CKestrolinSymbolDoc& sheet = *partSheets.front();
    sheet.WriteSheetXml(writer, sheet.ListObjects(false), false, false, true, false);
    sheet.RecordUndo(UndoEntry::kModified, nullptr);
    return;
  }
  writer.OpenTag(kSheetsElement);
  for (size_t i = 0; i < partSheets.size(); ++i) {
    CKestrolinSymbolDoc& sheet = *partSheets[i];
    if (writeSelection && static_cast<int>(i) == GetActiveSheetIndex()) {
      if (sourceSheet != nullptr)
        sourceSheet->WriteSheetXml(writer, sourceSheet->ListObjects(true), false, false, true,
                                   false);
    } else {
      sheet.WriteSheetXml(writer, sheet.ListObjects(false), false, false, true, false);
    }
    sheet.RecordUndo(UndoEntry::kModified, nullptr);
  }
  writer.CloseTag();
}

// Gives each part its own sheet by writing a selection of the single sheet's objects and reading
// it back. A pin goes only to the sheet of its part, while everything else is repeated on each:
// with two parts, a pin of part 1 lands on the second sheet and a line on both. A document that is
// already split, or has no sheets, only gets the flag.
void CKestrolinMultiSymbolDoc::SplitIntoPartSheets() {
  if (multiSheet || partSheets.empty()) {
    multiSheet = true;
    return;
  }
  CKestrolinSymbolDoc& single = *partSheets.front();
  std::vector<std::unique_ptr<CKestrolinSymbolDoc>> parts;
  for (int part = 0; part < partCount; ++part) {
    CKestrolinDoc::ObjectRefs objects;
    for (const CDrawingObject* object : single.ListObjects(false)) {
      const bool pin = object->GetType() == object_kinds::kPin.typeCode;
      if (!pin || static_cast<const CDrawPin*>(object)->part == part) objects.push_back(object);
    }
    // Through the sheet element, so that each part sheet gets the resource
    // entries its objects use.
    CStreamMemory stream;
    {
      // The inner block ends the writer before the reader starts on the same stream.
      CXMLWriter writer(stream);
      // Cleared on every round, or the entries marked for one part would also count as used by the
      // next.
      single.options.ClearResourceUsedMarks();
      single.WriteSheetXml(writer, objects, false, false, true, false);
    }
    CXMLReader reader(stream);
    std::wstring name;
    reader.ReadTag(name);
    auto sheet = NewPartSheet();
    sheet->ReadXmlFile(reader);
    parts.push_back(std::move(sheet));
  }
  // Replaced only after the loop, because `single` refers to a sheet owned by the old list.
  partSheets = std::move(parts);
  multiSheet = true;
}

bool CKestrolinMultiSymbolDoc::SaveToLibrary() {
  // The host gets nameSet with the current part count, cut to its low eight bits. Without a host
  // nothing is saved and the result is false.
  nameSet.ppp = static_cast<uint8_t>(partCount & 0xFF);
  return host != nullptr &&
         host->EditComponent(nameSet, library, editorMode, [this] { return StoreToLibrary(); });
}

bool CKestrolinMultiSymbolDoc::StoreToLibrary() {
  if (library == nullptr) return false;
  nameSet.ppp = static_cast<uint8_t>(partCount & 0xFF);
  // Writing marks the resources the objects use; only those are stored.
  for (const auto& sheet : partSheets) sheet->options.ClearResourceUsedMarks();
  return library->ReplaceSymbol(&nameSet, *this);
}

// Returns whether the frame may close. Yes allows it only if the save succeeds, so a failed or
// abandoned save keeps the changes open; No closes without saving, and Cancel stays.
bool CKestrolinMultiSymbolDoc::CanCloseFrame() {
  if (!IsModified()) return true;
  // Nobody can be asked, and the changes must not be lost unasked.
  if (host == nullptr) return false;
  nameSet.LinkRecords();
  const std::wstring name = nameSet.Records.empty() ? std::wstring() : nameSet.Records[0].Name;
  const int answer = host->Messages().MessageBox(L"是否保存对 " + name + L" 的更改?", L"Kestrolin",
      MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) return SaveToLibrary();
  return true;
}

int CKestrolinMultiSymbolDoc::GetSheetCount() const { return partCount; }

// Split sheets need only the index remembered. A single sheet keeps the shown part in its own
// `extra`, and since the sheet stays the same, its views must be told to show another part.
void CKestrolinMultiSymbolDoc::SetActiveSheetIndex(int index) {
  if (multiSheet) {
    activePart = index;
    return;
  }
  if (partSheets.empty()) return;
  partSheets.front()->extra = index;
  UpdateAllViews(kPartChangedHint, nullptr);
}

int CKestrolinMultiSymbolDoc::GetActiveSheetIndex() const {
  if (multiSheet) return activePart;
  return partSheets.empty() ? 0 : partSheets.front()->extra;
}

// Letters follow the index: 0 gives "Part A" and 2 gives "Part C".
std::wstring CKestrolinMultiSymbolDoc::GetSheetName(int index) const {
  return L"Part " + std::wstring(1, static_cast<wchar_t>(L'A' + index));
}

// In the single layout every index, even one out of range, gives the one shared sheet; split
// sheets give null outside their range.
CKestrolinDoc* CKestrolinMultiSymbolDoc::GetSheet(int index) const {
  if (partSheets.empty()) return nullptr;
  if (!multiSheet) return partSheets.front().get();
  if (index < 0 || index >= static_cast<int>(partSheets.size())) return nullptr;
  return partSheets[static_cast<size_t>(index)].get();
}
