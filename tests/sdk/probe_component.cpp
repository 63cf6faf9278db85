/*
 * Implements a host component that logs the number of each operation as it is called and answers
 * from simple stored state. Most operations go through Hit, which logs, or Answer, which logs and
 * returns a fixed value; a few work on properties, queued data, logs or the caller's containers. A
 * test sets properties and queues data first, lets a model call the operations, then reads the
 * recorded vectors. Texts and tables handed to the model differ in ownership: text blocks stay
 * with the probe, while a table's ring goes to the receiver.
 */
#include "probe_component.h"

#include <cstring>
#include <cwchar>

#include "platform/text_convert.h"

// Setting a name again replaces its value. Texts already given out are separate copies and keep
// the old value.
void ProbeComponent::SetProperty(const std::wstring& name, const std::wstring& value) {
  properties_[name] = value;
}

// Values leave in the order they came in, since PopProData takes them from the front.
void ProbeComponent::QueueProData(INT64 lldata) { pro_data_.push_back(lldata); }

LPWSTR ProbeComponent::HandOut(const std::wstring& text) {
  // The extra character is the terminator: L"PC" takes 3 characters, which is 12 bytes where
  // wchar_t has 4.
  size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  // The block must come from malloc because FreeDeleter releases it with free.
  auto* copy = static_cast<LPWSTR>(std::malloc(bytes));
  std::memcpy(copy, text.c_str(), bytes);
  // From here the probe owns the block. The pointer stays valid until the probe is destroyed, and
  // a receiver that freed it would cause a second free.
  handed_out_.emplace_back(copy);
  return copy;
}

// Builds a new ring on each call and returns the small struct by value; the probe keeps no pointer
// to it, so releasing it with ListFree falls to the receiver. The row's three texts point at the
// probe's own buffer and must not outlive the probe.
ITEMLIST ProbeComponent::OneRowTable() {
  ITEMLIST table = {};
  ListAppend(&table, ITEMDATA{-1, empty_, empty_, empty_});
  return table;
}

LPWSTR ProbeComponent::GetPropertyString(LPCWSTR name) {
  Hit(0);
  // Uses find because operator[] would add an empty entry for an unknown name. An unknown name
  // gives the shared empty buffer, a known one a fresh copy, so the result is not null in either
  // case.
  auto found = properties_.find(name);
  return found == properties_.end() ? empty_ : HandOut(found->second);
}

LPWSTR ProbeComponent::AnsiToWide(LPCSTR text) {
  Hit(74);
  // The text is decoded from GBK and stored before it is handed out, so converted() shows what was
  // decoded even if the model changes its own copy.
  converted_.push_back(platform::GbkToWide(text));
  return HandOut(converted_.back());
}

BOOL ProbeComponent::IsSameText(LPCWSTR a, LPCWSTR b) {
  Hit(76);
  // A null text counts as empty, so null and L"" are the same. The comparison is exact: L"a" and
  // L"A" differ.
  return std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") == 0;
}

BOOL ProbeComponent::GetPinByNumber(PINSTATE* out, LPCWSTR number) {
  Hit(77);
  // The probe has a single pin, number 1. Another number returns FALSE and leaves *out as it was;
  // number itself must not be null, because wcscmp reads it.
  if (std::wcscmp(number, L"1") != 0) return FALSE;
  *out = PINSTATE{L"1", L"", 0, 0, 0};
  return TRUE;
}

// The flag is not used, so a successful call always removes the record. With 5 and 7 queued, the
// calls give 5, then 7, then FALSE with *out unchanged.
BOOL ProbeComponent::PopProData(PRODATA* out, BOOL) {
  Hit(68);
  if (pro_data_.empty()) return FALSE;
  *out = PRODATA{0, 1, 0, pro_data_.front(), nullptr};
  pro_data_.pop_front();
  return TRUE;
}

void ProbeComponent::SetPinLevel(PINSTATE* pin, BYTE level) {
  Hit(105);
  // Copies the number text and widens the level to int, so the entry stays as it was at the time
  // of the call. Level 1 on the pin from GetPinByNumber is kept as (L"1", 1).
  levels_.emplace_back(pin->number, level);
}

