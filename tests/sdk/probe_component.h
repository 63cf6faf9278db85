// A stand-in host component for tests of model libraries: it records the place
// of every ICOMPONENT operation called on it (each operation records its own
// place) and serves the few operations the test model relies on.
#pragma once

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/kestrolin_sdk.h"

// Holds all recorded state in plain members and hands out pointers into itself, so it must outlive
// the model that uses it. The reading functions return references to the live vectors: they show
// later calls too, but an iterator or element reference taken from one can go stale when the next
// call adds an entry. There is no locking, so calls must not overlap across threads.
class ProbeComponent final : public ICOMPONENT {
 public:
  ProbeComponent() = default;
  // Models may hold the address of the probe and of its empty buffers, and handed_out_ has a
  // single owner for each block; a copy could share neither.
  ProbeComponent(const ProbeComponent&) = delete;
  ProbeComponent& operator=(const ProbeComponent&) = delete;

  void SetProperty(const std::wstring& name, const std::wstring& value);
  // Each value becomes the data field of one record for PopProData; the other fields of the record
  // are fixed.
  void QueueProData(INT64 lldata);

  // Places of the operations called so far, in call order.
  const std::vector<int>& calls() const { return calls_; }
  // Empties the call log alone. Converted texts, levels, log lines and the polygon stay, so a test
  // can clear between two steps and still see everything gathered before.
  void ClearCalls() { calls_.clear(); }
  // Every text that AnsiToWide converted.
  const std::vector<std::wstring>& converted() const { return converted_; }
  // (pin number, level) of every SetPinLevel.
  const std::vector<std::pair<std::wstring, int>>& levels() const { return levels_; }
  // Lines in the order they were added; repeated lines appear repeatedly.
  const std::vector<std::wstring>& run_log() const { return run_log_; }
  const std::vector<std::wstring>& info_log() const { return info_log_; }
  // The points of the last AddPolygon.
  const std::vector<std::pair<double, double>>& polygon() const { return polygon_; }

