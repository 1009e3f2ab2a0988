// The course's road signs as frames of the vehicle sheet, drawn with the question bank's sign
// drawings so the learner sees the same signs on the course as in the theory questions.
#include "SheetTable.h"

#include <fontconfig/fontconfig.h>

#include "Canvas.h"
#include "RoadSignTable.h"

// Nothing else refers to this file; the library's users ask the linker for this symbol so the
// registration below is always linked in.
extern "C" const int vord_road_sign_frames = 1;

namespace {

/// The sign texts use Cairo's toy fonts, found through Fontconfig, which keeps its caches for
/// the life of the process. Made at the first sign drawn, so it is destroyed at exit before
/// the leak check: the fonts go first (Cairo lets go of Fontconfig's patterns), then
/// Fontconfig's caches.
struct FontCachesAtExit {
    ~FontCachesAtExit() {
        art::releaseFonts();
        FcFini();
    }
};

art::VehicleSheetFrames roadSignFrames{[](std::vector<art::Picture>& frames) {
    for (const roadsigns::SignFrame& frame : roadsigns::signFrames()) {
        const std::string shows = "Course sign " + frame.code + " " + roadsigns::signName(frame) +
                                  (frame.label.empty() ? "" : " " + frame.label) +
                                  ", beside the approach of its unit (logs/road_sign_list.plist)";
        frames.push_back({frame.name, roadsigns::kSignFrameSize, roadsigns::kSignFrameSize, shows,
                          [frame](cairo_t* cr, double w, double) {
                              static FontCachesAtExit releaseAtExit;
                              roadsigns::drawSignFrame(cr, frame, w);
                          }});
    }
}};

}  // namespace