void ProbeComponent::AddRunLog(LPCWSTR line) {
  Hit(72);
  // Stores a copy of the text, so the model may reuse its buffer at once.
  run_log_.emplace_back(line);
}

void ProbeComponent::AddInfoLog(LPCWSTR line) {
  Hit(73);
  info_log_.emplace_back(line);
}

// The polygon arrives by value and the host releases its storage.
void ProbeComponent::AddPolygon(POINT2DVECTOR points, const double*) {
  Hit(49);
  // Drops the points of an earlier call, so polygon() describes one polygon; an empty vector
  // leaves it empty.
  polygon_.clear();
  for (const POINT2D* point = points.first; point != points.last; ++point)
    polygon_.emplace_back(point->x, point->y);
  // Must come after the loop, which still reads the storage. Only this copy of the struct is
  // reset, so the caller's fields still hold the old address and must not be used or freed again.
  VectorFree(&points);
}

// Sizes the model's vector from the shared heap, as the host does.
BOOL ProbeComponent::GetBusElecTypes(BYTEVECTOR* types, PINLIST* bus) {
  Hit(102);
  // Gives one byte per pin: a bus of 3 pins makes types 3 bytes long. Growth is zero-filled and no
  // type is written, so new bytes read 0.
  return VectorResize(types, bus->count);
}

// Links a node of its own into the model's list, as the host does.
PINNODE* ProbeComponent::AddPinToList(PINLIST* bus, PINSTATE* pin) {
  Hit(112);
  // The node stores the pointer, not the pin's contents, so the pin must live as long as the list
  // uses it.
  return ListAppend(bus, pin);
}

ITEMLIST ProbeComponent::GetRegisterTable() {
  Hit(133);
  // Each of the three table operations returns a ring of its own, so freeing one leaves the others
  // intact.
  return OneRowTable();
}

ITEMLIST ProbeComponent::GetMemoryTable() {
  Hit(134);
  return OneRowTable();
}

ITEMLIST ProbeComponent::GetInstructionTable() {
  Hit(135);
  return OneRowTable();
}

