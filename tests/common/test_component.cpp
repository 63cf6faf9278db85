/*
 * Stands in for the host side of a component, so a model can be run by a test without the host.
 * The test sets up properties, pins, groups, pictures and presets, then feeds pin samples through
 * ApplyInputSnapshot. The model reads these through the interface operations, and what it draws,
 * plays, logs, pushes or queues for the remote module is recorded for the test to read back as
 * copies. One non-recursive mutex, lock_, guards the shared state except the frame being drawn, so
 * a method that holds it may call just the helpers that don't lock. Operations a model has no
 * business calling fail the test.
 */
#include "tests/common/test_component.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <utility>

#include "platform/text_convert.h"
#include "remote/remote_port_bits.h"

namespace testhost {
namespace {

// A bus value is a UINT64 with one bit per pin, so a 65th pin would have no bit.
constexpr size_t kMaxBusPins = 64;
// Item classes of the remote module's items.
constexpr BYTE kPinClass = 0x04;
constexpr BYTE kModuleClass = 0x10;

using Guard = std::lock_guard<std::mutex>;

// A null text reads as empty here, which lets the comparisons and copies below take the caller's
// pointers unchecked.
std::wstring Text(const wchar_t* text) { return text != nullptr ? text : L""; }

// A text of blanks alone gives an empty string: `first` stops at the end and `last` can't go below
// it, so the length passed to substr can't wrap.
std::wstring Trimmed(const wchar_t* text) {
  std::wstring value = Text(text);
  size_t first = 0;
  while (first < value.size() && std::iswspace(value[first])) ++first;
  size_t last = value.size();
  while (last > first && std::iswspace(value[last - 1])) --last;
  return value.substr(first, last - first);
}

// Property names and the pin data's numbers are matched ignoring case.
bool EqualIgnoringCase(const std::wstring& a, const wchar_t* b) {
  // A null `b` equals an empty `a`, since Text turns it into an empty string.
  const std::wstring other = Text(b);
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(other[i])) return false;
  }
  return true;
}

// IsSameText: equal after trimming blanks, ignoring case.
bool SameText(const wchar_t* a, const wchar_t* b) {
  return EqualIgnoringCase(Trimmed(a), Trimmed(b).c_str());
}

// A signed number in `base` as the host reads property texts: leading blanks
// and a sign, then digits up to the first other character (none gives 0);
// beyond the 32-bit range the nearest limit.
INT ParseNumber(const std::string& text, int base) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // The sign is stepped over in the same expression that tests it, so "+5" and "-5" both go on at
  // the digit.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A "0x" prefix is skipped for base 16, and OR with 0x20 makes 'X' match as well. In base 10 the
  // same text stops at the 'x' and gives 0.
  if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] | 0x20) == 'x') i += 2;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const int c = std::tolower(static_cast<unsigned char>(text[i]));
    int digit = -1;
    if (std::isdigit(c)) {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    }
    if (digit < 0) break;
    // Once the value is beyond 2147483648 further digits are passed over, so a long text can't
    // overflow the long long. The bound is one above INT_MAX so that "-2147483648" is still read
    // exactly. For example "99999999999" stops growing at 9999999999 and is then cut to INT_MAX.
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * base + digit;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<INT>(value);
}

// The nodes of a bus, at most the first 64; `more` tells whether pins follow.
std::vector<PINSTATE*> BusPins(const PINLIST* bus, bool* more = nullptr) {
  std::vector<PINSTATE*> pins;
  if (more != nullptr) *more = false;
  for (PINNODE* node = ListFirst(bus); node != nullptr && node != ListEnd(bus);
       node = node->next) {
    // Tested before the push, so `more` is set when a 65th node really exists and stays false for
    // a bus of exactly 64 pins.
    if (pins.size() == kMaxBusPins) {
      if (more != nullptr) *more = true;
      break;
    }
    pins.push_back(node->element);
  }
  return pins;
}

// Copies the texts of each row, so the table stays readable after the model changes or frees its
// list. Null texts become empty ones.
Table CopyTable(const ITEMLIST* list) {
  Table table;
  for (ITEMNODE* node = ListFirst(list); node != nullptr && node != ListEnd(list);
       node = node->next) {
    const ITEMDATA& row = node->element;
    table.push_back({row.id, Text(row.name), Text(row.value), Text(row.description)});
  }
  return table;
}

}  // namespace

// The name and the reference go in first, at positions 0 and 1, where GetComponentName and
// GetReference read them by index. The program folder starts as the build's binary folder until
// SetProgramFolder replaces it.
TestComponent::TestComponent(const std::wstring& reference) {
  properties_.push_back({1, L"Name", L"Component", PropertyKind::kText});
  properties_.push_back({2, L"Ref", reference, PropertyKind::kText});
  program_folder_ = platform::Utf8ToWide(KESTROLIN_BIN_DIR);
}

// Frees the texts made by HandOut and WideToAnsi. Pointers the model got from them are valid until
// here and must not be freed by the model.
TestComponent::~TestComponent() {
  for (void* text : handed_out_) std::free(text);
}

// The id is the key: a known id is overwritten in place, name and kind included, and a new one is
// appended. Replacing in place keeps the positions that FindProperty answers, and keeps ids 1 and
// 2 at positions 0 and 1.
void TestComponent::SetProperty(INT id, const std::wstring& name, const std::wstring& value,
                                PropertyKind kind) {
  Guard guard(lock_);
  for (Property& property : properties_) {
    if (property.id == id) {
      property = {id, name, value, kind};
      return;
    }
  }
  properties_.push_back({id, name, value, kind});
}

// Stores the colour as at least six upper-case hex digits under a name made from the id. The value
// 0xFF with id 7 becomes "0000FF" under "Colour7", which GetPropertyHex reads back as 255. It
// takes no lock itself because SetProperty does.
void TestComponent::SetHexProperty(INT id, COLORREF value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%06X", value);
  SetProperty(id, L"Colour" + std::to_wstring(id), text, PropertyKind::kHexadecimal);
}

