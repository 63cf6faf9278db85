// The toolkit's own windows that the program shows (page set-up, print
// and file dialogs, message boxes), reached through the toolkit's functions
// in the running program: the tests build without the toolkit's headers.
#pragma once

#include <dlfcn.h>
#include <glib-object.h>

#include <string>

namespace testing_support {

// GTK's answers of a dialog's OK and Cancel buttons.
inline constexpr int kGtkResponseOk = -5;
inline constexpr int kGtkResponseCancel = -6;

// A GTK function of the toolkit the program runs on.
template <typename Function>
Function Gtk(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

inline void RespondToGtkDialog(void* dialog, int response) {
  Gtk<void (*)(void*, int)>("gtk_dialog_response")(dialog, response);
}

// The shown GTK window of type `type`, or null.
inline void* ShownGtkWindow(const char* type) {
  GList* windows = Gtk<GList* (*)()>("gtk_window_list_toplevels")();
  void* found = nullptr;
  for (GList* at = windows; at != nullptr && found == nullptr; at = at->next) {
    if (std::string(G_OBJECT_TYPE_NAME(at->data)) == type &&
        Gtk<int (*)(void*)>("gtk_widget_get_visible")(at->data) != 0)
      found = at->data;
  }
  g_list_free(windows);
  return found;
}

}  // namespace testing_support