// Every other operation only records its place and answers "nothing".
LPWSTR ProbeComponent::GetPropertyStringById(INT) { return Answer(1, empty_); }
// The out parameter is left alone here and in the similar getters below, so a model sees whatever
// its variable held before the call.
BOOL ProbeComponent::GetPropertyDecimal(LPCWSTR, INT*) { return Answer(2, FALSE); }
BOOL ProbeComponent::GetPropertyDecimalById(INT, INT*) { return Answer(3, FALSE); }
BOOL ProbeComponent::GetPropertyBool(LPCWSTR, INT*) { return Answer(4, FALSE); }
BOOL ProbeComponent::GetPropertyBoolById(INT, INT*) { return Answer(5, FALSE); }
BOOL ProbeComponent::GetPropertyHex(LPCWSTR, INT*) { return Answer(6, FALSE); }
BOOL ProbeComponent::GetPropertyHexById(INT, INT*) { return Answer(7, FALSE); }
LPWSTR ProbeComponent::GetReference() { return Answer(8, empty_); }
LPWSTR ProbeComponent::GetComponentName() { return Answer(9, empty_); }
// Answers 0 for any name, even one given to SetProperty; only GetPropertyString looks at the
// stored properties.
INT ProbeComponent::FindProperty(LPCWSTR) { return Answer(10, 0); }
INT ProbeComponent::FindPropertyById(INT) { return Answer(11, 0); }
INT ProbeComponent::GetPropertyCount() { return Answer(12, 0); }
BOOL ProbeComponent::PlaySoundByName(LPCWSTR, INT) { return Answer(13, FALSE); }
BOOL ProbeComponent::PlaySoundById(INT, INT) { return Answer(14, FALSE); }
BOOL ProbeComponent::PlayLoopByName(LPCWSTR) { return Answer(15, FALSE); }
BOOL ProbeComponent::PlayLoopById(INT) { return Answer(16, FALSE); }
BOOL ProbeComponent::StopSound() { return Answer(17, FALSE); }
BOOL ProbeComponent::StopSoundWith(INT) { return Answer(18, FALSE); }
BOOL ProbeComponent::LoadImageByName(LPCWSTR) { return Answer(19, FALSE); }
BOOL ProbeComponent::LoadImageById(INT) { return Answer(20, FALSE); }
COLORREF ProbeComponent::GetImagePixel(INT, INT) { return Answer(21, 0); }
// Reserved places log as well, so a call that lands on one by a wrong place is visible in calls().
void ProbeComponent::Reserved() { Hit(22); }
void ProbeComponent::BeginFrame() { Hit(23); }
// Nothing ties this to BeginFrame: the probe keeps no frame state, and the order of the two shows
// only in the log.
void* ProbeComponent::EndFrame() { return Answer(24, nullptr); }
void ProbeComponent::DrawGroup(INT, const PENDATA*, const FILLDATA*, const TEXTDATA*, double,
                               double) {
  Hit(25);
}
void ProbeComponent::DrawGroupWithText(INT, const TEXTDATA*, double, double) { Hit(26); }
void ProbeComponent::DrawGroupFilled(INT, const FILLDATA*, double, double) { Hit(27); }
void ProbeComponent::DrawGroupWithPen(INT, const PENDATA*, double, double) { Hit(28); }
void ProbeComponent::DrawGroupAt(INT, double, double) { Hit(29); }
void ProbeComponent::SetLineColor(COLORREF) { Hit(30); }
void ProbeComponent::SetLineWidth(INT) { Hit(31); }
void ProbeComponent::SetLineStyle(INT) { Hit(32); }
void ProbeComponent::SetFillColor(COLORREF) { Hit(33); }
void ProbeComponent::SetFillStyle(INT) { Hit(34); }
void ProbeComponent::SetFont(const LOGFONTW*) { Hit(35); }
void ProbeComponent::SetFontFace(LPCWSTR) { Hit(36); }
void ProbeComponent::SetFontSize(INT) { Hit(37); }
void ProbeComponent::SetFontBold(BOOL) { Hit(38); }
void ProbeComponent::SetFontItalic(BOOL) { Hit(39); }
void ProbeComponent::SetFontUnderline(BOOL) { Hit(40); }
void ProbeComponent::SetFontHeight(INT) { Hit(41); }
void ProbeComponent::SetFontWidth(INT) { Hit(42); }
// The shape operations create nothing and return null, so a model under test can't go on to use
// the returned pointer.
void* ProbeComponent::AddRectangle(const double*, const double*) { return Answer(43, nullptr); }
void* ProbeComponent::AddRectangleAt(double, double, double, double, double, double) {
  return Answer(44, nullptr);
}
void* ProbeComponent::AddEllipse(const double*, const double*) { return Answer(45, nullptr); }
void* ProbeComponent::AddEllipseAt(double, double, double, double, double, double) {
  return Answer(46, nullptr);
}
void* ProbeComponent::AddLine(const double*, const double*) { return Answer(47, nullptr); }
void* ProbeComponent::AddLineAt(double, double, double, double, double, double) {
  return Answer(48, nullptr);
}
// Number 49 is absent from this run because AddPolygon, which does real work, stands further up;
// the same goes for the other gaps.
void* ProbeComponent::AddText(double, double, double, double, LPCWSTR, INT) {
  return Answer(50, nullptr);
}
POINT2D ProbeComponent::GetFirstPoint() { return Answer(51, POINT2D{}); }
POINT2D ProbeComponent::GetSecondPoint() { return Answer(52, POINT2D{}); }
POINT2D ProbeComponent::GetExtent() { return Answer(53, POINT2D{}); }
BOOL ProbeComponent::GetGroupRect(INT, double*) { return Answer(54, FALSE); }
BOOL ProbeComponent::GetCurrentGroupRect(double*) { return Answer(55, FALSE); }
// The array stays unwritten, whereas GetGroupPosition returns the point (0, 0).
void ProbeComponent::GetGroupPositionOf(INT, double*) { Hit(56); }
POINT2D ProbeComponent::GetGroupPosition(INT) { return Answer(57, POINT2D{}); }
void ProbeComponent::GetCurrentGroupPositionOf(double*) { Hit(58); }
POINT2D ProbeComponent::GetCurrentGroupPosition() { return Answer(59, POINT2D{}); }
void ProbeComponent::GetCorners(double*, double*) { Hit(60); }
BOOL ProbeComponent::GetLastChildCorners(double*, double*, BOOL) { return Answer(61, FALSE); }
BOOL ProbeComponent::PtInComponent(const double*) { return Answer(62, FALSE); }
void ProbeComponent::Reserved2() { Hit(63); }
void ProbeComponent::Reserved3() { Hit(64); }
LPCWSTR ProbeComponent::GetFolderPath(LPCWSTR, BOOL) { return Answer(65, empty_); }
void ProbeComponent::Reserved4() { Hit(66); }
INT ProbeComponent::GetPeriodInterval() { return Answer(67, 0); }
BOOL ProbeComponent::PushProData(const PRODATA*) { return Answer(69, FALSE); }
BOOL ProbeComponent::PeekInputRecord(INPUTRECORD*) { return Answer(70, FALSE); }
// Keeps neither the pointers nor copies, so the model's tables stay with the model.
void ProbeComponent::SetModelTables(const ITEMLIST*, const ITEMLIST*, const ITEMLIST*) { Hit(71); }
// Returns the probe's own buffer for any text, so the result must not be freed.
LPSTR ProbeComponent::WideToAnsi(LPCWSTR) { return Answer(75, empty_ansi_); }
BOOL ProbeComponent::GetPinByName(PINSTATE*, LPCWSTR) { return Answer(78, FALSE); }
BOOL ProbeComponent::IsPinHigh(const PINSTATE*) { return Answer(79, FALSE); }
BOOL ProbeComponent::IsPinLow(const PINSTATE*) { return Answer(80, FALSE); }
BOOL ProbeComponent::IsRisingEdge(const PINSTATE*) { return Answer(81, FALSE); }
BOOL ProbeComponent::IsFallingEdge(const PINSTATE*) { return Answer(82, FALSE); }
BOOL ProbeComponent::IsPinEdge(const PINSTATE*) { return Answer(83, FALSE); }
BOOL ProbeComponent::IsInputChanged() { return Answer(84, FALSE); }
void ProbeComponent::AcceptPeriodicSamples() { Hit(85); }
BOOL ProbeComponent::ReadPin(BYTE*, PINSTATE*) { return Answer(86, FALSE); }
BOOL ProbeComponent::ReadPinOfKind(BYTE*, PINSTATE*, const PINSTATE*, BYTE) {
  return Answer(87, FALSE);
}
BOOL ProbeComponent::ReadPinByController(BYTE*, PINSTATE*, const PINSTATE*) {
  return Answer(88, FALSE);
}
BOOL ProbeComponent::ReadPinKind4(BYTE*, PINSTATE*) { return Answer(89, FALSE); }
BOOL ProbeComponent::ReadPinKind2(BYTE*, PINSTATE*) { return Answer(90, FALSE); }
BOOL ProbeComponent::ReadPinKind0(BYTE*, PINSTATE*) { return Answer(91, FALSE); }
BOOL ProbeComponent::GetPinDefaultLevel(BYTE*, const PINSTATE*) { return Answer(92, FALSE); }
BOOL ProbeComponent::GetPinElecType(BYTE*, const PINSTATE*) { return Answer(93, FALSE); }
BOOL ProbeComponent::IsRemotePin(BYTE*, const PINSTATE*, BOOL) { return Answer(94, FALSE); }
BOOL ProbeComponent::ReadBus(UINT64*, PINLIST*) { return Answer(95, FALSE); }
BOOL ProbeComponent::ReadBusOfKind(UINT64*, PINLIST*, const PINSTATE*, BYTE) {
  return Answer(96, FALSE);
}
BOOL ProbeComponent::ReadBusByController(UINT64*, PINLIST*, const PINSTATE*) {
  return Answer(97, FALSE);
}
BOOL ProbeComponent::ReadBusKind4(UINT64*, PINLIST*) { return Answer(98, FALSE); }
BOOL ProbeComponent::ReadBusKind2(UINT64*, PINLIST*) { return Answer(99, FALSE); }
BOOL ProbeComponent::ReadBusKind1(UINT64*, PINLIST*) { return Answer(100, FALSE); }
BOOL ProbeComponent::GetBusDefaultLevels(UINT64*, PINLIST*) { return Answer(101, FALSE); }
BOOL ProbeComponent::GetBusRemoteMask(UINT64*, PINLIST*, BOOL) { return Answer(103, FALSE); }
void ProbeComponent::QueuePinSample(PINSTATE*) { Hit(104); }
void ProbeComponent::QueuePinLevel(PINSTATE*) { Hit(106); }
void ProbeComponent::SetBusLevels(PINLIST*, UINT64) { Hit(107); }
void ProbeComponent::QueueBusLevels(PINLIST*) { Hit(108); }
void ProbeComponent::QueuePinMode(PINSTATE*, BYTE) { Hit(109); }
void ProbeComponent::QueueBusMode(PINLIST*, BYTE) { Hit(110); }
void ProbeComponent::QueuePinOption(PINSTATE*, BYTE) { Hit(111); }
// Adds nothing to levels(); a test of this operation has to look for 113 in the call log.
void ProbeComponent::SetPinHigh(PINSTATE*) { Hit(113); }
void ProbeComponent::SetPinLow(PINSTATE*) { Hit(114); }
void ProbeComponent::QueueDelay(INT) { Hit(115); }
void ProbeComponent::QueueLongDelay(INT) { Hit(116); }
void ProbeComponent::QueueModuleFlag(BOOL) { Hit(117); }
void ProbeComponent::QueuePortMask(PINLIST*) { Hit(118); }
void ProbeComponent::Reserved5() { Hit(119); }
void ProbeComponent::QueueModuleWord(UINT64, BOOL) { Hit(120); }
void ProbeComponent::Reserved6() { Hit(121); }
void ProbeComponent::Reserved7() { Hit(122); }
void ProbeComponent::Reserved8() { Hit(123); }
void ProbeComponent::Reserved9() { Hit(124); }
INT ProbeComponent::IsReady() { return Answer(125, 0); }
INT ProbeComponent::IsReady2() { return Answer(126, 0); }
BOOL ProbeComponent::GetAcceptPeriodic() { return Answer(127, FALSE); }
void ProbeComponent::ClearPinTables() { Hit(128); }
// The pin data is dropped, so HasRemotePin still answers FALSE afterwards and GetPinByNumber still
// knows one pin.
void ProbeComponent::AddPinData(const PINDATA&) { Hit(129); }
void ProbeComponent::SetPinData(const PINDATA*, INT) { Hit(130); }
BOOL ProbeComponent::HasRemotePin(LPCWSTR) { return Answer(131, FALSE); }
INT ProbeComponent::Reserved10() { return Answer(132, 0); }
void ProbeComponent::ResizeRegisterTable(ITEMLIST*, INT) { Hit(136); }
void ProbeComponent::Reserved11() { Hit(137); }
void ProbeComponent::Reserved12() { Hit(138); }
// Answers FALSE even after AddRunLog and leaves *out alone; tests read the lines through
// run_log().
BOOL ProbeComponent::PopRunLog(LPWSTR*) { return Answer(139, FALSE); }
BOOL ProbeComponent::PopInfoLog(LPWSTR*) { return Answer(140, FALSE); }
void* ProbeComponent::AppendInputRecord(const INPUTRECORD*) { return Answer(141, nullptr); }
