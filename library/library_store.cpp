/*
 * Searches a library's component names in memory, releases and reloads them, and moves the outer
 * Library element to and from XML. The searches share one walk that relinks each set before its
 * records are visited, so a record address stored in a list leads back to its set and position.
 * Those addresses end with the sets, so both reload and destruction tell the host before clearing
 * the map.
 */
#include "library/library_store.h"

#include <fcntl.h>
#include <unistd.h>


#include "document/archive.h"
#include "document/stream_file.h"
#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "library/library_host.h"
#include "library/list_control.h"
#include "platform/format.h"
#include "platform/regular_file.h"
#include "platform/text_convert.h"
#include "platform/version_text.h"

namespace {

constexpr wchar_t kXmlDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

uintptr_t ItemValue(const LibraryNameRecord& record) {
  return reinterpret_cast<uintptr_t>(&record);
}

// An open file descriptor, closed with the object; -1 when opening failed.
class FileDescriptor {
 public:
  FileDescriptor(const std::wstring& file, int flags) {
    try {
      // The mode 0666 counts only when O_CREAT makes a new file, and the process umask cuts it
      // down. O_CLOEXEC keeps the descriptor out of programs started by exec. A path that cannot
      // be converted ends as -1, the same as a failed open.
      fd_ = ::open(platform::WideToUtf8(file).c_str(), flags | O_CLOEXEC, 0666);
    } catch (const platform::ConversionError&) {
      fd_ = -1;
    }
  }
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The sets from the highest SymbolID down. (A plain pair of reverse
// iterators: clang 14 cannot take libstdc++ 12's reverse view of the map.)
struct Reversed {
  NameSetMap& sets;
  auto begin() { return sets.rbegin(); }
  auto end() { return sets.rend(); }
};

}  // namespace

// Takes the map itself or a temporary Reversed, hence the forwarding reference. Linking comes
// before the first visit of a set, so a visitor may rely on OwnerSet and Index; a set without
// records is passed over.
template <typename Sets, typename Visit>
void CLibraryStore::WalkRecords(Sets&& sets, Visit visit) {
  for (auto& entry : sets) {
    CLibraryStoreNameSet& set = entry.second;
    set.LinkRecords();
    for (LibraryNameRecord& record : set.Records) visit(record);
  }
}

void CLibraryStore::FillMatchList(std::wstring_view, std::wstring_view text, IListControl& list,
                                  int onlyWithModel) {
  WalkRecords(Reversed{NameSets}, [&](const LibraryNameRecord& record) {
    if (!record.Matches(text)) return;
    // Only bit 0 filters: 1 and 3 leave out records with an empty SimFile, 0 and 2 keep them.
    if ((onlyWithModel & 1) != 0 && record.SimFile.empty()) return;
    const int line = list.AddString(L"[" + record.Name + L"] " + record.Description);
    // The index must be the one AddString returned, since a sorted list may have put the line
    // anywhere, not at the end.
    list.SetItemData(line, ItemValue(record));
  });
}

void CLibraryStore::FillMatchListBox(std::wstring_view text, IListControl& list) {
  WalkRecords(NameSets, [&](const LibraryNameRecord& record) {
    if (!record.Matches(text)) return;
    list.SetItemData(list.AddString(record.Description), ItemValue(record));
  });
}

// Goes through the virtual FillMatchListBox, so a class that overrides that one changes the
// combo's lines too.
void CLibraryStore::FillMatchCombo(std::wstring_view text, IListControl& combo) {
  FillMatchListBox(text, combo);
}

void CLibraryStore::RelinkRecords() {
  // The visitor is empty because the walk itself does the linking.
  WalkRecords(NameSets, [](const LibraryNameRecord&) {});
}

// Not const, because counting also relinks every set on the way.
int CLibraryStore::CountMatches(std::wstring_view text) {
  int count = 0;
  WalkRecords(NameSets, [&](const LibraryNameRecord& record) {
    if (record.Matches(text)) ++count;
  });
  return count;
}

// Compares addresses and not contents, so a copy of one of the sets gives 0.
int CLibraryStore::OwnsNameSet(const CLibraryStoreNameSet* set) const {
  for (const auto& entry : NameSets) {
    if (&entry.second == set) return 1;
  }
  return 0;
}

// The host must outlive the library, as it is still called here when sets are loaded.
CLibraryStore::~CLibraryStore() { ReleaseNameSets(); }

void CLibraryStore::ReleaseNameSets() {
  // A library that holds no sets stays silent, so a release followed by destruction tells the host
  // once.
  if (NameSets.empty()) return;
  // Comes before the clear, while the records still exist and the host can let go of their
  // addresses.
  host_.ReleasingNameSets(*this);
  NameSets.clear();
}

void CLibraryStore::Reload() {
  ReleaseNameSets();
  Open(Path);
  // Runs whatever Open returned, since the old records are gone by then in either case.
  host_.RefreshFinder();
}

void CLibraryStore::ExportXml(const std::wstring& file) {
  // O_TRUNC empties an existing file as soon as it is opened. The descriptor is declared before
  // the stream that uses it, so it is closed after the stream is destroyed.
  const FileDescriptor out(file, O_WRONLY | O_CREAT | O_TRUNC);
  if (out.get() < 0) return;
  CStreamFile stream(std::make_unique<CArchive>(out.get(), CArchive::store));
  {
    // The inner scope ends the writer before the stream is closed, so whatever its destructor does
    // finds the stream still open.
    CXMLWriter writer(stream);
    writer.WriteRaw(kXmlDeclaration);
    writer.WriteRaw(L"\r\n<!--");
    writer.WriteRaw(platform::FormatW(
        L"This file was written by Kestrolin %s %s\nIf you wish to view this file \ndownload the "
        L"Kestrolin executable.",
        GetVersionText().c_str(), L"Production Release"));
    writer.WriteRaw(L"-->\r\n");
    writer.OpenTag(L"Library");
    writer.CloseTag();
  }
  stream.Close();
}

void CLibraryStore::ImportXml(const std::wstring& file) {
  std::string path;
  try {
    path = platform::WideToUtf8(file);
  } catch (const platform::ConversionError&) {
    return;
  }
  // Declared before the stream, so the descriptor stays open for as long as the stream can read
  // from it.
  const platform::RegularFile in(path);
  if (!in.IsOpen()) return;
  CStreamFile stream(std::make_unique<CArchive>(in.Descriptor(), CArchive::load));
  CXMLReader reader(stream);
  reader.SetEncoding(L"UTF-8");
  std::wstring name;
  if (!reader.ReadTag(name) || name != L"Library") return;
  reader.EnterElement();
  // Symbols are not imported: each child is only looked at.
  while (reader.SkipElement() && reader.ReadTag(name)) {
  }
  reader.LeaveElement();
}

void ForEachNumberedSymbol(
    CLibraryStore& library,
    const std::function<void(const std::wstring& text, int32_t symbolId, LibraryNameRecord&)>&
        visit) {
  int number = 1;
  for (auto it = library.NameSets.rbegin(); it != library.NameSets.rend(); ++it) {
    CLibraryStoreNameSet& set = it->second;
    // A set without names uses up no number: with sets 9 (empty), 7 and 4, symbol 7 is shown as
    // [1] and symbol 4 as [2].
    if (set.Records.empty()) continue;
    LibraryNameRecord& record = set.Records.front();
    record.Index = 0;
    record.OwnerSet = &set;
    visit(platform::FormatW(L"[%d] ", number++) + record.Name + L" - " + record.Description,
          it->first, record);
  }
}