// Fills three tables: the fixed pin data, the live record by number and the number by name. For a
// repeated number or name the first entry counts, because try_emplace leaves an existing one alone
// and the pin data is searched from the front.
void TestComponent::AddPin(const std::wstring& number, const std::wstring& name,
                           BYTE default_level, BYTE elec_type, INT remote) {
  Guard guard(lock_);
  pin_data_.push_back({number, name, default_level, elec_type, remote});
  auto [pin, added] = pins_.try_emplace(number);
  if (added) {
    // The record's number points at the map's own key, which stays in place while other pins are
    // added, so handles copied from the record can share the pointer. Previous and current level
    // both start at the default, so a new pin shows no edge.
    pin->second = PINSTATE{pin->first.c_str(), Intern(L""), 0, default_level, default_level};
  }
  pin_names_.try_emplace(name, number);
}

void TestComponent::SetGroup(INT group, double width, double height) {
  Guard guard(lock_);
  group_sizes_[group] = POINT2D{width, height};
}

void TestComponent::SetExtent(double width, double height) {
  Guard guard(lock_);
  extent_ = POINT2D{width, height};
}

void TestComponent::SetPeriodInterval(INT milliseconds) {
  Guard guard(lock_);
  period_interval_ = milliseconds;
}

void TestComponent::SetRunInfo(bool on) {
  Guard guard(lock_);
  run_info_ = on;
}

void TestComponent::ConnectModule() {
  Guard guard(lock_);
  module_connected_ = true;
}

void TestComponent::SetProgramFolder(const std::wstring& folder) {
  Guard guard(lock_);
  program_folder_ = folder;
}

void TestComponent::AddPicture(const std::wstring& file, INT width, INT height,
                               std::vector<COLORREF> pixels) {
  Guard guard(lock_);
  picture_files_[file] = Picture{width, height, std::move(pixels)};
}

// Appends to the same queue PushProData uses, so presets and records pushed by the model come out
// of PopProData in the order they were added.
void TestComponent::AddPreset(INT type, INT64 lldata, INT typeex) {
  Guard guard(lock_);
  queue_.push_back(PRODATA{0, type, typeex, lldata, nullptr});
}

// Makes the samples the current input. For each one the old level moves to `previous` before the
// new one is stored, and the edge tests compare the two. A pin without a sample keeps both levels,
// so an edge on it still reads as an edge after this snapshot.
void TestComponent::ApplyInputSnapshot(const std::vector<PinSample>& samples) {
  Guard guard(lock_);
  input_changed_ = false;
  for (const PinSample& sample : samples) {
    PINSTATE* record = PinRecord(sample.number.c_str());
    if (record == nullptr) {
      ADD_FAILURE() << "a sample for a pin the component lacks";
      continue;
    }
    record->previous = record->level;
    record->level = sample.level;
    record->kind = sample.kind;
    // Just kind 8 carries a controller pin; other kinds store an empty text. Interning gives the
    // record a pointer that outlives the sample.
    record->controller = Intern(sample.kind == 8 ? sample.controller : L"");
    // Set for a sample of a known pin even when its level is the same as before. An empty snapshot
    // leaves the flag false.
    input_changed_ = true;
  }
}

// Answers a copy made under the lock, as the other readers below do, so the test can keep it while
// the model goes on drawing.
std::vector<Frame> TestComponent::frames() const {
  Guard guard(lock_);
  return {frames_.begin(), frames_.end()};
}

Frame TestComponent::last_frame() const {
  Guard guard(lock_);
  // Before the first EndFrame the answer is an empty frame, the same as for a finished frame in
  // which nothing was drawn.
  return frames_.empty() ? Frame{} : frames_.back();
}

Table TestComponent::register_table() const {
  Guard guard(lock_);
  // Index 0 holds registers, 1 memory and 2 instructions, the order in which SetModelTables stores
  // them.
  return tables_[0];
}

Table TestComponent::memory_table() const {
  Guard guard(lock_);
  return tables_[1];
}

Table TestComponent::instruction_table() const {
  Guard guard(lock_);
  return tables_[2];
}

int TestComponent::table_updates() const {
  Guard guard(lock_);
  return table_updates_;
}

std::vector<std::wstring> TestComponent::run_log() const {
  Guard guard(lock_);
  return run_log_;
}

std::vector<std::wstring> TestComponent::info_log() const {
  Guard guard(lock_);
  return info_log_;
}

std::vector<PRODATA> TestComponent::queue() const {
  Guard guard(lock_);
  return {queue_.begin(), queue_.end()};
}

std::vector<PRODATA> TestComponent::consumed() const {
  Guard guard(lock_);
  return consumed_;
}

std::vector<std::vector<BYTE>> TestComponent::remote_items() const {
  Guard guard(lock_);
  return remote_items_;
}

std::vector<SoundCall> TestComponent::sounds() const {
  Guard guard(lock_);
  return sounds_;
}

INT TestComponent::period_interval() const {
  Guard guard(lock_);
  return period_interval_;
}

// Properties.

const TestComponent::Property* TestComponent::FindByName(const wchar_t* name,
                                                         std::optional<PropertyKind> kind) const {
  for (const Property& property : properties_) {
    // With a kind given, a property of that name but another kind is passed over and the search
    // goes on, so a decimal read doesn't find a text property. Without a kind the first match by
    // name wins.
    if (EqualIgnoringCase(property.name, name) && (!kind || property.kind == *kind)) {
      return &property;
    }
  }
  return nullptr;
}

const TestComponent::Property* TestComponent::FindById(INT id,
                                                       std::optional<PropertyKind> kind) const {
  for (const Property& property : properties_) {
    if (property.id == id && (!kind || property.kind == *kind)) return &property;
  }
  return nullptr;
}

// Gives the model a text of its own that lives as long as the component. The caller holds the
// lock, because handed_out_ is shared. Each call makes a new copy, so a text read earlier doesn't
// change when the property does.
LPWSTR TestComponent::HandOut(const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(std::malloc(bytes));
  std::memcpy(copy, text.c_str(), bytes);
  handed_out_.push_back(copy);
  return copy;
}

// A missing property reads as the host's own constant empty text.
LPWSTR TestComponent::PropertyText(const Property* property) {
  // This buffer is static and is not entered in handed_out_, so the destructor doesn't try to free
  // it.
  static wchar_t empty[1] = {L'\0'};
  return property != nullptr ? HandOut(property->value) : empty;
}

