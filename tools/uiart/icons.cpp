// Buttons and small icons.
#include <cmath>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"

namespace uiart {

namespace {

const std::string U = "Textures/mainui/uimenus/";

// A rounded tile under an icon, with a lower rim like the pill buttons.
void tile(cairo_t* cr, double w, double h, Col face, Col border) {
    // The corner radius follows the shorter side: a 160 by 160 tile gets 41.6.
    const double r = std::min(w, h) * 0.26;
    rrect(cr, 4, 8, w - 8, h - 10, r);
    fill(cr, pal::INK, 0.18);
    rrect(cr, 4, 4, w - 8, h - 10, r);
    fill(cr, border);
    // The face is inset by 5 on every side and its radius is 5 smaller, which keeps the border
    // equally wide round the corners.
    rrect(cr, 9, 9, w - 18, h - 20, r - 5);
    fill(cr, face);
}

// One sheet of a layer stack seen from above: a flattened rounded square.
void sheet(cairo_t* cr, double cx, double cy, double s, Col face, Col line) {
    // The points are turned by 45 degrees first and squashed to half height afterwards, which
    // makes a flat diamond. The restore comes before the painting: the path keeps its shape, but
    // the pen is no longer squashed, so the line is 5 wide all round.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.5);
    cairo_rotate(cr, M_PI / 4);
    rrect(cr, -s / 2, -s / 2, s, s, s * 0.16);
    cairo_restore(cr);
    fill_stroke(cr, face, line, 5);
}

// Draws both directions from one layout: the lit sheet is the top one or the bottom one, and the
// arrow beside the stack points the same way.
void layer_order(cairo_t* cr, bool to_top) {
    tile(cr, 259, 205, pal::CARD, pal::CARD_BORDER);
    const double cx = 104;
    // Goes from the lowest sheet at y = 138 up to the top one at 66, so that upper sheets overlap
    // those below.
    for (int i = 2; i >= 0; --i) {
        const bool lit = to_top ? i == 0 : i == 2;
        sheet(cr, cx, 66 + i * 36, 92, lit ? pal::ORANGE : pal::HILITE, pal::INK);
    }
    const double ax = 200, y0 = to_top ? 140 : 52, y1 = to_top ? 52 : 140;
    icon_stroke(cr, {{ax, y0}, {ax, y1}}, pal::INK, 12);
    // The sign turns the arrowhead round. Upward, the tip is at 52, its barbs end at 74 and the
    // stop bar lies beyond the tip at 40; downward these are 140, 118 and 152.
    const double d = to_top ? 1 : -1;
    icon_stroke(cr, {{ax - 22, y1 + 22 * d}, {ax, y1}, {ax + 22, y1 + 22 * d}}, pal::INK, 12);
    icon_stroke(cr, {{ax - 26, y1 - 12 * d}, {ax + 26, y1 - 12 * d}}, pal::ORANGE, 8);
}

// Layer n takes entry n - 1, so the table must have as many entries as there are colour layers.
const unsigned IMPORT_GREYS[] = {0xf2f2f2, 0xdcdcdc, 0xc8c8c8, 0xb4b4b4,
                                 0xa0a0a0, 0x8c8c8c, 0x787878, 0x646464};

// A layer's box: its grey swatch and a mark of the layer in the header (a pen line for the
// line art, one pip per colour number), and a drop well below for the picture.
void import_box(cairo_t* cr, int layer) {
    // These repeat the size given to the picture when it is added and must stay equal to it.
    const double w = 260, h = 300;
    card(cr, 6, 5, w - 12, h - 16, 28, pal::CARD, pal::CARD_BORDER, 5, 6, 3);
    rrect(cr, 18, 17, w - 36, 64, 18);
    fill(cr, pal::PAGE_FILL);
    // Layer 0 is the line art and has no entry in the table, so it must be sorted out before the
    // index is formed.
    const Col swatch = layer == 0 ? hex(0x808080) : hex(IMPORT_GREYS[layer - 1]);
    circle(cr, 52, 49, 20);
    fill_stroke(cr, swatch, pal::INK, 4);
    if (layer == 0) {
        cairo_move_to(cr, 92, 58);
        cairo_curve_to(cr, 120, 20, 140, 80, 168, 42);
        cairo_curve_to(cr, 180, 28, 196, 36, 212, 48);
        stroke(cr, pal::INK, 7);
    } else {
        // Pips in up to two rows of four.
        for (int i = 0; i < layer; ++i) {
            const int row = i / 4, col = i % 4;
            // Each row is centred on x = 152 by its own count. Layer 6 has four pips from x = 110
            // to 194 at y = 37 and two at 138 and 166 at y = 61. Up to four pips share one row at
            // y = 49, level with the swatch.
            const int in_row = std::min(4, layer - row * 4);
            const double x0 = 152 - (in_row - 1) * 14.0;
            circle(cr, x0 + col * 28, layer > 4 ? 37 + row * 24 : 49, 8.5);
            fill(cr, pal::ORANGE);
        }
    }
    rrect(cr, 24, 98, w - 48, 164, 20);
    fill(cr, pal::WHITE);
    // The fill used up the path, so the same box is built again for its dashed outline.
    rrect(cr, 24, 98, w - 48, 164, 20);
    const double dash[] = {12, 9};
    // The round caps set by the stroke helper add 2 to both ends of a dash, so 12 on and 9 off
    // shows as 16 and 5. The dash pattern stays in the context, so it is cleared afterwards to
    // keep later strokes solid.
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, pal::HILITE, 4);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// All measures are fractions of s, the frame's width, so the icon scales as a whole, line width
// included. The frame is centred on (cx, cy).
void picture_icon(cairo_t* cr, double cx, double cy, double s, Col c) {
    rrect(cr, cx - s * 0.5, cy - s * 0.38, s, s * 0.76, s * 0.14);
    stroke(cr, c, s * 0.09);
    cairo_move_to(cr, cx - s * 0.36, cy + s * 0.24);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.06);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.02);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.24);
    cairo_close_path(cr);
    fill(cr, c);
    circle(cr, cx + s * 0.2, cy - s * 0.16, s * 0.08);
    fill(cr, c);
}

