/*
 * Interprets data and instruction bytes and keeps the dot rows that the panel copies and draws.
 * ProcessRecord is the way in: data goes to WriteData, which pairs bytes and stores the word in
 * the RAM that ram_select names; an instruction goes through Classify to ExecuteInstruction. Each
 * cell exists twice, as the bare glyph in kept_rows and with cursor or blink laid over it in
 * shown_rows, so the old cell is refreshed before address_counter moves. BlinkStep redraws that
 * overlay, and the table builders only read the state.
 */
#include "models/LCD/St7920Panel/st7920_controller.h"

#include <algorithm>

#include "models/common/instruction_table.h"
#include "models/common/lcd_flag_texts.h"
#include "models/common/model_log.h"
#include "platform/format.h"

// Entry n - 1 describes instruction n, so the order must match the Instruction values below.
const CSt7920Controller::InstructionText CSt7920Controller::kInstructionTexts[kInstructionCount] = {
    {"清屏", "Display Clear", "Fill DDRAM with 20H and set DDRAM address Counter to 00H"},
    {"归位", "Return Home",
     "Set DDRAM address Counter to 00H, and put cusor to origin, the content of DDRAM are "
     "not changed"},
    {"输入模式设置", "Entry Mode Set",
     "Set Cursor position and display shift when doing write or read operation"},
    {"显示开关控制", "Display Control", "Display, Cursor, Character Blink Control"},
    {"移动光标或屏幕", "Cursor Display Control",
     "Cursor position and display shift control, the content of DDRAM are not changed"},
    {"功能设置", "Function Set", "Interface Data Bus Width, Instruction Set Select"},
    {"设置CGRAM地址", "Set CGRAM Address", "Set CGRAM Address to address counter"},
    {"设置DDRAM地址", "Set DDRAM Address", "Set DDRAM Address to address counter"},
    {"读取忙标记与地址", "Read Busy Flag and Address Counter",
     "Read Busy Flag and Address Counter"},
    {"往CGRAM或DDRAM或GDRAM写入数据", "Write CGRAM/DDRAM/GDRAM",
     "Write data to internal CGRAM/DDRAM/GDRAM"},
    {"从CGRAM或DDRAM或GDRAM读取数据", "Read CGRAM/DDRAM/GDRAM",
     "Read data from internal CGRAM/DDRAM/GDRAM"},
    {"进入待机模式", "Standby", "Enter Standby mode , any other instruction can terminate."},
    {"卷屏或RAM地址选择", "Scroll/RAM Address Select",
     "enable vertical scroll postion or CGRAM address"},
    {"反白显示控制", "Reverse by Line",
     "Select 1 out line 4 in DDRAM and decide whether to reverse the display by toggling "
     "this instruction"},
    {"扩展功能设置", "Extended Function Seet",
     "Interface Data Bus width, Instruction Set Select, Graphic display ON/OFF"},
    {"设置卷屏地址", "Set Scroll Address", "Set the address of vertical scroll"},
    {"设置GDRAM地址", "Set GDRAM Address", "Set GDRAM address to address counter"},
};

