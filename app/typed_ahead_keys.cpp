#include "app/typed_ahead_keys.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "platform/gui/gtk_calls.h"

namespace {

using gtk_calls::Gtk;

// The toolkit's values (gdk/gdkevents.h).
constexpr int kKeyPress = 8;
constexpr int kKeyRelease = 9;

// Opaque to the program (GdkWindow and GtkWidget are declared by the
// framework).
using Display = void;
using Event = void;

// What every event starts with (GdkEventAny, gdk/gdkevents.h): its type
// and the window it is for, which the event holds a reference to.
struct EventHead {
  int type;
  GdkWindow* window;
};

void FreeEvent(Event* event) {
  static const auto free_event = Gtk<void (*)(Event*)>("gdk_event_free");
  free_event(event);
}

}  // namespace

CTypedAheadKeys::CTypedAheadKeys(wxWindow& dialog) {
  static const auto display_of = Gtk<Display* (*)()>("gdk_display_get_default");
  static const auto sync = Gtk<void (*)(Display*)>("gdk_display_sync");
  static const auto next_event = Gtk<Event* (*)(Display*)>("gdk_display_get_event");
  static const auto put_event = Gtk<void (*)(Display*, const Event*)>("gdk_display_put_event");
  static const auto type_of = Gtk<int (*)(const Event*)>("gdk_event_get_event_type");
  static const auto window_of = Gtk<GdkWindow* (*)(const Event*)>("gdk_event_get_window");
  static const auto toplevel_of = Gtk<GdkWindow* (*)(GdkWindow*)>("gdk_window_get_toplevel");
  static const auto widget_window = Gtk<GdkWindow* (*)(GtkWidget*)>("gtk_widget_get_window");
  Display* display = display_of();
  GdkWindow* dialogWindow = widget_window(dialog.GetHandle());
  if (display == nullptr || dialogWindow == nullptr) return;
  // A round trip: every event the window system sent before it is queued.
  sync(display);
  std::vector<Event*> others;
  while (Event* event = next_event(display)) {
    const int type = type_of(event);
    GdkWindow* window = window_of(event);
    if ((type == kKeyPress || type == kKeyRelease) && window != nullptr && toplevel_of(window) == dialogWindow)
      events_.push_back(event);
    else
      others.push_back(event);
  }
  // The other events go back in their order.
  for (Event* event : others) {
    put_event(display, event);
    FreeEvent(event);
  }
}

CTypedAheadKeys::~CTypedAheadKeys() {
  for (Event* event : events_) FreeEvent(event);
}

void CTypedAheadKeys::HandTo(wxWindow& window) {
  static const auto widget_window = Gtk<GdkWindow* (*)(GtkWidget*)>("gtk_widget_get_window");
  static const auto handle = Gtk<void (*)(Event*)>("gtk_main_do_event");
  std::vector<Event*> events;
  events.swap(events_);
  // A key may close the window (Ctrl+W): the keys after it go nowhere.
  const wxWeakRef<wxWindow> target(wxGetTopLevelParent(&window));
  for (Event* event : events) {
    GdkWindow* to = target ? widget_window(target->GetHandle()) : nullptr;
    if (to != nullptr) {
      // The event is for the top-level window now, which hands it to its
      // shortcuts and its focused control as the toolkit does.
      auto* head = static_cast<EventHead*>(event);
      g_object_unref(head->window);
      head->window = static_cast<GdkWindow*>(g_object_ref(to));
      handle(event);
    }
    FreeEvent(event);
  }
}
