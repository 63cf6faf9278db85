// Message boxes of the user-interface thread: the core's IUserMessages shown
// as modal wxWidgets message boxes.
#pragma once

#include "platform/user_messages.h"

class CGuiUserMessages final : public platform::IUserMessages {
 public:
  int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style) override;
};
