/*
 * Draws the eyes and the face accessories of a character onto named layers through cairo, and
 * collects search words for each drawing. An eye goes one of three ways by its number: a fixed
 * emotive picture in its own colours, a kept older design, or a dealt kind whose builder returns
 * an outline, line widths and an extra drawing step that a shared routine then paints. Accessories
 * are dealt by place from a fixed run of kinds, with the turn within the kind setting sizes and
 * details. Shapes are written once in terms of an outward direction of -1 or 1, so the same
 * numbers serve both eyes. Tags are order-sensitive for the emotive eyes, whose first word is
 * pulled to the front by the caller.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/ornaments.hpp"

namespace artgen::draw {

using namespace body;

// A negative side picks EYE_R, which lies left of the face's middle line at x = 560, and any other
// side, zero included, picks EYE_L. The outward sign used throughout follows the same test, so
// centre and sign must be changed together.
Pt eye_centre(int side) {
    return side < 0 ? EYE_R : EYE_L;
}

namespace {

// Measurements that the path functions turn into points. rx and ry are half the width and roughly
// half the height about c. tilt is subtracted from y, and y grows downwards, so a positive tilt
// lifts the outer corner and a negative one lets it sag.
struct EyeShape {
    Pt c;
    double rx, ry, tilt;
    int s;  // outward direction along x
};

// Eye shape families by number: round, almond, droopy, narrow, big.
int eye_style(int n) {
    // Number 9 is pinned to style 0; the others take the remainder by 5, giving 0 to 4. The same
    // number gives the same style for both eyes, because the side plays no part in the draw.
    return n == 9 ? 0 : static_cast<int>(vary("eye style", n, 0) % 5);
}

const char* eye_style_word(int n) {
    // Indexed directly by eye_style, so the order must match the cases in eye_geometry, where
    // round is the default branch and has no case of its own. A new style needs a word here, a
    // case there and a larger divisor.
    static const char* words[] = {"round", "almond", "droopy", "narrow", "big"};
    return words[eye_style(n)];
}

// Sizes come from a base for the style plus two varied shares, a and b, that depend on the number
// alone, so left and right eyes match in size. Style 4 with a = b = 0.5 gives rx = 36 + 2 = 38, ry
// = 47 + 2.5 = 49.5 and tilt = 1 + 1 = 2.
EyeShape eye_geometry(int n, int side) {
    EyeShape e;
    e.c = eye_centre(side);
    e.s = side < 0 ? -1 : 1;
    const double a = vary01("eye", n, 1), b = vary01("eye", n, 2);
    switch (eye_style(n)) {
        case 1:
            e.rx = 38 + 4 * a;
            e.ry = 30 + 4 * b;
            e.tilt = 8 + 4 * a;
            break;
        // The base tilt is -8 and at b = 0.5 the result is -6.5, which puts the outer corner below
        // where an untilted eye has it. That sag is what sets this style apart from the almond
        // one.
        case 2:
            e.rx = 33 + 3 * a;
            e.ry = 37 + 4 * b;
            e.tilt = -8 + 3 * b;
            break;
        case 3:
            e.rx = 39 + 3 * a;
            e.ry = 25 + 5 * b;
            e.tilt = 11 + 3 * b;
            break;
        case 4:
            e.rx = 36 + 4 * a;
            e.ry = 47 + 5 * b;
            e.tilt = 1 + 2 * a;
            break;
        default:
            e.rx = 32 + 5 * a;
            e.ry = 40 + 6 * b;
            e.tilt = 2 + 3 * b;
            break;
    }
    // Overrides whatever the switch worked out, so number 9 has fixed measurements and does not
    // move with the varied shares. It must stay after the switch, or the default branch would
    // write over it.
    if (n == 9) {
        e.rx = 34;
        e.ry = 42;
        e.tilt = 4;
    }
    return e;
}

// Lays a closed curve from the inner corner over the top to the outer corner and back below.
// Multiplying each x offset by s mirrors the shape: with rx = 40 the inner corner is at c.x - 40
// for s = 1 and at c.x + 40 for s = -1. Only the two points on the outer side of the top carry the
// tilt.
void sclera_path(cairo_t* cr, const EyeShape& e) {
    const double s = e.s;
    smooth_closed(cr, {{e.c.x - s * e.rx, e.c.y + 2},
                       {e.c.x - s * e.rx * 0.55, e.c.y - e.ry * 0.85},
                       {e.c.x + s * e.rx * 0.2, e.c.y - e.ry},
                       {e.c.x + s * e.rx * 0.85, e.c.y - e.ry * 0.55 - e.tilt},
                       {e.c.x + s * e.rx, e.c.y - e.tilt * 0.5},
                       {e.c.x + s * e.rx * 0.55, e.c.y + e.ry * 0.75},
                       {e.c.x - s * e.rx * 0.45, e.c.y + e.ry * 0.78}});
}

// Follows the top of sclera_path but a little outside it, so the stroke covers the edge of the
// fill. It starts 2 units beyond the inner corner and runs 10 units past the outer one, which
// leaves a short tail of lash line there.
void upper_lid(cairo_t* cr, const EyeShape& e) {
    const double s = e.s;
    smooth_open(cr, {{e.c.x - s * (e.rx + 2), e.c.y + 4},
                     {e.c.x - s * e.rx * 0.55, e.c.y - e.ry * 0.88},
                     {e.c.x + s * e.rx * 0.2, e.c.y - e.ry - 2},
                     {e.c.x + s * e.rx * 0.88, e.c.y - e.ry * 0.55 - e.tilt},
                     {e.c.x + s * (e.rx + 10), e.c.y - e.ry * 0.4 - e.tilt}});
}

// Runs only from half of rx on the inner side to 0.6 of rx on the outer side, so the line stops
// short of both corners and the lower lid stays lighter and more open than the upper one.
void lower_lid(cairo_t* cr, const EyeShape& e) {
    const double s = e.s;
    smooth_open(cr, {{e.c.x - s * e.rx * 0.5, e.c.y + e.ry * 0.8},
                     {e.c.x + s * e.rx * 0.2, e.c.y + e.ry * 0.86},
                     {e.c.x + s * e.rx * 0.6, e.c.y + e.ry * 0.72}});
}

// The white bounded by the lid lines: along the upper lid from its inner end to the outer
// corner, then back along the lower lid, so no fill shows beyond the lines.
void lidded_white_path(cairo_t* cr, const EyeShape& e) {
    // Its points keep close to those of upper_lid and lower_lid rather than to sclera_path. A
    // change to the lid curves therefore needs the matching change here, or the fill will show
    // past the lines.
    const double s = e.s;
    smooth_closed(cr, {{e.c.x - s * e.rx, e.c.y + 3},
                       {e.c.x - s * e.rx * 0.55, e.c.y - e.ry * 0.86},
                       {e.c.x + s * e.rx * 0.2, e.c.y - e.ry},
                       {e.c.x + s * e.rx * 0.86, e.c.y - e.ry * 0.55 - e.tilt},
                       {e.c.x + s * e.rx * 0.9, e.c.y + e.ry * 0.3 - e.tilt * 0.5},
                       {e.c.x + s * e.rx * 0.6, e.c.y + e.ry * 0.7},
                       {e.c.x + s * e.rx * 0.2, e.c.y + e.ry * 0.84},
                       {e.c.x - s * e.rx * 0.5, e.c.y + e.ry * 0.78}});
}

// The lid surround under a white of its own: the white's shape carried on under the upper lid
// line to both of its ends, hidden by that line so its edge never shows beyond the lids.
void lid_surround(LayerSet& L, const EyeShape& e) {
    // Both fills go to c1 at the same shade, 0.92, so they read as a single area. The caller then
    // puts the white itself on c2, which is why only the designs with their white there use this.
    const double s = e.s;
    fill_on(
        L, "c1", [&](cairo_t* cr) { lidded_white_path(cr, e); }, 0.92);
    // Two short bridges carry the area out to where upper_lid begins and towards where it ends.
    // The first runs from the white's inner corner to the lid's first point, rx + 2 from the
    // centre; the second stops at rx + 8, short of the lid's end at rx + 10, so the line still
    // covers it.
    fill_on(
        L, "c1",
        [&](cairo_t* cr) {
            capsule(cr, {e.c.x - s * e.rx, e.c.y + 3}, {e.c.x - s * (e.rx + 2), e.c.y + 4}, 3, 3);
            capsule(cr, {e.c.x + s * e.rx * 0.8, e.c.y - e.ry * 0.5 - e.tilt},
                    {e.c.x + s * (e.rx + 8), e.c.y - e.ry * 0.42 - e.tilt}, 3, 3);
        },
        0.92);
}

// The shadow of the upper lid across the white of an eye of shape e, on c2.
void lid_shadow(LayerSet& L, const PathFn& white, const EyeShape& e) {
    // The ellipse is centred above the eye, so only its lower part reaches the white. With ry = 40
    // its centre is 46 above the eye's centre and its half height is 22, so it ends 24 above the
    // centre, a band 16 deep under a lid whose top is at 40.
    fill_within(
        L, "c2", white,
        [&](cairo_t* cr) {
            ellipse(cr, {e.c.x, e.c.y - e.ry - 6}, e.rx * 1.3, e.ry * 0.55);
        },
        0.95);
}

// Colour of an untinted emotive layer.
void paint_rgb(LayerSet& L, const std::string& layer, unsigned hex, const PathFn& path,
               double alpha = 1.0) {
    // The save and restore pair matters to callers: the path function may change the context, and
    // the iris of several emotive designs sets a clip inside its path. Without the restore that
    // clip would stay on the layer and cut off whatever is painted there later.
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);
    // Drops any path still pending on the layer, which would otherwise be filled together with the
    // new one.
    cairo_new_path(cr);
    path(cr);
    rgb(cr, hex, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Strokes in a plain colour without saving the context, unlike paint_rgb. The colour and line
// width stay set on the layer afterwards, so a path function passed here should only add path
// segments and not set a clip or a transform.
void line_rgb(LayerSet& L, const std::string& layer, unsigned hex, const PathFn& path, double w) {
    cairo_t* cr = L.layer(layer);
    cairo_new_path(cr);
    path(cr);
    rgb(cr, hex);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// One line colour for the emotive designs, written straight into the layer by line_rgb and, for
// the dot eye, by paint_rgb.
constexpr unsigned INK = 0x3a2630;

// Draws a shut eye as one arch with its ends 4 below the centre. The curve does not reach its
// control points: with bend = 34 the top is at 0.25 * 4 - 0.75 * 34 = -24.5, so the arch peaks
// 24.5 above the centre.
void closed_arc(LayerSet& L, const EyeShape& e, double bend, const std::string& layer = "lineart") {
    line_rgb(
        L, layer, INK,
        [=](cairo_t* cr) {
            cairo_move_to(cr, e.c.x - e.rx, e.c.y + 4);
            cairo_curve_to(cr, e.c.x - e.rx * 0.5, e.c.y - bend, e.c.x + e.rx * 0.5, e.c.y - bend,
                           e.c.x + e.rx, e.c.y + 4);
        },
        7);
}

// The emotive designs 19 to 40, drawn in colour with exactly their listed layers.
void emotive(int n, const EyeShape& e, LayerSet& L, Tags& t) {
    // Each branch must add at least one word to t, the most telling one first, because eyeshape
    // reads the front of that list without checking whether it is empty. The numbers 19 to 40 each
    // have a case; a number outside them would reach the default branch, draw nothing and add no
    // word.
    const Pt c = e.c;
    auto sclera = [&](cairo_t* cr) { sclera_path(cr, e); };
    auto outline = [&](cairo_t* cr) { sclera_path(cr, e); };
    switch (n) {
        case 19:
        case 20:
        case 22:
        case 23:
        case 31: {  // c1, c2, c3, lineart, c4
            // The five designs of this group share the white, the outline, the upper lid and a c4
            // mark, and differ in what fills c2 and c3. The white is painted before the branch,
            // and the outline and lid come after it so that they lie over any line art the branch
            // has drawn.
            paint_rgb(L, "c1", 0xffffff, sclera);
            if (n == 19) {
                paint_rgb(L, "c2", 0xff5c8a, [&](cairo_t* cr) { heart(cr, {c.x, c.y + 4}, 26); });
                paint_rgb(L, "c3", 0xffb3c9, [&](cairo_t* cr) { heart(cr, {c.x - 4, c.y}, 12); });
                line_rgb(
                    L, "lineart", INK,
                    [&](cairo_t* cr) {
                        heart(cr, {c.x, c.y + 4}, 26);
                    },
                    3);
                t.insert(t.end(), {"heart", "love"});
            } else if (n == 20) {
                paint_rgb(L, "c2", 0xffc21a, [&](cairo_t* cr) {
                    star(cr, {c.x, c.y + 4}, 30, 13, 5);
                });
                paint_rgb(L, "c3", 0xfff2a8, [&](cairo_t* cr) {
                    star(cr, {c.x, c.y + 4}, 14, 6, 5);
                });
                line_rgb(
                    L, "lineart", INK,
                    [&](cairo_t* cr) {
                        star(cr, {c.x, c.y + 4}, 30, 13, 5);
                    },
                    3);
                t.insert(t.end(), {"star", "starry"});
            } else if (n == 22) {
                // Forty points step 0.45 radian each while the radius grows by 0.7, so the last
                // one, i = 39, is at 17.55 radians and radius 29.3, a little under three turns.
                // The path is used twice: a 4 wide coloured stroke on c2 and a 1.5 wide dark one
                // on the line art.
                const PathFn spiral = [&](cairo_t* cr) {
                    for (int i = 0; i < 40; ++i) {
                        const double a = i * 0.45, r = 2 + i * 0.7;
                        const double x = c.x + r * std::cos(a), y = c.y + 4 + r * std::sin(a);
                        // The first point must be a move, so that the spiral starts at its own
                        // centre and not with a line from somewhere else.
                        if (i == 0)
                            cairo_move_to(cr, x, y);
                        else
                            cairo_line_to(cr, x, y);
                    }
                };
                line_rgb(L, "c2", 0x5a6fb0, spiral, 4);
                line_rgb(L, "lineart", INK, spiral, 1.5);
                paint_rgb(L, "c3", 0xdfe6ff, [&](cairo_t* cr) {
                    ellipse(cr, {c.x - 10, c.y - 14}, 5, 5);
                });
                t.insert(t.end(), {"spiral", "dizzy"});
            } else if (n == 23) {
                paint_rgb(L, "c2", 0x4f8fd9, [&](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 6}, 24, 30);
                });
                paint_rgb(L, "c3", 0xffffff, [&](cairo_t* cr) {
                    ellipse(cr, {c.x - 9, c.y - 8}, 8, 9);
                });
                t.insert(t.end(), {"teary", "sad"});
            } else {
                paint_rgb(L, "c2", 0x8a5cf0, [&](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 6}, 24, 30);
                });
                // Kept as a named path so that the white fill on c3 and the thin line around it
                // use identical stars and cannot drift apart.
                const PathFn sparkles = [&](cairo_t* cr) {
                    star(cr, {c.x - 8, c.y - 6}, 12, 4, 4);
                    star(cr, {c.x + 9, c.y + 14}, 7, 2.5, 4);
                };
                paint_rgb(L, "c3", 0xffffff, sparkles);
                line_rgb(L, "lineart", INK, sparkles, 2);
                t.insert(t.end(), {"sparkling", "shiny"});
            }
            line_rgb(L, "lineart", INK, outline, 5);
            line_rgb(
                L, "lineart", INK, [&](cairo_t* cr) { upper_lid(cr, e); }, 8);
            // Four of the five designs get a small four-pointed star beyond the upper outer
            // corner, mirrored through e.s. The teary one gets a drop instead, which starts inside
            // the lower lid and hangs 30 below ry.
            if (n == 23) {
                paint_rgb(
                    L, "c4", 0x9fd3ff,
                    [&](cairo_t* cr) {
                        smooth_closed(cr, {{c.x - 8, c.y + e.ry * 0.8},
                                           {c.x + 2, c.y + e.ry * 0.7},
                                           {c.x + 6, c.y + e.ry + 22},
                                           {c.x - 4, c.y + e.ry + 30}});
                    },
                    0.9);
            } else {
                paint_rgb(L, "c4", 0xfff6c2, [&](cairo_t* cr) {
                    star(cr, {c.x + e.s * (e.rx + 12), c.y - e.ry}, 11, 3.5, 4);
                });
            }
            break;
        }
        case 21: {  // c1, c2, c3, c4, lineart, c5: crying
            paint_rgb(L, "c1", 0xffffff, sclera);
            paint_rgb(L, "c2", 0x4f8fd9, [&](cairo_t* cr) { ellipse(cr, {c.x, c.y + 8}, 22, 26); });
            paint_rgb(L, "c3", 0x1f2f5a, [&](cairo_t* cr) { ellipse(cr, {c.x, c.y + 10}, 9, 12); });
            paint_rgb(L, "c4", 0xcfe8ff, [&](cairo_t* cr) {
                ellipse(cr, {c.x, c.y + e.ry * 0.7}, 30, 10);
            });
            line_rgb(L, "lineart", INK, outline, 5);
            line_rgb(
                L, "lineart", INK, [&](cairo_t* cr) { upper_lid(cr, e); }, 8);
            // The stream is 24 wide with a corner radius of 12, half its width, so its ends are
            // fully round. It starts at 0.6 of ry, above the lower lid, so that the tears seem to
            // well up from within the eye, and falls 120 units.
            paint_rgb(
                L, "c5", 0x8cc8ff,
                [&](cairo_t* cr) { rounded_rect(cr, c.x - 12, c.y + e.ry * 0.6, 24, 120, 12); },
                0.85);
            t.insert(t.end(), {"crying", "tears"});
            break;
        }
        case 24:  // c1, c2, lineart: closed happy eyes
            // There is no white here: a pale oval at 0.6 opacity stands for the closed lid, a pink
            // one lower down for the cheek, and closed_arc supplies the only line.
            paint_rgb(
                L, "c1", 0xffe3d6,
                [&](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 4}, e.rx, 16);
                },
                0.6);
            paint_rgb(
                L, "c2", 0xff9fb4,
                [&](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 26}, 22, 8);
                },
                0.6);
            closed_arc(L, e, 34);
            t.insert(t.end(), {"closed", "happy", "smiling"});
            break;
        case 25:
        case 26:
        case 27:
        case 29:
        case 30:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36: {
            // c1, c2, lineart, c3
            static const char* words[] = {"angry",   "sleepy",     "wink",    "",
                                          "crossed", "dots",       "",        "shocked",
                                          "droopy",  "determined", "glowing", "swirl"};
            // These three have no open eye. They share the pale lid and the cheek colour, then
            // differ in a single mark on the line art, before a small highlight on c3 completes
            // the layers the group promises.
            if (n == 27 || n == 29 || n == 30) {
                paint_rgb(
                    L, "c1", 0xffe3d6,
                    [&](cairo_t* cr) {
                        ellipse(cr, {c.x, c.y}, e.rx * 0.9, 18);
                    },
                    0.5);
                paint_rgb(
                    L, "c2", 0xff9fb4,
                    [&](cairo_t* cr) {
                        ellipse(cr, {c.x, c.y + 28}, 20, 7);
                    },
                    0.55);
                // The wedge starts and ends on the inner side and has its point at 0.6 of rx on
                // the outer side. As e.s mirrors it, the two eyes point away from each other.
                if (n == 27) {
                    line_rgb(
                        L, "lineart", INK,
                        [&](cairo_t* cr) {
                            cairo_move_to(cr, c.x - e.s * e.rx, c.y - 16);
                            cairo_line_to(cr, c.x + e.s * e.rx * 0.6, c.y + 2);
                            cairo_line_to(cr, c.x - e.s * e.rx, c.y + 18);
                        },
                        7);
                } else if (n == 29) {
                    // Two separate strokes need two moves; the cross is symmetrical about the
                    // centre, so it uses no e.s.
                    line_rgb(
                        L, "lineart", INK,
                        [&](cairo_t* cr) {
                            cairo_move_to(cr, c.x - 22, c.y - 20);
                            cairo_line_to(cr, c.x + 22, c.y + 20);
                            cairo_move_to(cr, c.x + 22, c.y - 20);
                            cairo_line_to(cr, c.x - 22, c.y + 20);
                        },
                        7);
                } else {
                    paint_rgb(L, "lineart", INK, [&](cairo_t* cr) {
                        ellipse(cr, {c.x, c.y + 2}, 10, 12);
                    });
                }
                paint_rgb(L, "c3", 0xffffff, [&](cairo_t* cr) {
                    ellipse(cr, {c.x - 3, c.y - 2}, 3, 3);
                });
            } else {
                const unsigned iris = n == 25   ? 0xd9342b
                                      : n == 35 ? 0x35e0d0
                                      : n == 36 ? 0xc05cf0
                                                : 0x4d7fd1;
                // How far the lids are open, as a share of the full height: 0.45 for 26, 0.7 for
                // 33, and 1 for the others, which leaves their geometry as it was.
                const double open = n == 26 ? 0.45 : n == 33 ? 0.7 : 1.0;
                EyeShape g = e;
                g.ry *= open;
                // Lowers the flattened eye so that the upper lid does most of the closing. With
                // e.ry = 40 and open = 0.45, g.ry is 18 and the centre drops by 13.2: the top
                // moves from 40 to 4.8 above the eye's centre, while the bottom rises by only
                // about 4. It uses e.ry because g.ry has already been scaled.
                g.c.y += e.ry * (1 - open) * 0.6;
                paint_rgb(L, "c1", 0xffffff, [&](cairo_t* cr) { sclera_path(cr, g); });
                // The shocked design has an iris of 8 in place of 22, small enough for the
                // separate ring of 12 by 14 drawn further down to stand clear of it.
                const double ir = n == 32 ? 8 : 22;
                // Clips to the white before adding the iris, so a half-closed lid cuts the iris
                // off instead of letting it spill over the face. cairo_clip uses up the path, so
                // the ellipse that follows is the only thing filled, and paint_rgb takes the clip
                // away again when it restores the context.
                paint_rgb(L, "c2", iris, [&](cairo_t* cr) {
                    cairo_new_path(cr);
                    sclera_path(cr, g);
                    cairo_clip(cr);
                    cairo_new_path(cr);
                    ellipse(cr, {c.x, g.c.y + 6}, ir, ir * 1.2);
                });
                line_rgb(
                    L, "lineart", INK, [&](cairo_t* cr) { sclera_path(cr, g); }, 5);
                line_rgb(
                    L, "lineart", INK, [&](cairo_t* cr) { upper_lid(cr, g); }, 8);
                // An angry brow: its inner end is 4 above the top of the eye and its outer end 22
                // above, so it slopes down towards the nose. It is placed from e, not g, although
                // for 25 the two are equal.
                if (n == 25) {
                    line_rgb(
                        L, "lineart", INK,
                        [&](cairo_t* cr) {
                            cairo_move_to(cr, c.x - e.s * e.rx, c.y - e.ry - 4);
                            cairo_line_to(cr, c.x + e.s * e.rx, c.y - e.ry - 22);
                        },
                        6);
                } else if (n == 34) {
                    // A low level brow and a lower lid drawn up hard: set on something.
                    line_rgb(
                        L, "lineart", INK,
                        [&](cairo_t* cr) {
                            cairo_move_to(cr, c.x - e.s * e.rx * 1.05, c.y - e.ry - 8);
                            cairo_line_to(cr, c.x + e.s * e.rx * 0.9, c.y - e.ry - 12);
                        },
                        9);
                    line_rgb(
                        L, "lineart", INK, [&](cairo_t* cr) { lower_lid(cr, g); }, 6);
                } else if (n == 32) {
                    // A ring round the shrunken iris and shock lines above the eye.
                    line_rgb(
                        L, "lineart", INK,
                        [&](cairo_t* cr) {
                            ellipse(cr, {c.x, g.c.y + 6}, 12, 14);
                            // Three short strokes fan out above the eye. For i = -1, 0 and 1 they
                            // start at -16, 0 and 16 and end at -22, 0 and 22 across, and the
                            // outer two sit 4 lower, which bends the row to follow the lid.
                            for (int i = -1; i <= 1; ++i) {
                                cairo_move_to(cr, c.x + i * 16, c.y - e.ry - 10 + std::abs(i) * 4);
                                cairo_line_to(cr, c.x + i * 22, c.y - e.ry - 26 + std::abs(i) * 4);
                            }
                        },
                        3);
                } else if (n == 36) {
                    // A swirl drawn into the iris.
                    line_rgb(
                        L, "lineart", INK,
                        [&](cairo_t* cr) {
                            // The last of the thirty points has radius 1 + 29 * 0.62 = 18.98,
                            // stretched by 1.2 downwards to about 22.8. That stays within the iris
                            // of 22 by 26.4, which shares the same centre, so this stroke needs no
                            // clip.
                            for (int i = 0; i < 30; ++i) {
                                const double a = i * 0.5, r = 1 + i * 0.62;
                                const double x = c.x + r * std::cos(a);
                                const double y = g.c.y + 6 + r * 1.2 * std::sin(a);
                                if (i == 0)
                                    cairo_move_to(cr, x, y);
                                else
                                    cairo_line_to(cr, x, y);
                            }
                        },
                        2.5);
                }
                // The highlight follows g.c.y so that it drops with a lowered eye. The glowing
                // design tints it and adds a star outside the eye to the same layer, which keeps
                // its layer list equal to that of the others.
                paint_rgb(L, "c3", n == 35 ? 0xd8fffb : 0xffffff, [&](cairo_t* cr) {
                    ellipse(cr, {c.x - 8, g.c.y - 6}, 6, 7);
                    if (n == 35) star(cr, {c.x + e.s * (e.rx + 10), c.y - e.ry}, 10, 3, 4);
                });
            }
            t.insert(t.end(), {words[n - 25]});
            break;
        }
        case 28:
        case 40:  // lineart, c1
            if (n == 28) {
                // The same inward-opening wedge as the wink, but level with the centre at its
                // point, and joined by a drop on c1 outside the upper outer corner.
                line_rgb(
                    L, "lineart", INK,
                    [&](cairo_t* cr) {
                        cairo_move_to(cr, c.x - e.s * e.rx, c.y - 18);
                        cairo_line_to(cr, c.x + e.s * e.rx * 0.5, c.y);
                        cairo_line_to(cr, c.x - e.s * e.rx, c.y + 18);
                    },
                    7);
                paint_rgb(
                    L, "c1", 0x9fd3ff,
                    [&](cairo_t* cr) {
                        smooth_closed(cr, {{c.x + e.s * (e.rx + 8), c.y - e.ry},
                                           {c.x + e.s * (e.rx + 16), c.y - e.ry + 20},
                                           {c.x + e.s * (e.rx + 8), c.y - e.ry + 28},
                                           {c.x + e.s * e.rx, c.y - e.ry + 20}});
                    },
                    0.9);
                t.insert(t.end(), {"squeezed", "flustered"});
            } else {
                line_rgb(
                    L, "lineart", INK,
                    [&](cairo_t* cr) {
                        cairo_move_to(cr, c.x - e.rx, c.y + 2);
                        cairo_line_to(cr, c.x + e.rx, c.y + 2);
                    },
                    7);
                paint_rgb(L, "c1", 0xff8fa8, [&](cairo_t* cr) {
                    // Three slanted four-sided marks, 14 apart, each closed as a sub-path of its
                    // own so that one fill paints them all. The first spans -18 to -8 across and
                    // 18 to 32 below the centre.
                    for (int i = 0; i < 3; ++i) {
                        cairo_move_to(cr, c.x - 18 + i * 14, c.y + 30);
                        cairo_line_to(cr, c.x - 12 + i * 14, c.y + 18);
                        cairo_line_to(cr, c.x - 8 + i * 14, c.y + 20);
                        cairo_line_to(cr, c.x - 14 + i * 14, c.y + 32);
                        cairo_close_path(cr);
                    }
                });
                t.insert(t.end(), {"flat", "unimpressed", "blushing"});
            }
            break;
        case 37: {  // c1..c7, lineart: rainbow rings
            static const unsigned ring[] = {0xffffff, 0xff5a5a, 0xffa53a, 0xffe24a,
                                            0x5ad66b, 0x4aa8ff, 0x9a6bff};
            paint_rgb(L, "c1", ring[0], sclera);
            // Each ring is a full disc on its own layer, c2 to c7, and the discs shrink from 24.2
            // at i = 1 to 5.2 at i = 6. What remains visible of each is the part the next one does
            // not cover, so this relies on higher layers lying over lower ones.
            for (int i = 1; i < 7; ++i) {
                const double r = 28 - i * 3.8;
                paint_rgb(L, "c" + std::to_string(i + 1), ring[i], [&](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 6}, r, r * 1.15);
                });
            }
            line_rgb(L, "lineart", INK, outline, 5);
            line_rgb(
                L, "lineart", INK, [&](cairo_t* cr) { upper_lid(cr, e); }, 8);
            line_rgb(
                L, "lineart", INK,
                [&](cairo_t* cr) {
                    // Outlines just two of the discs, at radii 24.2 and 12.8. The radius formula
                    // is the same as in the loop above and must be changed along with it.
                    for (int i : {1, 4}) {
                        const double r = 28 - i * 3.8;
                        ellipse(cr, {c.x, c.y + 6}, r, r * 1.15);
                    }
                },
                2);
            t.insert(t.end(), {"rainbow", "rings"});
            break;
        }
        case 38:
        case 39: {  // c1..c6, lineart
            paint_rgb(L, "c1", 0xffffff, sclera);
            static const unsigned petals[] = {0xff7aa8, 0xffb0cb, 0xffd86b, 0xfff2b8, 0xff4f86};
            static const unsigned gems[] = {0x3fc8d9, 0x7fe3ee, 0x2a8fb0, 0xc8f6ff, 0x1f6680};
            // Five parts, one to a layer from c2 to c6, so each can have its own colour. The parts
            // are spaced 2 * pi / 5, or 72 degrees, apart around a point 6 below the eye's centre.
            for (int i = 0; i < 5; ++i) {
                const unsigned col = n == 38 ? petals[i] : gems[i];
                paint_rgb(L, "c" + std::to_string(i + 2), col, [&](cairo_t* cr) {
                    if (n == 38) {
                        // The petal is an 11 by 8 ellipse placed 12 out from the middle and turned
                        // by the same angle, so that its long axis points outwards.
                        const double a = i * 2 * M_PI / 5;
                        ellipse(cr, {c.x + 12 * std::cos(a), c.y + 6 + 12 * std::sin(a)}, 11, 8, a);
                    } else {
                        // Each facet is a triangle from the middle to two points on a 26 by 30
                        // ellipse. The end angle of one facet is the start angle of the next, so
                        // they share edges and close the full turn.
                        const double a0 = i * 2 * M_PI / 5, a1 = a0 + 2 * M_PI / 5;
                        polygon(cr, {{c.x, c.y + 6},
                                     {c.x + 26 * std::cos(a0), c.y + 6 + 30 * std::sin(a0)},
                                     {c.x + 26 * std::cos(a1), c.y + 6 + 30 * std::sin(a1)}});
                    }
                });
            }
            line_rgb(L, "lineart", INK, outline, 5);
            line_rgb(
                L, "lineart", INK, [&](cairo_t* cr) { upper_lid(cr, e); }, 8);
            line_rgb(
                L, "lineart", INK,
                [&](cairo_t* cr) {
                    // Repeats the geometry of the coloured parts for their lines: whole petals for
                    // 38, but for 39 only the edges between facets, one line for each, as a
                    // facet's second edge is the first edge of its neighbour.
                    for (int i = 0; i < 5; ++i) {
                        const double a = i * 2 * M_PI / 5;
                        if (n == 38) {
                            ellipse(cr, {c.x + 12 * std::cos(a), c.y + 6 + 12 * std::sin(a)}, 11, 8,
                                    a);
                        } else {
                            cairo_move_to(cr, c.x, c.y + 6);
                            cairo_line_to(cr, c.x + 26 * std::cos(a), c.y + 6 + 30 * std::sin(a));
                        }
                    }
                },
                2);
            if (n == 38)
                t.insert(t.end(), {"flower", "petals"});
            else
                t.insert(t.end(), {"gem", "crystal"});
            break;
        }
        default:
            break;
    }
}

// The eye designs of the default and premade characters, which keep their drawing.
bool kept_eye(int n) {
    // Numbers listed here skip the dealt kinds in eyeshape whatever their style is. Adding or
    // removing one changes which way its eye is drawn, and so the look of a character that already
    // uses it.
    return n == 2 || n == 3 || n == 6 || n == 8 || n == 9 || n == 12 || n == 13 || n == 14;
}

// The kept designs as they have always been drawn.
void kept_design(int n, const EyeShape& e, LayerSet& L, Tags& t) {
    // The style word goes in first, ahead of "eyeshape", the same order the other two ways of
    // drawing an eye keep.
    t.insert(t.end(), {eye_style_word(n), "eyeshape"});
    // The white of the eye sits in c2 for designs 2 and 8, whose c1 is a lid surround.
    const bool sclera_c2 = n == 2 || n == 8;
    const std::string white = sclera_c2 ? "c2" : "c1";
    if (sclera_c2) {
        lid_surround(L, e);
        t.push_back("shadowed");
    }
    // The same two-way choice decides both layer and outline: c2 with the lid-bounded shape, or c1
    // with the plain one. For the first, the surround must already be on c1.
    fill_on(
        L, white,
        [&](cairo_t* cr) {
            if (sclera_c2)
                lidded_white_path(cr, e);
            else
                sclera_path(cr, e);
        },
        FILL);
    // The shadow lives on c2, so it is drawn only when that layer does not hold the white. It is
    // confined to the same path the white was filled with.
    if (!sclera_c2) {
        const PathFn sclera = [&](cairo_t* cr) { sclera_path(cr, e); };
        lid_shadow(L, sclera, e);
    }
    // A value from 0 to 2 that drives three things at once: the upper lid is 9, 11 or 13 wide,
    // there are one, two or three flicks, and the tag says simple, lashes or long lashes.
    const int lash = vary("lash", n, 0) % 3;
    stroke_on(
        L, "lineart", [&](cairo_t* cr) { upper_lid(cr, e); }, 9 + lash * 2);
    stroke_on(
        L, "lineart", [&](cairo_t* cr) { lower_lid(cr, e); }, 3.5);
    stroke_on(
        L, "lineart",
        [&](cairo_t* cr) {
            // Lash flicks at the outer corner.
            const double s = e.s;
            // Runs to lash inclusive, so there is at least one flick. Starts are 10 apart
            // downwards and the tips rise 10, 7 and 4 above their starts, so the flicks flatten
            // from top to bottom instead of running parallel.
            for (int i = 0; i <= lash; ++i) {
                const double y = e.c.y - e.ry * 0.5 - e.tilt + i * 10;
                cairo_move_to(cr, e.c.x + s * (e.rx + 4), y);
                cairo_line_to(cr, e.c.x + s * (e.rx + 18), y - 10 + i * 3);
            }
        },
        4.5);
    t.push_back(lash == 0 ? "simple" : lash == 1 ? "lashes" : "long lashes");
    // Must agree with the test in dealt_eye, so that a number has the same c3 layer whichever way
    // it is drawn.
    if ((n >= 4 && n <= 18) || top_layer_eye(n)) {
        // Drawn over the line art: a soft sheen along the upper lash.
        stroke_on(
            L, "c3",
            [&](cairo_t* cr) {
                const double s = e.s;
                cairo_move_to(cr, e.c.x - s * e.rx * 0.3, e.c.y - e.ry - 1);
                cairo_curve_to(cr, e.c.x, e.c.y - e.ry - 3, e.c.x + s * e.rx * 0.4,
                               e.c.y - e.ry + 1, e.c.x + s * e.rx * 0.6, e.c.y - e.ry * 0.8);
            },
            2.5, 0.9);
    }
}

// The outline of an eye of a dealt kind, in the eye's own frame: u outward from the inner corner,
// v downwards. The upper points run from the inner corner to the outer one, the lower points
// back between them; both corners are sharp.
struct Outline {
    // upper holds both corners, inner first and outer last, and lower holds neither. white_of adds
    // the corners back when it closes the shape, while the lower lid line uses lower as it is and
    // so stops short of them.
    std::vector<Pt> upper, lower;
    bool straight = false;  // straight runs instead of curves through the points
};

// Curves (or straight runs) through the points from the current point, which is pts[0].
void through(cairo_t* cr, const std::vector<Pt>& pts, bool straight) {
    // Expects the caller to have moved to pts[0] already; with no points or just one it draws
    // nothing.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        if (straight) {
            line_to(cr, pts[i + 1]);
            continue;
        }
        // A Catmull-Rom curve written as cubic segments: each inner point's tangent runs parallel
        // to the line between its neighbours. At the ends the missing neighbour is replaced by the
        // end point itself. For points (0,0), (6,0), (12,6) the first segment gets control points
        // (1,0) and (4,-1).
        const Pt p0 = pts[i ? i - 1 : 0], p1 = pts[i], p2 = pts[i + 1];
        const Pt p3 = pts[std::min(pts.size() - 1, i + 2)];
        curve_to(cr, p1 + (p2 - p0) * (1.0 / 6), p2 - (p3 - p1) * (1.0 / 6), p2);
    }
}

// One eye of a dealt kind on the canvas: its centre and outward direction.
struct DealtEye {
    Pt c;
    int s;
    // k1 and k2 are small variations of the number, used by the builders mostly for width and
    // height. pass counts how many times the list of kinds has been gone through before this eye,
    // and must not be negative, as by_pass uses it as an index.
    double k1, k2;
    int pass;
    // Turns a point of the eye's frame into a canvas point. This is where a dealt eye is mirrored:
    // x is multiplied by s, y is left alone, so the builders can describe one eye and never look
    // at the side.
    Pt at(Pt q) const { return {c.x + s * q.x, c.y + q.y}; }
    std::vector<Pt> on_canvas(const std::vector<Pt>& pts) const {
        std::vector<Pt> out;
        for (const Pt& q : pts) out.push_back(at(q));
        return out;
    }
    // One of four settings by pass; the fifth and later passes take the mean of two.
    double by_pass(double a, double b, double c, double d) const {
        // Keeps later passes from repeating the first four exactly. With settings 34, 30, 38, 28,
        // pass 1 gives 30, pass 4 gives (34 + 30) / 2 = 32, and pass 7 gives the mean of the last
        // and the first, 31. From pass 8 on the values come round again.
        const double v[] = {a, b, c, d};
        return pass < 4 ? v[pass] : (v[pass % 4] + v[(pass + 1) % 4]) / 2;
    }
    // An open line through points of the eye's frame.
    PathFn line(const std::vector<Pt>& pts, bool straight = false) const {
        // Converts the points at once and keeps a copy in the returned function, so the result can
        // be drawn after both the list and the eye have gone. The list must have at least one
        // point, since q[0] is read unchecked.
        const auto q = on_canvas(pts);
        return [=](cairo_t* cr) {
            move_to(cr, q[0]);
            through(cr, q, straight);
        };
    }
};

// Closes the outline by running the lower points from the outer corner back to the inner one. The
// two halves go through the curve routine separately, so no tangent is carried across a corner and
// both corners stay sharp. The function returned holds its own copies of the points.
PathFn white_of(const DealtEye& d, const Outline& o) {
    std::vector<Pt> back{o.upper.back()};
    back.insert(back.end(), o.lower.begin(), o.lower.end());
    back.push_back(o.upper.front());
    const auto up = d.on_canvas(o.upper), low = d.on_canvas(back);
    const bool straight = o.straight;
    return [=](cairo_t* cr) {
        // Starts a fresh sub-path, so the shape does not join onto anything already in the path.
        cairo_new_sub_path(cr);
        move_to(cr, up[0]);
        through(cr, up, straight);
        through(cr, low, straight);
        cairo_close_path(cr);
    };
}

// What a dealt kind draws: its outline, and the line art of its own (lashes, creases, wings).
struct EyeDraw {
    Outline outline;
    double lid = 9;          // width of the upper lid line
    double lower_lid = 3.5;  // width of the lower lid line, 0 for none
    // Run by dealt_eye after the white, shadow and lids are down, when the builder has long
    // returned, so it must hold what it needs by value. It may be left empty, and dealt_eye tests
    // for that.
    std::function<void(LayerSet&)> extra;
    // Its ry is not always the builder's h: a kind whose upper lid lies low gives a smaller value,
    // since the lid shadow and the decorations find the top of the eye from it.
    EyeShape frame;  // size and lift of the eye, for the sheen and the decorations
};

// Lash flicks at the outer corner, `count` of them, from `from` in the eye's frame.
PathFn flicks(const DealtEye& d, Pt from, int count, double len) {
    // Offsets are given in the eye's frame and mirrored by d.at, so len points outwards for either
    // eye. The first flick rises 10 from its start, the second starts 9 lower and rises 7, the
    // third rises 4.
    return [=](cairo_t* cr) {
        for (int i = 0; i < count; ++i) {
            const Pt a = d.at(from + Pt{0, i * 9.0}),
                     b = d.at(from + Pt{len, i * 9.0 - 10 + i * 3});
            move_to(cr, a);
            line_to(cr, b);
        }
    };
}

EyeDraw cat_eye(const DealtEye& d) {
    // The shape of every builder is much the same: sizes from the pass and the two variations,
    // then outline points as shares of w and h. On pass 0 with k1 = k2 = 0.5 this gives w = 42, h
    // = 29.5 and lift = 14, which puts the outer corner at (50, -32.75), well above the inner one
    // at (-42, 4).
    const double w = 40 + 4 * d.k1, h = d.by_pass(28, 24, 32, 22) + 3 * d.k2;
    const double lift = d.by_pass(14, 18, 10, 20);
    EyeDraw e;
    e.outline.upper = {{-w, 4},
                       {-0.5 * w, -0.8 * h},
                       {0.3 * w, -h},
                       {0.85 * w, -0.6 * h - lift},
                       {w + 8, -0.5 * h - lift - 4}};
    e.outline.lower = {{0.55 * w, 0.45 * h}, {-0.1 * w, 0.8 * h}, {-0.7 * w, 0.55 * h}};
    e.lid = 10;
    // Starts 2 inside the outer corner and 1 below it, so that the wing overlaps the end of the
    // lid line and no gap shows between the two strokes.
    const auto wing = d.line({{w + 6, -0.5 * h - lift - 3}, {w + 20, -0.7 * h - lift - 8}});
    e.extra = [=](LayerSet& L) { stroke_on(L, "lineart", wing, 6); };
    e.frame = {d.c, w, h, lift, d.s};
    return e;
}

EyeDraw hooded(const DealtEye& d) {
    // The lid is kept low, at most 0.45 of h above the centre among its points, while the fold is
    // drawn as a second line about where an open lid would be, up to 0.95 of h.
    const double w = 36 + 4 * d.k1, h = d.by_pass(34, 30, 38, 28) + 3 * d.k2;
    EyeDraw e;
    e.outline.upper = {{-w, 4}, {-0.5 * w, -0.35 * h}, {0.3 * w, -0.45 * h}, {w, -0.15 * h}};
    e.outline.lower = {{0.55 * w, 0.72 * h}, {-0.1 * w, 0.85 * h}, {-0.65 * w, 0.6 * h}};
    e.lid = 10;
    const auto fold = d.line({{-0.8 * w, -0.55 * h},
                              {-0.1 * w, -0.95 * h},
                              {0.75 * w, -0.75 * h},
                              {1.05 * w, -0.3 * h}});
    e.extra = [=](LayerSet& L) { stroke_on(L, "lineart", fold, 3.5); };
    // Half of h, to match the low lid. With h = 34 the lid shadow then reaches down to about 13.7
    // above the centre and touches the white, whose top point is at 15.3. With the full h it would
    // end about 21.3 above the centre and miss the white.
    e.frame = {d.c, w, h * 0.5, 0, d.s};
    return e;
}

EyeDraw sharp(const DealtEye& d) {
    const double w = 40 + 4 * d.k1, h = d.by_pass(30, 26, 34, 24) + 3 * d.k2;
    const double tilt = d.by_pass(8, 12, 4, 14);
    EyeDraw e;
    e.outline.upper = {{-w, 4}, {-0.35 * w, -h}, {w, -0.55 * h - tilt}};
    e.outline.lower = {{0.5 * w, 0.7 * h}, {-0.45 * w, 0.65 * h}};
    // Makes the white, the lid lines and the sheen all run straight between points, since each of
    // them passes this flag on. With just three upper points the lid becomes a single peak, set
    // nearer the inner corner.
    e.outline.straight = true;
    e.lid = 9;
    e.frame = {d.c, w, h, tilt, d.s};
    const auto lash = flicks(d, {w - 2, -0.55 * h - tilt}, 1, 16);
    e.extra = [=](LayerSet& L) { stroke_on(L, "lineart", lash, 5); };
    return e;
}

EyeDraw wide(const DealtEye& d) {
    // Wider than it is high by a factor of about two: w starts at 48 while h lies around 19 to 28,
    // so the style reads from its proportions more than from its corners.
    const double w = 48 + 4 * d.k1, h = d.by_pass(22, 26, 19, 24) + 2 * d.k2;
    const double tilt = d.by_pass(3, 7, 0, 10);
    EyeDraw e;
    e.outline.upper = {{-w, 3},
                       {-0.6 * w, -0.8 * h},
                       {0, -h - tilt * 0.3},
                       {0.6 * w, -0.85 * h - tilt},
                       {w, -0.2 * h - tilt}};
    e.outline.lower = {{0.6 * w, 0.75 * h}, {0, 0.95 * h}, {-0.6 * w, 0.7 * h}};
    e.lid = 9;
    e.frame = {d.c, w, h, tilt, d.s};
    const auto lash = flicks(d, {w, -0.2 * h - tilt - 4}, 2, 14);
    e.extra = [=](LayerSet& L) { stroke_on(L, "lineart", lash, 4.5); };
    return e;
}

// A big round eye ringed with lashes, as a doll's.
EyeDraw doll(const DealtEye& d) {
    const double w = 36 + 3 * d.k1, h = d.by_pass(42, 46, 38, 50) + 3 * d.k2;
    // The number of upper lashes. The cast drops the fraction on passes that average two settings:
    // pass 4 gives (5 + 6) / 2 = 5.5 and so 5 lashes.
    const int top = static_cast<int>(d.by_pass(5, 6, 4, 7));
    EyeDraw e;
    e.outline.upper = {{-w, 4}, {-0.7 * w, -0.75 * h}, {0, -h}, {0.7 * w, -0.8 * h}, {w, -0.1 * h}};
    e.outline.lower = {{0.65 * w, 0.7 * h}, {0, 0.92 * h}, {-0.65 * w, 0.68 * h}};
    e.lid = 8;
    e.frame = {d.c, w, h, 0, d.s};
    const DealtEye dd = d;
    e.extra = [=](LayerSet& L) {
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                // Spreads the lashes over the outer part of the upper lid, on an ellipse of w by
                // h. With five, the angles run from about 31 to 103 degrees above the outward
                // direction, stopping a little past the top. Negative angles point up because y
                // grows downwards.
                for (int i = 0; i < top; ++i) {
                    const double a = -M_PI * (0.12 + 0.5 * (i + 0.5) / top);
                    const Pt p{w * std::cos(a), h * std::sin(a)};
                    move_to(cr, dd.at(p));
                    line_to(cr, dd.at(p * 1.3 + Pt{4, 0}));
                }
                // Three lower lashes at 45, 81 and 117 degrees below the outward direction. They
                // begin on a slightly smaller ellipse, closer to the lower lid, and are shorter
                // than the upper ones.
                for (int i = 0; i < 3; ++i) {
                    const double a = M_PI * (0.25 + 0.2 * i);
                    const Pt p{w * 0.8 * std::cos(a), h * 0.9 * std::sin(a)};
                    move_to(cr, dd.at(p));
                    line_to(cr, dd.at(p * 1.22));
                }
            },
            4);
    };
    return e;
}

EyeDraw monolid(const DealtEye& d) {
    const double w = 40 + 4 * d.k1, h = d.by_pass(26, 22, 30, 24) + 2 * d.k2;
    const double tilt = d.by_pass(4, 8, 0, 2);
    EyeDraw e;
    e.outline.upper = {
        {-w, 2}, {-0.4 * w, -0.7 * h}, {0.5 * w, -0.72 * h - tilt}, {w, -0.3 * h - tilt}};
    e.outline.lower = {{0.6 * w, 0.6 * h}, {0, 0.8 * h}, {-0.6 * w, 0.55 * h}};
    // The thickest lid line of the dealt kinds takes the place of a fold, and no extra drawing is
    // set, so extra stays empty here.
    e.lid = 12;
    e.lower_lid = 2.5;
    // A quarter less than h, because the upper lid peaks near 0.72 of h; this brings the shadow
    // and decorations down to the lid that is really drawn.
    e.frame = {d.c, w, h * 0.75, tilt, d.s};
    return e;
}

// The lower lid pushed up by a smiling cheek.
EyeDraw smiling(const DealtEye& d) {
    const double w = 38 + 4 * d.k1, h = d.by_pass(38, 34, 42, 30) + 3 * d.k2;
    // Height of the middle of the lower lid as a share of h below the centre. The points either
    // side of it are at 0.38 of h, so the lid bows upwards; on pass 3 the share is -0.05 and the
    // middle lies just above the centre.
    const double push = d.by_pass(0.12, 0.02, 0.2, -0.05);
    EyeDraw e;
    e.outline.upper = {{-w, 6}, {-0.6 * w, -0.75 * h}, {0, -h}, {0.6 * w, -0.75 * h}, {w, 6}};
    e.outline.lower = {{0.5 * w, 0.38 * h}, {0, push * h}, {-0.5 * w, 0.38 * h}};
    e.lid = 8;
    e.lower_lid = 5;
    e.frame = {d.c, w, h, 0, d.s};
    return e;
}

EyeDraw square(const DealtEye& d) {
    const double w = 36 + 3 * d.k1, h = d.by_pass(32, 36, 28, 40) + 2 * d.k2;
    // Some lean in toward the top, as a trapezoid; some have rounder corners.
    const double top = d.by_pass(1, 1, 0.7, 0.82), corner = d.by_pass(1, 0.84, 0.96, 0.9);
    EyeDraw e;
    e.outline.upper = {{-w, 0.2 * h},       {-0.92 * w * corner, -0.75 * h}, {-0.6 * w * top, -h},
                       {0.6 * w * top, -h}, {0.92 * w * corner, -0.75 * h},  {w, 0.2 * h}};
    e.outline.lower = {
        {0.92 * w, 0.75 * h}, {0.6 * w, 0.95 * h}, {-0.6 * w, 0.95 * h}, {-0.92 * w, 0.75 * h}};
    e.lid = 8;
    e.lower_lid = 4;
    e.frame = {d.c, w, h, 0, d.s};
    return e;
}

// Bags under a round eye.
EyeDraw tired(const DealtEye& d) {
    const double w = 36 + 4 * d.k1, h = d.by_pass(36, 32, 40, 30) + 3 * d.k2;
    // Negative on odd passes, where it lowers the outer end of the eye and makes it sag. The same
    // passes draw two bags in place of one.
    const double tilt = d.by_pass(0, -4, 3, -6);
    const int bags = d.pass % 2 ? 2 : 1;
    EyeDraw e;
    e.outline.upper = {{-w, 4},
                       {-0.55 * w, -0.85 * h},
                       {0.2 * w, -h},
                       {0.85 * w, -0.55 * h - tilt},
                       {w, -0.1 * h - tilt}};
    e.outline.lower = {{0.55 * w, 0.75 * h}, {-0.45 * w, 0.78 * h}};
    e.lid = 8;
    e.frame = {d.c, w, h, tilt, d.s};
    std::vector<PathFn> lines;
    for (int i = 0; i < bags; ++i) {
        // The bags start below the lower lid, which reaches about 0.78 of h, and lie 8 apart: with
        // h = 36 the lines are at about 39 and 47. Each dips in the middle, as its end points are
        // set higher than its centre.
        const double y = 0.95 * h + 5 + i * 8;
        lines.push_back(d.line({{-0.55 * w, y - 4}, {0, y + 3}, {0.5 * w, y - 3}}));
    }
    e.extra = [=](LayerSet& L) {
        for (const auto& l : lines) stroke_on(L, "lineart", l, 3);
    };
    return e;
}

// An almond eye with a wing of liner past its outer corner.
EyeDraw winged(const DealtEye& d) {
    const double w = 38 + 4 * d.k1, h = d.by_pass(30, 27, 34, 25) + 3 * d.k2;
    const double tilt = d.by_pass(8, 11, 5, 13);
    const double reach = d.by_pass(22, 30, 18, 26), rise = d.by_pass(10, 14, 8, 18);
    EyeDraw e;
    e.outline.upper = {{-w, 3},
                       {-0.55 * w, -0.86 * h},
                       {0.2 * w, -h},
                       {0.86 * w, -0.55 * h - tilt},
                       {w + 2, -0.1 * h - tilt}};
    e.outline.lower = {{0.6 * w, 0.7 * h}, {0.2 * w, 0.84 * h}, {-0.5 * w, 0.78 * h}};
    e.lid = 9;
    e.frame = {d.c, w, h, tilt, d.s};
    // A filled triangle, not a stroke, so that the liner can taper to a point. It starts on the
    // lid at 0.7 of w, runs out to the tip, and returns to just below the outer corner, so its
    // base merges with the lid line.
    const auto wing = d.on_canvas({{0.7 * w, -0.72 * h - tilt},
                                   {w + reach, -0.75 * h - tilt - rise},
                                   {w + 2, -0.05 * h - tilt}});
    // Filled with the shade LINE on the line art layer, so it belongs to the lid line and not to a
    // coloured part.
    e.extra = [=](LayerSet& L) {
        fill_on(
            L, "lineart", [=](cairo_t* cr) { polygon(cr, wing); }, LINE);
    };
    return e;
}

// A fold of the lid drawn above the lash line, and short lower lashes.
EyeDraw creased(const DealtEye& d) {
    const double w = 36 + 4 * d.k1, h = d.by_pass(38, 34, 42, 31) + 3 * d.k2;
    const double tilt = d.by_pass(3, 6, 1, 8);
    // Space between the lash line and the fold above it. The fold takes the whole gap at its
    // highest point but only 0.6 and 0.8 of it at the ends, so it draws closer to the lid towards
    // both corners.
    const double gap = d.by_pass(9, 12, 7, 14);
    EyeDraw e;
    e.outline.upper = {{-w, 3},
                       {-0.55 * w, -0.86 * h},
                       {0.2 * w, -h},
                       {0.86 * w, -0.55 * h - tilt},
                       {w, -0.05 * h - tilt * 0.5}};
    e.outline.lower = {{0.6 * w, 0.7 * h}, {0.2 * w, 0.84 * h}, {-0.5 * w, 0.78 * h}};
    e.lid = 8;
    e.frame = {d.c, w, h, tilt, d.s};
    const auto crease = d.line({{-0.6 * w, -0.86 * h - gap * 0.6},
                                {0.2 * w, -h - gap},
                                {0.85 * w, -0.6 * h - tilt - gap * 0.8}});
    const DealtEye dd = d;
    e.extra = [=](LayerSet& L) {
        stroke_on(L, "lineart", crease, 3.5);
        stroke_on(
            L, "lineart",
            [=](cairo_t* cr) {
                // Three short strokes at -0.2, 0.1 and 0.4 of w, starting just above the lowest
                // part of the lid at 0.82 of h and each 9 long with a slight outward slant.
                for (int i = 0; i < 3; ++i) {
                    const double u = -0.2 * w + i * 0.3 * w;
                    move_to(cr, dd.at({u, 0.82 * h}));
                    line_to(cr, dd.at({u + 3, 0.82 * h + 9}));
                }
            },
            3);
    };
    return e;
}

// A tall oval, outlined all round.
EyeDraw oval(const DealtEye& d) {
    const double w = d.by_pass(26, 24, 30, 22) + 2 * d.k1, h = d.by_pass(48, 52, 46, 54) + 2 * d.k2;
    // Leaning out at the top by pass.
    const double lean = d.by_pass(0, 0.16, -0.1, 0.26), cs = std::cos(lean), sn = std::sin(lean);
    auto turn = [=](std::vector<Pt> pts) {
        for (Pt& q : pts) q = {q.x * cs - q.y * sn, q.x * sn + q.y * cs};
        return pts;
    };
    EyeDraw e;
    e.outline.upper =
        turn({{-w, 0}, {-0.75 * w, -0.75 * h}, {0, -h}, {0.75 * w, -0.75 * h}, {w, -0.05 * h}});
    e.outline.lower = turn({{0.75 * w, 0.7 * h}, {0, h}, {-0.75 * w, 0.7 * h}});
    e.lid = 8;
    // Zero makes dealt_eye leave out the lower lid line. The ring in extra goes round the whole
    // outline instead, corners included, and would double that line.
    e.lower_lid = 0;
    e.frame = {d.c, w, h, 0, d.s};
    const auto ring = white_of(d, e.outline);
    e.extra = [=](LayerSet& L) { stroke_on(L, "lineart", ring, 3.5); };
    return e;
}

struct EyeKind {
    const char* name;
    const char* word;  // a further honest search word
    // Builds the description of an eye but draws nothing itself. Plain function pointers are
    // enough because the builders keep no state, and they let the table be a constant.
    EyeDraw (*build)(const DealtEye& d);
};

// Dealt by place to every number but the emotive designs and the kept ones, which name their
// own kinds; twelve kinds keep each to five entries. None shares a word with those.
constexpr EyeKind EYE_KINDS[] = {
    {"cat", "upturned", cat_eye},       {"hooded", "heavy lid", hooded},
    {"sharp", "angular", sharp},        {"wide", "long", wide},
    {"doll", "lashes", doll},           {"monolid", "flat lid", monolid},
    {"smiling", "cheerful", smiling},   {"square", "boxy", square},
    {"tired", "bags", tired},           {"winged", "liner", winged},
    {"creased", "double lid", creased}, {"oval", "tall", oval},
};

// Draws a dealt kind with the layers of the number's design: the white on c1, the lid's shadow
// on c2, the lines, and on designs 4 to 18 and the eight-layer ones the sheen on c3.
void dealt_eye(int n, const EyeDraw& e, const DealtEye& d, LayerSet& L) {
    // Made once and used both as the fill and as the limit of the shadow, so the shadow cannot
    // fall outside the white. The fill comes first because the shadow is meant to lie across it.
    const PathFn white = white_of(d, e.outline);
    fill_on(L, "c1", white, FILL);
    lid_shadow(L, white, e.frame);
    // Works on a copy, so the white and the sheen keep the true corners. The line begins slightly
    // beyond the inner corner and runs 8 further out and 2 up past the outer one, which covers the
    // ends of the fill.
    std::vector<Pt> lid = e.outline.upper;
    lid.front() = lid.front() + Pt{-2, 1};
    lid.push_back(lid.back() + Pt{8, -2});
    stroke_on(L, "lineart", d.line(lid, e.outline.straight), e.lid);
    if (e.lower_lid > 0)
        stroke_on(L, "lineart", d.line(e.outline.lower, e.outline.straight), e.lower_lid);
    // Kinds such as monolid, smiling and square set no extra; calling an empty std::function would
    // throw.
    if (e.extra) e.extra(L);
    if ((n >= 4 && n <= 18) || top_layer_eye(n)) {
        // Drawn over the line art: a soft sheen along the upper lash.
        const std::vector<Pt>& up = e.outline.upper;
        // The sheen follows the lid but stops halfway along its first and last stretches, so it
        // fades out before the corners. This needs an upper line of at least two points. It is
        // then moved down by 0.15 of the lid width, 1.5 for a lid of 10, to sit within the line.
        std::vector<Pt> mid{lerp(up[0], up[1], 0.5)};
        mid.insert(mid.end(), up.begin() + 1, up.end() - 1);
        mid.push_back(lerp(up[up.size() - 2], up.back(), 0.5));
        for (Pt& q : mid) q = q + Pt{0, e.lid * 0.15};
        stroke_on(L, "c3", d.line(mid, e.outline.straight), 2.5, 0.9);
    }
}

}  // namespace

void eyeshape(const Piece& p, LayerSet& L, Tags& t) {
    // The number decides the way of drawing in a fixed order: emotive first, which returns at
    // once, then dealt or kept. The decorations at the end apply only to the last two and use
    // whatever e holds by then.
    const int n = p.number;
    t.push_back("eye");
    if (n >= 19 && n <= 40) {
        // The emotive designs name their own kinds: the first word of each.
        Tags words;
        // Gathers the words in a list of their own so that the first can go before "eyeshape" and
        // the rest after "emotive". For 19 the result is eye, heart, eyeshape, emotive, love.
        emotive(n, eye_geometry(n, p.side), L, words);
        t.insert(t.end(), {words.front(), "eyeshape", "emotive"});
        t.insert(t.end(), words.begin() + 1, words.end());
        return;
    }
    EyeShape e = eye_geometry(n, p.side);
    // Numbers no list offers are drawn only so that saved characters still show them: they
    // keep their old drawing, as the default and premade characters' eyes do.
    if (!kept_eye(n) && p.style >= 0) {
        constexpr int K = std::size(EYE_KINDS);
        const int style = planned(p);
        const EyeKind& kind = EYE_KINDS[style % K];
        // The remainder picks the kind and the quotient becomes the pass, so a kind comes back
        // with other settings each time round. The variations are keyed by the number and not the
        // side, so both eyes of a pair get the same shape and differ only by the mirror.
        const DealtEye d{eye_centre(p.side), p.side < 0 ? -1 : 1, vary01("eye", n, 1),
                         vary01("eye", n, 2), style / K};
        const EyeDraw drawn = kind.build(d);
        dealt_eye(n, drawn, d, L);
        t.insert(t.end(), {kind.name, "eyeshape", kind.word});
        // Replaces the general geometry with the measurements of the eye just drawn. Without this
        // the decorations below would be placed around a shape that is not on the canvas.
        e = drawn.frame;
    } else {
        kept_design(n, e, L, t);
    }
    if (top_layer_eye(n)) {
        // Eight-layer designs: liner, lower lashes, sparkles and a tear line.
        const double s = e.s;
        // A half-transparent-looking liner at 0.85 opacity from the upper lid to 24 beyond the
        // outer corner. Each decoration has a layer of its own, c4 to c8, so that it can be
        // coloured apart from the eye.
        stroke_on(
            L, "c4",
            [&](cairo_t* cr) {
                cairo_move_to(cr, e.c.x + s * e.rx * 0.5, e.c.y - e.ry * 0.75);
                cairo_line_to(cr, e.c.x + s * (e.rx + 24), e.c.y - e.ry * 0.8 - e.tilt);
            },
            5, 0.85);
        stroke_on(
            L, "c5",
            [&](cairo_t* cr) {
                for (int i = 0; i < 3; ++i) {
                    // The lashes stand at -10, 2 and 14 from the centre, counted outwards through
                    // s, so the group leans to the outer side in both eyes.
                    const double x = e.c.x - s * 10 + s * i * 12;
                    cairo_move_to(cr, x, e.c.y + e.ry * 0.82);
                    cairo_line_to(cr, x + s * 3, e.c.y + e.ry * 0.82 + 9);
                }
            },
            2.5, 0.8);
        fill_on(
            L, "c6",
            [&](cairo_t* cr) {
                star(cr, {e.c.x + s * (e.rx + 8), e.c.y - e.ry - 6}, 9, 3, 4);
            },
            1.0);
        fill_on(
            L, "c7",
            [&](cairo_t* cr) {
                ellipse(cr, {e.c.x - s * e.rx * 0.9, e.c.y + 8}, 4, 4);
            },
            1.0);
        // Reuses the lower lid curve, thinner, as the tear line. The curve is worked out from rx
        // and ry of e, so for a dealt eye it follows the frame and not the kind's own lower
        // points.
        stroke_on(
            L, "c8", [&](cairo_t* cr) { lower_lid(cr, e); }, 2, 0.9);
        t.push_back("decorated");
    }
}

namespace {

// The bridge of a pair of glasses over the nose, drawn like the frames (band and line) so the
// two lenses read as one pair; `gap` is how far from the middle each lens rim lies.
void glasses_bridge(LayerSet& L, double gap) {
    // The middle of the face is x = 560. The ends lie at y = 372 and the control points at 363, so
    // the bridge arches up to 365.25 in the middle. Callers pass the distance from the middle to
    // the lens centre less the half width of the lens, so a wider lens leaves a shorter bridge.
    const PathFn bridge = [=](cairo_t* cr) {
        cairo_move_to(cr, 560 - gap, 372);
        cairo_curve_to(cr, 560 - gap * 0.4, 363, 560 + gap * 0.4, 363, 560 + gap, 372);
    };
    stroke_on(L, "c1", bridge, 7, FILL);
    stroke_on(L, "lineart", bridge, 2.5);
}

// Point at t of a cubic curve.
Pt cubic_at(Pt a, Pt b, Pt c, Pt d, double t) {
    // Finds the point by repeated interpolation between neighbouring control points. t = 0 gives a
    // and t = 1 gives d.
    const Pt ab = lerp(a, b, t), bc = lerp(b, c, t), cd = lerp(c, d, t);
    return lerp(lerp(ab, bc, t), lerp(bc, cd, t), t);
}

// A monocle's chain: rings seen face-on, joined by links seen edge-on, so it reads as a chain
// and not as a thread.
void monocle_chain(LayerSet& L, Pt a, Pt b, Pt c, Pt d) {
    // Nineteen steps give twenty points, 0 to 19. Rings sit on the even ones up to 18 and links on
    // the odd ones up to 17. Point 19 carries nothing itself and only gives the last ring its
    // direction. An odd count keeps a ring, not a link, as the last thing drawn.
    constexpr int LINKS = 19;
    std::vector<Pt> at;
    for (int i = 0; i <= LINKS; ++i) at.push_back(cubic_at(a, b, c, d, double(i) / LINKS));
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // Starting at 1 and stopping before LINKS keeps both neighbours, i - 1 and i + 1,
            // within the list. Each link covers the middle 40 percent of the way between two
            // rings, which leaves room for the rings at either end.
            for (int i = 1; i < LINKS; i += 2) {
                move_to(cr, lerp(at[i - 1], at[i + 1], 0.3));
                line_to(cr, lerp(at[i - 1], at[i + 1], 0.7));
            }
        },
        3);
    part(L,
         [=](cairo_t* cr) {
             for (int i = 0; i <= LINKS; i += 2) {
                 // The ring is turned along the line between its neighbours, so its long axis
                 // follows the curve. The limits keep the first ring from reading before the start
                 // of the list; it then uses the direction to the next point alone.
                 const Pt dir = at[std::min(i + 1, LINKS)] - at[std::max(i - 1, 0)];
                 ellipse(cr, at[i], 6.5, 4, std::atan2(dir.y, dir.x));
             }
         },
         {.shade_layer = "", .line_w = 2.4, .occlude = false});
}

// An outlined strap from a to b, bowed by `bow` at its middle; its ends stay open where it
// tucks under a lens rim or a patch, or goes round behind the head.
void strap(LayerSet& L, const std::string& layer, Pt a, Pt b, Pt bow, double w) {
    edged_stroke(
        L, layer,
        [=](cairo_t* cr) {
            // The same point serves as both control points, so the curve passes three quarters of
            // the way to it: a bow of -2 lifts the middle of the strap by 1.5, not by 2.
            const Pt m = lerp(a, b, 0.5) + bow;
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);  // open ends, not rounded tips
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, m.x, m.y, m.x, m.y, b.x, b.y);
        },
        w, 2);
}

// How far from the middle of the face a strap goes round behind the head.
constexpr double HEAD_EDGE = 184;

// A point of the canvas in the piece's drawing space: face accessories are drawn grown or shrunk
// about the face, but a strap must still end at the side of the head.
Pt from_canvas(LayerSet& L, Pt p) {
    // Puts the canvas point through the inverse of the current transform, so that drawing at the
    // result lands on the given place whatever the scale. It reads the transform of the line art
    // layer alone, so it suits other layers only as long as they carry the same one.
    cairo_device_to_user(L.layer("lineart"), &p.x, &p.y);
    return p;
}

// An eye patch's strap from under the patch (a) to the side of the head (b): it narrows and
// fades over its last part, so where it lies over hair it reads as going round behind the head
// rather than being cut off.
void patch_strap(LayerSet& L, Pt a, Pt b, Pt bow, double w) {
    constexpr int STEPS = 32;
    constexpr double TAPER = 0.55;  // where the strap starts to narrow and fade
    // The same single control point as in strap, so both kinds of strap bow alike.
    const Pt m = lerp(a, b, 0.5) + bow;
    std::vector<Pt> left, right;
    for (int i = 0; i <= STEPS; ++i) {
        const double t = double(i) / STEPS;
        // The direction of the curve is taken from two points 0.01 either side, held within 0 and
        // 1 at the ends. a and b must lie apart, because the length of that difference is used as
        // a divisor below.
        const Pt p = cubic_at(a, m, m, b, t);
        const Pt d = cubic_at(a, m, m, b, std::min(1.0, t + 0.01)) -
                     cubic_at(a, m, m, b, std::max(0.0, t - 0.01));
        const double len = std::hypot(d.x, d.y);
        // Full half width up to TAPER, then a straight fall to a fifth at the end. For w = 11 it
        // is 5.5 at first, 3.3 at t = 0.775 and 1.1 at t = 1, so the strap narrows without coming
        // to a point.
        const double half = w / 2 * (t < TAPER ? 1 : 1 - 0.8 * (t - TAPER) / (1 - TAPER));
        // The direction turned by a quarter and scaled to half the width, which gives the offset
        // from the middle line to either edge.
        const Pt n{-d.y / len * half, d.x / len * half};
        left.push_back(p + n);
        right.push_back(p - n);
    }
    auto side = [](cairo_t* cr, const std::vector<Pt>& pts) {
        move_to(cr, pts.front());
        for (const Pt& q : pts) line_to(cr, q);
    };
    const std::vector<std::string> layers = {"c2", "lineart"};
    // Both layers are redirected into temporary groups so that the finished strap can be faded as
    // one picture without touching what lies beneath. Each push here has its pop in the loop
    // below; leaving one out would strand later drawing in a group.
    for (const auto& name : layers) cairo_push_group(L.layer(name));
    part(L,
         [=](cairo_t* cr) {
             side(cr, left);
             for (auto q = right.rbegin(); q != right.rend(); ++q) line_to(cr, *q);
             cairo_close_path(cr);
         },
         {.fill_layer = "c2",
          .shade_layer = "",
          .line_w = 2,
          .occlude = false,
          .outline = [=](cairo_t* cr) {
              side(cr, left);
              side(cr, right);
          }});
    const Pt fade_from = cubic_at(a, m, m, b, TAPER);
    for (const auto& name : layers) {
        cairo_t* cr = L.layer(name);
        cairo_pop_group_to_source(cr);
        // Opacity falls from 1 where the taper starts to 0 at b. A cairo linear gradient holds its
        // end values beyond its ends by default, so the strap before that point stays fully
        // opaque.
        cairo_pattern_t* fade = cairo_pattern_create_linear(fade_from.x, fade_from.y, b.x, b.y);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        // Paints the popped group through the gradient's opacity. The group has become the source
        // of the layer, so nothing may change the source between the pop and this call.
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
    }
}

// Goggle straps run from the outer rim of each lens to the side of the head.
void goggle_straps(LayerSet& L, double lens_rx, double rim) {
    // The start lies 0.3 of the rim width outside the lens edge. The frame's stroke covers half
    // its width on that side, so it hides the cut end: for rx = 44 and rim = 16 the strap begins
    // at 48.8 and the frame reaches 52. The far end goes through from_canvas to stay at the head's
    // side.
    for (const Pt e : {EYE_R, EYE_L}) {
        const double s = e.x < 560 ? -1 : 1;
        strap(L, "c3", {e.x + s * (lens_rx + rim * 0.3), e.y + 4},
              from_canvas(L, {560 + s * HEAD_EDGE, e.y - 6}), {0, -2}, 12);
    }
}

}  // namespace

namespace {

// A pair of lenses round both eyes: tinted on c2 at `tint`, framed on c1 `rim` wide, outlined.
void lens_pair(LayerSet& L, const std::function<PathFn(Pt e, double s)>& lens, double rim,
               double tint, double shade = FILL) {
    // Calls lens once for each eye with its centre and outward sign, then uses that one path for
    // the tint, the frame and the line, so the three always agree. The strokes are centred on the
    // path, so half the rim lies over the lens and half outside it.
    for (const Pt e : {EYE_R, EYE_L}) {
        const double s = e.x < 560 ? -1 : 1;
        const PathFn l = lens(e, s);
        fill_on(L, "c2", l, shade, tint);
        stroke_on(L, "c1", l, rim, FILL);
        stroke_on(L, "lineart", l, 2.5);
    }
}

// One face accessory of a kind dealt out by the list; v is the entry's turn within its kind.
const char* face_piece(LayerSet& L, int kind, int v, double k1) {
    // Grows with the turn and a little with k1, and is held at 1, which it first reaches at v = 4
    // with k1 = 1. The plaster uses it for its angle; the other kinds work from v directly.
    const double kv = std::min(1.0, (v + 0.4 * k1) / 4.4);
    switch (kind) {
        // Each turn makes the lenses wider and lower: 38 by 46 at v = 0, and 46 by 40 at v = 2.
        // The frame alternates between 7 and 11, and the bridge is shortened by the same half
        // width that the lens uses.
        case 0:
            lens_pair(
                L,
                [=](Pt e, double) {
                    return [=](cairo_t* cr) {
                        ellipse(cr, {e.x, e.y + 4}, 38 + 4 * v, 46 - 3 * v);
                    };
                },
                v % 2 ? 11 : 7, 0.25);
            glasses_bridge(L, 560 - EYE_R.x - (38 + 4 * v));
            return "round glasses";
        // The left edge moves out by 2 each turn while the width grows by 4, which keeps the lens
        // centred on the eye. Height goes by v % 3 and corner radius by v % 2, so the same pairing
        // returns only after six turns, when the width has grown.
        case 1:
            lens_pair(
                L,
                [=](Pt e, double) {
                    return [=](cairo_t* cr) {
                        rounded_rect(cr, e.x - 44 - 2 * v, e.y - 30 - 3 * (v % 3), 88 + 4 * v,
                                     70 + 6 * (v % 3), 4 + 6 * (v % 2));
                    };
                },
                7 + 2 * (v % 2), 0.25);
            glasses_bridge(L, 560 - EYE_R.x - 44 - 2 * v);
            return "square glasses";
        // Only the outer upper tip moves with v: at v = 2 it is 62 out and 64 up from the eye. The
        // inner side stays put, so the bridge can have a fixed gap.
        case 2:
            lens_pair(
                L,
                [=](Pt e, double s) {
                    return [=](cairo_t* cr) {
                        smooth_closed(cr, {{e.x - s * 44, e.y - 10},
                                           {e.x, e.y - 30},
                                           {e.x + s * (46 + 8 * v), e.y - 40 - 12 * v},
                                           {e.x + s * 40, e.y + 30},
                                           {e.x - s * 30, e.y + 34}});
                    };
                },
                7, 0.25);
            glasses_bridge(L, 29);
            return "cat eye glasses";
        // Odd turns draw drop-shaped lenses and even turns ellipses. The tint of 0.85 is far
        // stronger than the 0.2 to 0.3 of the clear glasses, and the fill gets a shade of its own,
        // 0.35, instead of FILL.
        case 3:
            lens_pair(
                L,
                [=](Pt e, double s) {
                    return [=](cairo_t* cr) {
                        if (v % 2)  // aviator drops
                            smooth_closed(cr, {{e.x - s * 46, e.y - 26},
                                               {e.x + s * 46, e.y - 26},
                                               {e.x + s * 40, e.y + 24 + 4 * v},
                                               {e.x - s * 10, e.y + 40 + 4 * v}});
                        else
                            ellipse(cr, {e.x, e.y + 4}, 42 + 4 * v, 36 + 2 * v);
                    };
                },
                7, 0.85, 0.35);
            glasses_bridge(L, 560 - EYE_R.x - 42);
            return "sunglasses";
        // The straps are drawn before the lenses so that the frames come later and lie over their
        // ends. The rim thins by 2 each turn, so its width stays above zero only up to v = 7.
        case 4: {
            const double rx = 44 + 3 * v, rim = 16 - 2 * v;
            goggle_straps(L, rx, rim);
            lens_pair(
                L,
                [=](Pt e, double) {
                    return [=](cairo_t* cr) { ellipse(cr, {e.x, e.y + 4}, rx, 40 + 2 * v); };
                },
                rim, 0.25);
            glasses_bridge(L, 560 - EYE_R.x - rx);
            return "goggles";
        }
        // Sits over EYE_R only. Both straps go down first and the patch after them, so that it
        // covers where they begin. Their far ends are canvas points on the side of the head and
        // must pass through from_canvas, while the ends at the patch are already in drawing space.
        case 5: {
            // The strap starts under the patch's two upper corners: one end goes across the
            // forehead to the far side of the head, the other round the near side.
            const Pt patch{EYE_R.x, EYE_R.y + 2};
            const double rx = 36 + 4 * v, ry = 42 + 2 * v;
            patch_strap(L, patch + Pt{26, -30}, from_canvas(L, {560 + HEAD_EDGE * 0.82, 232}),
                        {0, -14}, 11);
            patch_strap(L, patch + Pt{-30, -22}, from_canvas(L, {560 - HEAD_EDGE - 2, 338}),
                        {0, -3}, 11);
            part(L, [=](cairo_t* cr) { ellipse(cr, patch, rx, ry); }, {});
            // Two of each three turns carry an emblem, a star or a heart; the turns with remainder
            // 0 are plain.
            if (v % 3 == 1)
                part(
                    L, [=](cairo_t* cr) { star(cr, patch, 16, 7, 5); }, flat("c3", 2));
            if (v % 3 == 2)
                part(
                    L, [=](cairo_t* cr) { heart(cr, patch, 14); }, flat("c3", 2));
            return "eye patch";
        }
        // The upper edge is fixed and the lower one drops by 8 each turn. Pleats number one to
        // three by v % 3, 18 apart from y = 436, and from the fourth turn on a tie runs out and up
        // from each upper corner.
        case 6: {
            const double low = 490 + 8 * v;
            part(L,
                 [=](cairo_t* cr) {
                     smooth_closed(cr, {{440, 410},
                                        {560, 398},
                                        {680, 410},
                                        {660, low - 12},
                                        {560, low + 15},
                                        {460, low - 12}});
                 },
                 {});
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) {
                    for (int i = 0; i < 1 + v % 3; ++i) {
                        cairo_move_to(cr, 470, 436 + i * 18);
                        cairo_line_to(cr, 650, 436 + i * 18);
                    }
                },
                2);
            if (v >= 3)
                for (int s : {-1, 1})
                    stroke_on(
                        L, "lineart",
                        [=](cairo_t* cr) {
                            cairo_move_to(cr, 560 + s * 118, 414);
                            cairo_line_to(cr, 560 + s * 170, 390);
                        },
                        4);
            return "face mask";
        }
        case 7: {
            const int count = 1 + v % 2;
            for (int i = 0; i < count; ++i) {
                // The angle of each strip in radians. At v = 3 the second strip is turned by 0.8
                // plus a quarter turn from the first, so the two cross.
                const double turn = -0.4 + (v >= 2 ? 0.8 * i : 0) + 0.2 * kv;
                part(L,
                     [=](cairo_t* cr) {
                         cairo_save(cr);
                         // Moving the origin before turning makes the strip, which is centred on
                         // the origin, spin about its own middle on the cheek. The restore undoes
                         // the transform but not the path, which cairo keeps already transformed.
                         cairo_translate(cr, 652, 440);
                         cairo_rotate(cr, turn + (v >= 2 && i ? M_PI / 2 : 0));
                         rounded_rect(cr, -26 - 4 * v, -9, 52 + 8 * v, 18, 8);
                         cairo_restore(cr);
                     },
                     {});
            }
            return "plaster";
        }
        // A single lens over EYE_L, so lens_pair and the bridge do not apply and the three strokes
        // are written out. The chain starts on the rim: at v = 0 the radius is 38 and the start is
        // about 39.6 from the lens centre, under a frame 6 wide.
        case 8: {
            const double r = 38 + 4 * v;
            PathFn lens = [=](cairo_t* cr) { ellipse(cr, {EYE_L.x, EYE_L.y + 4}, r, r); };
            fill_on(L, "c2", lens, FILL, 0.3);
            stroke_on(L, "c1", lens, 6 + 2 * (v % 2), FILL);
            stroke_on(L, "lineart", lens, 2.5);
            monocle_chain(L, {EYE_L.x + r * 0.9, EYE_L.y + 24}, {700, 470.0 + 10 * v},
                          {680, 520.0 + 10 * v}, {660.0 - 20 * (v % 2), 560});
            return "monocle";
        }
        // The heart grows by 4 each turn and the gap of the bridge shrinks by 3, which keeps the
        // bridge reaching for the lenses as they widen.
        case 9:
            lens_pair(
                L,
                [=](Pt e, double) {
                    return [=](cairo_t* cr) { heart(cr, {e.x, e.y + 2}, 34 + 4 * v); };
                },
                7 + 2 * (v % 2), 0.3);
            glasses_bridge(L, 560 - EYE_R.x - 30 - 3 * v);
            return "heart glasses";
        // The outer radius grows by 3 and the inner by 2 each turn, so the points get longer; odd
        // turns have six points and even turns five.
        case 10:
            lens_pair(
                L,
                [=](Pt e, double) {
                    return [=](cairo_t* cr) {
                        star(cr, {e.x, e.y + 2}, 48 + 3 * v, 26 + 2 * v, 5 + v % 2);
                    };
                },
                7, 0.3);
            glasses_bridge(L, 560 - EYE_R.x - 34);
            return "star glasses";
        // Half-moon lenses: a flat top closed by one curve. Its control points are 36 below the
        // top, so the lens is 27 deep. Later turns are wider and sit higher, by 4 each turn,
        // starting 8 below the eye's centre.
        case 11:
            lens_pair(
                L,
                [=](Pt e, double) {
                    return [=](cairo_t* cr) {
                        const double rx = 40 + 3 * v, top = e.y + 8 - 4 * v;
                        cairo_new_sub_path(cr);
                        cairo_move_to(cr, e.x - rx, top);
                        cairo_line_to(cr, e.x + rx, top);
                        cairo_curve_to(cr, e.x + rx, top + 36, e.x - rx, top + 36, e.x - rx, top);
                        cairo_close_path(cr);
                    };
                },
                7, 0.2);
            glasses_bridge(L, 560 - EYE_R.x - 40);
            return "reading glasses";
        // One shield across both eyes, so it needs neither lens_pair nor a bridge. Odd turns have
        // straight lower edges that rise by 14 at the middle over the nose; even turns return to
        // the starting corner in a single curve.
        case 12: {
            const double top = 330 + 4 * v, bottom = 400 + 8 * v;
            const PathFn shield = [=](cairo_t* cr) {
                cairo_move_to(cr, 400, top + 10);
                cairo_curve_to(cr, 480, top - 8, 640, top - 8, 720, top + 10);
                if (v % 2) {
                    cairo_line_to(cr, 700, bottom);
                    cairo_line_to(cr, 560, bottom - 14);
                    cairo_line_to(cr, 420, bottom);
                } else {
                    cairo_curve_to(cr, 700, bottom + 10, 420, bottom + 10, 400, top + 10);
                }
                cairo_close_path(cr);
            };
            fill_on(L, "c2", shield, 0.5, 0.8);
            stroke_on(L, "c1", shield, 8, FILL);
            stroke_on(L, "lineart", shield, 2.5);
            return "visor glasses";
        }
        // The outline is mirrored about x = 560, so a change on one side needs its partner on the
        // other: 700 + 6 * v matches 420 - 6 * v. The tips spread and rise with the turn, to y =
        // 290 at v = 2.
        case 13: {
            const double lift = 20 + 10 * v;
            const PathFn mask = [=](cairo_t* cr) {
                cairo_move_to(cr, 560, 360);
                cairo_curve_to(cr, 600, 330, 680, 320, 700 + 6 * v, 330 - lift);
                cairo_curve_to(cr, 720, 380, 690, 412, 630, 412);
                cairo_curve_to(cr, 600, 412, 580, 396, 560, 392);
                cairo_curve_to(cr, 540, 396, 520, 412, 490, 412);
                cairo_curve_to(cr, 430, 412, 400, 380, 420 - 6 * v, 330 - lift);
                cairo_curve_to(cr, 440, 320, 520, 330, 560, 360);
                cairo_close_path(cr);
                // The eye holes are further closed shapes inside the same path. The even-odd rule
                // set on the part turns them into openings; under a plain winding fill they could
                // be painted over.
                for (const Pt e : {EYE_R, EYE_L}) ellipse(cr, {e.x, e.y + 2}, 30, 20);
            };
            part(L, mask, {.even_odd = true});
            if (v % 2) {
                // The same point as the outer tip of the mask's right side, repeated so that the
                // feather grows out of it. Both must change together.
                const Pt tip{700.0 + 6 * v, 330 - lift};
                feather(L, tip, tip + Pt{30, -70}, 14);
            }
            return "masquerade mask";
        }
        // A band centred near y = 360 that gets 8 taller each turn, with edges curved to follow
        // the face. Odd turns add two loose ends at its right side, the second hanging further out
        // and 30 lower.
        case 14: {
            const double h = 40 + 8 * v;
            part(L,
                 [=](cairo_t* cr) {
                     cairo_move_to(cr, 384, 360 - h / 2);
                     cairo_curve_to(cr, 480, 350 - h / 2, 640, 350 - h / 2, 736, 360 - h / 2);
                     cairo_line_to(cr, 736, 360 + h / 2);
                     cairo_curve_to(cr, 640, 372 + h / 2, 480, 372 + h / 2, 384, 360 + h / 2);
                     cairo_close_path(cr);
                 },
                 {});
            if (v % 2)
                for (int i = 0; i < 2; ++i)
                    part(L,
                         [=](cairo_t* cr) {
                             polygon(cr, {{730, 350.0},
                                          {770 + 14.0 * i, 400 + 30.0 * i},
                                          {752 + 6.0 * i, 410 + 30.0 * i}});
                         },
                         {});
            return "blindfold";
        }
        // The ring's centre is r above c, so its lowest point is at c whatever its size. The arc
        // from 0.1 to 0.9 of pi is its lower part, since angles run towards positive y, and the
        // gap at the top reads as passing through the nose.
        case 15: {
            const double r = 9 + 2.5 * v;
            const Pt c{NOSE.x, NOSE.y + 14 + r * 0.5};
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) { cairo_arc(cr, c.x, c.y - r, r, 0.1 * M_PI, 0.9 * M_PI); }, 7);
            // Half the width of the dark stroke along the same arc, which leaves (7 - 3.5) / 2 =
            // 1.75 of dark line outside the metal on each side.
            stroke_on(
                L, "c1",
                [=](cairo_t* cr) { cairo_arc(cr, c.x, c.y - r, r, 0.1 * M_PI, 0.9 * M_PI); }, 3.5,
                FILL);
            if (v % 2)
                part(
                    L,
                    [=](cairo_t* cr) {
                        ellipse(cr, c + Pt{0, 1}, 4, 4);
                    },
                    flat("c2", 2));
            return "nose ring";
        }
        // The last kind, reached for 16. The shape goes by v % 5 but the size keeps growing, so v
        // = 0 is a circle of radius 9 and v = 5 a circle of radius 19.
        default: {
            const Pt c{560, 316};
            const double g = 9 + 2 * v;
            part(
                L,
                [=](cairo_t* cr) {
                    switch (v % 5) {
                        case 0:
                            ellipse(cr, c, g, g);
                            break;
                        case 1:
                            polygon(cr, {c + Pt{0, -g * 1.4}, c + Pt{g * 0.8, 0},
                                         c + Pt{0, g * 1.4}, c + Pt{-g * 0.8, 0}});
                            break;
                        case 2:
                            star(cr, c, g * 1.3, g * 0.55, 5);
                            break;
                        case 3:
                            heart(cr, c, g * 1.2);
                            break;
                        default:
                            ellipse(cr, c, g * 0.7, g * 1.3);
                    }
                },
                flat("c2", 2.5));
            return "forehead gem";
        }
    }
}
// The numbered cases 0 to 15 plus the default. It is the divisor that deals the kinds, so a new
// case needs it raised, and that moves nearly every existing entry to another kind or turn.
constexpr int FACE_KINDS = 17;

}  // namespace

void face_accessory(const Piece& p, LayerSet& L, Tags& t) {
    // Remainder and quotient split the place into kind and turn: place 40 gives 40 % 17 = 6, the
    // face mask, and 40 / 17 = 2, its third turn, with three pleats. The place is expected not to
    // be negative. The side is not read, since one call draws the whole accessory.
    const int style = planned(p);
    const char* name =
        face_piece(L, style % FACE_KINDS, style / FACE_KINDS, vary01("face acc a", p.number, 2));
    t.insert(t.end(), {"face", name});
}

}  // namespace artgen::draw
