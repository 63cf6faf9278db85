// The program's fixed vocabulary. In each list the position of a word is the
// code of the value it names: panes fill their choice lists from a list in
// order, show the word at a record's code and store the chosen position.
// The lists are constant and may be read from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr std::array<std::wstring_view, 6> PinElectricalTypeNames = {
    L"输入", L"输出", L"双向", L"接地", L"电源", L"无"};
inline constexpr std::array<std::wstring_view, 2> PinDriveNames = {L"推挽", L"开漏"};
inline constexpr std::array<std::wstring_view, 3> PinPullNames = {L"悬浮", L"上拉", L"下拉"};
inline constexpr std::array<std::wstring_view, 1> NormalStyleName = {L"普通"};
inline constexpr std::array<std::wstring_view, 4> TriggerTypeNames = {L"无", L"上升沿", L"下降沿",
                                                                      L"双边沿"};
inline constexpr std::array<std::wstring_view, 4> DirectionNames = {L"上", L"下", L"左", L"右"};
inline constexpr std::array<std::wstring_view, 1> PlatformNames = {L"KP18"};
inline constexpr std::array<std::wstring_view, 4> TimeUnitNames = {L"s", L"ms", L"us", L"ns"};
inline constexpr std::array<std::wstring_view, 1> ModelKindNames = {L"动态链接库"};
inline constexpr std::array<std::wstring_view, 2> SerialModeNames = {L"无", L"UART"};
inline constexpr std::array<std::wstring_view, 3> SerialPinRoleNames = {L"无", L"TX", L"RX"};
inline constexpr std::array<std::wstring_view, 2> LevelNames = {L"低", L"高"};
inline constexpr std::array<std::wstring_view, 2> OrientationNames = {L"水平", L"垂直"};
inline constexpr std::array<std::wstring_view, 8> PaperSizeNames = {
    L"A4", L"A3", L"A2", L"A1", L"Letter", L"Legal", L"Ledger/Tabloid", L"Custom"};
// The papers' width and height in millimetres, in the order of their names.
struct PaperSize {
  int32_t width;
  int32_t height;
};
inline constexpr std::array<PaperSize, PaperSizeNames.size()> PaperSizes = {
    {{297, 210}, {420, 297}, {594, 420}, {840, 594}, {216, 280}, {216, 356}, {280, 432}, {100, 90}}};
inline constexpr std::array<std::wstring_view, 4> PowerStyleNames = {L"横杠", L"圆圈", L"三角",
                                                                     L"大地"};
inline constexpr std::array<std::wstring_view, 5> LineStyleNames = {L"实线", L"虚线", L"点线",
                                                                    L"点虚线", L"点点虚线"};
inline constexpr std::array<std::wstring_view, 7> FillStyleNames = {
    L"实心", L"水平", L"垂直", L"左上", L"右上", L"正交", L"斜交"};
inline constexpr std::array<std::wstring_view, 3> RectangleShapeNames = {L"直角矩形", L"圆角矩形",
                                                                         L"无"};

// Signature of the older binary design and symbol streams.
inline constexpr std::wstring_view LegacySignatureWord = L"Quorvelix";
// Face name of the default font.
inline constexpr std::wstring_view DefaultFontFace = L"Arial";
inline constexpr std::wstring_view EmptyWord = L"";
