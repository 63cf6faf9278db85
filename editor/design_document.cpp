#include "editor/design_document.h"

#include <glib.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include "document/kestrolin_multi_doc.h"
#include "editor/kestrolin_view.h"
#include "editor/view_frame.h"
#include "platform/gui/file_chooser.h"
#include "platform/format.h"
#include "platform/user_messages.h"
#include "simulation/hung_models.h"
#include "simulation/status_output.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDesignDocument, wxDocument);

CDesignDocument::CDesignDocument() : design_(std::make_unique<CKestrolinMultiDoc>(this)) {}

CDesignDocument::~CDesignDocument() {
  if (titleRefresh_ != 0) g_source_remove(titleRefresh_);
  if (!keepDesign_) return;
  design_->DetachShell();
  KeepForHungModels(std::shared_ptr<CKestrolinMultiDoc>(std::move(design_)));
}

bool CDesignDocument::NeedsSaveQuestion() {
  if (IsModified()) return true;
  for (wxView* view : GetViewsVector())
    if (auto* schematic = dynamic_cast<CKestrolinView*>(view); schematic != nullptr && schematic->HoldsTypedText())
      return true;
  return false;
}

int CDesignDocument::AskToSave() {
  // A message logged and not shown yet (the error of a design that just
  // failed to open) is told first, in its own box: shown when idle, it
  // would come over the question and hold it until it was answered.
  wxLog::FlushActive();
  return wxMessageBox(wxString::Format(_("Do you want to save changes to %s?"), GetUserReadableName()),
                      wxTheApp->GetAppDisplayName(), wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE,
                      GetDocumentWindow());
}

bool CDesignDocument::SaveForClose() {
  for (wxView* view : GetViewsVector())
    if (auto* schematic = dynamic_cast<CKestrolinView*>(view)) schematic->SettleForClose();
  RefreshTitles();
  return Save();
}

void CDesignDocument::DiscardForClose() {
  for (wxView* view : GetViewsVector())
    if (auto* schematic = dynamic_cast<CKestrolinView*>(view)) schematic->DropForClose();
  Modify(false);
}

bool CDesignDocument::OnSaveModified() {
  if (!NeedsSaveQuestion()) return true;
  switch (AskToSave()) {
    case wxYES:
      return SaveForClose();
    case wxNO:
      DiscardForClose();
      return true;
    default:
      return false;
  }
}

bool CDesignDocument::OnNewDocument() {
  if (!wxDocument::OnNewDocument() || !design_->OnNewDocument()) return false;
  InitialUpdateViews();
  return true;
}

void CDesignDocument::InitialUpdateViews() {
  for (wxView* view : GetViewsVector())
    if (auto* schematic = dynamic_cast<CKestrolinView*>(view)) schematic->OnInitialUpdate();
}

bool CDesignDocument::OnOpenDocument(const wxString& path) {
  if (!design_->OnOpenDocument(path.ToStdWstring())) return false;
  // A design opened as a copy of what could be read stays untitled.
  if (design_->GetPathName().empty()) {
    SetFilename(wxEmptyString, false);
    SetTitle(wxString(design_->GetTitle()));
  } else {
    SetFilename(path, true);
    // Saving writes to the file it came from, without asking for a name.
    SetDocumentSaved(true);
  }
  // Unmarked, unless values of the file had to be brought into their
  // ranges: the design then holds something else than its file.
  Modify(!design_->GetPathName().empty() && design_->IsModified());
  InitialUpdateViews();
  return true;
}

bool CDesignDocument::OnSaveDocument(const wxString& path) {
  if (!design_->DoSave(path.ToStdWstring(), true)) return false;
  SetFilename(path, true);
  SetDocumentSaved(true);
  Modify(false);
  return true;
}

bool CDesignDocument::SaveAs() {
  // An untitled design proposes its window's title as the file name.
  if (design_->GetPathName().empty()) design_->SetTitle(GetTitle().ToStdWstring());
  if (!design_->DoSave(L"", true)) return false;
  const wxString path(design_->GetPathName());
  // The title first: telling the views of the new file name relabels the
  // window's tab (and so the Window menu) with the title.
  SetTitle(wxFileName(path).GetFullName());
  SetFilename(path, true);
  SetDocumentSaved(true);
  Modify(false);
  if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(path);
  return true;
}

