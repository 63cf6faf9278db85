/*
 * Turns data and command records into controller state, and that state into log lines and table
 * rows. ProcessRecord is the entry: a data byte goes to WriteData, which stores it at the X and Y
 * counters and moves them on, while a command byte passes through Execute and then
 * FormatCommandLog. The two share LastCommand, a key that CommandRow turns into a row of
 * kCommandTexts. The Build methods only read the state.
 */
#include "models/LCD/Pcd8544Panel/pcd8544_controller.h"

#include "models/common/instruction_table.h"
#include "models/common/model_log.h"
#include "models/common/page_lcd_table.h"
#include "platform/format.h"

// Rows are found by position, from CommandRow and from text_row in BuildInstructionTable, so
// moving a row means changing both.
const CPcd8544Controller::CommandText CPcd8544Controller::kCommandTexts[kCommandCount] = {
    {"无操作", "No Operation", "NOP"},
    {"功能设置", "Power down control, entry mode, extended instruction set control",
     "Function Set"},
    {"显示控制", "sets display configuration", "Display Control"},
    {"设置X地址", "sets X-address of RAM", "Set X address of RAM"},
    {"设置Y地址", "sets Y-address of RAM", "Set Y address of RAM"},
    {"温度控制", "set temperature coefficient", "Temperature Control"},
    {"偏压系统", "set bias system", "Bias System"},
    {"设置工作电压", "set operating voltage register", "Set VOP"},
};

namespace {

constexpr const char* kTitle = "PCD8544";

// The command text row (1..8) that logs a LastCommand; 0 for none.
int CommandRow(int32_t last_command) {
  // The cases are the keys Execute stores, not raw bytes: Set X is 0x88 because 0x80 already
  // stands for Set VOP, which has the same top bit in the extended set. kNoCommand falls to the
  // default.
  switch (last_command) {
    case 0x00:
      return 1;
    case 0x20:
      return 2;
    case 0x08:
      return 3;
    case 0x88:
      return 4;
    case 0x40:
      return 5;
    case 0x04:
      return 6;
    case 0x10:
      return 7;
    case 0x80:
      return 8;
    default:
      return 0;
  }
}

std::string Number(int32_t value) { return platform::FormatC("%d", value); }

}  // namespace

void CPcd8544Controller::ProcessRecord(const PRODATA& record) {
  const auto byte = static_cast<uint32_t>(record.lldata & 0xFF);
  if (record.type == 1) {
    log_line = models::FormatLogPrefix(reference, byte) + models::page_lcd_text::kWriteDisplayData;
    WriteData(byte);
    return;
  }
  // Execute comes first because the log line takes its command name from the LastCommand set
  // there.
  Execute(byte);
  FormatCommandLog(byte);
}

// Horizontal addressing moves along the bank, then to the next bank;
// vertical addressing down the column, then to the next column. Both wrap
// from the last cell to the first.
void CPcd8544Controller::WriteData(uint32_t byte) {
  // The cell is written before the counters move. With V 0, X 83 and Y 0 write cell 83 and go on
  // to X 0, Y 1; with V 1, X 0 and Y 5 write cell 420 and go on to X 1, Y 0. The wraps here and
  // the range tests in Execute keep the index within 0 to 503.
  ram[static_cast<size_t>(Address())] = static_cast<uint8_t>(byte);
  if (V == 0) {
    if (++X >= kColumns) {
      X = 0;
      if (++Y >= kBanks) Y = 0;
    }
  } else if (++Y >= kBanks) {
    Y = 0;
    if (++X >= kColumns) X = 0;
  }
}

