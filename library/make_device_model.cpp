/*
 * Holds the state and rules of a dialog that creates, copies or edits a component, without its
 * window. The constructor copies the set's records and turns the first into properties and
 * attribute rows, and the edits change only these. Ok then validates them, settles a name clash
 * with the library, writes the records back into the set and stores it, putting the set back when
 * the store fails. Refusals are explained through status_ or a message box.
 */
#include "library/make_device_model.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "library/attribute_type_names.h"
#include "library/attribute_values.h"
#include "library/component_fields.h"
#include "library/csv_file.h"
#include "library/library_store.h"
#include "library/open_libraries.h"
#include "library/same_text.h"
#include "platform/format.h"
#include "platform/text_compare.h"
#include "platform/user_messages.h"
#include "schematic/word_lists.h"

namespace {

constexpr wchar_t kLibraryPathPrefix[] = L"库路径";
constexpr wchar_t kNewAttributeFormat[] = L"属性%d";
constexpr wchar_t kTextType[] = L"文本";
constexpr int kFirstAttributeNumber = 100;
// The fixed fields come first in a stored component's list.
constexpr size_t kFixedFields = 6;

// The default of the stored field at `index`; empty when the list is
// shorter.
std::wstring FieldDefault(const LibraryNameRecord& record, size_t index) {
  return index < record.Attributes.size() ? record.Attributes[index].Default : std::wstring();
}

std::wstring TypeName(int32_t propAtt) {
  // A number outside the table gives an empty text.
  return propAtt >= 0 && propAtt < static_cast<int32_t>(AttributeTypeNames.size())
             ? AttributeTypeNames[static_cast<size_t>(propAtt)]
             : L"";
}

// Every type name is recognised, so a stored type comes back unchanged;
// OK refuses any other text.
std::optional<int32_t> TypeOf(const std::wstring& name) {
  for (size_t i = 0; i < AttributeTypeNames.size(); ++i)
    if (name == AttributeTypeNames[i]) return static_cast<int32_t>(i);
  return std::nullopt;
}

// The names of the types the type column offers (a stored font type is
// kept, but not offered), as a refusal lists them: "文本、整数、…或列表".
std::wstring OfferedTypeNames() {
  // Relies on the offered types being the first six of the table. The separator 或 goes before the
  // sixth name and 、 before the second to fifth.
  constexpr size_t kOffered = 6;
  std::wstring list;
  for (size_t i = 0; i < kOffered; ++i) {
    if (i > 0) list += i + 1 == kOffered ? L"或" : L"、";
    list += AttributeTypeNames[i];
  }
  return list;
}

// Leaves PropAtt at its default; the callers write the type column themselves.
SymbolField NewAttribute(int number) {
  SymbolField field;
  field.Name = platform::FormatW(kNewAttributeFormat, number);
  field.ShowAtt = 1;
  return field;
}

}  // namespace

// The order of the steps matters: the library options must exist before LoadFromRecord looks up
// its library among them, and the snapshot for Ok is taken last, when the properties and rows show
// what the user will first see.
CMakeDeviceModel::CMakeDeviceModel(CLibraryStoreNameSet& set, CLibraryStore* library,
                                   MakeDeviceMode mode, CKestrolinMultiDoc* design,
                                   platform::IUserMessages& messages, StoreEdited store)
    : set_(set),
      library_(library),
      mode_(mode),
      design_(design),
      messages_(messages),
      store_(std::move(store)) {
  // Linked before the copy because BuildFieldList later assigns records_ back to the set without
  // linking again, so the owner and index have to be right in the copy.
  set_.LinkRecords();
  records_ = set_.Records;
  std::vector<std::wstring> kinds(ModelKindNames.begin(), ModelKindNames.end());
  properties_ = {
      {DeviceProperty::Name, L"基本", L"元件名称(*)", L"", L"", {}, false, true},
      {DeviceProperty::Description, L"基本", L"元件描述*",
       L"除元件名称外，元件描述也会作为检索的依据，建议详细填写", L"", {}, false, true},
      {DeviceProperty::Reference, L"基本", L"位号前缀(*)", L"", L"U", {}, false, true},
      {DeviceProperty::Value, L"基本", L"值", L"元件的值", L"", {}, false, true},
      {DeviceProperty::Library, L"保存位置", L"库(*)", L"", L"", {}, true, true},
      {DeviceProperty::Category, L"保存位置", L"类别", L"", L"", {}, false, false},
      {DeviceProperty::Subcategory, L"保存位置", L"子类", L"", L"", {}, false, false},
      {DeviceProperty::ModelKind, L"模型信息", L"类别(*)", L"", kinds.front(), kinds, true, true},
      {DeviceProperty::ModelName, L"模型信息", L"模型名称",
       L"如果是动态链接库类型模型，相应的名称应形如MC8051.DLL", L"", {}, false, true},
      {DeviceProperty::ModelParameter, L"模型信息", L"附加参数",
       L"参数可以用来传递到仿真模型文件中，模型可以依据此参数进行不同的处理，"
       L"有利于多个拥有相同或相似功能的器件共用同一份模型文件",
       L"", {}, false, true},
  };
  FillLibraryOptions();
  if (mode_ != MakeDeviceMode::MakeNew) LoadFromRecord();
  // Ok compares against this to tell whether an edited component was changed at all.
  opened_ = Shown();
}

