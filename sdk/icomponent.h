// ICOMPONENT: the host interface, implemented by the program for every placed
// component and called by a model on its own component only, from inside
// the model's operations (never from a thread of its own, never after
// DeletedSimModel). Each operation runs on the thread of the model
// operation that calls it.
//
// The pin, bus, pre-set data, input-record and remote-module operations
// belong to the operations that hold the simulation lock (Setup,
// StepProcess, IntervalProcess, OnInput). The drawing, property, text,
// folder and log operations and SetModelTables may also be called from
// Refresh and Draw, which run without it.
//
// The operations are called by their position in the table of virtual
// operations, so their order is binding, reserved places included (the number
// after each is its place). Never add a virtual destructor, an overload of a
// name, or an operation anywhere but after place 141: each would move places.
#pragma once

#include "containers.h"
#include "records.h"
#include "types.h"

class ICOMPONENT {
 public:
  // Properties. Returned strings are copies that belong to the host: the
  // model reads them and never frees them; they stay valid until the run
  // ends (the model is deleted), when the host frees them. A missing
  // property gives the constant empty string. The typed getters leave
  // `value` untouched when they return FALSE.
  virtual LPWSTR GetPropertyString(LPCWSTR name) = 0;  // 0
  virtual LPWSTR GetPropertyStringById(INT id) = 0;  // 1
  virtual BOOL GetPropertyDecimal(LPCWSTR name, INT* value) = 0;  // 2
  virtual BOOL GetPropertyDecimalById(INT id, INT* value) = 0;  // 3
  virtual BOOL GetPropertyBool(LPCWSTR name, INT* value) = 0;  // 4
  virtual BOOL GetPropertyBoolById(INT id, INT* value) = 0;  // 5
  virtual BOOL GetPropertyHex(LPCWSTR name, INT* value) = 0;  // 6
  virtual BOOL GetPropertyHexById(INT id, INT* value) = 0;  // 7
  virtual LPWSTR GetReference() = 0;  // 8
  virtual LPWSTR GetComponentName() = 0;  // 9
  virtual INT FindProperty(LPCWSTR name) = 0;  // 10
  virtual INT FindPropertyById(INT id) = 0;  // 11
  virtual INT GetPropertyCount() = 0;  // 12

  // Sounds: the sound is named by a property's value.
  virtual BOOL PlaySoundByName(LPCWSTR name, INT flags) = 0;  // 13
  virtual BOOL PlaySoundById(INT id, INT flags) = 0;  // 14
  virtual BOOL PlayLoopByName(LPCWSTR name) = 0;  // 15
  virtual BOOL PlayLoopById(INT id) = 0;  // 16
  virtual BOOL StopSound() = 0;  // 17
  virtual BOOL StopSoundWith(INT flags) = 0;  // 18

  // The component's picture.
  virtual BOOL LoadImageByName(LPCWSTR name) = 0;  // 19
  virtual BOOL LoadImageById(INT id) = 0;  // 20
  virtual COLORREF GetImagePixel(INT x, INT y) = 0;  // 21
  virtual void Reserved() = 0;  // 22

