/*
 * Paints simple landscape and stage pieces straight onto the caller's cairo context. Nothing is
 * kept between calls, so stacking comes purely from call order, with later pieces covering earlier
 * ones. Trees and clouds scale from one size factor, while the scattered pieces take their layout
 * from a seed.
 */
#include "tools/uiart/scenery.hpp"

#include <cmath>

namespace uiart {

void sky(cairo_t* cr, double w, double h, const std::vector<Stop>& stops) {
    cairo_rectangle(cr, 0, 0, w, h);
    fill_linear(cr, 0, 0, 0, h, stops);
}

void hills(cairo_t* cr, double w, double h, double base, double amp, double waves, double phase,
           Col c, double a) {
    cairo_move_to(cr, -10, h + 10);
    // The last sample always lies beyond w + 2, since the step is 8 and the limit w + 10, so the
    // closing edge down to the corner stays outside the picture.
    for (double x = -10; x <= w + 10; x += 8) {
        const double t = x / w * 2 * M_PI * waves + phase;
        // The weights add up to 1, which keeps the ridge within base - amp and base + amp.
        const double y = base - amp * (0.65 * std::sin(t) + 0.35 * std::sin(2.3 * t + 1.1 * phase));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 10, h + 10);
    cairo_close_path(cr);
    fill(cr, c, a);
}

void cloud(cairo_t* cr, double x, double y, double s, Col c, double a) {
    // The puffs are merged in a group and painted once, so a fades the finished cloud as a whole.
    cairo_push_group(cr);
    rrect(cr, x - 1.1 * s, y - 0.2 * s, 2.2 * s, 0.6 * s, 0.3 * s);
    circle(cr, x - 0.45 * s, y - 0.2 * s, 0.42 * s);
    circle(cr, x + 0.2 * s, y - 0.38 * s, 0.55 * s);
    circle(cr, x + 0.75 * s, y - 0.05 * s, 0.32 * s);
    fill(cr, c);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
}

void round_tree(cairo_t* cr, double x, double ground, double s, Col trunk, Col crown, Col light) {
    // The extra 4 is not scaled: it sinks the trunk below the ground line at any size. The crown
    // is painted later and hides the trunk's top.
    rrect(cr, x - 0.09 * s, ground - 0.9 * s, 0.18 * s, 0.9 * s + 4, 0.06 * s);
    fill(cr, trunk);
    circle(cr, x, ground - 1.05 * s, 0.5 * s);
    circle(cr, x - 0.32 * s, ground - 0.82 * s, 0.36 * s);
    circle(cr, x + 0.34 * s, ground - 0.84 * s, 0.38 * s);
    fill(cr, crown);
    circle(cr, x - 0.14 * s, ground - 1.22 * s, 0.2 * s);
    fill(cr, light, 0.6);
}

void pine(cairo_t* cr, double x, double ground, double s, Col c, Col light) {
    rrect(cr, x - 0.06 * s, ground - 0.26 * s, 0.12 * s, 0.26 * s + 4, 0.04 * s);
    fill(cr, mix(c, pal::INK, 0.4));
    for (int i = 0; i < 3; ++i) {
        // Tiers go top down, each wider and overlapping the last. With s = 100 they span 150 to
        // 88, 117 to 55 and 84 to 22 above ground, the lowest just covering the trunk top at 26.
        const double top = ground - s * (1.5 - i * 0.33), half = s * (0.3 + i * 0.12);
        const double bottom = top + s * 0.62;
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + half * 0.4, top + s * 0.2, x + half, bottom - s * 0.1, x + half,
                       bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_curve_to(cr, x - half, bottom - s * 0.1, x - half * 0.4, top + s * 0.2, x, top);
        cairo_close_path(cr);
        fill(cr, c);
    }
    // Starts at the first tier's tip, so the two 1.5 factors must change together.
    cairo_move_to(cr, x, ground - 1.5 * s);
    cairo_line_to(cr, x - 0.18 * s, ground - 1.06 * s);
    cairo_line_to(cr, x - 0.04 * s, ground - 1.1 * s);
    cairo_close_path(cr);
    fill(cr, light, 0.6);
}

void glow_disc(cairo_t* cr, double x, double y, double r, Col c, double glow) {
    circle(cr, x, y, r * glow);
    // The fade begins inside the disc's rim, leaving no gap once the disc is painted over it. With
    // r = 20 and glow = 2 it runs from 18 to 40.
    fill_radial(cr, x, y, r * 0.9, r * glow, {{0, c, 0.45}, {1, c, 0.0}});
    circle(cr, x, y, r);
    fill(cr, c);
}

void sparkles(cairo_t* cr, unsigned seed, int n, double x0, double y0, double x1, double y1,
              double r0, double r1, Col c, double a) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        // The order of draws fixes the picture for a seed; an added or moved draw shifts every
        // later spark.
        const double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(r0, r1);
        spark(cr, x, y, r, rng.range(-0.2, 0.2));
        fill(cr, c, a * rng.range(0.6, 1.0));
    }
}

void bubbles(cairo_t* cr, unsigned seed, int n, double x0, double y0, double x1, double y1,
             double r0, double r1, Col c, double a) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(r0, r1);
        circle(cr, x, y, r);
        fill(cr, c, a);
        circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
        // The highlight doubles the bubble's opacity, capped at 1: 0.3 gives 0.6, 0.7 gives 1.
        fill(cr, pal::WHITE, std::min(1.0, a * 2));
    }
}

void curtains(cairo_t* cr, double w, double h, double depth, Col c, Col fold) {
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side == 1) {
            // Maps x to w - x, so the left curtain's path also serves the right side.
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, depth, 0);
        cairo_curve_to(cr, depth * 0.7, h * 0.35, depth * 0.4, h * 0.55, depth * 0.55, h * 0.62);
        cairo_curve_to(cr, depth * 0.3, h * 0.8, depth * 0.2, h * 0.95, depth * 0.3, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        fill(cr, c);
        for (int f = 1; f <= 3; ++f) {
            const double fx = depth * f / 4.5;
            cairo_move_to(cr, fx, 10);
            cairo_curve_to(cr, fx * 0.9, h * 0.3, fx * 0.6, h * 0.6, fx * 0.5, h - 10);
            stroke(cr, fold, depth * 0.05);
        }
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 0, 0, w, h * 0.12);
    fill(cr, c);
    // Keeps at least one scallop, so a narrow width never divides by zero: 1000 gives 13, 20
    // rounds to 0 and becomes 1.
    const int scallops = std::max(1, static_cast<int>(std::lround(w / 80)));
    const double step = w / scallops;
    for (int i = 0; i < scallops; ++i) {
        circle(cr, step * (i + 0.5), h * 0.12, step / 2);
        fill(cr, c);
    }
}

}  // namespace uiart