// Flattens the properties and then the rows, cell by cell, in a fixed order, so two results are
// equal only when the same texts stand in the same places. Adding or removing a row changes the
// length.
std::vector<std::wstring> CMakeDeviceModel::Shown() const {
  std::vector<std::wstring> texts;
  for (const Property& property : properties_) texts.push_back(property.value);
  for (const Row& row : rows_) texts.insert(texts.end(), row.cells.begin(), row.cells.end());
  return texts;
}

std::wstring CMakeDeviceModel::Caption() const {
  switch (mode_) {
    case MakeDeviceMode::MakeNew: return L"创建元件";
    case MakeDeviceMode::CopyToLibrary: return L"复制元件";
    case MakeDeviceMode::CreateCopy: return L"创建元件副本";
    case MakeDeviceMode::EditAttributes: return L"编辑元件属性";
  }
  return L"创建元件";
}

// The id must be one that the constructor put into properties_, since the search result is
// dereferenced directly. The same holds for PropertyValue.
CMakeDeviceModel::Property& CMakeDeviceModel::PropertyOf(DeviceProperty id) {
  return *std::ranges::find(properties_, id, &Property::id);
}

const std::wstring& CMakeDeviceModel::PropertyValue(DeviceProperty id) const {
  return std::ranges::find(properties_, id, &Property::id)->value;
}

void CMakeDeviceModel::SetPropertyValue(DeviceProperty id, std::wstring value) {
  PropertyOf(id).value = std::move(value);
  // Keeps the path in the status in step with the chosen library; a text that matches no option
  // leaves the status as it was.
  if (id == DeviceProperty::Library && !libraryOptions_.empty())
    ShowLibraryPath(PropertyValue(id));
}

void CMakeDeviceModel::ShowLibraryPath(const std::wstring& option) {
  for (const auto& [text, path] : libraryOptions_) {
    if (SameTextIgnoringCase(text, option)) {
      status_ = kLibraryPathPrefix + path;
      return;
    }
  }
}

// Offers each open library under a text made from its number, counted from 0, and its path. The
// first is preselected, unless the model was given a library, in which case the option with the
// same path replaces it.
void CMakeDeviceModel::FillLibraryOptions() {
  Property& library = PropertyOf(DeviceProperty::Library);
  int number = 0;
  for (const CLibrarySQLite* open : CopyOpenLibraries()) {
    const std::wstring text = LibraryOptionText(number, open->Path);
    status_ = kLibraryPathPrefix + open->Path;
    library.options.push_back(text);
    libraryOptions_[text] = open->Path;
    if (number++ == 0) library.value = text;
  }
  if (library_ == nullptr) {
    // The loop above left the last library's path in the status; this puts back the path of the
    // preselected first one.
    const auto found = libraryOptions_.find(library.value);
    if (found != libraryOptions_.end()) status_ = kLibraryPathPrefix + found->second;
    return;
  }
  for (const auto& [text, path] : libraryOptions_) {
    if (!SameTextIgnoringCase(path, library_->Path)) continue;
    library.value = text;
    status_ = kLibraryPathPrefix + library_->Path;
  }
}