  // Drawing into the component's dynamic display list: a frame is what the
  // model draws between BeginFrame and EndFrame, and the view shows the
  // newest complete frame. A group is a part of the component's symbol (part
  // 0 is the component as it shows, parts 1 and up are the model's
  // templates), drawn moved by (dx, dy). Coordinates are in the sheet's
  // internal unit (1/5 mm), y downward, from the symbol's origin, where
  // every part's drawing has its lower right corner; GetGroupPosition(0) is
  // the body's top left corner, GetGroupPosition(n) the offset that puts
  // part n's top left corner there. The Add* operations return an opaque
  // node pointer.
  virtual void BeginFrame() = 0;  // 23
  virtual void* EndFrame() = 0;  // 24
  virtual void DrawGroup(INT group, const PENDATA* pen, const FILLDATA* fill, const TEXTDATA* text,
                         double dx, double dy) = 0;  // 25
  virtual void DrawGroupWithText(INT group, const TEXTDATA* text, double dx, double dy) = 0;  // 26
  virtual void DrawGroupFilled(INT group, const FILLDATA* fill, double dx, double dy) = 0;  // 27
  virtual void DrawGroupWithPen(INT group, const PENDATA* pen, double dx, double dy) = 0;  // 28
  virtual void DrawGroupAt(INT group, double dx, double dy) = 0;  // 29
  virtual void SetLineColor(COLORREF color) = 0;  // 30
  virtual void SetLineWidth(INT width) = 0;  // 31
  virtual void SetLineStyle(INT style) = 0;  // 32
  virtual void SetFillColor(COLORREF color) = 0;  // 33
  virtual void SetFillStyle(INT style) = 0;  // 34
  virtual void SetFont(const LOGFONTW* font) = 0;  // 35
  virtual void SetFontFace(LPCWSTR face) = 0;  // 36
  virtual void SetFontSize(INT points) = 0;  // 37
  virtual void SetFontBold(BOOL bold) = 0;  // 38
  virtual void SetFontItalic(BOOL italic) = 0;  // 39
  virtual void SetFontUnderline(BOOL underline) = 0;  // 40
  virtual void SetFontHeight(INT height) = 0;  // 41
  virtual void SetFontWidth(INT width) = 0;  // 42
  virtual void* AddRectangle(const double corners[4], const double offset[2]) = 0;  // 43
  virtual void* AddRectangleAt(double x1, double y1, double x2, double y2, double dx,
                               double dy) = 0;  // 44
  virtual void* AddEllipse(const double corners[4], const double offset[2]) = 0;  // 45
  virtual void* AddEllipseAt(double x1, double y1, double x2, double y2, double dx,
                             double dy) = 0;  // 46
  virtual void* AddLine(const double ends[4], const double offset[2]) = 0;  // 47
  virtual void* AddLineAt(double x1, double y1, double x2, double y2, double dx,
                          double dy) = 0;  // 48

  // Takes `points` by value and releases its storage: the caller must not
  // free it afterwards.
  virtual void AddPolygon(POINT2DVECTOR points, const double position[2]) = 0;  // 49
  virtual void* AddText(double x, double y, double dx, double dy, LPCWSTR text,
                        INT direction) = 0;  // 50
  virtual POINT2D GetFirstPoint() = 0;  // 51
  virtual POINT2D GetSecondPoint() = 0;  // 52
  virtual POINT2D GetExtent() = 0;  // 53
  virtual BOOL GetGroupRect(INT group, double size[2]) = 0;  // 54
  virtual BOOL GetCurrentGroupRect(double size[2]) = 0;  // 55
  virtual void GetGroupPositionOf(INT group, double position[2]) = 0;  // 56
  virtual POINT2D GetGroupPosition(INT group) = 0;  // 57
  virtual void GetCurrentGroupPositionOf(double position[2]) = 0;  // 58
  virtual POINT2D GetCurrentGroupPosition() = 0;  // 59
  virtual void GetCorners(double first[2], double second[2]) = 0;  // 60
  virtual BOOL GetLastChildCorners(double first[2], double second[2], BOOL withOffset) = 0;  // 61
  virtual BOOL PtInComponent(const double point[2]) = 0;  // 62
  virtual void Reserved2() = 0;  // 63
  virtual void Reserved3() = 0;  // 64

  // A pointer into a host buffer of the calling thread, overwritten by the
  // thread's next call.
  virtual LPCWSTR GetFolderPath(LPCWSTR subfolder, BOOL forwardSlashes) = 0;  // 65
  virtual void Reserved4() = 0;  // 66

  // Period in force of IntervalProcess, in milliseconds.
  virtual INT GetPeriodInterval() = 0;  // 67

