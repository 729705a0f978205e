/*
 * Builds the popup's node tree, clones its cells from one hidden template, and fills them from the
 * filtered entries of the card it is opened on. Opening rebuilds the filter and schedules a
 * refresh. The refresh writes an entry index into each cell's "asset_index" key, which the draw
 * pass and the press handler read back. Previews are drawn by a coroutine spread over frames, and
 * a generation counter tells an older coroutine that a newer refresh or a close has replaced it.
 */
#include "game/editors/asset_grid_popup.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "engine/ui/target_view.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/assets/asset_tags.hpp"
#include "game/editors/asset_box.hpp"
#include "game/shell/screen_registry.hpp"

namespace pt {
namespace {

constexpr Color SEARCH_FILL{0.208f, 0.224f, 0.435f, 1.0f};
constexpr Color SEARCH_BORDER{0.329f, 0.322f, 0.667f, 1.0f};
constexpr Color SEARCH_FOCUS{0.96f, 0.56f, 0.24f, 1.0f};

// The anchor sits inside the render target under the cell's Preview. A null cell or a missing node
// gives null, so callers check the result.
Node2D* anchor_of(Control* cell) {
    auto* preview = cell ? dynamic_cast<TargetView*>(cell->find_child("Preview")) : nullptr;
    return preview ? dynamic_cast<Node2D*>(preview->find_child("IconAnchor")) : nullptr;
}

RenderTarget* target_of(Control* cell) {
    auto* preview = cell ? dynamic_cast<TargetView*>(cell->find_child("Preview")) : nullptr;
    return preview ? preview->target() : nullptr;
}

}  // namespace

AssetGridPopup::AssetGridPopup(AssetCache* assets, std::string name)
    : Control(std::move(name)), _assets(assets) {}

std::unique_ptr<AssetGridPopup> AssetGridPopup::create(AssetCache* assets, ScreenContext* ctx) {
    auto popup = std::make_unique<AssetGridPopup>(assets);
    popup->set_preset(LayoutPreset::FullRect);
    // Without a context the three textures stay null. A null tick texture also means that no Tick
    // nodes are made, which is why later code looks them up and accepts none.
    if (ctx) {
        popup->slot_tex = ctx->picture(SLOT_TEX);
        popup->slot_sel_tex = ctx->picture(SLOT_SEL_TEX);
        popup->tick_tex = ctx->picture(TICK_PATH);
    }
    auto* panel = popup->make<Panel>("Panel");
    panel->set_bounds(260, 60, 1400, 960);
    auto* title = panel->make<Label>("TitleLabel");
    title->set_bounds(40, 40, 1320, 80);
    title->halign = HAlign::Center;
    title->set_font_size(48);
    auto* page = panel->make<Label>("PageLabel");
    page->set_bounds(1100, 174, 260, 90);
    page->halign = HAlign::Center;
    page->set_font_size(28);
    panel->make<Button>("BackBtn", "Back")->set_bounds(40, 40, 160, 70);
    panel->make<Button>("PrevArrow", "<")->set_bounds(900, 184, 80, 70);
    panel->make<Button>("NextArrow", ">")->set_bounds(1000, 184, 80, 70);
    // Five columns show a page of 20 as four rows. The bounds and gaps set here are the starting
    // values that on_ready records for the later layout fit.
    auto* grid = panel->make<GridContainer>("Grid", 5);
    grid->set_bounds(40, 290, 1320, 640);
    grid->h_separation = 16;
    grid->v_separation = 12;

    // The template hangs under the popup, not the grid, because _make_cells frees all children of
    // the grid before it clones.
    auto* slot = popup->make<PictureButton>("SlotTemplate", popup->slot_tex);
    slot->stretch = StretchMode::Scale;
    slot->set_shown(false);
    auto* preview = slot->make<TargetView>("Preview");
    // The preview covers the slot, so it ignores the mouse to let presses reach the button below
    // it.
    preview->set_mouse_filter(MouseFilter::Ignore);
    preview->make<RenderTarget>("Viewport", 128, 128)->make<Node2D>("IconAnchor");
    return popup;
}

// ---- start ----

void AssetGridPopup::on_ready() {
    // A second call would connect the handlers and build the cells again.
    if (_started) return;
    _started = true;
    _wiring.connect(this, "Panel/BackBtn", &BaseButton::pressed, "back", this, [this] { close(); });
    _wiring.connect(this, "Panel/PrevArrow", &BaseButton::pressed, "prev", this,
                    [this] { _prev_page(); });
    _wiring.connect(this, "Panel/NextArrow", &BaseButton::pressed, "next", this,
                    [this] { _next_page(); });
    // Kept before anything changes them: the search field takes its left edge from this rectangle,
    // and _fit_layout overwrites the grid's bounds and horizontal gap. Fitting from the recorded
    // values keeps repeated fits from compounding.
    if (auto* grid = dynamic_cast<GridContainer*>(get_node("Panel/Grid"))) {
        _grid_authored = grid->rect();
        _hsep_authored = grid->h_separation;
    }
    _make_search_field();
    _make_cells();
    set_shown(false);
}

// Uses a SearchBar that is already in the panel as it stands, and otherwise makes and styles one.
// Either way the field is wired to the filter.
void AssetGridPopup::_make_search_field() {
    auto* panel = dynamic_cast<Control*>(get_node("Panel"));
    if (!panel) return;
    auto* field = dynamic_cast<LineEdit*>(get_node("Panel/SearchBar"));
    if (!field) {
        field = panel->make<LineEdit>("SearchBar");
        field->placeholder = "Search…";
        field->clear_button = true;
        field->align = HAlign::Center;
        float right = SEARCH_ROW_RIGHT;
        // The field stops 16 units short of the previous-page arrow or at SEARCH_ROW_RIGHT,
        // whichever comes first. With the built panel the arrow starts at 900, so min(455, 884)
        // gives 455, and from a left edge of 40 the field is 415 wide. The floor of 8 keeps the
        // width positive if the arrow lies further left.
        if (auto* prev = dynamic_cast<Control*>(get_node("Panel/PrevArrow"))) {
            right = std::min(right, prev->rect().position.x - 16.0f);
        }
        const float left = _grid_authored.position.x;
        field->set_bounds(left, SEARCH_ROW_TOP, std::max(right - left, 8.0f),
                          SEARCH_ROW_BOTTOM - SEARCH_ROW_TOP);
        if (!font_path.empty()) {
            if (auto font = Font::open(font_path)) field->set_font(font);
        }
        field->set_font_size(30);
        FlatBox normal;
        normal.fill(SEARCH_FILL).border(3, SEARCH_BORDER).radius(26).margins(22, 4, 18, 4);
        // Focus changes just the border colour; the width stays 3, so the text does not shift.
        FlatBox focus = normal;
        focus.border(3, SEARCH_FOCUS);
        field->set_box("field.normal", normal);
        field->set_box("field.focus", focus);
        field->set_colour("field.text", Color::white());
        field->set_colour("field.caret", Color::white());
        field->set_colour("field.placeholder", Color{1, 1, 1, 0.5f});
        field->set_colour("field.clear", Color{1, 1, 1, 0.7f});
        field->set_colour("field.clear_pressed", Color::white());
    }
    _wiring.connect(this, "Panel/SearchBar", &LineEdit::text_changed, "search", this,
                    [this](std::string text) { _on_search_changed(text); });
}

void AssetGridPopup::_make_cells() {
    auto* grid = dynamic_cast<Control*>(get_node("Panel/Grid"));
    auto* templ = dynamic_cast<Control*>(find_child("SlotTemplate"));
    if (!grid || !templ) return;
    while (grid->child_count() > 0) grid->child(0)->queue_free();
    for (int i = 0; i < PER_PAGE; ++i) {
        auto copy = templ->duplicate();
        auto* cell = dynamic_cast<Control*>(copy.get());
        if (!cell) return;
        cell->set_name("Slot_" + std::to_string(i));
        cell->set_shown(true);
        // -1 marks an empty cell; the draw pass and the press handler both skip negative indices.
        cell->set_key("asset_index", Value(std::int64_t{-1}));
        if (tick_tex) {
            auto* tick = cell->make<Picture>("Tick", tick_tex);
            tick->stretch = StretchMode::Scale;
            tick->set_mouse_filter(MouseFilter::Ignore);
            tick->set_shown(false);
        }
        // The target redraws on request, so code that changes a cell's picture has to call
        // request_update, as refresh does for emptied cells and render_preview_into does after
        // drawing.
        if (auto* target = target_of(cell))
            target->set_update_mode(RenderTarget::UpdateMode::OnRequest);
        // Ownership moves to the grid but the node stays where it is, so `cell` is still valid
        // below. The handler holds it weakly and does nothing once the cell is gone.
        grid->add_child(std::move(copy));
        if (auto* button = dynamic_cast<BaseButton*>(cell)) {
            button->pressed.connect(this, [this, ref = NodeRef<Control>(cell)] {
                if (Control* c = ref.get()) _on_slot_pressed(c);
            });
        }
    }
    _fit_layout();
}

// Sizes the grid, cells, previews and ticks from the recorded layout. It runs after the cells are
// made and again at each opening; when no fit is found, the present sizes stay.
void AssetGridPopup::_fit_layout() {
    auto* grid = dynamic_cast<GridContainer*>(get_node("Panel/Grid"));
    if (!grid) return;
    const BrowserLayout l =
        BrowserLayout::fit(_grid_authored, grid->columns, _hsep_authored, grid->v_separation);
    if (!l.fitted) return;
    grid->h_separation = l.hsep;
    grid->set_bounds(RectF(_grid_authored.position, l.grid_size));
    _preview_fit = l.preview_fit;
    for (int i = 0; i < PER_PAGE; ++i) {
        Control* cell = _cell(i);
        if (!cell) continue;
        cell->set_min_size({l.cell_w, l.cell_h});
        if (auto* preview = dynamic_cast<TargetView*>(cell->find_child("Preview"))) {
            preview->set_bounds(l.pad, l.pad, l.cell_w - 2 * l.pad, l.cell_h - 2 * l.pad);
            // A stretching view's target is left alone. Otherwise the target takes the inner size,
            // cut to whole pixels.
            if (RenderTarget* t = preview->target(); t && !preview->stretch) {
                t->set_size(static_cast<int>(l.inner.x), static_cast<int>(l.inner.y));
            }
        }
        if (auto* tick = dynamic_cast<Control*>(cell->find_child("Tick"))) tick->set_bounds(l.tick);
    }
}

Control* AssetGridPopup::_cell(int i) const {
    return dynamic_cast<Control*>(get_node("Panel/Grid/Slot_" + std::to_string(i)));
}

// ---- opening and the filter ----

void AssetGridPopup::open(AssetBox* box) {
    if (!box) return;
    // Set before the filter is rebuilt, since _rebuild_filter reads the entries and the type from
    // this reference.
    _box = box;
    _model.set_page(0);
    _model.query.clear();
    if (auto* field = dynamic_cast<LineEdit*>(get_node("Panel/SearchBar"))) field->set_text("");
    _rebuild_filter();
    _fit_layout();
    if (auto* title = dynamic_cast<Label*>(get_node("Panel/TitleLabel")))
        title->set_text(box->asset_type());
    set_shown(true);
    start_task(_refresh_next_frame());
}

void AssetGridPopup::close() {
    set_shown(false);
    _box.reset();
    ++_refresh_gen;  // a pass under way stops at its next cell
}

// If the popup is closed during the wait, refresh finds no card and hides the cells.
Task AssetGridPopup::_refresh_next_frame() {
    co_await wait_frames(1);
    refresh();
}

// With no cache or no bank header, `bank` stays an empty function. With no card, the model gets a
// null list and an empty type.
void AssetGridPopup::_rebuild_filter() {
    AssetBox* box = _box.get();
    BrowserModel::BankLists bank;
    if (_assets && _assets->load_bank_header()) {
        bank = [assets = _assets](std::string_view p) { return assets->has_entry(p); };
    }
    _model.rebuild(
        box ? &box->item_database() : nullptr, box ? box->asset_type() : "", bank,
        [](std::string_view prefix, std::string_view q) { return AssetTags::matches(prefix, q); });
}

void AssetGridPopup::_on_search_changed(const std::string& text) {
    _model.query = text;
    // The new filter may match fewer entries than the page in view needs, so the search starts
    // again from the first page.
    _model.set_page(0);
    _rebuild_filter();
    refresh();
}

// ---- pages ----

void AssetGridPopup::refresh() {
    // Taking a new number ends older draw passes at their next check.
    const int gen = ++_refresh_gen;
    AssetBox* box = _box.get();
    for (int i = 0; i < PER_PAGE; ++i) {
        Control* cell = _cell(i);
        if (!cell) continue;
        // This is an index into the card's item database, not a position in the filtered list, so
        // it can be compared with current_index and later passed to select_index.
        const int index = box ? _model.index_at(i) : -1;
        const bool filled = index != -1;
        cell->set_shown(filled);
        cell->set_disabled(!filled);
        const bool worn = filled && index == box->current_index();
        if (auto* button = dynamic_cast<PictureButton*>(cell)) {
            button->normal = worn && slot_sel_tex ? slot_sel_tex : slot_tex;
        }
        if (auto* tick = dynamic_cast<Control*>(cell->find_child("Tick"))) tick->set_shown(worn);
        cell->set_key("asset_index", Value(static_cast<std::int64_t>(index)));
        cell->set_modulate(Color::white());
        // An emptied cell loses its old picture here because the draw pass skips it. A filled cell
        // keeps its picture until the pass reaches it.
        if (!filled) {
            if (Node2D* anchor = anchor_of(cell)) {
                while (anchor->child_count() > 0) anchor->child(0)->queue_free();
            }
            if (RenderTarget* t = target_of(cell)) t->request_update();
        }
    }
    if (auto* label = dynamic_cast<Label*>(get_node("Panel/PageLabel"))) {
        label->set_text(_model.page_label());
    }
    start_task(_draw_pass(gen));
}

// Grants up to three previews per frame number and resets the count when the number changes. A
// full page of 20 therefore needs at least seven frames: six of three and one of two.
bool AssetGridPopup::_spend_preview_budget() {
    const std::uint64_t frame = tree() ? tree()->frame_number() : 0;
    if (frame != _budget_frame) {
        _budget_frame = frame;
        _budget_used = 0;
    }
    if (_budget_used >= PREVIEWS_PER_FRAME) return false;
    ++_budget_used;
    return true;
}

// The budget is shared by every pass, so a page turned while an older pass waits still draws
// no more than three previews in a frame.
Task AssetGridPopup::_draw_pass(int gen) {
    for (int i = 0; i < PER_PAGE; ++i) {
        if (gen != _refresh_gen || !_box) co_return;
        Control* cell = _cell(i);
        const int index =
            cell ? static_cast<int>(cell->key_or<std::int64_t>("asset_index", -1)) : -1;
        if (index < 0) continue;
        // A loop, because another pass may already have used up the new frame's budget. The check
        // after the wait is needed since a refresh, a close or the card's destruction can happen
        // meanwhile.
        while (!_spend_preview_budget()) {
            co_await wait_frames(1);
            if (gen != _refresh_gen || !_box) co_return;
        }
        // Fetched after the last wait; nothing suspends between here and the draw, so the raw
        // pointer is not held across frames.
        AssetBox* box = _box.get();
        // The database may have shrunk since refresh stored the index.
        if (index >= static_cast<int>(box->item_database().size())) continue;
        Node2D* anchor = anchor_of(cell);
        RenderTarget* target = target_of(cell);
        if (!anchor || !target) continue;
        // The picture is placed relative to the anchor, so the anchor goes to the target's centre:
        // a 128 by 128 target gives (64, 64).
        anchor->set_position({target->width() * 0.5f, target->height() * 0.5f});
        box->render_preview_into(&box->item_database()[static_cast<std::size_t>(index)], anchor,
                                 target, _preview_fit);
    }
}

void AssetGridPopup::_on_slot_pressed(Control* slot) {
    AssetBox* box = _box.get();
    if (!slot || !box) return;
    const auto index = slot->key_or<std::int64_t>("asset_index", -1);
    if (index < 0) return;
    box->select_index(static_cast<int>(index));
    // Moves the worn mark to the picked cell, and also starts a new draw pass for the page.
    refresh();
}

void AssetGridPopup::_prev_page() {
    _model.prev_page();
    refresh();
}

void AssetGridPopup::_next_page() {
    _model.next_page();
    refresh();
}

}  // namespace pt