void CMakeDeviceModel::LoadFromRecord() {
  // Needs at least one record in the set. Only the first is shown and edited; the others stay in
  // records_ untouched.
  const LibraryNameRecord& record = records_.front();
  PropertyOf(DeviceProperty::Name).value = record.Name;
  PropertyOf(DeviceProperty::Description).value = record.Description;
  PropertyOf(DeviceProperty::Reference).value = record.Reference;
  status_ = library_ != nullptr ? library_->Path : std::wstring();

  Property& library = PropertyOf(DeviceProperty::Library);
  // Drops the preselected first library, so the property stays empty unless the component's own
  // library is among the open ones.
  library.value.clear();
  for (const auto& [text, path] : libraryOptions_) {
    if (library_ != nullptr && SameTextIgnoringCase(path, library_->Path)) {
      library.value = text;
      break;
    }
  }
  // Outside MakeNew, Ok does not read the choice, so changing it would have no effect.
  library.enabled = false;

  // The kind's index as the third field stores it; another number is the
  // first kind.
  Property& kind = PropertyOf(DeviceProperty::ModelKind);
  // The stored text is compared with each index written as a number: "1" picks the second kind,
  // while an empty or unknown text leaves the first.
  const std::wstring code = FieldDefault(record, 2);
  kind.value = kind.options.front();
  for (size_t i = 0; i < kind.options.size(); ++i)
    if (code == std::to_wstring(i)) kind.value = kind.options[i];
  PropertyOf(DeviceProperty::ModelName).value = FieldDefault(record, 3);
  PropertyOf(DeviceProperty::ModelParameter).value = FieldDefault(record, 4);
  PropertyOf(DeviceProperty::Value).value = FieldDefault(record, 5);

  rows_.clear();
  // The fields before kFixedFields are shown as properties, so a record with eight attributes
  // gives two rows, from indexes 6 and 7.
  for (size_t i = kFixedFields; i < record.Attributes.size(); ++i) AppendRow(record.Attributes[i]);
}

// The cells are name, type, default, extra and description, the order ReadRow takes them back in.
// The whole field is kept beside them, because the cells do not show all of it.
void CMakeDeviceModel::AppendRow(const SymbolField& field) {
  rows_.push_back({{field.Name, TypeName(field.PropAtt), field.Default, field.Extra,
                    field.Description},
                   field});
}

// Accepts any text; types and values are checked only when Ok validates the rows.
void CMakeDeviceModel::SetCell(int row, int column, std::wstring text) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= kColumns)
    return;
  rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)] = std::move(text);
}

// An index outside the rows keeps the earlier selection.
void CMakeDeviceModel::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  selected_ = row;
  deleteEnabled_ = true;
}

void CMakeDeviceModel::AddAttribute() {
  // Numbered from the row count before the addition: with two rows present the new one is 属性102.
  AppendRow(NewAttribute(static_cast<int>(rows_.size()) + kFirstAttributeNumber));
  // Replaces the type text that AppendRow derived from the new field's PropAtt.
  rows_.back().cells[1] = kTextType;
}

// The new row goes in front of the selected one and takes over its index, so selected_ now means
// the new row. With row index 2 selected its name is 属性102.
void CMakeDeviceModel::InsertAttribute() {
  if (selected_ < 0) return;
  SymbolField field = NewAttribute(selected_ + kFirstAttributeNumber);
  const auto at = rows_.begin() + selected_;
  rows_.insert(at, {{field.Name, kTextType, L"", L"", L""}, field});
}

void CMakeDeviceModel::DeleteAttribute() {
  if (selected_ < 0 || rows_.empty()) return;
  rows_.erase(rows_.begin() + selected_);
  // With the selection gone, another delete or insert does nothing until SelectRow is called
  // again.
  selected_ = -1;
  deleteEnabled_ = false;
}

