// Painting as a schematic view paints: an area of a window of a given size,
// into the program's back buffer through a drawing context.
#pragma once

class CKestrolinDoc;
class CViewBackBuffer;

namespace bench {

// Paints the area (x, y, width, height) of a `windowWidth` x `windowHeight`
// window showing `sheet`: into a buffer of the area's size, the area's
// corner at its origin.
void PaintArea(CViewBackBuffer& buffer, CKestrolinDoc& sheet, int windowWidth, int windowHeight,
               int x, int y, int width, int height);

}  // namespace bench