namespace {

// Instructions by their place (1..17) in the instruction text table; 0 is an
// invalid byte.
enum Instruction {
  kInvalid = 0,
  kDisplayClear = 1,
  kReturnHome = 2,
  kEntryModeSet = 3,
  kDisplayControl = 4,
  kCursorDisplayControl = 5,
  kFunctionSet = 6,
  kSetCgramAddress = 7,
  kSetDdramAddress = 8,
  kStandby = 12,
  kScrollOrRamSelect = 13,
  kReverse = 14,
  kExtendedFunctionSet = 15,
  kSetScrollAddress = 16,
  kSetGdramAddress = 17,
};

// The text of an instruction's log line after the record's value.
const char* InstructionLogText(int instruction) {
  switch (instruction) {
    case kDisplayClear:
      return "清屏指令（Display Clear）";
    // Return Home is logged with the Entry Mode Set text.
    case kReturnHome:
    case kEntryModeSet:
      return "输入模式设置指令（Entry Mode Set）";
    case kDisplayControl:
      return "显示控制指令（Display Control）";
    case kCursorDisplayControl:
      return "光标移屏指令（Cursor Display Control）";
    case kFunctionSet:
      return "功能设置指令（Function Set）";
    case kSetCgramAddress:
      return "设置CGRAM地址指令（Set CGRAM Address）";
    case kSetDdramAddress:
      return "设置DDRAM地址指令（Set DDRAM Address）";
    case kStandby:
      return "进入睡眠模式指令（Enter Standby Mode）";
    case kScrollOrRamSelect:
      return "选择卷屏或RAM地址指令（Scroll or RAM Address Select）";
    case kReverse:
      return "反白行选择设置指令（Reverse by line in DDRAM）";
    case kExtendedFunctionSet:
      return "扩展功能设置指令（Extended Function Set）";
    case kSetScrollAddress:
      return "设置卷屏地址指令（Set Scroll Address）";
    case kSetGdramAddress:
      return "设置图形显示RAM地址（Set Graphic Display RAM Address）";
    default:
      return "未知指令(Invalid Command)";
  }
}

constexpr uint32_t kAllDots = 0xFFFF;
constexpr uint32_t kSpacePair = 0x2020;
constexpr int kCursorRow = 15;
constexpr int kAddressMask = 0x3F;
constexpr int kShiftMask = 0x7F;
constexpr int kAsciiGlyphBytes = 16;
constexpr int kHanziGlyphBytes = 32;
// GB2312 glyphs lie in rows 0xA1.. of 94 glyphs from column 0xA1: the word
// hi:lo is glyph (hi * 94 + lo) - kHanziBase.
constexpr int kHanziBase = 0xA1 * 94 + 0xA1;
constexpr uint32_t kFirstHanziWord = 0xA1A0;
constexpr uint32_t kLastHanziWord = 0xF7FF;
// The bound covers the whole word, not its low byte: 0x41FF still counts as two half-width
// characters, which is why kAsciiReach spans 256 glyphs.
constexpr uint32_t kLastAsciiWord = 0x7F7F;
// Each file holds at most what the highest code or word can reach.
constexpr size_t kAsciiReach = 256 * kAsciiGlyphBytes;
// 0xF7FF is the highest word that RenderWord looks up here: 247 * 94 + 255 - 15295 = 8178, so 8179
// glyphs or 261728 bytes are enough.
constexpr size_t kHanziReach =
    static_cast<size_t>((0xF7 * 94 + 0xFF) - kHanziBase + 1) * kHanziGlyphBytes;

}  // namespace

CSt7920Controller::CSt7920Controller() { Reset(); }

void CSt7920Controller::Reset() {
  blink_phase = 0;
  address_counter = 0;
  display_shift = 0;
  // Assigns through the base class so that only the mode flags are replaced; the fonts and
  // reference survive a reset.
  static_cast<models::LcdModeFlags&>(*this) = {};
  extended = 0;
  busy = 0;
  // The panel draws nothing in standby, and data records do not end it: an instruction must come
  // first.
  standby = 1;
  scroll_select = 0;
  reverse_line = 0;
  reverse = 0;
  graphic_on = 0;
  scroll_start = 0;
  pair_phase = 0;
  gdram_address_phase = 0;
  pending_word = 0;
  gdram_x = 0;
  gdram_y = 0;
  for (auto& rows : shown_rows) rows.fill(0);
  for (auto& rows : kept_rows) rows.fill(0);
  // Every GDRAM dot set: switching the graphic display on before writing
  // GDRAM shows a dark panel.
  gdram.fill(kAllDots);
  ddram.fill(kSpacePair);
  cgram.fill(0);
  record_is_data = 0;
  ram_select = kSelectDdram;
  log_line.clear();
}

// Glyphs are rendered when a word is written, so the fonts must be open before the first data
// record; cells filled earlier keep the rows they got.
void CSt7920Controller::OpenFonts(const std::string& folder) {
  ascii_font_.Open(folder + "font/ASC16", kAsciiReach);
  hanzi_font_.Open(folder + "font/HZK16", kHanziReach);
}