void CMakeDeviceModel::DeleteAllAttributes() {
  if (messages_.MessageBox(kDeleteAllQuestion, kQuestionCaption, MB_OKCANCEL | MB_ICONQUESTION) !=
      IDOK)
    return;
  rows_.clear();
  selected_ = -1;
}

// Adds the file's rows after the existing ones. A file cut off at the field or byte limit still
// gives the rows read so far, with a notice; any other read failure imports nothing. Repeated
// names are looked for before the first row is added, so a refusal leaves the rows untouched.
void CMakeDeviceModel::ImportCsv(const std::wstring& file) {
  std::vector<CsvLine> lines;
  size_t badLine = 0;
  const CsvReadStatus status = ReadCsvFileLines(file, lines, &badLine, kMaxImportRows * kColumns,
                                                kMaxCsvImportBytes);
  const bool fieldsCut = status == CsvReadStatus::TooManyFields;
  if (status != CsvReadStatus::Complete && !fieldsCut && status != CsvReadStatus::TooManyBytes) {
    messages_.MessageBox(CsvReadMessage(status, badLine, file), kQuestionCaption,
                         MB_OK | MB_ICONQUESTION);
    return;
  }
  const AttributeCsvImport imported = AttributeRowsFromCsv(lines, fieldsCut);
  const std::wstring repeated = RepeatedNames(imported);
  if (!repeated.empty()) {
    messages_.MessageBox(repeated + L"\n没有导入任何属性。", kQuestionCaption,
                         MB_OK | MB_ICONWARNING);
    return;
  }
  for (const AttributeCsvRow& cells : imported.rows) {
    AddAttribute();
    // AddAttribute supplies the kept field with its ShowAtt of 1; all the texts it made up, the
    // numbered name included, are replaced here.
    rows_.back().cells = cells;
  }
  // Gathers what was left out and at most one remark about a limit, so the user sees a single box,
  // or none when there is nothing to tell.
  std::wstring notice = imported.leftOut;
  const auto add = [&notice](const std::wstring& text) {
    if (text.empty()) return;
    if (!notice.empty()) notice += L"\n";
    notice += text;
  };
  // The row limit is told only when it was reached; fields of lines left
  // out may have filled the read before.
  if (status == CsvReadStatus::TooManyBytes ||
      (fieldsCut && imported.rows.size() == kMaxImportRows)) {
    add(CsvLimitNotice(status, kMaxImportRows, imported.rows.size(), badLine));
  } else if (fieldsCut) {
    add(CsvReadMessage(status, lines.back().front().Line));
  }
  if (!notice.empty()) messages_.MessageBox(notice, kQuestionCaption, MB_OK | MB_ICONWARNING);
}

// Returns the text of the refusal, empty when all names are new and distinct. Names are compared
// case-folded. With R already present and a file of r, X and x, r is listed as existing and the x
// row as a repeat of the X row.
std::wstring CMakeDeviceModel::RepeatedNames(const AttributeCsvImport& imported) const {
  // A name given twice would give the model's attributes other numbers.
  std::unordered_set<std::wstring> names;
  for (const Row& row : rows_) names.insert(CaseFolded(row.cells[0]));
  // Each name's first row in the file.
  std::unordered_map<std::wstring, size_t> firstRows;
  CsvNoticeItems existing;
  CsvNoticeItems twice;
  for (size_t i = 0; i < imported.rows.size(); ++i) {
    const std::wstring& name = imported.rows[i][0];
    const std::wstring folded = CaseFolded(name);
    if (names.contains(folded)) {
      // A name already among the rows is reported just for that, not also as a repeat within the
      // file.
      existing.Add(name);
      continue;
    }
    // A failed insertion leaves the first row's index in place, so a third use of a name is also
    // reported against the first and not against the second.
    const auto [first, added] = firstRows.try_emplace(folded, i);
    if (!added) {
      twice.Add(platform::FormatW(L"第 %zu 行“%s”与第 %zu 行“%s”", imported.lines[i], name.c_str(),
                                  imported.lines[first->second],
                                  imported.rows[first->second][0].c_str()));
    }
  }
  std::wstring text;
  if (existing.Count() > 0) text = L"CSV文件中的属性名称与已有的属性重复：" + existing.Text();
  if (twice.Count() > 0) {
    if (!text.empty()) text += L"\n";
    text += L"CSV文件中的属性名称彼此重复：" + twice.Text();
  }
  return text;
}

