// The pre-set data dialog without its window: the record rows as the grid
// shows them (six texts each), the row operations of its buttons and context
// menu, the checks of an edited cell, and loading from and storing into the
// component. Rows are numbered from 1, as the grid's record rows; row 0 is
// the header. The component whose records were loaded must stay while the
// model tells whether its rows changed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDrawingObject;
class CKestrolinDoc;

namespace platform {
class IUserMessages;
}

// 序号, 类型, 附加, 十进制, 十六进制, 自定义备注.
using PresetRow = std::array<std::wstring, 6>;

enum PresetColumn { kNumberColumn, kTypeColumn, kTypeExColumn, kDecimalColumn, kHexColumn,
                    kInfoColumn, kPresetColumns };

// The header of a column, as the grid and the messages name it.
const wchar_t* PresetColumnHeader(int column);

// Whether the text names one of the three types of the 类型 column (指令,
// 数据, 图形).
bool IsPresetTypeText(const std::wstring& text);

// The component whose pre-set data the dialog edits: the only selected
// object of the sheet, when it is a placed component.
CDrawingObject* PresetComponent(CKestrolinDoc& sheet);

class CPreloadDataModel {
 public:
  // The insert commands stop at this many rows; an import does not.
  static constexpr int kMaxInsertRows = 100000;

  explicit CPreloadDataModel(platform::IUserMessages& messages) : messages_(messages) {}

  // The component's current records as rows.
  void LoadRows(const CDrawingObject& component);
  // Replaces the component's current and saved records by the rows.
  void StoreRows(CDrawingObject& component) const;
  // What OK did with the rows.
  enum class StoreOutcome { kStored, kUnchanged, kNoComponent };
  // OK: changed rows replace the records of the sheet's pre-set component
  // in an undo step of their own. The design is marked until undo takes
  // the step back, and unmarked again when that brings back what the file
  // holds. Rows as they were loaded store nothing; without that component
  // (its selection changed) nothing can be stored.
  StoreOutcome StoreChanges(CKestrolinDoc& sheet) const;
  // Why OK stored nothing although the rows changed.
  static constexpr const wchar_t* kNoComponentText =
      L"无法保存预置数据：设计中选中的已不是打开对话框时的那一个元件。可以用“导出CSV...”保存这些记录，再点“取消”。";
  // Whether the rows differ from those the records of the component that
  // LoadRows read give (no rows before it read one): unchanged rows are not
  // stored, so that the component keeps its records exactly (a note of
  // spaces among them) and the design is not marked. The records are read
  // again here rather than their rows kept from loading, which would make
  // a dialog of 100,000 rows open several times slower.
  bool Changed() const;

  int RecordCount() const { return static_cast<int>(rows_.size()); }
  const PresetRow& Row(int row) const { return rows_[row - 1]; }
  const std::vector<PresetRow>& Rows() const { return rows_; }
  // Sets a cell as the grid's editor does.
  void SetCell(int row, int column, std::wstring text) { rows_[row - 1][column] = std::move(text); }

  // Row operations. `type`: 0 instruction, 1 data, 2 graphic.
  void InsertRecord(int position, int type);
  void MoveToTop(int row);
  void MoveToBottom(int row);
  void MoveUp(int row);
  void MoveDown(int row);
  void RemoveRecord(int row);
  // Asks first; answers whether the rows were deleted.
  bool DeleteAll();

  // A left or double click on the cell; a right click (which opens the
  // context menu for that row).
  void Click(int row, int column);
  void RightClick(int row);
  int SelectedRow() const { return selectedRow_; }
  int SelectedColumn() const { return selectedColumn_; }
  int MenuRow() const { return menuRow_; }
  // The move and delete buttons are enabled.
  bool RowButtonsEnabled() const { return rowButtons_; }

  // The buttons, and the context menu's commands on the menu row.
  void InsertButton(int type);
  void MoveToTopButton();
  void MoveUpButton();
  void MoveDownButton();
  void MoveToBottomButton();
  void DeleteButton();
  void DeleteAllButton();
  void MenuInsert(int type);
  // Where the grid's focus goes after the last button, if anywhere.
  std::optional<std::pair<int, int>> Focus() const { return focus_; }

  // The edit of a cell begins; a changed edit ends with `text` in the cell.
  // A refused text is reported and the cell gets its text from the start of
  // the edit back. EndEdit answers false when a message refused the edit.
  void BeginEdit(int row, int column);
  bool EndEdit(int row, int column);

  // A cell of an imported row whose text OK cannot store as it is written
  // (a number beyond its field, or a text that is not wholly a number):
  // the row (from 1), the column and the text as the file has it. The cell
  // shows what OK stores instead.
  struct ImportChange {
    int row;
    int column;
    std::wstring written;
    bool operator==(const ImportChange&) const = default;
  };
  // Replaces the rows by the fields, taken six to a row. The 序号, 附加,
  // 十进制 and 十六进制 cells show what OK stores of the texts: a 序号 of 0,
  // blank or without digits the row's number, each number brought into its
  // field's range, 十六进制 the value of the 十进制 text. Answers the cells
  // whose texts were numbers out of range or not wholly numbers.
  std::vector<ImportChange> ImportFields(const std::vector<std::wstring>& fields);

 private:
  PresetRow NewRow(int number, int type) const;
  void Renumber(int first, int last);
  void SetFocus(int row);
  bool Refuse(const wchar_t* message, int row, int column);

  platform::IUserMessages& messages_;
  std::vector<PresetRow> rows_;
  const CDrawingObject* loadedFrom_ = nullptr;
  int selectedRow_ = -1;
  int selectedColumn_ = -1;
  int menuRow_ = -1;
  bool rowButtons_ = false;
  std::optional<std::pair<int, int>> focus_;
  PresetRow saved_;
};
