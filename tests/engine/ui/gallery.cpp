/*
 * Builds one page that shows the UI kit's controls side by side in various states. build_gallery
 * lays a background, fills three columns from left to right and then adds a pop-up that the right
 * column's last button opens. While building, the functions store pointers to the controls a
 * caller will want to use in the Gallery they are given. The remaining nodes are there to be
 * looked at and can be reached only through the tree.
 */
#include "tests/engine/ui/gallery.hpp"

#include <cmath>

#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/range.hpp"
#include "engine/ui/spin_box.hpp"

namespace pt::testing {

namespace {

// Draws an opaque two-coloured checkerboard. cell is a divisor and must not be zero.
TextureRef checker_texture(int w, int h, int cell) {
    Image img = Image::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Whole division gives the square's column and row, and an even sum is dark. With cell
            // 16, pixel (20, 5) is in square 1, 0 and comes out light, while (20, 20) is in square
            // 1, 1 and comes out dark.
            const bool dark = ((x / cell) + (y / cell)) % 2 == 0;
            const auto r = std::uint8_t(dark ? 90 : 245), g = std::uint8_t(dark ? 98 : 150),
                       b = std::uint8_t(dark ? 183 : 60);
            img.set_pixel(x, y, {r, g, b, 255});
        }
    return Texture::create(std::move(img));
}

// Returns the label so that a caller can adjust its layout further, as the spacing row does.
Label* caption(Node& parent, const std::string& text, int size = 24) {
    auto* l = parent.make<Label>("Caption", text);
    l->set_font_size(size);
    l->text_colour = Color(0.45f, 0.48f, 0.65f);
    return l;
}

// The height is fixed, from y = 90 to 1060. With the positions passed in below, the columns span
// 40 to 600, 660 to 1220 and 1280 to 1880, which leaves gaps of 60.
VBox* column(Control& root, float x, float w) {
    auto* col = root.make<VBox>("Column");
    col->separation = 14;
    col->set_bounds(x, 90, w, 970);
    return col;
}

// Labels, buttons and check boxes. Sets g.button and g.toggle.
void left_column(Gallery& g, VBox& col) {
    caption(col, "Labels");
    auto* plain = col.make<Label>("Plain", "Plain label, Nunito 28");
    (void)plain;
    auto* outlined = col.make<Label>("Outlined", "Outlined title");
    outlined->set_font_size(40);
    outlined->outline = 8;
    outlined->text_colour = Color::white();
    auto* wrapped = col.make<Label>(
        "Wrapped", "A wrapped label breaks at word boundaries to fit its width, line by line.");
    wrapped->autowrap = true;
    // Wrapping needs a width to break at. The height of 0 leaves the number of lines to the text.
    wrapped->set_min_size({520, 0});
    auto* capped =
        col.make<Label>("Capped",
                        "A label with a cap of two lines ends in an ellipsis when its text goes on "
                        "and on far beyond the room it has.");
    capped->autowrap = true;
    capped->max_lines = 2;
    auto* row = col.make<HBox>("Pages");
    row->separation = 16;
    // Two pills with the same text that differ only in line spacing, so the effect of a negative
    // value can be compared with the default.
    for (float spacing : {0.0f, -14.0f}) {
        auto* pill = row->make<PanelContainer>("PagePill", "page_box");
        pill->set_min_size({150, 0});
        auto* page = pill->make<Label>("PageLabel", "PAGE\n1/100");
        page->halign = HAlign::Center;
        page->line_spacing = spacing;
        page->set_font_size(30);
    }
    // The caption sits beside the taller pills here, so it is centred vertically in the row.
    caption(*row, "default / -14 spacing", 20)->v_flags.align = SizeFlags::Align::Center;
    auto* fallback = col.make<Label>("Fallback", "Fallback glyphs: → ★ ✓ € ©");

    caption(col, "Buttons");
    auto* buttons = col.make<HBox>("Buttons");
    buttons->separation = 12;
    g.button = buttons->make<Button>("PressBtn", "Press");
    auto* off = buttons->make<Button>("OffBtn", "Disabled");
    off->set_disabled(true);
    g.toggle = buttons->make<Button>("Drag Toggle", "Toggle");
    g.toggle->toggle_mode = true;
    // Starts switched on; the second argument keeps the toggled signal quiet.
    g.toggle->set_pressed(true, true);
    auto* pics = col.make<HBox>("PictureButtons");
    pics->separation = 12;
    // One texture of four by four squares, shared by the three picture buttons.
    const TextureRef tex = checker_texture(64, 64, 16);
    for (int i = 0; i < 3; ++i) {
        auto* pb = pics->make<PictureButton>("PicBtn" + std::to_string(i), tex);
        pb->set_min_size({90, 90});
        // The last one is disabled, to be seen next to two active ones with the same picture.
        if (i == 2) pb->set_disabled(true);
    }
    auto* checks = col.make<HBox>("Checks");
    checks->separation = 24;
    auto* c1 = checks->make<CheckBox>("Music", "Music");
    c1->set_pressed(true, true);
    checks->make<CheckBox>("Sound", "Sound");
    (void)fallback;
}

// Sliders, text fields and the drop-down. Sets g.field and g.dropdown.
void middle_column(Gallery& g, VBox& col) {
    caption(col, "Sliders, progress, spinner");
    auto* s = col.make<Slider>("Plain");
    s->set_value_no_signal(0.4);
    auto* hue = col.make<Slider>("HueSlider");
    // Stops run in rising order from 0 to 1. Red is at both ends, because hue is a circle and the
    // strip shows it cut open.
    hue->gradient = {{0.0f, {1, 0, 0}},  {0.16f, {1, 1, 0}}, {0.33f, {0, 1, 0}}, {0.5f, {0, 1, 1}},
                     {0.66f, {0, 0, 1}}, {0.83f, {1, 0, 1}}, {1.0f, {1, 0, 0}}};
    hue->set_min_size({0, 36});
    hue->set_value_no_signal(0.7);
    // A strip behind a slider whose own track is switched off, as a colour picker lays it out.
    auto* strip = col.make<GradientRect>(
        "AlphaBG", std::vector<GradientStop>{{0.0f, {0.96f, 0.56f, 0.24f, 0.0f}},
                                             {1.0f, {0.96f, 0.56f, 0.24f, 1.0f}}});
    strip->set_min_size({0, 36});
    auto* alpha = strip->make<Slider>("AlphaSlider");
    // The slider is a child of the strip and covers all of it, so the strip's minimum height
    // decides the size of both.
    alpha->set_preset(LayoutPreset::FullRect);
    alpha->show_track = alpha->show_fill = false;
    alpha->set_value_no_signal(0.85);
    auto* bar = col.make<ProgressBar>("Progress");
    bar->set_value_no_signal(62);
    bar->set_min_size({0, 36});
    auto* spin = col.make<SpinBox>("StrengthInput");
    // The range comes before the value, since a value is clamped to the range in force when it is
    // set.
    spin->set_range(1, 999, 1);
    spin->set_value(5);
    spin->set_min_size({260, 64});
    // Without this the column would stretch the box to its full width and the 260 would be only a
    // lower limit.
    spin->h_flags.fill = false;

    caption(col, "Fields");
    g.field = col.make<LineEdit>("NameInput");
    g.field->placeholder = "Type a name…";
    // Counted in characters, not bytes, so accented letters use up one place each.
    g.field->max_length = 12;
    g.field->clear_button = true;
    auto* filled = col.make<LineEdit>("Filled", "Pipa the first");
    filled->clear_button = true;
    auto* ro = col.make<LineEdit>("ReadOnly", "read-only field");
    ro->editable = false;
    auto* te = col.make<TextEdit>("Story");
    te->set_text(
        "Multi-line field:\nit wraps long lines at word boundaries and scrolls "
        "instead of growing with its content.");
    // The text wraps to more lines as the column narrows, but the field keeps its height and
    // scrolls.
    te->set_min_size({0, 170});

    caption(col, "Drop-down");
    g.dropdown = col.make<DropDown>("TypeDrop");
    g.dropdown->set_min_size({0, 64});
    std::vector<std::string> types;
    for (const char* t : {"Shirt", "Pants", "Hat", "Jacket", "Shoes", "Gloves", "Socks", "Scarf",
                          "Belt", "Necklace", "Earrings", "Glasses", "Wings", "Tail"})
        types.emplace_back(t);
    g.dropdown->set_items(types);
    // Counting from 0, this is "Hat".
    g.dropdown->select(2);
}

// Scroll area, pictures, custom drawing and the button for the pop-up. Sets g.scroll,
// g.scroll_rows and g.popup_opener.
void right_column(Gallery& g, VBox& col) {
    caption(col, "Scroll area (drag, wheel, bar)");
    g.scroll = col.make<ScrollArea>("List");
    // The view must be lower than its content or there is nothing to scroll: 24 slots in three
    // columns make eight rows of at least 90, so 720 or more against 300.
    g.scroll->set_min_size({0, 300});
    auto* grid = g.scroll->make<GridContainer>("Grid", 3);
    grid->h_flags.expand = true;
    for (int i = 0; i < 24; ++i) {
        auto* b = grid->make<Button>("Slot_" + std::to_string(i), "Slot " + std::to_string(i));
        b->set_min_size({160, 90});
        b->set_font_size(24);
        // Holds the single buttons in slot order, so index 4 is "Slot 4" and not the fifth row of
        // the grid.
        g.scroll_rows.push_back(b);
    }
    caption(col, "Pictures: keep aspect, cover, tile");
    auto* pics = col.make<HBox>("Pictures");
    pics->separation = 12;
    // The texture is twice as wide as it is high, unlike the frames. In a box of 150 by 120,
    // keeping the aspect gives 150 by 75 with bands above and below, while covering scales it to
    // 240 by 120 and cuts the sides.
    const TextureRef wide = checker_texture(160, 80, 20);
    for (StretchMode m :
         {StretchMode::KeepAspectCentered, StretchMode::KeepAspectCovered, StretchMode::Tile}) {
        auto* frame = pics->make<PanelContainer>("Frame", "page_box");
        // The margins are changed on a temporary copy of the theme's box, so other users of
        // "page_box", such as the page pills, keep theirs.
        frame->set_box("page_box", FlatBox(Theme::current().box("page_box")).margins(6));
        auto* p = frame->make<Picture>("Pic", wide);
        p->stretch = m;
        p->set_min_size({150, 120});
    }
    caption(col, "Colour rects and custom drawing");
    auto* row = col.make<HBox>("Shapes");
    row->separation = 12;
    for (Color c :
         {Color(0.96f, 0.56f, 0.24f), Color(0.42f, 0.475f, 0.784f), Color(0.88f, 0.36f, 0.33f)})
        row->make<ColorRect>("Swatch", c)->set_min_size({70, 110});
    // The callback works in the control's own coordinates and passes xf along with each shape. It
    // captures nothing and takes the size from the control, so it adapts to any layout.
    auto* dial =
        row->make<CustomDraw>("Dial", [](Painter& p, const Transform2D& xf, const Control& c) {
            const Vector2 o = c.size() * 0.5f;
            // The largest circle that fits, less 8 units of room. At the minimum size of 120 by
            // 110 that is 55 - 8 = 47.
            const float r = std::min(o.x, o.y) - 8;
            p.draw_ring(xf, o, r - 7, r, Color(0.176f, 0.204f, 0.455f, 0.18f));
            // -1.5708 is minus a quarter turn, so the arc starts at the top, and 0.72 of 6.2832
            // covers 72 percent of the circle. A stroke 7 wide, centred on r - 3.5, fills exactly
            // the band of the ring drawn before it.
            p.draw_arc(xf, o, r - 3.5f, -1.5708f, -1.5708f + 0.72f * 6.2832f,
                       Color(0.96f, 0.56f, 0.24f), 7);
            Vector2 star[10];
            for (int i = 0; i < 10; ++i) {
                // Ten points 0.6283 apart, a tenth of a turn each, starting at the top. Even ones
                // lie at 0.55 of r and odd ones at 0.22, which makes a star with five tips; for r
                // = 47 these are about 26 and 10 units.
                const float a = -1.5708f + float(i) * 0.6283f, k = i % 2 ? 0.22f : 0.55f;
                star[i] = o + Vector2{std::cos(a), std::sin(a)} * (r * k);
            }
            p.draw_polygon(xf, star, Color(0.42f, 0.475f, 0.784f));
        });
    dial->set_min_size({120, 110});

    caption(col, "Pop-up with a dim");
    // Connected in build_gallery, because the pop-up it opens does not exist yet at this point.
    g.popup_opener = col.make<Button>("OpenPopup", "Open pop-up");
    g.popup_opener->h_flags.fill = false;
}

}  // namespace

