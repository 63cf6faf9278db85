// Descriptions of the mode flags that the character LCD controllers and the
// graphic ones with the same basic instruction set show in their register
// tables (8-bit GBK, like every model text).
#pragma once

namespace models::lcd_flag_text {

inline constexpr char kIncrement[] = "地址计数器自加或自减控制位，0为自减，1为自加";
inline constexpr char kShiftOnWrite[] =
    "往DDRAM中写入数据时是否进行屏移(Shift Count)的控制位，0为关闭，1为开启";
inline constexpr char kDisplayOn[] = "显示开关标记位，0为关闭，1为开启";
inline constexpr char kCursorOn[] = "光标显示开关标记位，0为关闭，1为开启";
inline constexpr char kBlink[] = "光标闪烁（Cursor Blink）标记位，0为关闭，1为开启";
inline constexpr char kShiftDisplay[] = "光标与屏移标记位，与R/L位配合，0为光标移动，1为屏移";
inline constexpr char kShiftRight[] = "光标与屏移方向标记位，与S/C位配合，0为左移，1为右移";
inline constexpr char kDataLength8[] = "总线数据长度标记位，0为4位，1为8位";
inline constexpr char kBusy[] = "忙状态标记位(Busy Flag)，0为空闲，1为忙碌";

}  // namespace models::lcd_flag_text
