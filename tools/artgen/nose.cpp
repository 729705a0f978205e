/*
 * Draws one of sixteen nose styles, chosen by the piece's number, onto named layers and records
 * the choice as tags. The number is split into a style index and a pass count, and further values
 * drawn from it stretch, tilt and mirror a frame centred on the nose anchor. The chosen drawing
 * function gets that frame and plots its fixed design points through it, so the shapes themselves
 * hold no absolute positions. One number skips the variation and gets the last style in the table
 * with the frame's defaults.
 */
#include <cmath>

#include "tools/artgen/drawers.hpp"

namespace artgen::draw {

using namespace body;

namespace {

// Where a nose's own points land: about the nose anchor, stretched, turned a little and facing
// one way, so one style gives many numbers.
struct NoseFrame {
    Pt c = NOSE;
    // These defaults make the frame a plain shift, F(x, y) = NOSE + (x, y), and number 35 depends
    // on that.
    double kx = 1, ky = 1, turn = 0;
    int face = 1;  // which way a side-view nose points
    int pass = 0;  // how many times the numbers came round the styles before this one
    // Stretch and mirroring come before the turn, so face flips the design but not the direction
    // of the tilt. With kx 1, turn 0 and face -1, F(2, -10) lands at (c.x - 2, c.y - 10).
    Pt operator()(double x, double y) const {
        const double u = x * kx * face, v = y * ky;
        return {c.x + u * std::cos(turn) - v * std::sin(turn),
                c.y + u * std::sin(turn) + v * std::cos(turn)};
    }
    // Lengths scale by the mean of both stretches and ignore face, so a radius stays positive when
    // the nose is mirrored. With kx 1.2 and ky 0.9, r(10) is 10.5.
    double r(double v) const { return v * (kx + ky) / 2; }
};

void dot(cairo_t* cr, Pt p, double rx, double ry, double turn) {
    ellipse(cr, p, rx, ry, turn);
}

void outlined(LayerSet& L, const PathFn& path, const std::string& fill, double w) {
    // Designated initializers must follow the order in which the options struct declares its
    // fields; those left out keep their defaults.
    part(L, path, {.fill_layer = fill, .shade_layer = "", .line_w = w, .occlude = false});
}

void dot_nose(const NoseFrame& F, LayerSet& L) {
    // Only this style reads pass: numbers 1 and 33 give a bare dot, 17 and 49 add the shadow.
    if (F.pass % 2) {  // a soft shadow along the side the nose faces away from
        fill_on(
            L, "c1", [=](cairo_t* cr) { dot(cr, F(-6, -5), F.r(5), F.r(10), F.turn - 0.3); }, SHADE,
            0.9);
    }
    // F is a reference, but [=] copies the frame itself into the lambda, so the path does not
    // depend on the caller's frame staying alive.
    fill_on(
        L, "lineart", [=](cairo_t* cr) { dot(cr, F(0, 0), F.r(3.6), F.r(3), F.turn); }, LINE);
}

void line_nose(const NoseFrame& F, LayerSet& L) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, F(1, -7));
            line_to(cr, F(-1, 5));
        },
        3.2);
}

void hook_nose(const NoseFrame& F, LayerSet& L) {
    fill_on(
        L, "c1",
        [=](cairo_t* cr) {
            move_to(cr, F(3, -20));
            curve_to(cr, F(-2, -8), F(-8, 0), F(-7, 5));
            line_to(cr, F(4, 6));
            cairo_close_path(cr);
        },
        SHADE, 0.9);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // Shares its start and its end at (-7, 5) with the shade, but a control point at -9
            // instead of -8 bows it slightly further out; then it runs on under the nose. Move
            // both paths together.
            move_to(cr, F(3, -20));
            curve_to(cr, F(-2, -8), F(-9, 0), F(-7, 5));
            curve_to(cr, F(-5, 8), F(0, 8), F(5, 5));
        },
        3.2);
}

void angled_nose(const NoseFrame& F, LayerSet& L) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, F(2, -10));
            // The tip sits at negative x, so face 1 puts it left of the anchor's x and face -1
            // right of it, before any turn.
            line_to(cr, F(-4, 4));
            line_to(cr, F(3, 6));
        },
        3.5);
}

