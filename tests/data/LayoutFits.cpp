#include "LayoutFits.h"

#include "Canvas.h"

namespace datafiles {

Size pictureSize(const std::string& name) {
    Png png(dataPath(name));
    return png.size();
}

Size frameSize(const std::string& sheet, const std::string& frame) {
    const SpriteSheetFile file = readSheet(dataPath(sheet));
    auto it = file.frames.find(frame);
    if (it == file.frames.end()) return {};
    return {it->second.frame.width, it->second.frame.height};
}

double textWidth(const std::string& text, double size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    const double w = art::textWidth(cr, text, size, art::Weight::Regular);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return w;
}

}  // namespace datafiles
