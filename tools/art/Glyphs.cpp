#include "Glyphs.h"

#include <algorithm>
#include <cmath>

namespace art::glyph {

void discButton(cairo_t* cr, double w, double h, Rgba fill) { discAt(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, fill); }

void discAt(cairo_t* cr, double cx, double cy, double r, Rgba fill) {
    circle(cr, cx, cy, r);
    Rgba rim{fill.r * 0.75, fill.g * 0.75, fill.b * 0.75, 1};
    fillStroke(cr, fill, rim, 1.5);
}

void tintableDisc(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 2;
    circle(cr, w / 2, h / 2, r);
    fillStroke(cr, palette::white, palette::ink, 3);
}

void chevron(cairo_t* cr, double cx, double cy, double s, bool pointsRight, Rgba c, double width) {
    const double d = pointsRight ? 1 : -1;
    cairo_move_to(cr, cx - d * s * 0.25, cy - s * 0.5);
    cairo_line_to(cr, cx + d * s * 0.25, cy);
    cairo_line_to(cr, cx - d * s * 0.25, cy + s * 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokePath(cr, c, width);
}

void cross(cairo_t* cr, double cx, double cy, double s, Rgba c, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, c, width);
    line(cr, cx + s / 2, cy - s / 2, cx - s / 2, cy + s / 2, c, width);
}

void tick(cairo_t* cr, double cx, double cy, double s, Rgba c, double width) {
    cairo_move_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.33);
    cairo_line_to(cr, cx + s * 0.48, cy - s * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokePath(cr, c, width);
}

void circularArrow(cairo_t* cr, double cx, double cy, double s, Rgba c, double width) {
    const double r = s * 0.4;
    const double a0 = -M_PI * 0.35, a1 = M_PI * 1.35;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokePath(cr, c, width);
    // Arrow head at the start of the arc, pointing along it (clockwise).
    const double hx = cx + r * std::cos(a0), hy = cy + r * std::sin(a0);
    const double tx = -std::sin(a0), ty = std::cos(a0);  // tangent, clockwise
    const double nx = std::cos(a0), ny = std::sin(a0);   // normal, outwards
    const double L = s * 0.26;
    cairo_move_to(cr, hx + tx * L * 0.9, hy + ty * L * 0.9);
    cairo_line_to(cr, hx - nx * L * 0.7 - tx * L * 0.3, hy - ny * L * 0.7 - ty * L * 0.3);
    cairo_line_to(cr, hx + nx * L * 0.7 - tx * L * 0.3, hy + ny * L * 0.7 - ty * L * 0.3);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void trashCan(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    const double w = s * 0.62, h = s * 0.7;
    const double top = cy - s * 0.32;
    // Lid with handle.
    roundedRect(cr, cx - w * 0.62, top - s * 0.08, w * 1.24, s * 0.1, s * 0.03);
    setColor(cr, c);
    cairo_fill(cr);
    roundedRect(cr, cx - w * 0.2, top - s * 0.18, w * 0.4, s * 0.12, s * 0.03);
    strokePath(cr, c, s * 0.06);
    // Bin, narrowing downwards, with three grooves cut out.
    cairo_move_to(cr, cx - w / 2, top + s * 0.05);
    cairo_line_to(cr, cx + w / 2, top + s * 0.05);
    cairo_line_to(cr, cx + w * 0.4, top + h);
    cairo_line_to(cr, cx - w * 0.4, top + h);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int i = -1; i <= 1; ++i) {
        roundedRect(cr, cx + i * w * 0.25 - s * 0.03, top + s * 0.17, s * 0.06, h - s * 0.26, s * 0.03);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void dice(cairo_t* cr, double cx, double cy, double s, Rgba body, Rgba pips) {
    roundedRect(cr, cx - s / 2, cy - s / 2, s, s, s * 0.2);
    setColor(cr, body);
    cairo_fill(cr);
    const double d = s * 0.26, r = s * 0.09;
    const double at[5][2] = {{-d, -d}, {d, -d}, {0, 0}, {-d, d}, {d, d}};
    for (const auto& p : at) circle(cr, cx + p[0], cy + p[1], r);
    setColor(cr, pips);
    cairo_fill(cr);
}

void bulletList(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    for (int i = -1; i <= 1; ++i) {
        const double y = cy + i * s * 0.32;
        circle(cr, cx - s * 0.38, y, s * 0.08);
        setColor(cr, c);
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        line(cr, cx - s * 0.18, y, cx + s * 0.45, y, c, s * 0.12);
    }
}

void steeringWheel(cairo_t* cr, double cx, double cy, double radius, Rgba c, double rim) {
    circle(cr, cx, cy, radius - rim / 2);
    strokePath(cr, c, rim);
    circle(cr, cx, cy, radius * 0.26);
    setColor(cr, c);
    cairo_fill(cr);
    const double spoke = rim * 0.85;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    line(cr, cx - radius + rim / 2, cy + radius * 0.05, cx + radius - rim / 2, cy + radius * 0.05, c, spoke);
    line(cr, cx, cy, cx, cy + radius - rim / 2, c, spoke);
}

void magnifier(cairo_t* cr, double cx, double cy, double s, bool plus, Rgba c) {
    const double r = s * 0.3;
    const double gx = cx - s * 0.08, gy = cy - s * 0.08;
    circle(cr, gx, gy, r);
    strokePath(cr, c, s * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double k = r * 0.7071 + s * 0.05;
    line(cr, gx + k, gy + k, cx + s * 0.42, cy + s * 0.42, c, s * 0.14);
    line(cr, gx - r * 0.5, gy, gx + r * 0.5, gy, c, s * 0.08);
    if (plus) line(cr, gx, gy - r * 0.5, gx, gy + r * 0.5, c, s * 0.08);
}

void fastForward(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    for (int i = 0; i < 2; ++i) {
        const double x0 = cx - s * 0.42 + i * s * 0.4;
        cairo_move_to(cr, x0, cy - s * 0.3);
        cairo_line_to(cr, x0 + s * 0.42, cy);
        cairo_line_to(cr, x0, cy + s * 0.3);
        cairo_close_path(cr);
    }
    setColor(cr, c);
    cairo_fill(cr);
}

void headingArrow(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_move_to(cr, cx, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.4);
    cairo_line_to(cr, cx, cy + s * 0.22);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.4);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    strokePath(cr, c, s * 0.06);
}

void clock(cairo_t* cr, double cx, double cy, double r, Rgba face, Rgba rim, Rgba hands) {
    circle(cr, cx, cy, r - r * 0.09);
    fillStroke(cr, face, rim, r * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, cx, cy, cx, cy - r * 0.55, hands, r * 0.14);
    line(cr, cx, cy, cx + r * 0.42, cy + r * 0.12, hands, r * 0.14);
    circle(cr, cx, cy, r * 0.1);
    setColor(cr, hands);
    cairo_fill(cr);
}

void document(cairo_t* cr, double cx, double cy, double s, Rgba paper, Rgba lines) {
    const double w = s * 0.74, h = s;
    const double x = cx - w / 2, y = cy - h / 2, fold = s * 0.24;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w, y + fold);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    setColor(cr, paper);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double ly = y + h * (0.42 + i * 0.18);
        line(cr, x + w * 0.18, ly, x + w * (i == 2 ? 0.6 : 0.82), ly, lines, s * 0.07);
    }
}

void carSide(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    const double w = s * 2.0;
    const double x = cx - w / 2, base = cy + s * 0.22;
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - s * 0.38);
    cairo_line_to(cr, x + w * 0.2, base - s * 0.45);
    cairo_line_to(cr, x + w * 0.33, base - s * 0.78);
    cairo_line_to(cr, x + w * 0.7, base - s * 0.78);
    cairo_line_to(cr, x + w * 0.84, base - s * 0.45);
    cairo_line_to(cr, x + w, base - s * 0.36);
    cairo_line_to(cr, x + w, base);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    // Windows cut out, then the wheels.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, x + w * 0.36, base - s * 0.7);
    cairo_line_to(cr, x + w * 0.5, base - s * 0.7);
    cairo_line_to(cr, x + w * 0.5, base - s * 0.47);
    cairo_line_to(cr, x + w * 0.27, base - s * 0.47);
    cairo_close_path(cr);
    cairo_move_to(cr, x + w * 0.54, base - s * 0.7);
    cairo_line_to(cr, x + w * 0.67, base - s * 0.7);
    cairo_line_to(cr, x + w * 0.77, base - s * 0.47);
    cairo_line_to(cr, x + w * 0.54, base - s * 0.47);
    cairo_close_path(cr);
    cairo_fill(cr);
    circle(cr, x + w * 0.24, base, s * 0.25);
    circle(cr, x + w * 0.76, base, s * 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, x + w * 0.24, base, s * 0.18);
    circle(cr, x + w * 0.76, base, s * 0.18);
    setColor(cr, c);
    cairo_fill(cr);
}

