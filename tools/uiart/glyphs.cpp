// Limb glyphs of the pose editors' limb picker: one plain drawing per limb, each at the aspect
// of its card. Left-hand limbs are drawn as they lie on the picker's left (the right-hand
// cards mirror them); thighs and calves face the viewer, so either side shows them unmirrored.
#include <cmath>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"

namespace uiart {

namespace {

// The body is the highlight colour moved 35% of the way to white, so parts in the plain highlight
// colour read as lying behind or beyond it.
const Col BODY = mix(pal::HILITE, pal::WHITE, 0.35);
const Col SHADE = pal::HILITE;
constexpr double LINE = 7;

// Expects a finished path and uses it up. The fill keeps the path so the outline can follow the
// same edge; half of the line, 3.5 units, falls outside it, and shapes need that much room to the
// picture's border.
void body_fill(cairo_t* cr) {
    set(cr, BODY);
    cairo_fill_preserve(cr);
    stroke(cr, pal::INK, LINE);
}

// One set of coordinates serves both ears. For the right one, x becomes 164 - x, so the point at
// 120 lands on 44. The 164 is the picture's width and must change together with it.
void ear(cairo_t* cr, bool right) {
    cairo_save(cr);
    if (right) {
        cairo_translate(cr, 164, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 120, 34);
    cairo_curve_to(cr, 60, 10, 22, 50, 30, 94);
    cairo_curve_to(cr, 36, 132, 80, 150, 110, 132);
    cairo_curve_to(cr, 130, 118, 134, 60, 120, 34);
    cairo_close_path(cr);
    body_fill(cr);
    // The inner fold is an open curve that is stroked but not filled, and it is drawn before the
    // restore so that it mirrors with the ear.
    cairo_move_to(cr, 104, 56);
    cairo_curve_to(cr, 70, 46, 56, 80, 66, 104);
    cairo_curve_to(cr, 74, 118, 94, 116, 100, 104);
    stroke(cr, pal::SOFT, 7);
    cairo_restore(cr);
}

// The neck goes first, so that the head hides its top: the neck starts at y = 250 and the head
// reaches down to about 281.
void head(cairo_t* cr) {
    rrect(cr, 140, 250, 60, 70, 20);
    set(cr, SHADE);
    cairo_fill_preserve(cr);
    stroke(cr, pal::INK, LINE);
    oval(cr, 170, 156, 118, 125.08);
    body_fill(cr);
    // Cheeks only: the picker shows whose limb it is, not a face.
    circle(cr, 112, 196, 16);
    fill(cr, pal::PINK, 0.55);
    circle(cr, 228, 196, 16);
    fill(cr, pal::PINK, 0.55);
}

// The cut edge toward the body lies at x = 176, from y = 40 to 126; the upper arm hangs down on
// the left.
void shoulder(cairo_t* cr) {
    cairo_move_to(cr, 176, 40);
    cairo_curve_to(cr, 90, 30, 24, 90, 22, 170);
    cairo_line_to(cr, 24, 300);
    cairo_curve_to(cr, 24, 330, 86, 336, 96, 300);
    cairo_line_to(cr, 120, 190);
    cairo_curve_to(cr, 130, 150, 150, 130, 176, 126);
    cairo_close_path(cr);
    body_fill(cr);
}

// The neck is drawn first and runs down to y = 74, while the body starts at 58 and covers the
// join.
void torso(cairo_t* cr) {
    rrect(cr, 150, 14, 60, 60, 18);
    set(cr, SHADE);
    cairo_fill_preserve(cr);
    stroke(cr, pal::INK, LINE);
    // The outline is symmetric about x = 180, half the picture's width: each point on the left has
    // a partner whose x adds up with it to 360, such as 40 and 320 at the widest place. Move both
    // when changing one.
    cairo_move_to(cr, 180, 58);
    cairo_curve_to(cr, 110, 58, 44, 64, 40, 120);
    cairo_curve_to(cr, 36, 170, 80, 210, 96, 250);
    cairo_curve_to(cr, 104, 280, 90, 320, 96, 346);
    cairo_line_to(cr, 264, 346);
    cairo_curve_to(cr, 270, 320, 256, 280, 264, 250);
    cairo_curve_to(cr, 280, 210, 324, 170, 320, 120);
    cairo_curve_to(cr, 316, 64, 250, 58, 180, 58);
    cairo_close_path(cr);
    body_fill(cr);
    cairo_move_to(cr, 130, 220);
    cairo_curve_to(cr, 160, 236, 200, 236, 230, 220);
    stroke(cr, pal::SOFT, 6);
}

// Runs from the shoulder at the upper right to the wrist at the lower left; the short open curve
// halfway marks the elbow.
void arm(cairo_t* cr) {
    cairo_move_to(cr, 150, 24);
    cairo_curve_to(cr, 172, 30, 172, 60, 164, 90);
    cairo_line_to(cr, 92, 304);
    cairo_curve_to(cr, 84, 326, 36, 320, 40, 294);
    cairo_line_to(cr, 96, 60);
    cairo_curve_to(cr, 104, 28, 130, 18, 150, 24);
    cairo_close_path(cr);
    body_fill(cr);
    cairo_move_to(cr, 118, 168);
    cairo_curve_to(cr, 126, 176, 134, 178, 142, 176);
    stroke(cr, pal::SOFT, 6);
}

void hand(cairo_t* cr) {
    // Palm and fingers hanging down, the thumb toward the body on the right.
    cairo_move_to(cr, 60, 40);
    // From the wrist the outline goes down the right side, round the thumb, and then over four
    // fingertips from right to left before it climbs back. The gaps between fingers are narrow
    // notches, such as 122 to 112 at the tips closing to 118 and 88 at y = 240.
    cairo_line_to(cr, 130, 40);
    cairo_curve_to(cr, 140, 90, 150, 120, 168, 150);
    cairo_curve_to(cr, 180, 170, 160, 186, 144, 172);
    cairo_line_to(cr, 136, 166);
    cairo_curve_to(cr, 140, 210, 146, 250, 146, 280);
    cairo_curve_to(cr, 146, 300, 124, 300, 122, 280);
    cairo_line_to(cr, 118, 240);
    cairo_line_to(cr, 112, 296);
    cairo_curve_to(cr, 110, 316, 86, 316, 86, 296);
    cairo_line_to(cr, 88, 240);
    cairo_line_to(cr, 78, 286);
    cairo_curve_to(cr, 74, 304, 52, 300, 54, 282);
    cairo_line_to(cr, 62, 232);
    cairo_line_to(cr, 48, 262);
    cairo_curve_to(cr, 40, 278, 20, 270, 26, 252);
    cairo_curve_to(cr, 40, 190, 44, 120, 60, 40);
    cairo_close_path(cr);
    body_fill(cr);
}

// Symmetric about x = 95, half the picture's width of 190, which is what lets one drawing stand
// for both sides. Partner points add up to 190, such as 30 and 160 along the top.
void thigh(cairo_t* cr) {
    cairo_move_to(cr, 30, 30);
    cairo_curve_to(cr, 70, 14, 120, 14, 160, 30);
    cairo_curve_to(cr, 168, 120, 150, 200, 140, 266);
    cairo_curve_to(cr, 130, 286, 60, 286, 50, 266);
    cairo_curve_to(cr, 40, 200, 22, 120, 30, 30);
    cairo_close_path(cr);
    body_fill(cr);
}

// Leg and foot are both symmetric about x = 92, so partner points add up to 184.
void calf(cairo_t* cr) {
    cairo_move_to(cr, 44, 20);
    cairo_line_to(cr, 140, 20);
    cairo_curve_to(cr, 150, 90, 134, 160, 124, 212);
    cairo_line_to(cr, 60, 212);
    cairo_curve_to(cr, 50, 160, 34, 90, 44, 20);
    cairo_close_path(cr);
    body_fill(cr);
    // The foot seen from the front.
    cairo_move_to(cr, 56, 204);
    cairo_line_to(cr, 128, 204);
    cairo_curve_to(cr, 150, 220, 160, 250, 156, 270);
    cairo_curve_to(cr, 150, 288, 34, 288, 28, 270);
    cairo_curve_to(cr, 24, 250, 34, 220, 56, 204);
    cairo_close_path(cr);
    set(cr, SHADE);
    cairo_fill_preserve(cr);
    stroke(cr, pal::INK, LINE);
}

}  // namespace

// The sizes belong to the coordinates written into the drawings, so a new size needs new
// coordinates too.
void add_glyphs(std::vector<Picture>& out) {
    const std::string G = "Textures/mainui/uimenus/limbs/glyph/";
    out.push_back(pic(G + "bear.png", 164, 164, [](cairo_t* cr) { ear(cr, false); }));
    out.push_back(pic(G + "bearr.png", 164, 164, [](cairo_t* cr) { ear(cr, true); }));
    out.push_back(pic(G + "bhead.png", 340, 340, head));
    out.push_back(pic(G + "Bshoulder.png", 190, 350, shoulder));
    out.push_back(pic(G + "btorso.png", 360, 360, torso));
    out.push_back(pic(G + "barm.png", 184, 338, arm));
    out.push_back(pic(G + "bhand.png", 190, 334, hand));
    out.push_back(pic(G + "bthigh.png", 190, 300, thigh));
    out.push_back(pic(G + "bcalf.png", 184, 298, calf));
}

}  // namespace uiart
