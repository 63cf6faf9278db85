#include "tests/app/gui/gui_test_support.h"

#include <dlfcn.h>
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace testing_support {

namespace {

// GTK takes two clicks for a double click only within its double-click time;
// the simulator handles the first click before it sends the second, which on
// a busy machine can take longer. The time is lengthened while the test
// double-clicks.
class LongDoubleClickTime {
 public:
  LongDoubleClickTime() {
    using SettingsGetter = GObject* (*)();
    const auto settings_of = reinterpret_cast<SettingsGetter>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    settings_ = settings_of != nullptr ? settings_of() : nullptr;
    if (settings_ == nullptr) return;
    g_object_get(settings_, "gtk-double-click-time", &saved_, nullptr);
    g_object_set(settings_, "gtk-double-click-time", kDeadlineMs, nullptr);
  }
  ~LongDoubleClickTime() {
    if (settings_ != nullptr) g_object_set(settings_, "gtk-double-click-time", saved_, nullptr);
  }
  LongDoubleClickTime(const LongDoubleClickTime&) = delete;
  LongDoubleClickTime& operator=(const LongDoubleClickTime&) = delete;

 private:
  GObject* settings_ = nullptr;
  int saved_ = 0;
};

}  // namespace

void Settle() {
  // A round trip to the X server puts every event it sent before answering
  // in the program's queue; wxYield handles them, the events their handlers
  // queued and an idle round. Handling may bring answers of its own (a
  // window mapped, exposed), so a few rounds.
  for (int round = 0; round < 3; ++round) {
    XSync(wxGetX11Display(), False);
    wxYield();
    wxTheApp->ProcessPendingEvents();
  }
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  Settle();
  while (!done() && std::chrono::steady_clock::now() < end) {
    Settle();
    // Timers and other threads take their time; the loop does not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

bool WaitUntilDrawn(wxWindow& window) {
  wxWindow& top = *wxGetTopLevelParent(&window);
  // Sees the paint events before any handler, which may keep them to
  // itself (a docking manager does).
  class Painted : public wxEventFilter {
   public:
    explicit Painted(wxWindow& top) : top_(top) { wxEvtHandler::AddFilter(this); }
    ~Painted() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
      if (event.GetEventType() == wxEVT_PAINT) {
        auto* painted = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (painted != nullptr && wxGetTopLevelParent(painted) == &top_) drawn = true;
      }
      return Event_Skip;
    }
    bool drawn = false;

   private:
    wxWindow& top_;
  } painted(top);
  // One pixel is enough to have the window system draw the window, after
  // it has laid out what changed.
  const wxRect pixel(0, 0, 1, 1);
  top.RefreshRect(pixel, false);
  const bool ok = PumpUntil([&painted] { return painted.drawn; });
  EXPECT_TRUE(ok) << "the window " << top.GetLabel() << " was not drawn";
  return ok;
}

void LetTheKeysFollowThePointer() {
  XSetInputFocus(wxGetX11Display(), PointerRoot, RevertToPointerRoot, CurrentTime);
  Settle();
}

void ClickAt(wxWindow& window, const wxPoint& client, bool twice) {
  WaitUntilDrawn(window);
  wxUIActionSimulator mouse;
  mouse.MouseMove(window.ClientToScreen(client));
  Settle();
  if (twice) {
    const LongDoubleClickTime longer;
    mouse.MouseDblClick();
    Settle();
  } else {
    mouse.MouseClick();
    Settle();
  }
}

}  // namespace testing_support
