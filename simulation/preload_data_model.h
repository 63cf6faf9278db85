// The pre-set data dialog without its window: the record rows the grid
// shows, the row operations of its buttons and context menu, the checks of
// an edited cell, and loading from and storing into the component. Rows are
// numbered from 1, as the grid's record rows; row 0 is the header.
//
// A row holds the record OK stores, not the six texts of its cells: the grid
// asks for the texts of the cells it draws (Cell), so that a component of
// 100,000 rows opens at once and the rows take little more room than the
// records themselves. A cell shows what OK stores of it (an imported 类型
// that names no type shows 数据), except that a number typed by the user is
// shown as it was typed (lower-case hexadecimal digits, a minus sign in
// 十六进制) and the text of an edit shows until the edit ends.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "schematic/preset_rows.h"
#include "simulation/host_string_pool.h"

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

  explicit CPreloadDataModel(platform::IUserMessages& messages);
  ~CPreloadDataModel();
  CPreloadDataModel(const CPreloadDataModel&) = delete;
  CPreloadDataModel& operator=(const CPreloadDataModel&) = delete;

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
  // Whether the rows show other records than those LoadRows read (no rows
  // before it read any): rows as loaded are not stored, so that the
  // component keeps its records exactly (a note of spaces among them, a
  // type other than the three) and the design is not marked. A number typed
  // otherwise but of the same value is no change.
  bool Changed() const;

  int RecordCount() const { return static_cast<int>(rows_.size()); }
  // The text of a cell as the grid shows it.
  std::wstring Cell(int row, int column) const;
  // The texts of a row, and of all rows.
  PresetRow Row(int row) const;
  std::vector<PresetRow> Rows() const;
  // Sets a cell as the grid's editor does: the row takes the text as OK
  // reads it, and the cell shows the text until EndEdit checks it.
  void SetCell(int row, int column, std::wstring text);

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

  // The edit of a cell begins; a changed edit ends with the text SetCell
  // gave the cell. A refused text is reported and the row gets back what it
  // held when the edit began. EndEdit answers false when a message refused
  // the edit.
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
  // Replaces the rows by the fields, taken six to a row. Each cell shows
  // what OK stores of its text: a 序号 of 0, blank or without digits the
  // row's number, each number brought into its field's range, 十六进制 the
  // value of the 十进制 text, a 类型 that names no type 数据. Answers the
  // number cells whose texts were out of range or not wholly numbers.
  std::vector<ImportChange> ImportFields(const std::vector<std::wstring>& fields);

 private:
  // Texts typed into the number cells that write their values otherwise
  // than the grid does; empty: as the value writes.
  struct TypedTexts {
    std::wstring typeEx;
    std::wstring decimal;
    std::wstring hex;
  };
  // A record row: what OK stores, and how its numbers were typed.
  struct Record {
    int32_t number = 0;
    int32_t type = 1;
    int32_t typeEx = 0;
    int64_t value = 0;
    // Kept by the loaded component's pool or by notes_.
    const wchar_t* note = L"";
    std::unique_ptr<TypedTexts> typed;
  };
  // A cell being edited: its text until EndEdit, and the row as it was.
  struct CellEdit {
    int row;
    int column;
    std::wstring text;
    Record before;
  };

  static Record Copy(const Record& record);
  static void SetTyped(Record& record, std::wstring TypedTexts::*cell, const std::wstring& text,
                       const std::wstring& written);
  static std::wstring Shown(const Record& record, int column);
  // The record OK stores for row `r` (from 1).
  PRODATA Stored(const Record& record, int r) const;
  Record NewRow(int number, int type) const;
  // Applies `text` to the record's field of `column` as OK reads a text.
  void ReadInto(Record& record, int column, const std::wstring& text);
  void Renumber(int first, int last);
  void SetFocus(int row);
  bool Refuse(const wchar_t* message);
  // Settles a cell edit left open: the row keeps what the text gave it.
  void DropEdit() { edit_.reset(); }

  platform::IUserMessages& messages_;
  std::vector<Record> rows_;
  // The records LoadRows read, kept (with the texts they point to) to tell
  // whether the rows changed.
  const CDrawingObject* loadedFrom_ = nullptr;
  SharedPresetRows loaded_;
  std::shared_ptr<HostStringPool> loadedNotes_;
  // The notes typed or imported.
  HostStringPool notes_;
  std::optional<CellEdit> edit_;
  int selectedRow_ = -1;
  int selectedColumn_ = -1;
  int menuRow_ = -1;
  bool rowButtons_ = false;
  std::optional<std::pair<int, int>> focus_;
};
