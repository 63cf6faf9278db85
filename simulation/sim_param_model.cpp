/*
 * Keeps a working copy of a design's simulation parameters while they are edited. One static table
 * ties each row to its texts, its DesignOptions member and its range, and values_ runs parallel to
 * it by index. The constructor copies the options in, SetValue changes just the copy, and Store
 * clamps the copy, writes it back and marks the design modified if an option differs. The run-info
 * switch has no member in the table and travels separately in runInfo_.
 */
#include "simulation/sim_param_model.h"

#include <algorithm>

#include "document/design_options.h"
#include "document/kestrolin_doc.h"

namespace {

using Kind = CSimParamModel::RowKind;
constexpr SimParameterRange kNoRange{0, 0};

}  // namespace

const std::vector<CSimParamModel::Row>& CSimParamModel::Rows() {
  // A null first text continues the group last named above it. A null member pointer means that no
  // number stands behind the row: its value stays 0 and Store passes over it.
  static const std::vector<Row> rows = {
      {kTypeRow, L"基本", L"仿真类型", Kind::kText, nullptr, kNoRange, L"仿真的类型"},
      {kExecCountRow, nullptr, L"处理数量", Kind::kInteger, &DesignOptions::SimExecCountPerTime,
       kExecCountRange,
       L"运行状态下每处理一条数据可能会引起视图刷新，如果你只关心最后（而不是每一条数据）的执行结果，"
       L"可以指定连续处理多少条数据后才刷新视图，这能够提升数据处理速度。但不用设置过大，"
       L"否则其它交互操作更迟滞一些，因为大部分时间都用来处理数据了"},
      {kTimeAfterExecRow, nullptr, L"暂停时间（ms）", Kind::kInteger, &DesignOptions::SimTimeAfterExec,
       kTimeAfterExecRange,
       L"当指定数量的数据处理完毕后，系统会暂停一段时间以便将资源分配给其它操作，之后又将再次继续处理"
       L"指定数量的数据。减小该值可提升数据处理速度，但不用设置过大，否则其它交互操作更迟滞一些，"
       L"因为大部分时间都用来处理数据了"},
      {kRefreshRow, nullptr, L"刷新时间（ms）", Kind::kInteger, &DesignOptions::SimRefreshInterval,
       kRefreshRange,
       L"数据处理后，视图会进行必要的刷新，以便及时反应当前数据带来的运行效果，你可以指定多个数据的"
       L"处理时间间隔，时间越小则更新次数越多，但其它交互操作可能会更迟滞一些，因为大部分时间都用来"
       L"刷新视图了"},
      {kAllowChangeRow, L"高级", L"允许修改", Kind::kCheck, nullptr, kNoRange,
       L"此类数据修改操作仅适用于高级用户，合理设置可针对性提升仿真效果，但设置不当则会影响仿真效果。"
       L"一般情况下保持默认即可"},
      {kWriteIntervalRow, nullptr, L"输出数据间隔（ms）", Kind::kInteger,
       &DesignOptions::WriteRemoteInterval, kRemoteTimeRange,
       L"往远程模块写入数据的间隔时间，此值越小则数据输出越快"},
      {kReadIntervalRow, nullptr, L"采集数据间隔（ms）", Kind::kInteger,
       &DesignOptions::ReadRemoteInterval, kRemoteTimeRange,
       L"从远程模块读取数据的间隔时间，此值越小则读取数据速度越快，但不应该设置过小"},
      {kWriteTimeOutRow, nullptr, L"输出数据超时时间（ms）", Kind::kInteger,
       &DesignOptions::WriteRemoteTimeOut, kRemoteTimeRange,
       L"往远程模块写入数据包过程中的等待时间，超出此值仍然写入不成功则不再等待。此值不可设置过小"},
      {kReadTimeOutRow, nullptr, L"采集数据超时时间（ms）", Kind::kInteger,
       &DesignOptions::ReadRemoteTimeOut, kRemoteTimeRange,
       L"从远程模块读取单个数据包过程中的等待时间，超出此值仍然读取不成功则不再等待，下次有资源时再次"
       L"尝试重新读取。此值越小则数据输出速度会越快，但不可设置过小（以避免数据包丢失而导致远程模块无"
       L"响应）"},
      {kDecodeIntervalRow, nullptr, L"数据解码间隔（ms）", Kind::kInteger,
       &DesignOptions::DecodeRemoteInterval, kRemoteTimeRange,
       L"将从远程模块读取数据逐条解码的间隔时间，此值越小则解码速度越快"},
      {kEncodeIntervalRow, nullptr, L"数据编码间隔（ms）", Kind::kInteger,
       &DesignOptions::EncodeRemoteInterval, kRemoteTimeRange,
       L"将马上要写入远程模块的数据逐条编码的间隔时间，此值越小则编码速度越快"},
      {kDecodeCountRow, nullptr, L"单次数据解码数量", Kind::kInteger,
       &DesignOptions::DecodeRemoteCount, kRemoteCountRange,
       L"默认情况下，单次数据解码数量为1，此值越大则解码速度越快"},
      {kEncodeCountRow, nullptr, L"单次数据编码数量", Kind::kInteger,
       &DesignOptions::EncodeRemoteCount, kRemoteCountRange,
       L"默认情况下，单次数据编码数量为1，此值越大则编码速度越快"},
      {kRunInfoRow, L"运行信息", L"显示", Kind::kCheck, nullptr, kNoRange,
       L"用户可以在开发模型中调用特定函数以显示信息，这些信息会显示在“输出窗口”的“运行”标签页，"
       L"并且在仿真运行过程中实时显示"},
  };
  return rows;
}

