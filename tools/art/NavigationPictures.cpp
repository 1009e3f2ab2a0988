// Buttons of the 90-high navigation bar and of the question screen's header: discs in the accent
// colour with a white glyph, so that they read on the white and on the black bar alike.
#include "Glyphs.h"
#include "PictureTable.h"

namespace art {

void addNavigationPictures(std::vector<Picture>& out) {
    using namespace glyph;
    // Placed flush with a screen edge, so the disc keeps a margin on its outer side.
    out.push_back({"btn_previous_page.png", 64, 56,
                   "Back / previous page: left chevron, 8 px margin on the left; bar left edge, question header",
                   [](cairo_t* cr, double w, double h) {
                       discAt(cr, w - 28, h / 2, 27, palette::orange);
                       chevron(cr, w - 30, h / 2, 24, false, palette::white, 6);
                   }});
    out.push_back({"btn_next_page.png", 64, 56,
                   "Next page: right chevron, 8 px margin on the right; question header, right end",
                   [](cairo_t* cr, double w, double h) {
                       discAt(cr, 28, h / 2, 27, palette::orange);
                       chevron(cr, 30, h / 2, 24, true, palette::white, 6);
                   }});
    out.push_back({"btn_exit.png", 44, 44, "Quit the test: cross; question header left of centre, before \"THOÁT\"",
                   [](cairo_t* cr, double w, double h) {
                       discButton(cr, w, h, palette::orange);
                       cross(cr, w / 2, h / 2, 16, palette::white, 5);
                   }});
    out.push_back({"btn_retest.png", 44, 44,
                   "Submit / retest: circular arrow; question header right of centre, before \"NỘP BÀI\"",
                   [](cairo_t* cr, double w, double h) {
                       discButton(cr, w, h, palette::orange);
                       circularArrow(cr, w / 2, h / 2, 28, palette::white, 4);
                   }});
    out.push_back({"btn_toggle_darkmode.png", 56, 56,
                   "Dark-mode switch: half white, half black disc in an orange ring; main menu bar, right",
                   [](cairo_t* cr, double w, double h) {
                       const double r = w / 2 - 3;
                       cairo_save(cr);
                       circle(cr, w / 2, h / 2, r);
                       cairo_clip(cr);
                       cairo_rectangle(cr, 0, 0, w / 2, h);
                       setColor(cr, palette::white);
                       cairo_fill(cr);
                       cairo_rectangle(cr, w / 2, 0, w / 2, h);
                       setColor(cr, palette::black);
                       cairo_fill(cr);
                       cairo_restore(cr);
                       // A crescent on the light half and a sun dot on the dark half.
                       circle(cr, w / 2 - 12, h / 2, 8);
                       setColor(cr, palette::ink);
                       cairo_fill(cr);
                       circle(cr, w / 2 - 8, h / 2 - 3, 7);
                       setColor(cr, palette::white);
                       cairo_fill(cr);
                       circle(cr, w / 2 + 12, h / 2, 6);
                       setColor(cr, palette::white);
                       cairo_fill(cr);
                       circle(cr, w / 2, h / 2, r);
                       strokePath(cr, palette::orange, 4);
                   }});
    out.push_back({"btn_clear_test_result.png", 56, 56,
                   "Clear all results: trash can; set list bar at (80, 0), right of the back button",
                   [](cairo_t* cr, double w, double h) {
                       discButton(cr, w, h, palette::orange);
                       trashCan(cr, w / 2, h / 2 + 2, 30, palette::white);
                   }});
    out.push_back({"btn_dotest.png", 64, 56, "Random test: a die, 8 px margin on the right; set list bar, right edge",
                   [](cairo_t* cr, double w, double h) {
                       discAt(cr, 28, h / 2, 27, palette::orange);
                       dice(cr, 28, h / 2, 28, palette::white, palette::orange);
                   }});
    out.push_back({"btn_refresh_blue.png", 56, 56, "Reload the drive: circular arrow on blue; practice bar, right edge",
                   [](cairo_t* cr, double w, double h) {
                       discButton(cr, w, h, palette::blue);
                       circularArrow(cr, w / 2, h / 2, 34, palette::white, 5);
                   }});
    out.push_back({"img_car_wheel_small.png", 56, 56,
                   "Free practice: steering wheel disc in the upper 46 px, the bottom left clear for the "
                   "\"Thực Hành\" caption; unit list and practice bars",
                   [](cairo_t* cr, double w, double h) {
                       circle(cr, w / 2, 23, 22);
                       fillStroke(cr, palette::orange, palette::orangeDark, 1.5);
                       steeringWheel(cr, w / 2, 23, 16, palette::white, 4);
                   }});
    out.push_back({"btn_unit_test_list.png", 56, 56, "Open the unit popup: bullet list; practice bar left of the title",
                   [](cairo_t* cr, double w, double h) {
                       discButton(cr, w, h, palette::orange);
                       bulletList(cr, w / 2, h / 2, 28, palette::white);
                   }});
}

}  // namespace art
