// Stage and menu backgrounds: ten single scenes, each in its own hue, the three grey layers of
// the background the player tints, and the empty-stage picture.
#include <cmath>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"
#include "tools/uiart/scenery.hpp"

namespace uiart {

namespace {

// The canvas the scenes and tint layers draw on. It has to match the 1920 by 1080 given to pic in
// add_backgrounds; empty_stage sets its own smaller size.
constexpr double W = 1920, H = 1080;

void lilac_room(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0xc9bfef)}, {1, hex(0xa99ee0)}});
    // Wallpaper dots, a window with a pale sky, a shelf, a rug and a plant.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 17; ++x) {
            // Odd rows shift by 60, half the 120 step, so each dot sits between two dots of the
            // row above.
            circle(cr, 60 + x * 120 + (y % 2) * 60, 50 + y * 95, 9);
            fill(cr, pal::WHITE, 0.18);
        }
    rrect(cr, 660, 150, 600, 520, 300);
    fill(cr, pal::CARD_BORDER);
    // The pane is the frame inset by 24 on each side, and its radius is 24 smaller too, so the rim
    // keeps an even width round the corners.
    rrect(cr, 684, 174, 552, 480, 276);
    fill_linear(cr, 0, 174, 0, 654, {{0, hex(0xbfe3ff)}, {1, hex(0xfde6f2)}});
    cloud(cr, 860, 360, 90, pal::WHITE, 0.9);
    cloud(cr, 1080, 470, 60, pal::WHITE, 0.8);
    // The glazing bars go on after the clouds so that they cross in front of them. This one spans
    // x 956 to 964, centred on the window's 960.
    cairo_rectangle(cr, 956, 174, 8, 480);
    fill(cr, pal::CARD_BORDER);
    cairo_rectangle(cr, 684, 430, 552, 8);
    fill(cr, pal::CARD_BORDER);
    cairo_rectangle(cr, 0, 800, W, 280);
    fill_linear(cr, 0, 800, 0, 1080, {{0, hex(0x8f84cf)}, {1, hex(0x7c71c0)}});
    cairo_rectangle(cr, 0, 790, W, 18);
    fill(cr, hex(0xe9e4fb));
    oval(cr, 960, 950, 560, 123.2);
    fill(cr, pal::PINK, 0.85);
    oval(cr, 960, 950, 470, 103.4);
    stroke(cr, pal::WHITE, 10, 0.6);
    rrect(cr, 1460, 300, 320, 26, 13);
    fill(cr, hex(0xe9e4fb));
    rrect(cr, 1490, 220, 70, 80, 14);
    fill(cr, pal::ORANGE);
    circle(cr, 1640, 262, 36);
    fill(cr, pal::PINK);
    rrect(cr, 1700, 240, 40, 60, 10);
    fill(cr, hex(0x7fc8a9));
    rrect(cr, 240, 700, 150, 130, 40);
    fill(cr, pal::ORANGE);
    for (int i = 0; i < 5; ++i) {
        // Five leaves fan out around straight up, 0.45 radians apart. The quarter turn taken off
        // here is added back in the rotate call, so the first leaf turns by -0.9, the middle one
        // by 0 and the last by 0.9.
        const double a = -M_PI / 2 + (i - 2) * 0.45;
        cairo_save(cr);
        cairo_translate(cr, 315, 700);
        cairo_rotate(cr, a + M_PI / 2);
        cairo_scale(cr, 0.45, 1);
        // The circle's lowest point touches the origin, so each leaf grows from the pot's rim and
        // turns about its base. The 0.45 scale makes it 99 wide and 220 tall. Cairo's saved state
        // does not include the path, so the shape survives the restore and is filled afterwards.
        circle(cr, 0, -110, 110);
        cairo_restore(cr);
        fill(cr, hex(0x6fbf96));
    }
}

