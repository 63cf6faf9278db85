// The entries of a sheet's resource tables (line styles, fills, fonts,
// pictures, symbol definitions). Objects refer to an entry by its 16-bit
// index, so that equal resources are stored once and written once.
//
// A table is a singly linked list of entries. Its head has index 0, is the
// default entry (an index that names no entry resolves to it) and is owned
// by the sheet; each entry owns the rest of the list after it. The head also
// keeps the entries by index, so that resolving an index takes no walk.
//
// While a file is read, every entry the file has claimed carries the index it
// had in the file (`fileIndex`), and only entries without one (-1, untagged)
// are merged with an equal new entry. So two equal entries stored in a file
// stay two entries and each stored index maps to exactly one entry.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class CKestrolinDoc;
class CStream;
class CXMLReader;
class CXMLWriter;
class ResourceIndex;

class CDocResource {
 public:
  CDocResource();
  // Destroys the rest of the list.
  virtual ~CDocResource();
  CDocResource(const CDocResource&) = delete;
  CDocResource& operator=(const CDocResource&) = delete;

  // `other` is an entry of the same kind.
  virtual bool Equals(const CDocResource& other) const = 0;
  // The entry's content, inside the element the sheet writer has opened.
  virtual void WriteXml(CKestrolinDoc* sheet, CXMLWriter& writer) const = 0;
  // Called on a table's head: reads one entry body of an older binary file
  // and finds or adds it under the stored index.
  virtual void LoadBinary(CKestrolinDoc* sheet, CStream& stream, int16_t storedIndex) = 0;
  // Called on a table's head: reads one entry element (its `id` attribute and
  // content), whose start tag the reader has just returned, and finds or adds
  // it under that id.
  virtual void LoadXml(CKestrolinDoc* sheet, CXMLReader& reader) = 0;

  // The operations below are called on a table's head.

  // Answers the index of the first untagged entry equal to `candidate`,
  // which then takes `fileIndex` (the candidate is destroyed); otherwise
  // appends the candidate with the next free index and `fileIndex`. When no
  // 16-bit index is left the candidate is destroyed and 0 (the default
  // entry) is answered.
  int16_t FindOrAdd(std::unique_ptr<CDocResource> candidate, int16_t fileIndex);
  // The index of the first untagged entry equal to `candidate`; -1 when none.
  int16_t FindUntagged(const CDocResource& candidate) const;
  // Reads one list of an older binary file: untags the table, then reads a
  // 16-bit count and that many (stored index, entry body) pairs. A stream
  // that ends early ends the list.
  void LoadIndexList(CKestrolinDoc* sheet, CStream& stream);
  // The entry whose index is `index`, else the head. May be called while
  // another thread, holding the sheet's resource-table lock, adds an entry.
  CDocResource& Resolve(int16_t index);
  const CDocResource& Resolve(int16_t index) const;
  // The index of the last entry whose file index is `storedIndex`, else 0.
  int16_t MapFileIndex(int16_t storedIndex) const;
  // Every entry becomes untagged (file index -1).
  void Untag();
  // Marks the entry whose index is `index` as used by an object being
  // written; no entry has it: nothing.
  void MarkUsed(int16_t index);
  // Destroys every entry after the head.
  void RemoveEntries();

  // The entry after this one in its table; null at the end.
  CDocResource* Next() { return next.get(); }
  const CDocResource* Next() const { return next.get(); }

  // The entry's index in its table, unique within the table.
  int16_t index = 0;
  // The index the entry had in the file being read; -1 when none.
  int16_t fileIndex = -1;
  // Set when an object written to a file refers to the entry.
  uint8_t used = 0;

 private:
  std::unique_ptr<CDocResource> next;
  // On a head with entries after it: every entry of the table by index,
  // made when the first entry is added after the head.
  std::unique_ptr<ResourceIndex> byIndex;
  // `byIndex`, for threads that resolve without the lock.
  std::atomic<const ResourceIndex*> sharedByIndex{nullptr};
};

// Typed access to the entries of a table of one kind.
template <typename Entry>
Entry& ResolveEntry(Entry& head, int16_t index) {
  return static_cast<Entry&>(head.Resolve(index));
}
template <typename Entry>
const Entry& ResolveEntry(const Entry& head, int16_t index) {
  return static_cast<const Entry&>(head.Resolve(index));
}
