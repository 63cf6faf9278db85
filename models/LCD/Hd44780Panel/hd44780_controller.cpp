/*
 * Interprets data and instruction bytes and keeps the picture of all 80 cells up to date.
 * ProcessRecord decides the kind of a byte and passes it to WriteData or ExecuteInstruction, which
 * share address_counter, ram_select and cell_rows. The blink block is drawn over the cell itself,
 * so saved_rows keeps the glyph beneath it. Code that moves the address counter therefore restores
 * the old cell first, moves the cursor row, and ends with SetCursorCell; after each record
 * cursor_cell equals address_counter again.
 */
#include "models/LCD/Hd44780Panel/hd44780_controller.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "models/common/instruction_table.h"
#include "models/common/lcd_flag_texts.h"
#include "models/common/model_log.h"
#include "platform/format.h"

// Rows 0 to 7 sit at the bit number of their instruction class, so their order is fixed: byte 0x28
// has 0x20 as its highest set bit, which is bit 5, Function Set. Rows 8 and 9 match no bit of a
// byte and are used only by BuildInstructionTable.
const CHd44780Controller::InstructionText
    CHd44780Controller::kInstructionTexts[kInstructionCount] = {
        {"清屏", "Clear Display",
         "Clears Entire display and Sets DDRAM Address 0 in Address Counter"},
        {"归位", "Return Home",
         "Sets DDRAM address 0 in Address Counter, Also returns display from being Shifted to "
         "original position. DDRAM contents remain unchanged"},
        {"输入模式设置", "Entry Mode Set",
         "Sets Cursor Move Direction and specifies display shift. These operations are "
         "performed during data write and read"},
        {"显示开关控制", "Display On/Off Control",
         "Sets Entire Display on/off(D), currsor on/off(C), and blinking of cursor position "
         "character(B)"},
        {"移动光标或屏幕", "Cursor or Display Shift",
         "Moves cursor and shifts display without changing DDRAM contents"},
        {"功能设置", "Function Set",
         "Sets interfac data Length(DL), number of display lines(N), and character font(F)"},
        {"设置CGRAM地址", "Set CGRAM Address",
         "Sets CGRAM address. CGRAM data is sent and received after this setting."},
        {"设置DDRAM地址", "Set DDRAM Address",
         "Sets DDRAM address. DDRAM data is sent and received after this setting"},
        {"读取忙标记与地址", "Read Busy flag and Address",
         "Read Busy flag(BF) indicating internal operation is being performed and reads Address "
         "Counter Contents"},
        {"从CGRAM或DDRAM读取数据", "Read data from CGRAM or DDRAM",
         "Read data from CGRAM or DDRAM"},
};

namespace {

// Every dot of a row lit: the shown cursor row and the blink block.
constexpr uint32_t kAllDots = 0xFF;
constexpr uint32_t kIdModePrefix = 0xFE;
constexpr uint32_t kSpaceCode = 0x20;
constexpr int kSavedRowCount = 8;  // rows 0..7: the glyph without cursor row
constexpr int kLastCell = CHd44780Controller::kCellCount - 1;
// Serves as a wrap mask too, which works because all its bits are ones: 0x3F + 1 masks to 0, and 0
// - 1 masks to 0x3F.
constexpr int kLastCgramAddress = 0x3F;

// Shown in DDRAM until the program writes its own text: each quarter names
// the two-line address of its first cell, so every panel size shows where
// its lines start.
constexpr std::string_view kStartText =
    "0x00 HD44780 LCD    0x14 HD44780 LCD    "
    "0x40 HD44780 LCD    0x54 HD44780 LCD    ";
// Reset reads one character for every cell, so a shorter text would be read past its end.
static_assert(kStartText.size() == CHd44780Controller::kCellCount);

// Instruction classes in the order of the instruction text table.
int InstructionIndex(int32_t instruction_class) {
  // Needs a class with exactly one bit set. The -1 of a zero byte would give 0 and pass for Clear
  // Display, so FormatInstructionLog returns before calling this.
  return std::countr_zero(static_cast<uint32_t>(instruction_class));
}

}  // namespace