LPWSTR TestComponent::GetPropertyString(LPCWSTR name) {
  Guard guard(lock_);
  return PropertyText(FindByName(name, std::nullopt));
}

LPWSTR TestComponent::GetPropertyStringById(INT id) {
  Guard guard(lock_);
  return PropertyText(FindById(id, std::nullopt));
}

namespace {

// Can't fail: a text without digits reads as 0 through ParseNumber, and "12abc" reads as 12.
BOOL ReadDecimal(const std::wstring& text, INT* value) {
  *value = ParseNumber(platform::WideToGbkLenient(text), 10);
  return TRUE;
}

// Just the exact text "0" is false. An empty text, "00" and "false" all read as 1.
BOOL ReadBool(const std::wstring& text, INT* value) {
  *value = text == L"0" ? 0 : 1;
  return TRUE;
}

// Values above INT_MAX are cut to it, so "FFFFFFFF" reads as 2147483647, while a six-digit colour
// passes unchanged.
BOOL ReadHex(const std::wstring& text, INT* value) {
  *value = ParseNumber(platform::WideToGbkLenient(text), 16);
  return TRUE;
}

}  // namespace

BOOL TestComponent::GetPropertyDecimal(LPCWSTR name, INT* value) {
  Guard guard(lock_);
  const Property* property = FindByName(name, PropertyKind::kDecimal);
  // The value is written only when a property of this name and kind exists; otherwise the caller's
  // variable keeps what it held. The other typed reads below work the same way.
  return property != nullptr && ReadDecimal(property->value, value);
}

BOOL TestComponent::GetPropertyDecimalById(INT id, INT* value) {
  Guard guard(lock_);
  const Property* property = FindById(id, PropertyKind::kDecimal);
  return property != nullptr && ReadDecimal(property->value, value);
}

BOOL TestComponent::GetPropertyBool(LPCWSTR name, INT* value) {
  Guard guard(lock_);
  const Property* property = FindByName(name, PropertyKind::kBoolean);
  return property != nullptr && ReadBool(property->value, value);
}

BOOL TestComponent::GetPropertyBoolById(INT id, INT* value) {
  Guard guard(lock_);
  const Property* property = FindById(id, PropertyKind::kBoolean);
  return property != nullptr && ReadBool(property->value, value);
}

BOOL TestComponent::GetPropertyHex(LPCWSTR name, INT* value) {
  Guard guard(lock_);
  const Property* property = FindByName(name, PropertyKind::kHexadecimal);
  return property != nullptr && ReadHex(property->value, value);
}

BOOL TestComponent::GetPropertyHexById(INT id, INT* value) {
  Guard guard(lock_);
  const Property* property = FindById(id, PropertyKind::kHexadecimal);
  return property != nullptr && ReadHex(property->value, value);
}

LPWSTR TestComponent::GetReference() {
  Guard guard(lock_);
  return HandOut(properties_[1].value);
}

LPWSTR TestComponent::GetComponentName() {
  Guard guard(lock_);
  return HandOut(properties_[0].value);
}

INT TestComponent::FindProperty(LPCWSTR name) {
  Guard guard(lock_);
  const Property* property = FindByName(name, std::nullopt);
  // The distance from the start of the vector is the property's position, counted from 0, and -1
  // means there is none. The position is not the id.
  return property != nullptr ? static_cast<INT>(property - properties_.data()) : -1;
}

INT TestComponent::FindPropertyById(INT id) {
  Guard guard(lock_);
  const Property* property = FindById(id, std::nullopt);
  return property != nullptr ? static_cast<INT>(property - properties_.data()) : -1;
}

INT TestComponent::GetPropertyCount() {
  Guard guard(lock_);
  return static_cast<INT>(properties_.size());
}

// Sounds.

BOOL TestComponent::PlaySound(const std::wstring& sound, INT flags) {
  // Takes no lock, since the callers hold it already and the mutex can't be taken twice by one
  // thread.
  sounds_.push_back({sound, flags});
  return TRUE;
}

BOOL TestComponent::PlaySoundByName(LPCWSTR name, INT flags) {
  Guard guard(lock_);
  const Property* property = FindByName(name, std::nullopt);
  // A missing property is recorded as a call with an empty sound and still answers TRUE, so a test
  // sees that the model asked.
  return PlaySound(property != nullptr ? property->value : L"", flags);
}

BOOL TestComponent::PlaySoundById(INT id, INT flags) {
  Guard guard(lock_);
  const Property* property = FindById(id, std::nullopt);
  return PlaySound(property != nullptr ? property->value : L"", flags);
}

BOOL TestComponent::PlayLoopByName(LPCWSTR name) {
  return PlaySoundByName(name, SND_ASYNC | SND_LOOP);
}

BOOL TestComponent::PlayLoopById(INT id) { return PlaySoundById(id, SND_ASYNC | SND_LOOP); }

// A stop is recorded in the same list as the plays, as an empty sound with its flags, so a test
// can check the order of starts and stops.
BOOL TestComponent::StopSound() { return StopSoundWith(SND_PURGE); }

BOOL TestComponent::StopSoundWith(INT flags) {
  Guard guard(lock_);
  return PlaySound(L"", flags);
}

// Pictures.

BOOL TestComponent::LoadImage(const Property* property) {
  // The old picture is dropped before the lookup, so after a failed load GetImagePixel gives 0 and
  // not pixels of the picture before. The property's value is the key under which AddPicture
  // stored the file.
  picture_.reset();
  if (property == nullptr) return FALSE;
  auto file = picture_files_.find(property->value);
  if (file == picture_files_.end()) return FALSE;
  picture_ = file->second;
  return TRUE;
}

BOOL TestComponent::LoadImageByName(LPCWSTR name) {
  Guard guard(lock_);
  return LoadImage(FindByName(name, std::nullopt));
}

BOOL TestComponent::LoadImageById(INT id) {
  Guard guard(lock_);
  return LoadImage(FindById(id, std::nullopt));
}

// Pixels are stored row by row from the top index 0: in a picture 4 wide, x 1 and y 2 is entry 2 *
// 4 + 1 = 9. Outside the picture, or with none loaded, the colour is 0. AddPicture must have been
// given width times height pixels.
COLORREF TestComponent::GetImagePixel(INT x, INT y) {
  Guard guard(lock_);
  if (!picture_ || x < 0 || y < 0 || x >= picture_->width || y >= picture_->height) return 0;
  return picture_->pixels[static_cast<size_t>(y) * picture_->width + x];
}

