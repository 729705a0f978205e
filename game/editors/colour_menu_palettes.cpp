// The colour editor's cells, its palettes tab and the pattern page.
#include "engine/resources/colour.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/editors/colour_channels.hpp"
#include "game/editors/colour_hex.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/colour_menu_parts.hpp"
#include "game/editors/colour_palette.hpp"
#include "game/editors/palette_generator.hpp"
#include "game/editors/pattern_choice.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

namespace {

// The floor that cell_size falls back on, so a grid that has no size yet still gets cells that can
// be seen and pressed.
constexpr Vector2 MIN_CELL{8.0f, 8.0f};
constexpr float SEL_BORDER = 5.0f;
constexpr float HIGHLIGHT_BORDER = 4.0f;

// The side strips start w below the top and stop w above the bottom, so the corners are painted
// once and a translucent colour does not darken there.
void draw_border(Painter& p, const Transform2D& xf, const RectF& r, float w, const Color& c) {
    p.draw_rect(xf, RectF(r.position, {r.size.x, w}), c);
    p.draw_rect(xf, RectF({r.position.x, r.end().y - w}, {r.size.x, w}), c);
    p.draw_rect(xf, RectF({r.position.x, r.position.y + w}, {w, r.size.y - 2 * w}), c);
    p.draw_rect(xf, RectF({r.end().x - w, r.position.y + w}, {w, r.size.y - 2 * w}), c);
}

// A cell's outline: the picker tab's and palette grid's reach beyond the cell, the saved
// tab's sit over it. Presses pass through.
void add_outline(PictureButton* cell, bool beyond) {
    // show_outline finds the outline again by these two names, so they must stay the same in both
    // places.
    auto* outline = cell->make<Control>(beyond ? "SelOutline" : "Highlight");
    outline->set_mouse_filter(MouseFilter::Ignore);
    outline->set_shown(false);
    // Follows the cell's size whatever the grid makes of it.
    const float reach = beyond ? SEL_BORDER : 0.0f;
    outline->set_anchors(0, 0, 1, 1);
    // With the anchors on the cell's corners, a reach of 5 makes the outline 10 units wider and
    // taller than the cell, and a reach of 0 makes it match.
    outline->set_offsets(-reach, -reach, reach, reach);
    outline->custom_draw = [beyond](Painter& p, const Transform2D& xf, const Control& c) {
        const RectF r = c.local_rect();
        draw_border(p, xf, r, beyond ? SEL_BORDER : HIGHLIGHT_BORDER,
                    beyond ? ColourMenu::SAVED_SEL_OUTLINE : Color::white());
    };
}

// Tries both names because a cell carries one kind of outline or none. A null cell, or one without
// an outline, is left alone.
void show_outline(Node* cell, bool on) {
    for (const char* name : {"SelOutline", "Highlight"}) {
        if (auto* outline = dynamic_cast<Control*>(cell ? cell->find_child(name) : nullptr)) {
            outline->set_shown(on);
        }
    }
}

// Changes ASCII letters alone. Other bytes, such as those of accented letters in UTF-8, pass
// through unchanged.
std::string capitals(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The size each of `count` cells gets in a grid, laid out `columns` to a row.
Vector2 cell_size(const GridContainer& grid, int count) {
    // Keeps the divisions below away from zero when the grid has no column count.
    const int columns = std::max(1, grid.columns);
    // Rounds up so a part-filled last row counts: 10 cells in 4 columns give (10 + 3) / 4 = 3
    // rows.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const Vector2 area = grid.size();
    // The gaps are taken off before the space is shared: a width of 100 with 4 columns and gaps of
    // 4 leaves (100 - 12) / 4 = 22 for a cell.
    return {
        std::max(MIN_CELL.x, (area.x - float(columns - 1) * grid.h_separation) / float(columns)),
        std::max(MIN_CELL.y, (area.y - float(rows - 1) * grid.v_separation) / float(rows))};
}

// Gives null for a missing grid, an index out of range or a child of another type, so callers can
// pass a find_child result straight in.
PictureButton* cell_at(Node* grid, int i) {
    return grid && i >= 0 && i < int(grid->child_count())
               ? dynamic_cast<PictureButton*>(grid->child(static_cast<size_t>(i)))
               : nullptr;
}

}  // namespace

// The repaint code later looks cells up by their position in the grid, so that position has to
// agree with the index i handed to on_press.
void ColourMenu::_build_cells(const char* grid_name, const char* prefix, int count,
                              std::function<void(int)> on_press) {
    auto* grid = dynamic_cast<GridContainer*>(find_child(grid_name));
    if (!grid) return;
    const Vector2 size = cell_size(*grid, count);
    const bool beyond =
        std::string_view(grid_name) == "SavedGrid" || std::string_view(grid_name) == "PaletteGrid";
    // The recent grid goes without outlines, as its cells are applied on a press and never stay
    // selected.
    const bool outlined = beyond || std::string_view(grid_name) != "RecentGrid";
    for (int i = 0; i < count; ++i) {
        auto* cell = grid->make<PictureButton>(prefix + std::to_string(i));
        cell->set_min_size(size);
        cell->stretch = StretchMode::Scale;
        cell->custom_draw = draw_colour_cell;
        if (outlined) add_outline(cell, beyond);
        cell->pressed.connect(this, [on_press, i] { on_press(i); });
        _paint_cell(cell, std::nullopt);
    }
}

// The colour is stored as the cell's own tint, which draw_colour_cell then reads as its fill. No
// colour gives the empty tint.
void ColourMenu::_paint_cell(Control* cell, const ColourCell& colour) const {
    if (cell) cell->set_self_modulate(colour ? *colour : EMPTY_CELL_TINT);
}

// ---- palettes tab ----

void ColourMenu::_fill_palette_grid() {
    auto* grid = dynamic_cast<GridContainer*>(find_child("PaletteGrid"));
    if (!grid) return;
    // The pattern page sets its own column count on this same grid, so it is put back here, before
    // cell_size depends on it.
    grid->columns = PALETTE_COLS;
    // Cleared ahead of the pattern branch too, so no colours of the former palette stay behind the
    // pattern cells.
    generated_palette_colors.assign(PALETTE_SLOTS, std::nullopt);
    if (active_palette_mode == PATTERNS_PALETTE) {
        _show_pattern_page();
        return;
    }
    // The glyph and the backing belong to the pattern page and would otherwise stay visible over
    // the colours.
    if (_none_glyph) _none_glyph->set_shown(false);
    if (auto* backing = dynamic_cast<Control*>(find_child("PatternBacking")))
        backing->set_shown(false);
    auto* label = dynamic_cast<Label*>(find_child("PalPageLabel"));
    // The player's palettes are looked up first, so one whose name equals a generated palette's id
    // wins. _palette_page_count follows the same order.
    const NamedPalette* own = _store ? _store->find_palette(active_palette_mode) : nullptr;
    if (own) {
        if (label) {
            label->set_text(capitals(own->name) + "\n" + std::to_string(current_page + 1) + " / " +
                            std::to_string(PLAYER_PALETTE_PAGES));
        }
        // Page p starts at cell p * CUSTOM_SLOTS_PER_PAGE of the palette. Slots past its end keep
        // the nullopt from above and show as empty. Writing at i requires CUSTOM_SLOTS_PER_PAGE to
        // be no larger than PALETTE_SLOTS.
        for (int i = 0; i < CUSTOM_SLOTS_PER_PAGE; ++i) {
            const size_t index = static_cast<size_t>(current_page * CUSTOM_SLOTS_PER_PAGE + i);
            if (index < own->cells.size())
                generated_palette_colors[static_cast<size_t>(i)] = own->cells[index];
        }
    } else {
        if (label) label->set_text(PaletteGenerator::label(active_palette_mode, current_page));
        for (int i = 0; i < PALETTE_SLOTS; ++i) {
            generated_palette_colors[static_cast<size_t>(i)] =
                PaletteGenerator::colour(active_palette_mode, current_page, i, custom_base_color);
        }
    }
    const Vector2 size = cell_size(*grid, PALETTE_SLOTS);
    for (int i = 0; i < PALETTE_SLOTS; ++i) {
        PictureButton* cell = cell_at(grid, i);
        if (!cell) continue;
        // These steps undo what the pattern page does to a cell. A picture left in normal would
        // also keep draw_colour_cell from filling in the colour.
        cell->set_shown(true);
        cell->normal = {};
        cell->set_min_size(size);
        _paint_cell(cell, generated_palette_colors[static_cast<size_t>(i)]);
    }
    _outline_palette_cells();
}

void ColourMenu::_outline_palette_cells() {
    Node* grid = find_child("PaletteGrid");
    for (int i = 0; i < PALETTE_SLOTS; ++i) {
        // The page is compared as well as the index, so the outline goes away when the player
        // turns the page and comes back on return.
        bool on = i == selected_palette_grid_index && current_page == selected_palette_grid_page;
        if (active_palette_mode == PATTERNS_PALETTE) {
            const Json* item = _model.edited_item();
            // On the pattern page the outline follows what the edited item wears, not the last
            // press. Without an item it falls on cell 0, the \"none\" cell.
            on = i == (item ? PatternChoice::worn_cell(*item) : 0);
        }
        show_outline(cell_at(grid, i), on);
    }
}

// Reuses the palette grid's cells: cell 0 means no pattern, the following ones show the pattern
// pictures, and those from PATTERN_CELLS on are hidden.
void ColourMenu::_show_pattern_page() {
    auto* grid = dynamic_cast<GridContainer*>(find_child("PaletteGrid"));
    if (!grid) return;
    if (auto* label = dynamic_cast<Label*>(find_child("PalPageLabel")))
        label->set_text("PATTERNS\n1 / 1");
    grid->columns = PATTERN_COLS;
    if (auto* backing = dynamic_cast<Control*>(find_child("PatternBacking")))
        backing->set_shown(true);
    const Vector2 fit = cell_size(*grid, PATTERN_CELLS);
    // The smaller side keeps the cells square and inside the grid: a fit of 60 by 48 gives 48 by
    // 48.
    const float side = std::min(fit.x, fit.y);
    for (int i = 0; i < PALETTE_SLOTS; ++i) {
        PictureButton* cell = cell_at(grid, i);
        if (!cell) continue;
        cell->set_shown(i < PATTERN_CELLS);
        if (i >= PATTERN_CELLS) continue;
        cell->set_min_size({side, side});
        // Pictures are counted from 0 but their cells from 1, so cell 3 shows picture 2. For cell
        // 0 the cast wraps to a huge number, which the i > 0 test below keeps from being used.
        const size_t art = static_cast<size_t>(i - 1);
        cell->normal = i > 0 && art < _pattern_tex.size() ? _pattern_tex[art] : TextureRef{};
        // White leaves the picture's own colours as they are. A cell without a picture gets the
        // empty tint.
        cell->set_self_modulate(cell->normal ? Color::white() : EMPTY_CELL_TINT);
    }
    if (PictureButton* none = cell_at(grid, 0)) {
        // The glyph is made on the first visit and kept as a child of cell 0. After that it is
        // just shown and hidden.
        if (!_none_glyph) {
            auto* glyph = none->make<Picture>("NoneGlyph", _none_tex);
            // Leaves a margin of 16 percent on each side, so in a cell 100 wide the glyph takes
            // the middle 68.
            glyph->set_anchors(0.16f, 0.16f, 0.84f, 0.84f);
            glyph->set_offsets(0, 0, 0, 0);
            glyph->stretch = StretchMode::KeepAspectCentered;
            glyph->set_mouse_filter(MouseFilter::Ignore);
            if (!_none_tex) {
                // No picture: a drawn cross says "none".
                glyph->custom_draw = [](Painter& p, const Transform2D& xf, const Control& c) {
                    const RectF r = c.local_rect();
                    const Color ink{0.55f, 0.5f, 0.7f, 1.0f};
                    const Vector2 a = r.position, b = r.end();
                    const Vector2 line1[] = {a, b};
                    const Vector2 line2[] = {{b.x, a.y}, {a.x, b.y}};
                    p.draw_polyline(xf, line1, ink, 4.0f);
                    p.draw_polyline(xf, line2, ink, 4.0f);
                };
            }
            _none_glyph = glyph;
        }
        _none_glyph->set_shown(true);
    }
    _outline_palette_cells();
}

// A press on an empty cell returns before the selection is touched, so the earlier outline and
// colour stay.
void ColourMenu::_on_generated_color_pressed(int cell) {
    if (active_palette_mode == PATTERNS_PALETTE) {
        _on_pattern_pressed(cell);
        return;
    }
    if (cell < 0 || cell >= static_cast<int>(generated_palette_colors.size())) return;
    const ColourCell colour = generated_palette_colors[static_cast<size_t>(cell)];
    if (!colour) return;
    selected_palette_grid_index = cell;
    selected_palette_grid_page = current_page;
    _outline_palette_cells();
    _apply_cell_colour(*colour);
}

int ColourMenu::_palette_page_count() const {
    if (_store && _store->find_palette(active_palette_mode)) return PLAYER_PALETTE_PAGES;
    return PaletteGenerator::page_count(active_palette_mode);
}

void ColourMenu::_on_palprevpage_pressed() {
    if (current_page > 0) --current_page;
    _fill_palette_grid();
}

void ColourMenu::_on_palnextpage_pressed() {
    // Pages count from 0, so with 3 pages the last step leads to page 2.
    if (current_page < _palette_page_count() - 1) ++current_page;
    _fill_palette_grid();
}

void ColourMenu::_on_palette_type_selected(const std::string& palette_id) {
    active_palette_mode = palette_id;
    current_page = 0;
    // No cell has index -1, so a newly chosen palette opens without an outline.
    selected_palette_grid_index = -1;
    selected_palette_grid_page = -1;
    _fill_palette_grid();
}

void ColourMenu::_on_pal_hex_submitted(const std::string& text) {
    const std::optional<Color> colour = parse_editor_hex(text);
    if (!colour) return;
    // Has to be set before the grid is filled, since the generator derives its colours from it.
    // Text that cannot be read has already returned and changed nothing.
    custom_base_color = *colour;
    if (auto* preview = dynamic_cast<Control*>(find_child("PalPreview"))) {
        // The preview is shown opaque, while the base colour keeps the alpha that was parsed.
        preview->set_self_modulate(opaque(*colour));
    }
    active_palette_mode = std::string(CUSTOM_PALETTE);
    current_page = 0;
    _fill_palette_grid();
}

// ---- patterns ----

void ColourMenu::_on_pattern_pressed(int cell) {
    // press_pattern can change the current layer. Comparing the layer before and after limits the
    // channel sync to presses that did.
    const std::string before = _model.current_layer();
    if (!_model.press_pattern(cell)) return;
    if (_model.current_layer() != before) _sync_to_channel();
    _show_page(colour_layer_page);
    refresh_button_previews();
    _focus_look();
    // Redrawn so the outline moves to the pattern now worn.
    if (active_palette_mode == PATTERNS_PALETTE) _show_pattern_page();
}

void ColourMenu::_on_pattern_box_pressed() {
    if (_model.wears_pattern()) _switch_channel(std::string(PATTERN_LAYER));
}

// Builds the pattern swatch once, as a copy of c1's frame, and does nothing on later calls or
// while c1's frame cannot be found.
void ColourMenu::_ensure_pattern_box() {
    if (_pattern_box) return;
    Control* c1 = swatch_frame(*this, "c1");
    if (!c1 || !c1->parent()) return;
    std::unique_ptr<Node> copy = c1->duplicate();
    // The copy and its button are renamed before joining the tree, so a lookup of c1 by name
    // cannot land on the copy.
    copy->set_name("patternbox");
    if (auto* label = dynamic_cast<Label*>(copy->find_child("SwatchLabel")))
        label->set_text("PATTERN");
    auto* swatch = dynamic_cast<BaseButton*>(copy->find_child("c1"));
    if (swatch) {
        swatch->set_name("pattern");
        // Enabled outright, whatever state c1 was in when copied.
        swatch->set_disabled(false);
        swatch->pressed.connect(this, [this] { _on_pattern_box_pressed(); });
    }
    // The parent takes ownership of the copy here, and _pattern_box just points to it.
    _pattern_box = dynamic_cast<Control*>(c1->parent()->add(std::move(copy)));
}

}  // namespace pt
