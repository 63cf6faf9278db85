// The pre-set data dialog: the component's pre-set records in a grid (a
// virtual table over CPreloadDataModel, so that large queues open fast),
// the buttons and context menu that insert, move and delete rows, CSV import
// and export, and storing the rows into the component on OK.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "simulation/preload_data_model.h"

class CDialogGridEdits;
class CKestrolinDoc;
class CKestrolinMultiDoc;
class CPresetCsvFolder;
class CPresetGridTable;
class wxButton;
class wxGrid;
class wxGridEvent;

// Asks for the file of an export (`save`) or an import of the pre-set data
// of a design saved at `designPath` (empty while untitled); nothing when the
// user cancels.
using PresetFileChooser = std::function<std::optional<std::wstring>(
    wxWindow* owner, bool save, const std::wstring& designPath)>;
// The file dialogs, started where `folder` says and telling it the file
// chosen.
PresetFileChooser PresetFileDialogChooser(CPresetCsvFolder& folder);

class CDlgPreloadData : public wxDialog {
 public:
  // The context menu's commands.
  enum MenuCommand { kMenuInsertData = 32896, kMenuInsertInstruction, kMenuInsertGraphic,
                     kMenuMoveToTop, kMenuMoveUp, kMenuMoveDown, kMenuMoveToBottom, kMenuDelete,
                     kMenuDeleteAll };

  CDlgPreloadData(wxWindow* parent, CKestrolinMultiDoc& design, CKestrolinDoc& sheet,
                  platform::IUserMessages& messages, PresetFileChooser chooser);
  ~CDlgPreloadData() override;

  CPreloadDataModel& Model() { return model_; }
  wxGrid& Grid() { return *grid_; }
  // The button of a caption ("插入数据", "删除", "导出CSV...", ...).
  wxButton* Button(const wxString& caption);
  // Carries out a context-menu command on the menu row.
  void OnMenuCommand(int command);
  // Shows the model's rows again after a change.
  void ShowRows();

 private:
  void AddButtons();
  void OnButton(int index);
  void OnBeginEdit(wxGridEvent& event);
  void OnCellChanged(wxGridEvent& event);
  void OnClick(wxGridEvent& event);
  void OnRightClick(wxGridEvent& event);
  void ExportCsv();
  void ImportCsv();
  void SaveColumnWidths();
  void OnOK();
  void OnCancel();

  CKestrolinMultiDoc& design_;
  CKestrolinDoc& sheet_;
  platform::IUserMessages& messages_;
  PresetFileChooser chooser_;
  CPreloadDataModel model_;
  CPresetGridTable* table_;
  wxGrid* grid_;
  std::vector<wxButton*> buttons_;
  std::unique_ptr<CDialogGridEdits> edits_;
};