// Drawing.

void TestComponent::BeginFrame() {}

// The frame being drawn is not guarded, as the host's is not.
void* TestComponent::EndFrame() {
  Frame finished = std::move(open_frame_);
  // A moved-from vector has no promised content, so it is emptied to start the next frame clean.
  open_frame_.clear();
  Guard guard(lock_);
  frames_.push_back(std::move(finished));
  return &frames_.back();
}

void TestComponent::DrawGroup(INT group, const PENDATA* pen, const FILLDATA* fill,
                              const TEXTDATA* text, double dx, double dy) {
  {
    Guard guard(lock_);
    // A group the test has not declared with SetGroup is left out of the frame without a failure,
    // so a missing drawing in a test may mean a missing SetGroup. The lock covers this lookup
    // alone and is released before the open frame is touched.
    if (group_sizes_.count(group) == 0) return;
  }
  // Each attribute is copied when given and left unset when null, so a test can tell a group drawn
  // without a pen from one drawn with some pen, and the model may reuse its structures after the
  // call.
  DrawnGroup drawn = {group, std::nullopt, std::nullopt, std::nullopt, dx, dy};
  if (pen != nullptr) drawn.pen = *pen;
  if (fill != nullptr) drawn.fill = *fill;
  if (text != nullptr) drawn.text = DrawnText{Text(text->text), text->color};
  open_frame_.push_back(std::move(drawn));
}

void TestComponent::DrawGroupWithText(INT group, const TEXTDATA* text, double dx, double dy) {
  DrawGroup(group, nullptr, nullptr, text, dx, dy);
}

void TestComponent::DrawGroupFilled(INT group, const FILLDATA* fill, double dx, double dy) {
  DrawGroup(group, nullptr, fill, nullptr, dx, dy);
}

void TestComponent::DrawGroupWithPen(INT group, const PENDATA* pen, double dx, double dy) {
  DrawGroup(group, pen, nullptr, nullptr, dx, dy);
}

void TestComponent::DrawGroupAt(INT group, double dx, double dy) {
  DrawGroup(group, nullptr, nullptr, nullptr, dx, dy);
}

// Geometry: parts are stored with the lower right corner of their drawing at
// the symbol's origin, so a group's position is its size minus group 0's.

POINT2D TestComponent::GroupPosition(INT group) const {
  // With a body of 100 by 60 and a part of 20 by 10, the part is at (-80, -50) and group 0 itself
  // at (-100, -60). An unknown part, or a symbol without group 0, gives (0, 0). The caller holds
  // the lock.
  auto body = group_sizes_.find(0);
  if (body == group_sizes_.end()) return POINT2D{0, 0};
  if (group == 0) return POINT2D{-body->second.x, -body->second.y};
  auto part = group_sizes_.find(group);
  if (part == group_sizes_.end()) return POINT2D{0, 0};
  return POINT2D{part->second.x - body->second.x, part->second.y - body->second.y};
}

BOOL TestComponent::GetGroupRect(INT group, double size[2]) {
  Guard guard(lock_);
  auto part = group_sizes_.find(group);
  if (part == group_sizes_.end()) return FALSE;
  // The size is answered without sign, while GroupPosition uses the sizes as they were set. For an
  // unknown group the output is left untouched.
  size[0] = std::abs(part->second.x);
  size[1] = std::abs(part->second.y);
  return TRUE;
}

void TestComponent::GetGroupPositionOf(INT group, double position[2]) {
  Guard guard(lock_);
  const POINT2D point = GroupPosition(group);
  position[0] = point.x;
  position[1] = point.y;
}

POINT2D TestComponent::GetGroupPosition(INT group) {
  Guard guard(lock_);
  return GroupPosition(group);
}

BOOL TestComponent::PtInComponent(const double point[2]) {
  Guard guard(lock_);
  // The symbol extends to the left and upwards from its origin, and its edges don't count. With an
  // extent of 100 by 60, (-1, -1) is inside, while (0, 0) and (-100, -30) are outside.
  return point[0] < 0 && point[1] < 0 && point[0] > -extent_.x && point[1] > -extent_.y;
}

LPCWSTR TestComponent::GetFolderPath(LPCWSTR subfolder, BOOL) {
  Guard guard(lock_);
  // The answer points into one buffer that the next call rewrites, so a caller that needs two
  // paths must copy the first. The path ends in a slash with or without a subfolder.
  folder_buffer_ = program_folder_ + L"/";
  if (subfolder != nullptr) folder_buffer_ += std::wstring(subfolder) + L"/";
  return folder_buffer_.c_str();
}

INT TestComponent::GetPeriodInterval() {
  Guard guard(lock_);
  return period_interval_;
}

// Pre-set data, tables and logs.

BOOL TestComponent::PopProData(PRODATA* out, BOOL keep) {
  Guard guard(lock_);
  if (queue_.empty()) return FALSE;
  *out = queue_.front();
  // With `keep` the record is also noted in consumed_, where the test can see what the model took.
  // Without it the record is gone. On an empty queue `out` is not written.
  if (keep) consumed_.push_back(queue_.front());
  queue_.pop_front();
  return TRUE;
}

BOOL TestComponent::PushProData(const PRODATA* record) {
  Guard guard(lock_);
  queue_.push_back(*record);
  return TRUE;
}

void TestComponent::SetModelTables(const ITEMLIST* registers, const ITEMLIST* memory,
                                   const ITEMLIST* instructions) {
  Guard guard(lock_);
  const ITEMLIST* lists[3] = {registers, memory, instructions};
  for (int i = 0; i < 3; ++i) {
    // A null list leaves the table from the last update as it is.
    if (lists[i] != nullptr) tables_[i] = CopyTable(lists[i]);
  }
  // Counts calls and not changes: a call with three null lists counts too.
  ++table_updates_;
}

void TestComponent::AddRunLog(LPCWSTR line) {
  Guard guard(lock_);
  run_log_.push_back(Text(line));
}

