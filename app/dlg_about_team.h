// The about-the-authors box: a picture and a few lines on the program, its
// text in the system's menu font.
#pragma once

#include <wx/dialog.h>

class CDlgAboutTeam : public wxDialog {
 public:
  // Control ids of the picture and of the text.
  static constexpr int kPictureId = 1115;
  static constexpr int kTextId = 1116;

  explicit CDlgAboutTeam(wxWindow* parent);
};
