/*
 * Turns the sheet's options into dialog rows and writes the accepted rows back. The constructor
 * fixes the module's state and keeps a snapshot of the rows from Values(); Store compares the
 * edited values with that snapshot to decide which options to write. SamplingNote and Store both
 * go through SamplingValue, so the note names the same value that is stored. The sheet is held by
 * reference and must outlive the model.
 */
#include "remote/target_setting_model.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "schematic/word_lists.h"

namespace {

// Platform codes count the platform names from 1.
constexpr int32_t kFirstPlatformCode = 1;

// `count` bytes of `block` from `first`, each as "%X" writes it.
std::wstring HexText(const std::array<uint8_t, 65>& block, size_t first, size_t count) {
  // Bytes 0A 00 1F become "A01F". Without padding the text cannot be split back into bytes: 01 23
  // and 12 03 both give "123".
  std::wstring text;
  for (size_t i = first; i < first + count; ++i) text += platform::FormatW(L"%X", block[i]);
  return text;
}

}  // namespace

// Members are initialised in the order of their declaration, so sheet_ must stay declared before
// opened_, whose Values() call reads the options through it.
CTargetSettingModel::CTargetSettingModel(CKestrolinDoc& sheet, bool connected, int32_t moduleType,
                                         const RemoteModuleInfo& info)
    : sheet_(sheet), kp18_(connected && moduleType == 1), info_(info), opened_(Values()) {}

// The list is built on the first call and shared by all models, so the returned reference stays
// valid. Its texts are pointers to literals and need no owner.
const std::vector<TargetSettingRow>& CTargetSettingModel::Rows() {
  static const std::vector<TargetSettingRow> rows = {
      {kCurrentPlatformRow, L"已连接模块", L"当前平台",
       L"如果当前存在远程模块连接，此处将显示相应的型号，否则将显示（无）"},
      {kIdRow, nullptr, L"ID", nullptr},
      {kSerialRow, nullptr, L"SN", nullptr},
      {kPlatformRow, L"设置的平台", L"平台列表",
       L"更改此项会影响可分配引脚的数量、自动分配引脚、检查引脚分配合理等功能，不会直接影响连接的远程模块"},
      {kSamplingRow, nullptr, L"采样间隔",
       L"此参数用于初始化远程模块以确定等时采样间隔（0表示不采样），此值越小则等时采样的数据越多，当然，如果设计中的元件不需要此类数据，也会造成不必要的资源浪费。例如，逻辑分析仪通常需要等时采样，而大多数显示屏为时序接口，只需要接收由触发边沿采样的事件数据"},
      {kUnitRow, nullptr, L"间隔单位", nullptr},
      {kReassignRow, L"引脚分配", L"禁止重复分配引脚",
       L"不允许远程模块引脚编号重复分配给设计中的多个引脚"},
      {kAutoUnassignRow, nullptr, L"自动取消已分配引脚",
       L"如果当前分配的远程模块引脚编号已经分配给其它引脚，是否自动取消其它已分配的引脚（该选项仅在“禁止重复分配引脚为TRUE”时有效）"},
      {kExceedRow, nullptr, L"允许分配平台不适配引脚",
       L"每个远程平台可供分配的引脚是有限的，此选项决定引脚编号超出平台范围时是否仍然允许分配。例如，KP18的引脚编号上限为18，当分配的编号为20时，该编号将不会保存（设置为0），所以下次进入引脚分配对话框时将显示为“未分配”状态"},
  };
  return rows;
}

// The answer is settled at construction: a module that connects or leaves later does not change
// it.
std::wstring CTargetSettingModel::CurrentPlatform() const {
  return kp18_ ? std::wstring(PlatformNames[0]) : L"无";
}

std::wstring CTargetSettingModel::IdText() const { return HexText(info_.IdentBlock, 3, 12); }

std::wstring CTargetSettingModel::SerialText() const { return HexText(info_.InfoBlock, 8, 18); }

