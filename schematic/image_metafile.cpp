/*
 * Plays stored metafile bytes into a rectangle through one matrix that turns, mirrors and moves
 * the picture there. Each drawing replaces the play report, and storing new bytes clears it.
 */
#include "schematic/image_metafile.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

bool CImageMetafile::SetData(std::vector<uint8_t> bytes) {
  data = std::move(bytes);
  lastReport = {};
  return true;
}

void CImageMetafile::Draw(cairo_t* cr, const ImageRect& rect, unsigned orientation, bool) {
  if (!CEmfPlayer::IsMetafile(data.data(), data.size())) {
    lastReport = {};
    DrawInvalidImage(cr, rect);
    return;
  }
  const unsigned turn = orientation & 3;
  const bool mirror = orientation & 4;
  const double left = std::min(rect.left, rect.right), top = std::min(rect.top, rect.bottom);
  const double w = std::fabs(rect.right - rect.left), h = std::fabs(rect.bottom - rect.top);

  // Angle and translation of each turn, with and without the mirror.
  struct Turn {
    float angle;
    double tx, ty, mirroredTx, mirroredTy;
  };
  const float pi = std::numbers::pi_v<float>;
  // The translation brings the turned picture back to the origin. At turn 3 x becomes w - y and y
  // becomes x, so a play area h wide and w high lands on 0..w by 0..h.
  const Turn turns[4] = {
      {0, 0, 0, w, 0}, {pi, w, h, 0, h}, {3 * pi / 2, 0, h, 0, 0}, {pi / 2, w, 0, w, h}};
  const Turn& t = turns[turn];
  float m11 = std::cos(t.angle), m12 = std::sin(t.angle);
  const float m21 = -m12, m22 = m11;
  // m21 and m22 already hold the unmirrored values, so only the picture's own x axis is reversed;
  // after a quarter turn that axis lies in m12.
  if (mirror) {
    if (turn >= 2)
      m12 = -m12;
    else
      m11 = -m11;
  }
  cairo_matrix_t world;
  cairo_matrix_init(&world, m11, m12, m21, m22, (mirror ? t.mirroredTx : t.tx) + left,
                    (mirror ? t.mirroredTy : t.ty) + top);
  cairo_save(cr);
  cairo_transform(cr, &world);
  // A quarter turn plays into the rectangle with its sides exchanged.
  const ImageRect play = turn >= 2 ? ImageRect{0, 0, h, w} : ImageRect{0, 0, w, h};
  lastReport = CEmfPlayer::Play(cr, data.data(), data.size(), play);
  cairo_restore(cr);
}
