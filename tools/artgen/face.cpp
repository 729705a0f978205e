#include <cmath>
#include <functional>
#include <stdexcept>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/ornaments.hpp"

namespace artgen::draw {

using namespace body;

Pt eye_centre(int side) {
    return side < 0 ? EYE_R : EYE_L;
}

namespace {

struct EyeShape {
    Pt c;
    double rx, ry, tilt;
    int s;  // outward direction along x
};

// Eye shape families by number: round, almond, droopy, narrow, big.
int eye_style(int n) {
    return n == 9 ? 0 : static_cast<int>(vary("eye style", n, 0) % 5);
}

const char* eye_style_word(int n) {
    static const char* words[] = {"round", "almond", "droopy", "narrow", "big"};
    return words[eye_style(n)];
}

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
    if (n == 9) {
        e.rx = 34;
        e.ry = 42;
        e.tilt = 4;
    }
    return e;
}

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

void upper_lid(cairo_t* cr, const EyeShape& e) {
    const double s = e.s;
    smooth_open(cr, {{e.c.x - s * (e.rx + 2), e.c.y + 4},
                     {e.c.x - s * e.rx * 0.55, e.c.y - e.ry * 0.88},
                     {e.c.x + s * e.rx * 0.2, e.c.y - e.ry - 2},
                     {e.c.x + s * e.rx * 0.88, e.c.y - e.ry * 0.55 - e.tilt},
                     {e.c.x + s * (e.rx + 10), e.c.y - e.ry * 0.4 - e.tilt}});
}

void lower_lid(cairo_t* cr, const EyeShape& e) {
    const double s = e.s;
    smooth_open(cr, {{e.c.x - s * e.rx * 0.5, e.c.y + e.ry * 0.8},
                     {e.c.x + s * e.rx * 0.2, e.c.y + e.ry * 0.86},
                     {e.c.x + s * e.rx * 0.6, e.c.y + e.ry * 0.72}});
}

// The white bounded by the lid lines: along the upper lid from its inner end to the outer
// corner, then back along the lower lid, so no fill shows beyond the lines.
void lidded_white_path(cairo_t* cr, const EyeShape& e) {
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
    const double s = e.s;
    fill_on(
        L, "c1", [&](cairo_t* cr) { lidded_white_path(cr, e); }, 0.92);
    fill_on(
        L, "c1",
        [&](cairo_t* cr) {
            capsule(cr, {e.c.x - s * e.rx, e.c.y + 3}, {e.c.x - s * (e.rx + 2), e.c.y + 4}, 3, 3);
            capsule(cr, {e.c.x + s * e.rx * 0.8, e.c.y - e.ry * 0.5 - e.tilt},
                    {e.c.x + s * (e.rx + 8), e.c.y - e.ry * 0.42 - e.tilt}, 3, 3);
        },
        0.92);
}

// Colour of an untinted emotive layer.
void paint_rgb(LayerSet& L, const std::string& layer, unsigned hex, const PathFn& path,
               double alpha = 1.0) {
    cairo_t* cr = L.layer(layer);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    rgb(cr, hex, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void line_rgb(LayerSet& L, const std::string& layer, unsigned hex, const PathFn& path, double w) {
    cairo_t* cr = L.layer(layer);
    cairo_new_path(cr);
    path(cr);
    rgb(cr, hex);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

constexpr unsigned INK = 0x3a2630;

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
    const Pt c = e.c;
    auto sclera = [&](cairo_t* cr) { sclera_path(cr, e); };
    auto outline = [&](cairo_t* cr) { sclera_path(cr, e); };
    switch (n) {
        case 19:
        case 20:
        case 22:
        case 23:
        case 31: {  // c1, c2, c3, lineart, c4
            paint_rgb(L, "c1", 0xffffff, sclera);
            if (n == 19) {
                paint_rgb(L, "c2", 0xff5c8a, [&](cairo_t* cr) { heart(cr, {c.x, c.y + 4}, 26); });
                paint_rgb(L, "c3", 0xffb3c9, [&](cairo_t* cr) { heart(cr, {c.x - 4, c.y}, 12); });
                t.insert(t.end(), {"heart", "love"});
            } else if (n == 20) {
                paint_rgb(L, "c2", 0xffc21a, [&](cairo_t* cr) {
                    star(cr, {c.x, c.y + 4}, 30, 13, 5);
                });
                paint_rgb(L, "c3", 0xfff2a8, [&](cairo_t* cr) {
                    star(cr, {c.x, c.y + 4}, 14, 6, 5);
                });
                t.insert(t.end(), {"star", "starry"});
            } else if (n == 22) {
                line_rgb(
                    L, "c2", 0x5a6fb0,
                    [&](cairo_t* cr) {
                        for (int i = 0; i < 40; ++i) {
                            const double a = i * 0.45, r = 2 + i * 0.7;
                            const double x = c.x + r * std::cos(a), y = c.y + 4 + r * std::sin(a);
                            if (i == 0)
                                cairo_move_to(cr, x, y);
                            else
                                cairo_line_to(cr, x, y);
                        }
                    },
                    4);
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
                paint_rgb(L, "c3", 0xffffff, [&](cairo_t* cr) {
                    star(cr, {c.x - 8, c.y - 6}, 12, 4, 4);
                    star(cr, {c.x + 9, c.y + 14}, 7, 2.5, 4);
                });
                t.insert(t.end(), {"sparkling", "shiny"});
            }
            line_rgb(L, "lineart", INK, outline, 5);
            line_rgb(
                L, "lineart", INK, [&](cairo_t* cr) { upper_lid(cr, e); }, 8);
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
            paint_rgb(
                L, "c5", 0x8cc8ff,
                [&](cairo_t* cr) { rounded_rect(cr, c.x - 12, c.y + e.ry * 0.6, 24, 120, 12); },
                0.85);
            t.insert(t.end(), {"crying", "tears"});
            break;
        }
        case 24:  // c1, c2, lineart: closed happy eyes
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
                const double open = n == 26 ? 0.45 : n == 33 ? 0.7 : 1.0;
                EyeShape g = e;
                g.ry *= open;
                g.c.y += e.ry * (1 - open) * 0.6;
                paint_rgb(L, "c1", 0xffffff, [&](cairo_t* cr) { sclera_path(cr, g); });
                const double ir = n == 32 ? 8 : 22;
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
                if (n == 25 || n == 34) {
                    line_rgb(
                        L, "lineart", INK,
                        [&](cairo_t* cr) {
                            cairo_move_to(cr, c.x - e.s * e.rx, c.y - e.ry - 4);
                            cairo_line_to(cr, c.x + e.s * e.rx, c.y - e.ry - 22);
                        },
                        6);
                }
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
            for (int i = 1; i < 7; ++i) {
                const double r = 28 - i * 3.8;
                paint_rgb(L, "c" + std::to_string(i + 1), ring[i], [&](cairo_t* cr) {
                    ellipse(cr, {c.x, c.y + 6}, r, r * 1.15);
                });
            }
            line_rgb(L, "lineart", INK, outline, 5);
            line_rgb(
                L, "lineart", INK, [&](cairo_t* cr) { upper_lid(cr, e); }, 8);
            t.insert(t.end(), {"rainbow", "rings"});
            break;
        }
        case 38:
        case 39: {  // c1..c6, lineart
            paint_rgb(L, "c1", 0xffffff, sclera);
            static const unsigned petals[] = {0xff7aa8, 0xffb0cb, 0xffd86b, 0xfff2b8, 0xff4f86};
            static const unsigned gems[] = {0x3fc8d9, 0x7fe3ee, 0x2a8fb0, 0xc8f6ff, 0x1f6680};
            for (int i = 0; i < 5; ++i) {
                const unsigned col = n == 38 ? petals[i] : gems[i];
                paint_rgb(L, "c" + std::to_string(i + 2), col, [&](cairo_t* cr) {
                    if (n == 38) {
                        const double a = i * 2 * M_PI / 5;
                        ellipse(cr, {c.x + 12 * std::cos(a), c.y + 6 + 12 * std::sin(a)}, 11, 8, a);
                    } else {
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

}  // namespace

void eyeshape(const Piece& p, LayerSet& L, Tags& t) {
    const int n = p.number;
    const EyeShape e = eye_geometry(n, p.side);
    t.insert(t.end(), {"eye", "eyeshape"});
    if (n >= 19 && n <= 40) {
        t.push_back("emotive");
        emotive(n, e, L, t);
        return;
    }
    // The white of the eye sits in c2 for designs 2 and 8, whose c1 is a lid surround.
    const bool sclera_c2 = n == 2 || n == 8;
    const std::string white = sclera_c2 ? "c2" : "c1";
    if (sclera_c2) {
        lid_surround(L, e);
        t.push_back("shadowed");
    }
    fill_on(
        L, white,
        [&](cairo_t* cr) {
            if (sclera_c2)
                lidded_white_path(cr, e);
            else
                sclera_path(cr, e);
        },
        FILL);
    if (!sclera_c2) {
        // Shadow of the upper lid across the white.
        fill_on(
            L, "c2",
            [&](cairo_t* cr) {
                cairo_new_path(cr);
                sclera_path(cr, e);
                cairo_clip(cr);
                cairo_new_path(cr);
                ellipse(cr, {e.c.x, e.c.y - e.ry - 6}, e.rx * 1.3, e.ry * 0.55);
            },
            0.95);
    }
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
            for (int i = 0; i <= lash; ++i) {
                const double y = e.c.y - e.ry * 0.5 - e.tilt + i * 10;
                cairo_move_to(cr, e.c.x + s * (e.rx + 4), y);
                cairo_line_to(cr, e.c.x + s * (e.rx + 18), y - 10 + i * 3);
            }
        },
        4.5);
    t.push_back(lash == 0 ? "simple" : lash == 1 ? "lashes" : "long lashes");
    t.push_back(eye_style_word(n));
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
    if (top_layer_eye(n)) {
        // Eight-layer designs: liner, lower lashes, sparkles and a tear line.
        const double s = e.s;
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
        stroke_on(
            L, "c8", [&](cairo_t* cr) { lower_lid(cr, e); }, 2, 0.9);
        t.push_back("decorated");
    }
}

namespace {

// The bridge of a pair of glasses over the nose, drawn like the frames (band and line) so the
// two lenses read as one pair; `gap` is how far from the middle each lens rim lies.
void glasses_bridge(LayerSet& L, double gap) {
    const PathFn bridge = [=](cairo_t* cr) {
        cairo_move_to(cr, 560 - gap, 372);
        cairo_curve_to(cr, 560 - gap * 0.4, 363, 560 + gap * 0.4, 363, 560 + gap, 372);
    };
    stroke_on(L, "c1", bridge, 7, FILL);
    stroke_on(L, "lineart", bridge, 2.5);
}

// Point at t of a cubic curve.
Pt cubic_at(Pt a, Pt b, Pt c, Pt d, double t) {
    const Pt ab = lerp(a, b, t), bc = lerp(b, c, t), cd = lerp(c, d, t);
    return lerp(lerp(ab, bc, t), lerp(bc, cd, t), t);
}

// A monocle's chain: rings seen face-on, joined by links seen edge-on, so it reads as a chain
// and not as a thread.
void monocle_chain(LayerSet& L, Pt a, Pt b, Pt c, Pt d) {
    constexpr int LINKS = 19;
    std::vector<Pt> at;
    for (int i = 0; i <= LINKS; ++i) at.push_back(cubic_at(a, b, c, d, double(i) / LINKS));
    stroke_on(
        L, "lineart",
        [=](cairo_t* cr) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 1; i < LINKS; i += 2) {
                move_to(cr, lerp(at[i - 1], at[i + 1], 0.3));
                line_to(cr, lerp(at[i - 1], at[i + 1], 0.7));
            }
        },
        3);
    part(L,
         [=](cairo_t* cr) {
             for (int i = 0; i <= LINKS; i += 2) {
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
    cairo_device_to_user(L.layer("lineart"), &p.x, &p.y);
    return p;
}

// An eye patch's strap from under the patch (a) to the side of the head (b): it narrows and
// fades over its last part, so where it lies over hair it reads as going round behind the head
// rather than being cut off.
void patch_strap(LayerSet& L, Pt a, Pt b, Pt bow, double w) {
    constexpr int STEPS = 32;
    constexpr double TAPER = 0.55;  // where the strap starts to narrow and fade
    const Pt m = lerp(a, b, 0.5) + bow;
    std::vector<Pt> left, right;
    for (int i = 0; i <= STEPS; ++i) {
        const double t = double(i) / STEPS;
        const Pt p = cubic_at(a, m, m, b, t);
        const Pt d = cubic_at(a, m, m, b, std::min(1.0, t + 0.01)) -
                     cubic_at(a, m, m, b, std::max(0.0, t - 0.01));
        const double len = std::hypot(d.x, d.y);
        const double half = w / 2 * (t < TAPER ? 1 : 1 - 0.8 * (t - TAPER) / (1 - TAPER));
        const Pt n{-d.y / len * half, d.x / len * half};
        left.push_back(p + n);
        right.push_back(p - n);
    }
    auto side = [](cairo_t* cr, const std::vector<Pt>& pts) {
        move_to(cr, pts.front());
        for (const Pt& q : pts) line_to(cr, q);
    };
    const std::vector<std::string> layers = {"c2", "lineart"};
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
        cairo_pattern_t* fade = cairo_pattern_create_linear(fade_from.x, fade_from.y, b.x, b.y);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
    }
}

// Goggle straps run from the outer rim of each lens to the side of the head.
void goggle_straps(LayerSet& L, double lens_rx, double rim) {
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
    const double kv = std::min(1.0, (v + 0.4 * k1) / 4.4);
    switch (kind) {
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
            if (v % 3 == 1)
                part(
                    L, [=](cairo_t* cr) { star(cr, patch, 16, 7, 5); }, flat("c3", 2));
            if (v % 3 == 2)
                part(
                    L, [=](cairo_t* cr) { heart(cr, patch, 14); }, flat("c3", 2));
            return "eye patch";
        }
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
                const double turn = -0.4 + (v >= 2 ? 0.8 * i : 0) + 0.2 * kv;
                part(L,
                     [=](cairo_t* cr) {
                         cairo_save(cr);
                         cairo_translate(cr, 652, 440);
                         cairo_rotate(cr, turn + (v >= 2 && i ? M_PI / 2 : 0));
                         rounded_rect(cr, -26 - 4 * v, -9, 52 + 8 * v, 18, 8);
                         cairo_restore(cr);
                     },
                     {});
            }
            return "plaster";
        }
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
        case 9:
            lens_pair(
                L,
                [=](Pt e, double) {
                    return [=](cairo_t* cr) { heart(cr, {e.x, e.y + 2}, 34 + 4 * v); };
                },
                7 + 2 * (v % 2), 0.3);
            glasses_bridge(L, 560 - EYE_R.x - 30 - 3 * v);
            return "heart glasses";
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
                for (const Pt e : {EYE_R, EYE_L}) ellipse(cr, {e.x, e.y + 2}, 30, 20);
            };
            part(L, mask, {.even_odd = true});
            if (v % 2) {
                const Pt tip{700.0 + 6 * v, 330 - lift};
                feather(L, tip, tip + Pt{30, -70}, 14);
            }
            return "masquerade mask";
        }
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
        case 15: {
            const double r = 9 + 2.5 * v;
            const Pt c{NOSE.x, NOSE.y + 14 + r * 0.5};
            stroke_on(
                L, "lineart",
                [=](cairo_t* cr) { cairo_arc(cr, c.x, c.y - r, r, 0.1 * M_PI, 0.9 * M_PI); }, 7);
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
constexpr int FACE_KINDS = 17;

}  // namespace

void face_accessory(const Piece& p, LayerSet& L, Tags& t) {
    const int style = planned(p);
    const char* name =
        face_piece(L, style % FACE_KINDS, style / FACE_KINDS, vary01("face acc a", p.number, 2));
    t.insert(t.end(), {"face", name});
}

}  // namespace artgen::draw
