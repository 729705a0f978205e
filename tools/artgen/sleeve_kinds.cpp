/*
 * Draws a character's sleeve pieces and deals every sleeve and glove a kind out of fixed tables. A
 * piece's stem picks its family, its planned place picks a table row and a pass from 0 to 4, and
 * the pass shifts counts, spacings and sizes so that repeats of a kind differ. The row becomes a
 * Sleeve, an axis with sampled half-widths, which is then painted in a set order: cloth, surface
 * pattern, hem trim. These steps all measure from that one Sleeve, so its outline, pattern and
 * trim stay matched. For gloves only the kind and the pass are worked out.
 */
#include "tools/artgen/sleeve_kinds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/stroke_within.hpp"

namespace artgen::draw {

namespace {

// The outline a sleeve piece takes along its length.
enum class Prof {
    straight,
    puff,     // round and full at the shoulder, gathered lower down
    balloon,  // full low down, gathered into the hem
    flare,    // widening steadily toward the hem
    lantern,  // full in the middle, gathered at both ends
    mutton,   // very full at the top, tapering tight
    quilt,    // bulging between stitched rings
    wide,     // wide and square, hanging loose
    trumpet,  // fitted, then flaring sharply at the end
};

// What finishes a piece's hem.
enum class Hem { none, band, button, frill, lace, fur, fringe, rolled, ribbed, slit, bow };

// The line of the hem itself: straight (bowing a little round the arm), scalloped, pointed,
// zigzag or slanted.
enum class Edge { bowed, scallop, point, zigzag, slant };

// What the piece shows on its surface.
enum class Pat {
    none,
    seam,
    princess,  // two long seams
    pintuck,   // pairs of fine tucks down the sleeve
    stripes,
    ribs,
    dots,
    plaid,
    mesh,
    shirr,
    quilt,
    buttons,
    lacing,
    zipper,
    studs,
    patch,
    armband,
    raglan,
    pleats,
    gather,
    cutout,
    layer,
    ruffle,
    fringe_yoke,
    tab,
    slit_open,
    lace_inset,
    ribbon,
    stars,
};

// The parts of a look are independent and are read in different places: prof and bulge by
// lay_sleeve, edge by Sleeve::hem_path, pat by surface, and hem by hem_trim. A new enumerator
// needs a case in the matching switch, or it draws nothing extra.
struct Look {
    Prof prof = Prof::straight;
    // Extra half-width in drawing units. For the straight profile it is added in full at the hem
    // and may be negative, so -3 narrows the wrist; for the other profiles lay_sleeve first scales
    // it by the pass.
    double bulge = 0;
    Hem hem = Hem::none;
    Edge edge = Edge::bowed;
    Pat pat = Pat::none;
};

// A kind of sleeve: how its upper half looks when a lower half goes on below it, how the lower
// half looks, and how the upper half looks when it is the whole (short) sleeve.
struct SleeveKind {
    const char* name;
    Look up, low, short_up;
};

using P = Prof;
using H = Hem;
using E = Edge;
using T = Pat;
// The deal arrays below name rows of this table by position. A row put in the middle would shift
// the kinds of all later indices, while one added at the end changes nothing until an array lists
// it.
const SleeveKind SLEEVE_KINDS[] = {
    {"cuffed",
     {P::straight, 0, H::none, E::bowed, T::seam},
     {P::straight, 0, H::button, E::bowed, T::none},
     {P::straight, 0, H::button, E::bowed, T::seam}},
    {"puff",
     {P::puff, 14, H::none, E::bowed, T::gather},
     {P::straight, 0, H::band, E::bowed, T::gather},
     {P::puff, 16, H::band, E::bowed, T::gather}},
    {"bishop",
     {P::straight, 0, H::none, E::bowed, T::pintuck},
     {P::balloon, 16, H::band, E::bowed, T::gather},
     {P::balloon, 12, H::band, E::bowed, T::pintuck}},
    {"bell",
     {P::flare, 5, H::none, E::bowed, T::pleats},
     {P::flare, 30, H::none, E::bowed, T::pleats},
     {P::flare, 22, H::none, E::bowed, T::pleats}},
    {"raglan",
     {P::straight, 0, H::none, E::bowed, T::raglan},
     {P::straight, 0, H::ribbed, E::bowed, T::seam},
     {P::straight, 0, H::ribbed, E::bowed, T::raglan}},
    {"striped",
     {P::straight, 0, H::none, E::bowed, T::stripes},
     {P::straight, 0, H::band, E::bowed, T::stripes},
     {P::straight, 0, H::band, E::bowed, T::stripes}},
    {"rolled-up",
     {P::straight, 0, H::none, E::bowed, T::tab},
     {P::straight, 2, H::rolled, E::bowed, T::none},
     {P::straight, 2, H::rolled, E::bowed, T::tab}},
    {"lace trim",
     {P::straight, 0, H::none, E::bowed, T::lace_inset},
     {P::straight, 2, H::lace, E::bowed, T::none},
     {P::straight, 2, H::lace, E::bowed, T::none}},
    {"ruffled",
     {P::straight, 0, H::none, E::bowed, T::ruffle},
     {P::straight, 0, H::frill, E::bowed, T::ruffle},
     {P::straight, 0, H::frill, E::bowed, T::none}},
    {"slit",
     {P::straight, 0, H::none, E::bowed, T::slit_open},
     {P::flare, 8, H::slit, E::bowed, T::seam},
     {P::flare, 6, H::slit, E::bowed, T::none}},
    {"layered",
     {P::straight, 0, H::none, E::bowed, T::layer},
     {P::straight, 0, H::band, E::bowed, T::layer},
     {P::straight, 0, H::none, E::bowed, T::layer}},
    {"lantern",
     {P::straight, 0, H::band, E::bowed, T::none},
     {P::lantern, 16, H::band, E::bowed, T::gather},
     {P::lantern, 14, H::band, E::bowed, T::gather}},
    {"leg-of-mutton",
     {P::mutton, 22, H::none, E::bowed, T::gather},
     {P::straight, -3, H::none, E::point, T::buttons},
     {P::mutton, 18, H::band, E::bowed, T::gather}},
    {"armband",
     {P::straight, 0, H::none, E::bowed, T::armband},
     {P::straight, 0, H::band, E::bowed, T::armband},
     {P::straight, 0, H::band, E::bowed, T::armband}},
    {"gathered",
     {P::straight, 2, H::none, E::bowed, T::shirr},
     {P::straight, 2, H::none, E::scallop, T::shirr},
     {P::straight, 3, H::none, E::scallop, T::shirr}},
    {"puffer",
     {P::quilt, 6, H::none, E::bowed, T::quilt},
     {P::quilt, 6, H::ribbed, E::bowed, T::quilt},
     {P::quilt, 6, H::ribbed, E::bowed, T::quilt}},
    {"knit",
     {P::straight, 0, H::none, E::bowed, T::ribs},
     {P::straight, 0, H::ribbed, E::bowed, T::ribs},
     {P::straight, 0, H::ribbed, E::bowed, T::ribs}},
    {"polka dot",
     {P::straight, 0, H::none, E::bowed, T::dots},
     {P::straight, 0, H::band, E::bowed, T::dots},
     {P::straight, 0, H::band, E::bowed, T::dots}},
    {"plaid",
     {P::straight, 0, H::none, E::bowed, T::plaid},
     {P::straight, 0, H::button, E::bowed, T::plaid},
     {P::straight, 0, H::none, E::bowed, T::plaid}},
    {"fringe",
     {P::straight, 0, H::none, E::bowed, T::fringe_yoke},
     {P::straight, 0, H::fringe, E::bowed, T::none},
     {P::straight, 0, H::fringe, E::bowed, T::none}},
    {"mesh",
     {P::straight, 0, H::none, E::bowed, T::mesh},
     {P::straight, 0, H::band, E::bowed, T::mesh},
     {P::straight, 0, H::band, E::bowed, T::mesh}},
    {"ribbon",
     {P::straight, 0, H::none, E::bowed, T::ribbon},
     {P::straight, 0, H::bow, E::bowed, T::ribbon},
     {P::straight, 0, H::bow, E::bowed, T::none}},
    {"patched",
     {P::straight, 0, H::none, E::bowed, T::patch},
     {P::straight, 0, H::band, E::bowed, T::patch},
     {P::straight, 0, H::band, E::bowed, T::patch}},
    {"kimono",
     {P::wide, 16, H::none, E::bowed, T::seam},
     {P::wide, 26, H::band, E::bowed, T::none},
     {P::wide, 24, H::band, E::slant, T::none}},
    {"trumpet",
     {P::straight, 0, H::none, E::bowed, T::princess},
     {P::trumpet, 30, H::none, E::scallop, T::princess},
     {P::trumpet, 20, H::none, E::bowed, T::none}},
    {"cold shoulder",
     {P::straight, 0, H::none, E::bowed, T::cutout},
     {P::straight, 0, H::none, E::point, T::none},
     {P::straight, 2, H::band, E::bowed, T::cutout}},
    {"zipper",
     {P::straight, 0, H::none, E::bowed, T::zipper},
     {P::straight, 0, H::band, E::bowed, T::zipper},
     {P::straight, 0, H::band, E::bowed, T::zipper}},
    {"laced",
     {P::straight, 0, H::none, E::bowed, T::lacing},
     {P::straight, 2, H::none, E::zigzag, T::lacing},
     {P::straight, 2, H::none, E::bowed, T::lacing}},
    {"studded",
     {P::straight, 0, H::none, E::bowed, T::studs},
     {P::straight, 0, H::fur, E::bowed, T::studs},
     {P::straight, 0, H::fur, E::bowed, T::studs}},
    {"star print",
     {P::straight, 0, H::none, E::bowed, T::stars},
     {P::straight, 0, H::ribbed, E::bowed, T::stars},
     {P::straight, 0, H::none, E::zigzag, T::stars}},
    // Kinds only the lone lower sleeves take.
    {"buttoned",
     {P::straight, 0, H::none, E::bowed, T::buttons},
     {P::straight, -3, H::none, E::point, T::buttons},
     {P::straight, 0, H::button, E::bowed, T::buttons}},
    {"dagged",
     {P::straight, 0, H::none, E::zigzag, T::seam},
     {P::flare, 10, H::none, E::zigzag, T::seam},
     {P::flare, 8, H::none, E::zigzag, T::none}},
    {"handkerchief",
     {P::straight, 0, H::none, E::point, T::pleats},
     {P::flare, 16, H::none, E::point, T::pleats},
     {P::flare, 12, H::none, E::point, T::pleats}},
};
// The kinds each family deals out, by index. The sets of upper and lower halves take the first
// 26: in the set list's order and in number order (the upper and lower lists) alike no two
// neighbours then share a kind, and the default character's sleeves 144, at place 116, fall on
// the cuffed kind. The lone upper sleeves take the first 30; the lone lower sleeves all but
// those drawn at the shoulder (puff, raglan, leg-of-mutton, cold shoulder).
constexpr int SET_START = 14;
// The length of a deal array matters as much as its contents: deal_from uses it both to wrap round
// and to count passes, so adding one entry changes the kind and pass of most pieces in that
// family.
constexpr std::array<int, 26> SET_DEAL = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                          13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
constexpr std::array<int, 30> UPPER_DEAL = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                            10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                            20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// Rows 30, 31 and 32 stand in the places where puff, raglan and leg-of-mutton would be (1, 4 and
// 12), and row 25 is left out altogether, which gives 29 entries.
constexpr std::array<int, 29> LOWER_DEAL = {0,  30, 2,  3,  31, 5,  6,  7,  8,  9,
                                            10, 11, 32, 13, 14, 15, 16, 17, 18, 19,
                                            20, 21, 22, 23, 24, 26, 27, 28, 29};

// Continues the current path from `from` to `to` in scallops bulging by `bulge`.
void scallop_to(cairo_t* cr, Pt from, Pt to, Pt bulge, int waves) {
    // The current point must already be at `from`, as only the later ends of the waves are named
    // here.
    for (int i = 0; i < waves; ++i) {
        const Pt q0 = lerp(from, to, double(i) / waves), q1 = lerp(from, to, double(i + 1) / waves);
        // Both control points are moved by the whole bulge, so the middle of a wave stands out by
        // three quarters of it: a bulge of 12 gives a scallop 9 deep.
        curve_to(cr, q0 + bulge, q1 + bulge, q1);
    }
}

// One sleeve piece laid along its limb: from the joint `a` toward `b`, `len` long, with its
// half-width at every step of its length.
struct Sleeve {
    // a is the joint, d the unit vector down the limb, and nrm is d turned a quarter, so the two
    // form the piece's own axes. out is nrm or its opposite, which makes the dot product of out
    // and nrm either 1 or -1; the code uses that as a sign.
    Pt a, d, nrm, out;  // out: across the limb toward the outside of the arm
    double len = 0;
    // Must hold exactly N + 1 entries before any method but at() is called, since the others index
    // up to w[N]. A default Sleeve has none; lay_sleeve fills them.
    std::vector<double> w;  // half-widths at N + 1 even steps
    Edge edge = Edge::bowed;
    // Shared by two users: the number of scallops or zigzag teeth in the hem, and the number of
    // padded sections of the quilt profile with its stitched rings.
    int waves = 3;
    int pass = 0;
    static constexpr int N = 40;

