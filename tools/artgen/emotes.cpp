/*
 * Draws mood marks over and beside the face at fixed canvas positions, picked by the piece's
 * number. Each emote paints its own layers through the shared painters and then appends its tags.
 * Colour goes mainly on c1, with shines on c2 and outlines on lineart; gloom's drifting puffs are
 * filled on c2. Shines are painted after the shape they sit on, because painting a part clears the
 * other layers inside it.
 */
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// c is the centre of the round bottom, not of the whole drop: the tip is 2.2 r above it and the
// base r below, so r 22 gives a drop 70.4 tall.
void drop_path(cairo_t* cr, Pt c, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.x, c.y - 2.2 * r);
    cairo_curve_to(cr, c.x + 0.3 * r, c.y - 1.4 * r, c.x + r, c.y - 0.7 * r, c.x + r, c.y);
    cairo_arc(cr, c.x, c.y, r, 0, M_PI);
    cairo_curve_to(cr, c.x - r, c.y - 0.7 * r, c.x - 0.3 * r, c.y - 1.4 * r, c.x, c.y - 2.2 * r);
    cairo_close_path(cr);
}

// A big drop by the temple and a small one below it.
void sweat(LayerSet& L, Tags& t) {
    const Pt big{712, 236}, small{746, 300};
    part(L,
         [=](cairo_t* cr) {
             drop_path(cr, big, 22);
             drop_path(cr, small, 10);
         },
         {.shade_layer = "", .line_w = 3.5});
    fill_on(
        L, "c2",
        [=](cairo_t* cr) {
            ellipse(cr, {big.x + 9, big.y + 2}, 4, 9, -0.2);
            ellipse(cr, {small.x + 4, small.y + 1}, 2, 4, -0.2);
        },
        FILL);
    t.insert(t.end(), {"emote", "sweat", "drop"});
}

// Four arcs bowed toward the middle, their ends flaring out between the axes: a throbbing vein.
PathFn vein_marks(Pt c, double r, double span) {
    return [=](cairo_t* cr) {
        for (int i = 0; i < 4; ++i) {
            // Arc centres sit 32 out on the diagonals, and a + M_PI faces back to c, so radius 15
            // comes within 17 of the middle.
            const double a = M_PI / 4 + i * M_PI / 2;
            const Pt o{c.x + 32 * std::cos(a), c.y + 32 * std::sin(a)};
            // Without a new sub-path cairo would join each arc to the last with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, o.x, o.y, r, a + M_PI - span, a + M_PI + span);
        }
    };
}

void anger(LayerSet& L, Tags& t) {
    const Pt c{676, 218};
    edged_stroke(L, "c1", vein_marks(c, 15, 1.0), 7, 2.5);
    // The shine runs from radius 12.5 to 14.5, inside the band of 11.5 to 18.5 cleared between the
    // edges.
    stroke_on(L, "c2", vein_marks(c, 13.5, 0.55), 2, FILL);
    t.insert(t.end(), {"emote", "anger", "vein"});
}

// One edge of a tear stream under an eye: it sways and widens down the cheek.
std::vector<Pt> stream_edge(int s, double side) {
    std::vector<Pt> edge;
    for (int i = 0; i <= 6; ++i) {
        const double k = i / 6.0;
        // The sway is mirrored by s but side is not, so side -1 is the edge at smaller x under
        // both eyes. The half-width grows from 3 to 10 on the way down.
        const double x = 560 + s * (96 + 7 * std::sin(k * M_PI * 1.6));
        edge.push_back({x + side * (3 + 7 * k), 398 + 84 * k});
    }
    return edge;
}

void tears(LayerSet& L, Tags& t) {
    part(L,
         [](cairo_t* cr) {
             for (int s : {-1, 1}) {
                 auto outline = stream_edge(s, -1);
                 const auto other = stream_edge(s, 1);
                 // The second edge is added bottom to top so that the outline goes round the
                 // stream instead of crossing itself.
                 outline.insert(outline.end(), other.rbegin(), other.rend());
                 smooth_closed(cr, outline);
                 drop_path(cr, {560 + s * 104.0, 520}, 7);
                 drop_path(cr, {560 + s * 86.0, 502}, 4.5);
             }
         },
         {.shade_layer = "", .line_w = 2.5});
    stroke_on(
        L, "c2",
        [](cairo_t* cr) {
            for (int s : {-1, 1}) {
                // A fraction of side gives a line inside the stream, left of its middle on both
                // cheeks.
                auto shine = stream_edge(s, -0.35);
                // Dropping the first and last points keeps the shine short of the ends, from y 412
                // to 468.
                shine.erase(shine.begin());
                shine.pop_back();
                smooth_open(cr, shine);
            }
        },
        2.5, FILL);
    t.insert(t.end(), {"emote", "tears", "crying"});
}

