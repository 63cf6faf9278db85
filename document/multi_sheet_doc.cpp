/*
 * Holds what documents made of sheets share: the modified flag, the path and title, and two
 * collectors that gather messages. Opening and saving point a collector at a local buffer, run the
 * virtual Serialize, clear the collector and then report the gathered text with the outcome.
 * Sheets are reached through GetSheetCount and GetSheet, which describe an empty document until a
 * derived class overrides them. Calls to the shell are guarded by a null test, so a document
 * without one drops its messages and updates.
 */
#include "document/multi_sheet_doc.h"

#include "document/archive.h"
#include "document/document_shell.h"
#include "document/framework_errors.h"
#include "document/kestrolin_doc.h"
#include "document/sheet_extent.h"
#include "platform/file_replacement.h"
#include "platform/format.h"
#include "platform/regular_file.h"
#include "platform/text_convert.h"

namespace {

// Labels and patterns alternate between single bars, and the double bar ends the list.
constexpr std::wstring_view kFilter = L"Kestrolin (*.dsn)|*.dsn|All files (*.*)|*.*||";
constexpr const wchar_t* kFailedToOpen = L"无法打开文档。";
constexpr const wchar_t* kFailedToSave = L"无法保存文档。";

std::string FileName(const std::wstring& path) { return platform::WideToFileName(path); }

// The last part of `path`.
std::wstring BaseName(const std::wstring& path) {
  // "/a/b.dsn" gives "b.dsn"; a path without a slash is returned whole.
  const std::wstring::size_type slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

CMultiSheetDoc::CMultiSheetDoc(IDocumentShell* documentShell) : shell(documentShell) {}

CMultiSheetDoc::~CMultiSheetDoc() = default;

void CMultiSheetDoc::UpdateAllViews(int32_t hint, const doc_invalidrect* rect) {
  if (shell != nullptr) shell->UpdateAllViews(hint, rect);
}

bool CMultiSheetDoc::IsModified() const {
  if (modified != 0) return true;
  // An edit under way has not settled the flag yet: its step tells.
  for (int i = 0; i < GetSheetCount(); ++i)
    if (const CKestrolinDoc* sheet = GetSheet(i); sheet != nullptr && sheet->OpenStepChanged())
      return true;
  return false;
}

void CMultiSheetDoc::SetModifiedFlag(int32_t flag) { modified = flag; }

void CMultiSheetDoc::MarkUnmodified() {
  modified = 0;
  // Clearing the flag is not enough for these sheets: IsModified also asks OpenStepChanged and
  // would still answer true.
  for (int i = 0; i < GetSheetCount(); ++i)
    if (CKestrolinDoc* sheet = GetSheet(i); sheet != nullptr && sheet->OpenStepChanged())
      sheet->RecordUndo(UndoEntry::kModified, nullptr);
}

void CMultiSheetDoc::RefreshTitles() {
  if (shell != nullptr) shell->RefreshTitles();
}

void CMultiSheetDoc::ReportError(std::wstring_view text) {
  if (collectedErrors != nullptr) {
    collectedErrors->append(text);
    // The line break keeps joined reports apart: "a" and then "b" are collected as two lines.
    if (!text.empty() && text.back() != L'\n') collectedErrors->push_back(L'\n');
    return;
  }
  if (shell != nullptr) shell->ReportError(text);
}

void CMultiSheetDoc::ReportValueBroughtIntoRange(std::wstring_view text) {
  if (valuesBroughtIntoRange != nullptr)
    valuesBroughtIntoRange->emplace_back(text);
  else if (shell != nullptr)
    shell->ReportStatus(text);
}

void CMultiSheetDoc::ShowContextMenu(int32_t menuId) {
  if (shell != nullptr) shell->ShowContextMenu(menuId);
}

bool CMultiSheetDoc::IsControlKeyDown() const {
  return shell != nullptr && shell->IsControlKeyDown();
}

bool CMultiSheetDoc::IsAltKeyDown() const { return shell != nullptr && shell->IsAltKeyDown(); }

bool CMultiSheetDoc::OnNewDocument() {
  pathName.clear();
  modified = 0;
  return true;
}

bool CMultiSheetDoc::OnOpenDocument(const std::wstring& path) {
  // A pipe or a device is refused before anything is read from it.
  const platform::RegularFile file(FileName(path));
  if (!file.IsOpen()) {
    ReportError(platform::FormatW(L"%s\n%s: %s", kFailedToOpen, path.c_str(),
                                  platform::Utf8ToWideLenient(file.Reason()).c_str()));
    return false;
  }
  // Stays false when Serialize throws, since the assignment is then not reached.
  bool asOnDisk = false;
  // The flag is a member, so a refusal from an earlier open would otherwise still count.
  openRefused = false;
  std::wstring errors;
  std::vector<std::wstring> adjusted;
  collectedErrors = &errors;
  valuesBroughtIntoRange = &adjusted;
  const bool opened = ReportFrameworkErrors(this, [&] {
    CArchive archive(file.Descriptor(), CArchive::load);
    asOnDisk = Serialize(archive);
  });
  // The collectors point at locals of this call and must be cleared before the reports below,
  // which would otherwise be appended to the buffer instead of shown.
  collectedErrors = nullptr;
  valuesBroughtIntoRange = nullptr;
  const std::wstring failure =
      platform::FormatW(L"%s\n%s: %s", kFailedToOpen, path.c_str(), errors.c_str());
  // Either a framework error came out of the load, or Serialize finished but set openRefused.
  if (!opened || openRefused) {
    ReportError(failure);
    return false;
  }
  // Opened as a copy of what could be read, untitled: the file is told as
  // one that did not open.
  if (!errors.empty()) ReportError(failure);
  // A page or an object beyond what can be printed or drawn refuses the
  // file: the views and the printing would map it past their integers.
  for (int i = 0; i < GetSheetCount(); ++i) {
    const std::wstring problem = SheetExtentProblem(*GetSheet(i));
    if (problem.empty()) continue;
    ReportError(platform::FormatW(L"%s\n%s: %s", kFailedToOpen, path.c_str(), problem.c_str()));
    return false;
  }
  SetPathName(path);
  // Clearing the path after SetPathName keeps the file's name as the title. The next save then has
  // no path and asks for a name, which it proposes from that title.
  if (!asOnDisk) pathName.clear();
  for (const std::wstring& text : adjusted)
    ReportValueBroughtIntoRange(platform::FormatW(L"%s: %s", path.c_str(), text.c_str()));
  // Set after loading, so that the adjusted values count as a change still to be saved.
  if (!adjusted.empty()) SetModifiedFlag(1);
  return true;
}

bool CMultiSheetDoc::OnSaveDocument(const std::wstring& path) {
  platform::FileReplacement file(FileName(path));
  const int fd = file.Create();
  if (fd < 0) {
    ReportError(platform::Utf8ToWideLenient(file.Problem()));
    return false;
  }
  bool written = false;
  {
    CArchive archive(fd, CArchive::store);
    // Closing can fail too, when the last data is written out, so its errors count as a failed
    // write. The block ends the archive's life before Commit puts the new file in place.
    written = Serialize(archive) && ReportFrameworkErrors(this, [&] { archive.Close(); });
  }
  if (!written) return false;
  if (!file.Commit()) {
    ReportError(platform::Utf8ToWideLenient(file.Problem()));
    return false;
  }
  return true;
}

bool CMultiSheetDoc::DoSave(const std::wstring& path, bool replace) {
  std::wstring name = path;
  if (name.empty()) {
    name = pathName;
    // With `replace`, an untitled document offers a name made from its title; without it the
    // dialog starts with an empty name.
    if (replace && name.empty()) name = ProposedFileName();
    if (!PromptFileName(name, replace)) return false;
    // Applies to names from the dialog: "plan" becomes "plan.dsn". A path passed in by the caller
    // is used as given.
    if (!name.ends_with(GetDefaultExtension())) name += GetDefaultExtension();
  }
  std::wstring errors;
  collectedErrors = &errors;
  const bool saved = OnSaveDocument(name);
  // Cleared first, so that the report below reaches the shell.
  collectedErrors = nullptr;
  if (!saved) {
    ReportError(platform::FormatW(L"%s\n%s“%s”没有改动。", kFailedToSave, errors.c_str(),
                                  name.c_str()));
    return false;
  }
  if (replace) SetPathName(name);
  // The file holds the sheets as they are now: a save point on each.
  SetModifiedFlag(0);
  // Unlike MarkUnmodified, this marks sheets without an open step too, because the file now holds
  // all of them.
  for (int i = 0; i < GetSheetCount(); ++i) GetSheet(i)->RecordUndo(UndoEntry::kModified, nullptr);
  return true;
}

bool CMultiSheetDoc::PromptFileName(std::wstring& path, bool replace) {
  if (shell == nullptr) return false;
  return shell->PromptSaveFile(path, replace ? L"Save" : L"Save As", kFilter);
}

// With a count of 0 the loops over sheets do nothing, which is why GetSheet may answer null here.
int CMultiSheetDoc::GetSheetCount() const { return 0; }

void CMultiSheetDoc::SetActiveSheetIndex(int) {}

int CMultiSheetDoc::GetActiveSheetIndex() const { return 0; }

CKestrolinDoc* CMultiSheetDoc::GetSheet(int) const { return nullptr; }

CKestrolinDoc* CMultiSheetDoc::GetActiveSheet() const { return GetSheet(GetActiveSheetIndex()); }

bool CMultiSheetDoc::Serialize(CArchive&) { return true; }

std::wstring_view CMultiSheetDoc::GetDefaultExtension() const { return L".dsn"; }

void CMultiSheetDoc::SetPathName(const std::wstring& path) {
  pathName = path;
  title = BaseName(path);
}

std::wstring CMultiSheetDoc::ProposedFileName() const {
  // "Amp:2" gives "Amp.dsn". Without a separator the search returns npos and substr keeps the
  // whole title.
  return title.substr(0, title.find_first_of(L":/\\")) + std::wstring(GetDefaultExtension());
}
