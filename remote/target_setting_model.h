// The rules of the remote-module settings dialog, without a window: what it
// shows of the connected module (platform, ID and SN), the sheet's platform,
// sampling interval and unit, the three pin-assignment options, and what OK
// stores. The dialog binds a property grid to it (gui/dlg_target_setting).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "remote/remote_module_info.h"

class CKestrolinDoc;

// One row of the dialog's grid, found by its id.
struct TargetSettingRow {
  int32_t id;
  const wchar_t* group;  // the group the row starts, or null
  const wchar_t* name;
  const wchar_t* description;  // null: none
};

// What the editable rows hold.
struct TargetSettingValues {
  std::wstring platform;  // a platform name
  int64_t samplingValue = 0;  // as typed
  std::wstring unit;  // a time-unit name
  bool reassignNotAllowed = true;
  bool autoUnassignOther = true;
  bool exceedAllowed = true;
};

class CTargetSettingModel {
 public:
  enum RowId {
    kCurrentPlatformRow = 1,
    kIdRow = 2,
    kSerialRow = 3,
    kPlatformRow = 11,
    kSamplingRow = 12,
    kUnitRow = 13,
    kReassignRow = 20,
    kAutoUnassignRow = 21,
    kExceedRow = 22,
  };
  static constexpr int32_t kMaxSamplingValue = 1000;

  // The module as the link knows it when the dialog opens: connected, its
  // type and a copy of its blocks.
  CTargetSettingModel(CKestrolinDoc& sheet, bool connected, int32_t moduleType, const RemoteModuleInfo& info);

  // The rows in their order.
  static const std::vector<TargetSettingRow>& Rows();

  // "KP18" while a KP18 module is connected, else "无".
  std::wstring CurrentPlatform() const;
  // The identification block's bytes 3 to 14 and the information block's
  // bytes 8 to 25, each in upper-case hex without leading zeros, so a zero
  // byte is one "0".
  std::wstring IdText() const;
  std::wstring SerialText() const;
  // The editable rows as the sheet's options fill them.
  TargetSettingValues Values() const;
  // What becomes of a sampling value typed into its row, told to the user:
  // empty when it is taken as typed, else the value it is kept at.
  static std::wstring SamplingNote(int64_t typed);
  static int32_t SamplingValue(int64_t typed);

  // OK: the values of the rows changed since the dialog opened into the
  // sheet's options, which marks the design when the platform, the sampling
  // value or its unit changed; the three pin-assignment options also into
  // the settings, as the defaults of new sheets.
  void Store(const TargetSettingValues& values);

 private:
  CKestrolinDoc& sheet_;
  const bool kp18_;
  const RemoteModuleInfo info_;
  // The rows as the dialog opened with them.
  const TargetSettingValues opened_;
};