// Classifies before executing, so a byte that changes RE or SR affects only the bytes after it.
// Data returns early and ends neither standby nor a half-finished GDRAM address.
void CSt7920Controller::ProcessRecord(int32_t type, int64_t lldata) {
  const uint32_t byte = static_cast<uint32_t>(lldata & 0xFF);
  record_is_data = type == 1;
  log_line = models::FormatLogPrefix(reference, byte);
  if (record_is_data) {
    log_line += ram_select == kSelectDdram   ? "往DDRAM写入数据（Write DDRAM data）"
                : ram_select == kSelectCgram ? "往CGRAM中写入数据（Write CGRAM data）"
                                             : "往GDRAM中写入数据（Write GDRAM data）";
    WriteData(byte);
    return;
  }
  const int instruction = Classify(byte);
  log_line += InstructionLogText(instruction);
  // A GDRAM address takes two instruction bytes; another instruction between them makes the next
  // such byte the vertical address again.
  if (instruction != kSetGdramAddress) gdram_address_phase = 0;
  ExecuteInstruction(instruction, byte);
  // Each instruction other than Standby wakes the controller, an invalid byte included.
  standby = instruction == kStandby;
}

// The highest set bit that names an instruction decides, so the tests run from bit 7 down and
// lower bits are parameters: 0x34 in the basic set is Function Set, its bit 2 switching to the
// extended set. SR redirects 0x40 to 0x7F in both sets.
int CSt7920Controller::Classify(uint32_t byte) const {
  const int cgram_or_scroll = scroll_select ? kSetScrollAddress : kSetCgramAddress;
  if (!extended) {
    if (byte & 0x80) return kSetDdramAddress;
    if (byte & 0x40) return cgram_or_scroll;
    if (byte & 0x20) return kFunctionSet;
    if (byte & 0x10) return kCursorDisplayControl;
    if (byte & 0x08) return kDisplayControl;
    if (byte & 0x04) return kEntryModeSet;
    if (byte & 0x02) return kReturnHome;
    if (byte & 0x01) return kDisplayClear;
    return kInvalid;
  }
  // Bits 4 and 3 name no instruction of the extended set.
  if (byte & 0x80) return kSetGdramAddress;
  if (byte & 0x40) return cgram_or_scroll;
  if (byte & 0x20) return kExtendedFunctionSet;
  if (byte & 0x04) return kReverse;
  if (byte & 0x02) return kScrollOrRamSelect;
  if (byte & 0x01) return kStandby;
  return kInvalid;
}

void CSt7920Controller::ExecuteInstruction(int instruction, uint32_t byte) {
  switch (instruction) {
    case kDisplayClear:
      ClearDisplay();
      break;
    case kReturnHome:
      // The cursor is painted into shown_rows, so the old cell must be restored while
      // address_counter still names it.
      RefreshCell(address_counter);
      address_counter = 0;
      if (cursor_on) ShowCursorRow(0);
      ram_select = kSelectDdram;
      display_shift = 0;
      pair_phase = 0;
      break;
    case kEntryModeSet:
      SetEntryMode(byte);
      break;
    case kDisplayControl:
      SetDisplayControl(byte);
      RefreshCell(address_counter);
      if (cursor_on) ShowCursorRow(address_counter);
      break;
    case kCursorDisplayControl:
      if (SetShift(byte)) {
        MoveDisplayShift(shift_right ? -1 : 1);
      } else {
        // The cursor row is shown again by the next blink step.
        RefreshCell(address_counter);
        MoveAddress(shift_right);
      }
      break;
    case kFunctionSet:
      extended = (byte >> 2) & 1;
      data_length_8 = (byte >> 4) & 1;
      break;
    case kSetCgramAddress:
      // Drops an unpaired high byte, so that the next data byte starts a new word at the new
      // address.
      pair_phase = 0;
      RefreshCell(address_counter);
      // The counter also picks the cell that carries the cursor; CGRAM and DDRAM both have 64
      // words, so it stays in range for shown_rows.
      address_counter = static_cast<int32_t>(byte & kAddressMask);
      if (cursor_on) ShowCursorRow(address_counter);
      ram_select = kSelectCgram;
      break;
    case kSetDdramAddress:
      pair_phase = 0;
      RefreshCell(address_counter);
      ram_select = kSelectDdram;
      address_counter = static_cast<int32_t>(byte & kAddressMask);
      if (cursor_on) ShowCursorRow(address_counter);
      break;
    case kScrollOrRamSelect:
      scroll_select = byte & 1;
      break;
    case kReverse:
      if (static_cast<int32_t>(byte & 3) == reverse_line) {
        reverse = !reverse;
      } else {
        reverse_line = static_cast<int32_t>(byte & 3);
        reverse = 1;
      }
      break;
    case kExtendedFunctionSet:
      // RE and G come from the same byte: 0x32 returns to the basic set with graphics on, 0x30
      // with graphics off. The basic Function Set leaves G alone.
      data_length_8 = (byte >> 4) & 1;
      extended = (byte >> 2) & 1;
      graphic_on = (byte >> 1) & 1;
      break;
    case kSetScrollAddress:
      scroll_start = static_cast<int32_t>(byte & kAddressMask);
      break;
    case kSetGdramAddress:
      pair_phase = 0;
      // Vertical first, then horizontal: 0x85 followed by 0x83 gives row 5, word 3. Only the
      // second byte selects GDRAM, so data sent between the two still goes to the RAM selected
      // before.
      if (gdram_address_phase == 0) {
        gdram_y = static_cast<int32_t>(byte & kAddressMask);
        gdram_address_phase = 1;
      } else {
        gdram_x = static_cast<int32_t>(byte & 0x0F);
        gdram_address_phase = 0;
        ram_select = kSelectGdram;
      }
      break;
    default:  // Standby and invalid bytes change no more than the standby flag.
      break;
  }
}

