#include "library/library_sqlite.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "document/kestrolin_multi_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "library/kestrolin_multi_symbol_doc.h"
#include "library/library_host.h"
#include "library/sqlite_exception.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"

namespace {

constexpr wchar_t kXmlDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr wchar_t kCannotCreate[] = L"Cannot create library %s.\r\n%s";

// Shows the wait cursor for the life of the object.
class WaitCursor {
 public:
  explicit WaitCursor(ILibraryHost& host) : host_(host) { host_.ShowWaitCursor(true); }
  ~WaitCursor() { host_.ShowWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  ILibraryHost& host_;
};

// Why a write to the library file `file` failed with `error`, in words.
// What the file system says of the file and its folder comes before the
// database's code, which names only the step that failed.
const wchar_t* WriteFailureCause(const std::wstring& file, const CSQLiteException& error) {
  if (error.ErrorCode() == kSQLiteWrapperError) return L"库没有打开";
  const std::filesystem::path name(platform::WideToUtf8(file));
  std::error_code missing;
  // A file deleted while open is still written to, and refuses as read-only.
  if (!std::filesystem::exists(name, missing)) return L"库文件已不存在（被删除或移走了）";
  if (::access(name.c_str(), W_OK) != 0) return L"库文件是只读的";
  // A change first writes a journal file beside the library.
  if (::access(name.parent_path().empty() ? "." : name.parent_path().c_str(), W_OK) != 0)
    return L"库文件所在的文件夹不允许写入";
  switch (error.ErrorCode() & 0xFF) {
    case SQLITE_READONLY: return L"库文件是只读的，或它所在的文件夹不允许写入";
    case SQLITE_PERM:
    case SQLITE_AUTH: return L"没有写入库文件的权限";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return L"库文件正被其它程序使用";
    case SQLITE_FULL: return L"磁盘已满";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return L"库文件已损坏";
    case SQLITE_IOERR: return L"读写库文件时出错";
    case SQLITE_CANTOPEN: return L"无法打开库文件";
    default: return L"数据库出错";
  }
}

// The drawing as the bytes the writer produced.
std::string DrawingBytes(const std::function<void(CXMLWriter&)>& writeDrawing) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    writer.WriteRaw(kXmlDeclaration);
    writeDrawing(writer);
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

CLibrarySQLite::~CLibrarySQLite() { file_.Close(); }

void CLibrarySQLite::Report(const wchar_t* format, const std::wstring& error) {
  host_.Messages().MessageBox(platform::FormatW(format, Path.c_str(), error.c_str()), L"Kestrolin",
                              MB_OK);
}

std::wstring CLibrarySQLite::FileName() const {
  return replacement_ != nullptr ? platform::Utf8ToWide(replacement_->Temporary())
                                 : CSymbolLibraryFile::FileName(Path);
}

void CLibrarySQLite::ReportWriteFailure(const wchar_t* failed, const wchar_t* format,
                                        const CSQLiteException& error) {
  const std::wstring reason = platform::FormatW(failed, Path.c_str(),
                                                WriteFailureCause(FileName(), error));
  // The database's own words follow, for whoever looks further.
  host_.Messages().MessageBox(
      reason + L"\r\n\r\n" + platform::FormatW(format, Path.c_str(), error.ErrorMessage().c_str()),
      L"Kestrolin", MB_OK | MB_ICONERROR);
}

bool CLibrarySQLite::Open(const std::wstring& path) {
  // A connection to another file would load that file's names.
  if (path != Path) {
    file_.Close();
    replacement_.reset();
  }
  Path = path;
  // Opening again must not add every name a second time.
  ReleaseNameSets();
  try {
    if (!file_.IsOpen()) file_.OpenFile(FileName());
    file_.LoadNames(path, NameSets, this);
    return true;
  } catch (const CSQLiteException& error) {
    file_.Close();
    Report(L"Cannot open library %s.\r\n%s", error.ErrorMessage());
    return false;
  }
}

bool CLibrarySQLite::Create(const std::wstring& path) {
  Path = path;
  file_.Close();
  replacement_.reset();
  ReleaseNameSets();
  try {
    file_.Create(path);
    return true;
  } catch (const CSQLiteException& error) {
    Report(kCannotCreate, error.ErrorMessage());
    return false;
  }
}

bool CLibrarySQLite::CreateReplacement(const std::wstring& path) {
  Path = path;
  file_.Close();
  ReleaseNameSets();
  replacement_ = std::make_unique<platform::FileReplacement>(
      platform::WideToUtf8(CSymbolLibraryFile::FileName(path)));
  if (replacement_->Create() < 0) {
    Report(kCannotCreate, platform::Utf8ToWideLenient(replacement_->Problem()));
    replacement_.reset();
    return false;
  }
  try {
    file_.CreateFile(FileName());
    return true;
  } catch (const CSQLiteException& error) {
    file_.Close();
    replacement_.reset();
    Report(kCannotCreate, error.ErrorMessage());
    return false;
  }
}

bool CLibrarySQLite::CommitReplacement() {
  if (replacement_ == nullptr) return false;
  file_.Close();
  const std::unique_ptr<platform::FileReplacement> replacement = std::move(replacement_);
  if (!replacement->Commit()) {
    Report(kCannotCreate, platform::Utf8ToWideLenient(replacement->Problem()));
    return false;
  }
  return Open(Path);
}

std::unique_ptr<CStreamMemory> CLibrarySQLite::ReadSymbolStream(CLibraryStoreNameSet* set) {
  std::optional<std::string> drawing;
  readError_.clear();
  try {
    drawing = file_.ReadSymbol(*set);
  } catch (const CSQLiteException& error) {
    // Every caller shows a symbol it cannot read as no symbol.
    readError_ = error.ErrorMessage();
    return nullptr;
  }
  if (!drawing) return nullptr;
  auto stream = std::make_unique<CStreamMemory>();
  if (!drawing->empty()) stream->Write(drawing->data(), static_cast<int>(drawing->size()));
  return stream;
}

bool CLibrarySQLite::StoreSymbol(CLibraryStoreNameSet& set,
                                 const std::function<void(CXMLWriter&)>& writeDrawing,
                                 CSymbolLibraryFile::NameInsert insert) {
  const WaitCursor wait(host_);
  try {
    file_.StoreSymbol(set, DrawingBytes(writeDrawing), insert);
  } catch (const CSQLiteException& error) {
    ReportWriteFailure(L"元件未能保存到库“%s”中：%s。",
                       L"Error storing symbol into library %s.\r\n%s", error);
    ReloadIfClosed();
    return false;
  }
  Reload();
  return true;
}

void CLibrarySQLite::ReloadIfClosed() {
  // The change was rolled back, so the file still holds what is listed;
  // reading it again now could fail for the same reason and lose the list.
  if (!file_.IsOpen()) Reload();
}

bool CLibrarySQLite::ReplaceSymbol(CLibraryStoreNameSet* set, CKestrolinMultiSymbolDoc& symbol) {
  const bool stored = StoreSymbol(
      *set, [&](CXMLWriter& writer) { symbol.WriteXml(writer); },
      CSymbolLibraryFile::NameInsert::Replace);
  if (stored) symbol.SetModifiedFlag(0);
  return stored;
}

bool CLibrarySQLite::ReplaceSymbolGraphics(CLibraryStoreNameSet* set,
                                           CKestrolinMultiSymbolDoc& symbol) {
  return ReplaceSymbol(set, symbol);
}

bool CLibrarySQLite::AddSymbol(CLibraryStoreNameSet* set, CKestrolinMultiDoc& design) {
  return StoreSymbol(
      *set, [&](CXMLWriter& writer) { design.WriteSelectionXml(writer); },
      CSymbolLibraryFile::NameInsert::Add);
}

void CLibrarySQLite::DeleteSymbol(CLibraryStoreNameSet* set) {
  try {
    file_.DeleteSymbol(set->SymbolID);
  } catch (const CSQLiteException& error) {
    ReportWriteFailure(L"元件未能从库“%s”中删除：%s。",
                       L"Error deleting symbol from library %s.\r\n%s", error);
    ReloadIfClosed();
    return;
  }
  Reload();
}

bool CLibrarySQLite::Compact() {
  try {
    file_.Compact();
    return true;
  } catch (const CSQLiteException& error) {
    Report(L"Error cleanup library %s.\r\n%s", error.ErrorMessage());
    return false;
  }
}