    // Turns sleeve coordinates into a page point: s runs down the limb from the joint and u across
    // it toward nrm. Neither is limited, so s below 0 or past len simply extends the axis, which
    // several patterns rely on.
    Pt at(double s, double u) const { return a + d * s + nrm * u; }
    // Interpolates between the two nearest samples, holding the end widths outside the sleeve.
    // Needs len above zero.
    double width(double s) const {
        const double f = std::clamp(s / len, 0.0, 1.0) * N;
        // Capped at N - 1 so that i + 1 stays within w. At s = len, f is 40 and i is 39, so the
        // fraction is 1 and the result is w[40], the hem width.
        const int i = std::min(N - 1, int(f));
        return w[i] + (w[i + 1] - w[i]) * (f - i);
    }
    Pt hem_mid() const { return at(len, 0); }
    double hem_w() const { return w[N]; }
    // Here s is a side, -1 or 1, and not a distance as it is in at(). The result is the outline
    // point at step i on that side.
    Pt side_pt(int i, int s) const { return at(len * i / N, s * w[i]); }

    // The hem from the -nrm side to the +nrm side.
    void hem_path(cairo_t* cr) const {
        const Pt l = side_pt(N, -1), r = side_pt(N, 1);
        switch (edge) {
            case Edge::bowed:
                curve_to(cr, l + d * 5, r + d * 5, r);
                break;
            case Edge::scallop:
                scallop_to(cr, l, r, d * 12, waves);
                break;
            case Edge::point: {
                const Pt tip =
                    hem_mid() + out * (w[N] * (0.45 - 0.15 * (pass % 4))) + d * (11 + 3 * pass);
                line_to(cr, tip);
                line_to(cr, r);
                break;
            }
            case Edge::zigzag:
                // Two vertices per wave, alternately 14 and 3 below the hem line. With 3 waves
                // there are six, at 1/12, 3/12 and so on up to 11/12 of the hem, so long teeth and
                // shallow notches are evenly spaced.
                for (int i = 0; i < 2 * waves; ++i) {
                    const Pt q = lerp(l, r, (i + 0.5) / (2 * waves)) + d * (i % 2 ? 3.0 : 14.0);
                    line_to(cr, q);
                }
                line_to(cr, r);
                break;
            case Edge::slant: {
                const double k = out.x * nrm.x + out.y * nrm.y > 0 ? 1 : -1;
                line_to(cr, r + d * (k * 14));
                break;
            }
        }
    }
    // The closed outline used both to fill the cloth and to clip the pattern. It runs along the
    // hem, up the +nrm side, round the joint and back down the -nrm side; reversing one stretch
    // would make the outline cross itself.
    void shape(cairo_t* cr) const {
        const double ang = std::atan2(d.y, d.x);
        cairo_new_sub_path(cr);
        move_to(cr, side_pt(N, -1));
        hem_path(cr);
        for (int i = N; i >= 0; --i) line_to(cr, side_pt(i, 1));
        // A half circle behind the joint, from the +nrm side through the direction opposite d to
        // the -nrm side. Its radius is w[0], so it meets both sides without a step.
        cairo_arc(cr, a.x, a.y, w[0], ang + M_PI / 2, ang + 3 * M_PI / 2);
        for (int i = 0; i <= N; ++i) line_to(cr, side_pt(i, -1));
        cairo_close_path(cr);
    }
    // The visible line of a lower piece: its top hides under the upper one.
    void open_outline(cairo_t* cr) const {
        cairo_new_sub_path(cr);
        // With no current point after cairo_new_sub_path, the first line_to only sets the start.
        // The path is left unclosed, so no line is drawn across the elbow.
        for (int i = 0; i <= N; ++i) line_to(cr, side_pt(i, -1));
        hem_path(cr);
        for (int i = N; i >= 0; --i) line_to(cr, side_pt(i, 1));
    }
};

// Builds the axis and samples the half-width. `end` is the share of the way from a to b that the
// sleeve covers, and r0 and r1 are the half-widths at its own two ends, so a short sleeve tapers
// fully within its shorter length. a and b must differ, because their distance is a divisor.
Sleeve lay_sleeve(Pt a, Pt b, double end, double r0, double r1, const Look& look, int side,
                  int waves, int pass) {
    Sleeve s;
    s.a = a;
    const double full = std::hypot(b.x - a.x, b.y - a.y);
    s.d = {(b.x - a.x) / full, (b.y - a.y) / full};
    s.nrm = {-s.d.y, s.d.x};
    // The sign flips with the side, since nrm turns the same way on both arms while the outside
    // does not.
    s.out = s.nrm * (side > 0 ? -1.0 : 1.0);
    s.len = full * end;
    s.edge = look.edge;
    s.waves = waves;
    s.pass = pass;
    // Shaped profiles grow with the pass, from 0.8 of the table's bulge at pass 0 to 1.28 at pass
    // 4. The straight profile keeps its small hem change as given.
    const double B = look.prof == Prof::straight ? look.bulge : look.bulge * (0.8 + 0.12 * pass);
    for (int i = 0; i <= Sleeve::N; ++i) {
        const double t = double(i) / Sleeve::N;
        double w = r0 + (r1 - r0) * t;
        switch (look.prof) {
            case Prof::straight:
                w += B * t;
                break;
            // The sine is stretched to finish early: fullest at t = 0.4, back to the plain taper
            // at t = 0.8, and flat from there because of the cap at 1.
            case Prof::puff:
                w += B * std::sin(M_PI * std::min(1.0, t * 1.25));
                break;
            // Raising t to 1.6 pushes the fullest point down to about t = 0.65 while both ends
            // stay on the plain taper.
            case Prof::balloon:
                w += B * std::sin(M_PI * std::pow(t, 1.6)) * 1.1;
                break;
            case Prof::flare:
                w += B * std::pow(t, 1.6);
                break;
            case Prof::lantern:
                w += B * std::sin(M_PI * t);
                break;
            // The second factor starts at 0.6 and reaches 1 at t = 0.2, so the shoulder opens at
            // 0.6 of the bulge, swells to about 0.73 of it at t = 0.2 and then falls away to
            // nothing at the hem.
            case Prof::mutton:
                w += B * std::pow(1 - t, 1.4) * std::min(1.0, 0.6 + 2 * t);
                break;
            // Falls to zero at each multiple of 1 / waves, which is where the quilt pattern in
            // surface draws its rings. Both must go on using the same waves, or the stitching
            // would cross the padding instead of the pinches.
            case Prof::quilt:
                w += B * std::abs(std::sin(M_PI * t * waves));
                break;
            // Taking the larger of w and r0 undoes any taper, so the sleeve hangs square. The full
            // bulge is reached at t = 0.4 and kept to the hem.
            case Prof::wide:
                w = std::max(w, r0) + B * std::min(1.0, t * 2.5);
                break;
            // No extra width for the first 0.6 of the length, then a curve that grows faster
            // toward the hem and reaches the full bulge there.
            case Prof::trumpet:
                w += t < 0.6 ? 0.0 : B * std::pow((t - 0.6) / 0.4, 1.5);
                break;
        }
        s.w.push_back(w);
    }
    return s;
}

// A band across the sleeve from `s0` to `s1` along it, filled on a layer and edged.
void band_across(LayerSet& L, const Sleeve& S, double s0, double s1, const std::string& layer,
                 double grow = 1.5) {
    const LimbFrame f(S.at(s0, 0), S.at(s0, 0) + S.d);
    // Sized by the wider of its two ends, so a band on a widening or narrowing sleeve still
    // reaches both edges at each end; `grow` then makes it stand out a little past the cloth.
    const double r = std::max(S.width(s0), S.width(s1)) + grow;
    part(L, wrap_band(f, r, s1 - s0, 3), flat(layer, 2.6));
}

// Adds the finish at the lower end, working from the hem's middle and half-width. The pass sets
// depths and counts, while n, the piece number, only decides whether a slit gets its tie.
void hem_trim(LayerSet& L, const Sleeve& S, Hem hem, int pass, int n) {
    const double e = S.len, r = S.hem_w();
    const Pt h = S.hem_mid();
    switch (hem) {
        case Hem::none:
            return;
        case Hem::band:
            band_across(L, S, e - 10 - 2 * pass, e, "c3");
            return;
        case Hem::button: {
            const double depth = 11 + 4 * pass;
            band_across(L, S, e - depth, e, "c3");
            // One button on even passes and two on odd ones, the second set 10 further in from the
            // outer side.
            const int count = 1 + pass % 2;
            for (int i = 0; i < count; ++i) {
                const Pt c = S.at(e - depth * 0.5, 0) + S.out * (r * 0.55 - i * 10.0);
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, 4, 4); }, flat("c4", 2));
            }
            return;
        }
        case Hem::frill:
        case Hem::lace: {
            const bool lace = hem == Hem::lace;
            // Lace gets more and smaller scallops than a frill, and is shallower and flares less:
            // at pass 0 that is 7 waves, 11 deep and 3 wider each side, against 4 waves, 16 deep
            // and 8 wider.
            const int waves = lace ? 7 + pass % 3 : 4 + pass % 3;
            const double depth = lace ? 11 + pass : 16 + 2 * pass, flare = lace ? 3 : 8;
            // The inner edge starts 5 above the hem, so the trim overlaps the cloth and leaves no
            // gap under a bowed hem line.
            const Pt i0 = h - S.nrm * r - S.d * 5, i1 = h + S.nrm * r - S.d * 5;
            const Pt o0 = h - S.nrm * (r + flare) + S.d * depth,
                     o1 = h + S.nrm * (r + flare) + S.d * depth;
            scalloped_band(L, i0, i1, o0, o1, S.d * (lace ? 6 : 9), waves, 2.5);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    // The marks sit at i / waves, where two scallops meet, and leave out both
                    // ends. So 4 waves get three fold lines, each running to a notch of the edge.
                    for (int i = 1; i < waves; ++i) {
                        const double t = double(i) / waves;
                        if (lace) {
                            const Pt c = lerp(lerp(i0, i1, t), lerp(o0, o1, t), 0.5);
                            cairo_new_sub_path(cr);
                            cairo_arc(cr, c.x, c.y, 2.4, 0, 2 * M_PI);
                        } else {
                            move_to(cr, lerp(i0, i1, t) + S.d * 3);
                            line_to(cr, lerp(o0, o1, t) - S.d * 2);
                        }
                    }
                },
                1.6);
            return;
        }
        case Hem::fur: {
            const double hh = 8 + pass;
            // The corners go round the cuff in order, a and b above the hem, c and f below it.
            // Each bulge below points away from the middle, so all four sides puff outward.
            const Pt a = h - S.d * hh - S.nrm * (r + 3), b = h - S.d * hh + S.nrm * (r + 3),
                     c = h + S.d * hh + S.nrm * (r + 3), f = h + S.d * hh - S.nrm * (r + 3);
            part(
                L,
                [=](cairo_t* cr) {
                    cairo_new_sub_path(cr);
                    move_to(cr, a);
                    scallop_to(cr, a, b, S.d * -6, 5);
                    scallop_to(cr, b, c, S.nrm * 7, 1);
                    scallop_to(cr, c, f, S.d * 6, 5);
                    scallop_to(cr, f, a, S.nrm * -7, 1);
                    cairo_close_path(cr);
                },
                flat("c3", 3));
            return;
        }
        case Hem::fringe: {
            band_across(L, S, e - 8, e, "c3");
            const int count = 6 + pass % 3;
            const double drop = 16 + 3 * pass;
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    // Counts up to and including `count`, so 6 gaps make 7 strands. Odd strands
                    // hang 5 longer, and all lean slightly toward the outside of the arm.
                    for (int i = 0; i <= count; ++i) {
                        const Pt q =
                            lerp(h - S.nrm * (r - 2), h + S.nrm * (r - 2), double(i) / count) +
                            S.d * 3;
                        move_to(cr, q);
                        line_to(cr, q + S.d * (drop + (i % 2) * 5) + S.out * 2);
                    }
                },
                2.6);
            return;
        }
        case Hem::rolled: {
            const double depth = 9 + pass;
            // Two bands of equal depth, end to end, look like two turns of cloth. They grow by 3
            // instead of 1.5 so the roll looks thicker than the sleeve.
            band_across(L, S, e - 2 * depth, e - depth, "c2", 3);
            band_across(L, S, e - depth, e, "c2", 3);
            return;
        }
        case Hem::ribbed: {
            const double depth = 13 + 2 * pass;
            band_across(L, S, e - depth, e, "c3");
            const int ribs = 5 + pass % 3;
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    // These lines divide the full hem width into `ribs` equal parts, so there is
                    // one line fewer than ribs; the sides of the band close the outer two.
                    for (int i = 1; i < ribs; ++i) {
                        const double u = -r + 2 * r * i / ribs;
                        move_to(cr, S.at(e - depth + 3, u));
                        line_to(cr, S.at(e + 1, u));
                    }
                },
                1.6);
            return;
        }
        case Hem::slit: {
            // An opening up the outer side, its two edges parted.
            const double up = 30 + 6 * pass, gap = 7 + pass;
            const Pt top = S.at(e - up, 0) + S.out * (r * 0.35);
            const Pt e0 = h + S.out * (r * 0.35 - gap) + S.d * 4,
                     e1 = h + S.out * (r * 0.35 + gap) + S.d * 4;
            // The cleared triangle reaches 8 further than the drawn edges, past the hem line, so
            // the opening runs out at the bottom and is not closed off by the cloth's outline.
            const PathFn v = [=](cairo_t* cr) { polygon(cr, {top, e0 + S.d * 8, e1 + S.d * 8}); };
            // Clearing has to come before the stroke below, or it would wipe out part of the
            // slit's own edges.
            clear_inside(L, v);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, e0);
                    line_to(cr, top);
                    line_to(cr, e1);
                },
                3);
            if (vary("slit tie", n, 3) % 2) {
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, top - S.d * 3, 4, 4); }, flat("c4", 2));
            }
            return;
        }
        case Hem::bow: {
            band_across(L, S, e - 9, e, "c3");
            const Pt c = S.at(e - 5, 0) + S.out * (r * 0.6);
            const double bw = 10 + 2 * pass;
            part(
                L,
                [=](cairo_t* cr) {
                    // Two triangles that meet at c, one to each side across the arm. The knot is
                    // drawn last so that it covers this meeting point and the start of both tails.
                    polygon(cr, {c, c + S.nrm * bw - S.d * 8, c + S.nrm * bw + S.d * 8});
                    polygon(cr, {c, c - S.nrm * bw - S.d * 8, c - S.nrm * bw + S.d * 8});
                },
                flat("c4", 2.4));
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, c);
                    line_to(cr, c + S.d * 20 + S.nrm * 5);
                    move_to(cr, c);
                    line_to(cr, c + S.d * 18 - S.nrm * 6);
                },
                3);
            part(
                L, [=](cairo_t* cr) { ellipse(cr, c, 4, 4); }, flat("c4", 2));
            return;
        }
    }
}

