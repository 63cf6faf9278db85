// The preview control of the component finder and the extra-graphic
// dialog: a white box with one part of a library component's symbol in it.
#pragma once

#include <wx/window.h>

struct LibraryNameRecord;

class CSymbolPreviewWnd : public wxWindow {
 public:
  CSymbolPreviewWnd(wxWindow* parent, wxWindowID id);

  // Shows part `part` of the record's symbol; null, or a part below 0, shows
  // the empty box.
  void ShowSymbol(LibraryNameRecord* record, int part);

 private:
  void OnPaint(wxPaintEvent& event);

  LibraryNameRecord* record_ = nullptr;
  int part_ = 0;
};
