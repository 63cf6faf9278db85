#include "platform/gui/click_activates.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <utility>

#include "platform/gui/gtk_calls.h"

namespace {

using gtk_calls::Gtk;

// The X protocol's values (X11/X.h).
constexpr unsigned long kPointerRoot = 1;
constexpr int kRevertToPointerRoot = 1;
constexpr int kRevertToParent = 2;

// The X display the toolkit runs on, or null on another window system.
void* XDisplay() {
  const wxDisplayInfo info = wxGetDisplayInfo();
  return info.type == wxDisplayX11 ? info.dpy : nullptr;
}

// The X window that has the keys.
unsigned long KeyWindow(void* display) {
  static const auto get_focus = Gtk<int (*)(void*, unsigned long*, int*)>("XGetInputFocus");
  unsigned long focus = 0;
  int revert = 0;
  get_focus(display, &focus, &revert);
  return focus;
}

// Whether the X server gives the keys to the window under the pointer: no
// window has them (no window manager gave them, or the window that had them
// went and they fell back to the root window).
bool KeysFollowThePointer(void* display) {
  static const auto root_of = Gtk<unsigned long (*)(void*)>("XDefaultRootWindow");
  const unsigned long focus = KeyWindow(display);
  return focus == kPointerRoot || focus == root_of(display);
}

// The toolkit's window of `window`, or null before it is made.
void* GdkWindowOf(wxTopLevelWindow& window) {
  static const auto gdk_window_of = Gtk<void* (*)(void*)>("gtk_widget_get_window");
  return gdk_window_of(window.GetHandle());
}

// The X window of a toolkit window.
unsigned long XidOf(void* gdk_window) {
  static const auto xid_of = Gtk<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  return xid_of(gdk_window);
}

// Whether the X server gives the keys to `window`.
bool HasKeys(void* display, wxTopLevelWindow& window) {
  void* gdk_window = GdkWindowOf(window);
  return gdk_window != nullptr && KeyWindow(display) == XidOf(gdk_window);
}

// The time of the user's last click or key, which the program's focus
// requests made for it carry too (the toolkit's come with the event's
// time). A request stamped with the server's time instead would be later
// than theirs, and the server would ignore them.
unsigned long UserTime() {
  static const auto default_display = Gtk<void* (*)()>("gdk_display_get_default");
  static const auto user_time = Gtk<guint32 (*)(void*)>("gdk_x11_display_get_user_time");
  return user_time(default_display());
}

// Gives `window` the keys without raising it above the windows floating on
// it. The window may be unmapped by the time the server takes the request:
// the error that answers it then is ignored, as the toolkit does for its
// own focus requests.
void GiveKeys(void* display, wxTopLevelWindow& window) {
  static const auto display_of = Gtk<void* (*)(void*)>("gdk_window_get_display");
  static const auto trap = Gtk<void (*)(void*)>("gdk_x11_display_error_trap_push");
  static const auto untrap = Gtk<void (*)(void*)>("gdk_x11_display_error_trap_pop_ignored");
  static const auto set_focus = Gtk<int (*)(void*, unsigned long, int, unsigned long)>("XSetInputFocus");
  void* gdk_window = GdkWindowOf(window);
  if (gdk_window == nullptr || !window.IsShownOnScreen()) return;
  void* gdk_display = display_of(gdk_window);
  trap(gdk_display);
  set_focus(display, XidOf(gdk_window), kRevertToParent, UserTime());
  untrap(gdk_display);
}

// The keys follow the pointer again.
void LetKeysFollowThePointer(void* display) {
  static const auto set_focus = Gtk<int (*)(void*, unsigned long, int, unsigned long)>("XSetInputFocus");
  set_focus(display, kPointerRoot, kRevertToPointerRoot, UserTime());
}

}  // namespace

CClickActivates::CClickActivates(std::function<bool(const wxTopLevelWindow&)> floats)
    : floats_(std::move(floats)) {
  wxEvtHandler::AddFilter(this);
}

CClickActivates::~CClickActivates() { wxEvtHandler::RemoveFilter(this); }

int CClickActivates::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_ACTIVATE) {
    OnActivate(static_cast<const wxActivateEvent&>(event));
    return Event_Skip;
  }
  if (type == wxEVT_ENTER_WINDOW) {
    if (auto* entered = dynamic_cast<wxWindow*>(event.GetEventObject())) OnEnter(*entered);
    return Event_Skip;
  }
  if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN) return Event_Skip;
  auto* clicked = dynamic_cast<wxWindow*>(event.GetEventObject());
  auto* top = clicked != nullptr ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(clicked)) : nullptr;
  if (top == nullptr || !top->IsShown()) return Event_Skip;
  void* display = XDisplay();
  if (floats_(*top)) {
    // Raising the window gives it the keyboard; the click goes on to what
    // was clicked, which takes the focus within the window.
    if (!top->IsActive()) top->Raise();
    // The toolkit may still count it active while the keys it had from the
    // pointer go back to the main window (below): the click takes them from
    // the pointer or from the main window all the same, at once.
    auto* owner = top->GetParent() != nullptr ? wxGetTopLevelParent(top->GetParent()) : nullptr;
    auto* main = dynamic_cast<wxTopLevelWindow*>(owner);
    if (display != nullptr && main != nullptr && (KeysFollowThePointer(display) || HasKeys(display, *main))) {
      keeper_ = nullptr;
      GiveKeys(display, *top);
    }
  } else if (display != nullptr && FloaterHasKeys(display, *top)) {
    // Back from a window floating on it: the keys come with the click,
    // without raising it above the windows floating on it.
    keeper_ = nullptr;
    GiveKeys(display, *top);
  }
  return Event_Skip;
}

bool CClickActivates::FloaterHasKeys(void* display, const wxTopLevelWindow& top) const {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* floater = dynamic_cast<wxTopLevelWindow*>(window);
    if (floater != nullptr && floats_(*floater) && floater->GetParent() != nullptr &&
        wxGetTopLevelParent(floater->GetParent()) == &top && HasKeys(display, *floater))
      return true;
  }
  return false;
}

void CClickActivates::OnActivate(const wxActivateEvent& event) {
  if (!event.GetActive()) return;
  auto* top = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
  if (top == nullptr || !floats_(*top) || top->GetParent() == nullptr) return;
  void* display = XDisplay();
  // A click into the window gave it the keys (above); here the pointer did.
  if (display == nullptr || !KeysFollowThePointer(display)) return;
  keeper_ = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(top->GetParent()));
  if (keeper_) GiveKeys(display, *keeper_);
}

void CClickActivates::OnEnter(wxWindow& window) {
  if (!keeper_) return;
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
  if (top == nullptr || top == keeper_ || floats_(*top)) return;
  void* display = XDisplay();
  const bool kept = display != nullptr && HasKeys(display, *keeper_);
  keeper_ = nullptr;
  // A window given the keys since (a dialog shown) keeps them.
  if (kept) LetKeysFollowThePointer(display);
}