CHd44780Controller::CHd44780Controller() { Reset(); }

void CHd44780Controller::Reset() {
  blink_phase = 0;
  address_counter = 0;
  cursor_cell = 0;
  display_shift = 0;
  // Assigns only the base class part, which puts the mode flags back to their defaults and leaves
  // the other members alone.
  static_cast<models::LcdModeFlags&>(*this) = {};
  two_lines = 0;
  font_5x10 = 0;
  busy = 0;
  last_instruction_class = -1;
  ram_select = kSelectDdram;
  next_record_kind = kDataRecord;
  id_mode = 0;
  for (int cell = 0; cell < kCellCount; ++cell) {
    ddram[cell] = static_cast<unsigned char>(kStartText[cell]);
    RenderGlyph(cell, ddram[cell]);
  }
  // Clearing CGRAM after the cells are rendered is fine, because the start text has no code below
  // 16 and so uses no CGRAM glyph.
  for (auto& slot : cgram) slot.fill(0);
  saved_rows.fill(0);
  log_line.clear();
  // Has to follow the rendering, as it copies the finished glyph of cell 0 into saved_rows.
  SetCursorCell(0);
}

int CHd44780Controller::ProcessRecord(int32_t type, int64_t lldata, int32_t id_mode_setting) {
  id_mode = id_mode_setting;
  const uint32_t byte = static_cast<uint32_t>(lldata & 0xFF);
  int32_t kind;
  if (id_mode) {
    // The prefix is only remembered and logged. In the sequence 0xFE, 0x01, 0x41 the second byte
    // clears the display and the third is data again. A second 0xFE in a row is taken as a prefix
    // once more, so in ID mode this value never reaches DDRAM or an instruction.
    if (byte == kIdModePrefix) {
      next_record_kind = kInstructionRecord;
      FormatDataLog(byte);
      return 1;
    }
    kind = next_record_kind;
  } else {
    kind = type == 1 ? kDataRecord : kInstructionRecord;
    next_record_kind = kind;
  }
  if (kind == kDataRecord) {
    WriteData(byte);
    FormatDataLog(byte);
  } else {
    // The highest set bit selects the instruction and the bits below it are its operands: 0x0C
    // gives class 0x08 with operand bits 0x04. Zero has no set bit and gets -1, which matches no
    // case in ExecuteInstruction.
    const int32_t instruction_class = byte ? static_cast<int32_t>(std::bit_floor(byte)) : -1;
    last_instruction_class = instruction_class;
    FormatInstructionLog(byte, instruction_class);
    ExecuteInstruction(byte, instruction_class);
  }
  // A prefix is good for one byte only.
  if (id_mode) next_record_kind = kDataRecord;
  return 1;
}

void CHd44780Controller::FormatInstructionLog(uint32_t byte, int32_t instruction_class) {
  log_line = models::FormatLogPrefix(reference, byte);
  if (instruction_class < 0) {
    log_line += "无效指令（Invalid Command）";
    return;
  }
  const InstructionText& text = kInstructionTexts[InstructionIndex(instruction_class)];
  log_line += text.chinese_name;
  log_line += '(';
  log_line += text.description;
  log_line += ')';
}

