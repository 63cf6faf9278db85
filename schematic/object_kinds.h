// The register of the kinds of sheet objects: what each kind answers to
// GetType, writes as its element (and the sheet reader dispatches on),
// answers to GetDisplayName (the property window's title), to
// GetPlaceCommand (the toolbar button checked while it is the current tool)
// and to GetContextMenuId, and whether it has a property pane.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct ObjectKind {
  int32_t typeCode;
  std::wstring_view element;  // empty: the kind has no file element
  std::wstring_view displayName;
  int32_t placeCommand;
  int32_t contextMenu;
  bool hasProperties;
};

namespace object_kinds {

inline constexpr ObjectKind kBase{2, L"", L"??", -1, 327, false};
inline constexpr ObjectKind kBusSlash{24, L"BUSSLASH", L"Bus Entry", 10, 327, false};
inline constexpr ObjectKind kJunction{17, L"JUNCTION", L"Junction", 32790, 327, false};
inline constexpr ObjectKind kNoConnect{16, L"NOCONNECT", L"No Connect", 32792, 327, false};
inline constexpr ObjectKind kWire{19, L"WIRE", L"电气连线", 32789, 326, true};
inline constexpr ObjectKind kBus{20, L"BUS", L"Bus", 32796, 326, true};
inline constexpr ObjectKind kLine{43, L"LINE", L"非电气连线", 32796, 326, true};
inline constexpr ObjectKind kLabel{138, L"LABEL", L"Label", 32788, 327, true};
inline constexpr ObjectKind kText{137, L"TEXT", L"文本", 32795, 327, true};
inline constexpr ObjectKind kBusName{139, L"BUSNAME", L"BusName", -1, 327, true};
inline constexpr ObjectKind kPin{28, L"PIN", L"引脚", 136, 327, true};
inline constexpr ObjectKind kPower{22, L"POWER", L"电源", 32791, 327, true};
inline constexpr ObjectKind kOrigin{29, L"ORIGIN", L"Origin", 3, 327, false};
inline constexpr ObjectKind kTag{48, L"TAG", L"??", -1, 327, false};
inline constexpr ObjectKind kEllipse{135, L"ELLIPSE", L"椭圆形", 32799, 327, true};
// The rectangle shares the polygon's display name.
inline constexpr ObjectKind kRectangle{136, L"RECTANGLE", L"多边形", 32800, 327, true};
inline constexpr ObjectKind kPolygon{51, L"POLYGON", L"多边形", 32796, 366, true};
inline constexpr ObjectKind kNoteText{64, L"NOTE_TEXT", L"多行文本", 32801, 327, true};
inline constexpr ObjectKind kMetaFile{47, L"METAFILE", L"MetaFile", 32800, 327, false};
inline constexpr ObjectKind kMethod{50, L"SYMBOL", L"元件", 126, 327, true};
inline constexpr ObjectKind kEditItem{128, L"", L"??", 135, 327, false};
inline constexpr ObjectKind kBlockImport{2, L"", L"??", 13, 327, false};

// Every kind, in the order of the register.
inline constexpr std::array<ObjectKind, 22> kAll = {
    kBase,  kBusSlash, kJunction, kNoConnect, kWire,    kBus,       kLine,     kLabel,
    kText,  kBusName,  kPin,      kPower,     kOrigin,  kTag,       kEllipse,  kRectangle,
    kPolygon, kNoteText, kMetaFile, kMethod,  kEditItem, kBlockImport};

}  // namespace object_kinds