// A cloud of overlapping rounds with one outline around them all.
void puff(LayerSet& L, const std::string& layer, const std::vector<Pt>& rounds, double r,
          double w) {
    Pt middle;
    for (Pt q : rounds) middle = middle + q * (1.0 / rounds.size());
    auto disks = [=](double grow) {
        return [=](cairo_t* cr) {
            for (size_t i = 0; i < rounds.size(); ++i) {
                // Every second round is a fifth smaller: r 14 alternates with 11.2.
                const double ri = r * (1 - 0.2 * (i % 2)) + grow;
                ellipse(cr, rounds[i], ri, ri);
            }
            ellipse(cr, middle, r + grow, r + grow);  // fills the gap between the rounds
        };
    };
    // The dark disks are w larger. Clearing the true size leaves a ring of width w round the
    // union, so this order of dark, clear and fill must stay.
    fill_on(L, "lineart", disks(w), LINE);
    clear_inside(L, disks(0));
    fill_on(L, layer, disks(0), FILL);
}

// A dim fading down over the top of the head.
void dim_over_head(LayerSet& L, const std::string& layer) {
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);
    cairo_new_path(cr);
    head_path(1, 24)(cr);
    // The clip is taken before the matrix changes, so the head keeps its size while the unit
    // gradient is stretched to an ellipse 200 by 100 in radius.
    cairo_clip(cr);
    cairo_translate(cr, 560, 214);
    cairo_scale(cr, 200, 100);
    cairo_pattern_t* dim = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(dim, 0, DETAIL, DETAIL, DETAIL, 0.55);
    cairo_pattern_add_color_stop_rgba(dim, 0.6, DETAIL, DETAIL, DETAIL, 0.35);
    // The gradient carries its last stop on outside the circle, so alpha 0 here keeps the rest of
    // the clip clear.
    cairo_pattern_add_color_stop_rgba(dim, 1, DETAIL, DETAIL, DETAIL, 0);
    cairo_set_source(cr, dim);
    cairo_paint(cr);
    cairo_pattern_destroy(dim);
    cairo_restore(cr);
}

// Hanging lines and a dim over the top of the face, with a sigh drifting off.
void gloom(LayerSet& L, Tags& t) {
    dim_over_head(L, "c1");
    stroke_on(
        L, "lineart",
        [](cairo_t* cr) {
            for (int i = 0; i < 9; ++i) {
                const double x = 446 + i * 28;
                // The nine lines start at y 186 in the middle and 226 at the sides, following the
                // curve of the head. Their lengths vary from 46 to just under 86, and are the same
                // on every run.
                const double top = 186 + 10 * std::abs(i - 4),
                             len = 46 + 40 * vary01("gloom", i, 7);
                cairo_move_to(cr, x, top);
                cairo_line_to(cr, x, top + len);
            }
        },
        3, LINE, 0.8);
    puff(L, "c2", {{784, 246}, {804, 232}, {822, 248}, {802, 258}}, 14, 3);
    puff(L, "c2", {{764, 280}}, 6, 2.5);
    t.insert(t.end(), {"emote", "gloom", "lines"});
}

}  // namespace

void emotes(const Piece& p, LayerSet& L, Tags& t) {
    // The four offered emotes, each its own kind.
    switch (p.number) {
        case 6:
            return sweat(L, t);
        case 7:
            return anger(L, t);
        case 9:
            return tears(L, t);
        case 11:
            return gloom(L, t);
        default:
            // An unlisted number stops with an error before anything is drawn or tagged.
            throw std::runtime_error("no emote is drawn for number " + std::to_string(p.number));
    }
}

}  // namespace artgen::draw
