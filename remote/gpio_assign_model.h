// The rules of the pin-assignment dialog, without a window: one grid row per
// pin record of every placed component of the active sheet, with the pin's
// electrical type, default level, drive or pull, trigger and remote pin as
// texts of their word lists; the colours of the rows and of the remote-pin
// column; the reactions to edits, the bulk buttons, the automatic assignment
// and the assignment check; and OK, which writes the rows back into the
// sheet. The dialog binds a grid to it (gui/dlg_gpio_assign).
//
// Grid rows are numbered from 1 (row 0 is the header); the columns are
// those of Column.
//
// Unlike OK, an automatic assignment works on the dialog's own copies of the
// records: nothing reaches the sheet before OK, so Cancel leaves the sheet
// as it was.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "document/colour_table.h"
#include "schematic/pin_data.h"

class CKestrolinDoc;

struct GpioCell {
  std::wstring text;
  bool readOnly = true;
  COLORREF background = 0xFFFFFF;
  COLORREF textColour = 0;
  // A cell edited by choosing from `options`.
  bool combo = false;
  std::vector<std::wstring> options;
};

class CGpioAssignModel {
 public:
  enum Column {
    kNumberColumn,
    kDeviceColumn,
    kReferenceColumn,
    kPinNumberColumn,
    kPinNameColumn,
    kTypeColumn,
    kLevelColumn,
    kExtraColumn,
    kTriggerColumn,
    kRemoteColumn,
    kColumnCount
  };
  using Widths = std::array<int32_t, kColumnCount>;

  // Takes the sheet's colours of the rows and its option that keeps remote
  // pin numbers beyond the module's 18.
  explicit CGpioAssignModel(CKestrolinDoc& sheet);

  // What the dialog's initialisation does before it shows the grid: the
  // choice lists, the rows and the colours of the remote-pin column.
  void Initialize();

  // The header's texts and the column widths kept in the sheet's options
  // (a negative width leaves the grid's default).
  static const std::array<std::wstring_view, kColumnCount>& Captions();
  Widths ColumnWidths() const;
  // Colours of the grid around the rows: outside the cells, the header's
  // background and text, the grid lines.
  COLORREF OutsideColour() const;
  COLORREF HeaderBackground() const;
  COLORREF HeaderTextColour() const;
  COLORREF GridLineColour() const;

  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  const GpioCell& Cell(int32_t row, int32_t column) const;
  GpioCell& Cell(int32_t row, int32_t column);
  // The choice texts: "未分配", "1" ... "18"; the free ones (not held by
  // any row at the last collection, "未分配" first); the pins held, by
  // number.
  const std::vector<std::wstring>& Choices() const { return choices_; }
  const std::vector<std::wstring>& FreeChoices() const { return freeChoices_; }
  const std::map<int32_t, std::wstring>& UsedPins() const { return usedByNumber_; }
  // The dialog's records, one per row, with the row number as id.
  const std::vector<PINDATA>& PinRecords() const { return records_; }

  // The grid's reactions.
  void OnGridClick();
  // A remote-pin cell's edit begins on its text, and offers the free pins
  // with the cell's own among them.
  void OnBeginEdit(int32_t row, int32_t column);
  // An edit that changed the cell's text; the new text is in the cell. A
  // remote-pin cell takes "未分配" or a pin number of the module (any pin
  // number while the exceed option is on); any other text is refused: the
  // cell gets its text from before the edit back and the refusal's message
  // is returned. Empty when the edit is taken.
  std::wstring OnEndEdit(int32_t row, int32_t column);
  // An edit left without its change (Escape): a remote-pin cell shows the
  // text it had before the edit again.
  void OnEditCancelled(int32_t row, int32_t column);
  // Any edit that ended, changed or not: a remote-pin cell that an edit
  // left at "未分配" shows that colour at once.
  void OnEditClosed(int32_t row, int32_t column);
  // The buttons.
  void OnUnassignAll();
  void SetPinTypes(std::wstring_view type, bool allRows);
  void AutoAssign(bool full);
  // The message of the assignment check.
  std::wstring CheckAssignment() const;
  // OK: the widths into the options and the settings; rows changed since
  // the dialog opened go into the sheet's components and mark the design.
  // Rows as they were (also changed and changed back) leave the components'
  // records exactly as they are and the design unmarked.
  void OnOK(const Widths& widths);
  // Whether a row's type, level, extra, trigger or remote pin differs from
  // what the dialog opened with.
  bool Changed() const;

  // Parts of the above, also used on their own.
  void FillGrid();
  void ColourRemotePinColumn();
  void CollectGridPins();
  void BuildAvailablePinChoices();
  void SetComboOptions(int32_t row, int32_t column, const std::vector<std::wstring>& list);
  // The grid's texts into the dialog's records, then the records into the
  // sheet (ApplyPinAssignment).
  void WriteBackPins();

 private:
  struct Row {
    std::array<GpioCell, kColumnCount> cells;
  };

  void BuildRemotePinChoices();
  void CollectComponentPins();
  // The grid's texts into the records, as codes.
  void WriteBackRecords();
  // The rows from the records.
  void FillRows();
  std::wstring TakeRemotePinText(int32_t row);
  void RevertDuplicate(int32_t row, const std::wstring& text);
  void UnassignDuplicates(int32_t row, const std::wstring& text);
  void RecolourRowForType(int32_t row);
  void RecolourRowForTrigger(int32_t row);
  void SetRowColour(int32_t row, COLORREF colour);
  void UseNumber(int32_t number);
  std::wstring RemoteText(int32_t row) const;

  CKestrolinDoc& sheet_;
  const bool exceedAllowed_;
  // Colours 42, 43, 44, 45 and 50 to 53 of the sheet, taken at
  // construction.
  const COLORREF oddBackground_;
  const COLORREF evenBackground_;
  const COLORREF oddText_;
  const COLORREF evenText_;
  const COLORREF triggerColour_;
  const COLORREF controllerColour_;
  const COLORREF powerColour_;
  const COLORREF noElecColour_;
  int32_t remotePinCount_ = 0;
  std::vector<PINDATA> records_;
  // The position of each record's component among the placed components,
  // from 1: odd and even components take different colours.
  std::vector<int32_t> componentOrdinals_;
  std::vector<Row> rows_;
  // The rows as Initialize filled them.
  std::vector<Row> loaded_;
  std::vector<std::wstring> choices_;
  std::map<std::wstring, int32_t> usedByText_;
  std::map<int32_t, std::wstring> usedByNumber_;
  std::vector<std::wstring> freeChoices_;
  std::vector<std::wstring> inputExtras_;
  std::vector<std::wstring> outputExtras_;
  std::vector<std::wstring> levels_;
  std::vector<std::wstring> types_;
  std::vector<std::wstring> triggers_;
  std::wstring savedText_;
};
