// Message boxes of the user-interface thread: the core's IUserMessages shown
// as modal wxWidgets message boxes, each over the window the user works in.
#pragma once

#include "platform/user_messages.h"

class wxWindow;

class CGuiUserMessages final : public platform::IUserMessages {
 public:
  // Shown over MessageParent().
  int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style) override;

  // The dialog that raised a message is the one the user works in: the
  // modal dialog opened last, or else the main window.
  static wxWindow* MessageParent();
};
