// The visual looks the View menu offers (commands 205-219). Each look names
// the family of colours and docking behaviour the main frame applies.
#pragma once

#include <string>

enum class LookFamily {
  Windows2000,
  OfficeXP,
  WindowsXP,
  Office2003,
  VisualStudio2005,
  VisualStudio2008,
  Office2007,
  Windows7,
};

enum class Office2007Style { Blue, Black, Silver, Aqua };

struct LookDef {
  int id = 0;
  LookFamily family = LookFamily::VisualStudio2008;
  // For the Office 2007 looks that name a style; the ids without a menu item
  // (211-214) keep the style last set.
  bool sets_office_style = false;
  Office2007Style office_style = Office2007Style::Blue;
  // Whether the look turns the docking guides on; the others leave them as
  // they are.
  bool smart_docking = false;
};

inline constexpr int kDefaultApplicationLook = 210;

// The look of a command id 205-219; nothing outside that range.
const LookDef* FindLook(int id);