// Also sets the address direction to up, but leaves shift_on_write, CGRAM, GDRAM and the reverse
// state alone.
void CSt7920Controller::ClearDisplay() {
  RefreshCell(address_counter);
  address_counter = 0;
  for (auto& rows : shown_rows) rows.fill(0);
  for (auto& rows : kept_rows) rows.fill(0);
  ddram.fill(kSpacePair);
  display_shift = 0;
  increment = 1;
  pair_phase = 0;
  ram_select = kSelectDdram;
  if (cursor_on) ShowCursorRow(0);
}

void CSt7920Controller::WriteData(uint32_t byte) {
  if (pair_phase == 0) {
    pending_word = static_cast<int32_t>(byte << 8);
    pair_phase = 1;
    return;
  }
  pending_word |= static_cast<int32_t>(byte);
  pair_phase = 0;
  // Takes the cursor off the cell before the counter moves. A DDRAM word with a glyph would
  // overwrite it anyway, but a CGRAM word or one without a glyph would leave the old cursor row
  // standing.
  RefreshCell(address_counter);
  const uint32_t word = static_cast<uint32_t>(pending_word);
  if (ram_select == kSelectGdram) {
    // The horizontal address moves on within the row; AC stays.
    gdram[GdramIndex(gdram_y, gdram_x)] = word;
    // After word 15 comes word 0 of the same row; gdram_y does not move, so each new row needs its
    // own address pair.
    gdram_x = (gdram_x + 1) & 0x0F;
    return;
  }
  if (ram_select == kSelectCgram) {
    // Cells that already show this user glyph keep their old dots, because RenderWord copied them
    // when the cell was written; the DDRAM word must be written again to show the change.
    cgram[address_counter & kAddressMask] = word;
  } else {
    WriteDdramWord(word);
  }
  AdvanceAddress();
  if (cursor_on) ShowCursorRow(address_counter);
}

void CSt7920Controller::WriteDdramWord(uint32_t word) {
  std::array<uint32_t, kCellRows> rows{};
  // Words outside the three ranges leave DDRAM and the cell as they were.
  if (RenderWord(word, rows)) {
    ddram[address_counter] = word;
    shown_rows[address_counter] = rows;
    kept_rows[address_counter] = rows;
  }
  // Runs for words without a glyph too, as does the address step in WriteData. Shift and address
  // move the same way, so the cursor keeps its screen column while the text slides.
  if (shift_on_write) MoveDisplayShift(increment ? 1 : -1);
}

