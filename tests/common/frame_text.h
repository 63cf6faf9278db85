// Text forms of the frames a model drew, for tests to compare: one line per
// drawn group, and a dot raster of a dot display.
#pragma once

#include <string>
#include <vector>

#include "tests/common/test_component.h"

namespace testhost {

// "group 2 at (-30, 190.05) pen {0 1 0x00AA00} fill {0 0x00FF00}
// text {"" 0x000000}"; a pen, fill or text the model did not give is left
// out.
std::string GroupText(const DrawnGroup& drawn);
std::vector<std::string> FrameText(const Frame& frame);

// The frame as dsntool simulate --frames and modelbench list it, under the
// reference "U1": "U1 frame: N calls", then "  GROUP DX DY PEN FILL [TEXT]".
std::vector<std::string> CallListing(const Frame& frame);

// The draws of `group` in `frame` on a grid of `columns` x `rows` dots that
// starts at (x, y) with `pitch` between dots: '#' where a dot was drawn with
// the fill colour `lit`, '.' where it was drawn otherwise, ' ' where none
// was drawn.
std::vector<std::string> DotRaster(const Frame& frame, INT group, double x, double y,
                                   double pitch, int columns, int rows, COLORREF lit);

// The same grid as colours: the fill colour of the dot drawn at each place,
// `none` where none was drawn; row-major, `columns` a row.
std::vector<COLORREF> ColourRaster(const Frame& frame, INT group, double x, double y,
                                   double pitch, int columns, int rows, COLORREF none);

}  // namespace testhost
