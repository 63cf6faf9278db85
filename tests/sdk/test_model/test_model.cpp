// TestModel: a small model that the tests drive through the plug-in contract.
//
// It binds pin "1" in Setup; each step pops one pre-set record, drives pin 1
// to the record's lowest bit (inverted when the "Polarity" property is the
// common-anode word "共阳"), writes a run-log line and answers the decimal
// "Answer" property (1 when absent; 0 as some models answer after a record);
// each input writes an info-log line. When the "ProbeSlots" property lists
// places of ICOMPONENT ("0,5,141"), Setup calls each listed operation once,
// in that order, so a test can see where every call lands. Not modelled:
// drawing, intervals.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <new>

#include "sdk/kestrolin_sdk.h"

namespace {

// Stands in for the host's pin record in the probe call of AddPinData, which
// only the host itself makes; the probe never reads it.
const PINDATA& PinDataStandIn() {
  // The storage is static, so the reference handed out stays valid after this function returns.
  alignas(8) static const unsigned char storage[64] = {};
  return *reinterpret_cast<const PINDATA*>(storage);
}

// Calls the operation at place `slot` of `component` once, with harmless
// arguments, and releases what the contract gives the caller to release.
void CallSlot(ICOMPONENT* component, INT slot) {
  static const double kCorners[4] = {0, 0, 10, 10};
  static const double kPoint[2] = {0, 0};
  // Arguments that several cases share are built up front, which keeps most cases down to a single
  // call. Whatever a call writes into them is dropped, because a probe only has to show which
  // operation was reached.
  double first[2] = {0, 0};
  double second[2] = {0, 0};
  INT value = 0;
  BYTE level = 0;
  UINT64 bits = 0;
  PENDATA pen = {0, 1, 0};
  FILLDATA fill = {0, 0};
  TEXTDATA text = {L"Text", 0};
  LOGFONTW font = {};
  PRODATA record = {};
  INPUTRECORD input = {};
  PINSTATE pin = {L"1", L"", 0, 0, 0};
  PINLIST bus = {};
  // The list gets one entry made from the address of the local pin, so the bus cases work on a
  // list that is not empty, and pin has to outlive bus.
  ListAppend(&bus, &pin);
  ITEMLIST table = {};
  ListAppend(&table, ITEMDATA{-1, NULL, NULL, NULL});
  BYTEVECTOR types = {};
  // This has to start as NULL, because the free at the end runs for every slot while only cases
  // 139 and 140 pass the pointer to a call that can set it.
  LPWSTR line = NULL;
  // Each label is the place of the called operation in ICOMPONENT, counted from 0 to 141. A change
  // in the order of the interface must be followed here, or the numbers in a ProbeSlots list no
  // longer match the calls that the test expects. Leave a case with break and not with return,
  // since the cleanup after the switch serves them all. A number outside the range reaches default
  // and calls nothing.
  switch (slot) {
    case 0: component->GetPropertyString(L"Name"); break;
    case 1: component->GetPropertyStringById(0); break;
    case 2: component->GetPropertyDecimal(L"Name", &value); break;
    case 3: component->GetPropertyDecimalById(0, &value); break;
    case 4: component->GetPropertyBool(L"Name", &value); break;
    case 5: component->GetPropertyBoolById(0, &value); break;
    case 6: component->GetPropertyHex(L"Name", &value); break;
    case 7: component->GetPropertyHexById(0, &value); break;
    case 8: component->GetReference(); break;
    case 9: component->GetComponentName(); break;
    case 10: component->FindProperty(L"Name"); break;
    case 11: component->FindPropertyById(0); break;
    case 12: component->GetPropertyCount(); break;
    case 13: component->PlaySoundByName(L"Name", 0); break;
    case 14: component->PlaySoundById(0, 0); break;
    case 15: component->PlayLoopByName(L"Name"); break;
    case 16: component->PlayLoopById(0); break;
    case 17: component->StopSound(); break;
    case 18: component->StopSoundWith(0); break;
    case 19: component->LoadImageByName(L"Name"); break;
    case 20: component->LoadImageById(0); break;
    case 21: component->GetImagePixel(0, 0); break;
    case 22: component->Reserved(); break;
    case 23: component->BeginFrame(); break;
    case 24: component->EndFrame(); break;
    case 25: component->DrawGroup(0, &pen, &fill, &text, 0, 0); break;
    case 26: component->DrawGroupWithText(0, &text, 0, 0); break;
    case 27: component->DrawGroupFilled(0, &fill, 0, 0); break;
    case 28: component->DrawGroupWithPen(0, &pen, 0, 0); break;
    case 29: component->DrawGroupAt(0, 0, 0); break;
    case 30: component->SetLineColor(0); break;
    case 31: component->SetLineWidth(0); break;
    case 32: component->SetLineStyle(0); break;
    case 33: component->SetFillColor(0); break;
    case 34: component->SetFillStyle(0); break;
    case 35: component->SetFont(&font); break;
    case 36: component->SetFontFace(L"Face"); break;
    case 37: component->SetFontSize(0); break;
    case 38: component->SetFontBold(FALSE); break;
    case 39: component->SetFontItalic(FALSE); break;
    case 40: component->SetFontUnderline(FALSE); break;
    case 41: component->SetFontHeight(0); break;
    case 42: component->SetFontWidth(0); break;
    case 43: component->AddRectangle(kCorners, kPoint); break;
    case 44: component->AddRectangleAt(0, 0, 0, 0, 0, 0); break;
    case 45: component->AddEllipse(kCorners, kPoint); break;
    case 46: component->AddEllipseAt(0, 0, 0, 0, 0, 0); break;
    case 47: component->AddLine(kCorners, kPoint); break;
    case 48: component->AddLineAt(0, 0, 0, 0, 0, 0); break;
    // The braces give polygon a scope of its own; without them the later case labels would jump
    // past its initialisation, which C++ rejects. The two points are distinct, so the test can
    // check that (1,2) and (3,4) arrive in order. Since the receiver takes over the storage, a
    // VectorFree here would release it twice.
    case 49: {
      POINT2DVECTOR polygon = {};
      VectorPush(&polygon, POINT2D{1, 2});
      VectorPush(&polygon, POINT2D{3, 4});
      component->AddPolygon(polygon, kPoint);  // the host releases the storage
      break;
    }
    case 50: component->AddText(0, 0, 0, 0, L"Text", 0); break;
    case 51: component->GetFirstPoint(); break;
    case 52: component->GetSecondPoint(); break;
    case 53: component->GetExtent(); break;
    case 54: component->GetGroupRect(0, first); break;
    case 55: component->GetCurrentGroupRect(first); break;
    case 56: component->GetGroupPositionOf(0, first); break;
    case 57: component->GetGroupPosition(0); break;
    case 58: component->GetCurrentGroupPositionOf(first); break;
    case 59: component->GetCurrentGroupPosition(); break;
    case 60: component->GetCorners(first, second); break;
    case 61: component->GetLastChildCorners(first, second, FALSE); break;
    case 62: component->PtInComponent(kPoint); break;
    case 63: component->Reserved2(); break;
    case 64: component->Reserved3(); break;
    case 65: component->GetFolderPath(L"font", FALSE); break;
    case 66: component->Reserved4(); break;
    case 67: component->GetPeriodInterval(); break;
    case 68: component->PopProData(&record, FALSE); break;
    case 69: component->PushProData(&record); break;
    case 70: component->PeekInputRecord(&input); break;
    case 71: component->SetModelTables(&table, &table, &table); break;
    case 72: component->AddRunLog(L"Line"); break;
    case 73: component->AddInfoLog(L"Line"); break;
    case 74: component->AnsiToWide("Text"); break;
    // The table comes back as a list that the caller owns, so it is kept in a local and freed.
    // Dropping the result, as the plain cases do, would leak it. Cases 134 and 135 follow the same
    // rule.
    case 75: component->WideToAnsi(L"Text"); break;
    case 76: component->IsSameText(L"a", L"b"); break;
    case 77: component->GetPinByNumber(&pin, L"1"); break;
    case 78: component->GetPinByName(&pin, L"Name"); break;
    case 79: component->IsPinHigh(&pin); break;
    case 80: component->IsPinLow(&pin); break;
    // The popped text is handed over through line and released by std::free after the switch, so
    // it must come from the malloc family. Case 140 works the same way.
    case 81: component->IsRisingEdge(&pin); break;
    case 82: component->IsFallingEdge(&pin); break;
    case 83: component->IsPinEdge(&pin); break;
    case 84: component->IsInputChanged(); break;
    case 85: component->AcceptPeriodicSamples(); break;
    case 86: component->ReadPin(&level, &pin); break;
    case 87: component->ReadPinOfKind(&level, &pin, &pin, 0); break;
    case 88: component->ReadPinByController(&level, &pin, &pin); break;
    case 89: component->ReadPinKind4(&level, &pin); break;
    case 90: component->ReadPinKind2(&level, &pin); break;
    case 91: component->ReadPinKind0(&level, &pin); break;
    case 92: component->GetPinDefaultLevel(&level, &pin); break;
    case 93: component->GetPinElecType(&level, &pin); break;
    case 94: component->IsRemotePin(&level, &pin, FALSE); break;
    case 95: component->ReadBus(&bits, &bus); break;
    case 96: component->ReadBusOfKind(&bits, &bus, &pin, 0); break;
    case 97: component->ReadBusByController(&bits, &bus, &pin); break;
    case 98: component->ReadBusKind4(&bits, &bus); break;
    case 99: component->ReadBusKind2(&bits, &bus); break;
    case 100: component->ReadBusKind1(&bits, &bus); break;
    case 101: component->GetBusDefaultLevels(&bits, &bus); break;
    case 102: component->GetBusElecTypes(&types, &bus); break;
    case 103: component->GetBusRemoteMask(&bits, &bus, FALSE); break;
    case 104: component->QueuePinSample(&pin); break;
    case 105: component->SetPinLevel(&pin, 0); break;
    case 106: component->QueuePinLevel(&pin); break;
    case 107: component->SetBusLevels(&bus, 0); break;
    case 108: component->QueueBusLevels(&bus); break;
    case 109: component->QueuePinMode(&pin, 0); break;
    case 110: component->QueueBusMode(&bus, 0); break;
    case 111: component->QueuePinOption(&pin, 0); break;
    case 112: component->AddPinToList(&bus, &pin); break;
    case 113: component->SetPinHigh(&pin); break;
    case 114: component->SetPinLow(&pin); break;
    case 115: component->QueueDelay(0); break;
    case 116: component->QueueLongDelay(0); break;
    case 117: component->QueueModuleFlag(FALSE); break;
    case 118: component->QueuePortMask(&bus); break;
    case 119: component->Reserved5(); break;
    case 120: component->QueueModuleWord(0, FALSE); break;
    case 121: component->Reserved6(); break;
    case 122: component->Reserved7(); break;
    case 123: component->Reserved8(); break;
    case 124: component->Reserved9(); break;
    case 125: component->IsReady(); break;
    case 126: component->IsReady2(); break;
    case 127: component->GetAcceptPeriodic(); break;
    case 128: component->ClearPinTables(); break;
    case 129: component->AddPinData(PinDataStandIn()); break;
    case 130: component->SetPinData(NULL, 0); break;
    case 131: component->HasRemotePin(L"1"); break;
    case 132: component->Reserved10(); break;
    case 133: {
      ITEMLIST copy = component->GetRegisterTable();
      ListFree(&copy);
      break;
    }
    case 134: {
      ITEMLIST copy = component->GetMemoryTable();
      ListFree(&copy);
      break;
    }
    case 135: {
      ITEMLIST copy = component->GetInstructionTable();
      ListFree(&copy);
      break;
    }
    case 136: component->ResizeRegisterTable(&table, 1); break;
    case 137: component->Reserved11(); break;
    case 138: component->Reserved12(); break;
    case 139: component->PopRunLog(&line); break;
    case 140: component->PopInfoLog(&line); break;
    case 141: component->AppendInputRecord(&input); break;
    default: break;
  }
  // These releases run for every slot, including an unknown one, and go through the same variables
  // the calls were given.
  ListFree(&bus);
  ListFree(&table);
  VectorFree(&types);
  std::free(line);
}

// The host must call Initialize first, because the other calls that reach the component go through
// the pointer stored there. Setup comes next and fills the pin that StepProcess drives. The model
// keeps no record queue or log of its own: records are popped from the component, and levels and
// text lines go straight back to it.
class CTestModel final : public CDSIMMODEL {
 public:
  CDSIMMODEL* GetSelf() override { return this; }
  // The answer is NULL until Initialize has stored the component.
  ICOMPONENT* GetComponent() override { return component_; }
  INT GetInterval(INT) override { return 5; }
  BOOL IntervalProcess(INT) override { return FALSE; }

