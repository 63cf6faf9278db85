/*
 * Drives the HD44780 controller model with records, each a type, a value and an ID-mode flag, and
 * checks the state they leave behind. An instruction changes flags, the address counter or the
 * selected RAM; a data byte goes to that RAM at the address counter, which then moves on. Writing
 * to DDRAM also renders the character into the dot rows of its cell, and the cursor is drawn into
 * the same rows. Many tests run a list of cases on one controller, so each case first sets the
 * state it relies on. The last tests check the tables built for display, whose texts are stored as
 * GBK.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "models/LCD/Hd44780Panel/hd44780_controller.h"
#include "platform/text_convert.h"

namespace {

using Rows = std::array<uint32_t, 10>;

// Same indexing as the table itself, ten rows per code. It does not cover characters defined in
// CGRAM.
Rows RomGlyph(uint32_t code) {
  Rows rows{};
  for (int row = 0; row < 10; ++row) rows[row] = kHd44780Cgrom[code * 10 + row];
  return rows;
}

// The texts are wide here and GBK in the table, so ExpectRow converts the table's side before
// comparing.
struct ExpectedRow {
  int32_t id;
  const wchar_t* name;
  const wchar_t* value;
  const wchar_t* description;
};

void ExpectRow(const models::ModelTableRow& row, const ExpectedRow& expected) {
  EXPECT_EQ(row.id, expected.id);
  EXPECT_EQ(platform::GbkToWide(row.name), expected.name);
  EXPECT_EQ(platform::GbkToWide(row.value), expected.value);
  EXPECT_EQ(platform::GbkToWide(row.description), expected.description);
}

// The size is asserted first because the loop indexes both lists. The trace adds the row number to
// a failure, which the shared ExpectRow could not show by itself.
void ExpectTable(const models::ModelTable& table, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(table.size(), expected.size());
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectRow(table[i], expected[i]);
  }
}

class Hd44780 : public ::testing::Test {
 protected:
  // The reference appears as the 【LCD1】 prefix of the log lines.
  Hd44780() { core.reference = "LCD1"; }

  // The last argument is the ID mode. With 0 the type alone decides: 0 is an instruction and 1 is
  // data.
  void Instruction(uint32_t byte) { core.ProcessRecord(0, byte, 0); }
  void Data(uint32_t byte) { core.ProcessRecord(1, byte, 0); }
  void Text(std::string_view text) {
    for (char c : text) Data(static_cast<unsigned char>(c));
  }
  std::wstring Log() const { return platform::GbkToWide(core.log_line); }
  // Row 8 of a cell holds the cursor line, 0xFF where the cursor is drawn and 0 elsewhere, so the
  // tests need not compare the whole cell.
  uint32_t CursorRow(int cell) const { return core.cell_rows[cell][8]; }

  CHd44780Controller core;
};

TEST_F(Hd44780, ResetStartsWithTheDisplayOffAndTheStartTextRendered) {
  EXPECT_EQ(core.address_counter, 0);
  EXPECT_EQ(core.cursor_cell, 0);
  EXPECT_EQ(core.display_on, 0);
  EXPECT_EQ(core.increment, 1);
  EXPECT_EQ(core.data_length_8, 1);
  EXPECT_EQ(core.two_lines, 0);
  EXPECT_EQ(core.last_instruction_class, -1);
  EXPECT_EQ(core.ram_select, CHd44780Controller::kSelectDdram);
  EXPECT_EQ(core.next_record_kind, CHd44780Controller::kDataRecord);
  // The cells are already rendered while the display is still off, so turning it on has nothing to
  // redraw.
  for (int cell = 0; cell < 80; ++cell) {
    EXPECT_EQ(core.cell_rows[cell], RomGlyph(core.ddram[cell])) << cell;
  }

  Instruction(0x0C);
  EXPECT_EQ(core.display_on, 1);
  EXPECT_EQ(core.cell_rows[0], RomGlyph(core.ddram[0])) << "turning D on keeps the start text";
}

// The standard 8-bit initialisation of the controller's datasheet, then text.
TEST_F(Hd44780, DatasheetInitialisationThenTextFillsTheFirstLine) {
  // 0x38 selects 8 bits and two lines, 0x08 turns the display off, 0x01 clears it, 0x06 makes the
  // address count up and 0x0C turns the display on without a cursor.
  for (uint32_t byte : {0x38, 0x38, 0x38, 0x38, 0x08, 0x01, 0x06, 0x0C}) Instruction(byte);
  Text("Hello, World!");

  const std::string_view text = "Hello, World!";
  for (size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(core.ddram[i], static_cast<uint32_t>(text[i])) << i;
    EXPECT_EQ(core.cell_rows[i], RomGlyph(core.ddram[i])) << i;
  }
  // The text has 13 characters, so cell 13 is the first one after it and still holds the blank
  // that the clear wrote.
  EXPECT_EQ(core.ddram[13], 0x20u);
  EXPECT_EQ(core.address_counter, 13);
  EXPECT_EQ(core.two_lines, 1);
  EXPECT_EQ(core.display_on, 1);
  EXPECT_EQ(core.cursor_on, 0);
  EXPECT_EQ(CursorRow(13), 0u);
}

struct LogCase {
  uint32_t byte;
  int32_t instruction_class;
  const wchar_t* line;
};

// The highest set bit alone picks the class and the lower bits are its parameters: 0x07 is class 4
// and 0x7F is class 64. Zero has no set bit and gives -1.
TEST_F(Hd44780, InstructionsAreClassifiedByTheirHighestSetBitAndLogged) {
  const LogCase cases[] = {
      {0x00, -1, L"【LCD1】【0x00】无效指令（Invalid Command）"},
      {0x01, 1,
       L"【LCD1】【0x01】清屏(Clears Entire display and Sets DDRAM Address 0 in Address Counter)"},
      {0x03, 2,
       L"【LCD1】【0x03】归位(Sets DDRAM address 0 in Address Counter, Also returns display from "
       L"being Shifted to original position. DDRAM contents remain unchanged)"},
      {0x07, 4,
       L"【LCD1】【0x07】输入模式设置(Sets Cursor Move Direction and specifies display shift. These "
       L"operations are performed during data write and read)"},
      {0x0C, 8,
       L"【LCD1】【0x0C】显示开关控制(Sets Entire Display on/off(D), currsor on/off(C), and "
       L"blinking of cursor position character(B))"},
      {0x1C, 16,
       L"【LCD1】【0x1C】移动光标或屏幕(Moves cursor and shifts display without changing DDRAM "
       L"contents)"},
      {0x38, 32,
       L"【LCD1】【0x38】功能设置(Sets interfac data Length(DL), number of display lines(N), and "
       L"character font(F))"},
      {0x7F, 64,
       L"【LCD1】【0x7F】设置CGRAM地址(Sets CGRAM address. CGRAM data is sent and received after "
       L"this setting.)"},
      {0xFF, 128,
       L"【LCD1】【0xFF】设置DDRAM地址(Sets DDRAM address. DDRAM data is sent and received after "
       L"this setting)"},
  };
  for (const LogCase& c : cases) {
    Instruction(c.byte);
    EXPECT_EQ(core.last_instruction_class, c.instruction_class) << std::hex << c.byte;
    EXPECT_EQ(Log(), c.line);
  }
}

TEST_F(Hd44780, ZeroInstructionChangesNothing) {
  Instruction(0x0F);
  Data('x');
  // A full copy of the controller, taken after flags, a cell and the address have left their reset
  // values, so that an unwanted reset would show.
  const CHd44780Controller before = core;
  Instruction(0x00);
  EXPECT_EQ(core.address_counter, before.address_counter);
  EXPECT_EQ(core.cell_rows, before.cell_rows);
  EXPECT_EQ(core.ddram, before.ddram);
  EXPECT_EQ(core.blink, before.blink);
}

// Data goes to DDRAM until 0x40 to 0x7F selects CGRAM; the log line names the RAM that was
// selected when the byte came.
TEST_F(Hd44780, DataWritesAreLoggedByTheSelectedRam) {
  Data(0x41);
  EXPECT_EQ(Log(), L"【LCD1】【0x41】写入数据到DDRAM（Write Data to DDRAM）");
  Instruction(0x40);
  Data(0x1F);
  EXPECT_EQ(Log(), L"【LCD1】【0x1F】写入数据到CGRAM（Write Data to CGRAM）");
}

// Brings the controller into a state where each later check can fail: decrement, a shifted
// display, address 5 and CGRAM selected. Clear resets all of these but keeps shift on write and
// the display and cursor flags.
TEST_F(Hd44780, ClearDisplayBlanksEverythingAndKeepsShiftOnWrite) {
  Instruction(0x0E);  // display and cursor on
  Instruction(0x05);  // decrement, shift on write
  Instruction(0x85);
  Data('x');
  Instruction(0x48);  // CGRAM selected
  Instruction(0x01);

  EXPECT_EQ(core.address_counter, 0);
  EXPECT_EQ(core.display_shift, 0);
  EXPECT_EQ(core.increment, 1);
  EXPECT_EQ(core.shift_on_write, 1);
  EXPECT_EQ(core.display_on, 1);
  EXPECT_EQ(core.cursor_on, 1);
  EXPECT_EQ(core.ram_select, CHd44780Controller::kSelectDdram);
  for (int cell = 0; cell < 80; ++cell) {
    EXPECT_EQ(core.ddram[cell], 0x20u);
    Rows expected{};
    // The cursor is on and the address is back at 0, so cell 0 alone keeps a cursor line over its
    // blank glyph.
    if (cell == 0) expected[8] = 0xFF;
    EXPECT_EQ(core.cell_rows[cell], expected) << cell;
  }
}

TEST_F(Hd44780, ReturnHomeResetsAddressAndShiftAndKeepsDdram) {
  Instruction(0x86);
  // Two shifts left give display_shift 2, so the zero expected below is a real reset.
  Instruction(0x18);
  Instruction(0x18);
  const auto ddram = core.ddram;
  Instruction(0x02);
  EXPECT_EQ(core.address_counter, 0);
  EXPECT_EQ(core.cursor_cell, 0);
  EXPECT_EQ(core.display_shift, 0);
  EXPECT_EQ(core.ddram, ddram);
}

// Bit 0 is shift on write and bit 1 the direction, so 0x05 shifts and counts down.
TEST_F(Hd44780, EntryModeSetsShiftAndDirection) {
  const struct {
    uint32_t byte;
    int32_t shift_on_write, increment;
  } cases[] = {{0x04, 0, 0}, {0x05, 1, 0}, {0x06, 0, 1}, {0x07, 1, 1}};
  for (const auto& c : cases) {
    Instruction(c.byte);
    EXPECT_EQ(core.shift_on_write, c.shift_on_write) << std::hex << c.byte;
    EXPECT_EQ(core.increment, c.increment) << std::hex << c.byte;
  }
}

// Bits 2, 1 and 0 are display, cursor and blink. The cursor line depends on the cursor bit alone:
// 0x0A draws it with the display off, and 0x09 with blink but no cursor leaves it empty.
TEST_F(Hd44780, DisplayControlSetsFlagsAndTheCursorRow) {
  Instruction(0x83);
  const struct {
    uint32_t byte;
    int32_t display, cursor, blink;
    uint32_t cursor_row;
  } cases[] = {{0x0F, 1, 1, 1, 0xFF}, {0x0C, 1, 0, 0, 0x00}, {0x0A, 0, 1, 0, 0xFF},
               {0x09, 0, 0, 1, 0x00}};
  for (const auto& c : cases) {
    Instruction(c.byte);
    EXPECT_EQ(core.display_on, c.display) << std::hex << c.byte;
    EXPECT_EQ(core.cursor_on, c.cursor) << std::hex << c.byte;
    EXPECT_EQ(core.blink, c.blink) << std::hex << c.byte;
    EXPECT_EQ(CursorRow(3), c.cursor_row) << std::hex << c.byte;
  }
}

// Bits 4, 3 and 2 are the data length, the line count and the font, so 0x24 sets the font bit
// alone.
TEST_F(Hd44780, FunctionSetStoresDataLengthLinesAndFont) {
  const struct {
    uint32_t byte;
    int32_t dl, n, f;
  } cases[] = {{0x38, 1, 1, 0}, {0x24, 0, 0, 1}, {0x30, 1, 0, 0}, {0x2C, 0, 1, 1}};
  for (const auto& c : cases) {
    Instruction(c.byte);
    EXPECT_EQ(core.data_length_8, c.dl) << std::hex << c.byte;
    EXPECT_EQ(core.two_lines, c.n) << std::hex << c.byte;
    EXPECT_EQ(core.font_5x10, c.f) << std::hex << c.byte;
  }
}

// With two lines, 0x00 to 0x27 are cells 0 to 39 and 0x40 to 0x67 are cells 40 to 79, so 0xE7
// gives 0x67 - 0x40 + 40 = 79. With one line the address is the cell, up to 79. Other addresses
// leave the counter where it was.
TEST_F(Hd44780, SetDdramAddressMapsLinesAndIgnoresAddressesOutsideThem) {
  const struct {
    uint32_t function_set;
    uint32_t byte;
    int32_t cell;  // from cell 5
  } cases[] = {
      {0x38, 0x80, 0},  {0x38, 0xA7, 39}, {0x38, 0xA8, 5},  {0x38, 0xBF, 5},
      {0x38, 0xC0, 40}, {0x38, 0xE7, 79}, {0x38, 0xE8, 5},  {0x38, 0xFF, 5},
      {0x30, 0x80, 0},  {0x30, 0xC0, 64}, {0x30, 0xCF, 79}, {0x30, 0xD0, 5},
  };
  for (const auto& c : cases) {
    Instruction(c.function_set);
    Instruction(0x0E);
    // Parks the address at cell 5 before each case, so an ignored address shows as 5.
    Instruction(0x85);
    Instruction(c.byte);
    EXPECT_EQ(core.address_counter, c.cell) << std::hex << c.function_set << " " << c.byte;
    EXPECT_EQ(core.cursor_cell, c.cell);
    // The class is recorded even when the address itself is ignored.
    EXPECT_EQ(core.last_instruction_class, 0x80);
    EXPECT_EQ(CursorRow(c.cell), 0xFFu);
    // For an ignored address the cursor is still on cell 5, so its line must not be expected
    // empty.
    if (c.cell != 5) {
      EXPECT_EQ(CursorRow(5), 0u);
    }
  }
}

// A written character moves AC within its line; the 41st character of a line
// lands at the start of the same line.
TEST_F(Hd44780, WritesWrapTheAddressWithinTheLine) {
  // The controller is still in one-line mode after reset, so 0x80 + 79 reaches cell 79 directly.
  // The counter wraps at 39 and 79 all the same: counting up, 39 goes to 0 and 79 to 40; counting
  // down, 0 goes to 39 and 40 to 79.
  const struct {
    uint32_t entry_mode;
    uint32_t address;
    int32_t next;
  } cases[] = {
      {0x06, 0x80 + 39, 0}, {0x06, 0x80 + 79, 40}, {0x06, 0x80 + 10, 11},
      {0x04, 0x80 + 0, 39}, {0x04, 0x80 + 40, 79}, {0x04, 0x80 + 10, 9},
  };
  for (const auto& c : cases) {
    Instruction(c.entry_mode);
    Instruction(c.address);
    Data('*');
    EXPECT_EQ(core.address_counter, c.next) << std::hex << c.address;
    EXPECT_EQ(core.cursor_cell, c.next);
  }
}

TEST_F(Hd44780, FortyFirstCharacterOfATwoLineDisplayOverwritesColumnZero) {
  Instruction(0x38);
  Instruction(0x80);
  // The 40th character fills cell 39 and takes the counter back to 0, so the X lands on cell 0 and
  // leaves the counter at 1. Cell 40 keeps its '0' from the start text.
  Text("0123456789012345678901234567890123456789X");
  EXPECT_EQ(core.ddram[0], static_cast<uint32_t>('X'));
  EXPECT_EQ(core.ddram[40], static_cast<uint32_t>('0')) << "second line untouched";
  EXPECT_EQ(core.address_counter, 1);
}

// Unlike a write, a cursor shift runs through all 80 cells without regard to lines: 39 goes right
// to 40 and 40 left to 39. At 0 and 79 it stops and does not wrap. Bit 2 is the direction, so 0x14
// goes right and 0x10 left.
TEST_F(Hd44780, CursorShiftStopsAtTheEndsOfDdram) {
  const struct {
    uint32_t address;
    uint32_t shift;
    int32_t next;
  } cases[] = {
      {0x80 + 79, 0x14, 79}, {0x80 + 39, 0x14, 40}, {0x80 + 0, 0x10, 0}, {0x80 + 40, 0x10, 39},
  };
  for (const auto& c : cases) {
    Instruction(c.address);
    Instruction(c.shift);
    EXPECT_EQ(core.address_counter, c.next) << std::hex << c.address << " " << c.shift;
    EXPECT_EQ(core.shift_display, 0);
    EXPECT_EQ(core.shift_right, c.shift == 0x14 ? 1 : 0);
  }
}

// The old cell must lose its cursor line as the new one gains it.
TEST_F(Hd44780, CursorShiftMovesTheCursorRow) {
  Instruction(0x0E);
  Instruction(0x14);
  EXPECT_EQ(CursorRow(0), 0u);
  EXPECT_EQ(CursorRow(1), 0xFFu);
  EXPECT_EQ(core.cursor_cell, 1);
}

// A shift left counts up and a shift right counts down, with 40 positions for two lines and 80 for
// one. From 0, one step right therefore gives 39 or 79, and 40 or 80 steps left come back to 0.
TEST_F(Hd44780, DisplayShiftWrapsAtTheLineLength) {
  const struct {
    uint32_t function_set;
    uint32_t shift;
    int count;
    int32_t display_shift;
  } cases[] = {
      {0x38, 0x1C, 1, 39}, {0x38, 0x18, 39, 39}, {0x38, 0x18, 40, 0},
      {0x30, 0x1C, 1, 79}, {0x30, 0x18, 79, 79}, {0x30, 0x18, 80, 0},
  };
  for (const auto& c : cases) {
    Instruction(c.function_set);
    // Return home brings the shift of the case before back to 0.
    Instruction(0x02);
    Instruction(0x85);
    // Display shifts change the offset alone; the rendered cells and the address counter must stay
    // as they are.
    const auto cells = core.cell_rows;
    for (int i = 0; i < c.count; ++i) Instruction(c.shift);
    EXPECT_EQ(core.display_shift, c.display_shift)
        << std::hex << c.function_set << " " << c.shift << " x" << std::dec << c.count;
    EXPECT_EQ(core.shift_display, 1);
    EXPECT_EQ(core.address_counter, 5);
    EXPECT_EQ(core.cell_rows, cells);
  }
}

// A shift reached with one-line addressing stays past column 39 after N is
// set: each direction wraps only at its own end, so a step left counts down
// from there (the panel shows the shift modulo 40).
TEST_F(Hd44780, AShiftBeyondTheLineAfterNIsSetWrapsOnlyGoingRight) {
  // From 69, a step down gives 68, as counting down wraps only at 0. A step up would give 70,
  // which is past 39, and so gives 0. Writes with shift on write follow the same two rules.
  const struct {
    uint32_t instruction;  // after 0x30, 69 shifts left (0x18), 0x38
    uint32_t data;         // written after it when not 0
    int32_t display_shift;
  } cases[] = {
      {0x1C, 0, 68},    // display shift right
      {0x18, 0, 0},     // display shift left, past 39
      {0x05, 's', 68},  // decrement with shift on write
      {0x07, 's', 0},   // increment with shift on write
  };
  for (const auto& c : cases) {
    Instruction(0x30);
    Instruction(0x02);
    for (int i = 0; i < 69; ++i) Instruction(0x18);
    Instruction(0x38);
    // The starting point must be exact, or the results below would say nothing about the wrap.
    ASSERT_EQ(core.display_shift, 69);
    Instruction(c.instruction);
    if (c.data) Data(c.data);
    EXPECT_EQ(core.display_shift, c.display_shift) << std::hex << c.instruction;
  }
}

// Counting up moves the shift up by one per write and counting down moves it down, wrapping at 40
// or 80 like the shift instructions. 40 writes with two lines therefore return to 0.
TEST_F(Hd44780, ShiftOnWriteMovesTheDisplayWithTheCursor) {
  const struct {
    uint32_t function_set;
    uint32_t entry_mode;
    int writes;
    int32_t display_shift;
  } cases[] = {
      {0x38, 0x07, 1, 1}, {0x38, 0x07, 40, 0}, {0x38, 0x05, 1, 39},
      {0x30, 0x07, 80, 0}, {0x30, 0x05, 1, 79},
  };
  for (const auto& c : cases) {
    Instruction(c.function_set);
    Instruction(0x02);
    Instruction(c.entry_mode);
    for (int i = 0; i < c.writes; ++i) Data('s');
    EXPECT_EQ(core.display_shift, c.display_shift)
        << std::hex << c.function_set << " " << c.entry_mode << " x" << std::dec << c.writes;
  }
}

TEST_F(Hd44780, CursorRowFollowsTheAddressOnWrites) {
  Instruction(0x0E);
  Data('a');
  Data('b');
  EXPECT_EQ(CursorRow(0), 0u);
  EXPECT_EQ(CursorRow(1), 0u);
  EXPECT_EQ(CursorRow(2), 0xFFu);
  EXPECT_EQ(core.cursor_cell, 2);
}

// The low six bits of the instruction are the CGRAM address, eight rows to a slot: 0x48 is address
// 8, slot 1 row 0. Eight writes take the counter to 16, and from address 63, slot 7 row 7, it
// wraps to 0.
TEST_F(Hd44780, CgramRowsAreWrittenByAddressAndWrapAt64) {
  Instruction(0x0E);
  Instruction(0x48);  // slot 1, row 0
  EXPECT_EQ(core.address_counter, 8);
  EXPECT_EQ(CursorRow(8), 0xFFu) << "the cursor marks the cell of the CGRAM address";
  for (uint32_t row : {0x01, 0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0xE2}) Data(row);
  EXPECT_EQ(core.cgram[1][0], 0x01u);
  EXPECT_EQ(core.cgram[1][4], 0x10u);
  EXPECT_EQ(core.cgram[1][7], 0xE2u) << "all eight bits are kept";
  EXPECT_EQ(core.address_counter, 16);

  Instruction(0x7F);
  Data(0x15);
  EXPECT_EQ(core.cgram[7][7], 0x15u);
  EXPECT_EQ(core.address_counter, 0);
}

// 0x58 is address 24, so slot 3. Code 0x0B is 3 + 8 and shows the same slot as code 3.
TEST_F(Hd44780, CodesEightToFifteenRepeatTheCgramGlyphs) {
  Instruction(0x58);  // slot 3
  const std::array<uint32_t, 8> glyph = {0x1F, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x1F, 0x00};
  for (uint32_t row : glyph) Data(row);
  Instruction(0x80);
  Data(0x03);
  Data(0x0B);
  for (int cell : {0, 1}) {
    for (int row = 0; row < 8; ++row) EXPECT_EQ(core.cell_rows[cell][row], glyph[row]) << cell;
  }
}

// A cell is rendered when its character is written. Changing the CGRAM slot afterwards does not
// redraw it, so the cell keeps 0x1F while the slot already holds 0x01.
TEST_F(Hd44780, LaterCgramWritesLeaveWrittenCellsAlone) {
  Instruction(0x40);
  Data(0x1F);
  Instruction(0x80);
  Data(0x00);
  Instruction(0x40);
  Data(0x01);
  EXPECT_EQ(core.cgram[0][0], 0x01u);
  EXPECT_EQ(core.cell_rows[0][0], 0x1Fu);
}

// In ID mode the record's type is ignored: 0xFE announces an instruction, the byte after it is
// taken as one, and then data follows again. The prefix itself writes nothing and leaves the
// address alone.
TEST_F(Hd44780, IdModePrefixMakesTheNextByteAnInstruction) {
  const std::array<uint32_t, 80> start = core.ddram;
  core.ProcessRecord(1, 0xFE, 1);
  EXPECT_EQ(Log(), L"【LCD1】【0xFE】指令前导码（ID Mode）");
  EXPECT_EQ(core.next_record_kind, CHd44780Controller::kInstructionRecord);
  EXPECT_EQ(core.ddram, start);
  EXPECT_EQ(core.address_counter, 0);

  core.ProcessRecord(1, 0xFE, 1);  // a second prefix is again a prefix
  EXPECT_EQ(Log(), L"【LCD1】【0xFE】指令前导码（ID Mode）");
  core.ProcessRecord(1, 0x01, 1);  // an instruction whatever its type
  // The start text is gone from cell 5, so 0x01 ran as a clear although its type was 1.
  EXPECT_EQ(core.ddram[5], 0x20u);
  EXPECT_EQ(core.next_record_kind, CHd44780Controller::kDataRecord);
  core.ProcessRecord(0, 0x41, 1);  // data again whatever its type
  EXPECT_EQ(core.ddram[0], 0x41u);
}

// Without ID mode 0xFE is an ordinary character and is stored. Type 2 runs as an instruction, so
// here 0x01 clears the display.
TEST_F(Hd44780, WithoutIdModeTypeOneIsDataAndEveryOtherTypeAnInstruction) {
  core.ProcessRecord(1, 0xFE, 0);
  EXPECT_EQ(core.ddram[0], 0xFEu);
  EXPECT_EQ(Log(), L"【LCD1】【0xFE】写入数据到DDRAM（Write Data to DDRAM）");
  core.ProcessRecord(2, 0x01, 0);
  EXPECT_EQ(core.last_instruction_class, 1);
  EXPECT_EQ(core.ddram[0], 0x20u);
}

TEST_F(Hd44780, OnlyTheLowEightBitsOfTheValueCount) {
  core.ProcessRecord(1, 0x1241, 0);
  EXPECT_EQ(core.ddram[0], 0x41u);
  EXPECT_EQ(Log(), L"【LCD1】【0x41】写入数据到DDRAM（Write Data to DDRAM）");
  // The value is wider than 32 bits; its low byte is 0x01, the clear instruction.
  core.ProcessRecord(0, 0x7FFFFFFF00000101LL, 0);
  EXPECT_EQ(core.last_instruction_class, 1);
}

TEST_F(Hd44780, BlinkAlternatesTheBlockWithTheCharacter) {
  Instruction(0x0F);
  Instruction(0x83);
  // Cursor and blink are both on, so this copy includes the cursor line in row 8.
  const Rows character = core.cell_rows[3];
  Rows plain = character;  // the character without the cursor row
  plain[8] = 0;

  core.BlinkStep();  // phase 0 -> 1: the character shows
  EXPECT_EQ(core.blink_phase, 1);
  EXPECT_EQ(core.cell_rows[3], plain);

  core.BlinkStep();  // phase 1 -> 0: the block shows
  EXPECT_EQ(core.blink_phase, 0);
  // Rows 0 to 6 and the cursor row 8 are filled; rows 7 and 9 stay empty.
  const Rows block = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x00};
  EXPECT_EQ(core.cell_rows[3], block);

  core.BlinkStep();
  EXPECT_EQ(core.cell_rows[3], plain);

  // Brings back the block, so that blink is turned off at the moment when the character is hidden.
  // The next step must then restore the character together with its cursor line.
  core.BlinkStep();
  Instruction(0x0E);  // blink off while the block shows
  core.BlinkStep();
  EXPECT_EQ(core.cell_rows[3], character);
}

TEST_F(Hd44780, RegisterTableListsTheRegistersInOrder) {
  Instruction(0x38);
  Instruction(0x0D);
  Instruction(0xC2);
  models::ModelTable table;
  core.BuildRegisterTable(table);

  // Id -1 marks the title row and -2 a group row; both have empty value and description texts.
  // Registers have positive ids.
  ExpectTable(table, {
      {-1, L"HD44780", L"", L""},
      {-2, L"组1", L"", L""},
      {1, L"AC", L"0x2A",
       L"HD44780U内部DDRAM与CGRAM地址计数器（Address Count），前者计数值与光标位置对应"},
      {-2, L"组2", L"", L""},
      {2, L"I/D", L"1", L"地址计数器自加或自减控制位，0为自减，1为自加"},
      {3, L"S", L"0", L"往DDRAM中写入数据时是否进行屏移(Shift Count)的控制位，0为关闭，1为开启"},
      {4, L"D", L"1", L"显示开关标记位，0为关闭，1为开启"},
      {5, L"C", L"0", L"光标显示开关标记位，0为关闭，1为开启"},
      {6, L"B", L"1", L"光标闪烁（Cursor Blink）标记位，0为关闭，1为开启"},
      {7, L"S/C", L"0", L"光标与屏移标记位，与R/L位配合，0为光标移动，1为屏移"},
      {8, L"R/L", L"0", L"光标与屏移方向标记位，与S/C位配合，0为左移，1为右移"},
      {9, L"DL", L"1", L"总线数据长度标记位，0为4位，1为8位"},
      {10, L"N", L"1", L"显示行数量标记位，0为1行，1为2行"},
      {11, L"F", L"0", L"字体（Font）选择标记位，0为5x8，1为5x10"},
      {12, L"BF", L"0", L"忙状态标记位(Busy Flag)，0为空闲，1为忙碌"},
  });
}

TEST_F(Hd44780, MemoryTableListsBothDdramLinesThenSixteenCgramSlots) {
  Instruction(0x38);
  Instruction(0xC1);
  Data('Z');
  Instruction(0x48);
  Data(0x15);
  models::ModelTable table;
  core.BuildMemoryTable(table);

  // One title, two DDRAM groups of a heading and 40 cells, and 16 CGRAM groups of a heading and 8
  // rows: 1 + 82 + 144 = 227 rows.
  ASSERT_EQ(table.size(), 1u + 2 * 41 + 16 * 9);
  std::vector<int32_t> item_ids;
  for (const auto& row : table) {
    if (row.id > 0) item_ids.push_back(row.id);
  }
  ASSERT_EQ(item_ids.size(), 208u);
  // Headings take no id, so the 80 + 128 items run from 1001 to 1208 without a gap.
  for (size_t i = 0; i < item_ids.size(); ++i) EXPECT_EQ(item_ids[i], 1001 + int32_t(i));

  const struct {
    size_t index;
    ExpectedRow row;
  } samples[] = {
      {0, {-1, L"HD44780", L"", L""}},
      {1, {-2, L"DDRAM(地址:数据)", L"", L""}},
      {2, {1001, L"0x0", L"30", L"DDRAM地址0x00中存储的字模地址"}},
      {42, {-2, L"DDRAM(地址:数据)", L"", L""}},
      {44, {1042, L"0x41", L"5A", L"DDRAM地址0x41中存储的字模地址"}},
      {83, {-2, L"CGRAM(地址:数据)", L"", L""}},
      {84, {1081, L"00", L"00", L"CGRAM字模地址为0x00(5*8点阵)"}},
      {93, {1089, L"08", L"15", L"CGRAM字模地址为0x01(5*8点阵)"}},
      {226, {1208, L"7F", L"00", L"CGRAM字模地址为0x0F(5*8点阵)"}},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.index);
    ExpectRow(table[sample.index], sample.row);
  }
}

// The rows are grouped by how far an instruction is implemented and not by code, so 20+ comes
// after 80+. The ids run on across the groups, and the two read operations have a dash in place of
// a code.
TEST_F(Hd44780, InstructionTableGroupsByImplementation) {
  models::ModelTable table;
  core.BuildInstructionTable(table);

  ExpectTable(table, {
      {-1, L"HD44780", L"", L""},
      {-2, L"已实现（Hex）", L"", L""},
      {1001, L"01", L"清屏",
       L"Clears Entire display and Sets DDRAM Address 0 in Address Counter(Clear Display)"},
      {1002, L"02+", L"归位",
       L"Sets DDRAM address 0 in Address Counter, Also returns display from being Shifted to "
       L"original position. DDRAM contents remain unchanged(Return Home)"},
      {1003, L"04+", L"输入模式设置",
       L"Sets Cursor Move Direction and specifies display shift. These operations are performed "
       L"during data write and read(Entry Mode Set)"},
      {1004, L"08+", L"显示开关控制",
       L"Sets Entire Display on/off(D), currsor on/off(C), and blinking of cursor position "
       L"character(B)(Display On/Off Control)"},
      {1005, L"10+", L"移动光标或屏幕",
       L"Moves cursor and shifts display without changing DDRAM contents(Cursor or Display "
       L"Shift)"},
      {1006, L"40+", L"设置CGRAM地址",
       L"Sets CGRAM address. CGRAM data is sent and received after this setting.(Set CGRAM "
       L"Address)"},
      {1007, L"80+", L"设置DDRAM地址",
       L"Sets DDRAM address. DDRAM data is sent and received after this setting(Set DDRAM "
       L"Address)"},
      {-2, L"半实现（Hex）", L"", L""},
      {1008, L"20+", L"功能设置",
       L"Sets interfac data Length(DL), number of display lines(N), and character "
       L"font(F)(Function Set)"},
      {-2, L"未实现（Hex）", L"", L""},
      {1009, L"-", L"读取忙标记与地址",
       L"Read Busy flag(BF) indicating internal operation is being performed and reads Address "
       L"Counter Contents(Read Busy flag and Address)"},
      {1010, L"-", L"从CGRAM或DDRAM读取数据",
       L"Read data from CGRAM or DDRAM(Read data from CGRAM or DDRAM)"},
  });
}

}  // namespace
