// Keys typed while a dialog is being opened (after the command that opens
// it, before the dialog has been drawn) wait for the dialog: they are held as
// they come and handed to it once it has been drawn, in order, each at the
// program's next idle time, as keys typed one by one then reach it. Until its
// first painting a dialog's controls do not take keys as typed: a grid has
// no current cell, and the arrows and values typed into it were lost. Keys
// held for a dialog that ends before it was drawn go with it.
//
// Only those keys wait. A dialog that has been drawn, or that the user has
// clicked, is shown: what is typed into it next is no longer held. Whatever
// the user does next (a key, a click, a turn of the wheel) first hands on
// the keys still held, so that nothing overtakes them: a value typed into a
// row and then 确定 clicked reaches the row before 确定 does. Nothing is held
// while no dialog is being opened.
//
// The dialogs waited for are the program's own, made of the framework's
// controls; the toolkit's dialogs (file and colour choosers, message boxes,
// print and page set-up dialogs) take keys as soon as they show. Active
// while it exists.
#pragma once

#include <glib-object.h>
#include <wx/modalhook.h>

#include <deque>
#include <vector>

class wxIdleEvent;

class CKeysAheadOfDialogs final : public wxModalDialogHook {
 public:
  CKeysAheadOfDialogs();
  ~CKeysAheadOfDialogs() override;
  CKeysAheadOfDialogs(const CKeysAheadOfDialogs&) = delete;
  CKeysAheadOfDialogs& operator=(const CKeysAheadOfDialogs&) = delete;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  static int Snoop(void* grab, void* key, void* self);
  // Sees every event of the pointer before a window takes it.
  static gboolean OnPointer(GSignalInvocationHint* hint, guint count, const GValue* values, gpointer self);
  static int OnDrawn(void* window, void* cairo, void* self);
  static void OnGone(void* window, void* self);
  bool Awaits(void* window) const;
  void StopAwaiting(void* window);
  void DropHeld();
  // Hands on the oldest key held.
  void HandOnOne();
  // Hands on every key held, unless a dialog awaits its drawing.
  void HandOnAll();
  // Hands the oldest key held on at the program's idle time, once no
  // dialog awaits its drawing.
  void OnIdle(wxIdleEvent& event);

  unsigned snooper_ = 0;
  unsigned pointer_signal_ = 0;
  unsigned long pointer_hook_ = 0;
  // The windows of the dialogs shown, neither drawn nor clicked yet.
  std::vector<void*> awaited_;
  // Copies of the key events held, oldest first.
  std::deque<void*> held_;
  // The key being handed on, which passes.
  const void* handing_ = nullptr;
};