TargetSettingValues CTargetSettingModel::Values() const {
  const DesignOptions& options = sheet_.options;
  TargetSettingValues values;
  // Whatever the stored code, the one platform there is.
  values.platform = PlatformNames[0];
  values.samplingValue = options.SampleTimeValue;
  const int32_t unit = options.SampleTimeUnit;
  // A stored unit outside the list shows entry 1; without the range test the index would run past
  // the names.
  values.unit = TimeUnitNames[unit >= 0 && unit < static_cast<int32_t>(TimeUnitNames.size()) ? unit : 1];
  values.reassignNotAllowed = options.ReassignNotAllowed != 0;
  values.autoUnassignOther = options.AutoUnassignOther != 0;
  values.exceedAllowed = options.AssignGpioNumExceedAllowed != 0;
  return values;
}

int32_t CTargetSettingModel::SamplingValue(int64_t typed) {
  // The clamp comes before the narrowing to 32 bits, so 5000000000 becomes 1000 and not its low 32
  // bits; -5 becomes 0.
  return static_cast<int32_t>(std::clamp<int64_t>(typed, 0, kMaxSamplingValue));
}

std::wstring CTargetSettingModel::SamplingNote(int64_t typed) {
  const int32_t kept = SamplingValue(typed);
  // The comparison is made in 64 bits, so a typed value too large for 32 bits still counts as
  // changed.
  if (kept == typed) return {};
  return platform::FormatW(L"采样间隔应为0到%d：%lld改为%d。", kMaxSamplingValue, static_cast<long long>(typed), kept);
}

void CTargetSettingModel::Store(const TargetSettingValues& values) {
  DesignOptions& options = sheet_.options;
  // The three values from before the writes, for the test at the end: a changed row that ends up
  // at the value already stored does not mark the design.
  const int32_t target = options.UserSetTarget;
  const int32_t sampling = options.SampleTimeValue;
  const int32_t unit = options.SampleTimeUnit;
  // A row left as the dialog opened it keeps what the sheet holds, even a
  // value the row shows as another (an unknown platform or unit, a sampling
  // value beyond the module's).
  if (values.platform != opened_.platform) {
    // The first name gives index 0 and so code 1; a name not in the list gives 0.
    const auto platform = std::find(PlatformNames.begin(), PlatformNames.end(), values.platform);
    options.UserSetTarget = platform == PlatformNames.end()
                                ? 0
                                : kFirstPlatformCode + static_cast<int32_t>(platform - PlatformNames.begin());
  }
  // The value arrives as typed and is limited here: 1500 is stored as 1000.
  if (values.samplingValue != opened_.samplingValue) options.SampleTimeValue = SamplingValue(values.samplingValue);
  const auto chosenUnit = std::find(TimeUnitNames.begin(), TimeUnitNames.end(), values.unit);
  // Unit codes count from 0, unlike platform codes. A name not in the list leaves the stored unit
  // alone, where an unknown platform name is stored as 0.
  if (values.unit != opened_.unit && chosenUnit != TimeUnitNames.end())
    options.SampleTimeUnit = static_cast<int32_t>(chosenUnit - TimeUnitNames.begin());
  // These three options are written on each call, changed or not, and have no part in the test
  // that marks the design.
  options.ReassignNotAllowed = values.reassignNotAllowed ? 1 : 0;
  CRegistry::SetInt(L"ReassignNotAllowed", options.ReassignNotAllowed);
  options.AutoUnassignOther = values.autoUnassignOther ? 1 : 0;
  CRegistry::SetInt(L"AutoUnassignOther", options.AutoUnassignOther);
  options.AssignGpioNumExceedAllowed = values.exceedAllowed ? 1 : 0;
  CRegistry::SetInt(L"AssignGpioNumExceedAllowed", options.AssignGpioNumExceedAllowed);
  // The platform and the sampling interval are saved with the design.
  if (options.UserSetTarget != target || options.SampleTimeValue != sampling || options.SampleTimeUnit != unit)
    sheet_.MarkDesignModified();
}
