/*
 * Registers the template that turns a design file into a CDesignDocument shown by a
 * CKestrolinView. For each view, CreateView makes the view, links it to its document and gives it
 * a child frame, and takes all of this apart again when the view refuses to start.
 */
#include "app/document_templates.h"

#include <wx/app.h>
#include <wx/docview.h>

#include "app/child_frame.h"
#include "app/main_frame.h"
#include "editor/design_document.h"
#include "editor/kestrolin_view.h"

namespace {

class CDesignTemplate : public wxDocTemplate {
 public:
  explicit CDesignTemplate(wxDocManager& manager)
      : wxDocTemplate(&manager, L"Kestrolin Files (*.dsn)", L"*.dsn", wxEmptyString, L"dsn",
                      L"Kestrolin.Document", L"Kestrolin.Document",
                      wxCLASSINFO(CDesignDocument), wxCLASSINFO(CKestrolinView)) {}

  // The view's window goes into a new design window of the main frame.
  wxView* CreateView(wxDocument* document, long flags) override {
    // The main frame must already be the application's top window, or no view is made.
    auto* parent = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    if (parent == nullptr) return nullptr;
    auto* view = new CKestrolinView;
    view->SetDocument(document);
    auto* frame = new CChildFrame(document, view, *parent);
    if (view->OnCreate(document, flags)) return view;
    // Frame and view let go of each other before the view is deleted, so the frame, which Destroy
    // may delete later, keeps no pointer to it.
    frame->SetView(nullptr);
    view->SetFrame(nullptr);
    delete view;
    frame->Destroy();
    return nullptr;
  }
};

}  // namespace

// The wxDocTemplate constructor adds the template to the manager, which owns and deletes it.
void RegisterDocumentTemplates(wxDocManager& manager) { new CDesignTemplate(manager); }