// Writes the cells as they stand, without validating them first.
void CMakeDeviceModel::ExportCsv(const std::wstring& file) {
  std::vector<AttributeCsvRow> rows;
  for (const Row& row : rows_) rows.push_back(row.cells);
  if (!WriteAttributeCsv(file, rows))
    messages_.MessageBox(kAttributeCsvExportFailedText, kQuestionCaption, MB_OK | MB_ICONQUESTION);
}

SymbolField CMakeDeviceModel::ReadRow(const Row& row) const {
  // Starts from the kept field, so that parts without a column, such as ShowAtt, survive the edit.
  SymbolField field = row.kept;
  field.Name = row.cells[0];
  field.PropAtt = TypeOf(row.cells[1]).value_or(0);
  // Set before the value, because the value is checked against both the type and this text.
  field.Extra = row.cells[3];
  field.Default =
      CheckAttributeValue(field.PropAtt, row.cells[2], field.Extra).stored.value_or(row.cells[2]);
  field.Description = row.cells[4];
  return field;
}

// Stops at the first problem and leaves its message in status_, properties before rows. Text of
// white space alone counts as empty, but trimming serves the test only: the property keeps its
// spaces.
bool CMakeDeviceModel::Validate() {
  struct Check {
    DeviceProperty id;
    const wchar_t* message;
  };
  static constexpr Check kChecks[] = {
      {DeviceProperty::Name, L"元件的名称不能空"},
      {DeviceProperty::Description, L"元件的描述名称不能空"},
      {DeviceProperty::Reference, L"元件的位号前缀不能空"},
      {DeviceProperty::Library, L"元件保存的库不能为空"},
  };
  for (const Check& check : kChecks) {
    if (TrimWhiteSpace(PropertyValue(check.id)).empty()) {
      status_ = check.message;
      return false;
    }
  }
  return ValidateRows();
}

// Rows are numbered from 1 in the messages. With the names "A", "b" and "a", the third row is
// refused as a repeat of row 1, since names are compared case-folded.
bool CMakeDeviceModel::ValidateRows() {
  // Each name's first row.
  std::unordered_map<std::wstring, size_t> firstRows;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const AttributeCsvRow& cells = rows_[i].cells;
    const int number = static_cast<int>(i) + 1;
    if (TrimWhiteSpace(cells[0]).empty()) {
      status_ = platform::FormatW(L"第%d行属性的名称不能空", number);
      return false;
    }
    const auto [first, added] = firstRows.try_emplace(CaseFolded(cells[0]), i);
    if (!added) {
      status_ = platform::FormatW(L"第%d行的属性名称“%s”与第%d行重复", number, cells[0].c_str(),
                                  static_cast<int>(first->second) + 1);
      return false;
    }
    // Comes before the value check, which needs to know the type.
    const std::optional<int32_t> type = TypeOf(cells[1]);
    if (!type) {
      status_ = platform::FormatW(L"第%d行属性“%s”的类型“%s”不是%s", number, cells[0].c_str(),
                                  cells[1].c_str(), OfferedTypeNames().c_str());
      return false;
    }
    const AttributeValue value = CheckAttributeValue(*type, cells[2], cells[3]);
    if (!value.stored) {
      status_ = platform::FormatW(L"第%d行属性“%s”的值“%s”不是%s", number, cells[0].c_str(),
                                  cells[2].c_str(), value.expected.c_str());
      return false;
    }
  }
  return true;
}

// Rebuilds the first record from the properties and rows, then puts all records back into the set,
// so a symbol's further names are kept. The leading :: on the call selects the free function;
// without it the name would mean this method.
void CMakeDeviceModel::BuildFieldList() {
  ComponentProperties properties;
  properties.name = PropertyValue(DeviceProperty::Name);
  properties.description = PropertyValue(DeviceProperty::Description);
  properties.reference = PropertyValue(DeviceProperty::Reference);
  properties.value = PropertyValue(DeviceProperty::Value);
  properties.modelKind = PropertyValue(DeviceProperty::ModelKind);
  properties.modelFile = PropertyValue(DeviceProperty::ModelName);
  properties.modelParameter = PropertyValue(DeviceProperty::ModelParameter);
  std::vector<SymbolField> attributes;
  for (const Row& row : rows_) attributes.push_back(ReadRow(row));
  ::BuildFieldList(records_.front(), properties, std::move(attributes));
  set_.DefRotate = 0;
  set_.Records = records_;
}