void meadow(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0x9fd8f5)}, {0.6, hex(0xdff3ff)}});
    glow_disc(cr, 1560, 220, 90, hex(0xfff2b0), 2.4);
    cloud(cr, 420, 220, 130, pal::WHITE, 0.95);
    cloud(cr, 1100, 150, 90, pal::WHITE, 0.9);
    hills(cr, W, H, 500, 70, 1.3, 0.4, hex(0xa9dc95));
    hills(cr, W, H, 640, 60, 1.8, 2.0, hex(0x86c777));
    // The remainders break up the even spacing: x runs 180, 570, 840, 1230 and so on. The trees
    // come between two hill calls, so the nearer hill is painted over them.
    for (int i = 0; i < 6; ++i)
        round_tree(cr, 180 + i * 330 + (i % 2) * 60, 700 + (i % 3) * 20, 150 + (i % 2) * 40,
                   hex(0x9a7560), hex(0x5fae62), hex(0xa8e09a));
    hills(cr, W, H, 820, 40, 2.2, 1.0, hex(0x6bb862));
    Rng rng(3);
    const Col petals[] = {pal::WHITE, pal::PINK, hex(0xfff0a0), pal::HILITE};
    for (int i = 0; i < 90; ++i) {
        // One position serves both circles, so it is drawn once and kept; the orange centre then
        // lands in the middle of its petals.
        const double x = rng.range(0, W), y = rng.range(850, 1070);
        circle(cr, x, y, rng.range(7, 13));
        fill(cr, petals[i % 4]);
        circle(cr, x, y, 4);
        fill(cr, pal::ORANGE);
    }
}

void beach(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0x4fb0e8)}, {0.5, hex(0xbfe6fb)}});
    glow_disc(cr, 400, 230, 80, hex(0xfff6c8), 2.2);
    cloud(cr, 1300, 200, 120, pal::WHITE, 0.95);
    cloud(cr, 800, 300, 70, pal::WHITE, 0.85);
    cairo_rectangle(cr, 0, 500, W, 420);
    fill_linear(cr, 0, 500, 0, 920, {{0, hex(0x2f8fd0)}, {1, hex(0x52bde0)}});
    for (int r = 0; r < 5; ++r) {
        const double y = 550 + r * 66;
        // Each crest is 90 wide in a 180 period, and odd rows start 90 along, so their crests fall
        // under the gaps of the row above. The control points lie 14 up, which lifts the curve
        // 10.5 at its middle.
        for (double x = (r % 2) * 90; x < W; x += 180) {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 30, y - 14, x + 60, y - 14, x + 90, y);
            stroke(cr, pal::WHITE, 6, 0.5);
        }
    }
    hills(cr, W, H, 900, 30, 1.1, 0.3, hex(0xf7e2b0));
    hills(cr, W, H, 990, 20, 1.6, 1.7, hex(0xf0d398));
    // A parasol and a few shells.
    rrect(cr, 1496, 640, 12, 320, 6);
    fill(cr, pal::WHITE);
    // The canopy runs from 1320 to 1684, centred on the pole at 1502, and hides the pole's top
    // because it is painted later. Its curve peaks 105 above the rim and the white stripe's 75, so
    // the stripe stays inside the coral.
    cairo_move_to(cr, 1320, 660);
    cairo_curve_to(cr, 1360, 520, 1640, 520, 1684, 660);
    cairo_close_path(cr);
    fill(cr, pal::CORAL);
    cairo_move_to(cr, 1440, 660);
    cairo_curve_to(cr, 1460, 560, 1540, 560, 1560, 660);
    cairo_close_path(cr);
    fill(cr, pal::WHITE);
    Rng rng(8);
    for (int i = 0; i < 14; ++i) {
        heart(cr, rng.range(40, 1880), rng.range(930, 1050), rng.range(16, 26));
        fill(cr, i % 2 ? pal::PINK : pal::WHITE, 0.9);
    }
}

void sunset(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0xf6a36b)}, {0.45, hex(0xfbc48c)}, {0.7, hex(0xf79b8b)}});
    // The sun goes down before the hills, so the ridges are laid across its lower part; the pines
    // then stand between the second and third ridge.
    glow_disc(cr, 960, 640, 170, hex(0xffe09a), 2.0);
    cloud(cr, 380, 260, 150, hex(0xffd6b8), 0.8);
    cloud(cr, 1540, 200, 110, hex(0xffd6b8), 0.8);
    hills(cr, W, H, 700, 90, 1.1, 0.9, hex(0xc77a8e));
    hills(cr, W, H, 820, 70, 1.6, 2.6, hex(0xa8688f));
    for (int i = 0; i < 7; ++i) pine(cr, 100 + i * 290, 900, 170, hex(0x8a5a86), hex(0xc98aa8));
    hills(cr, W, H, 940, 40, 2.0, 0.2, hex(0x7d517f));
    sparkles(cr, 5, 16, 0, 20, W, 300, 8, 16, pal::WHITE, 0.8);
}

