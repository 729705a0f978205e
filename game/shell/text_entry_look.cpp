/*
 * Gives the text-entry overlay's pill buttons and title their shared look, by setting properties
 * on the control passed in; nothing is kept here.
 */
#include "game/shell/text_entry_look.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace pt::text_entry_look {

void style_pill(Button& b, Color fill, Color edge, const std::shared_ptr<Font>& font) {
    const FlatBox normal = flat_box(fill).radius(22).border(4, edge).margins(16, 8, 16, 8);
    for (const char* state : {"button.normal", "button.hover", "button.focus"})
        b.set_box(state, normal);
    // Darkens a copy of the box, so the three states set above keep the plain fill.
    b.set_box("button.pressed", FlatBox(normal).fill(darkened(fill, 0.12f)));
    b.set_colour("button.text", Color::white());
    b.set_colour("button.text_disabled", Color::white());
    b.outline = 8;
    b.outline_colour = edge;
    b.set_font_size(30);
    // With an empty font pointer the button keeps the font it already has.
    if (font) b.set_font(font);
    b.set_min_size({190, 74});
}

void style_title(Label& title, const std::shared_ptr<Font>& font) {
    title.halign = HAlign::Center;
    title.valign = VAlign::Center;
    title.set_font_size(32);
    title.text_colour = Color::white();
    title.outline = 8;
    title.outline_colour = HEADER_DARK;
    if (font) title.set_font(font);
}

}  // namespace pt::text_entry_look
