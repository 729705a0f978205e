/*
 * Writes a set of standalone PNG pictures under an output folder: pattern tiles, an empty-slot
 * picture and the layers of a small portrait icon. Every picture goes through one helper, which
 * makes a clear canvas, hands it to a drawing callback, saves the result and frees it. Most shapes
 * are white so that their alpha carries the form, with line pictures in the LINE grey. Icon layers
 * share one 256 x 256 coordinate frame, and the shapes used by several layers are kept in shared
 * callbacks so that the pictures line up when stacked.
 */
#include "tools/artgen/extra_art.hpp"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.hpp"
#include "tools/artgen/draw_util.hpp"

namespace fs = std::filesystem;

namespace artgen {

namespace {

void save(cairo_surface_t* s, const fs::path& p) {
    // Folders that already exist are no error; a folder that cannot be made throws.
    fs::create_directories(p.parent_path());
    save_png(s, p);
}

// The callback runs before this returns, so callers may capture their locals by reference. It
// starts with opaque white and round caps and joins, and needs to set only what differs.
void picture(const fs::path& p, int w, int h, const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    grey(cr, 1.0);
    draw(cr);
    // The context goes first, so drawing is finished before the save; the surface lives on through
    // its own reference.
    cairo_destroy(cr);
    save(s, p);
    cairo_surface_destroy(s);
}

// Tileable 128 x 128 white-on-clear patterns; drawing at offsets of the tile size keeps edges
// continuous.
void pattern(cairo_t* cr, const std::string& id) {
    const double S = 128;
    // Repeats the motif at all nine offsets of -128, 0 and 128, so a part cut off at one edge
    // comes in at the opposite one. The copies build one path and the caller fills or strokes it
    // once, so overlaps do not add up their alpha.
    auto tiled = [&](const std::function<void(double, double)>& f) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) f(dx * S, dy * S);
    };
    // rfind with position 0 tests for a prefix, so the plain and bold ids share a branch. Four
    // stripes 32 apart fill 128 exactly and need no offset copies.
    if (id.rfind("stripes_h", 0) == 0) {
        const double w = id.ends_with("bold") ? 24 : 10;
        for (int i = 0; i < 4; ++i) cairo_rectangle(cr, 0, i * 32, S, w);
        cairo_fill(cr);
    } else if (id.rfind("stripes_v", 0) == 0) {
        const double w = id.ends_with("bold") ? 24 : 10;
        for (int i = 0; i < 4; ++i) cairo_rectangle(cr, i * 32, 0, w, S);
        cairo_fill(cr);
    } else if (id.rfind("stripes_diag", 0) == 0) {
        cairo_set_line_width(cr, id.ends_with("bold") ? 18 : 8);
        for (int i = -4; i <= 8; ++i) {
            cairo_move_to(cr, i * 32 - 10, -10);
            cairo_line_to(cr, i * 32 + S + 10, S + 10);
        }
        cairo_stroke(cr);
    } else if (id == "dots_small" || id == "dots_big" || id == "dots_grid") {
        const double r = id == "dots_big" ? 12 : 5;
        // Both counts are even, so the shift of every second row still alternates from one tile to
        // the next.
        const int n = id == "dots_big" ? 2 : 4;
        tiled([&](double ox, double oy) {
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Odd rows move by half a cell. For dots_big the last dot of row 1 lands at
                    // 1.5 * 64 + 32 = 128, right on the edge, and its other half comes from the
                    // copy one tile to the left.
                    const double sx = id == "dots_grid" ? 0 : (y % 2) * S / n / 2;
                    ellipse(cr, {ox + (x + 0.5) * S / n + sx, oy + (y + 0.5) * S / n}, r, r);
                }
        });
        cairo_fill(cr);
    } else if (id == "checker") {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if ((x + y) % 2 == 0) cairo_rectangle(cr, x * 32, y * 32, 32, 32);
        cairo_fill(cr);
    } else if (id == "gingham" || id == "plaid") {
        // All bands go into one half-clear fill, so the crossings are no denser than the bands.
        grey(cr, 1.0, 0.5);
        for (int i = 0; i < 2; ++i) {
            cairo_rectangle(cr, i * 64, 0, 28, S);
            cairo_rectangle(cr, 0, i * 64, S, 28);
        }
        cairo_fill(cr);
        if (id == "plaid") {
            grey(cr, 1.0);
            cairo_set_line_width(cr, 3);
            for (int i = 0; i < 2; ++i) {
                // 46 is the middle of the gap between bands, which runs from 28 to 64.
                cairo_move_to(cr, i * 64 + 46, 0);
                cairo_line_to(cr, i * 64 + 46, S);
                cairo_move_to(cr, 0, i * 64 + 46);
                cairo_line_to(cr, S, i * 64 + 46);
            }
            cairo_stroke(cr);
        }
    } else if (id == "zigzag" || id == "chevron" || id == "waves") {
        cairo_set_line_width(cr, id == "chevron" ? 12 : 7);
        for (int row = 0; row < 4; ++row) {
            const double y = row * 32 + 16;
            // Starts one step left of the tile and ends one step beyond it, so the caps stay
            // outside. A zigzag repeats every 32, so it stands at y + 10 at both x = 0 and x = 128
            // and joins up.
            cairo_move_to(cr, -16, y);
            for (int i = 0; i <= 9; ++i) {
                const double x = -16 + i * 16;
                if (id == "waves") {
                    cairo_curve_to(cr, x + 5, y - 10, x + 11, y - 10, x + 16, y);
                } else {
                    cairo_line_to(cr, x + 16, y + (i % 2 ? -10 : 10));
                }
            }
        }
        cairo_stroke(cr);
    } else if (id == "hearts" || id == "stars" || id == "flowers" || id == "leaves" ||
               id == "sparkle") {
        tiled([&](double ox, double oy) {
            for (int i = 0; i < 2; ++i) {
                // Motifs at (32, 32) and (96, 96) give staggered rows once the tile repeats.
                const Pt c{ox + 32 + i * 64, oy + 32 + i * 64};
                if (id == "hearts")
                    heart(cr, c, 16);
                else if (id == "stars")
                    star(cr, c, 18, 8, 5);
                else if (id == "sparkle")
                    star(cr, c, 16, 4, 4);
                else if (id == "leaves")
                    ellipse(cr, c, 18, 8, 0.7);
                else
                    for (int k = 0; k < 5; ++k)
                        ellipse(cr,
                                {c.x + 10 * std::cos(k * 1.2566), c.y + 10 * std::sin(k * 1.2566)},
                                7, 7);
            }
        });
        cairo_fill(cr);
    } else if (id == "camo" || id == "clouds") {
        // The alpha belongs to the one fill at the end, so blobs that overlap keep the same
        // density.
        grey(cr, 1.0, id == "camo" ? 0.6 : 0.8);
        tiled([&](double ox, double oy) {
            ellipse(cr, {ox + 30, oy + 40}, 28, 18, 0.4);
            ellipse(cr, {ox + 90, oy + 96}, 30, 20, -0.3);
            ellipse(cr, {ox + 100, oy + 24}, 18, 12);
        });
        cairo_fill(cr);
    } else if (id == "denim" || id == "metal") {
        grey(cr, 1.0, 0.35);
        cairo_set_line_width(cr, 2);
        for (int i = -8; i <= 16; ++i) {
            cairo_move_to(cr, i * 8, 0);
            cairo_line_to(cr, i * 8 + (id == "denim" ? S : 0), S);
        }
        cairo_stroke(cr);
    } else if (id == "grad_v" || id == "grad_h" || id == "grad_radial") {
        // The radial form ends at radius 90, about the distance from the middle to a corner (64 *
        // 1.414). Only alpha changes along these gradients, from clear to 0.9; the colour stays
        // white.
        cairo_pattern_t* g = id == "grad_radial"
                                 ? cairo_pattern_create_radial(64, 64, 0, 64, 64, 90)
                             : id == "grad_v" ? cairo_pattern_create_linear(0, 0, 0, S)
                                              : cairo_pattern_create_linear(0, 0, S, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.9);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else if (id == "scales" || id == "lace") {
        cairo_set_line_width(cr, id == "lace" ? 2.5 : 4);
        tiled([&](double ox, double oy) {
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    // Half circles of radius 16 stand 32 apart, so neighbours in a row touch. Odd
                    // rows move by 16, placing their arcs under the joins of the row above.
                    const double cx = ox + x * 32 + (y % 2) * 16, cy = oy + y * 32;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, cx, cy, 16, 0, M_PI);
                }
        });
        cairo_stroke(cr);
    } else if (id == "argyle") {
        grey(cr, 1.0, 0.6);
        // The corners lie on the middles of the tile's edges, so diamonds touch point to point
        // when the tile repeats.
        polygon(cr, {{64, 0}, {128, 64}, {64, 128}, {0, 64}});
        cairo_fill(cr);
    }
}

}  // namespace

