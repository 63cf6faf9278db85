#include "editor/view_window.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include "editor/kestrolin_view.h"
#include "editor/view_navigator.h"
#include "editor/virtual_keys.h"
#include "sdk/win_codes.h"

namespace {

// The "编辑" menu that the keyboard's menu key shows.
constexpr int kEditMenu = 119;

// The scroll request a scroll event stands for.
int32_t ScrollCodeOf(wxEventType type) {
  if (type == wxEVT_SCROLLWIN_LINEUP) return kScrollLineUp;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) return kScrollLineDown;
  if (type == wxEVT_SCROLLWIN_PAGEUP) return kScrollPageUp;
  if (type == wxEVT_SCROLLWIN_PAGEDOWN) return kScrollPageDown;
  if (type == wxEVT_SCROLLWIN_THUMBRELEASE) return kScrollThumbPosition;
  if (type == wxEVT_SCROLLWIN_THUMBTRACK) return kScrollThumbTrack;
  if (type == wxEVT_SCROLLWIN_TOP) return kScrollTop;
  if (type == wxEVT_SCROLLWIN_BOTTOM) return kScrollBottom;
  return kScrollEnd;
}

// The mouse-key flags of a mouse state.
int32_t MouseKeyFlags(const wxMouseState& state) {
  int32_t flags = 0;
  if (state.LeftIsDown()) flags |= MK_LBUTTON;
  if (state.RightIsDown()) flags |= MK_RBUTTON;
  if (state.MiddleIsDown()) flags |= MK_MBUTTON;
  if (state.ShiftDown()) flags |= MK_SHIFT;
  if (state.ControlDown()) flags |= MK_CONTROL;
  return flags;
}

// Shift, Ctrl, Alt, the menu key or a Windows key is held down.
bool ModifierHeld(const wxKeyEvent& event) {
  return event.HasAnyModifiers() || event.ShiftDown() || wxGetKeyState(WXK_WINDOWS_LEFT) ||
         wxGetKeyState(WXK_WINDOWS_RIGHT) || wxGetKeyState(WXK_WINDOWS_MENU);
}

// A plain arrow key: the sheet keeps it, since passed on the toolkit takes
// it to move the keyboard focus to a neighbouring window.
bool IsArrowKey(const wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_UP:
    case WXK_NUMPAD_DOWN:
      return !event.HasAnyModifiers();
    default:
      return false;
  }
}

}  // namespace

CViewWindow::CViewWindow(wxWindow* parent, CKestrolinView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS),
      view_(&view) {
  // Every pixel is painted by the view; nothing is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CViewWindow::OnPaint, this);
  Bind(wxEVT_SIZE, &CViewWindow::OnSize, this);
  Bind(wxEVT_SCROLLWIN_TOP, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CViewWindow::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CViewWindow::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &CViewWindow::OnMouseWheel, this);
  for (const auto& type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK,
                           wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN,
                           wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK})
    Bind(type, &CViewWindow::OnMouse, this);
  // The view keeps the capture's state; a release the system then sends
  // elsewhere comes to the view later, as one lost to a menu does.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  Bind(wxEVT_KEY_DOWN, &CViewWindow::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &CViewWindow::OnKeyUp, this);
  // A key let go while another window had the keyboard (a menu opened
  // from here takes it) is let go here once the keyboard is back.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    ReleaseLostKeys();
    event.Skip();
  });
  Bind(wxEVT_CONTEXT_MENU, &CViewWindow::OnContextMenu, this);
}

void CViewWindow::ReleaseLostInput() {
  if (view_ != nullptr) view_->Input().ReleaseLostButtons(MouseKeyFlags(wxGetMouseState()));
  ReleaseLostKeys();
}

void CViewWindow::ReleaseLostKeys() {
  if (view_ == nullptr) return;
  for (auto key = keysDown_.begin(); key != keysDown_.end();) {
    if (wxGetKeyState(static_cast<wxKeyCode>(key->second.keyCode))) {
      ++key;
      continue;
    }
    if (key->second.toModels)
      view_->Input().OnKeyUp(key->second.virtualKey, KeyMessageFlags(key->first, true, true));
    key = keysDown_.erase(key);
  }
}

void CViewWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (view_ != nullptr) view_->Paint(dc, GetUpdateRegion().GetBox());
}

void CViewWindow::OnSize(wxSizeEvent& event) {
  if (view_ != nullptr) view_->OnSize();
  event.Skip();
}

void CViewWindow::OnScroll(wxScrollWinEvent& event) {
  if (view_ == nullptr) return;
  view_->OnScroll(event.GetOrientation() == wxHORIZONTAL, ScrollCodeOf(event.GetEventType()),
                 event.GetPosition());
}

void CViewWindow::OnMouseWheel(wxMouseEvent& event) {
  if (view_ != nullptr) view_->OnMouseWheel(event.GetWheelRotation());
}

void CViewWindow::OnMouse(wxMouseEvent& event) {
  if (view_ == nullptr) return;
  const DevicePoint p{event.GetX(), event.GetY()};
  const int32_t flags = MouseKeyFlags(event);
  CViewInput& input = view_->Input();
  const wxEventType type = event.GetEventType();
  // The toolkit gives the second press of a double click as the double
  // click alone.
  if (type == wxEVT_MOTION) {
    input.OnMouseMove(flags, p);
  } else if (type == wxEVT_LEFT_DOWN) {
    SetFocus();
    input.OnLButtonDown(flags, p);
  } else if (type == wxEVT_LEFT_UP) {
    input.OnLButtonUp(flags, p);
  } else if (type == wxEVT_LEFT_DCLICK) {
    input.OnLButtonDblClk(flags, p);
  } else if (type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK) {
    input.OnRButtonDown(flags, p);
  } else if (type == wxEVT_RIGHT_UP) {
    // Handled here: a right click makes no context-menu event.
    input.OnRButtonUp(flags, p);
  } else if (type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_DCLICK) {
    input.OnMButtonDown(flags);
  } else if (type == wxEVT_MIDDLE_UP) {
    input.OnMButtonUp(flags);
  }
}

void CViewWindow::OnKeyDown(wxKeyEvent& event) {
  const uint32_t raw = event.GetRawKeyFlags();
  const int32_t virtualKey = VirtualKeyOf(event.GetKeyCode());
  const auto [key, pressed] = keysDown_.insert({raw, {event.GetKeyCode(), virtualKey, false}});
  if (view_ != nullptr) {
    const bool toModels =
        view_->Input().OnKeyDown(virtualKey, KeyMessageFlags(raw, !pressed, false), ModifierHeld(event));
    key->second.toModels |= toModels;
  }
  if (!IsArrowKey(event)) event.Skip();
}

void CViewWindow::OnKeyUp(wxKeyEvent& event) {
  const uint32_t raw = event.GetRawKeyFlags();
  // The release of a key whose press went elsewhere (the Escape that closed
  // a menu) or came before the run is no input to the models.
  const auto key = keysDown_.find(raw);
  if (key != keysDown_.end()) {
    if (key->second.toModels && view_ != nullptr)
      view_->Input().OnKeyUp(VirtualKeyOf(event.GetKeyCode()), KeyMessageFlags(raw, true, true));
    keysDown_.erase(key);
  }
  event.Skip();
}

// Only the keyboard's menu key comes here: the "编辑" menu.
void CViewWindow::OnContextMenu(wxContextMenuEvent&) {
  if (view_ != nullptr) view_->ShowContextMenu(kEditMenu);
}
