#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Appends a smooth curve through the points to the current path (which must be at pts[0]).
void through(cairo_t* cr, const std::vector<Pt>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Pt p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1],
                 p3 = p[i + 2 < n ? i + 2 : n - 1];
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
}

// One pointed lock from notch a over the tip t to notch b.
void lock(cairo_t* cr, Pt a, Pt t, Pt b) {
    cairo_curve_to(cr, a.x, a.y + 30, t.x + (a.x - t.x) * 0.35, t.y - 28, t.x, t.y);
    cairo_curve_to(cr, t.x + (b.x - t.x) * 0.35, t.y - 28, b.x, b.y + 30, b.x, b.y);
}

// Bangs: the crown of the head and a row of pointed locks across the forehead.
void fringe(cairo_t* cr, int count, double tip_y, double sweep, double side_len) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 376, 360);
    through(cr,
            {{376, 360}, {390, 250}, {452, 176}, {560, 148}, {668, 176}, {730, 250}, {744, 360}});
    // Right-hand side lock down the temple, then the locks from right to left.
    lock(cr, {744, 360}, {734 + sweep * 0.3, 360 + side_len}, {700, 292});
    const double x0 = 700, x1 = 420, step = (x0 - x1) / count;
    for (int i = 0; i < count; ++i) {
        const double xa = x0 - step * i, xb = x0 - step * (i + 1);
        const double mid = (i - (count - 1) / 2.0) / count;
        const double y = tip_y - std::abs(mid) * 40 + (i % 2) * 14;
        const double na = i == 0 ? 292 : 238, nb = i + 1 == count ? 292 : 238;
        lock(cr, {xa, na}, {(xa + xb) / 2 + sweep, y}, {xb, nb});
    }
    lock(cr, {420, 292}, {386 + sweep * 0.3, 360 + side_len}, {376, 360});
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
        const int count = 4 + h % 4;
        const double tip_y = 282 + (h >> 4) % 40;
        const double sweep = static_cast<double>((h >> 8) % 41) - 20;
        const double side_len = 30 + (h >> 12) % 90;
        part(
            L, [=](cairo_t* cr) { fringe(cr, count, tip_y, sweep, side_len); }, hair_style());
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                // Parting lines from the crown into the notches.
                const double step = 280.0 / count;
                for (int i = 1; i < count; ++i) {
                    const double x = 700 - step * i;
                    cairo_move_to(cr, 560 + (x - 560) * 0.45, 176);
                    cairo_curve_to(cr, 560 + (x - 560) * 0.8, 200, x, 220, x, 246);
                }
            },
            2.5, LINE, 0.8);
        // A shine band across the crown.
        stroke_on(
            L, "c3",
            [](cairo_t* cr) {
                cairo_move_to(cr, 470, 206);
                cairo_curve_to(cr, 520, 190, 600, 190, 650, 206);
            },
            8, FILL, 0.8);
        t.insert(t.end(), {"front", "bangs", count > 5 ? "choppy" : "soft",
                           std::abs(sweep) > 10 ? "swept" : "straight",
                           side_len > 80 ? "long sides" : "short sides"});
    } else if (k == "Rear Hair") {
        const double drop = 470 + h % 180;  // how far the sides fall
        const double width = 192 + (h >> 5) % 26;
        part(
            L,
            [=](cairo_t* cr) {
                const double w = width;
                smooth_closed(cr, {{560, 150},
                                   {560 + w * 0.74, 172},
                                   {560 + w, 290},
                                   {560 + w * 1.02, drop - 80},
                                   {560 + w * 0.9, drop},
                                   {560 + w * 0.76, drop - 30},
                                   {560 + w * 0.8, 430},
                                   {560, 480},
                                   {560 - w * 0.8, 430},
                                   {560 - w * 0.76, drop - 30},
                                   {560 - w * 0.9, drop},
                                   {560 - w * 1.02, drop - 80},
                                   {560 - w, 290},
                                   {560 - w * 0.74, 172}});
            },
            hair_style());
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                // Strands down each side.
                for (int s : {-1, 1}) {
                    for (int i = 0; i < 2; ++i) {
                        const double x = 560 + s * width * (0.86 + i * 0.08);
                        cairo_move_to(cr, x, 300);
                        cairo_curve_to(cr, x + s * 8, 360, x, drop - 120, x - s * 6, drop - 50);
                    }
                }
            },
            2.5, LINE, 0.8);
        // The face shows through: nothing of this piece lies over the head.
        for (auto& [name, surface] : L.surfaces()) {
            cairo_t* cr = L.layer(name);
            cairo_save(cr);
            cairo_new_path(cr);
            head_path(1, 0)(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        t.insert(t.end(), {"rear", drop > 560 ? "long" : "short", "framing"});
    } else if (k == "Back Hair") {
        const double len = 620 + h % 300;
        const double wide = 190 + (h >> 6) % 40;
        const bool wavy = (h >> 9) % 2 == 0;
        part(
            L,
            [=](cairo_t* cr) {
                std::vector<Pt> pts = {
                    {560, 150}, {560 + wide, 280}, {560 + wide * 0.95, len * 0.75}};
                const int tips = 5;
                for (int i = 0; i <= tips; ++i) {
                    const double x = 560 + wide * 0.9 - (wide * 1.8) * i / tips;
                    pts.push_back({x, len + (wavy ? (i % 2) * 26.0 : 0)});
                }
                pts.push_back({560 - wide * 0.95, len * 0.75});
                pts.push_back({560 - wide, 280});
                smooth_closed(cr, pts);
            },
            hair_style());
        strand_lines(L, 5, 560 - wide, 560 + wide, 320, len);
        t.insert(t.end(), {"back", len > 800 ? "long" : "medium", wavy ? "wavy" : "straight"});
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
