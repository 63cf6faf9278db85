// ILI9341-class TFT controller: a 240 x 320 pixel memory kept three ways
// (the pixel word as written, its colour 0x00BBGGRR, and whether it changed
// since the model last drew it), the address window and write position with
// the memory access control's start corner and order, and the register
// state of the command set. It only receives: read commands are accepted
// with their reply length as parameter count and answer nothing. A command
// record goes to DecodeCommand, a data record to WriteParameter; each
// composes the log line. The model draws from the colour frame, SLEEP,
// DISPAY, PARTIAL, SR, ER, ML, BGR, INVER and IDLE.
//
// Registers only (listed, no effect on memory or picture): scrolling, MH,
// gamma, tearing effect, brightness, CABC, RGB interface, panel driving,
// power and timing. Texts are 8-bit GBK.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "models/common/model_table.h"
#include "sdk/records.h"

class CIli9341Controller {
 public:
  static constexpr int kColumns = 240;
  static constexpr int kPages = 320;
  static constexpr int kPixels = kColumns * kPages;
  static constexpr int32_t kNoCommand = -1;

  CIli9341Controller();

  // The reset values; the software-reset command sets only a few of them.
  void SetDefaults();
  // A data record (type 1) to WriteParameter, any other to DecodeCommand;
  // then the record's log line.
  void ProcessRecord(const PRODATA& record);
  void DecodeCommand(uint32_t command);
  void WriteParameter(uint32_t data);
  // Log lines of a command record (after DecodeCommand) and of a data record
  // (after WriteParameter); `value` is the record's lldata.
  void FormatCommandLog(int64_t value);
  void FormatDataLog(int64_t value);

  void BuildRegisterTable(models::ModelTable& table) const;
  void BuildMemoryTable(models::ModelTable& table) const;
  void BuildInstructionTable(models::ModelTable& table) const;

  // Sets the pages the memory table lists: from `first` (0..319, else 319)
  // for `count` pages, the end at most 320.
  void SetMemoryWindow(int32_t first, int32_t count);

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::string log_line;

  // Address window and write position.
  int32_t SC, EC, SP, EP, CC, CP;
  // Memory access control.
  int32_t MY, MX, MV, ML, MH, BGR;
  // Operating modes.
  int32_t DISPAY, NORMAL, SLEEP, IDLE, PARTIAL, INVER;
  int32_t TFA, BFA, VSA, VSP;
  int32_t SR, ER;
  int32_t DPI, DBI;
  int32_t TE, M, STS;
  int32_t BCTL, DD, BL, DBV, PWMD, DIM1, DIM2;
  int32_t CABC, CMB, THUI, THST, THMV, DTHUI, DTHST, DTHMV;
  int32_t MODE, VSPL, HSPL, DPL, EPL, RCM, DIVA, RTNA, DIVB, RTNB, DIVC, RTNC, VFP, VBP, HFP, HBP;
  int32_t NLA, NLB, NLC, REV, GS, SS, SM, DSTB, GON, DTE, GAS, PTG, PT, ISC, NL, PCDIV;
  int32_t DCEN, NVM, VMF, VMH, VML, VRH, BT, VD, VBC, PCTL, RATIO;
  int32_t NOW, EQ, CR, ENH, LC, VGT4, VGT3, VGT2, VGT1, CP1, CP23, EVCL, EVGH, EVGL;
  int32_t EPF, MDT, DM, MYE, MXE, MVE, BGRE, WEMO, ENDI, RM, RIM;
  int32_t GEN3, GC;
  // Gamma correction, in the order VP0 VP1 VP2 VP3 VP6 VP13 VP20 VP27 VP36
  // VP43 VP50 VP57 VP59 VP61 VP62 VP63 (and VN likewise).
  std::array<int32_t, 16> VP, VN;
  std::array<int32_t, 16> RCA, RCB;
  std::array<int32_t, 64> RCF, BFAk;
  int32_t ADR, DATA;

  int32_t current_command = kNoCommand;
  int32_t remaining = 0;
  int32_t total = 0;
  int32_t accumulator = 0;
  int32_t memory_first_page = 0;
  int32_t memory_page_count = 32;
  int32_t memory_end_page = 32;

  // Row-major, page x 240 + column.
  std::vector<int32_t> gram;
  std::vector<uint32_t> colour;
  std::vector<uint8_t> changed;

 private:
  void ApplyParameterless(int32_t command);
  void ApplyParameter(int32_t n, uint32_t p);
  void StartMemoryWrite();
  void WriteMemoryData(uint32_t data, int32_t r);
  void StorePixel();
  int32_t BytesPerPixel() const;
};