void import_file(cairo_t* cr) {
    tile(cr, 160, 160, pal::ORANGE, pal::WHITE);
    picture_icon(cr, 74, 76, 76, pal::WHITE);
    // The small plus disc overlaps the picture's lower right corner and is drawn after it; its
    // white outline separates the two.
    circle(cr, 116, 112, 22);
    fill_stroke(cr, pal::CARD_BORDER, pal::WHITE, 4);
    plus_mark(cr, 116, 112, 26, pal::WHITE, 6);
}

void import_adjust(cairo_t* cr) {
    tile(cr, 160, 160, pal::CARD_BORDER, pal::WHITE);
    // Positions along the sliders as fractions of their length: with a track from 40 to 120, 0.3
    // puts the knob at x = 64 and 0.7 at 96.
    const double knob[] = {0.3, 0.7, 0.45};
    for (int i = 0; i < 3; ++i) {
        const double y = 50 + i * 28;
        icon_stroke(cr, {{40, y}, {120, y}}, pal::WHITE, 6);
        circle(cr, 40 + 80 * knob[i], y, 10);
        fill_stroke(cr, pal::ORANGE, pal::WHITE, 4);
    }
}

// Both states share one badge. Off, ring and face are both white, which leaves a plain disc for
// the soft circle.
void stage_dot(cairo_t* cr, bool on) {
    badge(cr, 24, 23, 21, 6, pal::WHITE, on ? pal::ORANGE : pal::WHITE);
    if (on) {
        spark(cr, 24, 23, 9);
        fill(cr, pal::WHITE);
    } else {
        circle(cr, 24, 23, 13);
        stroke(cr, pal::SOFT, 5);
    }
}

// The entry equal to page, 0 or 1, becomes a wide pill and the other one a small dot.
void page_toggle(cairo_t* cr, int page) {
    rrect(cr, 4, 8, 132, 68, 34);
    fill(cr, pal::INK, 0.18);
    rrect(cr, 4, 4, 132, 68, 34);
    fill_stroke(cr, pal::PAGE_FILL, pal::INK, 4);
    for (int i = 0; i < 2; ++i) {
        const double cx = 48 + i * 44;
        if (i == page) {
            rrect(cr, cx - 18, 26, 36, 24, 12);
            fill(cr, pal::ORANGE);
        } else {
            circle(cr, cx, 38, 9);
            fill(cr, pal::SOFT);
        }
    }
}

