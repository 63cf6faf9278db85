#include "app/open_modal_windows.h"

#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <vector>

#include "platform/gui/gtk_calls.h"

namespace {

using gtk_calls::Gtk;
using gtk_calls::IsA;

// GTK's answer of a dialog's Cancel button.
constexpr int kGtkResponseCancel = -6;

std::vector<void*> ShownToolkitWindows() {
  GList* windows = Gtk<GList* (*)()>("gtk_window_list_toplevels")();
  const auto visible = Gtk<gboolean (*)(void*)>("gtk_widget_get_visible");
  std::vector<void*> shown;
  for (GList* at = windows; at != nullptr; at = at->next) {
    if (visible(at->data) != FALSE) shown.push_back(at->data);
  }
  g_list_free(windows);
  return shown;
}

// The menu bar or pop-up menu that an open menu belongs to: cancelling it
// closes its submenus with it.
void* RootMenuShell(void* menu) {
  const auto attached_to = Gtk<void* (*)(void*)>("gtk_menu_get_attach_widget");
  const auto parent_of = Gtk<void* (*)(void*)>("gtk_widget_get_parent");
  void* shell = menu;
  while (IsA(shell, "GtkMenu")) {
    void* item = attached_to(shell);
    void* parent = IsA(item, "GtkMenuItem") ? parent_of(item) : nullptr;
    if (!IsA(parent, "GtkMenuShell")) break;
    shell = parent;
  }
  return shell;
}

bool CancelToolkitMenuOrDialog() {
  const auto child_of = Gtk<void* (*)(void*)>("gtk_bin_get_child");
  const auto is_modal = Gtk<gboolean (*)(void*)>("gtk_window_get_modal");
  for (void* window : ShownToolkitWindows()) {
    if (void* child = child_of(window); IsA(child, "GtkMenu")) {
      Gtk<void (*)(void*)>("gtk_menu_shell_cancel")(RootMenuShell(child));
      return true;
    }
    if (IsA(window, "GtkDialog") && is_modal(window) != FALSE) {
      Gtk<void (*)(void*, int)>("gtk_dialog_response")(window, kGtkResponseCancel);
      return true;
    }
  }
  return false;
}

// The modal dialog of the program shown last, or null.
wxDialog* InnermostModalDialog() {
  wxDialog* innermost = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal()) innermost = dialog;
  }
  return innermost;
}

}  // namespace

bool CancelInnermostModalWindow() {
  // The toolkit's menus and dialogs show within the program's dialogs,
  // never around them.
  if (CancelToolkitMenuOrDialog()) return true;
  wxDialog* dialog = InnermostModalDialog();
  if (dialog == nullptr) return false;
  dialog->Close();
  // A dialog that stays open when its close button is pressed ends anyway.
  if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  return true;
}

bool InNestedToolkitLoop() { return g_main_depth() > 1; }

bool LogBoxToShow() {
  const auto* log = dynamic_cast<const CLogBoxes*>(wxLog::GetActiveTarget());
  return log != nullptr && log->BoxToShow();
}
