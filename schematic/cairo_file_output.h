// Files cairo writes (PNG images, PDF documents) saved as designs are: the
// new contents go to a temporary file beside the file and replace it only
// once complete, so a failed write leaves the old file whole and says why.
#pragma once

#include <cairo.h>

#include <string>

namespace platform {
class FileReplacement;
}

// cairo's write function over the temporary file of the FileReplacement
// given as `closure`.
cairo_status_t WriteToFileReplacement(void* closure, const unsigned char* data,
                                      unsigned int length);

// Writes `surface` as a PNG to `path`; false, with `problem` ("<path>:
// <reason>") when given, when it cannot.
bool WriteSurfacePng(cairo_surface_t* surface, const std::string& path,
                     std::string* problem = nullptr);