void TestComponent::AddInfoLog(LPCWSTR line) {
  Guard guard(lock_);
  // Info lines are dropped unless SetRunInfo turned them on, while run lines are kept regardless.
  if (run_info_) info_log_.push_back(Text(line));
}

// Texts.

LPWSTR TestComponent::AnsiToWide(LPCSTR text) {
  Guard guard(lock_);
  return HandOut(platform::GbkToWideLenient(text != nullptr ? text : ""));
}

LPSTR TestComponent::WideToAnsi(LPCWSTR text) {
  Guard guard(lock_);
  const std::string gbk = platform::WideToGbkLenient(Text(text));
  // The narrow copy goes into the same list as the wide ones, so its lifetime is the same. The
  // extra byte is for the closing zero.
  auto* copy = static_cast<LPSTR>(std::malloc(gbk.size() + 1));
  std::memcpy(copy, gbk.c_str(), gbk.size() + 1);
  handed_out_.push_back(copy);
  return copy;
}

BOOL TestComponent::IsSameText(LPCWSTR a, LPCWSTR b) { return SameText(a, b); }

// Pins.

PINSTATE* TestComponent::PinRecord(const wchar_t* number) {
  auto pin = pins_.find(Text(number));
  return pin != pins_.end() ? &pin->second : nullptr;
}

// Ignores case, unlike PinRecord and RemoteNumber: "pa1" finds the default level and electrical
// type of "PA1", but not its live record or remote number.
const TestComponent::PinData* TestComponent::FindPinData(const wchar_t* number) const {
  for (const PinData& data : pin_data_) {
    if (EqualIgnoringCase(data.number, number)) return &data;
  }
  return nullptr;
}

// 0 stands for a pin without a remote number, whether the pin is unknown or was added with 0.
INT TestComponent::RemoteNumber(const wchar_t* number) const {
  for (const PinData& data : pin_data_) {
    if (data.number == Text(number)) return data.remote;
  }
  return 0;
}

const wchar_t* TestComponent::Intern(const std::wstring& text) {
  // Equal texts share one entry, and an entry stays where it is when others are added, so the
  // pointer can be kept in records and handles for the component's life.
  return interned_.insert(text).first->c_str();
}

// Brings a model's handle up to date with the sampled record and leaves its number alone, as that
// is what the handle is looked up by.
void TestComponent::CopyToHandle(const PINSTATE& record, PINSTATE* pin) const {
  pin->kind = record.kind;
  pin->previous = record.previous;
  pin->level = record.level;
  pin->controller = record.controller;
}

BOOL TestComponent::GetPinByNumber(PINSTATE* out, LPCWSTR number) {
  Guard guard(lock_);
  PINSTATE* record = PinRecord(number);
  if (record == nullptr) return FALSE;
  *out = *record;
  return TRUE;
}

BOOL TestComponent::GetPinByName(PINSTATE* out, LPCWSTR name) {
  Guard guard(lock_);
  auto found = pin_names_.find(Text(name));
  if (found == pin_names_.end()) return FALSE;
  PINSTATE* record = PinRecord(found->second.c_str());
  if (record == nullptr) return FALSE;
  *out = *record;
  return TRUE;
}

// Asks the component's record and not the handle passed in. A level the model drove with
// SetPinLevel is kept in its handle, so it doesn't show here until a sample reports it.
BOOL TestComponent::IsPinHigh(const PINSTATE* pin) {
  Guard guard(lock_);
  const PINSTATE* record = PinRecord(pin->number);
  return record != nullptr && record->level != 0;
}

BOOL TestComponent::IsPinLow(const PINSTATE* pin) {
  Guard guard(lock_);
  const PINSTATE* record = PinRecord(pin->number);
  return record != nullptr && record->level == 0;
}

BOOL TestComponent::IsRisingEdge(const PINSTATE* pin) {
  Guard guard(lock_);
  const PINSTATE* record = PinRecord(pin->number);
  // An edge needs exactly 0 and 1. A level above 1 counts as high in IsPinHigh but makes no edge.
  return record != nullptr && record->previous == 0 && record->level == 1;
}

BOOL TestComponent::IsFallingEdge(const PINSTATE* pin) {
  Guard guard(lock_);
  const PINSTATE* record = PinRecord(pin->number);
  return record != nullptr && record->previous == 1 && record->level == 0;
}

BOOL TestComponent::IsPinEdge(const PINSTATE* pin) {
  // Takes no lock here, because each of the two checks takes it itself.
  return IsRisingEdge(pin) || IsFallingEdge(pin);
}

BOOL TestComponent::IsInputChanged() {
  Guard guard(lock_);
  return input_changed_;
}

// Accepts a sample of whatever kind and gives its level as 0 or 1. ReadOfKind differs in both: it
// wants one kind and gives the level as sampled.
BOOL TestComponent::ReadPin(BYTE* level, PINSTATE* pin) {
  Guard guard(lock_);
  const PINSTATE* record = PinRecord(pin->number);
  if (record == nullptr) return FALSE;
  CopyToHandle(*record, pin);
  *level = record->level != 0 ? 1 : 0;
  return TRUE;
}

// Succeeds when the pin's latest sample is of the wanted kind and, for kind 8, was taken on the
// wanted controller pin. Otherwise the level is 0 and the handle keeps its old values. Callers
// hold the lock and pass an empty controller for the other kinds, where it is not looked at.
BOOL TestComponent::ReadOfKind(BYTE* level, PINSTATE* pin, const wchar_t* controller, BYTE kind) {
  *level = 0;
  const PINSTATE* record = PinRecord(pin->number);
  if (record == nullptr || record->kind != kind) return FALSE;
  if (kind == 8 && !SameText(controller, record->controller)) return FALSE;
  CopyToHandle(*record, pin);
  *level = record->level;
  return TRUE;
}

BOOL TestComponent::ReadPinOfKind(BYTE* level, PINSTATE* pin, const PINSTATE* controller,
                                  BYTE kind) {
  Guard guard(lock_);
  return ReadOfKind(level, pin, controller->number, kind);
}

BOOL TestComponent::ReadPinByController(BYTE* level, PINSTATE* pin, const PINSTATE* controller) {
  return ReadPinOfKind(level, pin, controller, 8);
}

