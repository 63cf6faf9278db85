/*
 * Gathers the answers into two weak lists, then works through the saves and last the discards,
 * while AskAll keeps the two state flags around it.
 */
#include "app/quit_questions.h"

#include <wx/docview.h>
#include <wx/weakref.h>

#include <vector>

#include "editor/design_document.h"

bool CQuitQuestions::AskAll(wxDocManager& manager) {
  under_way_ = true;
  const bool go_on = AskThenSave(manager);
  // Cancelling returns from inside the question loop with this flag still set, so it is cleared
  // here too.
  asking_ = false;
  under_way_ = false;
  return go_on;
}

bool CQuitQuestions::AskThenSave(wxDocManager& manager) {
  // Weak: a design that closes while a later question shows is passed by.
  std::vector<wxWeakRef<CDesignDocument>> to_save;
  std::vector<wxWeakRef<CDesignDocument>> to_discard;
  asking_ = true;
  for (wxDocument* document : manager.GetDocumentsVector()) {
    auto* design = dynamic_cast<CDesignDocument*>(document);
    if (design == nullptr || !design->NeedsSaveQuestion()) continue;
    switch (design->AskToSave()) {
      case wxYES:
        to_save.emplace_back(design);
        break;
      case wxNO:
        to_discard.emplace_back(design);
        break;
      default:
        return false;
    }
  }
  asking_ = false;
  for (CDesignDocument* design : to_save) {
    if (design != nullptr && !design->SaveForClose()) return false;
  }
  // Discards come after the last save, so a failed save returns before any design has lost its
  // changes.
  for (CDesignDocument* design : to_discard) {
    if (design != nullptr) design->DiscardForClose();
  }
  return true;
}
