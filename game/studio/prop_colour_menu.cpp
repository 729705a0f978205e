/*
 * Builds the prop colour popup by taking a ready compact colour popup and adding a strip of
 * controls beneath it. The popup's own width sets the row's width and the place of the right-hand
 * button. Ownership of the whole tree passes to the caller, and no signal is connected here.
 */
#include "game/studio/prop_colour_menu.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "game/editors/colour_screens.hpp"
#include "game/editors/compact_colour_popup.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {

namespace {

constexpr float ROW_Y = 612;
constexpr float ROW_H = 96;
constexpr float CELL = 72;
constexpr float GAP = 22;

}  // namespace

std::unique_ptr<Node> PropColourMenu::build(ScreenContext& ctx, ScreenStill* still) {
    std::unique_ptr<CompactColourPopup> menu = make_compact_colour_popup(ctx, still);
    menu->set_name("PropColourMenu");
    const float w = menu->size().x;
    menu->set_bounds(0, 0, w, ROW_Y + ROW_H);
    auto* row = menu->make<Panel>("LayerRow");
    row->set_bounds(0, ROW_Y, w, ROW_H);
    auto* prev = row->make<Button>("PrevBtn", "<");
    prev->set_bounds(16, 14, 64, 68);
    const float first = 96;
    for (int i = 0; i < SWATCHES; ++i) {
        // Swatches start 94 units apart: i = 0 gives x = 96 and i = 4 gives 472, so the last one
        // ends at 544.
        const float x = first + float(i) * (CELL + GAP);
        auto* frame = row->make<Panel>("Frame" + std::to_string(i));
        frame->set_bounds(x - 4, 8, CELL + 8, CELL + 8);
        // The frame reaches 4 units past its swatch on every side, so it must not take the mouse
        // itself.
        frame->set_mouse_filter(MouseFilter::Ignore);
        auto* swatch =
            row->make<PictureButton>("Swatch" + std::to_string(i), ctx.picture(SWATCH_TEX));
        swatch->stretch = StretchMode::Scale;
        swatch->set_bounds(x, 12, CELL, CELL);
    }
    auto* next = row->make<Button>("NextBtn", ">");
    next->set_bounds(w - 80, 14, 64, 68);
    return menu;
}

}  // namespace pt