BOOL TestComponent::ReadPinKind4(BYTE* level, PINSTATE* pin) {
  Guard guard(lock_);
  return ReadOfKind(level, pin, L"", 4);
}

BOOL TestComponent::ReadPinKind2(BYTE* level, PINSTATE* pin) {
  Guard guard(lock_);
  return ReadOfKind(level, pin, L"", 2);
}

BOOL TestComponent::ReadPinKind0(BYTE* level, PINSTATE* pin) {
  Guard guard(lock_);
  return ReadOfKind(level, pin, L"", 0);
}

BOOL TestComponent::GetPinDefaultLevel(BYTE* level, const PINSTATE* pin) {
  Guard guard(lock_);
  *level = 0;
  const PinData* data = FindPinData(pin->number);
  if (data == nullptr) return FALSE;
  *level = data->default_level;
  return TRUE;
}

BOOL TestComponent::GetPinElecType(BYTE* type, const PINSTATE* pin) {
  Guard guard(lock_);
  *type = 0;
  const PinData* data = FindPinData(pin->number);
  if (data == nullptr) return FALSE;
  *type = data->elec_type;
  return TRUE;
}

BOOL TestComponent::IsRemotePin(BYTE* usable, const PINSTATE* pin, BOOL platformLimit) {
  Guard guard(lock_);
  *usable = 0;
  // The return value tells whether the pin is known and has a remote number; `usable` tells
  // whether it can be used now. With the platform limit that takes a connected module and a number
  // up to 18, so remote pin 20 answers TRUE with `usable` 0.
  if (PinRecord(pin->number) == nullptr || RemoteNumber(pin->number) == 0) return FALSE;
  *usable = !platformLimit || (module_connected_ && RemoteNumber(pin->number) <= 18) ? 1 : 0;
  return TRUE;
}

BOOL TestComponent::ReadBus(UINT64* bits, PINLIST* bus) {
  Guard guard(lock_);
  *bits = 0;
  BOOL all_found = TRUE;
  const std::vector<PINSTATE*> pins = BusPins(bus);
  for (size_t i = 0; i < pins.size(); ++i) {
    const PINSTATE* record = PinRecord(pins[i]->number);
    if (record == nullptr) {
      all_found = FALSE;
      continue;
    }
    CopyToHandle(*record, pins[i]);
    // The first pin of the list is bit 0, so levels 1, 0, 1 give 5. The one is a UINT64 because
    // the shift goes up to 63. A pin without a record leaves its bit 0 and makes the answer FALSE,
    // but the others are still read.
    if (record->level != 0) *bits |= UINT64{1} << i;
  }
  return all_found;
}

BOOL TestComponent::ReadBusOfKindLocked(UINT64* bits, PINLIST* bus, const wchar_t* controller,
                                        BYTE kind) {
  bool more = false;
  const std::vector<PINSTATE*> pins = BusPins(bus, &more);
  UINT64 value = 0;
  // A bus of more than 64 pins can't be answered in full, so it starts as not matched, though the
  // first 64 pins are still read.
  BOOL all_matched = more ? FALSE : TRUE;
  for (size_t i = 0; i < pins.size(); ++i) {
    const PINSTATE* record = PinRecord(pins[i]->number);
    if (record == nullptr || record->kind != kind) {
      all_matched = FALSE;
      continue;
    }
    // A kind-8 sample taken on another controller pin is passed over.
    if (kind == 8 && !SameText(controller, record->controller)) continue;
    CopyToHandle(*record, pins[i]);
    if (record->level != 0) value |= UINT64{1} << i;
  }
  *bits = value;
  return all_matched;
}

BOOL TestComponent::ReadBusOfKind(UINT64* bits, PINLIST* bus, const PINSTATE* controller,
                                  BYTE kind) {
  Guard guard(lock_);
  return ReadBusOfKindLocked(bits, bus, controller->number, kind);
}

BOOL TestComponent::ReadBusByController(UINT64* bits, PINLIST* bus, const PINSTATE* controller) {
  return ReadBusOfKind(bits, bus, controller, 8);
}

BOOL TestComponent::ReadBusKind4(UINT64* bits, PINLIST* bus) {
  Guard guard(lock_);
  return ReadBusOfKindLocked(bits, bus, L"", 4);
}

BOOL TestComponent::ReadBusKind2(UINT64* bits, PINLIST* bus) {
  Guard guard(lock_);
  return ReadBusOfKindLocked(bits, bus, L"", 2);
}

BOOL TestComponent::ReadBusKind1(UINT64* bits, PINLIST* bus) {
  Guard guard(lock_);
  return ReadBusOfKindLocked(bits, bus, L"", 1);
}

// The answer is TRUE when each pin read has a high default, not when each was found: one low or
// unknown pin makes it FALSE. An empty bus gives 0 and TRUE.
BOOL TestComponent::GetBusDefaultLevels(UINT64* bits, PINLIST* bus) {
  Guard guard(lock_);
  UINT64 value = 0;
  BOOL all_high = TRUE;
  const std::vector<PINSTATE*> pins = BusPins(bus);
  for (size_t i = 0; i < pins.size(); ++i) {
    const PinData* data = FindPinData(pins[i]->number);
    if (data != nullptr && data->default_level != 0) {
      value |= UINT64{1} << i;
    } else {
      all_high = FALSE;
    }
  }
  *bits = value;
  return all_high;
}

BOOL TestComponent::GetBusElecTypes(BYTEVECTOR* types, PINLIST* bus) {
  Guard guard(lock_);
  const std::vector<PINSTATE*> pins = BusPins(bus);
  // Sized to the pins read before the loop writes by index, so the model gets one byte for each,
  // and 0 for a pin that is unknown.
  VectorResize(types, pins.size());
  BOOL all_found = TRUE;
  for (size_t i = 0; i < pins.size(); ++i) {
    const PinData* data = FindPinData(pins[i]->number);
    types->first[i] = data != nullptr ? data->elec_type : 0;
    if (data == nullptr) all_found = FALSE;
  }
  return all_found;
}