// Looks the library up by path among those open now instead of keeping a pointer from when the
// options were filled. A text that matches no option gives null.
CLibraryStore* CMakeDeviceModel::ChosenLibrary() const {
  const std::wstring& chosen = PropertyValue(DeviceProperty::Library);
  for (const auto& [text, path] : libraryOptions_)
    if (SameTextIgnoringCase(text, chosen)) return FindOpenLibrary(path);
  return nullptr;
}

// Decides whether the set may be stored under its name. A clash with a symbol that has several
// names is refused without a question; a clash with a symbol of one name can be settled by the
// user, provided the set is not stored yet. Refusal and an answer other than yes both leave a
// message in status_.
bool CMakeDeviceModel::TakeName(const CLibraryStore& library) {
  const std::wstring& name = PropertyValue(DeviceProperty::Name);
  for (const auto& [symbolId, other] : library.NameSets) {
    // The component being edited keeps its own name.
    if (mode_ == MakeDeviceMode::EditAttributes && symbolId == set_.SymbolID) continue;
    const bool taken = std::ranges::any_of(other.Records, [&](const LibraryNameRecord& record) {
      return EqualIgnoringCase(record.Name, name);
    });
    if (!taken) continue;
    // A new component may take the place of one that has no other name:
    // the store then replaces that symbol.
    const bool replaceable = set_.SymbolID == -1 && other.Records.size() == 1;
    const std::wstring question = platform::FormatW(
        L"库“%s”中已有名为“%s”的元件。\n要用这个元件替换它吗？", library.Path.c_str(),
        other.Records[0].Name.c_str());
    if (replaceable &&
        messages_.MessageBox(question, kQuestionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // Ok took its copy of the set before this call, so a failed store takes this id back as
      // well.
      set_.SymbolID = symbolId;
      return true;
    }
    status_ = platform::FormatW(L"库中已有名为“%s”的元件，请修改元件名称", name.c_str());
    return false;
  }
  return true;
}

// True also when there is nothing to store with: no design for a new component, no callback in the
// other modes. The set is then filled in and left to the caller. For a new component with a
// design, library_ must be set, which Ok sees to.
bool CMakeDeviceModel::Store() {
  if (mode_ != MakeDeviceMode::MakeNew) return !store_ || store_();
  return design_ == nullptr || library_->AddSymbol(&set_, *design_);
}

// True means the dialog is done, not that something was written: an unchanged component and a
// missing library return true as well. False leaves the reason in status_ and the set as it was.
bool CMakeDeviceModel::Ok() {
  if (!Validate()) return false;
  // The attributes of a component of the library confirmed as they were
  // opened are not stored again, so the library stays as it was.
  if (mode_ == MakeDeviceMode::EditAttributes && set_.SymbolID != -1 && Shown() == opened_) return true;
  if (mode_ == MakeDeviceMode::MakeNew) {
    library_ = ChosenLibrary();
    // No open library of that name: nothing is stored.
    if (library_ == nullptr) return true;
  }
  // A refused or failed store leaves the set as it was.
  const CLibraryStoreNameSet before = set_;
  // Runs before the set is given its library and new records, so a refusal has nothing to undo.
  if (library_ != nullptr && !TakeName(*library_)) return false;
  if (mode_ == MakeDeviceMode::MakeNew) set_.Library = library_;
  BuildFieldList();
  // AddSymbol reloads the library when it succeeds, which ends the addresses of its sets, so
  // nothing below uses them after a true result.
  if (!Store()) {
    set_ = before;
    // Renews the owner and index of the restored records, so that they name this set whatever the
    // copy held.
    set_.LinkRecords();
    status_ = L"元件未能保存到库中";
    return false;
  }
  return true;
}
