#include "models/common/serial_command_writer.h"

#include "models/common/master_hex_format.h"

namespace models {

namespace {

constexpr INT kFillProperty = 103;
constexpr INT kLineColourProperty = 104;
constexpr INT kLanguageProperty = 105;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr INT kMostBits = 63;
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
  const std::string format = WidthHexFormat(bits);
  return {CommandText(chinese) + format, (chinese ? "写入数据:" : "WRITE DATA:") + format};
}

SerialCommandTexts FrameCommandTexts(bool chinese, int data_frame_bits) {
  return {
      CommandText(chinese) + LengthHexFormat(kCommandFrameBits, kLongFrameFormat),
      (chinese ? "写入数据:" : "WRITE DAT:") + LengthHexFormat(data_frame_bits, kLongFrameFormat)};
}

}  // namespace models
