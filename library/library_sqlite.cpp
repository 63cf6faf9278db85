#include "library/library_sqlite.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "document/kestrolin_multi_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "library/kestrolin_multi_symbol_doc.h"
#include "library/library_host.h"
#include "library/sqlite_exception.h"
#include "platform/format.h"
#include "platform/regular_file.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"

namespace {

constexpr wchar_t kXmlDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr wchar_t kCannotCreate[] = L"Cannot create library %s.\r\n%s";
constexpr wchar_t kNotCreated[] = L"未能创建库“%s”：%s。";
constexpr wchar_t kNotARegularFile[] = L"库文件不是普通文件（而是文件夹、管道或设备）";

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
// database's code, which names only the step that failed. `creating`: the
// file is being made, so it may well not be there yet.
const wchar_t* WriteFailureCause(const std::wstring& file, const CSQLiteException& error,
                                 bool creating = false) {
  if (error.ErrorCode() == kSQLiteWrapperError) return L"库没有打开";
  const std::filesystem::path name(platform::WideToUtf8(file));
  const std::filesystem::path folder = name.parent_path().empty() ? "." : name.parent_path();
  std::error_code missing;
  if (platform::IsSpecialFile(name)) return kNotARegularFile;
  if (std::filesystem::exists(name, missing)) {
    if (::access(name.c_str(), W_OK) != 0) return L"库文件是只读的";
  } else if (!creating) {
    // A file deleted while open is still written to, and refuses as read-only.
    return L"库文件已不存在（被删除或移走了）";
  } else if (!std::filesystem::is_directory(folder, missing)) {
    return L"库文件所在的文件夹不存在";
  }
  // A change first writes a journal file beside the library.
  if (::access(folder.c_str(), W_OK) != 0) return L"库文件所在的文件夹不允许写入";
  switch (error.ErrorCode() & 0xFF) {
    case SQLITE_READONLY: return L"库文件是只读的，或它所在的文件夹不允许写入";
    case SQLITE_PERM:
    case SQLITE_AUTH: return L"没有写入库文件的权限";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return L"库文件正被其它程序使用";
    case SQLITE_FULL: return L"磁盘已满";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return L"库文件已损坏";
    case SQLITE_IOERR:
      if (error.SystemError() == EFBIG) return L"库文件超过了允许写入的文件大小";
      if (error.SystemError() == ENOSPC) return L"磁盘已满";
      return L"读写库文件时出错";
    case SQLITE_CANTOPEN: return L"无法打开库文件";
    default: return L"数据库出错";
  }
}

// Why a new library file could not be made beside the old one or put in its
// place, from the system's error number (0: the name is no regular file).
const wchar_t* ReplacementFailureCause(int error) {
  switch (error) {
    case 0: return kNotARegularFile;
    case EACCES:
    case EPERM:
    case EROFS: return L"库文件是只读的，或它所在的文件夹不允许写入";
    case ENOENT:
    case ENOTDIR: return L"库文件所在的文件夹不存在";
    case EFBIG: return L"库文件超过了允许写入的文件大小";
    case ENOSPC:
    case EDQUOT: return L"磁盘已满";
    default: return L"无法写入库文件";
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

void CLibrarySQLite::ReportFailure(const wchar_t* failed, const wchar_t* cause,
                                   const wchar_t* format, const std::wstring& error) {
  const std::wstring reason = platform::FormatW(failed, Path.c_str(), cause);
  // The library's own words follow, for whoever looks further.
  host_.Messages().MessageBox(
      reason + L"\r\n\r\n" + platform::FormatW(format, Path.c_str(), error.c_str()), L"Kestrolin",
      MB_OK | MB_ICONERROR);
}

void CLibrarySQLite::ReportWriteFailure(const wchar_t* failed, const wchar_t* format,
                                        const CSQLiteException& error) {
  ReportFailure(failed, WriteFailureCause(FileName(), error), format, error.ErrorMessage());
}

void CLibrarySQLite::ReportCreateFailure(const CSQLiteException& error) {
  ReportFailure(kNotCreated, WriteFailureCause(FileName(), error, true), kCannotCreate,
                error.ErrorMessage());
}

void CLibrarySQLite::ReportReplacementFailure(const platform::FileReplacement& replacement) {
  ReportFailure(kNotCreated, ReplacementFailureCause(replacement.Error()), kCannotCreate,
                platform::Utf8ToWideLenient(replacement.Problem()));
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
    ReportCreateFailure(error);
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
    ReportReplacementFailure(*replacement_);
    replacement_.reset();
    return false;
  }
  try {
    file_.CreateFile(FileName());
    return true;
  } catch (const CSQLiteException& error) {
    file_.Close();
    ReportCreateFailure(error);
    replacement_.reset();
    return false;
  }
}

bool CLibrarySQLite::CommitReplacement() {
  if (replacement_ == nullptr) return false;
  file_.Close();
  const std::unique_ptr<platform::FileReplacement> replacement = std::move(replacement_);
  if (!replacement->Commit()) {
    ReportReplacementFailure(*replacement);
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