void CHd44780Controller::ExecuteInstruction(uint32_t byte, int32_t instruction_class) {
  switch (instruction_class) {
    case 0x01:  // Clear Display; S, D, C and B keep their values
      SetCursorRow(address_counter, 0);
      address_counter = 0;
      for (auto& rows : cell_rows) rows.fill(0);
      ddram.fill(kSpaceCode);
      display_shift = 0;
      increment = 1;
      ram_select = kSelectDdram;
      // Comes after the rows are blanked, so that saved_rows is blank too; otherwise the next
      // RestoreCell would bring the old glyph back.
      SetCursorCell(0);
      SetCursorRow(0, cursor_on);
      break;
    case 0x02:  // Return Home
      // The blink block may be showing in this cell, so its glyph is put back while
      // address_counter still points to it.
      RestoreCell(address_counter);
      SetCursorRow(address_counter, 0);
      address_counter = 0;
      SetCursorRow(0, cursor_on);
      ram_select = kSelectDdram;
      SetCursorCell(0);
      display_shift = 0;
      break;
    case 0x04:  // Entry Mode Set
      SetEntryMode(byte);
      break;
    case 0x08:  // Display On/Off Control
      SetDisplayControl(byte);
      RestoreCell(address_counter);
      SetCursorRow(address_counter, cursor_on);
      break;
    case 0x10:  // Cursor or Display Shift
      if (SetShift(byte)) {
        // display_shift is the column at the left edge, so moving the text right lowers it: from 0
        // it wraps to 39 with two lines and to 79 with one.
        MoveDisplayShift(shift_right ? -1 : 1);
      } else {
        RestoreCell(address_counter);
        if (shift_right) {
          AdvanceAddress(AddressMove::kCursorShift);
        } else {
          RetreatAddress(AddressMove::kCursorShift);
        }
        SetCursorCell(address_counter);
      }
      break;
    case 0x20:  // Function Set: only N changes how the core works
      font_5x10 = (byte >> 2) & 1;
      two_lines = (byte >> 3) & 1;
      data_length_8 = (byte >> 4) & 1;
      break;
    case 0x40:  // Set CGRAM Address; the cursor marks the cell of that index
      RestoreCell(address_counter);
      SetCursorRow(address_counter, 0);
      // The result is 0 to 63, which is also a valid cell index, so the cursor code can use it
      // unchanged.
      address_counter = byte & kLastCgramAddress;
      SetCursorRow(address_counter, cursor_on);
      ram_select = kSelectCgram;
      SetCursorCell(address_counter);
      break;
    case 0x80: {  // Set DDRAM Address; an address outside the lines keeps AC
      RestoreCell(address_counter);
      ram_select = kSelectDdram;
      const int32_t address = byte & 0x7F;
      int32_t cell = -1;
      // address_counter holds a cell index, not the address sent. With two lines, byte 0xC5
      // carries address 0x45 and selects cell 0x45 - 0x40 + 40 = 45, while 0x28 to 0x3F belong to
      // neither line. With one line, addresses 0 to 79 are the cells themselves.
      if (two_lines) {
        if (address <= 0x27) {
          cell = address;
        } else if (address >= 0x40 && address <= 0x67) {
          cell = address - 0x40 + kLineCells;
        }
      } else if (address <= kLastCell) {
        cell = address;
      }
      if (cell >= 0) {
        SetCursorRow(address_counter, 0);
        address_counter = cell;
        SetCursorCell(address_counter);
      }
      SetCursorRow(address_counter, cursor_on);
      break;
    }
    default:  // a zero byte: logged as invalid, changes nothing
      break;
  }
}

// Stores one byte at the address counter and then moves the counter by the entry mode. The old
// cell is restored first, so that no blink block stays behind when the cursor leaves, and the new
// cell is saved last.
void CHd44780Controller::WriteData(uint32_t byte) {
  RestoreCell(address_counter);
  if (ram_select == kSelectDdram) {
    RenderGlyph(address_counter, byte);
    ddram[address_counter] = byte;
    if (shift_on_write) MoveDisplayShift(increment ? 1 : -1);
  } else {
    // Bits 5..3 of the address select the glyph and bits 2..0 its row: address 0x0B is row 3 of
    // glyph 1.
    cgram[(address_counter >> 3) & 7][address_counter & 7] = byte;
  }
  if (increment) {
    AdvanceAddress(AddressMove::kAfterWrite);
  } else {
    RetreatAddress(AddressMove::kAfterWrite);
  }
  SetCursorCell(address_counter);
}

