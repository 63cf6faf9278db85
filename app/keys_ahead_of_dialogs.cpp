#include "app/keys_ahead_of_dialogs.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <algorithm>

#include "platform/gui/gtk_calls.h"

namespace {

using gtk_calls::Gtk;

using Snooper = int (*)(void*, void*, void*);

// The toolkit's event types that the pointer brings (gdk/gdkevents.h): a
// button pressed (once, twice, three times) or released, the wheel turned,
// a touch begun or ended.
constexpr int kPointerActs[] = {4, 5, 6, 7, 31, 37, 39};

bool IsPointerAct(void* event) {
  static const auto type_of = Gtk<int (*)(void*)>("gdk_event_get_event_type");
  const int type = type_of(event);
  return std::find(std::begin(kPointerActs), std::end(kPointerActs), type) != std::end(kPointerActs);
}

void* CopyEvent(void* event) { return Gtk<void* (*)(void*)>("gdk_event_copy")(event); }
void FreeEvent(void* event) { Gtk<void (*)(void*)>("gdk_event_free")(event); }

}  // namespace

CKeysAheadOfDialogs::CKeysAheadOfDialogs()
    : snooper_(Gtk<unsigned (*)(Snooper, void*)>("gtk_key_snooper_install")(&Snoop, this)),
      // Every event a widget is given comes to it first as this signal.
      pointer_signal_(g_signal_lookup("event", g_type_from_name("GtkWidget"))),
      pointer_hook_(g_signal_add_emission_hook(pointer_signal_, 0, &OnPointer, this, nullptr)) {
  wxTheApp->Bind(wxEVT_IDLE, &CKeysAheadOfDialogs::OnIdle, this);
  Register();
}

CKeysAheadOfDialogs::~CKeysAheadOfDialogs() {
  Unregister();
  wxTheApp->Unbind(wxEVT_IDLE, &CKeysAheadOfDialogs::OnIdle, this);
  g_signal_remove_emission_hook(pointer_signal_, pointer_hook_);
  Gtk<void (*)(unsigned)>("gtk_key_snooper_remove")(snooper_);
  while (!awaited_.empty()) StopAwaiting(awaited_.back());
  DropHeld();
}

int CKeysAheadOfDialogs::Enter(wxDialog* dialog) {
  void* window = dialog->GetHandle();
  // The program's own dialogs are windows of the framework's making; the
  // toolkit's dialogs (its file and colour choosers) are of kinds of their
  // own, whose controls take keys as soon as they show.
  if (window == nullptr || G_OBJECT_TYPE(window) != g_type_from_name("GtkWindow") || Awaits(window))
    return wxID_NONE;
  awaited_.push_back(window);
  g_signal_connect(window, "draw", G_CALLBACK(&OnDrawn), this);
  // A hook asked after this one may cancel the dialog, which then ends
  // with no Exit.
  g_signal_connect(window, "destroy", G_CALLBACK(&OnGone), this);
  return wxID_NONE;
}

void CKeysAheadOfDialogs::Exit(wxDialog* dialog) {
  void* window = dialog->GetHandle();
  if (!Awaits(window)) return;
  // Ended before it was drawn: what was typed for it goes with it.
  StopAwaiting(window);
  DropHeld();
}

int CKeysAheadOfDialogs::Snoop(void*, void* key, void* self) {
  auto& keys = *static_cast<CKeysAheadOfDialogs*>(self);
  if (key == keys.handing_) return FALSE;
  // The keys held before this one go first.
  keys.HandOnAll();
  if (keys.awaited_.empty() && keys.held_.empty()) return FALSE;
  keys.held_.push_back(CopyEvent(key));
  return TRUE;
}

gboolean CKeysAheadOfDialogs::OnPointer(GSignalInvocationHint*, guint, const GValue* values, gpointer self) {
  auto& keys = *static_cast<CKeysAheadOfDialogs*>(self);
  // The values are the widget asked and the event.
  if (!keys.awaited_.empty() || !keys.held_.empty()) {
    void* event = g_value_get_boxed(&values[1]);
    if (IsPointerAct(event)) {
      // A dialog the user clicks is shown to him.
      void* widget = g_value_get_object(&values[0]);
      keys.StopAwaiting(Gtk<void* (*)(void*)>("gtk_widget_get_toplevel")(widget));
      keys.HandOnAll();
    }
  }
  return TRUE;
}

int CKeysAheadOfDialogs::OnDrawn(void* window, void*, void* self) {
  static_cast<CKeysAheadOfDialogs*>(self)->StopAwaiting(window);
  // The keys follow once what the drawing brought has been handled.
  wxWakeUpIdle();
  return FALSE;
}

void CKeysAheadOfDialogs::OnGone(void* window, void* self) {
  auto& keys = *static_cast<CKeysAheadOfDialogs*>(self);
  keys.StopAwaiting(window);
  keys.DropHeld();
}

bool CKeysAheadOfDialogs::Awaits(void* window) const {
  return std::find(awaited_.begin(), awaited_.end(), window) != awaited_.end();
}

void CKeysAheadOfDialogs::StopAwaiting(void* window) {
  if (!Awaits(window)) return;
  g_signal_handlers_disconnect_matched(window, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  awaited_.erase(std::remove(awaited_.begin(), awaited_.end(), window), awaited_.end());
}

void CKeysAheadOfDialogs::DropHeld() {
  for (void* key : held_) FreeEvent(key);
  held_.clear();
}

void CKeysAheadOfDialogs::HandOnOne() {
  void* key = held_.front();
  held_.pop_front();
  // A key that opens a dialog runs the dialog's loop within, which hands on
  // the keys after it.
  const void* outer = handing_;
  handing_ = key;
  Gtk<void (*)(void*)>("gtk_main_do_event")(key);
  handing_ = outer;
  FreeEvent(key);
}

void CKeysAheadOfDialogs::HandOnAll() {
  while (awaited_.empty() && !held_.empty()) {
    // What the key before queued for later comes first, as between keys
    // typed one by one.
    wxTheApp->ProcessPendingEvents();
    HandOnOne();
  }
}

void CKeysAheadOfDialogs::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // A dialog that a key opened takes the next keys once drawn.
  if (!awaited_.empty() || held_.empty()) return;
  HandOnOne();
  // The next key comes on a later idle time, once the framework has handled
  // what this one queued for later, as between keys typed one by one.
  if (!held_.empty()) event.RequestMore();
}
