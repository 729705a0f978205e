// The lettered logos and the art around them: studio wordmark, title and credits art, and the
// main menu's banner pictures.
#include <cmath>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"
#include "tools/uiart/scenery.hpp"

namespace uiart {

namespace {

// Centre of the title art's logo block and the width of the calm column beneath it.
constexpr double LOGO_X = 0.1675 * 1920;
// The column runs from x 43.1 to 600.1, centred on LOGO_X at 321.6.
constexpr double BLOCK_W = 557;

// Letters sized so the line is `width` wide, with their path left current.
double fitted_text(cairo_t* cr, Lettering& font, const std::string& text, double cx,
                   double baseline, double width, double spacing_ratio = 0) {
    // The text is laid out once at size 100 just to measure it, then again at the scaled size.
    // Spacing is a ratio of the size, so the whole width grows in proportion: a probe of 250 for a
    // wanted 860 gives size 344.
    const double probe = 100;
    const double w = font.path(cr, text, cx, baseline, probe, probe * spacing_ratio);
    // Drops the probe's outline, which would otherwise be painted along with the final letters.
    cairo_new_path(cr);
    // With nothing measured the probe size stands, which avoids a division by zero.
    const double size = w > 0 ? probe * width / w : probe;
    font.path(cr, text, cx, baseline, size, size * spacing_ratio);
    return size;
}

// The studio's wordmark: its name on two lines, the second big, so it reads both in the
// intro and at the foot of the credits, where it is only 92 units high.
void studio_logo(cairo_t* cr, const Fonts& fonts) {
    Lettering font(fonts.logo);
    const double w = 1000;
    auto letters = [&](const std::string& text, double baseline, double width, double spacing,
                       Col c, double rim) {
        fitted_text(cr, font, text, w / 2, baseline, width, spacing);
        // Stroking clears the path, so a copy brings it back for the fill. The rim goes first
        // because a stroke straddles the outline: the fill then covers its inner half, and a rim
        // of 18 shows as 9 around the letters.
        cairo_path_t* path = cairo_copy_path(cr);
        stroke(cr, pal::WHITE, rim);
        cairo_append_path(cr, path);
        fill(cr, c);
        cairo_path_destroy(path);
    };
    letters("STUDIO", 112, 420, 0.3, pal::CARD_BORDER, 12);
    // An orange swoosh under the name, sparks at both ends.
    cairo_move_to(cr, 110, 318);
    cairo_curve_to(cr, 370, 344, 630, 344, 890, 312);
    stroke(cr, pal::ORANGE, 16);
    letters("VELKORA", 290, 860, 0.04, pal::INK, 18);
    // The sparks mirror each other about the middle at x 500: 150 with 850, 214 with 786.
    spark(cr, 150, 78, 34);
    fill(cr, pal::ORANGE);
    spark(cr, 850, 78, 34);
    fill(cr, pal::ORANGE);
    spark(cr, 214, 120, 14);
    fill(cr, pal::SOFT);
    spark(cr, 786, 120, 14);
    fill(cr, pal::PINK);
}

// The game's logo: chunky orange letters in a navy rim with a soft drop, the name's two
// halves on two lines so the letters stay big inside the narrow logo block.
void logo_word(cairo_t* cr, Lettering& font, const std::string& word, double cx, double baseline,
               double size) {
    // One outline is copied and replayed for the drop, the rim, the fill and the glint, painted
    // from back to front. At size 200 the drop lies 14 lower and the rim shows 15 beyond the
    // letters.
    font.path(cr, word, cx, baseline, size, size * 0.02);
    cairo_path_t* letters = cairo_copy_path(cr);
    // Without this the unshifted outline would be stroked together with the shifted one.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, size * 0.07);
    // The copy holds user-space coordinates, so appending it under the translation moves it down.
    cairo_append_path(cr, letters);
    stroke(cr, pal::INK, size * 0.2, 0.3);
    cairo_restore(cr);
    cairo_append_path(cr, letters);
    stroke(cr, pal::INK, size * 0.15);
    cairo_append_path(cr, letters);
    fill_linear(
        cr, 0, baseline - size * 0.75, 0, baseline,
        {{0, pal::ORANGE_HOVER}, {0.6, pal::ORANGE}, {1, mix(pal::ORANGE, pal::PINK, 0.45)}});
    // A glint across the top of the letters.
    cairo_save(cr);
    // Here the letters serve as a clip, so the band lightens only their inside. It reaches from 1
    // down to 0.58 of the size above the baseline, and the restore lifts the clip for later
    // shapes.
    cairo_append_path(cr, letters);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - 2 * size, baseline - size, 4 * size, size * 0.42);
    fill(cr, pal::WHITE, 0.25);
    cairo_restore(cr);
    cairo_path_destroy(letters);
}

void game_logo(cairo_t* cr, Lettering& font, double cx, double top, double width) {
    const double probe = 100;
    // The wider word sets one size for both lines. Measuring also adds outlines to the path, hence
    // the reset that follows.
    const double wide =
        std::max(font.path(cr, "Pipa", cx, 0, probe), font.path(cr, "Tavi", cx, 0, probe));
    cairo_new_path(cr);
    const double size = wide > 0 ? probe * width / wide : probe;
    // The words step 0.18 of the size left and right of the centre, with baselines 0.8 of the size
    // apart: for top 110 and size 200 they sit at 266 and 426.
    logo_word(cr, font, "Pipa", cx - size * 0.18, top + size * 0.78, size);
    logo_word(cr, font, "Tavi", cx + size * 0.18, top + size * 1.58, size);
    spark(cr, cx + width * 0.56, top + size * 0.2, size * 0.2);
    fill(cr, pal::WHITE);
    spark(cr, cx - width * 0.58, top + size * 1.2, size * 0.13);
    fill(cr, pal::PINK);
    heart(cr, cx + width * 0.5, top + size * 1.3, size * 0.16);
    fill_stroke(cr, pal::PINK, pal::WHITE, 5);
}

void party_backdrop(cairo_t* cr, unsigned seed) {
    sky(cr, 1920, 1080,
        {{0, pal::HILITE}, {0.6, pal::PAGE_FILL}, {1, mix(pal::PINK, pal::WHITE, 0.55)}});
    bubbles(cr, seed, 26, 0, 0, 1920, 1080, 30, 110, pal::WHITE, 0.22);
    sparkles(cr, seed + 1, 40, 0, 0, 1920, 1080, 8, 22, pal::WHITE, 0.9);
}

void title_art(cairo_t* cr, const Fonts& fonts) {
    party_backdrop(cr, 7);
    // The stage, where the menu's figure will stand, under a spotlight.
    cairo_move_to(cr, 1120, 0);
    // The beam widens from 260 at the top to 900 at the floor, both centred on x 1250 like the
    // stage ovals, so these numbers move together.
    cairo_line_to(cr, 1380, 0);
    cairo_line_to(cr, 1700, 900);
    cairo_line_to(cr, 800, 900);
    cairo_close_path(cr);
    fill_linear(cr, 0, 0, 0, 900, {{0, pal::WHITE, 0.55}, {1, pal::WHITE, 0.05}});
    oval(cr, 1250, 925, 470, 94);
    fill(cr, pal::CARD_BORDER);
    // Smaller and 20 higher than the darker oval, which therefore shows below it as the stage's
    // front edge, down to 1019 against 993.
    oval(cr, 1250, 905, 440, 88);
    fill(cr, pal::WHITE);
    oval(cr, 1250, 905, 360, 64);
    stroke(cr, pal::HILITE, 8);
    curtains(cr, 1920, 1080, 190, pal::CARD_BORDER, pal::INK);
    // The logo and, beneath it, the calm column for the status line, bar and labels.
    const double left = LOGO_X - BLOCK_W / 2;
    rrect(cr, left, 520, BLOCK_W, 490, 48);
    fill(cr, pal::WHITE, 0.72);
    // The fill cleared the path, so it is built again. fill_stroke takes no alpha, and this panel
    // needs a see-through fill with a solid border.
    rrect(cr, left, 520, BLOCK_W, 490, 48);
    stroke(cr, pal::WHITE, 6);
    Lettering font(fonts.logo);
    game_logo(cr, font, LOGO_X, 110, 430);
}

void credits_art(cairo_t* cr) {
    party_backdrop(cr, 12);
    // Bunting above the window and confetti to its right.
    const Pt p0{0, 70}, p1{400, 160}, p2{800, 160}, p3{1920, 60};
    cairo_move_to(cr, p0.x, p0.y);
    cairo_curve_to(cr, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    stroke(cr, pal::INK, 5);
    const Col flags[] = {pal::ORANGE, pal::PINK, pal::CARD_BORDER, pal::SOFT};
    for (int i = 0; i < 16; ++i) {
        // Flags sit at the middles of 16 equal steps of the curve parameter, so none is centred on
        // an end: the first has t 0.03125 and hangs at about (37.5, 78).
        const double t = (i + 0.5) / 16, u = 1 - t;
        // The cubic Bezier formula on the string's own four points keeps the flags' top edges on
        // the line when those points change.
        const Pt at =
            p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        cairo_move_to(cr, at.x - 30, at.y);
        cairo_line_to(cr, at.x + 30, at.y);
        cairo_line_to(cr, at.x, at.y + 66);
        cairo_close_path(cr);
        fill(cr, flags[i % 4]);
    }
    // A fixed seed scatters the confetti alike on each run. Its x range starts at 660, clear of
    // the window's right edge at 578.
    Rng rng(5);
    for (int i = 0; i < 60; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rng.range(660, 1900), rng.range(220, 1060));
        cairo_rotate(cr, rng.range(0, 6.28));
        rrect(cr, -12, -6, 24, 12, 5);
        // Cairo transforms points as they join the path, so the piece stays placed and tilted
        // after the restore, and the fill needs only the colour.
        cairo_restore(cr);
        fill(cr, flags[i % 4], 0.85);
    }
    for (int i = 0; i < 3; ++i) {
        // The stars zigzag and shrink: (900, 520) at radius 110, (1280, 740) at 92, (1660, 520) at
        // 74.
        star5(cr, 900 + i * 380, 520 + (i % 2) * 220, 110 - i * 18, 0.5, -M_PI / 2);
        fill_stroke(cr, i == 1 ? pal::PINK : pal::ORANGE, pal::WHITE, 10);
    }
    // The plain window the names scroll in.
    card(cr, 48, 236, 530, 826, 40, pal::CARD, pal::CARD_BORDER, 6, 14, 6);
    rrect(cr, 60, 248, 506, 802, 34);
    fill(cr, pal::CARD);
}

// Banners of the main menu's carousel: pictures only, the menu writes no text on them.
void banner_frame(cairo_t* cr, const std::vector<Stop>& sky_stops, unsigned seed) {
    rrect(cr, 0, 0, 1000, 400, 48);
    // The clip is left in force on purpose of the callers: whatever they draw next is cut to the
    // rounded card, and the corners stay transparent. So this must run before the rest of a
    // banner.
    cairo_clip(cr);
    sky(cr, 1000, 400, sky_stops);
    bubbles(cr, seed, 12, 0, 0, 1000, 400, 16, 60, pal::WHITE, 0.2);
    sparkles(cr, seed + 3, 14, 0, 0, 1000, 400, 6, 16, pal::WHITE, 0.9);
}

// Traced from the neckline down the right side and back up the left, each point mirrored about cx,
// so both sides must be edited together. The sleeves span s and the hem lies s below top.
void shirt(cairo_t* cr, double cx, double top, double s, Col c) {
    cairo_move_to(cr, cx - 0.2 * s, top);
    cairo_curve_to(cr, cx - 0.1 * s, top + 0.1 * s, cx + 0.1 * s, top + 0.1 * s, cx + 0.2 * s, top);
    cairo_line_to(cr, cx + 0.5 * s, top + 0.14 * s);
    cairo_line_to(cr, cx + 0.42 * s, top + 0.4 * s);
    cairo_line_to(cr, cx + 0.3 * s, top + 0.36 * s);
    cairo_line_to(cr, cx + 0.3 * s, top + s);
    cairo_line_to(cr, cx - 0.3 * s, top + s);
    cairo_line_to(cr, cx - 0.3 * s, top + 0.36 * s);
    cairo_line_to(cr, cx - 0.42 * s, top + 0.4 * s);
    cairo_line_to(cr, cx - 0.5 * s, top + 0.14 * s);
    cairo_close_path(cr);
    fill_stroke(cr, c, pal::INK, 6);
}

void dress(cairo_t* cr, double cx, double top, double s, Col c) {
    cairo_move_to(cr, cx - 0.16 * s, top);
    cairo_line_to(cr, cx + 0.16 * s, top);
    cairo_line_to(cr, cx + 0.2 * s, top + 0.36 * s);
    cairo_curve_to(cr, cx + 0.4 * s, top + 0.6 * s, cx + 0.5 * s, top + 0.9 * s, cx + 0.5 * s,
                   top + s);
    cairo_line_to(cr, cx - 0.5 * s, top + s);
    cairo_curve_to(cr, cx - 0.5 * s, top + 0.9 * s, cx - 0.4 * s, top + 0.6 * s, cx - 0.2 * s,
                   top + 0.36 * s);
    cairo_close_path(cr);
    fill_stroke(cr, c, pal::INK, 6);
    // The belt covers the waist at 0.36 s and is a little wider than it, 0.44 s against 0.4 s, so
    // it hides the outline there.
    rrect(cr, cx - 0.22 * s, top + 0.32 * s, 0.44 * s, 0.08 * s, 0.04 * s);
    fill(cr, pal::WHITE);
}

void hanger(cairo_t* cr, double cx, double y, double s) {
    cairo_move_to(cr, cx - 0.5 * s, y + 0.3 * s);
    cairo_line_to(cr, cx, y);
    cairo_line_to(cr, cx + 0.5 * s, y + 0.3 * s);
    stroke(cr, pal::INK, 6);
    cairo_new_sub_path(cr);
    // From the left over the top and 36 degrees past the right, which leaves the hook open at the
    // lower left. With y 100 and s 160 its top is at 64.8, just over the rail at 70.
    cairo_arc(cr, cx, y - 0.12 * s, 0.1 * s, M_PI, 2.2 * M_PI);
    stroke(cr, pal::INK, 6);
}

void banner_wardrobe(cairo_t* cr) {
    banner_frame(cr, {{0, hex(0xfcd3e4)}, {1, pal::HILITE}}, 2);
    icon_stroke(cr, {{60, 70}, {940, 70}}, pal::INK, 10);
    const double xs[] = {180, 400, 620, 840};
    for (int i = 0; i < 4; ++i) {
        // The hanger comes first so the garment covers its lower part. The sizes leave 10 between
        // neighbours: the dress at 400 ends at 510, the shirt at 620 starts at 520.
        hanger(cr, xs[i], 100, 160);
        if (i % 2)
            dress(cr, xs[i], 140, 220, i == 1 ? pal::PINK : pal::SOFT);
        else
            shirt(cr, xs[i], 140, 200, i == 0 ? pal::ORANGE : hex(0x7fc8a9));
    }
    star5(cr, 520, 330, 40, 0.5, -M_PI / 2);
    fill_stroke(cr, pal::ORANGE_HOVER, pal::WHITE, 6);
}

void banner_colours(cairo_t* cr) {
    banner_frame(cr, {{0, hex(0xfff1c8)}, {1, hex(0xfcd3e4)}}, 5);
    // A painter's palette with its blobs, and a brush.
    oval(cr, 420, 210, 195, 150);
    // This circle lies wholly inside the oval in the same path, so the even-odd rule counts it
    // twice and leaves it open as the thumb hole.
    circle(cr, 330, 290, 34);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_stroke(cr, pal::CARD, pal::INK, 7);
    // The fill rule stays with the context, so it is put back for the shapes that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const Col blobs[] = {pal::ORANGE,   pal::PINK,     pal::CARD_BORDER,
                         hex(0x7fc8a9), hex(0xf7d154), hex(0x5fa8e8)};
    for (int i = 0; i < 6; ++i) {
        // Angles run from -2.6 to 0.5, over the top from left to right, which keeps the blobs away
        // from the hole at the lower left.
        const double a = -2.6 + i * 0.62;
        circle(cr, 420 + std::cos(a) * 130, 200 + std::sin(a) * 92, 30);
        fill_stroke(cr, blobs[i], pal::WHITE, 4);
    }
    cairo_save(cr);
    cairo_translate(cr, 760, 210);
    // The brush is drawn upright around the origin and leans as one piece: its tip at (0, 200)
    // lands near (647, 375).
    cairo_rotate(cr, 0.6);
    rrect(cr, -18, -150, 36, 220, 18);
    fill_stroke(cr, pal::CARD_BORDER, pal::INK, 6);
    rrect(cr, -24, 60, 48, 40, 10);
    fill_stroke(cr, pal::HILITE, pal::INK, 6);
    cairo_move_to(cr, -24, 100);
    cairo_curve_to(cr, -30, 150, -6, 190, 0, 200);
    cairo_curve_to(cr, 6, 190, 30, 150, 24, 100);
    cairo_close_path(cr);
    fill_stroke(cr, pal::ORANGE, pal::INK, 6);
    cairo_restore(cr);
}