void CHd44780Controller::FormatDataLog(uint32_t byte) {
  log_line = models::FormatLogPrefix(reference, byte);
  if (id_mode && byte == kIdModePrefix) {
    log_line += "指令前导码（ID Mode）";
  } else if (ram_select == kSelectDdram) {
    log_line += "写入数据到DDRAM（Write Data to DDRAM）";
  } else {
    log_line += "写入数据到CGRAM（Write Data to CGRAM）";
  }
}

// Moves the counter and the cursor row, but not the saved glyph: callers run RestoreCell before it
// and SetCursorCell after it. CGRAM addresses wrap at 64 for both kinds of move.
void CHd44780Controller::AdvanceAddress(AddressMove move) {
  SetCursorRow(address_counter, 0);
  if (ram_select == kSelectCgram) {
    address_counter = (address_counter + 1) & kLastCgramAddress;
  } else if (move == AddressMove::kCursorShift) {
    if (address_counter < kLastCell) ++address_counter;
  } else if (address_counter == kLineCells - 1 || address_counter == kLastCell) {
    // From 39 the counter goes to 0, and from 79 to 40.
    address_counter -= kLineCells - 1;  // each line wraps on itself
  } else {
    ++address_counter;
  }
  SetCursorRow(address_counter, cursor_on);
}

void CHd44780Controller::RetreatAddress(AddressMove move) {
  SetCursorRow(address_counter, 0);
  if (ram_select == kSelectCgram) {
    address_counter = (address_counter - 1) & kLastCgramAddress;
  } else if (move == AddressMove::kCursorShift) {
    if (address_counter > 0) --address_counter;
  } else if (address_counter == 0 || address_counter == kLineCells) {
    // The mirror of the wrap in AdvanceAddress: 0 goes to 39, and 40 goes to 79.
    address_counter += kLineCells - 1;
  } else {
    --address_counter;
  }
  SetCursorRow(address_counter, cursor_on);
}

// Call this only while the cell shows its plain glyph. If the blink block were lit, the block
// would be saved as the glyph and later restored as such.
void CHd44780Controller::SetCursorCell(int32_t cell) {
  if (cell <= kLastCell) {
    std::copy_n(cell_rows[cell].begin(), kSavedRowCount, saved_rows.begin());
  }
  cursor_cell = cell;
}

// Pass the cell that saved_rows was taken from, or its glyph is copied into another cell. With the
// cursor on, the cursor row is left dark, so callers that want it visible set it again.
void CHd44780Controller::RestoreCell(int32_t cell) {
  if (cell > kLastCell) return;
  std::copy_n(saved_rows.begin(), kSavedRowCount, cell_rows[cell].begin());
  if (cursor_on) SetCursorRow(cell, 0);
}

// Alternates between the lit block and the saved glyph, with blink_phase telling which comes next:
// 1 draws the block, 0 restores the glyph. With blink off, it redraws the plain glyph and the
// cursor row and leaves the phase alone.
void CHd44780Controller::BlinkStep() {
  if (!blink) {
    RestoreCell(address_counter);
    SetCursorRow(address_counter, cursor_on);
  } else if (blink_phase) {
    blink_phase = 0;
    auto& rows = cell_rows[cursor_cell];
    // The block fills rows 0 to 6; row 7 stays dark to set it apart from the cursor row below.
    std::fill_n(rows.begin(), 7, kAllDots);
    rows[7] = 0;
    rows[kCursorRow] = cursor_on ? kAllDots : 0;
    rows[9] = 0;
  } else {
    blink_phase = 1;
    if (cursor_cell == address_counter) RestoreCell(address_counter);
  }
}

void CHd44780Controller::SetCursorRow(int32_t cell, int32_t shown) {
  cell_rows[cell][kCursorRow] = shown ? kAllDots : 0;
}

