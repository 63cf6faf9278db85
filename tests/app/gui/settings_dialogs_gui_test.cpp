// The settings dialogs opened by their commands on a design window, in a
// real window: what typed values store, 默认, OK writing the sheet and the
// settings file, Cancel changing nothing; and the pages printing paints.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/propgrid/manager.h>
#include <wx/statusbr.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/colours_model.h"
#include "app/dlg_colours.h"
#include "app/dlg_global_options.h"
#include "app/dlg_page_options.h"
#include "app/dlg_sim_param.h"
#include "app/main_status_bar.h"
#include "app/status_panes.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/kestrolin_printout.h"
#include "tests/app/gui/cairo_image.h"
#include "tests/app/gui/colour_row_driver.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/number_row_driver.h"
#include "tests/common/png_compare.h"

namespace {

using testing_support::Click;
using testing_support::DesignWindow;
using testing_support::PumpUntil;
using testing_support::Button;

// Each test hands Run a command and a function that works on the dialog while it shows, ending
// with a click on OK, Cancel or a button before them. What the dialog displayed is copied out to
// locals inside that function; what it stored is read from the sheet, the settings file and the
// design's modified flag after Run returns.
class SettingsDialogs : public DesignWindow {
 protected:
  void SetUp() override {
    DesignWindow::SetUp();
    view_ = Open("sheets/boxes.dsn");
    ASSERT_NE(view_, nullptr);
    // Taken once, so it stays on this sheet even when a test makes another one active.
    sheet_ = view_->ActiveSheet();
  }
  void TearDown() override {
    // Closing asks nothing about the changes a test made.
    if (view_ != nullptr) view_->Design()->SetModifiedFlag(0);
    DesignWindow::TearDown();
  }

  // Types `value` into the row, as the grid reports an edit.
  static void Type(CSettingsDialog& dialog, int32_t row, const wxVariant& value) {
    // A fatal failure here leaves only Type; the calling test goes on.
    ASSERT_NE(dialog.Row(row), nullptr) << row;
    // ChangePropertyValue checks the value and sends the change event as an editor would.
    // SetPropertyValue does neither, so the dialog would not react to the new value.
    dialog.Grid().GetGrid()->ChangePropertyValue(dialog.Row(row), value);
  }

  // Gives the row's number after one step up or down, which the tests compare with the ends of its
  // range.
  static long Spin(CSettingsDialog& dialog, int32_t row, bool up) {
    return testing_support::SpinRow(*dialog.Grid().GetGrid(), *dialog.Row(row), up);
  }
  // Goes through the row's own editor with text, where Type hands the grid a finished value.
  static void TypeInEditor(CSettingsDialog& dialog, int32_t row, const wxString& text) {
    testing_support::TypeIntoRow(*dialog.Grid().GetGrid(), *dialog.Row(row), text);
  }

  std::string Settings() const { return config_.Read(config_.settings()); }
  // The quotes and the equals sign make the whole name match: looking for Grid does not find a
  // line that sets ShowGrid.
  bool InSettings(const std::string& name) const { return Settings().find("\"" + name + "\"=") != std::string::npos; }