// The surface of a piece, kept inside its shape; `top` tells an upper piece (whose elbow end is
// its hem) from a lower one.
void surface(LayerSet& L, const Sleeve& S, Pat pat, bool top, int pass, int n) {
    // Holds its own copy of S, made when the lambda is created, so it depends on nothing else in
    // this call.
    const PathFn clip = [=](cairo_t* cr) { S.shape(cr); };
    // W is a half-span across the arm for patterns that are drawn broadly and then cut to the
    // outline by clip. Patterns drawn with part or stroke_on are not clipped and must keep within
    // the sleeve by their own measurements.
    const double e = S.len, W = 60;
    auto lines = [&](const PathFn& path, double w = 1.8) {
        stroke_within(L, "lineart", clip, path, w);
    };
    // This helper and `along` keep references to S and, here, W. The path functions copy the
    // helpers but not what they refer to, so those paths may only be run before surface returns.
    auto across = [&](cairo_t* cr, double s) {
        move_to(cr, S.at(s, -W));
        line_to(cr, S.at(s, W));
    };
    auto along = [&](cairo_t* cr, double u, double s0, double s1) {
        move_to(cr, S.at(s0, u));
        line_to(cr, S.at(s1, u));
    };
    const double jig = vary01("sleeve jig", n, 4);
    switch (pat) {
        case Pat::none:
            return;
        case Pat::seam:
            lines([=](cairo_t* cr) {
                // The dot product is 1 or -1 and turns the distance toward the outer side of
                // either arm. The seam lies 8 from the middle at pass 0 and 24 at pass 4.
                const double u = (S.out.x * S.nrm.x + S.out.y * S.nrm.y) * (8 + 4 * pass);
                along(cr, u, e * 0.12, e);
            });
            return;
        case Pat::princess:
            lines([=](cairo_t* cr) {
                for (int k : {-1, 1}) along(cr, k * (6 + 3 * pass), e * 0.08, e);
            });
            return;
        case Pat::pintuck:
            lines(
                [=](cairo_t* cr) {
                    const int pairs = 2 + pass % 3;
                    for (int i = 0; i < pairs; ++i) {
                        // Centres the pairs evenly over a strip 28 wide. With two pairs u is -7
                        // and 7, and the tucks themselves lie at -9, -5, 5 and 9.
                        const double u = -14 + 28.0 * (i + 0.5) / pairs;
                        along(cr, u - 2, e * 0.1, e * (0.6 + 0.08 * pass));
                        along(cr, u + 2, e * 0.1, e * (0.6 + 0.08 * pass));
                    }
                },
                1.4);
            return;
        case Pat::stripes: {
            const int count = 3 + pass % 3;
            // The stripes share out 0.8 of the length. For e = 100 at pass 0 with no jig, three
            // bands 9.3 deep start at 12, 38.7 and 65.3, which leaves the hem clear for its trim.
            const double step = e * 0.8 / count, band = step * (0.35 + 0.05 * (pass % 2));
            const double s0 = e * (0.12 + 0.05 * jig);
            fill_within(
                L, "c3", clip,
                [=](cairo_t* cr) {
                    for (int i = 0; i < count; ++i) {
                        const double s = s0 + i * step;
                        polygon(cr,
                                {S.at(s, -W), S.at(s, W), S.at(s + band, W), S.at(s + band, -W)});
                    }
                },
                DETAIL);
            lines([=](cairo_t* cr) {
                for (int i = 0; i < count; ++i) {
                    across(cr, s0 + i * step);
                    across(cr, s0 + i * step + band);
                }
            });
            return;
        }
        case Pat::ribs:
            lines([=](cairo_t* cr) {
                const int ribs = 4 + pass % 3;
                for (int i = 0; i < ribs; ++i) {
                    const double u = -24 + 48.0 * (i + 0.5) / ribs;
                    along(cr, u, e * 0.05, e);
                }
            });
            return;
        case Pat::dots: {
            const double step = 15 + 3 * (pass % 3), rr = 3.5 + (pass % 2) * 1.5;
            // One path serves for both the fill and the outline, so the two match exactly. Odd
            // rows start half a step over, which staggers the dots.
            const PathFn dots = [=](cairo_t* cr) {
                int row = 0;
                for (double s = step * 0.6; s < e; s += step, ++row) {
                    for (double u = -W + (row % 2) * step * 0.5; u < W; u += step) {
                        const Pt c = S.at(s, u);
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, c.x, c.y, rr, 0, 2 * M_PI);
                    }
                }
            };
            fill_within(L, "c3", clip, dots, DETAIL);
            lines(dots, 1.5);
            return;
        }
        case Pat::plaid: {
            const double step = 17 + 3 * (pass % 3);
            fill_within(
                L, "c3", clip,
                [=](cairo_t* cr) {
                    for (double s = step * 0.3; s < e; s += step)
                        polygon(cr, {S.at(s, -W), S.at(s, W), S.at(s + 6, W), S.at(s + 6, -W)});
                    for (double u = -W + step * 0.5; u < W; u += step)
                        polygon(cr, {S.at(0, u), S.at(e, u), S.at(e, u + 6), S.at(0, u + 6)});
                },
                DETAIL);
            lines(
                [=](cairo_t* cr) {
                    // The offset of 3 puts each thin line down the middle of a filled strip 6
                    // wide, so the start and step here have to match those of the fill.
                    for (double s = step * 0.3 + 3; s < e; s += step) across(cr, s);
                    for (double u = -W + step * 0.5 + 3; u < W; u += step) along(cr, u, 0, e);
                },
                1.4);
            return;
        }
        case Pat::mesh:
            lines(
                [=](cairo_t* cr) {
                    const double step = 14 + 4 * pass;
                    // Each diagonal moves 2 * W = 120 along the arm while crossing it, so lines
                    // have to begin far above the top and run on past the hem for both directions
                    // to cover the sleeve.
                    for (double k = -2 * e; k < 2 * e; k += step) {
                        move_to(cr, S.at(k, -W));
                        line_to(cr, S.at(k + 2 * W, W));
                        move_to(cr, S.at(k, W));
                        line_to(cr, S.at(k + 2 * W, -W));
                    }
                },
                1.6);
            return;
        case Pat::shirr:
            lines(
                [=](cairo_t* cr) {
                    const double step = 9 + 2 * pass;
                    for (double s = step; s < e - 4; s += step) {
                        move_to(cr, S.at(s, -W));
                        // Each 8 units across is one small S-curve, bent 3 up and then 3 down, and
                        // it ends on the row again, so the pieces join into an even ripple.
                        for (double u = -W; u < W; u += 8)
                            curve_to(cr, S.at(s - 3, u + 2.7), S.at(s + 3, u + 5.3),
                                     S.at(s, u + 8));
                    }
                },
                1.5);
            return;
        case Pat::quilt:
            lines(
                [=](cairo_t* cr) {
                    // The rings fall at the pinches of the quilt profile, as t = i / waves is s =
                    // e * i / waves. The first and last are left out because they are the piece's
                    // ends.
                    for (int i = 1; i < S.waves; ++i) across(cr, e * i / S.waves);
                    if (pass % 2) along(cr, 0, 0, e);
                },
                2.4);
            return;
        case Pat::buttons: {
            const int count = 3 + pass;
            for (int i = 0; i < count; ++i) {
                // The row starts higher and gets longer with the pass, but heads for 0.95 of the
                // length without reaching it. At pass 0 three buttons sit at 0.5, 0.65 and 0.8 of
                // the length.
                const double s = e * (0.5 - 0.05 * pass + (0.45 + 0.05 * pass) * i / count);
                const Pt c = S.at(s, 0) + S.out * (S.width(s) * 0.55);
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, 3.8, 3.8); }, flat("c4", 1.8));
            }
            return;
        }
        case Pat::lacing: {
            const double gap = 5 + pass % 2 * 2, step = 12 + 2 * (pass % 3);
            const double s0 = e * (0.15 + 0.1 * (pass % 2));
            // k is -1 or 1 and picks a side of the lacing. The middle line follows the sleeve's
            // width at s, so the laces drift in or out with the outline.
            auto side_pt = [=](double s, int k) {
                return S.at(s, 0) + S.out * (S.width(s) * 0.35) + S.nrm * (k * gap);
            };
            lines(
                [=](cairo_t* cr) {
                    int i = 0;
                    // Testing s + step, and not s, keeps a last cross from running beyond the hem.
                    for (double s = s0; s + step <= e; s += step, ++i) {
                        move_to(cr, side_pt(s, -1));
                        line_to(cr, side_pt(s + step, 1));
                        move_to(cr, side_pt(s, 1));
                        line_to(cr, side_pt(s + step, -1));
                    }
                },
                2.2);
            return;
        }
        case Pat::zipper: {
            const double u = (S.out.x * S.nrm.x + S.out.y * S.nrm.y) * (4 + 4 * pass);
            lines(
                [=](cairo_t* cr) {
                    along(cr, u, 0, e);
                    for (double s = 4; s < e; s += 5) {
                        move_to(cr, S.at(s, u - 3));
                        line_to(cr, S.at(s, u + 3));
                    }
                },
                1.3);
            const Pt tab = S.at(e * (0.3 + 0.12 * pass), u);
            // The pull is placed at a point on the zip but is upright on the page; it does not
            // turn with the arm.
            part(
                L, [=](cairo_t* cr) { rounded_rect(cr, tab.x - 4, tab.y - 2, 8, 13, 2); },
                flat("c4", 2));
            return;
        }
        case Pat::studs: {
            const double step = 14 + 3 * (pass % 3);
            int row = 0;
            for (double s = step * 0.7; s < e - 4; s += step, ++row) {
                // Studs are whole parts and are not clipped, so each row is measured from the
                // sleeve's width at that height. The margins of 8 and 6 are larger than a stud's
                // radius of 3.4, which keeps it off the edge.
                for (double u = -S.width(s) + 8 + (row % 2) * step * 0.5; u < S.width(s) - 6;
                     u += step) {
                    const Pt c = S.at(s, u);
                    part(
                        L, [=](cairo_t* cr) { ellipse(cr, c, 3.4, 3.4); }, flat("c4", 1.6));
                }
            }
            return;
        }
        case Pat::patch: {
            // Keeps the patch near the elbow on either piece: low on an upper sleeve, between 0.7
            // and 0.86 of its length, and high on a lower one, between 0.18 and 0.34.
            const double s = top ? e * (0.7 + 0.04 * pass) : e * (0.18 + 0.04 * pass);
            const double rx = 11 + 2 * (pass % 3), ry = 15 + 2 * (pass % 2);
            const Pt c = S.at(s, 0) + S.out * (S.width(s) * 0.2);
            // Zero for an arm hanging straight down the page, so the ellipse's longer radius ry
            // follows the arm as it turns.
            const double ang = std::atan2(S.d.y, S.d.x) - M_PI / 2;
            part(
                L, [=](cairo_t* cr) { ellipse(cr, c, rx, ry, ang); }, flat("c3", 2.4));
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    const double dash[] = {3, 3};
                    // The dash is a setting of the cairo context, not of the path, so it holds for
                    // the stroke made after this function returns. The stitching runs 4 inside the
                    // patch's edge.
                    cairo_set_dash(cr, dash, 2, 0);
                    ellipse(cr, c, rx - 4, ry - 4, ang);
                },
                1.4);
            return;
        }
        case Pat::armband: {
            const double s = e * (0.35 + 0.08 * pass), h = 13 + 2 * (pass % 3);
            band_across(L, S, s, s + h, "c4", 2);
            const Pt c = S.at(s + h / 2 + 2, 0) + S.out * (S.width(s) * 0.3);
            if (pass % 2 == 0)
                part(
                    L, [=](cairo_t* cr) { ellipse(cr, c, 5.5, 5.5); }, flat("c3", 2));
            else
                part(
                    L, [=](cairo_t* cr) { star(cr, c, 7, 3, 5); }, flat("c3", 1.8));
            return;
        }
        case Pat::raglan: {
            // A panel of another colour from the neck down across the top of the arm, its seam
            // running down toward the armpit.
            const double s0 = e * (0.25 + 0.08 * pass), s1 = e * (0.5 + 0.08 * pass);
            const double ou = S.out.x * S.nrm.x + S.out.y * S.nrm.y > 0 ? W : -W;
            fill_within(
                L, "c3", clip,
                [=](cairo_t* cr) {
                    // Starts 40 above the joint so that the colour also covers the rounded cap
                    // over the shoulder, which shape draws behind the joint.
                    polygon(cr, {S.at(-40, ou), S.at(s0, ou), S.at(s1, -ou), S.at(-40, -ou)});
                },
                DETAIL);
            lines(
                [=](cairo_t* cr) {
                    move_to(cr, S.at(s0, ou));
                    line_to(cr, S.at(s1, -ou));
                },
                2.4);
            return;
        }
        case Pat::pleats:
            lines([=](cairo_t* cr) {
                const int count = 3 + pass % 3;
                for (int i = 1; i <= count; ++i) {
                    // Spreads the pleats evenly without putting one on an edge: three of them get
                    // -0.5, 0 and 0.5. Multiplying by 0.5 of the width at the start and 0.8 at the
                    // hem makes them fan out downward.
                    const double f = -1 + 2.0 * i / (count + 1);
                    const double s0 = e * (0.35 + 0.07 * pass);
                    move_to(cr, S.at(s0, f * S.width(s0) * 0.5));
                    line_to(cr, S.at(e - 2, f * S.hem_w() * 0.8));
                }
            });
            return;
        case Pat::gather:
            lines([=](cairo_t* cr) {
                const int count = 4 + pass % 3;
                // Folds running from the gathered end(s).
                for (int i = 1; i < count; ++i) {
                    const double f = -1 + 2.0 * i / count;
                    // An upper piece has its folds falling from the shoulder and a lower one has
                    // them rising from the cuff. Alternate folds differ in length so that their
                    // ends do not line up.
                    if (top) {
                        move_to(cr, S.at(2, f * S.w[0] * 0.7));
                        line_to(cr, S.at(e * (0.3 + 0.05 * (i % 2) + 0.04 * pass),
                                         f * S.width(e * 0.3) * 0.8));
                    } else {
                        move_to(cr, S.at(e - 4, f * S.hem_w() * 0.7));
                        line_to(cr, S.at(e * (0.6 - 0.06 * (i % 2) - 0.04 * pass),
                                         f * S.width(e * 0.6) * 0.8));
                    }
                }
            });
            return;
        case Pat::cutout: {
            const double s = e * (0.22 + 0.05 * pass), rx = 9 + 2 * pass, ry = 14 + 2 * (pass % 2);
            const Pt c = S.at(s, 0) + S.out * 2;
            const double ang = std::atan2(S.d.y, S.d.x) - M_PI / 2;
            // The hole is cut first and its rim stroked afterwards, because the cut would
            // otherwise take away the inner half of the line.
            clear_inside(L, [=](cairo_t* cr) { ellipse(cr, c, rx, ry, ang); });
            stroke_on(
                L, "lineart", [=](cairo_t* cr) { ellipse(cr, c, rx, ry, ang); }, 3);
            return;
        }
        case Pat::layer: {
            // An outer layer over the top of the sleeve, ending in its own flared hem.
            const double s = e * (0.45 + 0.09 * pass);
            // One unit wider than the sleeve at the joint and at least 7 wider at its own hem, so
            // the layer covers the cloth's edges all the way and visibly stands away at the
            // bottom.
            const double r0 = S.w[0] + 1, r1 = S.width(s) + 7 + 2 * pass;
            const Pt a = S.a, d = S.d, nrm = S.nrm;
            const double ang = std::atan2(d.y, d.x);
            part(L,
                 [=](cairo_t* cr) {
                     const Pt b = a + d * s;
                     cairo_new_sub_path(cr);
                     move_to(cr, b - nrm * r1);
                     curve_to(cr, b - nrm * r1 + d * 6, b + nrm * r1 + d * 6, b + nrm * r1);
                     line_to(cr, a + nrm * r0);
                     cairo_arc(cr, a.x, a.y, r0, ang + M_PI / 2, ang + 3 * M_PI / 2);
                     cairo_close_path(cr);
                 },
                 {.fill_layer = "c3", .fill = FILL, .shade_layer = "c2", .line_w = 3});
            return;
        }
        case Pat::ruffle: {
            const double s = e * (0.3 + 0.1 * pass);
            const double r = S.width(s) + 5;
            const int waves = 4 + pass % 2;
            const Pt i0 = S.at(s - 6, -r), i1 = S.at(s - 6, r), o0 = S.at(s + 12, -r - 4),
                     o1 = S.at(s + 12, r + 4);
            scalloped_band(L, i0, i1, o0, o1, S.d * 8, waves, 2.5);
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = 1; i < waves; ++i) {
                        // Goes from the +nrm side to the -nrm side, the same way scalloped_band
                        // lays its waves, and puts each fold at a notch between two scallops.
                        move_to(cr, lerp(i1, i0, double(i) / waves) + S.d * 3);
                        line_to(cr, lerp(o1, o0, double(i) / waves) - S.d * 1);
                    }
                },
                1.5);
            return;
        }
        case Pat::fringe_yoke: {
            const double s = e * (0.25 + 0.08 * pass);
            lines([=](cairo_t* cr) { across(cr, s); }, 2.4);
            lines(
                [=](cairo_t* cr) {
                    const double r = S.width(s);
                    const int count = 6 + pass % 3;
                    for (int i = 0; i <= count; ++i) {
                        // Strands are spread over the whole width at the yoke line and fan out by
                        // 5 percent lower down. They go through `lines`, so those at the sides are
                        // cut at the outline.
                        const double u = -r + 2 * r * i / count;
                        move_to(cr, S.at(s, u));
                        line_to(cr, S.at(s + 22 + (i % 2) * 6, u * 1.05));
                    }
                },
                2.2);
            return;
        }
        case Pat::tab: {
            // A strap that buttons a rolled sleeve up.
            const double s0 = e * (0.45 + 0.07 * pass), s1 = e * 0.97;
            // One offset, taken at the upper end, is used for both ends and the button, so the
            // strap runs parallel to the arm's axis even where the sleeve tapers.
            const Pt o = S.out * (S.width(s0) * 0.35);
            part(
                L,
                [=](cairo_t* cr) {
                    polygon(cr,
                            {S.at(s0, -5) + o, S.at(s0, 5) + o, S.at(s1, 5) + o, S.at(s1, -5) + o});
                },
                flat("c3", 2.2));
            part(
                L, [=](cairo_t* cr) { ellipse(cr, S.at(s0 + 6, 0) + o, 3.5, 3.5); },
                flat("c4", 1.6));
            return;
        }
        case Pat::slit_open: {
            const double s0 = e * (0.15 + 0.05 * pass), s1 = e * (0.75 + 0.04 * pass);
            const Pt o = S.out * (S.width(s0) * 0.45);
            const double gap = 4 + pass % 3;
            // The opening is a lens with pointed ends. Its control points lie `gap` to each side,
            // so it is widest at three quarters of that: 3 each way at pass 0.
            clear_inside(L, [=](cairo_t* cr) {
                move_to(cr, S.at(s0, 0) + o);
                curve_to(cr, S.at(s0 + 10, gap) + o, S.at(s1 - 10, gap) + o, S.at(s1, 0) + o);
                curve_to(cr, S.at(s1 - 10, -gap) + o, S.at(s0 + 10, -gap) + o, S.at(s0, 0) + o);
                cairo_close_path(cr);
            });
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    move_to(cr, S.at(s0, 0) + o);
                    // Must repeat the curves cleared above exactly, or the rim would part from the
                    // hole. It needs no closing line, since the second curve already ends at the
                    // starting point.
                    curve_to(cr, S.at(s0 + 10, gap) + o, S.at(s1 - 10, gap) + o, S.at(s1, 0) + o);
                    curve_to(cr, S.at(s1 - 10, -gap) + o, S.at(s0 + 10, -gap) + o, S.at(s0, 0) + o);
                },
                2.6);
            return;
        }
        case Pat::lace_inset: {
            const double s = e * (0.35 + 0.09 * pass), h = 12;
            band_across(L, S, s, s + h, "c3", 0.5);
            lines(
                [=](cairo_t* cr) {
                    const double r = S.width(s);
                    for (double u = -r + 6; u < r - 4; u += 8) {
                        const Pt c = S.at(s + h / 2 + 1, u);
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, c.x, c.y, 2.2, 0, 2 * M_PI);
                    }
                },
                1.4);
            return;
        }
        case Pat::ribbon: {
            // A ribbon wound round the sleeve.
            const double step = 30 + 6 * pass;
            fill_within(
                L, "c3", clip,
                [=](cairo_t* cr) {
                    // The turns slant, each being 40 higher on the +nrm side than on the -nrm
                    // side. The loop therefore goes on past the hem: a turn that starts at e + 30
                    // on one side has climbed to e - 10 on the other.
                    for (double s = 8; s < e + W; s += step)
                        polygon(cr,
                                {S.at(s, -W), S.at(s + 7, -W), S.at(s - 33, W), S.at(s - 40, W)});
                },
                DETAIL);
            lines([=](cairo_t* cr) {
                for (double s = 8; s < e + W; s += step) {
                    move_to(cr, S.at(s, -W));
                    line_to(cr, S.at(s - 40, W));
                    move_to(cr, S.at(s + 7, -W));
                    line_to(cr, S.at(s - 33, W));
                }
            });
            return;
        }
        case Pat::stars: {
            const double step = 22 + 4 * (pass % 2);
            int row = 0;
            for (double s = step * 0.6; s < e - 6; s += step, ++row) {
                for (double u = -S.width(s) + 9 + (row % 2) * step * 0.5; u < S.width(s) - 7;
                     u += step) {
                    const Pt c = S.at(s, u);
                    part(
                        L, [=](cairo_t* cr) { star(cr, c, 6.5, 2.8, 5, row * 0.3); },
                        flat("c3", 1.5));
                }
            }
            return;
        }
    }
}

