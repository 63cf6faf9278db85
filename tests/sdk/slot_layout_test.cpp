// The places of the operations in the tables of virtual operations. Models
// and the host are built separately and call each other by place, so a moved
// operation (a reordering, an overload, a virtual destructor) breaks every
// model library built before it without any compiler noticing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sdk/kestrolin_sdk.h"

namespace {

// One checked operation: the place the compiler gave it beside the place that built libraries
// expect.
struct SlotRow {
  // Printed on a mismatch, since two bare numbers would not tell which operation moved.
  const char* name;
  // Comes from SlotOf, and is -1 when the operation is not virtual.
  long slot;
  // A literal counted from 0. It must not be changed to make a failing row pass, because libraries
  // already built go on calling the old place.
  long expected;
};

// The place of a virtual operation, read from its member pointer: on this ABI
// the pointer holds 1 plus the operation's byte offset in the table.
template <typename Member>
long SlotOf(Member member) {
  // Mirrors the two words of a member function pointer, in their order in memory, so the bytes can
  // be read as numbers.
  struct Representation {
    // For a virtual operation this is an odd number, the table offset plus 1; for an ordinary one
    // it is the address of the code.
    uintptr_t pointer;
    // The shift applied to the object pointer before the call. It says nothing about the place and
    // is not read; it is here so that the size matches.
    ptrdiff_t adjustment;
  };
  // Stops the build where a member pointer has another size, for instance a single word, rather
  // than letting the copy below read something else. With 8-byte pointers both sides are 16.
  static_assert(sizeof(Member) == sizeof(Representation));
  Representation representation;
  // Copying the bytes is the defined way to look at them; reading the member pointer through a
  // cast pointer of another type would break the aliasing rules.
  std::memcpy(&representation, &member, sizeof representation);
  // Table offsets are multiples of the pointer size, so adding 1 makes the value odd. An even
  // value means the operation has lost its virtual, and -1 can't match an expected place, since
  // those start at 0.
  if ((representation.pointer & 1) == 0) return -1;
  // Removes the added 1 and turns bytes into places. With 8-byte pointers, IntervalProcess at
  // place 3 lies at offset 24, is stored as 25, and gives (25 - 1) / 8 = 3.
  return static_cast<long>((representation.pointer - 1) / sizeof(void*));
}

// Checks every row even after a mismatch, because EXPECT_EQ doesn't stop the test. The pattern of
// failures helps: an operation inserted at place 2 makes each old row from there on report one
// more than expected, while two swapped operations fail as a pair.
void ExpectSlots(const std::vector<SlotRow>& rows) {
  for (const SlotRow& row : rows) EXPECT_EQ(row.slot, row.expected) << row.name;
}

// Covers the operations that the host calls on a model, places 0 to 11. An operation added after
// OnInput would leave these rows passing, since each row looks at its own operation only; it needs
// a row of its own to be held in place.
TEST(ContractTables, ModelOperationsKeepTheirPlaces) {
  // Each &CDSIMMODEL::Name must name exactly one function. Adding an overload makes the argument
  // of SlotOf ambiguous, so this table stops compiling before any place is compared.
  ExpectSlots({
      {"GetSelf", SlotOf(&CDSIMMODEL::GetSelf), 0},
      {"GetComponent", SlotOf(&CDSIMMODEL::GetComponent), 1},
      {"GetInterval", SlotOf(&CDSIMMODEL::GetInterval), 2},
      {"IntervalProcess", SlotOf(&CDSIMMODEL::IntervalProcess), 3},
      {"Initialize", SlotOf(&CDSIMMODEL::Initialize), 4},
      {"Setup", SlotOf(&CDSIMMODEL::Setup), 5},
      {"StepProcess", SlotOf(&CDSIMMODEL::StepProcess), 6},
      {"Reserved", SlotOf(&CDSIMMODEL::Reserved), 7},
      {"Reserved2", SlotOf(&CDSIMMODEL::Reserved2), 8},
      {"Draw", SlotOf(&CDSIMMODEL::Draw), 9},
      {"Refresh", SlotOf(&CDSIMMODEL::Refresh), 10},
      {"OnInput", SlotOf(&CDSIMMODEL::OnInput), 11},
  });
}

// Covers the operations that a model calls on the host, places 0 to 141 without a gap.
// ProbeComponent logs these same numbers, so a change to a place here has to be matched by the
// number in its Hit or Answer call; the compiler doesn't link the two.
TEST(ContractTables, ComponentOperationsKeepTheirPlaces) {
  // The Reserved rows matter as much as the named ones, because they hold places open. Removing
  // Reserved at 22 would move BeginFrame from 23 to 22 and every later operation down by one, and
  // a built library calling place 23 would reach EndFrame. Pairs such as AddLine and AddLineAt
  // carry different names, so each can be taken by address and has a place of its own.
  ExpectSlots({
      {"GetPropertyString", SlotOf(&ICOMPONENT::GetPropertyString), 0},
      {"GetPropertyStringById", SlotOf(&ICOMPONENT::GetPropertyStringById), 1},
      {"GetPropertyDecimal", SlotOf(&ICOMPONENT::GetPropertyDecimal), 2},
      {"GetPropertyDecimalById", SlotOf(&ICOMPONENT::GetPropertyDecimalById), 3},
      {"GetPropertyBool", SlotOf(&ICOMPONENT::GetPropertyBool), 4},
      {"GetPropertyBoolById", SlotOf(&ICOMPONENT::GetPropertyBoolById), 5},
      {"GetPropertyHex", SlotOf(&ICOMPONENT::GetPropertyHex), 6},
      {"GetPropertyHexById", SlotOf(&ICOMPONENT::GetPropertyHexById), 7},
      {"GetReference", SlotOf(&ICOMPONENT::GetReference), 8},
      {"GetComponentName", SlotOf(&ICOMPONENT::GetComponentName), 9},
      {"FindProperty", SlotOf(&ICOMPONENT::FindProperty), 10},
      {"FindPropertyById", SlotOf(&ICOMPONENT::FindPropertyById), 11},
      {"GetPropertyCount", SlotOf(&ICOMPONENT::GetPropertyCount), 12},
      {"PlaySoundByName", SlotOf(&ICOMPONENT::PlaySoundByName), 13},
      {"PlaySoundById", SlotOf(&ICOMPONENT::PlaySoundById), 14},
      {"PlayLoopByName", SlotOf(&ICOMPONENT::PlayLoopByName), 15},
      {"PlayLoopById", SlotOf(&ICOMPONENT::PlayLoopById), 16},
      {"StopSound", SlotOf(&ICOMPONENT::StopSound), 17},
      {"StopSoundWith", SlotOf(&ICOMPONENT::StopSoundWith), 18},
      {"LoadImageByName", SlotOf(&ICOMPONENT::LoadImageByName), 19},
      {"LoadImageById", SlotOf(&ICOMPONENT::LoadImageById), 20},
      {"GetImagePixel", SlotOf(&ICOMPONENT::GetImagePixel), 21},
      {"Reserved", SlotOf(&ICOMPONENT::Reserved), 22},
      {"BeginFrame", SlotOf(&ICOMPONENT::BeginFrame), 23},
      {"EndFrame", SlotOf(&ICOMPONENT::EndFrame), 24},
      {"DrawGroup", SlotOf(&ICOMPONENT::DrawGroup), 25},
      {"DrawGroupWithText", SlotOf(&ICOMPONENT::DrawGroupWithText), 26},
      {"DrawGroupFilled", SlotOf(&ICOMPONENT::DrawGroupFilled), 27},
      {"DrawGroupWithPen", SlotOf(&ICOMPONENT::DrawGroupWithPen), 28},
      {"DrawGroupAt", SlotOf(&ICOMPONENT::DrawGroupAt), 29},
      {"SetLineColor", SlotOf(&ICOMPONENT::SetLineColor), 30},
      {"SetLineWidth", SlotOf(&ICOMPONENT::SetLineWidth), 31},
      {"SetLineStyle", SlotOf(&ICOMPONENT::SetLineStyle), 32},
      {"SetFillColor", SlotOf(&ICOMPONENT::SetFillColor), 33},
      {"SetFillStyle", SlotOf(&ICOMPONENT::SetFillStyle), 34},
      {"SetFont", SlotOf(&ICOMPONENT::SetFont), 35},
      {"SetFontFace", SlotOf(&ICOMPONENT::SetFontFace), 36},
      {"SetFontSize", SlotOf(&ICOMPONENT::SetFontSize), 37},
      {"SetFontBold", SlotOf(&ICOMPONENT::SetFontBold), 38},
      {"SetFontItalic", SlotOf(&ICOMPONENT::SetFontItalic), 39},
      {"SetFontUnderline", SlotOf(&ICOMPONENT::SetFontUnderline), 40},
      {"SetFontHeight", SlotOf(&ICOMPONENT::SetFontHeight), 41},
      {"SetFontWidth", SlotOf(&ICOMPONENT::SetFontWidth), 42},
      {"AddRectangle", SlotOf(&ICOMPONENT::AddRectangle), 43},
      {"AddRectangleAt", SlotOf(&ICOMPONENT::AddRectangleAt), 44},
      {"AddEllipse", SlotOf(&ICOMPONENT::AddEllipse), 45},
      {"AddEllipseAt", SlotOf(&ICOMPONENT::AddEllipseAt), 46},
      {"AddLine", SlotOf(&ICOMPONENT::AddLine), 47},
      {"AddLineAt", SlotOf(&ICOMPONENT::AddLineAt), 48},
      {"AddPolygon", SlotOf(&ICOMPONENT::AddPolygon), 49},
      {"AddText", SlotOf(&ICOMPONENT::AddText), 50},
      {"GetFirstPoint", SlotOf(&ICOMPONENT::GetFirstPoint), 51},
      {"GetSecondPoint", SlotOf(&ICOMPONENT::GetSecondPoint), 52},
      {"GetExtent", SlotOf(&ICOMPONENT::GetExtent), 53},
      {"GetGroupRect", SlotOf(&ICOMPONENT::GetGroupRect), 54},
      {"GetCurrentGroupRect", SlotOf(&ICOMPONENT::GetCurrentGroupRect), 55},
      {"GetGroupPositionOf", SlotOf(&ICOMPONENT::GetGroupPositionOf), 56},
      {"GetGroupPosition", SlotOf(&ICOMPONENT::GetGroupPosition), 57},
      {"GetCurrentGroupPositionOf", SlotOf(&ICOMPONENT::GetCurrentGroupPositionOf), 58},
      {"GetCurrentGroupPosition", SlotOf(&ICOMPONENT::GetCurrentGroupPosition), 59},
      {"GetCorners", SlotOf(&ICOMPONENT::GetCorners), 60},
      {"GetLastChildCorners", SlotOf(&ICOMPONENT::GetLastChildCorners), 61},
      {"PtInComponent", SlotOf(&ICOMPONENT::PtInComponent), 62},
      {"Reserved2", SlotOf(&ICOMPONENT::Reserved2), 63},
      {"Reserved3", SlotOf(&ICOMPONENT::Reserved3), 64},
      {"GetFolderPath", SlotOf(&ICOMPONENT::GetFolderPath), 65},
      {"Reserved4", SlotOf(&ICOMPONENT::Reserved4), 66},
      {"GetPeriodInterval", SlotOf(&ICOMPONENT::GetPeriodInterval), 67},
      {"PopProData", SlotOf(&ICOMPONENT::PopProData), 68},
      {"PushProData", SlotOf(&ICOMPONENT::PushProData), 69},
      {"PeekInputRecord", SlotOf(&ICOMPONENT::PeekInputRecord), 70},
      {"SetModelTables", SlotOf(&ICOMPONENT::SetModelTables), 71},
      {"AddRunLog", SlotOf(&ICOMPONENT::AddRunLog), 72},
      {"AddInfoLog", SlotOf(&ICOMPONENT::AddInfoLog), 73},
      {"AnsiToWide", SlotOf(&ICOMPONENT::AnsiToWide), 74},
      {"WideToAnsi", SlotOf(&ICOMPONENT::WideToAnsi), 75},
      {"IsSameText", SlotOf(&ICOMPONENT::IsSameText), 76},
      {"GetPinByNumber", SlotOf(&ICOMPONENT::GetPinByNumber), 77},
      {"GetPinByName", SlotOf(&ICOMPONENT::GetPinByName), 78},
      {"IsPinHigh", SlotOf(&ICOMPONENT::IsPinHigh), 79},
      {"IsPinLow", SlotOf(&ICOMPONENT::IsPinLow), 80},
      {"IsRisingEdge", SlotOf(&ICOMPONENT::IsRisingEdge), 81},
      {"IsFallingEdge", SlotOf(&ICOMPONENT::IsFallingEdge), 82},
      {"IsPinEdge", SlotOf(&ICOMPONENT::IsPinEdge), 83},
      {"IsInputChanged", SlotOf(&ICOMPONENT::IsInputChanged), 84},
      {"AcceptPeriodicSamples", SlotOf(&ICOMPONENT::AcceptPeriodicSamples), 85},
      {"ReadPin", SlotOf(&ICOMPONENT::ReadPin), 86},
      {"ReadPinOfKind", SlotOf(&ICOMPONENT::ReadPinOfKind), 87},
      {"ReadPinByController", SlotOf(&ICOMPONENT::ReadPinByController), 88},
      {"ReadPinKind4", SlotOf(&ICOMPONENT::ReadPinKind4), 89},
      {"ReadPinKind2", SlotOf(&ICOMPONENT::ReadPinKind2), 90},
      {"ReadPinKind0", SlotOf(&ICOMPONENT::ReadPinKind0), 91},
      {"GetPinDefaultLevel", SlotOf(&ICOMPONENT::GetPinDefaultLevel), 92},
      {"GetPinElecType", SlotOf(&ICOMPONENT::GetPinElecType), 93},
      {"IsRemotePin", SlotOf(&ICOMPONENT::IsRemotePin), 94},
      {"ReadBus", SlotOf(&ICOMPONENT::ReadBus), 95},
      {"ReadBusOfKind", SlotOf(&ICOMPONENT::ReadBusOfKind), 96},
      {"ReadBusByController", SlotOf(&ICOMPONENT::ReadBusByController), 97},
      {"ReadBusKind4", SlotOf(&ICOMPONENT::ReadBusKind4), 98},
      {"ReadBusKind2", SlotOf(&ICOMPONENT::ReadBusKind2), 99},
      {"ReadBusKind1", SlotOf(&ICOMPONENT::ReadBusKind1), 100},
      {"GetBusDefaultLevels", SlotOf(&ICOMPONENT::GetBusDefaultLevels), 101},
      {"GetBusElecTypes", SlotOf(&ICOMPONENT::GetBusElecTypes), 102},
      {"GetBusRemoteMask", SlotOf(&ICOMPONENT::GetBusRemoteMask), 103},
      {"QueuePinSample", SlotOf(&ICOMPONENT::QueuePinSample), 104},
      {"SetPinLevel", SlotOf(&ICOMPONENT::SetPinLevel), 105},
      {"QueuePinLevel", SlotOf(&ICOMPONENT::QueuePinLevel), 106},
      {"SetBusLevels", SlotOf(&ICOMPONENT::SetBusLevels), 107},
      {"QueueBusLevels", SlotOf(&ICOMPONENT::QueueBusLevels), 108},
      {"QueuePinMode", SlotOf(&ICOMPONENT::QueuePinMode), 109},
      {"QueueBusMode", SlotOf(&ICOMPONENT::QueueBusMode), 110},
      {"QueuePinOption", SlotOf(&ICOMPONENT::QueuePinOption), 111},
      {"AddPinToList", SlotOf(&ICOMPONENT::AddPinToList), 112},
      {"SetPinHigh", SlotOf(&ICOMPONENT::SetPinHigh), 113},
      {"SetPinLow", SlotOf(&ICOMPONENT::SetPinLow), 114},
      {"QueueDelay", SlotOf(&ICOMPONENT::QueueDelay), 115},
      {"QueueLongDelay", SlotOf(&ICOMPONENT::QueueLongDelay), 116},
      {"QueueModuleFlag", SlotOf(&ICOMPONENT::QueueModuleFlag), 117},
      {"QueuePortMask", SlotOf(&ICOMPONENT::QueuePortMask), 118},
      {"Reserved5", SlotOf(&ICOMPONENT::Reserved5), 119},
      {"QueueModuleWord", SlotOf(&ICOMPONENT::QueueModuleWord), 120},
      {"Reserved6", SlotOf(&ICOMPONENT::Reserved6), 121},
      {"Reserved7", SlotOf(&ICOMPONENT::Reserved7), 122},
      {"Reserved8", SlotOf(&ICOMPONENT::Reserved8), 123},
      {"Reserved9", SlotOf(&ICOMPONENT::Reserved9), 124},
      {"IsReady", SlotOf(&ICOMPONENT::IsReady), 125},
      {"IsReady2", SlotOf(&ICOMPONENT::IsReady2), 126},
      {"GetAcceptPeriodic", SlotOf(&ICOMPONENT::GetAcceptPeriodic), 127},
      {"ClearPinTables", SlotOf(&ICOMPONENT::ClearPinTables), 128},
      {"AddPinData", SlotOf(&ICOMPONENT::AddPinData), 129},
      {"SetPinData", SlotOf(&ICOMPONENT::SetPinData), 130},
      {"HasRemotePin", SlotOf(&ICOMPONENT::HasRemotePin), 131},
      {"Reserved10", SlotOf(&ICOMPONENT::Reserved10), 132},
      {"GetRegisterTable", SlotOf(&ICOMPONENT::GetRegisterTable), 133},
      {"GetMemoryTable", SlotOf(&ICOMPONENT::GetMemoryTable), 134},
      {"GetInstructionTable", SlotOf(&ICOMPONENT::GetInstructionTable), 135},
      {"ResizeRegisterTable", SlotOf(&ICOMPONENT::ResizeRegisterTable), 136},
      {"Reserved11", SlotOf(&ICOMPONENT::Reserved11), 137},
      {"Reserved12", SlotOf(&ICOMPONENT::Reserved12), 138},
      {"PopRunLog", SlotOf(&ICOMPONENT::PopRunLog), 139},
      {"PopInfoLog", SlotOf(&ICOMPONENT::PopInfoLog), 140},
      {"AppendInputRecord", SlotOf(&ICOMPONENT::AppendInputRecord), 141},
  });
}

}  // namespace