void truckSide(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    const double w = s * 2.1;
    const double x = cx - w / 2, base = cy + s * 0.25;
    // Cargo box, then the cab in front (right).
    cairo_rectangle(cr, x, base - s * 0.95, w * 0.64, s * 0.8);
    cairo_move_to(cr, x + w * 0.67, base - s * 0.15);
    cairo_line_to(cr, x + w * 0.67, base - s * 0.72);
    cairo_line_to(cr, x + w * 0.86, base - s * 0.72);
    cairo_line_to(cr, x + w, base - s * 0.42);
    cairo_line_to(cr, x + w, base - s * 0.15);
    cairo_close_path(cr);
    cairo_rectangle(cr, x, base - s * 0.17, w, s * 0.1);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, x + w * 0.72, base - s * 0.64);
    cairo_line_to(cr, x + w * 0.84, base - s * 0.64);
    cairo_line_to(cr, x + w * 0.94, base - s * 0.44);
    cairo_line_to(cr, x + w * 0.72, base - s * 0.44);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double fx : {0.16, 0.42, 0.82}) circle(cr, x + w * fx, base, s * 0.23);
    cairo_fill(cr);
    cairo_restore(cr);
    for (double fx : {0.16, 0.42, 0.82}) circle(cr, x + w * fx, base, s * 0.16);
    setColor(cr, c);
    cairo_fill(cr);
}