void CHd44780Controller::RenderGlyph(int32_t cell, uint32_t code) {
  auto& rows = cell_rows[cell];
  if (code < 16) {
    // Codes 0x08-0x0F repeat the eight CGRAM glyphs; rows 8 and 9 stay.
    std::copy_n(cgram[code & 7].begin(), kSavedRowCount, rows.begin());
  } else {
    // The code must not exceed 0xFF. Code 0x41, or 65, copies ROM rows 650 to 659, and 255 ends
    // exactly at the last of the 2560 entries.
    std::copy_n(kHd44780Cgrom.begin() + code * kCellRows, kCellRows, rows.begin());
  }
}

// Each direction wraps only at its own end: a shift left above the line's
// last column by a change of N keeps counting down from where it is.
void CHd44780Controller::MoveDisplayShift(int32_t direction) {
  const int32_t last_column = two_lines ? kLineCells - 1 : kLastCell;
  display_shift += direction;
  if (direction > 0 && display_shift > last_column) {
    display_shift = 0;
  } else if (direction < 0 && display_shift < 0) {
    display_shift = last_column;
  }
}

void CHd44780Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "HD44780");
  models::AddHeadingRow(table, "组1");
  models::AddItemRow(table, 1, "AC", platform::FormatC("0x%X", address_counter),
                     "HD44780U内部DDRAM与CGRAM地址计数器（Address Count），前者计数值与光标位置对应");
  models::AddHeadingRow(table, "组2");
  // The mode flag rows come from the base class; the id it returns lets the rows for N, F and BF
  // follow on.
  const int32_t id = AddModeFlagRows(table, 2);
  models::AddFlagRows(table, id,
                      {{"N", two_lines, "显示行数量标记位，0为1行，1为2行"},
                       {"F", font_5x10, "字体（Font）选择标记位，0为5x8，1为5x10"},
                       {"BF", busy, models::lcd_flag_text::kBusy}});
}

void CHd44780Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "HD44780");
  int32_t id = 1001;
  for (int line = 0; line < 2; ++line) {
    models::AddHeadingRow(table, "DDRAM(地址:数据)");
    for (int column = 0; column < kLineCells; ++column) {
      // The second line is stored from cell 40 but shown from address 0x40: its column 5 reads
      // ddram[45] and is labelled 0x45. The row ids run on through both memories, so DDRAM takes
      // 1001 to 1080 and CGRAM starts at 1081.
      const int address = column + line * 0x40;
      models::AddItemRow(table, id++, platform::FormatC("0x%X", address),
                         platform::FormatC("%02X", ddram[line * kLineCells + column]),
                         platform::FormatC("DDRAM地址0x%02X中存储的字模地址", address));
    }
  }
  int address = 0;
  for (const auto& slot : cgram) {
    models::AddHeadingRow(table, "CGRAM(地址:数据)");
    for (int row = 0; row < 8; ++row, ++address) {
      models::AddItemRow(table, id++, platform::FormatC("%02X", address),
                         platform::FormatC("%02X", slot[row]),
                         platform::FormatC("CGRAM字模地址为0x%02X(5*8点阵)", address >> 3));
    }
  }
}

void CHd44780Controller::BuildInstructionTable(models::ModelTable& table) const {
  // Indexes into kInstructionTexts.
  const models::InstructionGroup<int> groups[] = {
      {models::kImplemented, {0, 1, 2, 3, 4, 6, 7}},
      {models::kPartlyImplemented, {5}},
      {models::kNotImplemented, {8, 9}},
  };
  models::AddInstructionTable(table, "HD44780", 1001, groups, [](int index) {
    // The instructions with a code are classified by their highest set bit.
    const models::CodeForm form = index >= 8   ? models::CodeForm::kDash
                                  : index == 0 ? models::CodeForm::kOne
                                               : models::CodeForm::kGroup;
    const InstructionText& text = kInstructionTexts[index];
    // For indexes 0 to 7 the shift gives the class bit, such as 0x20 for index 5. For 8 and 9 it
    // gives 0x100 and 0x200, which fit no byte, hence the dash form.
    return models::InstructionRow{models::InstructionCode(form, 1u << index), text.chinese_name,
                                  text.description, text.mnemonic};
  });
}