void CPcd8544Controller::Execute(uint32_t b) {
  const auto bit = [b](int n) { return static_cast<int32_t>((b >> n) & 1); };
  // Function Set is matched before H is looked at, so 0x20 can switch back from the extended set.
  if ((b & 0xF8) == 0x20) {
    LastCommand = 0x20;
    PD = bit(2);
    V = bit(1);
    H = bit(0);
  } else if (b == 0x00) {
    LastCommand = 0x00;
  } else if (H == 0) {
    if (b & 0x80) {
      LastCommand = 0x88;
      // A column past 83 leaves X as it was, though the command is still logged: 0xD3 sets 83,
      // 0xD4 changes nothing.
      if ((b & 0x7F) < kColumns) X = static_cast<int32_t>(b & 0x7F);
    } else if (b & 0x40) {
      LastCommand = 0x40;
      // Bank numbers 6 and 7 leave Y unchanged; 0x45 selects bank 5.
      if ((b & 7) < kBanks) Y = static_cast<int32_t>(b & 7);
    } else if ((b & 0xF8) == 0x08) {
      LastCommand = 0x08;
      D = bit(2);
      E = bit(0);
    } else {
      LastCommand = kNoCommand;
    }
  } else if (b & 0x80) {
    LastCommand = 0x80;
    VOP = static_cast<int32_t>(b & 0x7F);
  } else if ((b & 0xF8) == 0x10) {
    LastCommand = 0x10;
    BS = static_cast<int32_t>(b & 7);
  } else if ((b & 0xFC) == 0x04) {
    LastCommand = 0x04;
    TC = static_cast<int32_t>(b & 3);
  } else {
    LastCommand = kNoCommand;
  }
}

void CPcd8544Controller::FormatCommandLog(uint32_t byte) {
  const int row = CommandRow(LastCommand);
  log_line = models::FormatLogPrefix(reference, byte) +
             models::CommandName(row == 0 ? nullptr : &kCommandTexts[row - 1]);
}

void CPcd8544Controller::BuildRegisterTable(models::ModelTable& table) const {
  constexpr const char* kDisplayConfiguration =
      "，DE=00不显示，DE=10正常显示，DE=01全显示，DE=11反白显示";
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, "组1");
  models::AddItemRow(table, 1, "X", Number(X), "水平地址计数器（范围0～83）");
  models::AddItemRow(table, 2, "Y", Number(Y), "垂直地址计数器（范围0～5）");
  models::AddHeadingRow(table, "组2");
  models::AddItemRow(table, 3, "TC", Number(TC), "温度系数（范围0～3）");
  models::AddItemRow(table, 4, "BS", Number(BS), "偏置系统（范围0～7）");
  models::AddItemRow(table, 5, "VOP", Number(VOP), "工作电压（范围0～127）");
  models::AddHeadingRow(table, "组3");
  // These are named strings because the flag rows take c_str() pointers, which must stay valid
  // until AddFlagRows returns.
  const std::string d = std::string("显示配置（与E配合）") + kDisplayConfiguration;
  const std::string e = std::string("显示配置（与D配合）") + kDisplayConfiguration;
  models::AddFlagRows(table, 6,
                      {{"PD", PD, "掉电模式，0为退出，1为进入"},
                       {"V", V, "寻址模式，0为水平，1为垂直"},
                       {"H", H, "指令集选择，0为基本，1为扩展"},
                       {"D", D, d.c_str()},
                       {"E", E, e.c_str()}});
}

void CPcd8544Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, "DDRAM(地址:数据");
  for (int cell = 0; cell < kCells; ++cell) {
    // Row numbers run from 1000 to 1503. %02X is only a minimum width, so cells from 256 on show
    // three digits: cell 503 is 0x1F7.
    models::AddItemRow(table, 1000 + cell, platform::FormatC("0x%02X", cell),
                       platform::FormatC("0x%02X", ram[static_cast<size_t>(cell)]),
                       platform::FormatC("DDRAM地址0x%02X中存储的字模地址", cell));
  }
}

void CPcd8544Controller::BuildInstructionTable(models::ModelTable& table) const {
  struct Entry {
    const char* code;  // null: the code as "%02X+"
    uint32_t first_code;
    int text_row;
  };
  // Set X spells out its code as 80+, since its LastCommand key 0x88 is not the first code of its
  // range.
  const models::InstructionGroup<Entry> groups[] = {
      {models::kImplemented,
       {{"00", 0, 1}, {nullptr, 0x20, 2}, {nullptr, 0x08, 3}, {nullptr, 0x40, 5}, {"80+", 0, 4}}},
      {models::kPartlyImplemented, {{nullptr, 0x04, 6}, {nullptr, 0x10, 7}, {nullptr, 0x80, 8}}},
      {models::kNotImplemented, {}},
  };
  models::AddInstructionTable(table, kTitle, 2000, groups, [](const Entry& entry) {
    const CommandText& text = kCommandTexts[entry.text_row - 1];
    return models::InstructionRow{
        entry.code != nullptr ? entry.code
                              : models::InstructionCode(models::CodeForm::kGroup, entry.first_code),
        text.chinese_name, text.english_name, text.english_text};
  });
}