void carTop(cairo_t* cr, double cx, double cy, double length, double angle, Rgba body) {
    const double k = length / 116.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, k, k);
    // The course car's outline (y flipped: the nose is up).
    const double pts[8][2] = {{18, -58}, {24, -40}, {24, 14}, {8, 58}, {-8, 58}, {-24, 14}, {-24, -40}, {-18, -58}};
    for (int i = 0; i < 8; ++i) {
        if (i == 0) cairo_move_to(cr, pts[i][0], -pts[i][1]);
        else cairo_line_to(cr, pts[i][0], -pts[i][1]);
    }
    cairo_close_path(cr);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    strokePath(cr, palette::ink, 4);
    roundedRect(cr, -18, -22, 36, 14, 4);  // windscreen
    roundedRect(cr, -17, 30, 34, 10, 4);   // rear window
    setColor(cr, rgb(60, 70, 80));
    cairo_fill(cr);
    cairo_restore(cr);
}

void checkeredFlag(cairo_t* cr, double x, double y, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, x, y, x, y - s, palette::ink, s * 0.07);
    const double fw = s * 0.7, fh = s * 0.45, top = y - s + s * 0.04;
    const int cols = 4, rows = 3;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            cairo_rectangle(cr, x + c * fw / cols, top + r * fh / rows, fw / cols, fh / rows);
            setColor(cr, (r + c) % 2 == 0 ? palette::ink : palette::white);
            cairo_fill(cr);
        }
    cairo_rectangle(cr, x, top, fw, fh);
    strokePath(cr, palette::ink, s * 0.03);
}

}  // namespace art::glyph