void padlock(cairo_t* cr, bool locked) {
    badge(cr, 60, 58, 54, 6, pal::CARD_BORDER, pal::CARD);
    // Opening the lock raises the arc by 14 but leaves the body where it is.
    const double lift = locked ? 0 : 14;
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from pi to two pi run over the top, from the left end to
    // the right end. The new sub-path keeps cairo from joining the arc to an earlier point.
    cairo_arc(cr, 60, 50 - lift, 18, M_PI, 2 * M_PI);
    // Locked, both legs reach y = 62, below the body's top edge at 56. Open, only the left leg
    // does, and the right end hangs free at y = 36. The body is painted afterwards and hides the
    // leg ends.
    if (locked) {
        cairo_line_to(cr, 78, 62);
        cairo_move_to(cr, 42, 50);
        cairo_line_to(cr, 42, 62);
    } else {
        cairo_move_to(cr, 42, 50 - lift);
        cairo_line_to(cr, 42, 60);
    }
    stroke(cr, pal::INK, 8);
    rrect(cr, 34, 56, 52, 40, 10);
    fill(cr, locked ? pal::INK : pal::ORANGE);
    circle(cr, 60, 73, 6);
    fill(cr, pal::WHITE);
    rrect(cr, 57, 74, 6, 12, 3);
    fill(cr, pal::WHITE);
}

void remove_button(cairo_t* cr) {
    badge(cr, 48, 46, 44, 7, pal::WHITE, pal::CORAL);
    cross_mark(cr, 48, 48, 42, pal::WHITE, 9);
}

void export_icon(cairo_t* cr) {
    tile(cr, 160, 160, pal::CARD_BORDER, pal::WHITE);
    // The tray is left open at the top, where the arrow rises out of it; stroking an unclosed path
    // keeps the gap.
    cairo_move_to(cr, 58, 70);
    cairo_line_to(cr, 44, 70);
    cairo_line_to(cr, 44, 120);
    cairo_line_to(cr, 116, 120);
    cairo_line_to(cr, 116, 70);
    cairo_line_to(cr, 102, 70);
    stroke(cr, pal::WHITE, 8);
    icon_stroke(cr, {{80, 96}, {80, 34}}, pal::WHITE, 8);
    icon_stroke(cr, {{62, 52}, {80, 34}, {98, 52}}, pal::WHITE, 8);
}

void copy_icon(cairo_t* cr) {
    tile(cr, 160, 160, pal::ORANGE, pal::WHITE);
    rrect(cr, 40, 38, 56, 66, 10);
    stroke(cr, pal::WHITE, 7);
    rrect(cr, 62, 58, 58, 68, 10);
    fill(cr, pal::ORANGE);
    rrect(cr, 62, 58, 58, 68, 10);
    fill(cr, pal::WHITE);
    check_mark(cr, 91, 93, 34, pal::ORANGE, 7);
}

// Ground shadows under a figure's feet: black, soft, different outlines.
void ground_shadow(cairo_t* cr, int kind) {
    struct Blob {
        double cx, cy, rx, ry, a;
    };
    std::vector<Blob> blobs;
    // Soft blobs fade out toward their edge; kind 4 turns this off and gets one flat tone with a
    // hard edge.
    bool soft = true;
    switch (kind) {
        case 1:
            blobs = {{200, 60, 170, 40, 0.45}};
            break;
        case 2:
            blobs = {{200, 60, 110, 30, 0.5}};
            break;
        case 3:
            blobs = {{200, 62, 190, 48, 0.35}};
            break;
        case 4:
            blobs = {{200, 60, 150, 34, 0.42}}, soft = false;
            break;
        case 5:
            blobs = {{140, 62, 80, 28, 0.45}, {260, 62, 80, 28, 0.45}};
            break;
        default:
            // The two ovals overlap, so the middle is darker than either alone: 1 - 0.78 * 0.75 =
            // 0.415.
            blobs = {{200, 60, 180, 44, 0.22}, {200, 60, 100, 24, 0.25}};
            break;
    }
    for (const auto& b : blobs) {
        oval(cr, b.cx, b.cy, b.rx, b.ry);
        if (soft) {
            // The gradient is defined on a unit circle and fitted to the oval by the matrix below,
            // since a radial gradient alone is round.
            cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, b.a);
            cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, b.a * 0.75);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
            cairo_matrix_t m;
            // A pattern matrix maps drawing coordinates to pattern coordinates, so it is the
            // inverse of placing the oval. The translation, though added second, acts first: for a
            // centre of 200 and a radius of 170, x = 370 becomes 170 and then 1, the transparent
            // rim.
            cairo_matrix_init_scale(&m, 1 / b.rx, 1 / b.ry);
            cairo_matrix_translate(&m, -b.cx, -b.cy);
            cairo_pattern_set_matrix(p, &m);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        } else {
            fill(cr, {0, 0, 0}, b.a);
        }
    }
}

