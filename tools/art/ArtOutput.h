// Rendering a picture to pixels and writing generated files: atomically, and only when the
// bytes differ, so that an unchanged picture keeps its timestamp.
#pragma once

#include "Picture.h"

#include <string>

namespace art {

/// A new ARGB32 surface of the picture's size with the picture drawn on it (caller destroys).
cairo_surface_t* renderPicture(const Picture& picture);
/// The PNG encoding of a surface.
std::string encodePng(cairo_surface_t* surface);
/// True when any pixel inside the rectangle is not fully transparent.
bool hasInk(cairo_surface_t* surface, int x, int y, int w, int h);
/// Writes bytes to path through a temporary file and a rename; skips identical content.
/// Returns false (with a message on stderr) when the file cannot be written.
bool writeFileIfChanged(const std::string& path, const std::string& bytes);

}  // namespace art
