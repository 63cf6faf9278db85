// The rules of the component attribute editor, without its window: the
// fixed properties of one library component (name, description, reference
// prefix, value, library, model kind, model name, model parameter) and its
// user attributes as rows of five texts (name, type, value, extra text,
// description). The editor works on a copy of the component's name records
// and edits the first; OK writes the copy back and, for a new component,
// stores it into the chosen library.
//
// A row keeps what its five texts do not show (the attribute's display kind
// and value), so that an attribute comes back as it was unless it was
// edited; every text is kept whole.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/attribute_csv.h"
#include "library/library_store_name_set.h"

class CKestrolinMultiDoc;
class CLibraryStore;

namespace platform {
class IUserMessages;
}

enum class MakeDeviceMode : int {
  MakeNew = 0,
  CopyToLibrary = 1,
  CreateCopy = 2,
  EditAttributes = 3,
};

// Data ids of the properties.
enum class DeviceProperty : int {
  Name = 1,
  Description = 2,
  Reference = 3,
  Value = 5,
  Library = 10,
  Category = 11,
  Subcategory = 12,
  ModelKind = 22,
  ModelName = 23,
  ModelParameter = 24,
};

class CMakeDeviceModel {
 public:
  struct Property {
    DeviceProperty id;
    std::wstring group;
    std::wstring name;
    std::wstring description;
    std::wstring value;
    // Chosen from these only; empty for free text.
    std::vector<std::wstring> options;
    bool chosenOnly = false;
    bool enabled = true;
  };

  struct Row {
    // Name, type name, value, extra text, description.
    AttributeCsvRow cells;
    // The attribute the row came from (or a new one), for what the cells do
    // not show.
    SymbolField kept;
  };

  static constexpr wchar_t kQuestionCaption[] = L"提示";
  static constexpr wchar_t kDeleteAllQuestion[] = L"确定要删除所有属性项?";
  static constexpr int kColumns = 5;
  // An import reads at most this many rows of a file, as the pre-set data
  // import does, and whole lines of its first kMaxCsvImportBytes only.
  static constexpr size_t kMaxImportRows = 100000;

  // Stores the edited set into its library (modes 1 to 3); false when the
  // store failed, which the library has reported.
  using StoreEdited = std::function<bool()>;

  // The editor over `set` (which holds at least one record). `library` is
  // the component's library (modes 1 to 3) or the one to preselect (mode 0,
  // may be null); `design` is the design whose selection a new component
  // stores (mode 0). Without `store`, OK in modes 1 to 3 only edits the set.
  CMakeDeviceModel(CLibraryStoreNameSet& set, CLibraryStore* library, MakeDeviceMode mode,
                   CKestrolinMultiDoc* design, platform::IUserMessages& messages,
                   StoreEdited store = {});

  std::wstring Caption() const;
  const std::vector<Property>& Properties() const { return properties_; }
  const std::wstring& PropertyValue(DeviceProperty id) const;
  // A changed library shows its path in the status line.
  void SetPropertyValue(DeviceProperty id, std::wstring value);
  // The library path, or why OK was refused.
  const std::wstring& Status() const { return status_; }

  const std::vector<Row>& Rows() const { return rows_; }
  void SetCell(int row, int column, std::wstring text);
  // -1 for none.
  int SelectedRow() const { return selected_; }
  void SelectRow(int row);
  bool DeleteEnabled() const { return deleteEnabled_; }

  // A new row named "属性" and the row count plus 100, of type "文本".
  void AddAttribute();
  // A new row above the selected one, named after its index plus 100.
  void InsertAttribute();
  void DeleteAttribute();
  // After the user agrees, every row.
  void DeleteAllAttributes();
  // Rows read from an attribute CSV file, after the present ones; a read
  // that fails, or rows whose names the list or the file itself already
  // holds, show their message and add nothing. Which lines were left out
  // (not of five fields) and what the limits left out is told.
  void ImportCsv(const std::wstring& file);
  // Writes every row; a file that cannot be written shows the message.
  void ExportCsv(const std::wstring& file);

  // OK: false when refused (the status line says why, nothing changed): a
  // property left empty (or only white space), an attribute without a name
  // (or only white space), two attributes of one name,
  // a type the list does not know, a value not of its type, a name another component of the library has (unless the user lets
  // the component replace it), or a store that failed. Otherwise the set
  // holds the edited records, and the component has been stored (mode 0:
  // when the chosen library is open); in mode 3, for a component of the
  // library with nothing changed since the editor opened, neither the set
  // nor the library changes.
  bool Ok();
  // The library stored into (mode 0), or the one given.
  CLibraryStore* Library() const { return library_; }

 private:
  Property& PropertyOf(DeviceProperty id);
  void FillLibraryOptions();
  void LoadFromRecord();
  void ShowLibraryPath(const std::wstring& option);
  void AppendRow(const SymbolField& field);
  SymbolField ReadRow(const Row& row) const;
  bool Validate();
  bool ValidateRows();
  // What refuses an import: its names the list already holds, and names the
  // file gives twice, with both lines; empty when every name is new.
  std::wstring RepeatedNames(const AttributeCsvImport& imported) const;
  // The library of mode 0's choice, or null.
  CLibraryStore* ChosenLibrary() const;
  // False, with the reason in the status line, when another component of
  // `library` has the edited name and does not make way for this one.
  bool TakeName(const CLibraryStore& library);
  void BuildFieldList();
  bool Store();
  // Every text the editor shows: the properties' values and the rows'.
  std::vector<std::wstring> Shown() const;

  CLibraryStoreNameSet& set_;
  CLibraryStore* library_;
  MakeDeviceMode mode_;
  CKestrolinMultiDoc* design_;
  platform::IUserMessages& messages_;
  StoreEdited store_;
  std::vector<LibraryNameRecord> records_;
  std::vector<Property> properties_;
  // Option text to library path.
  std::map<std::wstring, std::wstring> libraryOptions_;
  std::wstring status_;
  std::vector<Row> rows_;
  int selected_ = -1;
  bool deleteEnabled_ = false;
  // What the editor showed when it opened.
  std::vector<std::wstring> opened_;
};
