// Cards, frames and boxes the panels lay their content on.
#include <cmath>

#include "tools/uiart/kit.hpp"
#include "tools/uiart/picture.hpp"

namespace uiart {

namespace {

const std::string U = "Textures/mainui/uimenus/";

// The piece browser's cell: a frame whose right band is x 444..464 and top band y 0..21, both
// on whole pixels, so the tick placed from those figures sits just inside the corner.
void slot_box(cairo_t* cr, Col frame) {
    rrect(cr, 0, 0, 465, 465, 44);
    fill(cr, frame);
    // Leaves a band 21 wide at the sides and 22 at top and bottom: 21 + 423 is 444 of 465, and 22
    // + 421 is 443.
    rrect(cr, 21, 22, 423, 421, 10);
    fill_linear(cr, 0, 22, 0, 443, {{0, pal::WHITE}, {1, pal::FOCUS_FILL}});
}

void tick(cairo_t* cr) {
    badge(cr, 44, 43, 42, 7, pal::WHITE, pal::ORANGE);
    check_mark(cr, 44, 45, 44, pal::WHITE, 9);
}

void delete_popup(cairo_t* cr) {
    const double w = 983, h = 436;
    // The card ends at y 424 of 436, which leaves more room below than the 6 above.
    card(cr, 8, 6, w - 16, h - 18, 48, pal::CARD, pal::CARD_BORDER, 6, 10, 4);
    // The well the two buttons sit in.
    rrect(cr, 36, 232, w - 72, 174, 36);
    fill(cr, pal::PAGE_FILL);
    // A bin badge over the message area's left, sparkles at the right.
    circle(cr, 110, 120, 56);
    fill(cr, pal::CORAL, 0.16);
    circle(cr, 110, 120, 44);
    fill(cr, pal::CORAL);
    rrect(cr, 88, 104, 44, 44, 7);
    fill(cr, pal::WHITE);
    rrect(cr, 82, 94, 56, 8, 4);
    fill(cr, pal::WHITE);
    rrect(cr, 101, 86, 18, 9, 4);
    fill(cr, pal::WHITE);
    for (int i = 0; i < 3; ++i) {
        // The slots use the badge's coral over the white bin, so they read as cut through it. They
        // span 97 to 123, centred on 110 like the badge, body, lid and handle.
        cairo_rectangle(cr, 97 + i * 11, 111, 4, 30);
        fill(cr, pal::CORAL);
    }
    spark(cr, 900, 82, 20);
    fill(cr, pal::ORANGE);
    spark(cr, 862, 128, 11);
    fill(cr, pal::SOFT);
    spark(cr, 930, 140, 9);
    fill(cr, pal::PINK);
}

// A pill button with a pressed-in lower rim, so it reads as something to tap.
void pill_button(cairo_t* cr, double w, double h, Col face, Col rim, Col border) {
    // Four shapes stack from back to front: shadow, border, rim and face. Each radius is half the
    // shape's height, giving round ends, so w should exceed h.
    rrect(cr, 3, 8, w - 6, h - 10, (h - 10) / 2);
    fill(cr, pal::INK, 0.18);
    rrect(cr, 3, 3, w - 6, h - 10, (h - 10) / 2);
    fill(cr, border);
    rrect(cr, 8, 8, w - 16, h - 20, (h - 20) / 2);
    fill(cr, rim);
    // The face shares the rim's top but is 6 shorter, and that strip is the visible lower edge. At
    // h 139 the rim ends at 127 and the face at 121.
    rrect(cr, 8, 8, w - 16, h - 26, (h - 26) / 2);
    fill(cr, face);
    rrect(cr, 30, 16, w - 60, 14, 7);
    fill(cr, pal::WHITE, 0.28);
}

void saved_card(cairo_t* cr) {
    card(cr, 6, 5, 288, 346, 30, pal::CARD, pal::CARD_BORDER, 6, 8, 3);
    rrect(cr, 18, 17, 264, 322, 20);
    fill_linear(cr, 0, 17, 0, 339, {{0, pal::WHITE}, {1, pal::FOCUS_FILL}});
    spark(cr, 262, 36, 9);
    fill(cr, pal::ORANGE, 0.8);
}

void preset_card_bg(cairo_t* cr) {
    rrect(cr, 0, 0, 300, 400, 30);
    fill_linear(cr, 0, 0, 0, 400, {{0, pal::HILITE}, {0.7, pal::FOCUS_FILL}, {1, pal::CARD}});
    // A podium under the figure's feet and a few sparkles about its head.
    oval(cr, 150, 352, 118, 30.68);
    fill(cr, pal::PAGE_FILL);
    oval(cr, 150, 346, 100, 22);
    fill(cr, pal::WHITE, 0.8);
    const double sp[][3] = {{40, 48, 12}, {262, 70, 9}, {56, 170, 7}, {250, 200, 11}};
    for (const auto& s : sp) {
        spark(cr, s[0], s[1], s[2]);
        fill(cr, pal::WHITE, 0.9);
    }
}

void new_scene_card(cairo_t* cr, double w, double h) {
    rrect(cr, 4, 4, w - 8, h - 8, 28);
    fill(cr, pal::CARD);
    // The outline is built again because the fill before it has used up the path.
    rrect(cr, 4, 4, w - 8, h - 8, 28);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, pal::SOFT, 5);
    // The dash pattern is part of the context's state, so it is switched off here; otherwise later
    // strokes would be broken up too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A little stage: floor, curtains, and the add sign over it.
    const double cx = w / 2, cy = h / 2;
    rrect(cr, cx - 92, cy + 34, 184, 18, 9);
    fill(cr, pal::HILITE);
    // One pass per curtain: s mirrors each x offset about the centre, so both sides come from the
    // same numbers. The hems end at cy + 34, the top of the floor.
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * 100, cy - 70);
        cairo_curve_to(cr, cx + s * 70, cy - 50, cx + s * 80, cy, cx + s * 92, cy + 34);
        cairo_line_to(cr, cx + s * 104, cy + 34);
        cairo_line_to(cr, cx + s * 104, cy - 70);
        cairo_close_path(cr);
        fill(cr, pal::PINK);
    }
    // Painted after the curtains, the rail covers their square tops: it spans cy - 80 to cy - 64
    // and they start at cy - 70.
    rrect(cr, cx - 108, cy - 80, 216, 16, 8);
    fill(cr, pal::CARD_BORDER);
    circle(cr, cx, cy - 6, 34);
    fill(cr, pal::ORANGE);
    plus_mark(cr, cx, cy - 6, 40, pal::WHITE, 8);
}