void colour_button(cairo_t* cr) {
    badge(cr, 60, 58, 54, 6, pal::CARD_BORDER, pal::CARD);
    const Col dots[] = {pal::ORANGE,   pal::PINK,     pal::CARD_BORDER,
                        hex(0x66c2a5), hex(0xf7d154), hex(0x5fa8e8)};
    for (int i = 0; i < 6; ++i) {
        // Starts at the top and goes clockwise in steps of 60 degrees. Neighbouring centres are 27
        // apart, which equals the dot's diameter of 24 plus half an outline of 1.5 on both sides,
        // so the dots just touch; larger dots would overlap.
        const double a = -M_PI / 2 + i * M_PI / 3;
        circle(cr, 60 + std::cos(a) * 27, 58 + std::sin(a) * 27, 12);
        fill_stroke(cr, dots[i], pal::WHITE, 3);
    }
    circle(cr, 60, 58, 9);
    fill(cr, pal::INK);
}

}  // namespace

void add_icons(std::vector<Picture>& out) {
    out.push_back(
        pic(U + "adjustmenu/totop.png", 259, 205, [](cairo_t* cr) { layer_order(cr, true); }));
    out.push_back(
        pic(U + "adjustmenu/tobottom.png", 259, 205, [](cairo_t* cr) { layer_order(cr, false); }));
    out.push_back(pic(U + "import/imline.png", 260, 300, [](cairo_t* cr) { import_box(cr, 0); }));
    // The first colour's file name is spelt imco1 and the others start with imcol, so it cannot
    // join the loop.
    out.push_back(pic(U + "import/imco1.png", 260, 300, [](cairo_t* cr) { import_box(cr, 1); }));
    // The number is captured by value, because the drawing runs after the loop has ended.
    for (int n = 2; n <= 8; ++n)
        out.push_back(pic(U + "import/imcol" + std::to_string(n) + ".png", 260, 300,
                          [n](cairo_t* cr) { import_box(cr, n); }));
    out.push_back(pic(U + "import/importfile.png", 160, 160, import_file));
    out.push_back(pic(U + "import/imadjust.png", 160, 160, import_adjust));
    out.push_back(pic(U + "studio/soff.png", 48, 48, [](cairo_t* cr) { stage_dot(cr, false); }));
    out.push_back(pic(U + "studio/son.png", 48, 48, [](cairo_t* cr) { stage_dot(cr, true); }));
    out.push_back(pic(U + "studio/spage1.png", 140, 80, [](cairo_t* cr) { page_toggle(cr, 0); }));
    out.push_back(pic(U + "studio/spage2.png", 140, 80, [](cairo_t* cr) { page_toggle(cr, 1); }));
    out.push_back(pic(U + "studio/slock.png", 120, 120, [](cairo_t* cr) { padlock(cr, true); }));
    out.push_back(pic(U + "studio/sunlock.png", 120, 120, [](cairo_t* cr) { padlock(cr, false); }));
    out.push_back(pic(U + "asxbut.png", 96, 96, remove_button));
    out.push_back(pic(U + "export.png", 160, 160, export_icon));
    out.push_back(pic(U + "Copy.png", 160, 160, copy_icon));
    // Number 6 has no case of its own in the drawing and takes the default branch. The shadows are
    // pure black with varying cover, so grey and alpha hold them fully.
    for (int n = 1; n <= 6; ++n)
        out.push_back(pic(
            U + "shadow" + std::to_string(n) + ".png", 400, 120,
            [n](cairo_t* cr) { ground_shadow(cr, n); }, Store::GreyAlpha));
    out.push_back(pic("Textures/mainui/colourbtn.png", 120, 120, colour_button));
}

}  // namespace uiart
