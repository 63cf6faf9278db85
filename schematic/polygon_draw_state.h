// How the polygon tool adds its next vertex: the drawing mode, the kind of
// the next piece and the axis lock of the orthogonal mode. One set serves the
// whole program: the property panes initialise it, the polygon menus change
// it and the polygon being drawn reads it.
#pragma once

#include <cstdint>

// Drawing modes; the numbers are the ids of their names in the string table.
inline constexpr int32_t kPolygonModeOrthogonal = 127;  // "正交"
inline constexpr int32_t kPolygonModeOblique = 129;     // "斜交": horizontal, vertical or 45°
inline constexpr int32_t kPolygonModeAnyAngle = 132;    // "任意角度"

// Axis locks of the orthogonal mode.
inline constexpr int32_t kAxisLockNone = 0;
inline constexpr int32_t kAxisLockHorizontalFirst = 1;
inline constexpr int32_t kAxisLockVerticalFirst = 2;

// Commands of the polygon menus that the view passes to ApplyEditCommand and
// CompletePlacement.
inline constexpr int32_t kCommandPolygonOrthogonal = 32812;
inline constexpr int32_t kCommandPolygonOblique = 32813;
inline constexpr int32_t kCommandPolygonAnyAngle = 32814;  // also "更改为直线"
inline constexpr int32_t kCommandPolygonInnerArc = 32815;  // also "更改为内弧"
inline constexpr int32_t kCommandPolygonOuterArc = 32816;  // also "更改为外弧"
inline constexpr int32_t kCommandPolygonFinish = 32817;
inline constexpr int32_t kCommandPolygonCancel = 32818;
inline constexpr int32_t kCommandPolygonInsertVertex = 32977;
inline constexpr int32_t kCommandPolygonDeleteVertex = 32978;
inline constexpr int32_t kCommandPolygonToCurve = 32982;

// The polygon tool's menu (right button while drawing).
inline constexpr int32_t kMenuPolygonTool = 179;

struct PolygonDrawState {
  int32_t mode = kPolygonModeAnyAngle;
  int32_t nextArc = 0;  // arc kind of the vertex the next click adds: 0, 1 or 2
  int32_t axisLock = kAxisLockNone;
};

// The program's one drawing state; used on the user-interface thread only.
PolygonDrawState& SharedPolygonDrawState();
