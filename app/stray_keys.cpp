#include "app/stray_keys.h"

#include <wx/listbox.h>
#include <wx/toplevel.h>

#include "platform/gui/gtk_calls.h"

namespace {

using gtk_calls::Gtk;

// The toolkit's values (gdk/gdkkeysyms.h, gdk/gdktypes.h).
constexpr int kKeyPress = 8;
constexpr unsigned kKeyReturn = 0xFF0D;
constexpr unsigned kKeyKeypadEnter = 0xFF8D;
constexpr unsigned kKeyIsoEnter = 0xFE34;
constexpr unsigned kControlMask = 1u << 2;
constexpr unsigned kAltMask = 1u << 3;

using GdkEvent = void;
using GtkWidget = void;

bool IsModifiedEnter(GdkEvent* event) {
  static const auto key_of = Gtk<gboolean (*)(GdkEvent*, unsigned*)>("gdk_event_get_keyval");
  static const auto state_of = Gtk<gboolean (*)(GdkEvent*, unsigned*)>("gdk_event_get_state");
  unsigned key = 0;
  unsigned state = 0;
  if (!key_of(event, &key) || !state_of(event, &state)) return false;
  return (key == kKeyReturn || key == kKeyKeypadEnter || key == kKeyIsoEnter) &&
         (state & (kControlMask | kAltMask)) != 0;
}

// Whether `focus`, the window's focused widget, is the list of a list box.
bool IsListBoxList(GtkWidget* focus) {
  static const auto parent_of = Gtk<GtkWidget* (*)(GtkWidget*)>("gtk_widget_get_parent");
  const auto* list = dynamic_cast<wxListBox*>(wxWindow::FindFocus());
  return list != nullptr && focus != nullptr && parent_of(focus) == list->GetHandle();
}

// Runs before the window passes an event on; a key goes on to its focused
// widget.
gboolean OnWindowEvent(GtkWidget* widget, GdkEvent* event, gpointer data) {
  static const auto type_of = Gtk<int (*)(GdkEvent*)>("gdk_event_get_event_type");
  static const auto focus_of = Gtk<GtkWidget* (*)(GtkWidget*)>("gtk_window_get_focus");
  static const auto hand = Gtk<gboolean (*)(GtkWidget*, GdkEvent*)>("gtk_widget_event");
  if (type_of(event) != kKeyPress) return FALSE;
  GtkWidget* focus = focus_of(widget);
  if (focus != nullptr && !(IsModifiedEnter(event) && IsListBoxList(focus))) return FALSE;
  // The window's client area is where the framework takes the window's own
  // keys.
  auto* window = static_cast<wxTopLevelWindow*>(data);
  return hand(window->GetConnectWidget(), event);
}

}  // namespace

void HandStrayKeysToWindow(wxTopLevelWindow& window) {
  g_signal_connect(window.GetHandle(), "event", G_CALLBACK(OnWindowEvent), &window);
}