// Gives the tag for a hem. The words are in the order of the Hem enumerators, which serve as the
// index, so the two lists have to be changed together. Hem::none gives an empty word, for which
// the caller adds no tag.
const char* hem_word(Hem h) {
    static const char* words[] = {"",       "cuff",   "buttoned", "frill", "lace", "fur",
                                  "fringe", "rolled", "ribbed",   "slit",  "bow"};
    return words[static_cast<int>(h)];
}

}  // namespace

// Draws a filled strip with a straight inner edge i0 to i1 and a scalloped outer edge o0 to o1.
// The o points must lie opposite the i points of the same number, and bulge should point from the
// inner edge to the outer one for the waves to swell outward.
void scalloped_band(LayerSet& L, Pt i0, Pt i1, Pt o0, Pt o1, Pt bulge, int waves, double w) {
    part(
        L,
        [=](cairo_t* cr) {
            cairo_new_sub_path(cr);
            move_to(cr, i0);
            line_to(cr, i1);
            line_to(cr, o1);
            // Runs backwards from o1 to o0, because the outline has just come down the far side;
            // the closing line then returns to i0.
            scallop_to(cr, o1, o0, bulge, waves);
            cairo_close_path(cr);
        },
        flat("c3", w));
}

SleeveFamily sleeve_family(const Piece& p) {
    // "slv" has to be tested before "sl" below: a stem such as "slv3" begins with both and would
    // otherwise be taken for a lone lower sleeve.
    if (p.stem == "Sleeves" || p.stem.rfind("slv", 0) == 0) return SleeveFamily::set;
    if (p.stem.rfind("us", 0) == 0) return SleeveFamily::upper;
    if (p.stem.rfind("sl", 0) == 0) return SleeveFamily::lower;
    throw std::runtime_error("sleeve piece " + p.stem + " belongs to no sleeve family");
}

