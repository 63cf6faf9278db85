/*
 * Turns a command id into a toolbar picture. A constant table pairs ids with SVG fragments, and
 * ToolbarIcon scans it, wraps the fragment it finds in a 16 x 16 SVG root and lets wxWidgets build
 * a bitmap bundle from the result. Nothing is cached, so each call searches, joins and parses
 * again. Every button listed in MainFrameToolbars has an entry here; a button added there without
 * one gets an empty bundle. ID_PROPERTIES and ID_VIEW_CUSTOMIZE also have pictures, although those
 * toolbars do not list them.
 */
#include "app/toolbar_icons.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/command_ids.h"

namespace {

// One table row. The fragment is not a document by itself: it has no root element, so it can be
// drawn only after ToolbarIcon has wrapped it. It points to a string literal, so nothing has to be
// freed.
struct Icon {
  int command;
  const char* shapes;  // SVG elements in a 16 x 16 view box
};

// Neighbouring literals join into one string, so a literal that breaks off inside an element must
// keep the space between attributes, as ID_ADD_RECTANGLE does before its stroke width. Later
// elements paint over earlier ones: in ID_VIEW_COPY the second sheet covers a corner of the first.
// Many outlines sit on half units because a stroke of width 1 centred on 1.5 fills exactly the
// pixel from 1 to 2, while one centred on 2 would spread over two pixels.
constexpr Icon kIcons[] = {
    {ID_FILE_NEW,
     "<path d='M3 1.5h6.5l3.5 3.5v9.5H3z' fill='#fff' stroke='#555'/>"
     "<path d='M9.5 1.5V5H13' fill='none' stroke='#555'/>"},
    {ID_FILE_OPEN, "<path d='M1.5 3.5h5l1 1.5h7v9h-13z' fill='#f3c64b' stroke='#8a6d0b'/>"},
    {ID_FILE_SAVE,
     "<rect x='2' y='2' width='12' height='12' fill='#3b6fb6' stroke='#1d3a66'/>"
     "<rect x='4.5' y='2.5' width='7' height='4.5' fill='#fff'/>"
     "<rect x='5' y='10' width='6' height='4' fill='#d8d8d8'/>"},
    {ID_VIEW_CUT,
     "<circle cx='4.5' cy='12' r='2.2' fill='none' stroke='#333' stroke-width='1.4'/>"
     "<circle cx='11.5' cy='12' r='2.2' fill='none' stroke='#333' stroke-width='1.4'/>"
     "<path d='M6 10.5 12 1.5M10 10.5 4 1.5' stroke='#555' stroke-width='1.4'/>"},
    {ID_VIEW_COPY,
     "<rect x='1.5' y='1.5' width='8' height='10' fill='#fff' stroke='#555'/>"
     "<rect x='6.5' y='4.5' width='8' height='10' fill='#fff' stroke='#555'/>"},
    {ID_VIEW_PASTE,
     "<rect x='2.5' y='2.5' width='11' height='12' fill='#c99a52' stroke='#6b4b1b'/>"
     "<rect x='5.5' y='1.5' width='5' height='3' fill='#ddd' stroke='#555'/>"
     "<rect x='5.5' y='6.5' width='7' height='7' fill='#fff' stroke='#555'/>"},
    {ID_FILE_PRINT,
     "<rect x='4.5' y='1.5' width='7' height='5' fill='#fff' stroke='#555'/>"
     "<rect x='1.5' y='6.5' width='13' height='6' fill='#9aa3ad' stroke='#444'/>"
     "<rect x='4.5' y='10.5' width='7' height='4' fill='#fff' stroke='#555'/>"},
    {ID_APP_ABOUT,
     "<circle cx='8' cy='8' r='6.5' fill='#2f6fc4'/>"
     "<rect x='7' y='6.5' width='2' height='6' fill='#fff'/>"
     "<rect x='7' y='3.5' width='2' height='2' fill='#fff'/>"},
    {ID_PROPERTIES,
     "<rect x='2.5' y='1.5' width='11' height='13' fill='#fff' stroke='#555'/>"
     "<path d='M4.5 5h7M4.5 8h7M4.5 11h5' stroke='#3b6fb6'/>"},
    {ID_VIEW_CUSTOMIZE,
     "<path d='M5 4h6' stroke='#333' stroke-width='1.5'/>"
     "<path d='M4 7.5h8L8 12z' fill='#333'/>"},
    {ID_SIM_STOP, "<rect x='3' y='3' width='10' height='10' fill='#d23b2f'/>"},
    {ID_SIM_START, "<path d='M4 2.5 13 8 4 13.5z' fill='#2e9d3a'/>"},
    {ID_SIM_STEP,
     "<path d='M3 2.5 10 8 3 13.5z' fill='#2e9d3a'/>"
     "<rect x='11' y='3' width='2.5' height='10' fill='#2e9d3a'/>"},
    {ID_SIM_MULTI_STEP,
     "<path d='M1.5 3 7.5 8 1.5 13z' fill='#2e9d3a'/>"
     "<path d='M8 3 14 8 8 13z' fill='#2e9d3a'/>"},
    {ID_SIM_PAUSE,
     "<rect x='4' y='3' width='3' height='10' fill='#d9a114'/>"
     "<rect x='9' y='3' width='3' height='10' fill='#d9a114'/>"},
    {ID_LIBRARY_MANAGE,
     "<rect x='2' y='2.5' width='3' height='11' fill='#b5542d'/>"
     "<rect x='6' y='2.5' width='3' height='11' fill='#3b6fb6'/>"
     "<rect x='10' y='2.5' width='3.5' height='11' fill='#2e9d3a'/>"},
    {ID_VIEW_FINDER,
     "<circle cx='6.5' cy='6.5' r='4.5' fill='#e8f1fb' stroke='#333' stroke-width='1.5'/>"
     "<path d='M10 10 14.5 14.5' stroke='#333' stroke-width='2'/>"},
    {ID_MAKE_COMPONENT,
     "<rect x='4.5' y='2.5' width='7' height='11' fill='#444'/>"
     "<path d='M2 5h2.5M2 8h2.5M2 11h2.5M11.5 5H14M11.5 8H14M11.5 11H14' stroke='#777'/>"},
    {ID_MAKE_GRAPHIC,
     "<path d='M2 14 3 10.5 11.5 2 14 4.5 5.5 13z' fill='#f3c64b' stroke='#6b4b1b'/>"},
    {ID_BREAK_COMPONENT,
     "<path d='M4.5 2.5h7v4l-2 1 2 1v5h-7v-5l2-1-2-1z' fill='#444'/>"
     "<path d='M2 4.5h2.5M2 11.5h2.5M11.5 4.5H14M11.5 11.5H14' stroke='#777'/>"},
    {ID_PRESET_DATA,
     "<rect x='1.5' y='2.5' width='13' height='11' fill='#fff' stroke='#555'/>"
     "<path d='M1.5 6h13M1.5 9.5h13M6 2.5v11' stroke='#888'/>"},
    {ID_PIN_ASSIGN,
     "<rect x='1.5' y='4.5' width='6' height='7' fill='#3b6fb6'/>"
     "<path d='M7.5 6h7M7.5 10h7' stroke='#b08a1a' stroke-width='1.5'/>"},
    {ID_ADD_TEXT, "<path d='M3 3h10v2.5H9.3V14H6.7V5.5H3z' fill='#333'/>"},
    {ID_ADD_NOTE_TEXT,
     "<rect x='1.5' y='1.5' width='13' height='13' fill='#fffbe0' stroke='#8a7a2a'/>"
     "<path d='M4 5h8M4 8h8M4 11h5' stroke='#555'/>"},
    {ID_ADD_POLYGON,
     "<path d='M2 13 5 3 10 9 14 4' fill='none' stroke='#1d3a66' stroke-width='1.5'/>"},
    {ID_ADD_ELLIPSE,
     "<circle cx='8' cy='8' r='5.5' fill='none' stroke='#1d3a66' stroke-width='1.5'/>"},
    {ID_ADD_RECTANGLE,
     "<rect x='2.5' y='3.5' width='11' height='9' fill='none' stroke='#1d3a66' "
     "stroke-width='1.5'/>"},
    {ID_ADD_WIRE,
     "<path d='M1.5 12.5h6v-9h7' fill='none' stroke='#1c8a2e' stroke-width='1.5'/>"
     "<circle cx='7.5' cy='12.5' r='1.6' fill='#1c8a2e'/>"},
    {ID_ADD_POWER, "<path d='M8 14V5M3 4.5h10' stroke='#b3261e' stroke-width='1.8'/>"},
    {ID_ADD_PIN,
     "<path d='M2 8h9' stroke='#333' stroke-width='1.5'/>"
     "<circle cx='12.5' cy='8' r='1.8' fill='none' stroke='#333'/>"},
};

}  // namespace

wxBitmapBundle ToolbarIcon(int command) {
  // A linear search that stops at the first match, so a second row for the same command would have
  // no effect.
  auto found = std::find_if(std::begin(kIcons), std::end(kIcons),
                            [command](const Icon& icon) { return icon.command == command; });
  if (found == std::end(kIcons)) return {};
  // The view box fixes the coordinates of the fragments at 0 to 16 on both axes, whatever size is
  // drawn later. ID_SIM_PAUSE, for example, has bars from 4 to 7 and from 9 to 12, which leaves 4
  // units free on each side.
  const std::string svg = std::string(
                              "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' "
                              "viewBox='0 0 16 16'>") +
                          found->shapes + "</svg>";
  // The size given is the bundle's default size; larger bitmaps for scaled displays are rendered
  // from the vectors. The local string may end with this call because the overload for constant
  // text works on its own copy.
  return wxBitmapBundle::FromSVG(svg.c_str(), wxSize(16, 16));
}