bool CDesignDocument::IsModified() const { return design_->IsModified(); }

void CDesignDocument::Modify(bool modified) {
  // Unmarked also after an edit that has changed a sheet: 否 before closing
  // unmarks the design this way (DiscardForClose), and each later step of
  // the closing asks again about a design still marked.
  if (modified)
    design_->SetModifiedFlag(1);
  else
    design_->MarkUnmodified();
  wxDocument::Modify(modified);
}

void CDesignDocument::UpdateAllViews(int32_t hint, const doc_invalidrect* rect) {
  CViewHint object(hint, rect);
  wxDocument::UpdateAllViews(nullptr, &object);
  // What the views repaint may be an edit under way, which marks the
  // design only once it has changed something: the titles follow once the
  // event that made it has been handled, on the loop's next turn, ahead of
  // what waits for an idle moment (a run keeps the loop busy, and the next
  // keys, a click on 开始, come first).
  if (titleRefresh_ != 0) return;
  titleRefresh_ = g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer self) -> gboolean {
        auto* document = static_cast<CDesignDocument*>(self);
        document->titleRefresh_ = 0;
        document->RefreshTitles();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

void CDesignDocument::RefreshTitles() { wxDocument::Modify(design_->IsModified()); }

void CDesignDocument::ReportError(std::wstring_view text) {
  wxLogError(L"%s", wxString(text.data(), text.size()));
}

void CDesignDocument::ReportStatus(std::wstring_view text) {
  // After the line the opening of the file adds.
  wxTheApp->CallAfter([line = std::wstring(text)] {
    if (auto* frame = dynamic_cast<IViewFrame*>(wxTheApp->GetTopWindow()))
      frame->StatusOutput().AppendStatus(line);
  });
}

bool CDesignDocument::PromptSaveFile(std::wstring& path, std::wstring_view title,
                                     std::wstring_view filter) {
  // The filter ends with "||" as the design's dialog gives it; the
  // toolkit's form has no end mark, and would take it for an empty entry.
  while (filter.ends_with(L'|')) filter.remove_suffix(1);
  const wxString filters(filter.data(), filter.size());
  // The first file type's extension: ".dsn" of "Kestrolin (*.dsn)|*.dsn|...".
  const wxString extension = filters.AfterFirst('|').BeforeFirst('|').AfterFirst('*');
  const wxFileName proposed(path);
  // A name without an extension is proposed with the file type's.
  const wxString proposedName = proposed.GetFullName() + (proposed.HasExt() ? wxString() : extension);
  CFileChooser dialog(GetDocumentWindow(), wxString(title.data(), title.size()), proposed.GetPath(),
                      proposedName, filters, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxString chosen = dialog.GetPath();
  wxString name = chosen;
  // The dialog gives the name the file type's extension and selects the
  // name only up to it: a name typed with its extension ends in it twice.
  // The extension is added only where it is missing.
  if (!extension.empty() && name.EndsWith(extension + extension))
    name.RemoveLast(extension.length());
  else if (!extension.empty() && !name.EndsWith(extension))
    name += extension;
  // The dialog asked before replacing the file of the name as it was chosen.
  // Without a view to ask over, the file is not replaced.
  if (name != chosen && wxFileName::Exists(name)) {
    CKestrolinView* view = FirstView();
    const std::wstring question = platform::FormatW(L"名为“%s”的文件已经存在。要替换它吗？",
                                                    wxFileName(name).GetFullName().wc_str());
    if (view == nullptr ||
        view->Messages().MessageBox(question, L"提示", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return false;
  }
  path = name.ToStdWstring();
  return true;
}

CKestrolinView* CDesignDocument::FirstView() {
  for (wxView* view : GetViewsVector())
    if (auto* schematic = dynamic_cast<CKestrolinView*>(view)) return schematic;
  return nullptr;
}

void CDesignDocument::ShowContextMenu(int32_t menuId) {
  if (CKestrolinView* view = FirstView()) view->ShowContextMenu(menuId);
}

bool CDesignDocument::IsControlKeyDown() const { return wxGetKeyState(WXK_CONTROL); }

bool CDesignDocument::IsAltKeyDown() const { return wxGetKeyState(WXK_ALT); }