const CSimParamModel::Row* CSimParamModel::FindRow(int32_t id) {
  const auto& rows = Rows();
  const auto found = std::find_if(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
  return found == rows.end() ? nullptr : &*found;
}

bool CSimParamModel::IsAdvancedRow(int32_t id) {
  // Compares ids and not places in the table, so renumbering the row ids can change the answer.
  return (id >= kWriteIntervalRow && id <= kEncodeIntervalRow) ||
         (id >= kWriteTimeOutRow && id <= kEncodeCountRow);
}

CSimParamModel::CSimParamModel(CKestrolinDoc& sheet)
    : sheet_(sheet), runInfo_(sheet.options.AllowShowRunInfo != 0) {
  // Rows without a member get a 0 too, which keeps the indexes of values_ and Rows() in step.
  for (const Row& row : Rows()) values_.push_back(row.field != nullptr ? sheet.options.*row.field : 0);
}

int64_t CSimParamModel::Value(int32_t id) const {
  if (id == kRunInfoRow) return runInfo_ ? 1 : 0;
  const auto& rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == id) return values_[i];
  return 0;
}

// Keeps a number as given, even outside its range, so that IsOutsideRange can tell; unknown ids
// and rows without a member are ignored.
void CSimParamModel::SetValue(int32_t id, int64_t value) {
  if (id == kRunInfoRow) {
    runInfo_ = value != 0;
    return;
  }
  const auto& rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == id && rows[i].field != nullptr) values_[i] = value;
}

bool CSimParamModel::IsOutsideRange(int32_t id) const {
  const Row* row = FindRow(id);
  if (row == nullptr || row->field == nullptr) return false;
  const int64_t value = Value(id);
  // Both bounds belong to the range: with 1 to 100, the values 0 and 101 are outside but 1 and 100
  // are not.
  return value < row->range.low || value > row->range.high;
}

void CSimParamModel::Store() {
  const auto& rows = Rows();
  bool changed = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (row.field == nullptr) continue;
    // Clamps in 64 bits before narrowing: 4294967297 becomes the upper bound, where a cast first
    // would have turned it into 1.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(values_[i], row.range.low, row.range.high));
    // Compares the clamped value, so an entry that clamps back to the stored option is no change,
    // while a stored option outside its range is corrected and counts as one.
    changed = changed || sheet_.options.*row.field != value;
    sheet_.options.*row.field = value;
  }
  // The grid's boolean true, sign-extended.
  changed = changed || (sheet_.options.AllowShowRunInfo != 0) != runInfo_;
  // The comparison above is by truth value, so a stored 1 that becomes -1 here does not by itself
  // mark the design modified.
  sheet_.options.AllowShowRunInfo = runInfo_ ? -1 : 0;
  // The parameters are saved with the design.
  if (changed) sheet_.MarkDesignModified();
}
