// Records that cross the plug-in boundary.
//
// Records are plain bytes: copying one, putting it into a list or taking it
// out never copies or frees the strings it points to.
#pragma once

#include <cstddef>

#include "types.h"

// A point in the sheet's internal unit (1/5 mm), y growing downward.
struct POINT2D {
  double x;
  double y;
};

// One pre-set data record: an element of a component's pre-set data queue,
// also used by models to queue values they sampled on their pins.
struct PRODATA {
  INT number;  // sequence number
  INT type;  // 0 instruction, 1 data, 2 graphic; models read 1 as data, else command
  INT typeex;  // additional value
  INT64 lldata;
  LPWSTR info;  // note, may be NULL
};

// A model's handle of one pin of its component. `number` and `controller`
// belong to the host and stay valid until the run ends.
struct PINSTATE {
  LPCWSTR number;
  // For a sample of kind 8: the pin number of the component's pin assigned to
  // the controller pin that the received record named; else empty.
  LPCWSTR controller;
  INT kind;  // sample kind of the last remote sample: 0 none yet, 1, 2, 4 or 8
  BYTE previous;
  BYTE level;  // 0 low, anything else high
};

// One row of a model's register, memory or instruction table. The strings
// are not const for the contract's sake only: the host never writes through
// them, and SetModelTables copies them.
struct ITEMDATA {
  // -1 title row; -2 to -6 group heading of depth 1 to 5; 1 and up item row;
  // any other value ends the table.
  INT id;
  LPWSTR name;
  LPWSTR value;
  LPWSTR description;
};

struct PENDATA {
  INT style;  // a line style of the sheet's style table
  INT width;
  COLORREF color;
};

struct FILLDATA {
  INT style;  // applied only when 0 or more
  COLORREF color;
};

// Replaces the text and text colour of every text element of a drawn group.
struct TEXTDATA {
  LPCWSTR text;
  COLORREF color;
};

// A record of the component's input-record list. The host reads only `code`
// (greater than 0: a record is present) and copies the rest unread.
struct INPUTRECORD {
  INT code;
  BYTE data[28];
};

// A font description; the face name holds LF_FACESIZE wide characters.
constexpr INT LF_FACESIZE = 32;
struct LOGFONTW {
  INT lfHeight;
  INT lfWidth;
  INT lfEscapement;
  INT lfOrientation;
  INT lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  wchar_t lfFaceName[LF_FACESIZE];
};

// The host stores a component's pin data in its own record type; models never
// see it.
struct PINDATA;

static_assert(sizeof(POINT2D) == 16);
static_assert(offsetof(POINT2D, x) == 0 && offsetof(POINT2D, y) == 8);

static_assert(sizeof(PRODATA) == 32);
static_assert(offsetof(PRODATA, number) == 0 && offsetof(PRODATA, type) == 4);
static_assert(offsetof(PRODATA, typeex) == 8 && offsetof(PRODATA, lldata) == 16);
static_assert(offsetof(PRODATA, info) == 24);

static_assert(sizeof(PINSTATE) == 24);
static_assert(offsetof(PINSTATE, number) == 0 && offsetof(PINSTATE, controller) == 8);
static_assert(offsetof(PINSTATE, kind) == 16 && offsetof(PINSTATE, previous) == 20);
static_assert(offsetof(PINSTATE, level) == 21);

static_assert(sizeof(ITEMDATA) == 32);
static_assert(offsetof(ITEMDATA, id) == 0 && offsetof(ITEMDATA, name) == 8);
static_assert(offsetof(ITEMDATA, value) == 16 && offsetof(ITEMDATA, description) == 24);

static_assert(sizeof(PENDATA) == 12);
static_assert(offsetof(PENDATA, style) == 0 && offsetof(PENDATA, width) == 4);
static_assert(offsetof(PENDATA, color) == 8);

static_assert(sizeof(FILLDATA) == 8);
static_assert(offsetof(FILLDATA, style) == 0 && offsetof(FILLDATA, color) == 4);

static_assert(sizeof(TEXTDATA) == 16);
static_assert(offsetof(TEXTDATA, text) == 0 && offsetof(TEXTDATA, color) == 8);

static_assert(sizeof(INPUTRECORD) == 32);
static_assert(offsetof(INPUTRECORD, code) == 0 && offsetof(INPUTRECORD, data) == 4);

static_assert(offsetof(LOGFONTW, lfWeight) == 16 && offsetof(LOGFONTW, lfItalic) == 20);
static_assert(offsetof(LOGFONTW, lfPitchAndFamily) == 27);
static_assert(offsetof(LOGFONTW, lfFaceName) == 28);
static_assert(sizeof(LOGFONTW) == 28 + LF_FACESIZE * sizeof(wchar_t));
