// Plays arbitrary bytes as an enhanced metafile onto a small image. Any
// outcome but a played picture or a refusal is a fault.
#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "schematic/emf_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!CEmfPlayer::IsMetafile(data, size)) return 0;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
  cairo_t* cr = cairo_create(surface);
  CEmfPlayer::Play(cr, data, size, ImageRect{0, 0, 64, 64});
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return 0;
}
