// The colours of signs and diagrams, shared by every drawing of this library.
#pragma once

#include <cairo.h>

namespace signs {

struct Rgb {
    double r, g, b;
};

inline constexpr Rgb kSignRed{0.82, 0.08, 0.10};
inline constexpr Rgb kSignBlue{0.00, 0.33, 0.72};
inline constexpr Rgb kSignYellow{1.00, 0.80, 0.00};
inline constexpr Rgb kBlack{0.05, 0.05, 0.05};
inline constexpr Rgb kWhite{1.0, 1.0, 1.0};

inline void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

}  // namespace signs