  // Pre-set data, input records, model tables and logs. The host copies
  // the lists, records and texts it keeps (table rows with their strings,
  // log lines): the model may free or reuse its own once the call returns.
  // PopProData takes the oldest record out of the queue (FALSE when empty);
  // with `keep` nonzero a copy also goes to the component's consumed
  // records, which nothing reads back or shows: the pre-set data tree
  // lists the component's saved records whatever `keep` is. PushProData
  // appends a record. SetModelTables replaces the register, memory and
  // instruction tables; a NULL list leaves that table as it was. AddRunLog
  // lines go to the output pane's 信息 tab after a single step, AddInfoLog
  // lines (taken only while the component's run information is on) to its
  // 运行 tab.
  virtual BOOL PopProData(PRODATA* out, BOOL keep) = 0;  // 68
  virtual BOOL PushProData(const PRODATA* record) = 0;  // 69
  virtual BOOL PeekInputRecord(INPUTRECORD* out) = 0;  // 70
  virtual void SetModelTables(const ITEMLIST* registers, const ITEMLIST* memory,
                              const ITEMLIST* instructions) = 0;  // 71
  virtual void AddRunLog(LPCWSTR line) = 0;  // 72
  virtual void AddInfoLog(LPCWSTR line) = 0;  // 73

  // Conversions with the host's ANSI code page (GBK). The converted strings
  // belong to the host as the property strings above do: never freed by
  // the model, valid until the run ends.
  virtual LPWSTR AnsiToWide(LPCSTR text) = 0;  // 74
  virtual LPSTR WideToAnsi(LPCWSTR text) = 0;  // 75

  // Equal after trimming white space, ignoring case; NULL counts as empty.
  virtual BOOL IsSameText(LPCWSTR a, LPCWSTR b) = 0;  // 76

  // Pin and bus reading. A bus is a model-owned PINLIST; bit i of a bus
  // value belongs to its i-th pin.
  virtual BOOL GetPinByNumber(PINSTATE* out, LPCWSTR number) = 0;  // 77
  virtual BOOL GetPinByName(PINSTATE* out, LPCWSTR name) = 0;  // 78
  virtual BOOL IsPinHigh(const PINSTATE* pin) = 0;  // 79
  virtual BOOL IsPinLow(const PINSTATE* pin) = 0;  // 80
  virtual BOOL IsRisingEdge(const PINSTATE* pin) = 0;  // 81
  virtual BOOL IsFallingEdge(const PINSTATE* pin) = 0;  // 82
  virtual BOOL IsPinEdge(const PINSTATE* pin) = 0;  // 83
  virtual BOOL IsInputChanged() = 0;  // 84
  virtual void AcceptPeriodicSamples() = 0;  // 85
  virtual BOOL ReadPin(BYTE* level, PINSTATE* pin) = 0;  // 86
  virtual BOOL ReadPinOfKind(BYTE* level, PINSTATE* pin, const PINSTATE* controller,
                             BYTE kind) = 0;  // 87
  virtual BOOL ReadPinByController(BYTE* level, PINSTATE* pin,
                                   const PINSTATE* controller) = 0;  // 88
  virtual BOOL ReadPinKind4(BYTE* level, PINSTATE* pin) = 0;  // 89
  virtual BOOL ReadPinKind2(BYTE* level, PINSTATE* pin) = 0;  // 90
  virtual BOOL ReadPinKind0(BYTE* level, PINSTATE* pin) = 0;  // 91
  virtual BOOL GetPinDefaultLevel(BYTE* level, const PINSTATE* pin) = 0;  // 92
  virtual BOOL GetPinElecType(BYTE* type, const PINSTATE* pin) = 0;  // 93
  virtual BOOL IsRemotePin(BYTE* usable, const PINSTATE* pin, BOOL platformLimit) = 0;  // 94
  virtual BOOL ReadBus(UINT64* bits, PINLIST* bus) = 0;  // 95
  virtual BOOL ReadBusOfKind(UINT64* bits, PINLIST* bus, const PINSTATE* controller,
                             BYTE kind) = 0;  // 96
  virtual BOOL ReadBusByController(UINT64* bits, PINLIST* bus,
                                   const PINSTATE* controller) = 0;  // 97
  virtual BOOL ReadBusKind4(UINT64* bits, PINLIST* bus) = 0;  // 98
  virtual BOOL ReadBusKind2(UINT64* bits, PINLIST* bus) = 0;  // 99
  virtual BOOL ReadBusKind1(UINT64* bits, PINLIST* bus) = 0;  // 100
  virtual BOOL GetBusDefaultLevels(UINT64* bits, PINLIST* bus) = 0;  // 101
  virtual BOOL GetBusElecTypes(BYTEVECTOR* types, PINLIST* bus) = 0;  // 102
  virtual BOOL GetBusRemoteMask(UINT64* bits, PINLIST* bus, BOOL platformLimit) = 0;  // 103

