#include "platform/gui/click_activates.h"

#include <wx/event.h>
#include <wx/toplevel.h>

#include <utility>

CClickActivates::CClickActivates(std::function<bool(const wxTopLevelWindow&)> floats)
    : floats_(std::move(floats)) {
  wxEvtHandler::AddFilter(this);
}

CClickActivates::~CClickActivates() { wxEvtHandler::RemoveFilter(this); }

int CClickActivates::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN) return Event_Skip;
  auto* clicked = dynamic_cast<wxWindow*>(event.GetEventObject());
  auto* top = clicked != nullptr ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(clicked)) : nullptr;
  // Raising the window gives it the keyboard; the click goes on to what
  // was clicked, which takes the focus within the window.
  if (top != nullptr && top->IsShown() && !top->IsActive() && floats_(*top)) top->Raise();
  return Event_Skip;
}
