/*
 * Runs the dialog that belongs to a command and carries its result to where it is kept. The page
 * size goes to the sheet's settings and the grid values to the view, both only after OK. The
 * colour and simulation dialogs are given the sheet itself, and nothing is copied back from them
 * here.
 */
#include "app/settings_commands.h"

#include "app/dlg_colours.h"
#include "app/dlg_global_options.h"
#include "app/dlg_page_options.h"
#include "app/dlg_sim_param.h"
#include "document/kestrolin_doc.h"
#include "editor/kestrolin_view.h"
#include "editor/view_window.h"
#include "platform/command_ids.h"

bool IsSettingsDialog(int command) {
  return command == ID_OPTIONS_PAGE || command == ID_OPTIONS_DESIGN || command == ID_OPTIONS_COLOURS ||
         command == ID_OPTIONS_SIMULATION;
}

void OpenSettingsDialog(int command, CKestrolinDoc& sheet, CKestrolinView& view,
                        platform::IUserMessages& messages) {
  wxWindow* owner = view.Window();
  switch (command) {
    case ID_OPTIONS_PAGE: {
      CDlgPageOptions dialog(owner, sheet.settings.width, sheet.settings.height, messages);
      if (dialog.ShowModal() != wxID_OK) return;
      // Compared before the two assignments below overwrite the old size, so that OK with an
      // unchanged size does not mark the design modified.
      const bool resized = sheet.settings.width != dialog.Model().PageWidth() ||
                           sheet.settings.height != dialog.Model().PageHeight();
      sheet.settings.width = dialog.Model().PageWidth();
      sheet.settings.height = dialog.Model().PageHeight();
      // The page size is saved with the design.
      if (resized) sheet.MarkDesignModified();
      view.InvalidateAll();
      return;
    }
    case ID_OPTIONS_DESIGN: {
      CDlgGlobalOptions dialog(owner, sheet, messages);
      if (dialog.ShowModal() != wxID_OK) return;
      // Spacing and snap are set on the view, and the design is not marked modified here.
      view.SetGridPane(dialog.Model().Spacing());
      view.SetSnapPane(dialog.Model().Snap() ? 1 : 0);
      view.InvalidateAll();
      return;
    }
    case ID_OPTIONS_COLOURS: {
      // Opened without a parent, unlike the other dialogs; the owner serves only for the repaint
      // below.
      CDlgColours dialog(nullptr, sheet);
      dialog.ShowModal();
      // Repainted whatever closed the dialog.
      view.InvalidateAll();
      // Paints the invalidated area at once instead of at a later turn of the event loop.
      if (owner != nullptr) owner->Update();
      return;
    }
    case ID_OPTIONS_SIMULATION: {
      CDlgSimParam dialog(owner, sheet, messages);
      dialog.ShowModal();
      return;
    }
    default:
      return;
  }
}
