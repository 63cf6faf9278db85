// TestComponent: a test double of the host's placed component, for model
// tests. It serves the ICOMPONENT operations that models call, as the host
// does, from what a test sets up (properties, pins and the samples they
// receive, the symbol's graphic groups, pre-set rows, the run's period,
// pictures) and records what the model hands over: drawn frames, pane
// tables, log lines, remote-module items and sounds. The operations that only
// the host itself calls, and those no model calls, fail the running test.
//
// No remote module is connected unless a test connects one: port images in
// bus items are then 0, and a pin assigned to a remote pin is not usable
// under the platform limit.
//
// Thread-safe: a model calls it from its step and display threads at once;
// but the frame being drawn is, as in the host, unguarded: a model draws
// it from one thread at a time, and ThreadSanitizer reports one that does
// not.
// Every string it hands out (AnsiToWide, WideToAnsi, GetReference, property
// texts) stays valid until it is destroyed, which frees them: models never
// free them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/kestrolin_sdk.h"

namespace testhost {

// Value kinds of a component property.
enum class PropertyKind : INT { kText = 0, kDecimal = 1, kBoolean = 2, kHexadecimal = 3 };

// One sample applied to a pin before a step: kind 1, 2, 4 or 8 as the lead
// byte of the remote module's record; for kind 8 the number of the pin whose
// edge the sample was taken on.
struct PinSample {
  std::wstring number;
  INT kind;
  BYTE level;
  std::wstring controller = L"";
};

struct DrawnText {
  std::wstring text;
  COLORREF color;
};

// One DrawGroup call: what the model handed over, copied.
struct DrawnGroup {
  INT group;
  std::optional<PENDATA> pen;
  std::optional<FILLDATA> fill;
  std::optional<DrawnText> text;
  double dx;
  double dy;
};

// The groups drawn between two EndFrame calls.
using Frame = std::vector<DrawnGroup>;

struct TableRow {
  INT id;
  std::wstring name;
  std::wstring value;
  std::wstring description;
  bool operator==(const TableRow&) const = default;
};
using Table = std::vector<TableRow>;

struct SoundCall {
  std::wstring sound;  // the property's value; empty for a stop
  INT flags;
};

class TestComponent final : public ICOMPONENT {
 public:
  // Property 0 is the component name, property 1 the reference designator.
  explicit TestComponent(const std::wstring& reference = L"U1");
  ~TestComponent();
  TestComponent(const TestComponent&) = delete;
  TestComponent& operator=(const TestComponent&) = delete;

  // Set-up, before the model is loaded.
  // Replaces the value of the property with that id, or appends a property.
  void SetProperty(INT id, const std::wstring& name, const std::wstring& value,
                   PropertyKind kind = PropertyKind::kText);
  // A hexadecimal property (kind 3) holding `value` as six hex digits.
  void SetHexProperty(INT id, COLORREF value);
  // A pin of the symbol; `remote` is its remote pin number, 0 for none.
  void AddPin(const std::wstring& number, const std::wstring& name, BYTE default_level = 0,
              BYTE elec_type = 0, INT remote = 0);
  // A graphic group of the symbol, by the size of its part drawing.
  void SetGroup(INT group, double width, double height);
  // The component's extent (first corner point minus second).
  void SetExtent(double width, double height);
  // The sheet's stored period; loading a model lowers it to the model's bucket.
  void SetPeriodInterval(INT milliseconds);
  void SetRunInfo(bool on);
  // A KP18 module is connected: bus level and mode items carry the port
  // images of the bus's remote pins, as the host builds them.
  void ConnectModule();
  void SetProgramFolder(const std::wstring& folder);
  // A picture file that LoadImageById finds by the property's value.
  void AddPicture(const std::wstring& file, INT width, INT height, std::vector<COLORREF> pixels);

  // Running.
  // Appends a pre-set row {0, type, typeex, lldata, null} to the queue.
  void AddPreset(INT type, INT64 lldata, INT typeex = 0);
  // The host's pass before a step: clears the inputs-changed flag, applies
  // the samples in order and sets the flag when it applied any.
  void ApplyInputSnapshot(const std::vector<PinSample>& samples);