void night_city(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0x1e2352)}, {1, hex(0x3c3f84)}});
    sparkles(cr, 11, 70, 0, 0, W, 620, 4, 11, pal::WHITE, 0.9);
    glow_disc(cr, 1580, 190, 80, hex(0xfff3c4), 2.2);
    // A dark disc set 30 right and 20 up from the moon covers much of it and leaves a crescent at
    // the lower left.
    circle(cr, 1610, 170, 74);
    fill(cr, hex(0x2a2f66));
    Rng rng(21);
    double x = -20;
    // Buildings go left to right until one passes the right edge. The first starts at -20 so the
    // skyline runs off the picture, and the width and gap drawn for each, 130 or more plus 8 or
    // more, keep x moving so the loop ends.
    while (x < W) {
        const double bw = rng.range(130, 230), bh = rng.range(300, 640);
        const Col c = mix(hex(0x2b2f66), hex(0x4a4d98), rng.range(0, 1));
        // The extra 40 of height pushes the rounded lower corners, radius 22, below the picture,
        // so the building meets the edge square.
        rrect(cr, x, H - bh, bw, bh + 40, 22);
        fill(cr, c);
        for (double wy = H - bh + 40; wy < H - 60; wy += 60)
            for (double wx = x + 24; wx < x + bw - 40; wx += 46) {
                rrect(cr, wx, wy, 22, 30, 6);
                // The draw is kept because colour and opacity both depend on it; a second draw
                // could pair a lit colour with the dim opacity.
                const bool lit = rng.next() < 0.45;
                fill(cr, lit ? hex(0xffd98a) : hex(0x5a5ca6), lit ? 0.95 : 0.6);
            }
        x += bw + rng.range(8, 30);
    }
}

void sakura(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0xf9b3d0)}, {1, hex(0xffdbe9)}});
    hills(cr, W, H, 760, 50, 1.2, 1.3, hex(0xf0a3c4));
    hills(cr, W, H, 880, 40, 1.7, 0.5, hex(0xe08fb6));
    for (int i = 0; i < 5; ++i)
        round_tree(cr, 200 + i * 380, 900 + (i % 2) * 30, 220, hex(0x9a6b78), hex(0xf7a9c8),
                   pal::WHITE);
    Rng rng(4);
    for (int i = 0; i < 80; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rng.range(0, W), rng.range(0, H));
        cairo_rotate(cr, rng.range(0, 6.28));
        // The squash is applied in the petal's own turned axes, so each becomes an oval lying at
        // its own angle. Restoring inside the loop stops the transforms from piling up from petal
        // to petal.
        cairo_scale(cr, 1, 0.6);
        circle(cr, 0, 0, rng.range(8, 15));
        cairo_restore(cr);
        fill(cr, i % 3 ? pal::PINK : pal::WHITE, 0.85);
    }
}

void forest(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0x5c9c78)}, {1, hex(0x9dcf9a)}});
    glow_disc(cr, 960, 160, 110, hex(0xe9f7c8), 2.6);
    // Depth comes from paint order and size: smaller, lighter pines first, a hill over them, then
    // larger, darker pines and the darkest ground. Moving a line changes what stands in front.
    for (int i = 0; i < 11; ++i) pine(cr, 40 + i * 190, 700, 330, hex(0x3d7a5a), hex(0x6fae85));
    hills(cr, W, H, 760, 30, 1.5, 0.7, hex(0x417d55));
    for (int i = 0; i < 9; ++i) pine(cr, 120 + i * 230, 1000, 420, hex(0x2f6848), hex(0x5d9a74));
    hills(cr, W, H, 975, 24, 2.3, 1.9, hex(0x2d5f43));
    sparkles(cr, 17, 26, 0, 200, W, 1000, 5, 10, hex(0xf6f0a0), 0.85);
}