namespace {

// kind points into the static table, so it stays valid for the whole run and nobody has to release
// it. pass runs from 0 to 4.
struct Dealt {
    const SleeveKind* kind;
    int pass;
};
template <size_t K>
Dealt deal_from(const std::array<int, K>& deal, int at) {
    // The remainder picks the kind and the number of full rounds picks the pass, which starts
    // again after five. For the set at place 116, at is 130: 130 % 26 = 0 is the cuffed kind, and
    // 130 / 26 = 5 wraps to pass 0. `at` must not be negative, since % with a size_t works on
    // unsigned values.
    return {&SLEEVE_KINDS[deal[at % K]], at / static_cast<int>(K) % 5};
}
// The one place where a piece is matched to its kind and pass, so the name and the drawing agree.
// A stem outside the three families raises the exception thrown by sleeve_family.
Dealt sleeve_deal(const Piece& p) {
    switch (sleeve_family(p)) {
        case SleeveFamily::set:
            return deal_from(SET_DEAL, planned(p) + SET_START);
        case SleeveFamily::upper:
            return deal_from(UPPER_DEAL, planned(p));
        case SleeveFamily::lower:
            break;
    }
    return deal_from(LOWER_DEAL, planned(p));
}

}  // namespace

// The returned text is a string literal from the table, so it may be kept but must not be freed.
const char* sleeve_kind_name(const Piece& p) {
    return sleeve_deal(p).kind->name;
}

