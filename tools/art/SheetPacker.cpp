#include "SheetPacker.h"

#include <algorithm>
#include <numeric>

namespace art {

PackedSheet packFrames(const std::vector<Picture>& frames, int padding) {
    PackedSheet sheet;
    sheet.places.resize(frames.size());
    if (frames.empty()) return sheet;

    long area = 0;
    int widest = 0;
    for (const Picture& f : frames) {
        area += long(f.width + padding) * (f.height + padding);
        widest = std::max(widest, f.width);
    }
    // A power-of-two width roughly square to the content, never narrower than the widest frame.
    int width = 64;
    while (width < widest + 2 * padding || long(width) * width < area * 13 / 10) width *= 2;

    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].height != frames[b].height) return frames[a].height > frames[b].height;
        return frames[a].name < frames[b].name;
    });

    int x = padding, y = padding, shelfHeight = 0;
    for (size_t i : order) {
        const Picture& f = frames[i];
        if (x + f.width + padding > width) {
            x = padding;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        sheet.places[i] = {x, y};
        x += f.width + padding;
        shelfHeight = std::max(shelfHeight, f.height);
    }
    sheet.width = width;
    sheet.height = y + shelfHeight + padding;
    return sheet;
}

}  // namespace art
