// Skin accessories: marks and small tattoos on the skin, each kind its own design, dealt out over
// the list so that neighbours differ; within a kind the entry's turn changes its build. Both
// sides' records of a number draw the same mark.
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tools/artgen/drawers.hpp"
#include "tools/artgen/ornaments.hpp"

namespace artgen::draw {

namespace {

// A mark at c turned by ang; v is the entry's turn within its kind.
struct Mark {
    // Held by reference, so the layers must outlive the mark. The drawers' lambdas capture m with
    // [=], which copies the Mark itself while L still refers to the caller's layers.
    LayerSet& L;
    Pt c;
    double ang, sz, k1;
    int v, n;
    // Only the point is turned, not a shape placed there. Shapes with a direction of their own
    // need ang passed as well, as the butterfly's wings do; hearts, which get no angle, keep
    // upright while their positions turn.
    Pt at(Pt q) const {  // a point of the mark, turned about its centre
        const double ca = std::cos(ang), sa = std::sin(ang);
        return Pt{c.x + q.x * ca - q.y * sa, c.y + q.x * sa + q.y * ca};
    }
    // A flat ink shape of the mark, outlined thinly.
    void ink(const PathFn& f, const std::string& layer = "c1") const {
        part(L, f, {.fill_layer = layer, .fill = FILL, .shade_layer = "", .line_w = 2.5});
    }
    // An inked line of the design.
    void line(const PathFn& f, double w = 3) const { stroke_on(L, "lineart", f, w); }
};

void freckles(const Mark& m) {
    // Dots of the line colour, dense enough to read as freckles when small.
    const int dots = 5 + 3 * m.v;
    const PathFn marks = [=](cairo_t* cr) {
        for (int i = 0; i < dots; ++i) {
            // Each dot turns 2.4 radians on from the last and moves 3.2 further out, which
            // scatters them evenly without visible rows. The y part is cut to 0.6 to make the
            // patch wider than tall.
            const double a = i * 2.4, r = 5 + i * 3.2;
            // The key n * 17 + i gives each dot its own size. Up to v = 4 there are at most 17
            // dots, so the keys of neighbouring numbers do not overlap.
            const double d = 3.5 + 1.5 * vary01("freckle", m.n * 17 + i, 7);
            ellipse(cr, m.at({r * std::cos(a), r * std::sin(a) * 0.6}), d, d);
        }
    };
    // The same path is filled on both layers, so the colour and the line-coloured tint cover
    // exactly the same dots.
    fill_on(m.L, "c1", marks);
    fill_on(m.L, "lineart", marks, LINE, 0.55);
}

void scar(const Mark& m) {
    const double len = m.sz * (1 + 0.3 * m.v);
    m.line(
        [=](cairo_t* cr) {
            move_to(cr, m.at({-len * 1.4, 0}));
            line_to(cr, m.at({len * 1.4, 0}));
            const int stitches = 2 + m.v;
            for (int i = 0; i < stitches; ++i) {
                // Stitches sit in the middle of equal shares of the span from -len to len: two
                // fall at -0.5 and 0.5 of len. The cut itself runs on to 1.4 len, so its ends stay
                // bare.
                const double x = -len + 2 * len * (i + 0.5) / stitches;
                move_to(cr, m.at({x - 2, -6}));
                line_to(cr, m.at({x + 2, 6}));
            }
        },
        2.5);
}

void hearts(const Mark& m) {
    const int count = 1 + m.v % 3;
    for (int i = 0; i < count; ++i) {
        // Hearts shrink to three quarters and then half of the first, each one further right and
        // up. From v = 3 the same counts return as outlines, so v = 4 gives two open hearts.
        const double s = m.sz * (1 - 0.25 * i);
        const Pt q = m.at({i * m.sz * 1.4, -i * m.sz * 0.6});
        if (m.v >= 3)
            m.line([=](cairo_t* cr) { heart(cr, q, s); }, 3);
        else
            m.ink([=](cairo_t* cr) { heart(cr, q, s); });
    }
}

void star_mark(const Mark& m) {
    const int points = 4 + m.v;
    // More points come with a fatter core: v = 0 has 4 points and an inner radius of 0.3 of the
    // outer, v = 3 has 7 and 0.48.
    m.ink([=](cairo_t* cr) { star(cr, m.c, m.sz, m.sz * (0.3 + 0.06 * m.v), points, m.ang); });
}

void moon(const Mark& m) {
    // The cutting circle moves further out as bite grows, so it removes less and later turns give
    // a thicker moon.
    const double bite = 0.5 + 0.08 * m.v;
    m.ink([=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // The outer arc leaves a gap of 1.2 radians facing ang. The smaller circle, shifted
        // towards that gap, is then traced backwards so that the path returns along the hollow
        // side; cairo joins the arcs with short lines at the horns.
        cairo_arc(cr, m.c.x, m.c.y, m.sz, m.ang + 0.6, m.ang + 2 * M_PI - 0.6);
        cairo_arc_negative(cr, m.c.x + std::cos(m.ang) * m.sz * bite,
                           m.c.y + std::sin(m.ang) * m.sz * bite, m.sz * 0.8,
                           m.ang + 2 * M_PI - 0.9, m.ang + 0.9);
        cairo_close_path(cr);
    });
    if (m.v % 2)
        fill_on(m.L, "c2", [=](cairo_t* cr) { star(cr, m.at({m.sz * 1.4, -m.sz}), 6, 2.5, 4); });
}

void flower_mark(const Mark& m) {
    bloom(m.L, m.c, m.sz * 1.1, 4 + m.v);
}

void plaster(const Mark& m) {
    // Odd turns lay a second strip at a right angle over the first, making a cross.
    for (int i = 0; i < 1 + m.v % 2; ++i) {
        const double turn = m.ang + i * M_PI / 2;
        const double w = m.sz * (1.3 + 0.2 * m.v);
        m.ink([=](cairo_t* cr) {
            // The strip is built around the origin and turned by the matrix, since rounded_rect
            // takes no angle. Restoring resets the matrix but keeps the path, because cairo does
            // not save the path with its state.
            cairo_save(cr);
            cairo_translate(cr, m.c.x, m.c.y);
            cairo_rotate(cr, turn);
            rounded_rect(cr, -w * 1.2, -m.sz * 0.45, w * 2.4, m.sz * 0.9, m.sz * 0.4);
            cairo_restore(cr);
        });
    }
    // The square pad comes after the strips, so it lies over the point where they cross.
    fill_on(m.L, "c2", [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, m.c.x, m.c.y);
        cairo_rotate(cr, m.ang);
        cairo_rectangle(cr, -m.sz * 0.4, -m.sz * 0.4, m.sz * 0.8, m.sz * 0.8);
        cairo_restore(cr);
    });
}

void mole(const Mark& m) {
    // A beauty mark solid in the line colour so it reads when small, with smaller ones on some; a
    // glint of the fill colour shows through near its top.
    const double r = 9 + 4 * m.k1;
    const int count = 1 + m.v % 3;
    const PathFn marks = [=](cairo_t* cr) {
        for (int i = 0; i < count; ++i) {
            const double k = 1 - 0.3 * i;
            // Both offsets are multiplied by i, so the first and largest mole sits exactly on the
            // mark's centre. The others are 0.7 and 0.4 of its size and drop lower as v rises.
            ellipse(cr, m.at({r * 2.8 * i, r * (1.3 + 0.5 * m.v) * i}), r * k, r * 0.92 * k);
        }
    };
    fill_on(m.L, "c1", marks);
    fill_on(m.L, "lineart", marks, LINE);
    // The glint erases part of the line layer, so it has to follow the fill above. CLEAR must stay
    // between save and restore, or later drawing on this context would erase too. The offset is
    // not turned by ang, which keeps the glint at the upper left.
    cairo_t* ln = m.L.layer("lineart");
    cairo_save(ln);
    cairo_new_path(ln);
    ellipse(ln, m.c + Pt{-r * 0.36, -r * 0.38}, r * 0.3, r * 0.2, -0.6);
    cairo_set_operator(ln, CAIRO_OPERATOR_CLEAR);
    cairo_fill(ln);
    cairo_restore(ln);
}

void stripes(const Mark& m) {
    const int lines = 2 + m.v;
    fill_on(
        m.L, "c1",
        [=](cairo_t* cr) {
            for (int i = 0; i < lines; ++i) {
                // Stripes are 9 apart whatever the mark's size. Each is a sliver 5 thick in the
                // middle that tapers to a point at both ends, which leaves about 4 clear between
                // them.
                const double y = (i - lines / 2.0) * 9;
                polygon(cr, {m.at({-m.sz * 1.3, y}), m.at({0, y + 4}), m.at({m.sz * 1.3, y + 3}),
                             m.at({0, y - 1})});
            }
        },
        0.35);
}

void gem(const Mark& m) {
    // Gems are drawn a size up: the smallest would otherwise shrink to a dot.
    const double g = m.sz * 1.3;
    m.ink(
        [=](cairo_t* cr) {
            // Odd turns cut a five-sided stone. Even ones give a diamond whose half-width grows
            // from 0.5 g at v = 0 to 0.9 g at v = 4.
            if (m.v % 2)
                polygon(cr, {m.at({0, -g}), m.at({g * 0.7, -g * 0.3}), m.at({g * 0.45, g * 0.8}),
                             m.at({-g * 0.45, g * 0.8}), m.at({-g * 0.7, -g * 0.3})});
            else
                polygon(cr, {m.at({0, -g}), m.at({g * (0.5 + 0.1 * m.v), 0}), m.at({0, g}),
                             m.at({-g * (0.5 + 0.1 * m.v), 0})});
        },
        "c2");
    fill_on(m.L, "c3", [=](cairo_t* cr) { star(cr, m.at({g * 0.8, -g * 0.8}), 6, 2, 4); });
}

void butterfly(const Mark& m) {
    const double s = m.sz * (0.9 + 0.1 * m.v);
    // One pass for each side: q mirrors the wings' places and their tilt. The tilt is added to
    // m.ang because at() moves only their centres.
    for (int q : {-1, 1}) {
        m.ink([=](cairo_t* cr) {
            ellipse(cr, m.at({q * s * 0.85, -s * 0.5}), s * 0.62, s * (0.42 + 0.05 * m.v),
                    m.ang - q * 0.6);
        });
        m.ink(
            [=](cairo_t* cr) {
                ellipse(cr, m.at({q * s * 0.6, s * 0.5}), s * 0.38, s * 0.3, m.ang + q * 0.6);
            },
            "c2");
    }
    // The body is painted after both pairs of wings so that it covers their inner ends.
    m.ink(
        [=](cairo_t* cr) {
            capsule(cr, m.at({0, -s * 0.75}), m.at({0, s * 0.8}), s * 0.14, s * 0.1);
        },
        "c2");
}

// Smaller pads leading off from a print.
void paw_trail(const Mark& m) {
    // The loop gives one pad at v = 2 and two at v = 3, and does not run at all for lower turns.
    // Starting from 1 keeps the trail clear of the print itself.
    for (int i = 1; i <= m.v - 1; ++i) {
        const Pt q = m.at({m.sz * 1.6 * i, -m.sz * 1.4 * i});
        m.ink([=](cairo_t* cr) { ellipse(cr, q, m.sz * 0.4, m.sz * 0.32); });
    }
}

void paw(const Mark& m) {
    const double s = m.sz;
    m.ink([=](cairo_t* cr) {
        ellipse(cr, m.at({0, s * 0.35}), s * 0.65, s * 0.5);
        const int toes = 3 + m.v % 2;
        for (int i = 0; i < toes; ++i) {
            // Toes fan from 1.2 pi to 1.8 pi above the pad; three stand at 1.2, 1.5 and 1.8 pi.
            // There are always three or four, so toes - 1 is never zero.
            const double a = M_PI * (1.2 + 0.6 * i / (toes - 1));
            ellipse(cr, m.at({s * 0.95 * std::cos(a), s * 0.2 + s * 0.95 * std::sin(a)}), s * 0.24,
                    s * 0.3);
        }
    });
    if (m.v >= 2) paw_trail(m);
}

void lightning(const Mark& m) {
    const double s = m.sz * (1 + 0.15 * m.v);
    m.ink([=](cairo_t* cr) {
        // The corners go down the right side to the tip at the bottom, then back up the left. Keep
        // that order when moving a point, or the outline crosses itself.
        polygon(cr, {m.at({-s * 0.2, -s * 1.4}), m.at({s * 0.5, -s * 1.4}), m.at({0, -s * 0.1}),
                     m.at({s * 0.55, -s * 0.1}), m.at({-s * 0.4, s * 1.5}), m.at({0, s * 0.2}),
                     m.at({-s * 0.6, s * 0.2})});
    });
}

void note(const Mark& m) {
    const double s = m.sz;
    const int heads = 1 + m.v % 2;
    m.ink([=](cairo_t* cr) {
        for (int i = 0; i < heads; ++i)
            ellipse(cr, m.at({i * s * 1.1, s * 0.8 - i * s * 0.25}), s * 0.42, s * 0.3,
                    m.ang - 0.4);
    });
    m.line(
        [=](cairo_t* cr) {
            for (int i = 0; i < heads; ++i) {
                // Stems begin near the right edge of each head. The second note is 1.1 s to the
                // right and 0.25 s higher, the same step as its head above.
                move_to(cr, m.at({i * s * 1.1 + s * 0.36, s * 0.7 - i * s * 0.25}));
                line_to(cr, m.at({i * s * 1.1 + s * 0.36, -s * (0.9 + 0.15 * m.v) - i * s * 0.25}));
            }
            if (heads == 2) {
                move_to(cr, m.at({s * 0.36, -s * (0.9 + 0.15 * m.v)}));
                // The beam must end on the second stem's top, and its numbers come from the
                // stem's: 1.1 + 0.36 = 1.46 across and 0.9 + 0.25 = 1.15 up. Change them together.
                line_to(cr, m.at({s * 1.46, -s * (1.15 + 0.15 * m.v)}));
            }
        },
        3);
}

void anchor(const Mark& m) {
    const double s = m.sz * (1 + 0.12 * m.v);
    m.line(
        [=](cairo_t* cr) {
            move_to(cr, m.at({0, -s * 1.1}));
            line_to(cr, m.at({0, s * 1.1}));
            move_to(cr, m.at({-s * 0.5, -s * 0.6}));
            line_to(cr, m.at({s * 0.5, -s * 0.6}));
            // Without a new sub-path cairo would draw a line from the crossbar's end to the start
            // of the arc.
            cairo_new_sub_path(cr);
            const Pt o = m.at({0, s * 0.2});
            // cairo_arc takes plain angles, so m.ang is added by hand to turn the arms with the
            // shank. The arc's lowest point is 0.2 + 0.9 = 1.1 s, right at the shank's foot.
            cairo_arc(cr, o.x, o.y, s * 0.9, m.ang + 0.15 * M_PI, m.ang + 0.85 * M_PI);
        },
        4);
    m.line([=](cairo_t* cr) { ellipse(cr, m.at({0, -s * 1.3}), s * 0.22, s * 0.22); }, 3);
}

void arrow(const Mark& m) {
    const double s = m.sz * (1.2 + 0.15 * m.v);
    m.line(
        [=](cairo_t* cr) {
            move_to(cr, m.at({-s * 1.4, 0}));
            line_to(cr, m.at({s * 1.3, 0}));
            move_to(cr, m.at({s * 0.9, -s * 0.4}));
            line_to(cr, m.at({s * 1.4, 0}));
            line_to(cr, m.at({s * 0.9, s * 0.4}));
            for (int i = 0; i < 1 + m.v % 3; ++i) {
                // One to three pairs of barbs start near the tail, each 0.3 s further up the shaft
                // and sloping back from it.
                const double x = -s * 1.3 + i * s * 0.3;
                move_to(cr, m.at({x, 0}));
                line_to(cr, m.at({x - s * 0.25, -s * 0.35}));
                move_to(cr, m.at({x, 0}));
                line_to(cr, m.at({x - s * 0.25, s * 0.35}));
            }
        },
        3);
}

void spiral(const Mark& m) {
    const double turns = 1.5 + 0.5 * m.v;
    m.line(
        [=](cairo_t* cr) {
            const int steps = 60;
            for (int i = 0; i <= steps; ++i) {
                // The radius grows evenly with t while the angle makes all its turns, so the coils
                // are equally spaced. Sixty steps suit these turn counts: at v = 5 there are four
                // turns, or 15 segments for each. The cast keeps i / steps from rounding down to
                // 0.
                const double t = double(i) / steps, a = m.ang + t * turns * 2 * M_PI,
                             r = m.sz * 1.3 * t;
                const Pt q{m.c.x + r * std::cos(a), m.c.y + r * std::sin(a)};
                if (i == 0)
                    move_to(cr, q);
                else
                    line_to(cr, q);
            }
        },
        3);
}

void sun(const Mark& m) {
    // The count is always even, so long and short rays still alternate where the last meets the
    // first.
    const int rays = 6 + 2 * m.v;
    m.ink([=](cairo_t* cr) { ellipse(cr, m.c, m.sz * 0.6, m.sz * 0.6); });
    m.line(
        [=](cairo_t* cr) {
            for (int i = 0; i < rays; ++i) {
                const double a = m.ang + i * 2 * M_PI / rays;
                move_to(cr, m.c + Pt{std::cos(a), std::sin(a)} * (m.sz * 0.85));
                line_to(cr, m.c + Pt{std::cos(a), std::sin(a)} * (m.sz * (1.35 + 0.1 * (i % 2))));
            }
        },
        3);
}

void sparkle(const Mark& m) {
    const int count = 1 + m.v % 3;
    for (int i = 0; i < count; ++i) {
        const double s = m.sz * (1.3 - 0.35 * i);
        // The second sparkle goes above the first and the third below, each further out. Only 0.3
        // of the mark's turn reaches the stars, so they stay nearly upright.
        const Pt q = m.at({i * m.sz * 1.5, (i % 2 ? -1 : 1) * i * m.sz * 0.7});
        m.ink([=](cairo_t* cr) { star(cr, q, s, s * 0.22, 4, m.ang * 0.3); });
    }
}

void feather_mark(const Mark& m) {
    const double s = m.sz * (1.6 + 0.2 * m.v);
    // Both ends go through at(), so the feather needs no angle of its own.
    feather(m.L, m.at({-s * 0.2, s}), m.at({s * 0.3, -s}), s * (0.3 + 0.04 * m.v));
}

void constellation(const Mark& m) {
    const int stars = 3 + m.v;
    std::vector<Pt> pts;
    for (int i = 0; i < stars; ++i) {
        // Stars wind outwards, 2.1 radians and 0.35 sz at a time, and k1 turns the whole figure.
        // The points are worked out once so that the line and the stars use the same places.
        const double a = i * 2.1 + m.k1, r = m.sz * (0.5 + 0.35 * i);
        pts.push_back(m.at({r * std::cos(a), r * std::sin(a) * 0.8}));
    }
    m.line(
        [=](cairo_t* cr) {
            // There are always at least three points, so pts[0] exists. The line goes first and
            // the stars are inked over its corners.
            move_to(cr, pts[0]);
            for (const Pt& q : pts) line_to(cr, q);
        },
        1.6);
    m.ink([=](cairo_t* cr) {
        for (size_t i = 0; i < pts.size(); ++i) star(cr, pts[i], i % 2 ? 5 : 7, 2.2, 4);
    });
}

void snowflake(const Mark& m) {
    const int arms = 6;
    const double s = m.sz * 1.2;
    m.line(
        [=](cairo_t* cr) {
            for (int i = 0; i < arms; ++i) {
                const double a = m.ang + i * M_PI / 3;
                // d points along the arm and nrm across it. As ang is already in d, points are
                // built from m.c directly; passing them through at() would turn them twice.
                const Pt d{std::cos(a), std::sin(a)}, nrm{-d.y, d.x};
                move_to(cr, m.c);
                line_to(cr, m.c + d * s);
                for (int b = 0; b < 1 + m.v % 3; ++b) {
                    // One to three barbs branch at 0.45, 0.65 and 0.85 of the arm. Their tips
                    // reach 0.15 s further, so the outermost ends level with the arm's tip.
                    const Pt base = m.c + d * (s * (0.45 + 0.2 * b));
                    move_to(cr, base + nrm * (s * 0.22) + d * (s * 0.15));
                    line_to(cr, base);
                    line_to(cr, base - nrm * (s * 0.22) + d * (s * 0.15));
                }
            }
        },
        2.6);
}

}  // namespace