// Draws one piece into L and appends its tags to t, leaving tags already there in place. `upper`
// chooses the half; the kind, the pass and the small variations come from the piece itself, not
// from earlier calls.
void sleeve_of_kind(const Piece& p, bool upper, LayerSet& L, Tags& t) {
    const int n = p.number;
    const auto [kind, pass] = sleeve_deal(p);
    const SleeveFamily fam = sleeve_family(p);
    // A set's upper half is the whole sleeve when the set has no lower halves; a lone upper
    // sleeve stops at the elbow or above it by its pass.
    const bool whole = upper && (fam == SleeveFamily::upper ||
                                 (fam == SleeveFamily::set && !sleeves_have_lower(n)));
    const Look& look = !upper ? kind->low : whole ? kind->short_up : kind->up;
    // Shares of the shoulder-to-elbow length for a sleeve with nothing below it. A set uses its
    // pass as the index and a lone upper sleeve the next one, so at pass 0 they reach 0.55 and
    // 0.8.
    static constexpr double reach[] = {0.55, 0.8, 0.45, 1.0, 0.68};
    const double girth = 3.0 * (pass % 3) - 2 + 2 * vary01("sleeve girth", n, 8);
    const int waves = 3 + pass % 3;
    Sleeve S;
    if (upper) {
        const Pt a = shoulder(p.side), e = elbow(p.side);
        const Pt top{a.x, a.y - 4};
        const double end = whole ? reach[(pass + (fam == SleeveFamily::upper ? 1 : 0)) % 5] : 1.0;
        // An upper half with a lower one beneath it ends at the elbow with half-width 26, the same
        // value the lower half starts with below, so the two line up. Change them together.
        S = lay_sleeve(top, e, end, 31 + girth, whole ? 28 + girth : 26, look, p.side, waves, pass);
    } else {
        const Pt a = elbow(p.side), b = wrist(p.side) + Pt{0, -2};
        // A rolled lower sleeve stops short of the wrist, from half way at pass 0 to 0.82 of the
        // way at pass 4.
        const double end = look.hem == Hem::rolled ? 0.5 + 0.08 * pass : 1.0;
        S = lay_sleeve(a, b, end, 26, 21 + 4 * vary01("sleeve cuff width", n, 9) + girth * 0.5,
                       look, p.side, waves, pass);
    }
    PartStyle st = cloth(p.side);
    // Only the drawn line is replaced; the fill still uses the closed shape, so cloth remains
    // under the elbow overlap without a line across it.
    if (!upper) st.outline = [=](cairo_t* cr) { S.open_outline(cr); };
    part(
        L, [=](cairo_t* cr) { S.shape(cr); }, st);
    // Comes after the cloth and before the hem trim: the pattern has to lie on the cloth, and the
    // trim has to cover the pattern where it runs down to the hem.
    surface(L, S, look.pat, upper, pass, n);
    hem_trim(L, S, look.hem, pass, n);
    t.insert(t.end(), {"sleeve", kind->name, upper ? "upper" : "lower"});
    // Only a sleeve with no lower half can be short, and then only under 90 units. An upper half
    // that is continued below counts as long whatever its own length.
    if (upper) t.push_back(whole && S.len < 90 ? "short" : "long");
    if (const char* w = hem_word(look.hem); *w) t.push_back(w);
}