  // Pin driving and items for the remote module.
  virtual void QueuePinSample(PINSTATE* pin) = 0;  // 104
  virtual void SetPinLevel(PINSTATE* pin, BYTE level) = 0;  // 105
  virtual void QueuePinLevel(PINSTATE* pin) = 0;  // 106
  virtual void SetBusLevels(PINLIST* bus, UINT64 bits) = 0;  // 107
  virtual void QueueBusLevels(PINLIST* bus) = 0;  // 108
  virtual void QueuePinMode(PINSTATE* pin, BYTE value) = 0;  // 109
  virtual void QueueBusMode(PINLIST* bus, BYTE value) = 0;  // 110
  virtual void QueuePinOption(PINSTATE* pin, BYTE value) = 0;  // 111

  // Links a host-allocated node into the model's list; the model frees it.
  virtual PINNODE* AddPinToList(PINLIST* bus, PINSTATE* pin) = 0;  // 112
  virtual void SetPinHigh(PINSTATE* pin) = 0;  // 113
  virtual void SetPinLow(PINSTATE* pin) = 0;  // 114
  virtual void QueueDelay(INT count) = 0;  // 115
  virtual void QueueLongDelay(INT count) = 0;  // 116
  virtual void QueueModuleFlag(BOOL flag) = 0;  // 117
  virtual void QueuePortMask(PINLIST* bus) = 0;  // 118
  virtual void Reserved5() = 0;  // 119
  virtual void QueueModuleWord(UINT64 value, BOOL zero) = 0;  // 120
  virtual void Reserved6() = 0;  // 121
  virtual void Reserved7() = 0;  // 122
  virtual void Reserved8() = 0;  // 123
  virtual void Reserved9() = 0;  // 124

  // Operations that only the host itself calls.
  virtual INT IsReady() = 0;  // 125
  virtual INT IsReady2() = 0;  // 126
  virtual BOOL GetAcceptPeriodic() = 0;  // 127
  virtual void ClearPinTables() = 0;  // 128

  // PINDATA is the host's own pin record.
  virtual void AddPinData(const PINDATA& pin) = 0;  // 129
  virtual void SetPinData(const PINDATA* pins, INT count) = 0;  // 130
  virtual BOOL HasRemotePin(LPCWSTR number) = 0;  // 131
  virtual INT Reserved10() = 0;  // 132

  // Copies of the model tables, returned by value.
  virtual ITEMLIST GetRegisterTable() = 0;  // 133
  virtual ITEMLIST GetMemoryTable() = 0;  // 134
  virtual ITEMLIST GetInstructionTable() = 0;  // 135
  virtual void ResizeRegisterTable(ITEMLIST* list, INT rows) = 0;  // 136
  virtual void Reserved11() = 0;  // 137
  virtual void Reserved12() = 0;  // 138

  // Move the oldest line into `out` (a malloc'd string that the caller
  // owns); FALSE when the log is empty.
  virtual BOOL PopRunLog(LPWSTR* out) = 0;  // 139
  virtual BOOL PopInfoLog(LPWSTR* out) = 0;  // 140
  virtual void* AppendInputRecord(const INPUTRECORD* record) = 0;  // 141

 protected:
  ~ICOMPONENT() = default;
};