BOOL TestComponent::GetBusRemoteMask(UINT64* bits, PINLIST* bus, BOOL platformLimit) {
  Guard guard(lock_);
  UINT64 value = 0;
  BOOL all_assigned = TRUE;
  const std::vector<PINSTATE*> pins = BusPins(bus);
  for (size_t i = 0; i < pins.size(); ++i) {
    const INT remote = RemoteNumber(pins[i]->number);
    if (remote == 0) {
      all_assigned = FALSE;
    } else if (!platformLimit || (module_connected_ && remote <= 18)) {
      // A pin shut out by the platform limit leaves its bit 0 without changing the answer, which
      // speaks just of remote numbers being assigned. With remote numbers 3, 20 and 5, a connected
      // module and the limit on, the mask is 5 and the answer TRUE.
      value |= UINT64{1} << i;
    }
  }
  *bits = value;
  return all_assigned;
}

// Pin driving and remote-module items: each item from its length byte on.
// Without a connected module every port image is 0.

void TestComponent::QueueItem(std::vector<BYTE> item) {
  // The length byte counts itself: the three bytes 0x10, 0x88, 1 are recorded as 4, 0x10, 0x88, 1.
  // Callers therefore pass the item without a length, and hold the lock.
  item.insert(item.begin(), static_cast<BYTE>(item.size() + 1));
  remote_items_.push_back(std::move(item));
}

void TestComponent::QueueLevelItem(const PINSTATE* pin) {
  // The level comes from the model's handle, so SetPinLevel must store it there first. A pin
  // without a remote number is queued with number 0.
  QueueItem({kPinClass, 0x84, static_cast<BYTE>(RemoteNumber(pin->number)), pin->level});
}

void TestComponent::QueuePinSample(PINSTATE* pin) {
  Guard guard(lock_);
  QueueItem({0x08, 0x82, static_cast<BYTE>(RemoteNumber(pin->number))});
}

void TestComponent::SetPinLevel(PINSTATE* pin, BYTE level) {
  Guard guard(lock_);
  // Changes the model's handle and leaves the component's record as it was, so driving a pin
  // doesn't alter what the input reads answer.
  pin->previous = pin->level;
  pin->level = level;
  QueueLevelItem(pin);
}

void TestComponent::QueuePinLevel(PINSTATE* pin) {
  Guard guard(lock_);
  QueueLevelItem(pin);
}

// Three mask bytes, then three level bytes.
std::vector<BYTE> TestComponent::PortImages(const PINLIST* bus) const {
  std::vector<uint8_t> mask(3, 0);
  std::vector<uint8_t> levels(3, 0);
  if (module_connected_) {
    // One entry per remote pin, with the level of the first handle on it.
    std::map<int32_t, uint8_t> remote_levels;
    for (const PINSTATE* pin : BusPins(bus)) {
      const INT remote = RemoteNumber(pin->number);
      // Pins without a remote number are left out of both images. emplace keeps the first level
      // when two handles share a remote number.
      if (remote != 0) remote_levels.emplace(remote, pin->level);
    }
    BuildPinSetPortImage(mask, remote_levels);
    BuildPinValuePortImage(levels, remote_levels);
  }
  // The result is six bytes. QueueBusMode relies on the mask being the first three.
  mask.insert(mask.end(), levels.begin(), levels.end());
  return mask;
}

void TestComponent::SetBusLevels(PINLIST* bus, UINT64 bits) {
  Guard guard(lock_);
  const std::vector<PINSTATE*> pins = BusPins(bus);
  for (size_t i = 0; i < pins.size(); ++i) {
    pins[i]->previous = pins[i]->level;
    // The handles get their levels before the item is queued, because PortImages reads them from
    // there. Bits 0x5 on three pins set 1, 0, 1. Pins after the 64th are neither changed nor sent.
    pins[i]->level = (bits >> i) & 1;
  }
  QueueBusLevelsLocked(bus);
}

void TestComponent::QueueBusLevels(PINLIST* bus) {
  Guard guard(lock_);
  QueueBusLevelsLocked(bus);
}

// Makes an item of nine bytes: the length, the class, 0x11 and the six image bytes. It is apart
// from QueueBusLevels so that SetBusLevels can call it while holding the lock.
void TestComponent::QueueBusLevelsLocked(const PINLIST* bus) {
  std::vector<BYTE> item = {kPinClass, 0x11};
  const std::vector<BYTE> images = PortImages(bus);
  item.insert(item.end(), images.begin(), images.end());
  QueueItem(std::move(item));
}

void TestComponent::QueuePinMode(PINSTATE* pin, BYTE value) {
  Guard guard(lock_);
  QueueItem({kPinClass, 0x81, static_cast<BYTE>(RemoteNumber(pin->number)), value});
}

// The mode follows the three mask bytes.
void TestComponent::QueueBusMode(PINLIST* bus, BYTE value) {
  Guard guard(lock_);
  const std::vector<BYTE> images = PortImages(bus);
  QueueItem({kPinClass, 0x12, images[0], images[1], images[2], value});
}

void TestComponent::QueuePinOption(PINSTATE* pin, BYTE value) {
  Guard guard(lock_);
  QueueItem({kPinClass, 0x41, static_cast<BYTE>(RemoteNumber(pin->number)), value});
}

PINNODE* TestComponent::AddPinToList(PINLIST* bus, PINSTATE* pin) {
  return ListAppend(bus, pin);
}

void TestComponent::SetPinHigh(PINSTATE* pin) { SetPinLevel(pin, 1); }

void TestComponent::SetPinLow(PINSTATE* pin) { SetPinLevel(pin, 0); }

void TestComponent::QueueDelay(INT count) {
  Guard guard(lock_);
  // The item has room for 16 bits, so a count whose low 16 bits are 0 queues nothing; that covers
  // 0 and 0x10000.
  if ((count & 0xFFFF) == 0) return;
  // The low byte goes first: 0x1234 is queued as 0x34, 0x12.
  QueueItem({kPinClass, 0x01, static_cast<BYTE>(count & 0xFF),
             static_cast<BYTE>((count >> 8) & 0xFF)});
}

void TestComponent::QueueLongDelay(INT) {}

void TestComponent::QueueModuleFlag(BOOL flag) {
  Guard guard(lock_);
  QueueItem({kModuleClass, 0x88, static_cast<BYTE>(flag ? 1 : 0)});
}