namespace {

// Gloves: one kind each, dealt in number order; 48 gloves over 14 kinds give each at most 4.
const GloveKind GLOVE_KINDS[] = {
    {"leather", 0, 0, 8}, {"fingerless", 1, 4, 0},  {"mitten", 2, 4, 5},      {"lace", 0, 6, 3},
    {"driving", 0, 7, 7}, {"boxing wrap", 3, 0, 9}, {"gauntlet", 0, 3, 1},    {"rubber", 0, 5, 4},
    {"knit", 0, 4, 5},    {"studded", 1, 7, 2},     {"fur-trimmed", 0, 2, 0}, {"frilled", 0, 1, 0},
    {"striped", 0, 0, 6}, {"paw", 4, 2, 10},
};
constexpr int GLOVE_KIND_COUNT = static_cast<int>(std::size(GLOVE_KINDS));

}  // namespace

// Takes the remainder of the planned place while glove_pass takes the quotient, so together they
// tell repeats apart: place 30 is kind 2, the mitten, on pass 2.
const GloveKind& glove_kind(const Piece& p) {
    return GLOVE_KINDS[planned(p) % GLOVE_KIND_COUNT];
}

int glove_pass(const Piece& p) {
    // The quotient is taken first and then wrapped at five, so the pass is between 0 and 4 for any
    // place that is not negative. Places 0 to 13 are pass 0, and 14 to 27 are pass 1.
    return planned(p) / GLOVE_KIND_COUNT % 5;
}

}  // namespace artgen::draw