void skin_accessory(const Piece& p, Pt c, LayerSet& L, Tags& t) {
    using Draw = void (*)(const Mark&);
    struct Kind {
        const char* name;
        Draw draw;
        // This affects only the tag written at the end; the drawing is the same either way.
        bool ink;  // a tattoo rather than a mark on the skin
    };
    static const Kind kinds[] = {{"freckles", freckles, false},
                                 {"scar", scar, false},
                                 {"heart", hearts, true},
                                 {"star", star_mark, true},
                                 {"moon", moon, true},
                                 {"flower", flower_mark, true},
                                 {"plaster", plaster, false},
                                 {"mole", mole, false},
                                 {"stripes", stripes, true},
                                 {"gem", gem, false},
                                 {"butterfly", butterfly, true},
                                 {"paw print", paw, true},
                                 {"lightning", lightning, true},
                                 {"music note", note, true},
                                 {"anchor", anchor, true},
                                 {"arrow", arrow, true},
                                 {"spiral", spiral, true},
                                 {"sun", sun, true},
                                 {"sparkle", sparkle, true},
                                 {"feather", feather_mark, true},
                                 {"constellation", constellation, true},
                                 {"snowflake", snowflake, true}};
    constexpr int KINDS = std::size(kinds);
    const int style = planned(p);
    // With 22 kinds, style 47 gives index 3, a star, and a turn of 2, so it has six points. The
    // style must not be negative. Adding or moving a row changes which kind a style gets.
    const Kind& kind = kinds[style % KINDS];
    const int n = p.number;
    // Subtracting 0.5 centres the turn on zero, so marks can lean either way; a value of 0.75
    // gives 0.4 radians.
    const double k1 = vary01("skin a", n, 5), ang = (vary01("skin b", n, 6) - 0.5) * 1.6;
    // The values follow the order of Mark's fields. Several are doubles side by side, so swapping
    // ang, size and k1 would compile without complaint. The size comes from k1 as well: 14 when k1
    // is 0.5.
    const Mark m{L, c, ang, 10 + 8 * k1, k1, style / KINDS, n};
    kind.draw(m);
    t.insert(t.end(), {"skin", kind.name, kind.ink ? "tattoo" : "mark"});
}

}  // namespace artgen::draw
