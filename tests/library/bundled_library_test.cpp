// The symbol libraries the build makes from the models' symbol sources: each
// component is the one its model is drawn on.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/kestrolin_multi_symbol_doc.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_text.h"
#include "schematic/view_transform.h"
#include "library/library_sqlite.h"
#include "library_recording.h"
#include "library_test_support.h"
#include "platform/text_convert.h"
#include "schematic/draw_pin.h"
#include "tests/platform/config_dir.h"

namespace {

using library_test::RecordingHost;

// Both folders hang off KESTROLIN_BIN_DIR, which has to come in as a string literal from the
// build. The tests read what the build put there, so the libraries and models must be built before
// this program runs.
const std::filesystem::path kLibraryFolder = std::filesystem::path(KESTROLIN_BIN_DIR) / "library";
const std::filesystem::path kModelFolder = std::filesystem::path(KESTROLIN_BIN_DIR) / "model";

// These five numbers are compared directly with the PropAtt of a library's fields, so each must
// stay equal to the number the library stores for that kind. Renumbering them here alone fails the
// property checks.
constexpr int32_t kText = 0;
constexpr int32_t kDecimal = 1;
constexpr int32_t kBoolean = 2;
constexpr int32_t kColour = 3;
constexpr int32_t kFile = 4;

// What a model reads of its component, from the model's description.
struct ModelComponent {
  // The library's file name without folder or extension. Open joins it to kLibraryFolder, and the
  // last test gets the same form by taking the stem of a .lib file.
  const char* library;
  // Must equal the name of the first record in a name set, since Find compares with that record
  // alone. It is also the expected default of the component's Name field.
  const wchar_t* name;
  // The model's file name without an extension. The tests add ".dll" to it, the form the library
  // stores, also where the model on disk is a .so file.
  const wchar_t* model;
  // The pins as the model binds them: by name, or else by number.
  bool byName;
  // Order is free, as the test sorts both sides before comparing, but the number of entries
  // counts: a pin drawn twice has to be listed twice. An empty list states that the component's
  // first sheet has no pins at all.
  std::vector<std::wstring> pins;
  // The value kinds of properties 100, 101, ... as the model reads them.
  std::vector<int32_t> properties;
  // The highest graphic group the model draws.
  int groups;
};

// The segment digits' colours and their two choice words.
const std::vector<int32_t> kSegmentDigitProperties = {kColour, kColour, kColour, kColour,
                                                      kColour, kText,   kText};
// Shared by the two ShiftChainDigits rows. The table copies this vector and the one above while it
// is initialised, so both must stay defined before it: objects in one source file are constructed
// in the order they are written.
const std::vector<std::wstring> kShiftChainPins = {L"MR#", L"OE#", L"SH_CP", L"ST_CP", L"DS"};

// One row for each component under test; a model may stand in several rows, as ShiftChainDigits
// and DecoderMuxChip do. The order of the property kinds matters because the position gives the
// id: the sixth kind of LCD1602, kBoolean, belongs to property 105. The rows of "Interface" are
// also counted by the bus master test, so adding or removing one means changing the number there.
const ModelComponent kComponents[] = {
    {"LCD", L"LCD1602", L"Hd44780Panel", true,
     {L"RS", L"RW", L"E", L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"},
     {kColour, kColour, kColour, kColour, kColour, kBoolean}, 2},
    {"LCD", L"SED1565_12864", L"Sed1565Panel", true,
     {L"A0", L"R/W#", L"E", L"RES#", L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"},
     {kColour, kColour, kColour, kColour, kColour}, 2},
    {"LCD", L"PCD8544_8448", L"Pcd8544Panel", true, {L"SCE#", L"SCK", L"SDIN", L"D/C", L"RES#"},
     {kColour, kColour, kColour, kColour, kColour}, 2},
    {"LCD", L"ILI9341_240320", L"Ili9341Panel", true,
     {L"CS#", L"DC#/SCL", L"SDI/SDA", L"WR#/DC#", L"RES#", L"RD#", L"D0", L"D1", L"D2", L"D3",
      L"D4", L"D5", L"D6", L"D7"},
     {kDecimal, kDecimal, kFile, kText, kBoolean, kBoolean, kText}, 2},
    {"LCD", L"SSD1773_9664", L"Ssd1773Panel", true,
     {L"CS#", L"RS", L"WR#", L"DB0", L"DB1", L"DB2", L"DB3", L"DB4", L"DB5", L"DB6", L"DB7"},
     {kDecimal, kDecimal, kFile, kText}, 2},
    {"EPD", L"SSD1608_240320", L"Ssd1608Paper", true,
     {L"CS#", L"RES#", L"D/C#", L"R/W#", L"E/RD#", L"D0", L"D1", L"D2", L"D3", L"D4", L"D5",
      L"D6", L"D7", L"BS0", L"BS1", L"BS2"},
     {kDecimal, kDecimal, kFile, kColour, kColour, kColour, kText, kText, kText}, 2},
    {"OLED2", L"SSD1306_12864", L"Ssd1306Panel", true,
     {L"CS#", L"RES#", L"D/C#", L"R/W#", L"E/RD#", L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6",
      L"D7", L"BS0", L"BS1", L"BS2"},
     {kColour, kColour, kColour, kColour, kColour, kFile, kText, kDecimal}, 2},
    {"LCD", L"SED1520_14116", L"TwinSed1520PanelA", true,
     {L"A0", L"E1", L"E2", L"R/W#", L"RES#", L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"},
     {kColour, kColour, kColour}, 2},
    {"LCD", L"SED1520_12232", L"TwinSed1520PanelB", true,
     {L"A0", L"E1", L"E2", L"R/W#", L"RES#", L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"},
     {kColour, kColour, kColour, kColour, kColour}, 2},
    {"LCD", L"KS0108_12864", L"TwinKs0108Panel", true,
     {L"RS", L"RW", L"E", L"CS1#", L"CS2#", L"DB0", L"DB1", L"DB2", L"DB3", L"DB4", L"DB5", L"DB6",
      L"DB7"},
     {kColour, kColour, kColour, kColour, kColour}, 2},
    {"LCD", L"HT1621_4DIGIT", L"Ht1621Panel", true, {L"CS#", L"WR#", L"DATA", L"RD#"},
     {kColour, kColour, kColour, kColour, kColour, kBoolean}, 10},
    {"LED", L"BARGRAPH", L"BarGraphLeds", false, {L"1", L"2", L"3", L"4"},
     {kColour, kColour, kColour, kColour, kColour, kBoolean}, 2},
    {"LED", L"TRILED", L"TriLedCluster", false, {L"1", L"2", L"3"},
     {kColour, kColour, kColour, kColour, kColour, kText}, 2},
    {"LED", L"LAMP", L"LAMP", false, {L"1"}, {kColour, kColour, kText}, 1},
    {"LED", L"LED", L"SoloIndicator", true, {L"LED"}, {kColour, kColour, kText, kText}, 2},
    {"LED", L"MAX7219_8DIGIT", L"Max7219DigitRow", true, {L"LOAD", L"CLK", L"DIN", L"DOUT"},
     {kColour, kColour, kColour, kColour, kColour, kText}, 10},
    {"LED", L"MAX7219_8X8", L"Max7219DotGrid", true, {L"LOAD", L"CLK", L"DIN", L"DOUT"},
     {kColour, kColour, kColour, kColour, kColour, kText}, 3},
    {"LED", L"MAX7219_5X7", L"Max7219CharCell", true, {L"LOAD", L"CLK", L"DIN", L"DOUT"},
     {kColour, kColour, kColour, kColour, kColour, kText}, 3},
    {"LED", L"HT1632C_24X16", L"Ht1632MatrixA", true, {L"CS_N", L"DATA", L"WR_N", L"RD_N"},
     {kColour, kColour, kColour, kColour, kColour, kText, kBoolean}, 3},
    {"LED", L"HT1632C_32X8", L"Ht1632MatrixB", true, {L"CS_N", L"DATA", L"WR_N", L"RD_N"},
     {kColour, kColour, kColour, kColour, kColour, kText, kBoolean}, 3},
    {"VFD", L"PT6312_VFD6", L"Pt6312Display", true, {L"STB", L"DIN", L"DO", L"CLK"},
     {kColour, kColour, kColour, kColour, kColour, kText}, 17},
    {"Interface", L"ESTROBE_MASTER_4L", L"EStrobeBusMasterA", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"RS", L"RW", L"E"},
     {kDecimal, kDecimal, kBoolean, kText, kColour, kColour, kColour, kColour, kColour, kText}, 2},
    {"Interface", L"ESTROBE_MASTER_20L", L"EStrobeBusMasterB", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"RS", L"RW", L"E"},
     {kDecimal, kDecimal, kBoolean, kText, kColour, kColour, kText}, 2},
    {"Interface", L"ESTROBE_MASTER_RST", L"EStrobeBusMasterC", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"RS", L"RW", L"E", L"RST#", L"PSB"},
     {kDecimal, kDecimal, kBoolean, kText, kColour, kColour, kText}, 2},
    {"Interface", L"RDWR_MASTER_A", L"RdWrBusMasterA", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"RS", L"WR#", L"RD#", L"CS#"},
     {kDecimal, kDecimal, kBoolean, kText, kColour, kColour, kText}, 2},
    {"Interface", L"RDWR_MASTER_B", L"RdWrBusMasterB", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"RS", L"WR#", L"RD#", L"CS#"},
     {kDecimal, kDecimal, kColour, kColour, kText}, 2},
    {"Interface", L"PPI_MASTER", L"PpiPortMaster", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"A0", L"A1", L"RST", L"CS#", L"WR#",
      L"RD#"},
     {kDecimal, kDecimal, kColour, kColour, kText}, 2},
    {"Interface", L"WORD16_WRITER", L"WideWordWriter", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"D8", L"D9", L"D10", L"D11", L"D12",
      L"D13", L"D14", L"D15"},
     {kDecimal, kColour, kColour, kText}, 2},
    {"Interface", L"WORD16_READER", L"WideWordReader", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"D8", L"D9", L"D10", L"D11", L"D12",
      L"D13", L"D14", L"D15"},
     {kColour, kColour, kText, kBoolean}, 2},
    {"Interface", L"SERIAL_CMD_3W", L"SerialCommandWriterC", true,
     {L"SCE#", L"SCLK", L"SDIN"},
     {kDecimal, kDecimal, kDecimal, kColour, kColour, kText}, 2},
    {"Interface", L"SERIAL_CMD_4W", L"SerialCommandWriterA", true,
     {L"SCE#", L"SCLK", L"SDIN", L"D/C#"},
     {kDecimal, kDecimal, kDecimal, kColour, kColour, kText}, 2},
    {"Interface", L"SERIAL_CMD_HT", L"SerialCommandWriterT", true,
     {L"CS#", L"WR#", L"RD#", L"DAT"},
     {kDecimal, kDecimal, kDecimal, kColour, kColour, kText}, 2},
    {"Interface", L"SPI_MASTER", L"FourWireMaster", true,
     {L"SSEL", L"SCLK", L"MOSI", L"MISO"},
     {kDecimal, kDecimal, kDecimal, kText, kText, kBoolean, kColour, kColour, kColour, kColour,
      kColour},
     2},
    {"Interface", L"SERIAL_WORD_RB", L"SerialWordReadback", true,
     {L"LD", L"CLK", L"DIN", L"DO"},
     {kDecimal, kDecimal, kDecimal, kColour, kColour, kColour, kColour, kColour}, 2},
    {"Interface", L"SHIFT_LOADER", L"ShiftLatchLoader", true,
     {L"ST_CP", L"SH_CP", L"DS", L"OE#", L"MR#"},
     {kDecimal, kDecimal, kDecimal, kColour, kColour, kColour, kColour, kColour}, 2},
    {"Interface", L"KEYLED_MASTER", L"KeyLedDriverMaster", true,
     {L"STB", L"CLK", L"DIO"},
     {kDecimal, kDecimal, kColour, kColour, kColour, kColour, kColour}, 2},
    {"Interface", L"DDS_LOADER", L"DdsWordLoader", true,
     {L"FQ_UD", L"W_CLK", L"DATA"},
     {kDecimal, kDecimal, kDecimal, kColour, kColour, kColour, kColour, kColour}, 2},
    {"Interface", L"I2C_EEPROM_MASTER", L"TwoWireEepromMaster", true,
     {L"SCL", L"SDA", L"A0", L"A1", L"A2"},
     {kDecimal, kDecimal, kDecimal, kText, kColour, kColour, kColour, kColour, kColour}, 2},
    {"Interface", L"I2C_EXPANDER_MASTER", L"TwoWireExpanderMaster", true,
     {L"SCL", L"SDA", L"A0", L"A1", L"A2"},
     {kDecimal, kDecimal, kDecimal, kText, kColour, kColour, kColour, kColour, kColour}, 2},
    {"LED", L"7SEG_DIGIT", L"SevenSegDigit", true,
     {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"}, kSegmentDigitProperties, 10},
    {"LED", L"74HC595_7SEG1", L"ShiftChainDigits", true, kShiftChainPins,
     kSegmentDigitProperties, 10},
    {"LED", L"74HC595_7SEG8", L"ShiftChainDigits", true, kShiftChainPins,
     kSegmentDigitProperties, 10},
    {"LED", L"7SEG_MPX2", L"ScannedDigitRow", true,
     {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"DP", L"1", L"2"}, kSegmentDigitProperties, 10},
    {"LED", L"7SEG_MPX8", L"ScannedDigitRow", true,
     {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"DP", L"1", L"2", L"3", L"4", L"5", L"6", L"7",
      L"8"},
     kSegmentDigitProperties, 10},
    {"LED", L"MATRIX_8X8", L"ScannedDotGrid", true,
     {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"1", L"2", L"3", L"4", L"5", L"6", L"7",
      L"8"},
     kSegmentDigitProperties, 3},
    {"LED", L"MATRIX_5X7", L"ScannedDotGrid", true,
     {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"1", L"2", L"3", L"4", L"5"},
     kSegmentDigitProperties, 3},
    {"LED", L"16SEG_DIGIT", L"SixteenSegDigit", true,
     {L"A1", L"A2", L"B", L"C", L"D1", L"D2", L"E", L"F", L"G1", L"G2", L"H", L"J", L"K", L"L", L"M",
      L"N", L"DP"},
     kSegmentDigitProperties, 19},
    {"LED", L"14SEG_DIGIT", L"FourteenSegDigit", true,
     {L"A", L"B", L"C", L"D", L"E", L"F", L"G1", L"G2", L"H", L"J", L"K", L"L", L"M", L"N", L"DP"},
     kSegmentDigitProperties, 17},
    {"Misc", L"DDS_SYNTH", L"DdsSynthChip", true,
     {L"W_CLK", L"FQ_UD", L"RESET", L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7"},
     {kColour, kColour, kText}, 2},
    {"Clock", L"RTC_CHIP", L"TrickleRtcChip", true, {L"RST#", L"SCLK", L"I/O"},
     {kColour, kColour, kColour, kColour}, 2},
    {"Memory", L"SERIAL_EEPROM", L"SerialEepromChip", true, {},
     {kColour, kColour, kColour, kColour, kDecimal}, 2},
    {"Logic", L"74HC138", L"DecoderMuxChip", true,
     {L"A0", L"A1", L"A2", L"E1#", L"E2#", L"E3", L"Y0#", L"Y1#", L"Y2#", L"Y3#", L"Y4#", L"Y5#",
      L"Y6#", L"Y7#"},
     {kColour}, 1},
    {"Logic", L"74HC151", L"DecoderMuxChip", true,
     {L"I0", L"I1", L"I2", L"I3", L"I4", L"I5", L"I6", L"I7", L"S0", L"S1", L"S2", L"E#", L"Y",
      L"Y#"},
     {kColour}, 1},
    {"Signal", L"CODE_WORDS", L"CodeWordDisplay", true, {},
     {kColour, kColour, kColour, kColour, kColour, kColour, kText}, 3},
    {"Motor", L"STEPPER_4COIL", L"StepperDriveA", true, {L"A", L"B", L"C", L"D"},
     {kColour, kColour, kColour, kColour, kColour, kText}, 4},
    {"Motor", L"STEPPER_3COIL", L"StepperDriveB", true, {L"A", L"B", L"C"},
     {kColour, kColour, kColour, kColour, kColour, kText}, 4},
    {"Motor", L"DC_MOTOR_EN_DR", L"BrushedDriveB", true, {L"EN", L"DR"},
     {kColour, kColour, kColour, kColour, kColour, kDecimal, kText}, 4},
    {"Motor", L"DC_MOTOR", L"BrushedDriveA", false, {L"1"},
     {kColour, kColour, kColour, kText, kDecimal, kText}, 3},
    {"Ctrl", L"KEY", L"PushKeyB", false, {L"1"}, {kColour, kColour, kColour, kText, kText}, 2},
    {"Ctrl", L"KEY_ROUND", L"PushKeyA", false, {L"1"},
     {kColour, kColour, kColour, kText, kText}, 3},
    {"Ctrl", L"SWITCH", L"SlideSwitchC", false, {L"1"},
     {kColour, kColour, kColour, kText, kText}, 2},
    {"Ctrl", L"SWITCH_ROUND", L"SlideSwitchA", false, {L"1"},
     {kColour, kColour, kColour, kText, kText}, 3},
    {"Ctrl", L"SWITCH_LEVER", L"SlideSwitchB", false, {L"1"}, {kText, kText}, 1},
    {"Ctrl", L"PULSE_BUTTON", L"PulseButton", false, {L"1"},
     {kColour, kColour, kColour, kText, kDecimal, kDecimal, kText}, 2},
    {"Ctrl", L"DIP_SWITCH_18", L"ToggleBankWide", false,
     {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"13", L"14",
      L"15", L"16", L"17", L"18"},
     {kColour, kColour, kDecimal, kDecimal}, 2},
    {"Ctrl", L"PIN_SOCKET_18", L"PinHeaderSocket", false,
     {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"13", L"14",
      L"15", L"16", L"17", L"18"},
     {kColour, kColour, kColour, kColour}, 2},
    {"Ctrl", L"DIP_SWITCH_8", L"ToggleBankNarrow", false,
     {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"},
     {kColour, kColour, kColour, kText, kText}, 3},
    {"Sound", L"BUZZER", L"BeeperSounder", false, {L"1"},
     {kColour, kColour, kBoolean, kFile, kText}, 3},
    {"Instrument", L"PWM_GENERATOR", L"DutyWaveBoardA", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"D8", L"D9", L"MODE", L"SCK",
      L"SDA", L"SCE1#", L"SCE2#", L"SCE3#", L"LED", L"RST"},
     {kColour, kColour, kColour, kColour, kColour, kColour, kColour, kColour, kColour, kDecimal,
      kBoolean, kBoolean, kDecimal, kText, kDecimal, kDecimal, kText, kDecimal, kDecimal, kText,
      kDecimal, kDecimal, kText, kDecimal, kDecimal, kText, kDecimal, kDecimal, kText, kText,
      kText, kText, kText},
     38},
    {"Instrument", L"DDS_GENERATOR", L"DdsGeneratorBoard", true,
     {L"SCE2#", L"SCE3#", L"SCK", L"SDA", L"SCE1#", L"RST", L"LED"},
     {kColour, kColour, kColour, kColour, kColour, kColour, kColour, kColour, kColour, kDecimal,
      kText, kDecimal, kDecimal, kText, kDecimal, kDecimal, kText, kDecimal, kDecimal, kText,
      kDecimal, kDecimal, kText, kDecimal, kDecimal, kText, kText, kText, kText, kText},
     38},
    {"Instrument", L"POWER_SUPPLY", L"BenchSupplyBoard", true,
     {L"SCE2#", L"SCE1#", L"SCK", L"SDA", L"SCE3#", L"EN", L"LED"},
     {kColour, kColour, kColour, kColour, kColour, kColour, kDecimal, kDecimal, kDecimal, kDecimal,
      kDecimal, kDecimal, kText},
     38},
    {"Instrument", L"KEYPAD_32", L"MatrixKeypadPanel", true,
     {L"SCE2#", L"SCE1#", L"SCK", L"SDA", L"SCE3#", L"RST", L"LED"},
     {kColour, kColour, kDecimal, kText},
     33},
    {"Instrument", L"PWM_GENERATOR_DT", L"DutyWaveBoardB", true,
     {L"D0", L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"D8", L"D9", L"MODE", L"SCK",
      L"SDA", L"SCE1#", L"SCE2#", L"SCE3#", L"LED", L"RST"},
     {kColour, kColour, kColour, kColour, kColour, kColour, kColour, kColour, kColour, kColour,
      kColour, kDecimal, kBoolean, kBoolean, kDecimal, kText, kDecimal, kDecimal, kDecimal, kText,
      kDecimal, kDecimal, kDecimal, kText, kDecimal, kDecimal, kDecimal, kText, kDecimal, kDecimal,
      kDecimal, kText, kDecimal, kDecimal, kDecimal, kText, kText, kText, kText, kText, kText,
      kText, kText, kText, kText, kText, kText, kText},
     10},
};

// Googletest makes a new fixture for each test, so libraries opened in one test are not shared
// with the next. Within a test, Open keeps each library after its first use, so the many rows that
// name "Interface" or "LED" open that file once.
class BundledLibrary : public ::testing::Test {
 protected:
  // Runs before each test body, so before any symbol is loaded or drawn. The line spacing test
  // measures drawn pixels and therefore depends on which fonts are in use.
  void SetUp() override { library_test::PinFontsForSheets(); }

  // The reference stays good until the test ends: the map owns the library through a unique_ptr,
  // and nothing here removes an entry.
  CLibrarySQLite& Open(const std::string& name) {
    // Indexing the map adds an empty pointer for a new name. Because this is a reference to that
    // slot, the assignment below fills the map itself.
    auto& library = libraries[name];
    if (!library) {
      library = std::make_unique<CLibrarySQLite>(host);
      // This can't be an ASSERT, which returns without a value and so only compiles in a void
      // function. After a failed open the test is marked failed but goes on, and the same library
      // object is handed out again for that name without a second try.
      EXPECT_TRUE(library->Open(library_test::Wide(kLibraryFolder / name)));
    }
    return *library;
  }

  // Members are destroyed in reverse order, so this one goes last. Keep it above the others if
  // they are to work within its lifetime.
  testing_support::ConfigDir config;
  // Each library is constructed with this host, so it has to be declared before the map: the
  // libraries are then destroyed while the host still exists.
  RecordingHost host;
  std::map<std::string, std::unique_ptr<CLibrarySQLite>> libraries;
};

// Searches the sets one by one and returns the first match, or null if there is none. The pointer
// leads into the library's own NameSets, so it must not be used after the library is gone or that
// entry is removed. Names in a set's later records are not looked at.
CLibraryStoreNameSet* Find(CLibraryStore& library, const std::wstring& name) {
  for (auto& [id, set] : library.NameSets) {
    // The test for an empty set has to come first, because indexing an empty Records would be
    // undefined behaviour.
    if (!set.Records.empty() && set.Records[0].Name == name) return &set;
  }
  return nullptr;
}

// Goes from the table to the shipped libraries: for each row it compares the model file, the
// fields, the pins and the graphic groups with what the model expects. A failed EXPECT lets the
// remaining checks run, while a failed ASSERT ends the test and leaves the later rows unchecked.
TEST_F(BundledLibrary, EachModelShipsTheComponentItIsDrawnOn) {
  for (const ModelComponent& expected : kComponents) {
    // All rows run through the same lines, so without this trace a failure message wouldn't tell
    // which component it is about.
    SCOPED_TRACE(platform::WideToUtf8(expected.name));
    CLibrarySQLite& library = Open(expected.library);
    CLibraryStoreNameSet* set = Find(library, expected.name);
    // An ASSERT, as the pointer is dereferenced on the next line.
    ASSERT_NE(set, nullptr);
    CKestrolinMultiSymbolDoc symbol(&library, *set);
    // A reference into the symbol's own name set, valid while `symbol` lives. With no record, at()
    // throws and the test fails instead of reading past the end.
    const LibraryNameRecord& record = symbol.nameSet.Records.at(0);
    const std::wstring file = std::wstring(expected.model) + L".dll";
    EXPECT_EQ(record.SimFile, file);

    const std::vector<SymbolField>& fields = record.Attributes;
    // Six fixed fields come first, then one for each property: LCD1602 with its six kinds must
    // have 12. The check has to stop the test on failure, because the loops below index up to this
    // size.
    ASSERT_EQ(fields.size(), 6 + expected.properties.size());
    const wchar_t* fixed[] = {L"Name", L"Ref", L"SimType", L"SimFile", L"SimParam", L"Val"};
    for (size_t i = 0; i < 6; ++i) {
      // The fixed fields are numbered from 1, one more than their index: Name is 1 and Val is 6.
      // The gap up to 100 keeps them apart from the model's properties.
      EXPECT_EQ(fields[i].Id, static_cast<int32_t>(i + 1));
      EXPECT_EQ(fields[i].Name, fixed[i]);
    }
    // The indexes follow the `fixed` list: 0 is Name, 2 is SimType and 3 is SimFile. The model
    // file is thus checked twice, once in the record and once as this field's default.
    EXPECT_EQ(fields[0].Default, expected.name);
    EXPECT_EQ(fields[2].Default, L"0");
    EXPECT_EQ(fields[3].Default, file);
    for (size_t i = 0; i < expected.properties.size(); ++i) {
      // Index and id run side by side with different starts. For DDS_SYNTH the third kind, kText,
      // has i = 2, so it is compared with fields[8], whose id must be 102.
      EXPECT_EQ(fields[6 + i].Id, static_cast<int32_t>(100 + i));
      EXPECT_EQ(fields[6 + i].PropAtt, expected.properties[i]) << "property " << 100 + i;
    }

    std::vector<std::wstring> pins;
    // Only sheet 0 is searched, so a pin placed on the sheet of a graphic group would show up as
    // missing here. If the symbol had no sheet, at() would throw.
    for (const auto& object : symbol.partSheets.at(0)->objects) {
      // A sheet mixes kinds of objects; the cast gives null for those that are not pins, and they
      // are passed over.
      if (const auto* pin = dynamic_cast<const CDrawPin*>(object.get()))
        pins.push_back(expected.byName ? pin->name : pin->number);
    }
    // Pins come in the order of the sheet's objects, which says nothing about the model's order.
    // Comparing sorted vectors ignores order yet still notices a missing, extra or doubled pin,
    // which a set would hide in the last case.
    std::sort(pins.begin(), pins.end());
    std::vector<std::wstring> bound = expected.pins;
    std::sort(bound.begin(), bound.end());
    EXPECT_EQ(pins, bound);

    // Sheet 0 holds the pins and is counted too, hence the one more. HT1621_4DIGIT, whose highest
    // group is 10, must have 11 parts, numbered 0 to 10.
    EXPECT_EQ(symbol.partCount, expected.groups + 1);
    // The set stores the number of parts as well, and it must agree with what the symbol made of
    // it.
    EXPECT_EQ(set->ppp, expected.groups + 1);
    // Starts at 1 because only the graphic groups are required to hold something. An empty group
    // would leave the model with nothing to draw for it.
    for (size_t group = 1; group < symbol.partSheets.size(); ++group)
      EXPECT_FALSE(symbol.partSheets[group]->objects.empty()) << "group " << group;
  }
}

// The rows of `image` with ink (a pixel darker than light grey), as runs of
// consecutive rows.
int InkRuns(cairo_surface_t* image) {
  // Cairo may still hold drawing back; the flush must come before the pixels are read straight
  // from memory.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  // The stride is in bytes and may be larger than the pixels need, so rows are stepped in bytes
  // and the pointer is cast to pixels only afterwards.
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  int runs = 0;
  bool inked = false;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    // One dark channel is enough: 0xFFC0C0C0 is not ink, but pure red, 0xFFFF0000, is, as its
    // green is 0. The top byte is ignored, so a transparent pixel stored as 0 would count as ink;
    // the image needs a light background. The code relies on pixels of 32 bits.
    const bool ink = std::any_of(row, row + width, [](uint32_t pixel) {
      return ((pixel >> 16) & 0xFF) < 0xC0 || ((pixel >> 8) & 0xFF) < 0xC0 || (pixel & 0xFF) < 0xC0;
    });
    // Adds one only where ink follows a blank row or the top edge, so a run counts at its first
    // row. Rows blank, ink, ink, blank, ink give 2.
    runs += ink && !inked;
    inked = ink;
  }
  // A blank image gives 0. A run that reaches the last row is already counted, so nothing is left
  // to add after the loop.
  return runs;
}

// A bus master shows its panel lines by drawing the text element of its
// group 2 once a line, 10 units (2 mm) apart: in the bundled symbol's font,
// four lines of Chinese text drawn so have blank pixel rows between them.
TEST_F(BundledLibrary, BusMasterPanelLinesOfChineseTextDoNotTouch) {
  constexpr int kLines = 4;
  // In the units of the sheet, not pixels: the zoom turns it into 10 or 20 pixel rows.
  constexpr double kLineStep = 10;
  int masters = 0;
  for (const ModelComponent& master : kComponents) {
    if (std::string(master.library) != "Interface") continue;
    SCOPED_TRACE(platform::WideToUtf8(master.name));
    ++masters;
    CLibrarySQLite& library = Open(master.library);
    CLibraryStoreNameSet* set = Find(library, master.name);
    ASSERT_NE(set, nullptr);
    CKestrolinMultiSymbolDoc symbol(&library, *set);
    ASSERT_GT(symbol.partSheets.size(), 2u);
    // Stays null if group 2 has no text element. If there are several, the loop keeps the last.
    // The pointer refers to an object the sheet owns, so `symbol` has to outlive the drawing
    // below.
    CDrawText* line = nullptr;
    for (const auto& object : symbol.partSheets[2]->objects)
      if (auto* text = dynamic_cast<CDrawText*>(object.get())) line = text;
    ASSERT_NE(line, nullptr);
    // Replaces the text only, so the element's own font and position stay in force. That is the
    // point of the test: a font too tall for the step would make the lines meet.
    line->text = L"写入指令:38H";
    // Text is rasterised anew at each zoom, so a gap that shows at one size could close at the
    // other.
    for (const double zoom : {1.0, 2.0}) {
      // A new image for each zoom, so no ink is left from the one before. Six steps high for four
      // lines: 60 pixels at zoom 1 and 120 at zoom 2, with one step free above the first line and
      // one below the last.
      const std::unique_ptr<CairoCanvas> canvas =
          CairoCanvas::CreateImage(300, static_cast<int32_t>(zoom * kLineStep * (kLines + 2)));
      for (int i = 0; i < kLines; ++i) {
        ViewTransform transform;
        transform.zoom = zoom;
        // The view is moved, not the text. With the origin one step left of point1, the text's
        // point lands one step in from the left edge of the image.
        transform.originX = line->point1.x - kLineStep;
        // Each pass raises the origin by one more step, so the text appears one step lower: at 10,
        // 20, 30 and 40 units. At zoom 2 the first line's point is at pixel row 20 and the last at
        // 80.
        transform.originY = line->point1.y - kLineStep * (i + 1);
        CContext context(canvas.get(), transform, nullptr);
        line->Draw(context, 0, 0xFFFF, 1);
      }
      // Two lines that touch merge into one run, so the count drops to 3 or less. A blank row
      // inside a line would push it above 4, which fails as well.
      EXPECT_EQ(InkRuns(canvas->Image()), kLines) << "zoom " << zoom;
    }
  }
  // Without this count the test would pass without checking anything if no row matched the library
  // name. It is the number of "Interface" rows in the table.
  EXPECT_EQ(masters, 18);
}

// Goes the other way from the first test: it starts from the files in the library folder and
// checks every record in them, including components the table doesn't list.
TEST_F(BundledLibrary, EveryComponentNamesAModelTheBuildMade) {
  int components = 0;
  // Throws if the folder doesn't exist, which fails the test rather than passing it with nothing
  // checked.
  for (const auto& entry : std::filesystem::directory_iterator(kLibraryFolder)) {
    if (entry.path().extension() != ".lib") continue;
    SCOPED_TRACE(entry.path().string());
    CLibrarySQLite& library = Open(entry.path().stem().string());
    for (const auto& [id, set] : library.NameSets) {
      for (const LibraryNameRecord& record : set.Records) {
        ++components;
        // Must stop the test on failure: the next line cuts off four characters, and for a shorter
        // name size() - 4 would wrap round to a huge number.
        ASSERT_TRUE(record.SimFile.ends_with(L".dll")) << platform::WideToUtf8(record.Name);
        // The library keeps the .dll name while the model in the folder is a .so:
        // "BeeperSounder.dll" is looked up as "BeeperSounder.so". Only the file's existence is
        // checked; the model isn't loaded.
        const std::wstring model = record.SimFile.substr(0, record.SimFile.size() - 4) + L".so";
        EXPECT_TRUE(std::filesystem::exists(kModelFolder / platform::WideToUtf8(model)))
            << platform::WideToUtf8(record.Name);
      }
    }
  }
  // Counts records, not files or sets. It is a lower bound because a library may hold more than
  // the table lists, and it catches an empty folder, for which the loop checks nothing.
  EXPECT_GE(components, static_cast<int>(std::size(kComponents)));
  // All libraries opened in this test were given the same host, so text recorded while handling
  // any one of them fails here, after the loop.
  EXPECT_TRUE(host.Texts().empty());
}

}  // namespace