// A round tip with a shine, the nostril wings curling in under its sides.
void button_nose(const NoseFrame& F, LayerSet& L) {
    part(L, [=](cairo_t* cr) { dot(cr, F(0, -1), F.r(10), F.r(8), F.turn); },
         {.line_layer = "", .occlude = false});
    fill_on(
        L, "c3", [=](cairo_t* cr) { dot(cr, F(2, -5), F.r(3), F.r(2), F.turn); }, FILL);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // One pass for each wing, mirrored by the sign of s; move_to begins a new subpath, so
            // no line joins the two.
            for (int s : {-1, 1}) {
                move_to(cr, F(s * 11, -3));
                curve_to(cr, F(s * 13, 2), F(s * 10, 6), F(s * 5, 6));
            }
        },
        2.8);
}

void triangle_nose(const NoseFrame& F, LayerSet& L) {
    outlined(
        L,
        [=](cairo_t* cr) {
            polygon(cr, {F(0, -12), F(7, 5), F(-7, 5)});
        },
        "c1", 2.6);
}

void wedge_nose(const NoseFrame& F, LayerSet& L) {
    fill_on(
        L, "c1",
        [=](cairo_t* cr) {
            polygon(cr, {F(1, -16), F(8, 4), F(-6, 5)});
        },
        DETAIL);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // Follows one long edge and the base only, leaving the edge towards (8, 4) as shade
            // without a line.
            move_to(cr, F(1, -16));
            line_to(cr, F(-6, 5));
            line_to(cr, F(4, 6));
        },
        2.8);
}

void curved_nose(const NoseFrame& F, LayerSet& L) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, F(4, -12));
            curve_to(cr, F(-6, -6), F(-8, 6), F(2, 6));
        },
        3);
}

void nostril_nose(const NoseFrame& F, LayerSet& L) {
    fill_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // The opposite tilts make the pair mirror each other about the nose's axis. Face -1
            // swaps the centres but not the tilts, which reverses the slant of the pair.
            dot(cr, F(-5, 0), F.r(2.6), F.r(1.8), F.turn + 0.4);
            dot(cr, F(5, 0), F.r(2.6), F.r(1.8), F.turn - 0.4);
        },
        LINE);
}

void winged_nose(const NoseFrame& F, LayerSet& L) {
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            for (int s : {-1, 1}) {
                move_to(cr, F(s * 5, -5));
                curve_to(cr, F(s * 9, -2), F(s * 9, 4), F(s * 4, 5));
            }
        },
        2.6);
    fill_on(
        L, "c1", [=](cairo_t* cr) { dot(cr, F(0, 1), F.r(5), F.r(4), F.turn); }, SHADE);
}

void snout_nose(const NoseFrame& F, LayerSet& L) {
    part(L, [=](cairo_t* cr) { dot(cr, F(0, 0), F.r(15), F.r(11), F.turn); },
         {.shade_layer = "", .line_w = 3, .occlude = false});
    fill_on(
        L, "c2", [=](cairo_t* cr) { dot(cr, F(-4, -6), F.r(6), F.r(2.5), F.turn); }, FILL);
    fill_on(
        L, "lineart",
        [=](cairo_t* cr) {
            dot(cr, F(-5, 1), F.r(2.2), F.r(4), F.turn);
            dot(cr, F(5, 1), F.r(2.2), F.r(4), F.turn);
        },
        LINE);
}

void cat_nose(const NoseFrame& F, LayerSet& L) {
    outlined(
        L,
        [=](cairo_t* cr) {
            move_to(cr, F(-8, -4));
            curve_to(cr, F(-4, -7), F(4, -7), F(8, -4));
            curve_to(cr, F(6, 0), F(2, 4), F(0, 4));
            curve_to(cr, F(-2, 4), F(-6, 0), F(-8, -4));
            cairo_close_path(cr);
        },
        "c1", 2.6);
    fill_on(
        L, "c2", [=](cairo_t* cr) { dot(cr, F(-2, -3), F.r(2.5), F.r(1.3), F.turn); }, FILL);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // Starts at the lowest point of the outline, (0, 4), so a change to that point has to
            // be made here too.
            move_to(cr, F(0, 4));
            line_to(cr, F(0, 12));
        },
        2.6);
}

void dog_nose(const NoseFrame& F, LayerSet& L) {
    part(L,
         [=](cairo_t* cr) {
             move_to(cr, F(-11, -6));
             curve_to(cr, F(-6, -10), F(6, -10), F(11, -6));
             curve_to(cr, F(13, 0), F(5, 7), F(0, 8));
             curve_to(cr, F(-5, 7), F(-13, 0), F(-11, -6));
             cairo_close_path(cr);
         },
         {.fill = 0.55, .shade_layer = "", .line_w = 3, .occlude = false});
    fill_on(
        L, "c2", [=](cairo_t* cr) { dot(cr, F(-3, -5), F.r(4), F.r(1.8), F.turn - 0.15); }, FILL);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            // Starts inside the nose and crosses its lower edge at (0, 8). The three points lie on
            // one line, so the middle one adds no bend.
            move_to(cr, F(0, 2));
            line_to(cr, F(0, 8));
            line_to(cr, F(0, 14));
        },
        2.6);
}