  // Polarity and answer are read once here and cached, so a property changed later has no effect
  // until the next Initialize. The component is only borrowed; the model never deletes it.
  BOOL Initialize(ICOMPONENT* component, INT) override {
    component_ = component;
    // The property is wide text while the word is a narrow literal, so the literal is converted by
    // the component before the two are compared. The library's literals must therefore be encoded
    // in the code page that AnsiToWide expects, or the polarity would never match.
    inverted_ = component_->IsSameText(component_->GetPropertyString(L"Polarity"),
                                       component_->AnsiToWide("共阳"));
    // A failed read sets the answer back to 1, whatever the call or an earlier Initialize left in
    // the field.
    if (!component_->GetPropertyDecimal(L"Answer", &answer_)) answer_ = 1;
    return TRUE;
  }

  // The pin is bound before the probe list is read, and the test relies on that order: it expects
  // operation 77, then 0, then the listed places. The bound pin is kept for all later steps.
  BOOL Setup(INT) override {
    component_->GetPinByNumber(&pin_, L"1");
    ProbeSlots(component_->GetPropertyString(L"ProbeSlots"));
    return TRUE;
  }

  // With no record left the step returns 0 before it touches the pin or the log, so an idle step
  // leaves no trace. The 0 also lets a caller tell it from a handled record under the default
  // answer of 1.
  INT StepProcess(INT, INT) override {
    PRODATA record = {};
    if (!component_->PopProData(&record, TRUE)) return 0;
    // Only the lowest bit counts, and the exclusive or flips it for common anode. A record of 3
    // gives 3 & 1 = 1, so level 1 normally and 0 when inverted; a record of 2 gives 0 and 1.
    BYTE level = static_cast<BYTE>((record.lldata & 1) ^ (inverted_ ? 1 : 0));
    component_->SetPinLevel(&pin_, level);
    char line[64];
    // The level is promoted to int when passed, which matches %d. The line is built as narrow text
    // and converted by the component, so each step also exercises AnsiToWide.
    std::snprintf(line, sizeof line, "引脚1置为%d", level);
    component_->AddRunLog(component_->AnsiToWide(line));
    return answer_;
  }

