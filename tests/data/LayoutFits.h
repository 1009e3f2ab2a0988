// Sizes of the generated pictures and frames, and text widths in the app's font, for checking
// that each picture fits the place its screen layout gives it.
#pragma once

#include "DataFiles.h"

#include <string>

namespace datafiles {

/// Size of a plain picture in the data folder; {0, 0} when it is missing or unreadable.
Size pictureSize(const std::string& name);
/// Size of a frame in a sheet of the data folder ("car_frame_sheet.plist"); {0, 0} when absent.
Size frameSize(const std::string& sheet, const std::string& frame);
/// Advance width of a text in the app's font at a size (design units).
double textWidth(const std::string& text, double size);

/// One layout rule: `needed` must not exceed `limit`.
struct Fit {
    std::string rule;
    double needed;
    double limit;
};

}  // namespace datafiles