  // The overrides take the places ICOMPONENT gives them, so their order here does not affect the
  // table. With override, a changed signature in the base stops the build; without it, a separate
  // operation would appear and the base one would stay unanswered.
  LPWSTR GetPropertyString(LPCWSTR name) override;
  LPWSTR GetPropertyStringById(INT id) override;
  BOOL GetPropertyDecimal(LPCWSTR name, INT* value) override;
  BOOL GetPropertyDecimalById(INT id, INT* value) override;
  BOOL GetPropertyBool(LPCWSTR name, INT* value) override;
  BOOL GetPropertyBoolById(INT id, INT* value) override;
  BOOL GetPropertyHex(LPCWSTR name, INT* value) override;
  BOOL GetPropertyHexById(INT id, INT* value) override;
  LPWSTR GetReference() override;
  LPWSTR GetComponentName() override;
  INT FindProperty(LPCWSTR name) override;
  INT FindPropertyById(INT id) override;
  INT GetPropertyCount() override;
  BOOL PlaySoundByName(LPCWSTR name, INT flags) override;
  BOOL PlaySoundById(INT id, INT flags) override;
  BOOL PlayLoopByName(LPCWSTR name) override;
  BOOL PlayLoopById(INT id) override;
  BOOL StopSound() override;
  BOOL StopSoundWith(INT flags) override;
  BOOL LoadImageByName(LPCWSTR name) override;
  BOOL LoadImageById(INT id) override;
  COLORREF GetImagePixel(INT x, INT y) override;
  void Reserved() override;
  void BeginFrame() override;
  void* EndFrame() override;
  void DrawGroup(INT group, const PENDATA* pen, const FILLDATA* fill, const TEXTDATA* text,
                 double dx, double dy) override;
  void DrawGroupWithText(INT group, const TEXTDATA* text, double dx, double dy) override;
  void DrawGroupFilled(INT group, const FILLDATA* fill, double dx, double dy) override;
  void DrawGroupWithPen(INT group, const PENDATA* pen, double dx, double dy) override;
  void DrawGroupAt(INT group, double dx, double dy) override;
  void SetLineColor(COLORREF color) override;
  void SetLineWidth(INT width) override;
  void SetLineStyle(INT style) override;
  void SetFillColor(COLORREF color) override;
  void SetFillStyle(INT style) override;
  void SetFont(const LOGFONTW* font) override;
  void SetFontFace(LPCWSTR face) override;
  void SetFontSize(INT points) override;
  void SetFontBold(BOOL bold) override;
  void SetFontItalic(BOOL italic) override;
  void SetFontUnderline(BOOL underline) override;
  void SetFontHeight(INT height) override;
  void SetFontWidth(INT width) override;
  // The array sizes document what the caller passes; to the compiler these are plain pointers,
  // which is why the definitions can write const double*.
  void* AddRectangle(const double corners[4], const double offset[2]) override;
  void* AddRectangleAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
  void* AddEllipse(const double corners[4], const double offset[2]) override;
  void* AddEllipseAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
  void* AddLine(const double ends[4], const double offset[2]) override;
  void* AddLineAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
  // Taken by value, and the storage is released inside: the caller gives up its points with the
  // call.
  void AddPolygon(POINT2DVECTOR points, const double position[2]) override;
  void* AddText(double x, double y, double dx, double dy, LPCWSTR text, INT direction) override;
  POINT2D GetFirstPoint() override;
  POINT2D GetSecondPoint() override;
  POINT2D GetExtent() override;
  BOOL GetGroupRect(INT group, double size[2]) override;
  BOOL GetCurrentGroupRect(double size[2]) override;
  void GetGroupPositionOf(INT group, double position[2]) override;
  POINT2D GetGroupPosition(INT group) override;
  void GetCurrentGroupPositionOf(double position[2]) override;
  POINT2D GetCurrentGroupPosition() override;
  void GetCorners(double first[2], double second[2]) override;
  BOOL GetLastChildCorners(double first[2], double second[2], BOOL withOffset) override;
  BOOL PtInComponent(const double point[2]) override;
  void Reserved2() override;
  void Reserved3() override;
  LPCWSTR GetFolderPath(LPCWSTR subfolder, BOOL forwardSlashes) override;
  void Reserved4() override;
  INT GetPeriodInterval() override;
  // A FALSE result means the queue is empty, and a model may call again after more data is queued.
  BOOL PopProData(PRODATA* out, BOOL keep) override;
  BOOL PushProData(const PRODATA* record) override;
  BOOL PeekInputRecord(INPUTRECORD* out) override;
  void SetModelTables(const ITEMLIST* registers, const ITEMLIST* memory,
                      const ITEMLIST* instructions) override;
  void AddRunLog(LPCWSTR line) override;
  void AddInfoLog(LPCWSTR line) override;
  LPWSTR AnsiToWide(LPCSTR text) override;
  LPSTR WideToAnsi(LPCWSTR text) override;
  // Accepts null for either text, unlike GetPinByNumber, whose number must be a real string.
  BOOL IsSameText(LPCWSTR a, LPCWSTR b) override;
  BOOL GetPinByNumber(PINSTATE* out, LPCWSTR number) override;
  BOOL GetPinByName(PINSTATE* out, LPCWSTR name) override;
  BOOL IsPinHigh(const PINSTATE* pin) override;
  BOOL IsPinLow(const PINSTATE* pin) override;
  BOOL IsRisingEdge(const PINSTATE* pin) override;
  BOOL IsFallingEdge(const PINSTATE* pin) override;
  BOOL IsPinEdge(const PINSTATE* pin) override;
  BOOL IsInputChanged() override;
  void AcceptPeriodicSamples() override;
  BOOL ReadPin(BYTE* level, PINSTATE* pin) override;
  BOOL ReadPinOfKind(BYTE* level, PINSTATE* pin, const PINSTATE* controller, BYTE kind) override;
  BOOL ReadPinByController(BYTE* level, PINSTATE* pin, const PINSTATE* controller) override;
  BOOL ReadPinKind4(BYTE* level, PINSTATE* pin) override;
  BOOL ReadPinKind2(BYTE* level, PINSTATE* pin) override;
  BOOL ReadPinKind0(BYTE* level, PINSTATE* pin) override;
  BOOL GetPinDefaultLevel(BYTE* level, const PINSTATE* pin) override;
  BOOL GetPinElecType(BYTE* type, const PINSTATE* pin) override;
  BOOL IsRemotePin(BYTE* usable, const PINSTATE* pin, BOOL platformLimit) override;
  BOOL ReadBus(UINT64* bits, PINLIST* bus) override;
  BOOL ReadBusOfKind(UINT64* bits, PINLIST* bus, const PINSTATE* controller, BYTE kind) override;
  BOOL ReadBusByController(UINT64* bits, PINLIST* bus, const PINSTATE* controller) override;
  BOOL ReadBusKind4(UINT64* bits, PINLIST* bus) override;
  BOOL ReadBusKind2(UINT64* bits, PINLIST* bus) override;
  BOOL ReadBusKind1(UINT64* bits, PINLIST* bus) override;
  BOOL GetBusDefaultLevels(UINT64* bits, PINLIST* bus) override;
  // The vector belongs to the model, which frees it; the probe only changes its size.
  BOOL GetBusElecTypes(BYTEVECTOR* types, PINLIST* bus) override;
  BOOL GetBusRemoteMask(UINT64* bits, PINLIST* bus, BOOL platformLimit) override;
  void QueuePinSample(PINSTATE* pin) override;
  // The pin is read during the call and must carry a number text; the pointer itself is not kept.
  void SetPinLevel(PINSTATE* pin, BYTE level) override;
  void QueuePinLevel(PINSTATE* pin) override;
  void SetBusLevels(PINLIST* bus, UINT64 bits) override;
  void QueueBusLevels(PINLIST* bus) override;
  void QueuePinMode(PINSTATE* pin, BYTE value) override;
  void QueueBusMode(PINLIST* bus, BYTE value) override;
  void QueuePinOption(PINSTATE* pin, BYTE value) override;
  // The added node belongs to the model's list and goes away with ListClear or ListFree on it.
  PINNODE* AddPinToList(PINLIST* bus, PINSTATE* pin) override;
  void SetPinHigh(PINSTATE* pin) override;
  void SetPinLow(PINSTATE* pin) override;
  void QueueDelay(INT count) override;
  void QueueLongDelay(INT count) override;
  void QueueModuleFlag(BOOL flag) override;
  void QueuePortMask(PINLIST* bus) override;
  void Reserved5() override;
  void QueueModuleWord(UINT64 value, BOOL zero) override;
  void Reserved6() override;
  void Reserved7() override;
  void Reserved8() override;
  void Reserved9() override;
  INT IsReady() override;
  INT IsReady2() override;
  BOOL GetAcceptPeriodic() override;
  void ClearPinTables() override;
  void AddPinData(const PINDATA& pin) override;
  void SetPinData(const PINDATA* pins, INT count) override;
  BOOL HasRemotePin(LPCWSTR number) override;
  INT Reserved10() override;
  // The returned list shares its nodes with no other table, so the receiver can change or free it
  // at will.
  ITEMLIST GetRegisterTable() override;
  ITEMLIST GetMemoryTable() override;
  ITEMLIST GetInstructionTable() override;
  void ResizeRegisterTable(ITEMLIST* list, INT rows) override;
  void Reserved11() override;
  void Reserved12() override;
  BOOL PopRunLog(LPWSTR* out) override;
  BOOL PopInfoLog(LPWSTR* out) override;
  void* AppendInputRecord(const INPUTRECORD* record) override;