void sub_empty(cairo_t* cr) {
    rrect(cr, 4, 4, 192, 112, 26);
    fill(cr, pal::PAGE_FILL);
    // The stroke reaches 2 to either side of its path, so the dashes run from 4.5 to 8.5 and stay
    // within the fill, which starts at 4.
    rrect(cr, 6.5, 6.5, 187, 107, 24);
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    stroke(cr, pal::SOFT, 4);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void palette_slot(cairo_t* cr) {
    card(cr, 4, 4, 512, 98, 28, pal::CARD, pal::CARD_BORDER, 5, 6, 3);
    const Col dots[] = {pal::ORANGE, pal::PINK, pal::SOFT, pal::HILITE};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: dot 1 lands at 454, 36 and dot
        // 2 at 420, 70.
        circle(cr, 420 + (i % 2) * 34, 36 + (i / 2) * 34, 13);
        fill_stroke(cr, dots[i], pal::WHITE, 3);
    }
}

void layer_card(cairo_t* cr, Col border, Col fill_top) {
    // Both states share this geometry and differ in colours alone, so selecting a card does not
    // shift its picture or name.
    card(cr, 5, 4, 290, 284, 26, pal::CARD, border, 5, 8, 3);
    rrect(cr, 18, 17, 264, 204, 16);
    fill_linear(cr, 0, 17, 0, 221, {{0, fill_top}, {1, pal::WHITE}});
    // Name band under the picture.
    rrect(cr, 18, 230, 264, 44, 16);
    fill(cr, pal::PAGE_FILL);
}

void layer_row(cairo_t* cr, Col border, Col face) {
    card(cr, 4, 4, 632, 84, 24, face, border, 4, 6, 3);
    // The grip at the row's right end.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            circle(cr, 594 + c * 14, 32 + r * 14, 3.5);
            fill(cr, pal::SOFT);
        }
    rrect(cr, 18, 16, 60, 60, 14);
    fill(cr, pal::WHITE);
}

}  // namespace

void add_cards(std::vector<Picture>& out) {
    out.push_back(
        pic(U + "assetslotbox.png", 465, 465, [](cairo_t* cr) { slot_box(cr, pal::CARD_BORDER); }));
    out.push_back(pic(U + "assetslotbox_selected.png", 465, 465,
                      [](cairo_t* cr) { slot_box(cr, pal::ORANGE); }));
    out.push_back(pic(U + "assetslotbox_tick.png", 88, 88, tick));
    out.push_back(pic(U + "studio/deletepopup.png", 983, 436, delete_popup));
    out.push_back(pic(U + "deleteframe.png", 424, 139, [](cairo_t* cr) {
        // The icon is centred on the face, which spans y 8 to 121, rather than on the whole image,
        // whose middle is nearer 70.
        pill_button(cr, 424, 139, pal::CORAL, mix(pal::CORAL, pal::INK, 0.3), pal::WHITE);
        check_mark(cr, 212, 64, 56, pal::WHITE, 12);
    }));
    out.push_back(pic(U + "studio/framcancel.png", 424, 139, [](cairo_t* cr) {
        pill_button(cr, 424, 139, pal::CARD, pal::HILITE, pal::CARD_BORDER);
        cross_mark(cr, 212, 63, 56, pal::INK, 12);
    }));
    out.push_back(pic(U + "savedslotbox.png", 300, 360, saved_card));
    out.push_back(pic(U + "presetcardbg.png", 300, 400, preset_card_bg));
    // The sizes passed to the drawing must repeat the image's own. The stage keeps its size and is
    // centred, so its 216 wide rail leaves 52 each side here and 32 in the narrower card.
    out.push_back(pic(U + "studio/stage/savestage.png", 320, 240,
                      [](cairo_t* cr) { new_scene_card(cr, 320, 240); }));
    out.push_back(pic(U + "studio/stage/savestage2.png", 280, 240,
                      [](cairo_t* cr) { new_scene_card(cr, 280, 240); }));
    out.push_back(pic("Textures/mainui/sub/subempty.png", 200, 120, sub_empty));
    out.push_back(pic("Textures/mainui/colourmenu/clpalslot.png", 520, 110, palette_slot));
    out.push_back(pic(U + "layercard.png", 300, 300,
                      [](cairo_t* cr) { layer_card(cr, pal::CARD_BORDER, pal::FOCUS_FILL); }));
    out.push_back(pic(U + "layercard_selected.png", 300, 300,
                      [](cairo_t* cr) { layer_card(cr, pal::ORANGE, pal::HILITE); }));
    out.push_back(pic(U + "layerrow.png", 640, 96,
                      [](cairo_t* cr) { layer_row(cr, pal::CARD_BORDER, pal::CARD); }));
    out.push_back(pic(U + "layerrow_selected.png", 640, 96,
                      [](cairo_t* cr) { layer_row(cr, pal::ORANGE, pal::HILITE); }));
}

}  // namespace uiart