bool CSt7920Controller::RenderWord(uint32_t word, std::array<uint32_t, kCellRows>& rows) const {
  // User glyph words must be tested first, since they also lie below kLastAsciiWord; 0x0004 picks
  // glyph 2, CGRAM words 32 to 47. Words 0x7F80 to 0xA19F and from 0xF800 up give false and leave
  // rows untouched.
  if (word == 0x0000 || word == 0x0002 || word == 0x0004 || word == 0x0006) {
    std::copy_n(cgram.begin() + (word >> 1) * kCellRows, kCellRows, rows.begin());
  } else if (word <= kLastAsciiWord) {
    uint8_t left[kAsciiGlyphBytes];
    uint8_t right[kAsciiGlyphBytes];
    ReadAsciiGlyph(left, word >> 8);
    ReadAsciiGlyph(right, word & 0xFF);
    for (int row = 0; row < kCellRows; ++row) rows[row] = (left[row] << 8) | right[row];
  } else if (word >= kFirstHanziWord && word <= kLastHanziWord) {
    uint8_t glyph[kHanziGlyphBytes];
    ReadHanziGlyph(glyph, word >> 8, word & 0xFF);
    for (int row = 0; row < kCellRows; ++row) {
      rows[row] = (glyph[2 * row] << 8) | glyph[2 * row + 1];
    }
  } else {
    return false;
  }
  return true;
}

void CSt7920Controller::AdvanceAddress() { MoveAddress(increment); }

// Up: DDRAM and CGRAM wrap from 63 to 0. Down: DDRAM wraps from 0 to 63,
// CGRAM stays at 0. GDRAM does not move AC.
void CSt7920Controller::MoveAddress(bool up) {
  if (ram_select == kSelectGdram) return;
  if (up) {
    address_counter = (address_counter + 1) % kCellCount;
  } else if (ram_select == kSelectDdram) {
    address_counter = address_counter == 0 ? kCellCount - 1 : address_counter - 1;
  } else {
    address_counter = std::max(address_counter - 1, 0);
  }
}

void CSt7920Controller::MoveDisplayShift(int32_t direction) {
  // The mask also wraps downwards: -1 & 0x7F is 127. As 128 is a multiple of the 16 cells the
  // panel cycles through, the picture passes the wrap without a jump.
  display_shift = (display_shift + direction) & kShiftMask;
}

void CSt7920Controller::RefreshCell(int32_t cell) { shown_rows[cell] = kept_rows[cell]; }

void CSt7920Controller::ShowCursorRow(int32_t cell) { shown_rows[cell][kCursorRow] = kAllDots; }

void CSt7920Controller::ReadAsciiGlyph(uint8_t glyph[16], uint32_t code) const {
  ascii_font_.Read(static_cast<int64_t>(code) * kAsciiGlyphBytes, glyph, kAsciiGlyphBytes);
}

// Words from 0xA1A0 reach one glyph before the file's start (a blank glyph).
void CSt7920Controller::ReadHanziGlyph(uint8_t glyph[32], uint32_t hi, uint32_t lo) const {
  // Widened to signed 64 bits before the subtraction, as 0xA1A0 gives -1, which unsigned
  // arithmetic would turn into a huge index. 0xB0A1 gives 1410, byte offset 45120.
  const int64_t index = static_cast<int64_t>(hi) * 94 + lo - kHanziBase;
  hanzi_font_.Read(index * kHanziGlyphBytes, glyph, kHanziGlyphBytes);
}

void CSt7920Controller::BlinkStep() {
  // Without blink each step repaints the cursor, which brings it back after a cursor move. With
  // blink the steps alternate between the bare glyph, without cursor row, and a dark block.
  if (!blink) {
    RefreshCell(address_counter);
    if (cursor_on) ShowCursorRow(address_counter);
  } else if (blink_phase) {
    blink_phase = 0;
    auto& rows = shown_rows[address_counter];
    std::fill_n(rows.begin(), kCursorRow, kAllDots);
    rows[kCursorRow] = cursor_on ? kAllDots : 0;
  } else {
    blink_phase = 1;
    RefreshCell(address_counter);
  }
}

