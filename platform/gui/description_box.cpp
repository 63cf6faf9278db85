#include "platform/gui/description_box.h"

#include <wx/propgrid/manager.h>
#include <wx/scrolbar.h>

#include <algorithm>

namespace {

// The manager's own layout state. On every size event the manager keeps the
// box at its last height unless a height for the box is pending. Its public
// setter cannot be used from a size event: it compares the asked height with
// the box measured at the new size but lays the box out at the old one.
struct ManagerLayout : wxPropertyGridManager {
  static int& PendingBoxHeight(wxPropertyGridManager& grid) {
    return grid.*&ManagerLayout::m_nextDescBoxSize;
  }
  static int SplitterHeight(const wxPropertyGridManager& grid) {
    return grid.*&ManagerLayout::m_splitterHeight;
  }
  // The box's height as laid out at the manager's last size.
  static int BoxHeight(const wxPropertyGridManager& grid) {
    return grid.*&ManagerLayout::m_height - grid.*&ManagerLayout::m_splitterY -
           SplitterHeight(grid);
  }
};

// The least height a vertical scroll bar can be laid out in, as the toolkit
// measures it.
int ScrollBarLength(wxWindow& parent) {
  auto* probe = new wxScrollBar(&parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  const int length = probe->GetBestSize().y;
  probe->Destroy();
  return length;
}

// Runs before the manager lays itself out at its new size: makes the box as
// high as wanted, less what the list needs to keep room for its scroll bar.
class BoxHeightKeeper {
 public:
  BoxHeightKeeper(wxPropertyGridManager& grid, int height)
      : grid_(grid), asked_(height), scroll_bar_(ScrollBarLength(grid)) {}

  void operator()(wxSizeEvent& event) {
    // Lower than the list's first row and the splitter, the manager would
    // put the box below its own bottom and ask to repaint a rectangle of
    // negative height (pixman: "Invalid rectangle passed"): it is laid out
    // again once it is that high.
    const int least = grid_.GetGrid()->GetPosition().y + grid_.GetGrid()->GetRowHeight() +
                      ManagerLayout::SplitterHeight(grid_);
    if (grid_.GetClientSize().y < least) return;
    event.Skip();
    int& pending = ManagerLayout::PendingBoxHeight(grid_);
    const int current = pending >= 0 ? pending : ManagerLayout::BoxHeight(grid_);
    const int room = grid_.GetClientSize().y - grid_.GetGrid()->GetPosition().y -
                     ManagerLayout::SplitterHeight(grid_) - scroll_bar_;
    const int wanted = squeezed_ ? asked_ : current;
    const int box = std::max(0, std::min(room, wanted));
    squeezed_ = box < wanted;
    if (box != current) pending = box;
  }

 private:
  wxPropertyGridManager& grid_;
  int asked_;
  int scroll_bar_;
  bool squeezed_ = false;
};

}  // namespace

void AddDescriptionBox(wxPropertyGridManager& grid, int height) {
  grid.SendSizeEvent();
  grid.SetWindowStyleFlag(grid.GetWindowStyleFlag() | wxPG_DESCRIPTION);
  grid.SetDescBoxHeight(height);
  grid.Bind(wxEVT_SIZE, BoxHeightKeeper(grid, height));
}
