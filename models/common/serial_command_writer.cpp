/*
 * Prepares what a serial writer needs before its first step: settings read from the component, two
 * printf formats and three bound pins. Initialize comes first, because BindPins takes the
 * component from the frame and Step prints through texts and clocks out settings.bits bits.
 */
#include "models/common/serial_command_writer.h"

#include "models/common/master_hex_format.h"
#include "models/common/model_pins.h"

namespace models {

namespace {

constexpr INT kFillProperty = 103;
constexpr INT kLineColourProperty = 104;
constexpr INT kLanguageProperty = 105;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr INT kMostBits = 63;
constexpr INT kWordStartBits = 16;
constexpr int kCommandFrameBits = 12;
constexpr const char* kLongFrameFormat = "%09XH";

const char* CommandText(bool chinese) { return chinese ? "写入指令:" : "WRITE CMD:"; }

}  // namespace

SerialCommandSettings InitializeCommandWriter(BusMasterFrame& frame, ICOMPONENT* component,
                                              INT start_bits) {
  frame.Initialize(component, {kFillProperty, kLineColourProperty, kWhite});
  return {ReadBitCount(component, start_bits, kMostBits),
          ReadChineseSwitch(component, kLanguageProperty)};
}

SerialCommandTexts WordCommandTexts(bool chinese, int bits) {
  // Label and number format are joined into one printf format that Step fills with a single value,
  // so a label must not contain a percent sign.
  const std::string format = WidthHexFormat(bits);
  return {CommandText(chinese) + format, (chinese ? "写入数据:" : "WRITE DATA:") + format};
}

void SerialWordWriter::Initialize(ICOMPONENT* component) {
  settings = InitializeCommandWriter(frame, component, kWordStartBits);
  texts = WordCommandTexts(settings.chinese, settings.bits);
}

void SerialWordWriter::BindPins() {
  BindPinsByName(frame.component, &sce, {"SCE#"});
  BindPinsByName(frame.component, &sclk, {"SCLK"});
  BindPinsByName(frame.component, &sdin, {"SDIN"});
}

// Step starts by pulling SCE# low, so resting high is what gives the first word its falling edge.
void SerialWordWriter::Rest() {
  frame.queue.High(sce);
  frame.queue.High(sclk);
}

SerialCommandTexts FrameCommandTexts(bool chinese, int data_frame_bits) {
  return {
      CommandText(chinese) + LengthHexFormat(kCommandFrameBits, kLongFrameFormat),
      (chinese ? "写入数据:" : "WRITE DAT:") + LengthHexFormat(data_frame_bits, kLongFrameFormat)};
}

}  // namespace models
