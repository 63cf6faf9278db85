// The design document as the framework's document: it holds the design
// (CKestrolinMultiDoc) and is its shell, passing the design's update hints
// to the views, its errors to the error box and its save dialog to the
// user.
#pragma once

#include <wx/docview.h>

#include <memory>

#include "document/document_shell.h"

class CKestrolinMultiDoc;
class CKestrolinView;

// The object of an update hint that the views receive.
class CViewHint : public wxObject {
 public:
  CViewHint(int32_t hint, const doc_invalidrect* rect) : hint(hint), rect(rect) {}
  int32_t hint;
  const doc_invalidrect* rect;
};

class CDesignDocument : public wxDocument, public IDocumentShell {
 public:
  CDesignDocument();
  ~CDesignDocument() override;

  CKestrolinMultiDoc& Design() { return *design_; }
  // The design outlives the document: a model that did not return may still
  // use its components, so closing the document keeps the design until the
  // process ends (KeepForHungModels).
  void KeepDesignAtClose() { keepDesign_ = true; }

  // Brings the design to rest before it is asked about or closed: each of
  // its windows stops its simulation, so that the design holds what the
  // user made and not what the run consumed, and ends what the mouse or
  // the keyboard has under way (CKestrolinView::SettleForClose); the
  // design's mark then follows at once. Calling it again changes nothing.
  void SettleForClose();
  // Settles the design before the question whether to save it.
  bool OnSaveModified() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const wxString& path) override;
  bool OnSaveDocument(const wxString& path) override;
  // Asks for the name with the design's own save dialog and filter (Save
  // of an untitled design comes here too), saves, and lists the file as
  // the framework's own Save As does.
  bool SaveAs() override;
  bool IsModified() const override;
  void Modify(bool modified) override;

  void UpdateAllViews(int32_t hint, const doc_invalidrect* rect) override;
  void RefreshTitles() override;
  void ReportError(std::wstring_view text) override;
  bool PromptSaveFile(std::wstring& path, std::wstring_view title,
                      std::wstring_view filter) override;
  // Over the document's first schematic view.
  void ShowContextMenu(int32_t menuId) override;
  bool IsControlKeyDown() const override;
  bool IsAltKeyDown() const override;

 private:
  // The views show the design that was just made or read.
  void InitialUpdateViews();
  // The document's first schematic view; null when it has none.
  CKestrolinView* FirstView();

  std::unique_ptr<CKestrolinMultiDoc> design_;
  bool keepDesign_ = false;
  // A refresh of the titles waits for the next idle moment.
  bool titleRefreshQueued_ = false;

  wxDECLARE_DYNAMIC_CLASS(CDesignDocument);
};