void CSt7920Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "ST7920F");
  models::AddHeadingRow(table, "组1");
  // A DDRAM address is shown as the instruction byte that sets it: cell 5 appears as 0x85.
  const int32_t shown_address =
      ram_select == kSelectDdram ? address_counter + 0x80 : address_counter;
  models::AddItemRow(table, 1, "AC", platform::FormatC("0x%X", shown_address),
                     "ST7920内部DDRAM与CGRAM地址计数器（Address Count），前者计数值与光标位置对应");
  models::AddItemRow(table, 2, "X", platform::FormatC("%d", gdram_x),
                     "GDRAM的水平地址计数器（范围0～15）");
  models::AddItemRow(table, 3, "Y", platform::FormatC("%d", gdram_y),
                     "GDRAM的垂直地址计数器（范围0～63）");
  models::AddItemRow(table, 4, "Z", platform::FormatC("%d", scroll_start),
                     "GDRAM卷屏起始地址（范围0～63）");
  models::AddItemRow(table, 5, "R1R0", platform::FormatC("%d", reverse_line),
                     "选择反白显示的行（范围0～3），是否处于反白显示状态取决于REV位");
  models::AddHeadingRow(table, "组2");
  const int32_t id = AddModeFlagRows(table, 6);
  models::AddFlagRows(
      table, id,
      {{"RE", extended, "指令集选择，0为基本，1为扩展"},
       {"G", graphic_on, "是否开启图形显示，0为关闭，1为开启"},
       {"SR", scroll_select,
        "卷屏地址或CGRAM选择，因为这两条指令是相同的，所以用SR位来区分，0为CGRAM选择，1为设置卷屏地"
        "址"},
       {"REV", reverse, "是否处于反白显示状态，0为正常显示，1为反白显示，具体行由R1R0指定"},
       {"BF", busy, models::lcd_flag_text::kBusy}});
}

void CSt7920Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "ST7920F");
  // One id runs through all three RAMs: 1000 to 1063 for DDRAM, 1064 to 1127 for CGRAM, 1128 to
  // 2151 for GDRAM. Changing a size or the order moves the ids that follow.
  int32_t id = 1000;
  models::AddHeadingRow(table, "DDRAM(地址:数据)");
  for (int cell = 0; cell < kCellCount; ++cell) {
    models::AddItemRow(table, id++, platform::FormatC("0x%02X", 0x80 + cell),
                       platform::FormatC("0x%04X", ddram[cell]),
                       platform::FormatC("DDRAM地址0x%02X中存储的字模地址", 0x80 + cell));
  }
  for (int glyph = 0; glyph < kCgramWords / kCellRows; ++glyph) {
    models::AddHeadingRow(table, "CGRAM(地址:数据)");
    for (int row = 0; row < kCellRows; ++row) {
      const int address = glyph * kCellRows + row;
      models::AddItemRow(table, id++, platform::FormatC("0x%02X", address),
                         platform::FormatC("0x%04X", cgram[address]),
                         platform::FormatC("CGRAM字模地址为0x%04X", 2 * glyph));
    }
  }
  for (int y = 0; y < kGdramRows; ++y) {
    models::AddHeadingRow(table, platform::FormatC("PAGE%02d(列地址:数据)", y));
    for (int x = 0; x < kGdramWords; ++x) {
      models::AddItemRow(table, id++, platform::FormatC("0x%01X", x),
                         platform::FormatC("0x%04X", GdramWord(y, x)),
                         "GDRAM地址中存储的16位字模数据");
    }
  }
}

void CSt7920Controller::BuildInstructionTable(models::ModelTable& table) const {
  // A null code suits only the basic instructions, whose number is one more than their class bit's
  // position: Set DDRAM Address, 8, gives 1 << 7 = 0x80. The extended ones must spell theirs out.
  struct Entry {
    const char* code;  // nullptr: the instruction's class bit as "%02X+"
    int instruction;
  };
  // The basic set's codes are classified by their highest set bit.
  const models::InstructionGroup<Entry> groups[] = {
      {models::kImplemented,
       {{"01", kDisplayClear},
        {nullptr, kReturnHome},
        {nullptr, kEntryModeSet},
        {nullptr, kDisplayControl},
        {nullptr, kCursorDisplayControl},
        {nullptr, kFunctionSet},
        {nullptr, kSetCgramAddress},
        {nullptr, kSetDdramAddress},
        {"01", kStandby},
        {"02+", kScrollOrRamSelect},
        {"04+", kReverse},
        {"20+", kExtendedFunctionSet},
        {"40+", kSetScrollAddress},
        {"80+", kSetGdramAddress}}},
      {"ST7920F", {}},
      {models::kNotImplemented, {{"-", 9}}},
  };
  models::AddInstructionTable(table, "ST7920F", 1001, groups, [](const Entry& entry) {
    const InstructionText& text = kInstructionTexts[entry.instruction - 1];
    return models::InstructionRow{
        entry.code != nullptr ? entry.code
                              : models::InstructionCode(models::CodeForm::kGroup,
                                                        1u << (entry.instruction - 1)),
        text.chinese_name, text.description, text.mnemonic};
  });
}
