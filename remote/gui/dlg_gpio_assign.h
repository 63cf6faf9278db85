// The modal dialog "引脚分配": a grid of every pin of the active sheet's
// placed components, bound to CGpioAssignModel, with the buttons of the
// bulk types, the automatic assignments, unassigning, the check, OK, Cancel
// and help. The grid's cells show the model's texts and colours; each edit,
// click and button goes to the model, and the grid shows what it decided.
#pragma once

#include <wx/dialog.h>

#include <memory>

#include "remote/gpio_assign_model.h"

class CDialogGridEdits;
class wxGrid;
class wxGridEvent;

namespace platform {
class IUserMessages;
}

class CDlgGpioAssign : public wxDialog {
 public:
  static constexpr int kGridId = 1091;
  static constexpr int kUnassignAllId = 1126;
  static constexpr int kAllInputsId = 1129;
  static constexpr int kUnassignedInputsId = 1131;
  static constexpr int kAllOutputsId = 1130;
  static constexpr int kUnassignedOutputsId = 1132;
  static constexpr int kFullAutoId = 1124;
  static constexpr int kSemiAutoId = 1128;
  static constexpr int kCheckId = 1125;
  static constexpr int kHelpId = 1103;

  // The check's message goes to `messages`.
  CDlgGpioAssign(wxWindow* parent, CKestrolinDoc& sheet, platform::IUserMessages& messages);
  ~CDlgGpioAssign() override;

  wxGrid& Grid() { return *grid_; }
  CGpioAssignModel& Model() { return model_; }

 private:
  // The model's rows, texts, colours and choice lists into the grid.
  void ShowModel();
  void OnCellClick(wxGridEvent& event);
  void OnEditorShown(wxGridEvent& event);
  void OnCellChanged(wxGridEvent& event);
  void OnEditorHidden(wxGridEvent& event);
  void OnButton(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);

  CGpioAssignModel model_;
  platform::IUserMessages& messages_;
  wxGrid* grid_ = nullptr;
  std::unique_ptr<CDialogGridEdits> edits_;
};
