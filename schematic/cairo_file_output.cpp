/*
 * Streams cairo's output into a platform::FileReplacement. WriteSurfacePng creates the
 * replacement, lets cairo push the PNG bytes through the write callback and commits last, after
 * cairo and the file have both reported success.
 */
#include "schematic/cairo_file_output.h"

#include <string_view>

#include "platform/file_replacement.h"

cairo_status_t WriteToFileReplacement(void* closure, const unsigned char* data,
                                      unsigned int length) {
  auto* file = static_cast<platform::FileReplacement*>(closure);
  return file->Write(std::string_view(reinterpret_cast<const char*>(data), length))
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path, std::string* problem) {
  platform::FileReplacement file(path);
  if (file.Create() >= 0) {
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface, WriteToFileReplacement, &file);
    // The && chain stops at the first failure, so Commit runs only for a complete image; a failed
    // Commit falls through to report the file's own problem.
    if (status == CAIRO_STATUS_SUCCESS && file.Problem().empty() && file.Commit()) return true;
    // A failure of cairo's own (not of a write) has no problem of the file.
    if (status != CAIRO_STATUS_WRITE_ERROR && file.Problem().empty()) {
      if (problem != nullptr) *problem = path + ": " + cairo_status_to_string(status);
      return false;
    }
  }
  if (problem != nullptr) *problem = file.Problem();
  return false;
}