void banner_studio(cairo_t* cr) {
    banner_frame(cr, {{0, pal::HILITE}, {1, hex(0xbfe3ff)}}, 9);
    oval(cr, 500, 350, 330, 59.4);
    fill(cr, pal::WHITE, 0.85);
    cairo_move_to(cr, 430, 0);
    cairo_line_to(cr, 570, 0);
    cairo_line_to(cr, 760, 350);
    cairo_line_to(cr, 240, 350);
    cairo_close_path(cr);
    fill_linear(cr, 0, 0, 0, 350, {{0, pal::WHITE, 0.6}, {1, pal::WHITE, 0.05}});
    curtains(cr, 1000, 400, 170, pal::CARD_BORDER, pal::INK);
    // A speech bubble and a little picture frame: scenes, talk, snapshots.
    rrect(cr, 610, 120, 200, 110, 40);
    fill_stroke(cr, pal::WHITE, pal::INK, 6);
    // The tail is left open at the top, where it starts inside the bubble. Its fill wipes out the
    // bubble's border there, and no line is stroked across the joint.
    cairo_move_to(cr, 650, 224);
    cairo_line_to(cr, 640, 270);
    cairo_line_to(cr, 690, 226);
    fill_stroke(cr, pal::WHITE, pal::INK, 6);
    for (int i = 0; i < 3; ++i) {
        circle(cr, 670 + i * 40, 175, 11);
        fill(cr, pal::ORANGE);
    }
    heart(cr, 330, 180, 70);
    fill_stroke(cr, pal::PINK, pal::WHITE, 6);
}

}  // namespace

void add_logos(std::vector<Picture>& out, const Fonts& fonts) {
    // The lambda keeps its own copy of fonts, because the picture outlives this call and draws
    // later.
    out.push_back(pic("Graphics/studiologo.png", 1000, 360,
                      [fonts](cairo_t* cr) { studio_logo(cr, fonts); }));
    // The backdrop is meant to fill the whole canvas, so no alpha is stored; the wordmark and
    // banners keep theirs for their empty areas.
    out.push_back(pic(
        "Graphics/title.png", 1920, 1080, [fonts](cairo_t* cr) { title_art(cr, fonts); },
        Store::Rgb));
    out.push_back(pic("Graphics/credits.png", 1920, 1080, credits_art, Store::Rgb));
    out.push_back(pic("Graphics/1.png", 1000, 400, banner_wardrobe));
    out.push_back(pic("Graphics/2.png", 1000, 400, banner_colours));
    out.push_back(pic("Graphics/3.png", 1000, 400, banner_studio));
}

}  // namespace uiart