void snow(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0xcfe6f7)}, {1, hex(0xf4f9ff)}});
    hills(cr, W, H, 620, 110, 0.9, 0.8, hex(0xdde9f6));
    hills(cr, W, H, 780, 60, 1.4, 2.2, hex(0xf5f9ff));
    for (int i = 0; i < 6; ++i) pine(cr, 260 + i * 300, 860, 220, hex(0x7fb3c9), pal::WHITE);
    hills(cr, W, H, 930, 40, 1.9, 1.3, pal::WHITE);
    Rng rng(9);
    for (int i = 0; i < 120; ++i) {
        circle(cr, rng.range(0, W), rng.range(0, H), rng.range(4, 10));
        fill(cr, pal::WHITE, 0.9);
    }
    sparkles(cr, 12, 10, 0, 0, W, 500, 10, 18, hex(0xa9c8f0), 0.8);
}

void desert(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0xf9d98a)}, {1, hex(0xfff1c8)}});
    glow_disc(cr, 1400, 260, 120, hex(0xfff7d8), 2.2);
    hills(cr, W, H, 640, 70, 0.8, 1.5, hex(0xf2c273));
    hills(cr, W, H, 780, 80, 1.1, 0.2, hex(0xe8ad5c));
    for (int i = 0; i < 4; ++i) {
        const double x = 260 + i * 460, g = 880 + (i % 2) * 40;
        // Each arm is an upright and a crossbar that overlap each other by 20 and run 20 into the
        // trunk. All the parts share one opaque colour, so the seams vanish; a translucent fill
        // would show them. The trunk reaches 10 below g, and the last hill is painted after the
        // cacti.
        rrect(cr, x - 30, g - 260, 60, 270, 30);
        fill(cr, hex(0x7dbb7a));
        rrect(cr, x - 100, g - 200, 40, 110, 20);
        fill(cr, hex(0x7dbb7a));
        rrect(cr, x - 100, g - 110, 90, 36, 18);
        fill(cr, hex(0x7dbb7a));
        rrect(cr, x + 60, g - 230, 40, 100, 20);
        fill(cr, hex(0x7dbb7a));
        rrect(cr, x + 10, g - 150, 90, 36, 18);
        fill(cr, hex(0x7dbb7a));
        circle(cr, x, g - 262, 14);
        fill(cr, pal::PINK);
    }
    hills(cr, W, H, 930, 40, 1.7, 2.4, hex(0xdf9f4f));
}

void underwater(cairo_t* cr) {
    sky(cr, W, H, {{0, hex(0x3fb2bf)}, {1, hex(0x1d6f86)}});
    // Light from above and seaweed below.
    for (int i = 0; i < 6; ++i) {
        // A shaft widens from 120 at the surface to 180 at the bottom while leaning right. With
        // 330 between shafts they do not overlap, so the faint white never doubles up.
        const double x = 140 + i * 330;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 120, 0);
        cairo_line_to(cr, x + 300, H);
        cairo_line_to(cr, x + 120, H);
        cairo_close_path(cr);
        fill(cr, pal::WHITE, 0.06);
    }
    for (int i = 0; i < 14; ++i) {
        // The remainder varies the heights without random draws: 200, 253, 306, 359, then 232.
        // Stems start 10 below the picture so their cut ends do not show, and the opposed control
        // points bend them into an S.
        const double x = 60 + i * 140, h = 200 + (i * 53) % 180;
        cairo_move_to(cr, x, H + 10);
        cairo_curve_to(cr, x - 40, H - h * 0.4, x + 40, H - h * 0.7, x, H - h);
        stroke(cr, i % 2 ? hex(0x4fb98a) : hex(0x3c9c7a), 26);
    }
    hills(cr, W, H, 1010, 26, 1.5, 0.9, hex(0x2a8a8e));
    bubbles(cr, 23, 40, 0, 0, W, 900, 8, 26, pal::WHITE, 0.35);
    Rng rng(31);
    for (int i = 0; i < 5; ++i) {
        const double x = rng.range(200, 1700), y = rng.range(200, 700);
        oval(cr, x, y, 50, 30);
        fill(cr, i % 2 ? pal::ORANGE : hex(0xf7d154));
        // The tail begins at x + 44, inside the body's edge at x + 50, so the two join without a
        // gap. Its colour test must match the body's. The eye on the other side makes the fish
        // face left.
        cairo_move_to(cr, x + 44, y);
        cairo_line_to(cr, x + 84, y - 26);
        cairo_line_to(cr, x + 84, y + 26);
        cairo_close_path(cr);
        fill(cr, i % 2 ? pal::ORANGE : hex(0xf7d154));
        circle(cr, x - 24, y - 6, 7);
        fill(cr, pal::INK);
    }
}

