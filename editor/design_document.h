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

  // Closing asks about the design: it holds edits not saved, or a text
  // typed for the text or label tool and not yet placed.
  bool NeedsSaveQuestion();
  // The framework's question whether to save the design, over its window:
  // wxYES, wxNO or wxCANCEL. Asking changes nothing: a run goes on, a drag
  // or a typed text stays as it was, whatever the answer. Messages logged
  // and not shown yet show first, in their box, never over the question.
  int AskToSave();
  // What 是 does before the design closes: each of its windows is brought
  // to rest (CKestrolinView::SettleForClose), so that the design holds what
  // the user made and not what a run consumed, with a typed text placed;
  // then the design is saved. False when the save failed (it said why).
  bool SaveForClose();
  // What 否 does before the design closes: each window's run stops and a
  // text typed and not placed is dropped; the design counts as unchanged,
  // so that it closes without asking again.
  void DiscardForClose();
  // Closing the design alone (文件 › 关闭, its window's close button): asks
  // when needed and does what the answer says; false after 取消, with
  // everything as it was, or a failed save.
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
  // The 状态 list of the main window's output pane.
  void ReportStatus(std::wstring_view text) override;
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
  // The refresh of the titles queued for the loop's next turn; 0 when none.
  unsigned titleRefresh_ = 0;

  wxDECLARE_DYNAMIC_CLASS(CDesignDocument);
};