// The pointers in the result refer to nodes in the tree under parent, so they can be used only as
// long as those nodes live.
Gallery build_gallery(Node& parent) {
    Gallery g;
    auto* bg = parent.make<ColorRect>("Background", Color(0.93f, 0.94f, 0.98f));
    bg->set_preset(LayoutPreset::FullRect);
    // All other nodes of the page hang below the background, so this one pointer reaches the
    // entire gallery.
    g.root = bg;
    auto* title = bg->make<Label>("Title", "UI kit gallery");
    title->set_font_size(44);
    title->set_bounds(40, 20, 800, 60);
    left_column(g, *column(*bg, 40, 560));
    middle_column(g, *column(*bg, 660, 560));
    right_column(g, *column(*bg, 1280, 600));

    g.popup = bg->make<PopupPanel>("DeleteConfirm");
    auto* body = g.popup->panel()->make<VBox>("Body");
    body->separation = 20;
    auto* msg = body->make<Label>("Msg", "Delete this piece?");
    msg->set_font_size(36);
    msg->halign = HAlign::Center;
    auto* buttons = body->make<HBox>("Buttons");
    buttons->separation = 20;
    auto* yes = buttons->make<Button>("DeleteYes", "Delete");
    yes->set_min_size({200, 74});
    auto* no = buttons->make<Button>("DeleteNo", "Cancel");
    no->set_min_size({200, 74});
    // The handlers outlive this function, so they capture a copy of the pointer. A reference to
    // the local g would dangle after the return.
    PopupPanel* pop = g.popup;
    // Both answers just close the pop-up; nothing is deleted in the gallery.
    yes->pressed.connect([pop] { pop->close(); });
    no->pressed.connect([pop] { pop->close(); });
    g.popup_opener->pressed.connect([pop] { pop->open(); });
    return g;
}

}  // namespace pt::testing
