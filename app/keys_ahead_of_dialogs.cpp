#include "app/keys_ahead_of_dialogs.h"

#include <wx/app.h>
#include <wx/dialog.h>

#include <algorithm>

#include "app/gtk_calls.h"

namespace {

using gtk_calls::Gtk;

using Snooper = int (*)(void*, void*, void*);

void* CopyEvent(void* event) { return Gtk<void* (*)(void*)>("gdk_event_copy")(event); }
void FreeEvent(void* event) { Gtk<void (*)(void*)>("gdk_event_free")(event); }

}  // namespace

CKeysAheadOfDialogs::CKeysAheadOfDialogs()
    : snooper_(Gtk<unsigned (*)(Snooper, void*)>("gtk_key_snooper_install")(&Snoop, this)) {
  wxTheApp->Bind(wxEVT_IDLE, &CKeysAheadOfDialogs::OnIdle, this);
  Register();
}

CKeysAheadOfDialogs::~CKeysAheadOfDialogs() {
  Unregister();
  wxTheApp->Unbind(wxEVT_IDLE, &CKeysAheadOfDialogs::OnIdle, this);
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
  g_signal_connect_after(window, "draw", G_CALLBACK(&OnDrawn), this);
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
  if (key == keys.handing_ || (keys.awaited_.empty() && keys.held_.empty())) return FALSE;
  keys.held_.push_back(CopyEvent(key));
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
  g_signal_handlers_disconnect_matched(window, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  awaited_.erase(std::remove(awaited_.begin(), awaited_.end(), window), awaited_.end());
}

void CKeysAheadOfDialogs::DropHeld() {
  for (void* key : held_) FreeEvent(key);
  held_.clear();
}

void CKeysAheadOfDialogs::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // A dialog that a key opened takes the next keys once drawn.
  if (!awaited_.empty() || held_.empty()) return;
  void* key = held_.front();
  held_.pop_front();
  // The next key comes on a later idle time, once the framework has handled
  // what this one queued for later, as between keys typed one by one.
  if (!held_.empty()) event.RequestMore();
  // A key that opens a dialog runs the dialog's loop within, which hands on
  // the keys after it.
  const void* outer = handing_;
  handing_ = key;
  Gtk<void (*)(void*)>("gtk_main_do_event")(key);
  handing_ = outer;
  FreeEvent(key);
}