// The three grey layers of the tintable background, back to front.
void tint_sky(cairo_t* cr) {
    sky(cr, W, H, {{0, grey_col(0.86)}, {1, grey_col(1.0)}});
    glow_disc(cr, 1500, 230, 100, grey_col(1.0), 2.4);
    cloud(cr, 420, 240, 140, grey_col(1.0), 0.85);
    cloud(cr, 1020, 160, 90, grey_col(1.0), 0.75);
    cloud(cr, 1700, 440, 70, grey_col(1.0), 0.7);
}

void tint_hills(cairo_t* cr) {
    hills(cr, W, H, 600, 80, 1.1, 0.5, grey_col(0.92));
    hills(cr, W, H, 720, 60, 1.7, 2.1, grey_col(0.84));
    for (int i = 0; i < 5; ++i)
        round_tree(cr, 220 + i * 380, 780, 150, grey_col(0.7), grey_col(0.8), grey_col(0.95));
}

void tint_ground(cairo_t* cr) {
    hills(cr, W, H, 880, 34, 1.6, 0.8, grey_col(0.95));
    Rng rng(44);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.range(0, W), y = rng.range(930, 1060);
        // Three blades share one root: the middle tip is 30 up, the outer tips 16 to either side
        // and 22 up.
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + b * 16, y - 30 + std::abs(b) * 8);
            stroke(cr, grey_col(0.8), 6);
        }
    }
    for (int i = 0; i < 30; ++i) {
        const double x = rng.range(0, W), y = rng.range(940, 1060);
        circle(cr, x, y, rng.range(8, 13));
        fill(cr, grey_col(1.0));
    }
}

void empty_stage(cairo_t* cr) {
    const double w = 960, h = 540;
    sky(cr, w, h, {{0, pal::PAGE_FILL}, {1, pal::FOCUS_FILL}});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x + y) % 2 == 0) {
                // Ten tiles of 96 and six of 90 fill 960 by 540 exactly, so changing the size
                // means changing the tiles as well.
                cairo_rectangle(cr, x * 96, y * 90, 96, 90);
                fill(cr, pal::WHITE, 0.45);
            }
    oval(cr, w / 2, 440, 300, 60);
    fill(cr, pal::HILITE);
    curtains(cr, w, h, 150, pal::SOFT, pal::PERI);
    circle(cr, w / 2, 250, 46);
    fill(cr, pal::WHITE, 0.8);
    plus_mark(cr, w / 2, 250, 52, pal::SOFT, 9);
}

}  // namespace

void add_backgrounds(std::vector<Picture>& out) {
    const std::string B = "data/Backgrounds/";
    // The table holds plain function pointers, so a scene must take the cairo context and nothing
    // else. A new scene needs a function above and an entry here.
    const std::pair<const char*, void (*)(cairo_t*)> scenes[] = {
        {"bg2", lilac_room}, {"bg3", meadow},      {"bg4", beach},   {"bg8", sunset},
        {"bg9", night_city}, {"bg10", sakura},     {"bg11", forest}, {"bg12", snow},
        {"bg21", desert},    {"bg22", underwater},
    };
    for (const auto& [id, f] : scenes)
        out.push_back(pic(B + id + ".png", 1920, 1080, f, Store::Rgb));
    // The backmost layer is stored without alpha; the hills and ground keep theirs, so the layers
    // behind show through where they paint nothing.
    out.push_back(pic(B + "bga1.png", 1920, 1080, tint_sky, Store::Grey));
    out.push_back(pic(B + "bga2.png", 1920, 1080, tint_hills, Store::GreyAlpha));
    out.push_back(pic(B + "bga3.png", 1920, 1080, tint_ground, Store::GreyAlpha));
    out.push_back(pic(B + "stagebgempty.png", 960, 540, empty_stage, Store::Rgb));
}

}  // namespace uiart
