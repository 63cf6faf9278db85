// Where the pre-set data dialog's CSV file dialogs start: in the folder of
// the file chosen last in one of them, or else in the design's folder. An
// untitled design, before any file was chosen, leaves the choice to the
// toolkit.
#pragma once

#include <string>

class CPresetCsvFolder {
 public:
  // The folder to start in for the design saved at `designPath` (empty for
  // an untitled design); empty when there is none.
  std::wstring StartFolder(const std::wstring& designPath) const;
  // The user chose `file` in one of the dialogs.
  void Chosen(const std::wstring& file);

 private:
  std::wstring last_;
};