  void Reserved() override {}
  INT Reserved2() override { return 0; }

  // The frame is closed with nothing added to it, and the result of EndFrame is passed on
  // unchanged. The three arguments are ignored.
  void* Draw(void*, void*, void*) override {
    component_->BeginFrame();
    return component_->EndFrame();
  }

  BOOL Refresh(INT) override { return 0; }

  // The point must refer to two doubles, x then y, as both are read unconditionally. The code is
  // printed in hexadecimal so that a key and its event flag can be read apart: 'L' is 0x4C, and
  // with the key-down flag the test sees 0x404C. The %g format prints a whole coordinate without
  // decimals, so 0 appears as "0".
  INT OnInput(INT code, const double* point, INT flags) override {
    char line[96];
    std::snprintf(line, sizeof line, "输入：代码0x%X，点(%g,%g)，标志0x%X", code, point[0], point[1],
                  flags);
    component_->AddInfoLog(component_->AnsiToWide(line));
    return 0;
  }

 private:
  // Calls every place of a comma-separated list, stopping at the first
  // entry that is not a number.
  void ProbeSlots(LPCWSTR list) {
    // For "0,5,141" the cursor stops at each comma, steps over it and reaches the terminator after
    // 141. An empty list calls nothing, and a trailing comma is harmless because the cursor then
    // stands on the terminator.
    LPCWSTR cursor = list;
    while (*cursor != L'\0') {
      wchar_t* end = NULL;
      long slot = std::wcstol(cursor, &end, 10);
      // When no digits were read, end equals cursor. Without this exit an entry such as "x" would
      // keep the loop on the same character forever. For "3x" place 3 is still called, and the
      // loop ends at the x.
      if (end == cursor) break;
      CallSlot(component_, static_cast<INT>(slot));
      cursor = *end == L',' ? end + 1 : end;
    }
  }

  ICOMPONENT* component_ = NULL;
  PINSTATE pin_ = {};
  bool inverted_ = false;
  INT answer_ = 1;
};

}  // namespace

// The plain C name is what the loader looks up. With nothrow a failed allocation comes back as a
// null pointer, so no exception has to cross the library boundary.
extern "C" CDSIMMODEL* CreatedSimModel() { return new (std::nothrow) CTestModel; }

// The cast restores the type that was created, so the right destructor runs, and the memory is
// released by the library that allocated it. Pass only a model from CreatedSimModel, or null,
// which delete ignores.
extern "C" void DeletedSimModel(CDSIMMODEL* model) { delete static_cast<CTestModel*>(model); }
