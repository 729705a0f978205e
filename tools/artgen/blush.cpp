#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Middle of each cheek, under the eyes.
constexpr Pt CHEEKS[] = {{452, 430}, {668, 430}};

// A glow that fades out to its rim, so the blush melts into the skin.
void soft_oval(LayerSet& L, const std::string& layer, Pt c, double rx, double ry, double alpha,
               double g = FILL) {
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0, g, g, g, alpha);
    cairo_pattern_add_color_stop_rgba(glow, 0.55, g, g, g, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 1, g, g, g, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

// A wide flush with a deeper centre on the second colour, so it reads even in pale colours.
void soft_blush(LayerSet& L) {
    for (Pt c : CHEEKS) {
        soft_oval(L, "c1", c, 46, 22, 0.95);
        // The deeper centre is drawn darker, so even a pale blush reads on a light ground.
        soft_oval(L, "c2", c, 34, 15, 1.0, 0.7);
    }
}

// Slanted strokes over a faint oval, kept inside it.
void hatched_blush(LayerSet& L) {
    for (Pt c : CHEEKS) {
        soft_oval(L, "c1", c, 36, 16, 0.6, 0.85);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                for (int i = 0; i < 4; ++i) {
                    const double x = c.x - 18 + i * 12;
                    cairo_move_to(cr, x + 5, c.y - 9);
                    cairo_line_to(cr, x - 3, c.y + 9);
                }
            },
            3.4, LINE, 0.9);
    }
}

// Round flat stickers with a shine, outlined.
void sticker_blush(LayerSet& L) {
    part(L,
         [](cairo_t* cr) {
             for (Pt c : CHEEKS) ellipse(cr, c, 20, 17);
         },
         {.shade_layer = "", .line_w = 2.5, .occlude = false});
    fill_on(
        L, "c2",
        [](cairo_t* cr) {
            for (Pt c : CHEEKS) {
                ellipse(cr, {c.x - 7, c.y - 6}, 5.5, 3.5, -0.5);
                ellipse(cr, {c.x + 8, c.y + 7}, 2.2, 2.2);
            }
        },
        FILL);
}

// A loose scatter of short rosy dashes with a faint flush behind them.
void dashed_blush(LayerSet& L) {
    for (Pt c : CHEEKS) soft_oval(L, "c2", c, 42, 17, 0.45, 0.85);
    stroke_on(
        L, "c1",
        [](cairo_t* cr) {
            static const Pt dashes[] = {{-22, -4}, {-8, -8}, {6, -5}, {20, -8},
                                        {-15, 6},  {0, 5},   {14, 7}};
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int side = 0; side < 2; ++side) {
                const Pt c = CHEEKS[side];
                const double mirror = side == 0 ? 1 : -1;
                for (Pt d : dashes) {
                    const double x = c.x + mirror * d.x, y = c.y + d.y;
                    cairo_move_to(cr, x - mirror * 4.5, y + 2.5);
                    cairo_line_to(cr, x + mirror * 4.5, y - 2.5);
                }
            }
        },
        6, 0.6);
}

}  // namespace

void blush(const Piece& p, LayerSet& L, Tags& t) {
    switch (p.number) {
        case 1:
            soft_blush(L);
            t.insert(t.end(), {"blush", "soft blush", "cheeks"});
            break;
        case 2:
            hatched_blush(L);
            t.insert(t.end(), {"blush", "hatched blush", "cheeks", "lines"});
            break;
        case 3:
            sticker_blush(L);
            t.insert(t.end(), {"blush", "sticker blush", "cheeks", "round"});
            break;
        case 4:
            dashed_blush(L);
            t.insert(t.end(), {"blush", "dashed blush", "cheeks"});
            break;
        default:
            throw std::runtime_error("no blush is drawn for number " + std::to_string(p.number));
    }
}

}  // namespace artgen::draw
