// Draws one road sign with Cairo: the outline of its shape and its pictogram.
#pragma once

#include <cairo.h>

#include "SignInfo.h"

namespace signs {

/// Draws the sign into the square (0, 0)–(size, size) of the current user space.
void drawSign(cairo_t* cr, const SignInfo& sign, double size);

/// The font every drawing uses for its texts (Liberation Sans, metric-compatible Helvetica).
constexpr const char* kFontFamily = "Liberation Sans";

}  // namespace signs