void TestComponent::QueuePortMask(PINLIST*) {
  Guard guard(lock_);
  // The three bytes are 0 whatever bus is passed.
  QueueItem({kModuleClass, 0x81, 0, 0, 0});
}

void TestComponent::QueueModuleWord(UINT64 value, BOOL zero) {
  Guard guard(lock_);
  std::vector<BYTE> item = {kModuleClass, 0x82};
  // Sends the five low bytes, lowest first: 0x0102030405 goes out as 05 04 03 02 01. Bits from 40
  // up are dropped, and `zero` sends five zero bytes in place of the value.
  for (int i = 0; i < 5; ++i) item.push_back(zero ? 0 : static_cast<BYTE>(value >> (8 * i)));
  QueueItem(std::move(item));
}

// Operations that no model calls.

void TestComponent::Unexpected(int slot) const {
  // ADD_FAILURE marks the test as failed but lets it run on, so the operations below still have to
  // answer something. The slot number in the message tells which one was called.
  ADD_FAILURE() << "the model called ICOMPONENT operation " << slot
                << ", which is not for models";
}

void TestComponent::Reserved() { Unexpected(22); }
void TestComponent::SetLineColor(COLORREF) { Unexpected(30); }
void TestComponent::SetLineWidth(INT) { Unexpected(31); }
void TestComponent::SetLineStyle(INT) { Unexpected(32); }
void TestComponent::SetFillColor(COLORREF) { Unexpected(33); }
void TestComponent::SetFillStyle(INT) { Unexpected(34); }
void TestComponent::SetFont(const LOGFONTW*) { Unexpected(35); }
void TestComponent::SetFontFace(LPCWSTR) { Unexpected(36); }
void TestComponent::SetFontSize(INT) { Unexpected(37); }
void TestComponent::SetFontBold(BOOL) { Unexpected(38); }
void TestComponent::SetFontItalic(BOOL) { Unexpected(39); }
void TestComponent::SetFontUnderline(BOOL) { Unexpected(40); }
void TestComponent::SetFontHeight(INT) { Unexpected(41); }
void TestComponent::SetFontWidth(INT) { Unexpected(42); }
// The comma operator reports the call first and then gives the empty answer, which keeps these
// operations to one expression.
void* TestComponent::AddRectangle(const double*, const double*) { return Unexpected(43), nullptr; }
void* TestComponent::AddRectangleAt(double, double, double, double, double, double) {
  return Unexpected(44), nullptr;
}
void* TestComponent::AddEllipse(const double*, const double*) { return Unexpected(45), nullptr; }
void* TestComponent::AddEllipseAt(double, double, double, double, double, double) {
  return Unexpected(46), nullptr;
}
void* TestComponent::AddLine(const double*, const double*) { return Unexpected(47), nullptr; }
void* TestComponent::AddLineAt(double, double, double, double, double, double) {
  return Unexpected(48), nullptr;
}
void TestComponent::AddPolygon(POINT2DVECTOR points, const double*) {
  // The vector is passed by value and its storage is released here, since the caller hands it over
  // with the call.
  VectorFree(&points);
  Unexpected(49);
}
void* TestComponent::AddText(double, double, double, double, LPCWSTR, INT) {
  return Unexpected(50), nullptr;
}
POINT2D TestComponent::GetFirstPoint() { return Unexpected(51), POINT2D{}; }
POINT2D TestComponent::GetSecondPoint() { return Unexpected(52), POINT2D{}; }
POINT2D TestComponent::GetExtent() { return Unexpected(53), POINT2D{}; }
BOOL TestComponent::GetCurrentGroupRect(double*) { return Unexpected(55), FALSE; }
void TestComponent::GetCurrentGroupPositionOf(double*) { Unexpected(58); }
POINT2D TestComponent::GetCurrentGroupPosition() { return Unexpected(59), POINT2D{}; }
void TestComponent::GetCorners(double*, double*) { Unexpected(60); }
BOOL TestComponent::GetLastChildCorners(double*, double*, BOOL) { return Unexpected(61), FALSE; }
void TestComponent::Reserved2() { Unexpected(63); }
void TestComponent::Reserved3() { Unexpected(64); }
void TestComponent::Reserved4() { Unexpected(66); }
BOOL TestComponent::PeekInputRecord(INPUTRECORD*) { return Unexpected(70), FALSE; }
void TestComponent::AcceptPeriodicSamples() { Unexpected(85); }
void TestComponent::Reserved5() { Unexpected(119); }
void TestComponent::Reserved6() { Unexpected(121); }
void TestComponent::Reserved7() { Unexpected(122); }
void TestComponent::Reserved8() { Unexpected(123); }
void TestComponent::Reserved9() { Unexpected(124); }
// Answers 1 even though the call is reported, so a model that waits for readiness goes on.
INT TestComponent::IsReady() { return Unexpected(125), 1; }
INT TestComponent::IsReady2() { return Unexpected(126), 1; }
BOOL TestComponent::GetAcceptPeriodic() { return Unexpected(127), FALSE; }
void TestComponent::ClearPinTables() { Unexpected(128); }
void TestComponent::AddPinData(const PINDATA&) { Unexpected(129); }
void TestComponent::SetPinData(const PINDATA*, INT) { Unexpected(130); }
BOOL TestComponent::HasRemotePin(LPCWSTR) { return Unexpected(131), FALSE; }
INT TestComponent::Reserved10() { return Unexpected(132), 0; }
ITEMLIST TestComponent::GetRegisterTable() { return Unexpected(133), ITEMLIST{}; }
ITEMLIST TestComponent::GetMemoryTable() { return Unexpected(134), ITEMLIST{}; }
ITEMLIST TestComponent::GetInstructionTable() { return Unexpected(135), ITEMLIST{}; }
void TestComponent::ResizeRegisterTable(ITEMLIST*, INT) { Unexpected(136); }
void TestComponent::Reserved11() { Unexpected(137); }
void TestComponent::Reserved12() { Unexpected(138); }
BOOL TestComponent::PopRunLog(LPWSTR*) { return Unexpected(139), FALSE; }
BOOL TestComponent::PopInfoLog(LPWSTR*) { return Unexpected(140), FALSE; }
void* TestComponent::AppendInputRecord(const INPUTRECORD*) { return Unexpected(141), nullptr; }

}  // namespace testhost
