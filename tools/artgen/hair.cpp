#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Spiky fringe of `count` strands hanging from the hairline down to about `len`.
void fringe(cairo_t* cr, int count, double len, double sweep, double left, double right,
            double top) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, top + 60);
    cairo_curve_to(cr, left - 8, top - 20, 470, top - 42, 560, top - 46);
    cairo_curve_to(cr, 650, top - 42, right + 8, top - 20, right, top + 60);
    const double step = (right - left) / count;
    for (int i = count - 1; i >= 0; --i) {
        const double x0 = left + step * (i + 1), x1 = left + step * i;
        const double tip_x = (x0 + x1) / 2 + sweep;
        const double drop = len - std::abs(i - (count - 1) / 2.0) * (len - top - 60) / count;
        cairo_curve_to(cr, x0 - step * 0.1, drop - 30, tip_x + step * 0.2, drop - 10, tip_x, drop);
        cairo_curve_to(cr, tip_x - step * 0.1, drop - 16, x1 + step * 0.2, top + 120, x1, top + 90);
    }
    cairo_close_path(cr);
}

PartStyle hair_style() {
    PartStyle st;
    st.light = {6, 12};
    st.shade = SHADE;
    return st;
}

void strand_lines(LayerSet& L, int count, double left, double right, double top, double len) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            const double step = (right - left) / count;
            for (int i = 1; i < count; ++i) {
                const double x = left + step * i;
                cairo_move_to(cr, 560 + (x - 560) * 0.6, top + 10);
                cairo_curve_to(cr, x, top + 60, x, len - 60, x + 2, len - 40);
            }
        },
        2.5, LINE, 0.8);
}

}  // namespace

void hair(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const std::string& k = p.kind;
    const unsigned h = vary(k, n, 7);
    t.push_back("hair");
    if (k == "Front Hair") {
        const int count = 4 + h % 5;
        const double len = 300 + (h >> 4) % 60;
        const double sweep = static_cast<double>((h >> 8) % 41) - 20;
        part(
            L, [=](cairo_t* cr) { fringe(cr, count, len, sweep, 380, 740, 170); }, hair_style());
        strand_lines(L, count, 380, 740, 170, len);
        // A shine band across the crown.
        stroke_on(
            L, "c3",
            [](cairo_t* cr) {
                cairo_move_to(cr, 470, 200);
                cairo_curve_to(cr, 520, 186, 600, 186, 650, 200);
            },
            7, FILL, 0.8);
        t.insert(t.end(), {"front", "bangs", count > 6 ? "spiky" : "soft",
                           std::abs(sweep) > 10 ? "swept" : "straight"});
    } else if (k == "Rear Hair") {
        const double drop = 470 + h % 160;  // how far the sides fall
        const double width = 200 + (h >> 5) % 30;
        PartStyle st = hair_style();
        st.even_odd = true;
        part(
            L,
            [=](cairo_t* cr) {
                smooth_closed(cr, {{560, 130},
                                   {560 + width * 0.75, 160},
                                   {560 + width, 300},
                                   {560 + width * 0.95, drop - 60},
                                   {560 + width * 0.75, drop},
                                   {560 + width * 0.55, drop - 40},
                                   {560 + width * 0.7, 360},
                                   {560, 250},
                                   {560 - width * 0.7, 360},
                                   {560 - width * 0.55, drop - 40},
                                   {560 - width * 0.75, drop},
                                   {560 - width * 0.95, drop - 60},
                                   {560 - width, 300},
                                   {560 - width * 0.75, 160}});
            },
            st);
        t.insert(t.end(), {"rear", drop > 560 ? "long" : "short", "framing"});
    } else if (k == "Back Hair") {
        const double len = 560 + h % 360;
        const double wide = 210 + (h >> 6) % 60;
        part(
            L,
            [=](cairo_t* cr) {
                smooth_closed(cr, {{560, 140},
                                   {560 + wide, 260},
                                   {560 + wide + 20, len * 0.8},
                                   {560 + wide * 0.7, len},
                                   {560, len - 30},
                                   {560 - wide * 0.7, len},
                                   {560 - wide - 20, len * 0.8},
                                   {560 - wide, 260}});
            },
            hair_style());
        strand_lines(L, 6, 560 - wide, 560 + wide, 300, len);
        t.insert(t.end(), {"back", len > 800 ? "long" : "medium", "straight"});
    } else if (k == "Side Hair" || k == "Side Hair Back") {
        const bool back = k == "Side Hair Back";
        const double len = 470 + h % 200;
        for (int s : {-1, 1}) {
            const double x = 560 + s * (back ? 200 : 178);
            part(
                L,
                [=](cairo_t* cr) {
                    smooth_closed(cr, {{x - s * 30, 250},
                                       {x + s * 26, 270},
                                       {x + s * 30, len - 40},
                                       {x + s * 4, len},
                                       {x - s * 20, len - 60}});
                },
                hair_style());
        }
        t.insert(t.end(), {"side", "locks", back ? "behind" : "front"});
    } else if (k == "Ahoge") {
        const double bend = static_cast<double>(h % 61) - 30;
        const int loops = 1 + (h >> 4) % 2;
        part(
            L,
            [=](cairo_t* cr) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 548, 214);
                cairo_curve_to(cr, 540 + bend, 160, 600 + bend, 130, 580 + bend * 1.5, 96);
                if (loops > 1)
                    cairo_curve_to(cr, 620 + bend, 120, 590 + bend, 170, 572, 214);
                else
                    cairo_curve_to(cr, 590 + bend, 140, 566 + bend * 0.5, 180, 572, 214);
                cairo_close_path(cr);
            },
            hair_style());
        t.insert(t.end(), {"ahoge", "strand", loops > 1 ? "curl" : "single"});
    } else if (k == "Ponytail") {
        const double len = 520 + h % 300;
        const bool twin = (h >> 3) % 2 == 0;
        for (int s : twin ? std::vector<int>{-1, 1} : std::vector<int>{1}) {
            const double x = 560 + s * 210;
            part(
                L,
                [=](cairo_t* cr) {
                    smooth_closed(cr, {{x - s * 20, 200},
                                       {x + s * 50, 230},
                                       {x + s * 70, len * 0.7},
                                       {x + s * 40, len},
                                       {x + s * 10, len * 0.75},
                                       {x - s * 10, 300}});
                },
                hair_style());
            part(L,
                 [=](cairo_t* cr) {
                     ellipse(cr, {x, 222}, 18, 14);
                 },
                 {.fill_layer = "c3", .fill = FILL, .shade_layer = "", .line_w = 3});
        }
        t.insert(t.end(),
                 {"ponytail", twin ? "twin tails" : "side tail", len > 700 ? "long" : "short"});
    } else {  // Ponytail Back: a bun or a tail behind the head
        const bool bun = h % 2 == 0;
        if (bun) {
            part(
                L,
                [](cairo_t* cr) {
                    ellipse(cr, {560, 140}, 70, 56);
                },
                hair_style());
            t.insert(t.end(), {"bun", "back"});
        } else {
            const double len = 500 + h % 300;
            part(
                L,
                [=](cairo_t* cr) {
                    smooth_closed(cr, {{520, 160},
                                       {600, 160},
                                       {660, len * 0.6},
                                       {600, len},
                                       {540, len * 0.8},
                                       {500, 300}});
                },
                hair_style());
            t.insert(t.end(), {"ponytail", "back", "tail"});
        }
    }
}

}  // namespace artgen::draw