void write_extra_art(const fs::path& out) {
    static const char* ids[] = {"stripes_h",      "stripes_h_bold", "stripes_v",
                                "stripes_v_bold", "stripes_diag",   "stripes_diag_bold",
                                "dots_small",     "dots_big",       "dots_grid",
                                "checker",        "gingham",        "plaid",
                                "zigzag",         "chevron",        "hearts",
                                "stars",          "flowers",        "leaves",
                                "camo",           "denim",          "metal",
                                "grad_v",         "grad_h",         "grad_radial",
                                "scales",         "lace",           "argyle",
                                "waves",          "clouds",         "sparkle"};
    // The id is both the file name and the key that pattern tests. An id without a branch there
    // would still be written, as a clear tile, so a new one has to be added in both places.
    for (const char* id : ids) {
        picture(out / "sprites" / "patterns" / (std::string(id) + ".png"), 128, 128,
                [&](cairo_t* cr) { pattern(cr, id); });
    }

    picture(out / "Textures" / "mainui" / "empty.png", 128, 128, [](cairo_t* cr) {
        grey(cr, 0.55, 0.8);
        cairo_set_line_width(cr, 6);
        // Round caps add 3 at each end of a dash, so 14 on and 10 off show as about 20 on and 4
        // off.
        cairo_set_dash(cr, (const double[]){14, 10}, 2, 0);
        rounded_rect(cr, 14, 14, 100, 100, 18);
        cairo_stroke(cr);
        // Without this reset the plus sign would be dashed as well.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_line_width(cr, 10);
        cairo_move_to(cr, 64, 40);
        cairo_line_to(cr, 64, 88);
        cairo_move_to(cr, 40, 64);
        cairo_line_to(cr, 88, 64);
        cairo_stroke(cr);
    });

    // The character icon: a flat portrait in one 256 x 256 frame, one picture per layer.
    const fs::path icon = out / "Textures" / "charicon";
    // Shared by the skin fill and its outline, so the two cannot drift apart.
    auto face = [](cairo_t* cr) { ellipse(cr, {128, 140}, 78, 74); };
    picture(icon / "Skin.png", 256, 256, [&](cairo_t* cr) {
        face(cr);
        // The neck is filled together with the face and runs past the bottom of the frame, where
        // it is cut off. The line picture strokes only the face, so no line crosses the neck.
        capsule(cr, {128, 200}, {128, 250}, 26, 30);
        cairo_fill(cr);
    });
    picture(icon / "SkinLine.png", 256, 256, [&](cairo_t* cr) {
        grey(cr, LINE);
        cairo_set_line_width(cr, 5);
        face(cr);
        cairo_stroke(cr);
    });
    for (int s : {-1, 1}) (void)s;
    // Places both eyes 34 either side of x = 128. The three fills nest inside each other, and dy
    // lowers the smaller ones: they span y 129 to 171, 138 to 168 and 147 to 163.
    auto eyes = [](cairo_t* cr, double rx, double ry, double dy) {
        for (int s : {-1, 1}) ellipse(cr, {128 + s * 34.0, 150 + dy}, rx, ry);
    };
    picture(icon / "EyeC1.png", 256, 256, [&](cairo_t* cr) {
        eyes(cr, 17, 21, 0);
        cairo_fill(cr);
    });
    picture(icon / "EyeC2.png", 256, 256, [&](cairo_t* cr) {
        eyes(cr, 12, 15, 3);
        cairo_fill(cr);
    });
    picture(icon / "EyeC3.png", 256, 256, [&](cairo_t* cr) {
        eyes(cr, 6, 8, 5);
        cairo_fill(cr);
    });
    picture(icon / "PupilLine.png", 256, 256, [&](cairo_t* cr) {
        grey(cr, LINE);
        cairo_set_line_width(cr, 2.5);
        // These are the numbers used for EyeC2, whose edge this line follows; change both
        // together.
        eyes(cr, 12, 15, 3);
        cairo_stroke(cr);
    });
    picture(icon / "Highlight.png", 256, 256, [&](cairo_t* cr) {
        // The offset of -5 is not mirrored, so both eyes catch the light on the same side.
        for (int s : {-1, 1}) ellipse(cr, {128 + s * 34.0 - 5, 143}, 4, 5);
        cairo_fill(cr);
    });
    picture(icon / "EyelashLine.png", 256, 256, [&](cairo_t* cr) {
        grey(cr, LINE);
        cairo_set_line_width(cr, 6);
        for (int s : {-1, 1}) {
            cairo_new_sub_path(cr);
            // With y pointing down, angles from 1.15 to 1.9 pi pass over the top of the eye. The
            // new sub-path before it keeps a line from joining the two lashes.
            cairo_arc(cr, 128 + s * 34.0, 152, 19, 1.15 * M_PI, 1.9 * M_PI);
        }
        cairo_stroke(cr);
    });
    picture(icon / "BrowLine.png", 256, 256, [&](cairo_t* cr) {
        grey(cr, LINE);
        cairo_set_line_width(cr, 5);
        for (int s : {-1, 1}) {
            // The outer ends are 4 higher than the inner ones, so the brows rise outward.
            cairo_move_to(cr, 128 + s * 22.0, 118);
            cairo_line_to(cr, 128 + s * 48.0, 114);
        }
        cairo_stroke(cr);
    });
    // Three hair designs: short bob, long hair, fringe with side tails.
    const std::vector<std::function<void(cairo_t*)>> hair = {[](cairo_t* cr) {
                                                                 smooth_closed(cr, {{128, 50},
                                                                                    {214, 96},
                                                                                    {214, 190},
                                                                                    {190, 160},
                                                                                    {128, 108},
                                                                                    {66, 160},
                                                                                    {42, 190},
                                                                                    {42, 96}});
                                                             },
                                                             [](cairo_t* cr) {
                                                                 smooth_closed(cr, {{128, 46},
                                                                                    {216, 100},
                                                                                    {226, 250},
                                                                                    {196, 240},
                                                                                    {190, 150},
                                                                                    {128, 104},
                                                                                    {66, 150},
                                                                                    {60, 240},
                                                                                    {30, 250},
                                                                                    {40, 100}});
                                                             },
                                                             [](cairo_t* cr) {
                                                                 smooth_closed(cr, {{128, 52},
                                                                                    {206, 88},
                                                                                    {230, 176},
                                                                                    {200, 150},
                                                                                    {170, 116},
                                                                                    {128, 126},
                                                                                    {86, 116},
                                                                                    {56, 150},
                                                                                    {26, 176},
                                                                                    {50, 88}});
                                                             }};
    const char* names[] = {"Hair", "Hair2", "Hair3"};
    // names and hair are matched by index and the bound is written out, so a new design needs an
    // entry in both lists and a higher bound. The same outline is filled, clipped to and stroked,
    // which keeps a design's three pictures aligned.
    for (int i = 0; i < 3; ++i) {
        picture(icon / (std::string(names[i]) + "C1.png"), 256, 256, [&](cairo_t* cr) {
            hair[i](cr);
            cairo_fill(cr);
        });
        picture(icon / (std::string(names[i]) + "C2.png"), 256, 256, [&](cairo_t* cr) {
            cairo_save(cr);
            hair[i](cr);
            // The sheen is an ellipse from y 40 to 80, which reaches above every crown; the clip
            // cuts off what lies outside the hair.
            cairo_clip(cr);
            cairo_new_path(cr);
            ellipse(cr, {128, 60}, 70, 20);
            grey(cr, 1.0, 0.9);
            cairo_fill(cr);
            cairo_restore(cr);
        });
        picture(icon / (std::string(names[i]) + "Line.png"), 256, 256, [&](cairo_t* cr) {
            grey(cr, LINE);
            cairo_set_line_width(cr, 5);
            hair[i](cr);
            cairo_stroke(cr);
        });
    }
    picture(icon / "NameBar.png", 256, 256, [](cairo_t* cr) {
        grey(cr, 1.0, 0.85);
        // Covers x 16 to 240 and y 206 to 246, centred across the frame near its bottom edge, and
        // is slightly see-through.
        rounded_rect(cr, 16, 206, 224, 40, 16);
        cairo_fill(cr);
    });
}

}  // namespace artgen