  CKestrolinView* view_ = nullptr;
  CKestrolinDoc* sheet_ = nullptr;
};

TEST_F(SettingsDialogs, SimulationParametersAreClampedOnOk) {
  struct Case {
    int32_t row;
    long typed;
    // A pointer to member lets one loop check a different option for each row.
    int32_t DesignOptions::*field;
    int32_t stored;
  };
  // Values outside a row's range are stored as its nearest end: 0 becomes 1, 20000 becomes 10000
  // and 5000 becomes 1000. The last case, 33, is within its range and must come through unchanged.
  const Case cases[] = {
      {CSimParamModel::kExecCountRow, 0, &DesignOptions::SimExecCountPerTime, 1},
      {CSimParamModel::kTimeAfterExecRow, 20000, &DesignOptions::SimTimeAfterExec, 10000},
      {CSimParamModel::kRefreshRow, 0, &DesignOptions::SimRefreshInterval, 1},
      {CSimParamModel::kWriteIntervalRow, 0, &DesignOptions::WriteRemoteInterval, 1},
      {CSimParamModel::kReadTimeOutRow, 5000, &DesignOptions::ReadRemoteTimeOut, 1000},
      {CSimParamModel::kEncodeCountRow, 20000, &DesignOptions::EncodeRemoteCount, 10000},
      {CSimParamModel::kDecodeCountRow, 33, &DesignOptions::DecodeRemoteCount, 33},
  };
  bool disabledAtFirst = false;
  bool enabledByTheCheck = false;
  ASSERT_TRUE(Run<CDlgSimParam>(ID_OPTIONS_SIMULATION, [&](CDlgSimParam& dialog) {
    EXPECT_EQ(dialog.GetTitle(), L"仿真参数");
    // Read before the check below is set, since that check is what enables the write interval row.
    disabledAtFirst = !dialog.Row(CSimParamModel::kWriteIntervalRow)->IsEnabled();
    Type(dialog, CSimParamModel::kAllowChangeRow, true);
    enabledByTheCheck = dialog.Row(CSimParamModel::kWriteIntervalRow)->IsEnabled();
    for (const Case& c : cases) Type(dialog, c.row, c.typed);
    Type(dialog, CSimParamModel::kRunInfoRow, true);
    Click(Button(dialog, wxID_OK));
  }));
  EXPECT_TRUE(disabledAtFirst);
  EXPECT_TRUE(enabledByTheCheck);
  for (const Case& c : cases) EXPECT_EQ(sheet_->options.*c.field, c.stored) << c.row;
  // A checked box is stored here as -1, not 1, so code that compares this option with 1 would miss
  // it.
  EXPECT_EQ(sheet_->options.AllowShowRunInfo, -1);  EXPECT_TRUE(view_->GetDocument()->IsModified());
}

// A value the design file gave beyond its row's range shows as a typed one
// does, changed (in bold); OK keeps it within the range, Cancel leaves it.
TEST_F(SettingsDialogs, AValueReadBeyondItsRangeShowsChangedAndOkKeepsItWithin) {
  sheet_->options.SimRefreshInterval = 2147483647;
  // Cancel has to come first. It leaves 2147483647 in the sheet for the second pass to show again;
  // after an OK the second pass would find 99999.
  for (const int button : {wxID_CANCEL, wxID_OK}) {
    bool refreshChanged = false;
    // Both flags start opposite to what is expected, so a dialog function that never ran could not
    // pass the checks.
    bool countChanged = true;
    wxString shown;
    ASSERT_TRUE(Run<CDlgSimParam>(ID_OPTIONS_SIMULATION, [&](CDlgSimParam& dialog) {
      refreshChanged = dialog.Row(CSimParamModel::kRefreshRow)->HasFlag(wxPG_PROP_MODIFIED);
      countChanged = dialog.Row(CSimParamModel::kExecCountRow)->HasFlag(wxPG_PROP_MODIFIED);
      shown = dialog.Row(CSimParamModel::kRefreshRow)->GetValueAsString();
      Click(Button(dialog, button));
    }));
    EXPECT_TRUE(refreshChanged) << button;
    EXPECT_FALSE(countChanged) << button;
    EXPECT_EQ(shown, L"2147483647") << button;
  }
  EXPECT_EQ(sheet_->options.SimRefreshInterval, 99999);
  EXPECT_TRUE(view_->GetDocument()->IsModified());
}

// The spin buttons of the number rows step within the rows' ranges; a
// number typed beyond them is taken as typed.
TEST_F(SettingsDialogs, NumberRowsSpinWithinTheirRanges) {
  ASSERT_TRUE(Run<CDlgPageOptions>(ID_OPTIONS_PAGE, [&](CDlgPageOptions& dialog) {
    using Model = CPageOptionsModel;
    // The code goes first because a named paper fills in the width itself and makes that row
    // read-only, as A3 does in the page test below.
    Type(dialog, Model::kCodeRow, wxString(L"Custom"));
    Type(dialog, Model::kWidthRow, 300L);
    // 300 is the top for the width's spin button, so a step up stays there while a step down gives
    // 299. The height below stops in the same way at 200 and at 50.
    EXPECT_EQ(Spin(dialog, Model::kWidthRow, true), 300);
    EXPECT_EQ(Spin(dialog, Model::kWidthRow, false), 299);
    Type(dialog, Model::kHeightRow, 200L);
    EXPECT_EQ(Spin(dialog, Model::kHeightRow, true), 200);
    Type(dialog, Model::kHeightRow, 50L);
    EXPECT_EQ(Spin(dialog, Model::kHeightRow, false), 50);
    TypeInEditor(dialog, Model::kWidthRow, L"3000");
    EXPECT_EQ(dialog.Row(Model::kWidthRow)->GetValue().GetLong(), 3000);
    Click(Button(dialog, wxID_OK));
  }));
  // The sheet keeps 5 units to a millimetre, as A3's 420 mm stored as 2100 shows. The typed 3000
  // mm would be 15000, so 12500 means that OK held the width to 2500 mm. The row accepts more than
  // the spin button reaches, and OK applies a wider limit of its own.
  EXPECT_EQ(sheet_->settings.width, 12500);
  ASSERT_TRUE(Run<CDlgSimParam>(ID_OPTIONS_SIMULATION, [&](CDlgSimParam& dialog) {
    Type(dialog, CSimParamModel::kTimeAfterExecRow, 10000L);
    EXPECT_EQ(Spin(dialog, CSimParamModel::kTimeAfterExecRow, true), 10000);
    Type(dialog, CSimParamModel::kExecCountRow, 1L);
    EXPECT_EQ(Spin(dialog, CSimParamModel::kExecCountRow, false), 1);
    // The row takes 0 although the least value OK stores is 1; the limit is applied on OK and not
    // while typing. Cancel then drops it.
    TypeInEditor(dialog, CSimParamModel::kRefreshRow, L"0");
    EXPECT_EQ(dialog.Row(CSimParamModel::kRefreshRow)->GetValue().GetLong(), 0);
    Click(Button(dialog, wxID_CANCEL));
  }));
}

TEST_F(SettingsDialogs, CancelledDialogsChangeNothing) {
  // A reference, so the checks at the end read the sheet's live options; the values below are
  // copies from before the dialogs.
  DesignOptions& o = sheet_->options;
  const int32_t count = o.SimExecCountPerTime;
  const double spacing = sheet_->grid.spacing;
  const int32_t width = sheet_->settings.width;
  const COLORREF wire = o.colours[ColourKey::WIRE_COLOR];
  const std::string settings = Settings();
  ASSERT_TRUE(Run<CDlgSimParam>(ID_OPTIONS_SIMULATION, [&](CDlgSimParam& dialog) {
    Type(dialog, CSimParamModel::kExecCountRow, 77L);
    Click(Button(dialog, wxID_CANCEL));
  }));
  ASSERT_TRUE(Run<CDlgGlobalOptions>(ID_OPTIONS_DESIGN, [&](CDlgGlobalOptions& dialog) {
    Type(dialog, CGlobalOptionsModel::kSpacingRow, 20L);
    Type(dialog, CGlobalOptionsModel::kShowRow, false);
    Click(Button(dialog, wxID_CANCEL));
  }));
  ASSERT_TRUE(Run<CDlgPageOptions>(ID_OPTIONS_PAGE, [&](CDlgPageOptions& dialog) {
    Type(dialog, CPageOptionsModel::kCodeRow, wxString(L"A3"));
    Click(Button(dialog, wxID_CANCEL));
  }));
  ASSERT_TRUE(Run<CDlgColours>(ID_OPTIONS_COLOURS, [&](CDlgColours& dialog) {
    wxVariant green;
    green << wxColour(0, 255, 0);
    Type(dialog, ColourKey::WIRE_COLOR, green);
    // Pressed after a colour was typed, so Cancel has to drop both the edit and the reset.
    Click(Button(dialog, CDlgColours::kDefaultsId));
    Click(Button(dialog, wxID_CANCEL));
  }));
  EXPECT_EQ(o.SimExecCountPerTime, count);
  EXPECT_EQ(sheet_->grid.spacing, spacing);
  EXPECT_EQ(o.ShowGrid, 1);
  EXPECT_EQ(sheet_->settings.width, width);
  EXPECT_EQ(o.colours[ColourKey::WIRE_COLOR], wire);
  // Compares the whole file, so a setting written by any of the four dialogs would show.
  EXPECT_EQ(Settings(), settings);
  EXPECT_FALSE(view_->GetDocument()->IsModified());
}

TEST_F(SettingsDialogs, ColourRowsMoreColoursTakesTheChosenColour) {
  // Answers the colour chooser in the user's place and counts how often it was asked. It is
  // declared outside the dialog function so that it lasts while the dialog runs and its count can
  // be read afterwards.
  testing_support::ColourChooserAnswer chooser(wxColour(0x12, 0x34, 0x56));
  ASSERT_TRUE(Run<CDlgColours>(ID_OPTIONS_COLOURS, [&](CDlgColours& dialog) {
    testing_support::ChooseColourEntry(*dialog.Grid().GetGrid(), *dialog.Row(ColourKey::WIRE_COLOR),
                                       L"更多颜色");
    Click(Button(dialog, wxID_OK));
  }));
  EXPECT_EQ(chooser.asked, 1);
  // A COLORREF holds blue in its high byte and red in its low one, so red 0x12, green 0x34, blue
  // 0x56 reads 0x563412.
  EXPECT_EQ(sheet_->options.colours[ColourKey::WIRE_COLOR], 0x563412u);
}

TEST_F(SettingsDialogs, ColoursOkWritesTheSheetTheSettingsAndMarksTheDesign) {
  ASSERT_TRUE(Run<CDlgColours>(ID_OPTIONS_COLOURS, [&](CDlgColours& dialog) {
    wxVariant green;
    green << wxColour(0, 255, 0);
    Type(dialog, ColourKey::WIRE_COLOR, green);
    Click(Button(dialog, wxID_OK));
  }));
  // Green reads the same in either byte order; the blue wire and the red bus colour further down
  // are what pin the order.
  EXPECT_EQ(sheet_->options.colours[ColourKey::WIRE_COLOR], 0x00FF00u);
  EXPECT_NE(Settings().find("\"WIRE_COLOR\"=dword:0000ff00"), std::string::npos) << Settings();
  EXPECT_TRUE(view_->GetDocument()->IsModified());

  // 默认 brings back every colour, the rowless ones too, and clears them
  // from the settings.
  sheet_->options.colours[ColourKey::BUS_COLOR] = 0x123456;
  wxColour shownAfterDefaults;
  ASSERT_TRUE(Run<CDlgColours>(ID_OPTIONS_COLOURS, [&](CDlgColours& dialog) {
    Click(Button(dialog, CDlgColours::kDefaultsId));
    shownAfterDefaults << dialog.Row(ColourKey::WIRE_COLOR)->GetValue();
    Click(Button(dialog, wxID_OK));
  }));
  // The same blue appears here as red, green, blue and below as the COLORREF 0xFF0000.
  EXPECT_EQ(shownAfterDefaults, wxColour(0, 0, 255));
  EXPECT_EQ(sheet_->options.colours[ColourKey::WIRE_COLOR], 0xFF0000u);
  EXPECT_EQ(sheet_->options.colours[ColourKey::BUS_COLOR], 0x0000FFu);
  // The first OK wrote this name, so its absence shows that the second one removed the line and
  // did not just leave it unwritten.
  EXPECT_FALSE(InSettings("WIRE_COLOR"));
}

TEST_F(SettingsDialogs, DesignEnvironmentOkSetsTheGridAndTheStatusBar) {
  // The row shows ten times the sheet's spacing: 5 appears as 50, and the 20 typed below is stored
  // as 2.
  sheet_->grid.spacing = 5;
  int32_t shownSpacing = 0;
  ASSERT_TRUE(Run<CDlgGlobalOptions>(ID_OPTIONS_DESIGN, [&](CDlgGlobalOptions& dialog) {
    shownSpacing = static_cast<int32_t>(dialog.Row(CGlobalOptionsModel::kSpacingRow)->GetValue().GetLong());
    Type(dialog, CGlobalOptionsModel::kSpacingRow, 1001L);  // kept: 50
    Type(dialog, CGlobalOptionsModel::kSpacingRow, 20L);
    Type(dialog, CGlobalOptionsModel::kSnapRow, false);
    Type(dialog, CGlobalOptionsModel::kShowRow, false);
    Click(Button(dialog, wxID_OK));
  }));
  EXPECT_EQ(shownSpacing, 50);
  EXPECT_DOUBLE_EQ(sheet_->grid.spacing, 2);
  EXPECT_EQ(sheet_->grid.snap, 0);
  EXPECT_EQ(sheet_->options.ShowGrid, 0);
  EXPECT_NE(Settings().find("\"ShowGrid\"=dword:00000000"), std::string::npos) << Settings();
  // The settings file and the status bar carry the row's number, 20, and not the sheet's 2.
  EXPECT_NE(Settings().find("\"Grid\"=\"20\""), std::string::npos) << Settings();
  wxStatusBar& status = frame_->MainStatusBar();
  EXPECT_EQ(status.GetStatusText(kStatusGridPane), wxString(GridPaneText(20)));
  EXPECT_EQ(status.GetStatusText(kStatusSnapPane), wxString(SnapPaneText(0)));
}

TEST_F(SettingsDialogs, PageOkGivesTheSheetThePapersSize) {
  bool locked = false;
  ASSERT_TRUE(Run<CDlgPageOptions>(ID_OPTIONS_PAGE, [&](CDlgPageOptions& dialog) {
    // The dialog opens on the sheet's page.
    EXPECT_EQ(dialog.Row(CPageOptionsModel::kWidthRow)->GetValue().GetLong(), 297);
    Type(dialog, CPageOptionsModel::kCodeRow, wxString(L"A3"));
    locked = dialog.Row(CPageOptionsModel::kWidthRow)->HasFlag(wxPG_PROP_READONLY);
    // Choosing the code alone fills in the paper's width, before OK is pressed.
    EXPECT_EQ(dialog.Row(CPageOptionsModel::kWidthRow)->GetValue().GetLong(), 420);
    Click(Button(dialog, wxID_OK));
  }));
  EXPECT_TRUE(locked);
  // At 5 units to a millimetre, A3's 420 by 297 mm gives 2100 by 1485.
  EXPECT_EQ(sheet_->settings.width, 2100);
  EXPECT_EQ(sheet_->settings.height, 1485);
  EXPECT_NE(Settings().find("\"PageSize\"=\"2100,1485\""), std::string::npos) << Settings();
  // The page size is saved with the design.
  EXPECT_TRUE(view_->GetDocument()->IsModified());

  // A page below 2 mm closes the dialog as cancelled.
  const std::string settings = Settings();
  ASSERT_TRUE(Run<CDlgPageOptions>(ID_OPTIONS_PAGE, [&](CDlgPageOptions& dialog) {
    Type(dialog, CPageOptionsModel::kWidthRow, 1L);
    Click(Button(dialog, wxID_OK));
  }));
  // Run gives true for a cancelled dialog as well, so only the unchanged sheet and settings show
  // that this OK was refused. A width of 1 mm would have been stored as 5.
  EXPECT_EQ(sheet_->settings.width, 2100);
  EXPECT_EQ(Settings(), settings);
}

TEST_F(SettingsDialogs, TheDialogsAndPrintingWaitWhileARunGoes) {
  CKestrolinView* model = Open("simulate/test_model.dsn");
  ASSERT_NE(model, nullptr);
  Command(ID_SIM_START);
  // Run state 1 means stopped; the commands are checked only once the run has left it.
  ASSERT_NE(model->RunState(), 1);
  for (int command : {ID_OPTIONS_PAGE, ID_OPTIONS_DESIGN, ID_OPTIONS_COLOURS, ID_OPTIONS_SIMULATION,
                      ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
    EXPECT_FALSE(model->Commands().Update(command).enabled) << command;
  }
  // The view refuses a printout too, so printing is held back even for a caller that does not ask
  // the command's state first.
  EXPECT_EQ(model->OnCreatePrintout(), nullptr);
  Command(ID_SIM_STOP);
  // The stop may take effect after the command returns, so the test waits for it before the
  // windows are closed.
  EXPECT_TRUE(PumpUntil([model] { return model->RunState() == 1; }));
}

// The printout paints each page on the device context it is given, as a
// preview does: the first page shows the first sheet as the PDF's first
// page does, while the window's active sheet, the second, stays active
// throughout.
TEST_F(SettingsDialogs, ThePrintoutPaintsThePagesOfEverySheet) {
  CKestrolinMultiDoc& design = *view_->Design();
  // Sheet indexes count from 0 and pages from 1: sheet 1 is the second, while page 1 shows the
  // first.
  design.SetActiveSheetIndex(1);
  // The caller owns the printout it gets.
  std::unique_ptr<wxPrintout> printout(view_->OnCreatePrintout());
  ASSERT_NE(printout, nullptr);
  // A4 landscape at 600 dpi, shown 743 pixels wide.
  wxBitmap bitmap(743, 525, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // From here the test makes the calls that the wxWidgets print framework would make, in its
  // order: the device context and page sizes first, then preparing, the page range, and the pages
  // between begin and end.
  printout->SetDC(&dc);
  printout->SetPageSizeMM(297, 210);
  printout->SetPPIPrinter(600, 600);
  // The page is about 9.4 times as wide and as high as the bitmap (7015 to 743, 4960 to 525), so
  // the printout has to scale its drawing down to the device context.
  printout->SetPageSizePixels(7015, 4960);
  printout->OnPreparePrinting();
  int first = 0, last = 0, from = 0, to = 0;
  printout->GetPageInfo(&first, &last, &from, &to);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  printout->OnBeginPrinting();
  EXPECT_TRUE(printout->HasPage(3));
  EXPECT_FALSE(printout->HasPage(4));
  ASSERT_TRUE(printout->OnPrintPage(1));
  // Checked after the page and again after the end, so a switch of sheets that is undone only when
  // printing ends would be noticed.
  EXPECT_EQ(design.GetActiveSheetIndex(), 1);
  printout->OnEndPrinting();
  EXPECT_EQ(design.GetActiveSheetIndex(), 1);
  // The bitmap has to be released from the device context before its pixels are read.
  dc.SelectObject(wxNullBitmap);

  const wxImage image = bitmap.ConvertToImage();
  cairo_surface_t* surface = testing_support::CairoImageOf(image);
  // The comparison gives a message, empty when the images match. A mismatch does not leave the
  // test here, so the surface below is still freed.
  EXPECT_EQ(testing_support::ComparePngWithGolden(surface, KESTROLIN_FIXTURES_DIR "/sheets/boxes_printout1.png"),
            "");
  cairo_surface_destroy(surface);
}

}  // namespace
