// Pictograms reused across pictures: arrows, ticks, wheels, vehicles. All draw with the
// current transform, centred on (cx, cy), sized by s (roughly the glyph's height).
#pragma once

#include "Canvas.h"

namespace art::glyph {

/// An orange (or given) disc button filling a w × h picture, centred, with a thin darker rim.
void discButton(cairo_t* cr, double w, double h, Rgba fill);
/// The same disc at a given centre and radius (for pictures with a margin on one side).
void discAt(cairo_t* cr, double cx, double cy, double r, Rgba fill);
/// A white disc with a dark rim: the toggle buttons that the screens tint.
void tintableDisc(cairo_t* cr, double w, double h);

void chevron(cairo_t* cr, double cx, double cy, double s, bool pointsRight, Rgba c, double width);
void cross(cairo_t* cr, double cx, double cy, double s, Rgba c, double width);
void tick(cairo_t* cr, double cx, double cy, double s, Rgba c, double width);
void circularArrow(cairo_t* cr, double cx, double cy, double s, Rgba c, double width);
void trashCan(cairo_t* cr, double cx, double cy, double s, Rgba c);
void dice(cairo_t* cr, double cx, double cy, double s, Rgba body, Rgba pips);
void bulletList(cairo_t* cr, double cx, double cy, double s, Rgba c);
void steeringWheel(cairo_t* cr, double cx, double cy, double radius, Rgba c, double rim);
void magnifier(cairo_t* cr, double cx, double cy, double s, bool plus, Rgba c);
void fastForward(cairo_t* cr, double cx, double cy, double s, Rgba c);
void headingArrow(cairo_t* cr, double cx, double cy, double s, Rgba c);
void clock(cairo_t* cr, double cx, double cy, double r, Rgba face, Rgba rim, Rgba hands);
void document(cairo_t* cr, double cx, double cy, double s, Rgba paper, Rgba lines);
/// Side views for buttons: width about 2 × s.
void carSide(cairo_t* cr, double cx, double cy, double s, Rgba c);
void truckSide(cairo_t* cr, double cx, double cy, double s, Rgba c);
/// A small top view of the course car, nose towards angle (radians, 0 = up, clockwise).
void carTop(cairo_t* cr, double cx, double cy, double length, double angle, Rgba body);
/// A checkered flag on a pole; the pole foot is at (x, y).
void checkeredFlag(cairo_t* cr, double x, double y, double s);

}  // namespace art::glyph
