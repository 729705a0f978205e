#pragma once

#include "tools/uiart/kit.hpp"

namespace uiart {

// Pieces of flat, soft scenery, in the picture's shown pixels.
void sky(cairo_t* cr, double w, double h, const std::vector<Stop>& stops);
// A rolling band from its ridge down to the bottom edge.
void hills(cairo_t* cr, double w, double h, double base, double amp, double waves, double phase,
           Col c, double a = 1.0);
void cloud(cairo_t* cr, double x, double y, double s, Col c, double a = 1.0);
void round_tree(cairo_t* cr, double x, double ground, double s, Col trunk, Col crown, Col light);
void pine(cairo_t* cr, double x, double ground, double s, Col c, Col light);
void glow_disc(cairo_t* cr, double x, double y, double r, Col c, double glow);
void sparkles(cairo_t* cr, unsigned seed, int n, double x0, double y0, double x1, double y1,
              double r0, double r1, Col c, double a = 1.0);
void bubbles(cairo_t* cr, unsigned seed, int n, double x0, double y0, double x1, double y1,
             double r0, double r1, Col c, double a);
void curtains(cairo_t* cr, double w, double h, double depth, Col c, Col fold);

}  // namespace uiart