void bridge_nose(const NoseFrame& F, LayerSet& L) {
    fill_on(
        L, "c1",
        [=](cairo_t* cr) {
            move_to(cr, F(0, -28));
            curve_to(cr, F(-3, -16), F(-9, -4), F(-9, 4));
            line_to(cr, F(-2, 5));
            // Returns to the starting point closer to the axis than it went down, which leaves a
            // sliver that widens towards the tip.
            curve_to(cr, F(-4, -8), F(-1, -24), F(0, -28));
            cairo_close_path(cr);
        },
        SHADE, 0.9);
    fill_on(
        L, "c2", [=](cairo_t* cr) { dot(cr, F(3, -12), F.r(1.8), F.r(7), F.turn + 0.1); }, FILL);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, F(-1, -28));
            curve_to(cr, F(-1, -16), F(-2, -8), F(-7, 2));
            curve_to(cr, F(-5, 6), F(0, 6), F(4, 4));
        },
        3);
}

void clown_nose(const NoseFrame& F, LayerSet& L) {
    // Both radii come from r(14), so the ball stays a circle even when kx and ky differ, and a
    // turn of 0 loses nothing.
    part(L, [=](cairo_t* cr) { dot(cr, F(0, -1), F.r(14), F.r(14), 0); },
         {.line_w = 3, .occlude = false});
    fill_on(
        L, "c3", [=](cairo_t* cr) { dot(cr, F(-5, -7), F.r(4.5), F.r(3), F.turn - 0.5); }, FILL);
}

// The default character's: a shade, a highlight and a short line.
void soft_nose(const NoseFrame& F, LayerSet& L) {
    fill_on(
        L, "c2", [=](cairo_t* cr) { dot(cr, F(-2, 0), F.r(9), F.r(6), F.turn); }, 0.95);
    fill_on(
        L, "c3", [=](cairo_t* cr) { dot(cr, F(2, -5), F.r(3.5), F.r(2.5), F.turn); }, FILL);
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            move_to(cr, F(-5, 4));
            curve_to(cr, F(-2, 7), F(2, 7), F(5, 4));
        },
        3);
}

struct NoseStyle {
    const char* word;
    void (*draw)(const NoseFrame&, LayerSet&);
};

// Position decides which numbers get a style, so inserting, removing or reordering entries changes
// the noses of existing numbers. The soft nose must stay last, because the default number picks
// the final entry.
constexpr NoseStyle STYLES[] = {
    {"dot", dot_nose},       {"line", line_nose},         {"hooked", hook_nose},
    {"button", button_nose}, {"triangle", triangle_nose}, {"shaded", wedge_nose},
    {"curved", curved_nose}, {"nostrils", nostril_nose},  {"snout", snout_nose},
    {"cat", cat_nose},       {"winged", winged_nose},     {"bridge", bridge_nose},
    {"dog", dog_nose},       {"angled", angled_nose},     {"clown", clown_nose},
    {"soft", soft_nose}};
constexpr int STYLE_COUNT = sizeof STYLES / sizeof STYLES[0];

}  // namespace

// Needs a number of at least 1: for 0 the remainder would be -1, which is no index into STYLES.
void nose(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    NoseFrame f;
    int style = STYLE_COUNT - 1;  // the default character's number keeps its soft nose as is
    // Without this exception 35 would get the hooked nose, as 34 % 16 is 2. Numbers 16, 32 and 48
    // also reach the soft nose, but with a varied frame.
    if (n != 35) {
        // Number 18, for example, gives 17 % 16 = 1, the line nose, on pass 1.
        style = (n - 1) % STYLE_COUNT;
        f.pass = (n - 1) / STYLE_COUNT;
        f.kx = 0.85 + 0.4 * vary01("nose width", n, 3);
        f.ky = 0.85 + 0.35 * vary01("nose height", n, 4);
        // Centred on zero so noses lean either way: a vary01 of 0 gives -0.25 radians, 0.5 none
        // and 1 gives 0.25.
        f.turn = (vary01("nose tilt", n, 5) - 0.5) * 0.5;
        f.face = vary("nose face", n, 6) % 2 ? 1 : -1;
    }
    STYLES[style].draw(f, L);
    t.insert(t.end(), {"nose", STYLES[style].word});
}

}  // namespace artgen::draw
