// The output pane: three tabs of text lines at the bottom of the pane, 状态
// (the program's status lines), 运行 (the models' information log) and 信息
// (the models' run log).
#pragma once

#include <wx/panel.h>

#include <array>

#include "simulation/gui/output_list.h"
#include "simulation/status_output.h"

class wxAuiNotebook;

namespace platform {
class IUserMessages;
}

enum class OutputTab { Status = 0, Run = 1, Info = 2 };

class COutputWnd : public wxPanel, public IStatusOutput {
 public:
  COutputWnd(wxWindow* parent, platform::IUserMessages& messages,
             const OutputMenuFactory& contextMenu);

  void AppendStatus(std::wstring_view text) override;
  // Gives the three lists the regular interface font again.
  void UpdateFonts();

  COutputList& List(OutputTab tab) { return *lists_[static_cast<size_t>(tab)]; }
  wxAuiNotebook& Tabs() { return *tabs_; }

 protected:
  // The tabs' own events (a page chosen, dragged or split) end in this
  // pane: the design windows' tabs further up answer events of the same
  // kinds.
  bool TryAfter(wxEvent& event) override;

 private:
  wxAuiNotebook* tabs_;
  std::array<COutputList*, 3> lists_;
};
