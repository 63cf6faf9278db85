/*
 * Loads and stores a design as a list of sheets. Serialize drives both directions: storing goes
 * through StoreDesign to WriteDesignXml, loading through LoadDesign, which tells the binary form
 * from the two XML forms and appends what it reads to the sheet list. The loader's return value,
 * loadedWithErrors and openRefused together decide whether Serialize keeps the sheets, drops them
 * or starts a new design.
 */
#include "document/kestrolin_multi_doc.h"

#include "document/archive.h"
#include "document/framework_errors.h"
#include "document/kestrolin_doc.h"
#include "document/legacy_file_header.h"
#include "document/stream_file.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "platform/version_text.h"

namespace {

constexpr std::wstring_view kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr std::wstring_view kSheetsElement = L"KestrolinSheets";
constexpr std::wstring_view kSheetElement = L"Kestrolin";

}  // namespace

CKestrolinMultiDoc::CKestrolinMultiDoc(IDocumentShell* documentShell)
    : CMultiSheetDoc(documentShell) {}

CKestrolinMultiDoc::~CKestrolinMultiDoc() = default;

bool CKestrolinMultiDoc::OnNewDocument() {
  if (!CMultiSheetDoc::OnNewDocument()) return false;
  // Clearing first leaves exactly one sheet, also when Serialize calls this after a load that
  // found no design.
  sheets.clear();
  sheets.push_back(std::make_unique<CKestrolinDoc>(this));
  return true;
}

int CKestrolinMultiDoc::GetSheetCount() const { return static_cast<int>(sheets.size()); }

void CKestrolinMultiDoc::SetActiveSheetIndex(int index) { activeSheet = index; }

int CKestrolinMultiDoc::GetActiveSheetIndex() const { return activeSheet; }

// An index out of range falls back to the first sheet: with two sheets, 2 and -1 both give sheet
// 0. Null comes back only when there are no sheets.
CKestrolinDoc* CKestrolinMultiDoc::GetSheet(int index) const {
  if (sheets.empty()) return nullptr;
  if (index < 0 || index >= GetSheetCount()) index = 0;
  return sheets[static_cast<size_t>(index)].get();
}

bool CKestrolinMultiDoc::Serialize(CArchive& archive) {
  CStreamFile stream(archive);
  if (archive.IsStoring()) return StoreDesign(stream);
  bool loaded = false;
  try {
    loaded = LoadDesign(stream);
  } catch (const CXMLException&) {
    // An error outside the sheets: the design does not open.
    sheets.clear();
    throw;
  }
  // The refusal is tested before the error flag because a file cut short sets both, and the error
  // branch would keep its sheets.
  if (openRefused) {
    sheets.clear();
    return false;
  }
  if (loadedWithErrors) {
    SetModifiedFlag(1);
    return false;
  }
  if (loaded) {
    SetModifiedFlag(0);
    return true;
  }
  // A load that found no design and raised no error, such as one with an unknown root, leaves one
  // new sheet but still returns false.
  OnNewDocument();
  return false;
}

bool CKestrolinMultiDoc::LoadDesign(CStream& stream) {
  loadedWithErrors = false;
  if (HasLegacyHeader(stream)) {
    auto sheet = std::make_unique<CKestrolinDoc>(this);
    const bool read = sheet->ReadBinaryFile(stream, &loadedWithErrors);
    // A sheet that failed with an error is kept; one that failed without an error is dropped here.
    if (read || loadedWithErrors) sheets.push_back(std::move(sheet));
    return read;
  }
  CXMLReader reader(stream);
  std::wstring name;
  if (!reader.ReadTag(name)) return false;
  if (name == kSheetElement) {
    auto sheet = std::make_unique<CKestrolinDoc>(this);
    const bool read = sheet->ReadXmlFile(reader, &loadedWithErrors);
    if (read || loadedWithErrors) sheets.push_back(std::move(sheet));
    return read;
  }
  if (name != kSheetsElement) return false;
  reader.EnterElement();
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    if (name != kSheetElement) continue;
    auto sheet = std::make_unique<CKestrolinDoc>(this);
    // The result is not tested, so a sheet without objects is kept here, unlike in the
    // single-sheet form; only the error flag ends the loop early.
    sheet->ReadXmlFile(reader, &loadedWithErrors);
    sheets.push_back(std::move(sheet));
    // After an error inside a sheet the reader's place in the file is lost.
    // A file that ended inside the sheet is cut short, its root unclosed:
    // it does not open (the sheet has reported the error).
    if (loadedWithErrors) {
      uint8_t byte = 0;
      if (stream.Read(&byte, 1) < 1) openRefused = true;
      return false;
    }
  }
  reader.LeaveElement();
  return !sheets.empty();
}

bool CKestrolinMultiDoc::StoreDesign(CStream& stream) {
  for (const auto& sheet : sheets) sheet->options.ClearResourceUsedMarks();
  CXMLWriter writer(stream);
  // The second operand runs only if the declaration was written, so a failure there stops the
  // store.
  return ReportFrameworkErrors(this, [&] { writer.WriteRaw(kDeclaration); }) &&
         WriteDesignXml(writer);
}

bool CKestrolinMultiDoc::WriteDesignXml(CXMLWriter& writer) {
  return ReportFrameworkErrors(this, [&] {
    writer.WriteRaw(L"\r\n<!--");
    writer.WriteRaw(platform::FormatW(
        L"This file was written by Kestrolin %s %s\nIf you wish to view this file \ndownload the "
        L"executable.",
        GetVersionText().c_str(), L"Production Release"));
    writer.WriteRaw(L"-->\r\n");
    writer.OpenTag(kSheetsElement);
    for (const auto& sheet : sheets)
      sheet->WriteSheetXml(writer, sheet->ListObjects(false), true, false, true, false);
    writer.CloseTag();
  });
}

void CKestrolinMultiDoc::WriteSelectionXml(CXMLWriter& writer) {
  CKestrolinDoc* sheet = GetSheet(0);
  if (sheet != nullptr)
    sheet->WriteSheetXml(writer, sheet->ListObjects(true), false, false, true, false);
}