  // What the model handed over; copies, taken under the lock.
  std::vector<Frame> frames() const;
  // The last complete frame; empty before the first.
  Frame last_frame() const;
  Table register_table() const;
  Table memory_table() const;
  Table instruction_table() const;
  int table_updates() const;
  std::vector<std::wstring> run_log() const;
  std::vector<std::wstring> info_log() const;
  std::vector<PRODATA> queue() const;
  std::vector<PRODATA> consumed() const;
  std::vector<std::vector<BYTE>> remote_items() const;
  std::vector<SoundCall> sounds() const;
  INT period_interval() const;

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
  void* AddRectangle(const double corners[4], const double offset[2]) override;
  void* AddRectangleAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
  void* AddEllipse(const double corners[4], const double offset[2]) override;
  void* AddEllipseAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
  void* AddLine(const double ends[4], const double offset[2]) override;
  void* AddLineAt(double x1, double y1, double x2, double y2, double dx, double dy) override;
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
  BOOL PopProData(PRODATA* out, BOOL keep) override;
  BOOL PushProData(const PRODATA* record) override;
  BOOL PeekInputRecord(INPUTRECORD* out) override;
  void SetModelTables(const ITEMLIST* registers, const ITEMLIST* memory,
                      const ITEMLIST* instructions) override;
  void AddRunLog(LPCWSTR line) override;
  void AddInfoLog(LPCWSTR line) override;
  LPWSTR AnsiToWide(LPCSTR text) override;
  LPSTR WideToAnsi(LPCWSTR text) override;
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
  BOOL GetBusElecTypes(BYTEVECTOR* types, PINLIST* bus) override;
  BOOL GetBusRemoteMask(UINT64* bits, PINLIST* bus, BOOL platformLimit) override;
  void QueuePinSample(PINSTATE* pin) override;
  void SetPinLevel(PINSTATE* pin, BYTE level) override;
  void QueuePinLevel(PINSTATE* pin) override;
  void SetBusLevels(PINLIST* bus, UINT64 bits) override;
  void QueueBusLevels(PINLIST* bus) override;
  void QueuePinMode(PINSTATE* pin, BYTE value) override;
  void QueueBusMode(PINLIST* bus, BYTE value) override;
  void QueuePinOption(PINSTATE* pin, BYTE value) override;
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
  struct Property {
    INT id;
    std::wstring name;
    std::wstring value;
    PropertyKind kind;
  };
  struct PinData {
    std::wstring number;
    std::wstring name;
    BYTE default_level;
    BYTE elec_type;
    INT remote;
  };
  struct Picture {
    INT width;
    INT height;
    std::vector<COLORREF> pixels;
  };

  // The calls below expect lock_ to be held.
  const Property* FindByName(const wchar_t* name, std::optional<PropertyKind> kind) const;
  const Property* FindById(INT id, std::optional<PropertyKind> kind) const;
  LPWSTR HandOut(const std::wstring& text);
  LPWSTR PropertyText(const Property* property);
  PINSTATE* PinRecord(const wchar_t* number);
  const PinData* FindPinData(const wchar_t* number) const;
  INT RemoteNumber(const wchar_t* number) const;
  const wchar_t* Intern(const std::wstring& text);
  void CopyToHandle(const PINSTATE& record, PINSTATE* pin) const;
  BOOL ReadOfKind(BYTE* level, PINSTATE* pin, const wchar_t* controller, BYTE kind);
  BOOL ReadBusOfKindLocked(UINT64* bits, PINLIST* bus, const wchar_t* controller, BYTE kind);
  void QueueItem(std::vector<BYTE> item);
  void QueueLevelItem(const PINSTATE* pin);
  // The mask and level images of a bus: 0 without a connected module.
  std::vector<BYTE> PortImages(const PINLIST* bus) const;
  void QueueBusLevelsLocked(const PINLIST* bus);
  BOOL PlaySound(const std::wstring& sound, INT flags);
  BOOL LoadImage(const Property* property);
  POINT2D GroupPosition(INT group) const;
  // Fails the running test: the model called operation `slot`, which only the
  // host or no model calls.
  void Unexpected(int slot) const;

  mutable std::mutex lock_;
  std::vector<Property> properties_;
  std::vector<PinData> pin_data_;
  // Pin number -> the pin's record; the records' strings live in the keys and
  // in interned_.
  std::map<std::wstring, PINSTATE> pins_;
  std::map<std::wstring, std::wstring> pin_names_;
  std::set<std::wstring> interned_;
  bool input_changed_ = false;
  std::map<INT, POINT2D> group_sizes_;
  POINT2D extent_ = {};
  INT period_interval_ = 1000;
  bool run_info_ = true;
  bool module_connected_ = false;
  std::wstring program_folder_;
  std::wstring folder_buffer_;
  std::map<std::wstring, Picture> picture_files_;
  std::optional<Picture> picture_;
  std::deque<PRODATA> queue_;
  std::vector<PRODATA> consumed_;
  Frame open_frame_;
  std::deque<Frame> frames_;
  Table tables_[3];
  int table_updates_ = 0;
  std::vector<std::wstring> run_log_;
  std::vector<std::wstring> info_log_;
  std::vector<std::vector<BYTE>> remote_items_;
  std::vector<SoundCall> sounds_;
  std::vector<void*> handed_out_;
};

}  // namespace testhost
