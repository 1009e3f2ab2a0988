#include "AppIcon.h"

#include <cmath>

#include "ArtOutput.h"
#include "Canvas.h"

namespace art {

namespace {

// Drawn on a 256-unit square and scaled, so every size shows the same picture.
void drawAppIcon(cairo_t* cr, double size) {
    cairo_scale(cr, size / 256.0, size / 256.0);
    roundedRect(cr, 8, 8, 240, 240, 48);
    fillStroke(cr, palette::orange, palette::orangeDark, 6);

    const double cx = 128, cy = 132;
    // The rim, the hub and three spokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    circle(cr, cx, cy, 82);
    strokePath(cr, palette::white, 22);
    circle(cr, cx, cy, 22);
    fillStroke(cr, palette::white, palette::white, 0);
    line(cr, cx - 78, cy - 6, cx - 20, cy, palette::white, 18);
    line(cr, cx + 20, cy, cx + 78, cy - 6, palette::white, 18);
    line(cr, cx, cy + 22, cx, cy + 80, palette::white, 18);
    // A tick for a passed test, top right.
    circle(cr, 196, 60, 36);
    fillStroke(cr, palette::passed, palette::white, 6);
    cairo_move_to(cr, 178, 60);
    cairo_line_to(cr, 192, 74);
    cairo_line_to(cr, 214, 48);
    strokePath(cr, palette::white, 9);
}

}  // namespace

bool writeAppIcon(int size, const std::string& path) {
    if (size < 16 || size > 1024) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    drawAppIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const std::string bytes = encodePng(surface);
    cairo_surface_destroy(surface);
    return !bytes.empty() && writeFileIfChanged(path, bytes);
}

}  // namespace art
