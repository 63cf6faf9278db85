// The dialogs and panes of a design window worked from the keyboard, in
// real windows: keys typed with the simulator, each step waiting for the
// state it needs.
#include <glib-object.h>
#include <gtest/gtest.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>

#include "app/app_library_host.h"
#include "library/gui/dlg_make_device.h"
#include "tests/app/gui/design_window_fixture.h"

namespace {

using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::Settle;

class DialogKeys : public testing_support::DesignWindow {
 protected:
  void SetUp() override {
    DesignWindow::SetUp();
    // The library dialogs open as the program opens them.
    frame_->SetLibraryHost(&libraryHost_);
  }
  void TearDown() override {
    for (wxDocument* document : manager_.GetDocumentsVector()) document->Modify(false);
    DesignWindow::TearDown();
  }

  CAppLibraryHost libraryHost_{messages_};
};

// Return in the component dialog's property grid ends the edit of the row
// there, and a second Return, with no editor open, does not reach 确定
// either (GTK clicks a default button a moment after Return activated it).
TEST_F(DialogKeys, ReturnInTheComponentPropertiesEndsTheRowsEditOnly) {
  ASSERT_NE(Open("sheets/boxes.dsn"), nullptr);
  Command(ID_EDIT_SELECT_ALL);
  bool activated = false;
  bool open = false;
  ASSERT_TRUE(Run<CDlgMakeDevice>(ID_MAKE_COMPONENT, [&](CDlgMakeDevice& dialog) {
    g_signal_connect(testing_support::Button(dialog, wxID_OK).GetHandle(), "activate",
                     G_CALLBACK(+[](void*, gpointer flag) { *static_cast<bool*>(flag) = true; }), &activated);
    wxPropertyGrid& grid = *dialog.Properties().GetGrid();
    wxPGProperty* name = grid.GetProperty("p1");
    ASSERT_NE(name, nullptr);
    const wxRect row = grid.GetPropertyRect(name, name);
    ClickAt(grid, wxPoint(grid.GetSplitterPosition() + 20, row.y + row.height / 2));
    ASSERT_TRUE(PumpUntil([&grid] { return grid.GetEditorControl() != nullptr && grid.GetEditorControl()->HasFocus(); }));
    wxUIActionSimulator keys;
    keys.Text("LED8");
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([name] { return name->GetValueAsString() == "LED8"; }));
    keys.Char(WXK_RETURN);
    Settle();
    open = dialog.IsModal();
    testing_support::Click(testing_support::Button(dialog, wxID_CANCEL));
  }));
  EXPECT_FALSE(activated);
  EXPECT_TRUE(open);
}

}  // namespace
