// The main frame's two remote-module commands on a design window: each opens
// its dialog on the active sheet; the settings dialog shows the module that
// the frame's link found (the fake module, asked for in the environment).
#include <gtest/gtest.h>
#include <wx/propgrid/property.h>

#include <cstdlib>
#include <functional>

#include "remote/gui/dlg_gpio_assign.h"
#include "remote/gui/dlg_target_setting.h"
#include "remote/remote_link.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

using testing_support::Settle;
using testing_support::PumpUntil;
using testing_support::ShownDialog;

class RemoteCommands : public testing_support::DesignWindow {
 protected:
  void SetUp() override {
    ::setenv("KESTROLIN_REMOTE_MODULE", "fake", 1);
    DesignWindow::SetUp();
    ASSERT_NE(DesignWindow::Open("simulate/remote_loopback.dsn"), nullptr);
  }
  void TearDown() override {
    DesignWindow::TearDown();
    ::unsetenv("KESTROLIN_REMOTE_MODULE");
  }

  // Sends the command; `look` runs while its dialog shows, then the dialog
  // is cancelled.
  template <typename Dialog>
  bool Open(int command, const std::function<void(Dialog&)>& look) {
    bool shown = false;
    // Runs in the dialog's modal loop, or after the command when it showed
    // no dialog.
    frame_->CallAfter([&] {
      if (Dialog* dialog = ShownDialog<Dialog>()) {
        shown = true;
        look(*dialog);
        dialog->EndModal(wxID_CANCEL);
      }
    });
    Command(command);
    Settle();
    return shown;
  }
};

TEST_F(RemoteCommands, PinAssignmentOpensOnTheActiveSheet) {
  int rows = 0;
  EXPECT_TRUE(Open<CDlgGpioAssign>(ID_PIN_ASSIGN, [&](CDlgGpioAssign& dialog) { rows = dialog.Model().RowCount(); }));
  EXPECT_EQ(rows, 22);
}

TEST_F(RemoteCommands, RemoteModuleShowsTheConnectedFakeModule) {
  ASSERT_TRUE(PumpUntil([this] { return frame_->ModuleLink().IsConnected(); }));
  wxString platform;
  wxString id;
  EXPECT_TRUE(Open<CDlgTargetSetting>(ID_OPTIONS_REMOTE, [&](CDlgTargetSetting& dialog) {
    platform = dialog.Row(CTargetSettingModel::kCurrentPlatformRow)->GetValueAsString();
    id = dialog.Row(CTargetSettingModel::kIdRow)->GetValueAsString();
  }));
  EXPECT_EQ(platform, L"KP18");
  EXPECT_EQ(id, L"4B50313846414B4501AFF");
}

}  // namespace