 private:
  // A unique_ptr to void can't use the default delete, and the blocks come from malloc, so free is
  // the matching release.
  struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
  };

  // Called first in every operation, so the log follows the order of entry. Repeats are kept: two
  // calls of operation 0 leave 0, 0.
  void Hit(int slot) { calls_.push_back(slot); }
  // Takes the answer by value so that T is deduced as a returnable type: the array empty_ becomes
  // a pointer, and nullptr or 0 converts to the operation's result type at the return. A reference
  // parameter would deduce an array for empty_, which a function can't return.
  template <typename T>
  T Answer(int slot, T answer) {
    Hit(slot);
    return answer;
  }
  // A malloc'd copy that the caller owns by contract; the probe frees it at
  // the end, as models never do.
  LPWSTR HandOut(const std::wstring& text);
  // Not const, because the rows carry non-const pointers to empty_.
  ITEMLIST OneRowTable();

  // Keys match exactly, including case.
  std::map<std::wstring, std::wstring> properties_;
  // Filled at the back and emptied at the front, which keeps the records in their order.
  std::deque<INT64> pro_data_;
  std::vector<int> calls_;
  std::vector<std::wstring> converted_;
  // The level is an int, so a failed comparison prints a number and not a character.
  std::vector<std::pair<std::wstring, int>> levels_;
  std::vector<std::wstring> run_log_;
  std::vector<std::wstring> info_log_;
  std::vector<std::pair<double, double>> polygon_;
  // The vector may move its unique_ptrs as it grows, but the blocks stay where they are, so
  // pointers given out earlier remain good. They all end when the probe is destroyed.
  std::vector<std::unique_ptr<void, FreeDeleter>> handed_out_;
  // A writable array because the operations return LPWSTR, to which a string literal doesn't
  // convert. It has room for the terminator alone, and many answers share it, so a receiver must
  // neither write text to it nor free it.
  wchar_t empty_[1] = {L'\0'};
  // The narrow counterpart, with the same limits, for WideToAnsi.
  char empty_ansi_[1] = {'\0'};
};
