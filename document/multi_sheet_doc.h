// The document under everything that holds sheets (the design document and
// the symbol-editing document): the modified flag, the path, saving through
// a temporary file that replaces the previous one only once it is complete,
// and the operations through which views, printing and panes reach the
// sheets. It talks to its views, their frames, the error box and the save
// dialog through the editor shell, which may be absent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/sheet_owner.h"

class CArchive;
class CKestrolinDoc;
class IDocumentShell;

class CMultiSheetDoc : public ISheetOwner {
 public:
  explicit CMultiSheetDoc(IDocumentShell* shell);
  virtual ~CMultiSheetDoc();
  CMultiSheetDoc(const CMultiSheetDoc&) = delete;
  CMultiSheetDoc& operator=(const CMultiSheetDoc&) = delete;

  void UpdateAllViews(int32_t hint, const doc_invalidrect* rect) override;
  // The flag, or else whether an edit still under way on a sheet has
  // changed it.
  bool IsModified() const override;
  void SetModifiedFlag(int32_t flag) override;
  // The design as it stands counts as unchanged until it changes again:
  // the flag is cleared, and a save point ends each edit under way that
  // has changed a sheet (a save, or 否 to the question before closing).
  void MarkUnmodified();
  void RefreshTitles() override;
  void ReportError(std::wstring_view text) override;
  // While a file is opened the values are told once it is open, each as a
  // line naming the file; otherwise at once.
  void ReportValueBroughtIntoRange(std::wstring_view text) override;
  void ShowContextMenu(int32_t menuId) override;
  bool IsControlKeyDown() const override;
  bool IsAltKeyDown() const override;

  // A new, untitled document.
  virtual bool OnNewDocument();
  // Reads the file at `path` through Serialize. False, reported, when the
  // file cannot be read, holds nothing the document can open, or a page or
  // an object beyond the bounds of sheet_extent.h. The path is
  // kept for saving only when the document holds the file as it is; a file
  // that failed to load, or opened as a copy of what could be read, leaves
  // the document untitled. The errors met are reported once, naming the
  // file. A value that had to be brought into its range is told on a
  // line of its own, and marks the opened document modified: it no longer
  // holds what the file does.
  virtual bool OnOpenDocument(const std::wstring& path);
  // Writes the document through Serialize to a temporary file of its own
  // beside the file `path` names, flushed to the disk, which then takes the
  // file's place in one step (platform::FileReplacement: links followed,
  // permissions kept, what is not a regular file refused). False when that failed (reported);
  // the previous file is then as it was.
  virtual bool OnSaveDocument(const std::wstring& path);
  // Saves to `path`, or, when it is empty, to a name asked with the save
  // dialog (starting from the document's path, or a name made from its
  // title), through OnSaveDocument; a failed save says so. A saved document
  // is no longer modified, and each sheet's undo log marks the saved state.
  // With `replace`, the name becomes the document's path.
  bool DoSave(const std::wstring& path, bool replace);

  // The save dialog, titled "Save" or "Save As".
  virtual bool PromptFileName(std::wstring& path, bool replace);
  int GetSheetCount() const override;
  virtual void SetActiveSheetIndex(int index);
  virtual int GetActiveSheetIndex() const;
  // Null without sheets; the first sheet for an index out of range.
  CKestrolinDoc* GetSheet(int index) const override;
  CKestrolinDoc* GetActiveSheet() const;
  // Stores the document into the archive, or loads it from there. True
  // when storing succeeded, or when loading put the file's content into the
  // document as it is; false when storing failed (reported) or when the
  // document holds something else after loading. Errors that leave nothing
  // to open propagate.
  virtual bool Serialize(CArchive& archive);
  // The extension of the document's files.
  virtual std::wstring_view GetDefaultExtension() const;

  // From here on the document tells no shell: it outlives the one it had.
  void DetachShell() { shell = nullptr; }

  const std::wstring& GetPathName() const { return pathName; }
  // The path, and the title its file name.
  void SetPathName(const std::wstring& path);
  const std::wstring& GetTitle() const { return title; }
  void SetTitle(const std::wstring& text) { title = text; }

 protected:
  IDocumentShell* shell;
  // Set by Serialize while loading a file that must not open although its
  // error has been reported already.
  bool openRefused = false;

 private:
  // The document's title cut before its first colon, slash or backslash,
  // with the extension.
  std::wstring ProposedFileName() const;

  int32_t modified = 0;
  // While a file is opened or saved, the errors reported are collected
  // here and shown once with the outcome.
  std::wstring* collectedErrors = nullptr;
  // While a file is opened, the values brought into range.
  std::vector<std::wstring>* valuesBroughtIntoRange = nullptr;
  std::wstring pathName;
  std::wstring title;
};
