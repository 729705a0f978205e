// The stage popup's start, tabs and cells, the background with its scale, offset, tint and
// layer colours, the foreground layer, the reset and its confirmation, the configuration file
// and the picture cache.
#include "game/studio/stage_popup.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/untrusted_image.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/game_manager.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/stage_imports.hpp"
#include "game/studio/stage_owner.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <ctime>

namespace pt {

namespace {

// Shared by the wiring, the disabled test in switch_tab and the tab repainting. The button made in
// _make_saved_tab_button has another name and is handled apart from this table.
constexpr std::array<std::pair<StageModel::Tab, const char*>, 5> TAB_BUTTONS = {
    std::pair{StageModel::Tab::Background, "BgTab"},
    std::pair{StageModel::Tab::Foreground, "FgTab"}, std::pair{StageModel::Tab::Props, "PropsTab"},
    std::pair{StageModel::Tab::Import, "ImportTab"}, std::pair{StageModel::Tab::Saved, "SavedTab"}};

}  // namespace

// The services may be null. The methods below test for that, and without them packaged and
// per-user pictures do not come from the asset cache, and the configuration is neither read nor
// written.
StagePopup::StagePopup(GameServices* services) : Control("StagePopup"), _services(services) {
    now = [] { return std::int64_t(std::time(nullptr)); };
}

StagePopup::~StagePopup() = default;

std::filesystem::path StagePopup::_user_root() const {
    return _services ? _services->folders().user_root : std::filesystem::path();
}

std::filesystem::path StagePopup::config_file() const {
    return _user_root() / config_path;
}

// ---- finding things ---------------------------------------------------------------------------

Node* StagePopup::_owner() const {
    // The screen whose layout holds the popup: the nearest ancestor a registry built, else the
    // topmost one below the tree's root.
    Node* top = nullptr;
    for (Node* n = parent(); n; n = n->parent()) {
        if (ScreenRegistry::is_screen(n)) return n;
        // A node is remembered only while it has a parent itself, so the tree's root is never
        // returned. A popup placed directly under the root has no owner, and null comes back.
        if (n->parent()) top = n;
    }
    return top;
}

// Null when the owning screen offers no stage features. Callers test for it and leave out props
// and restacking then.
StageOwner* StagePopup::_stage_owner() const {
    return dynamic_cast<StageOwner*>(_owner());
}

Node* StagePopup::_owner_node(const std::string& name) const {
    Node* owner = _owner();
    if (!owner) return nullptr;
    if (Node* n = ButtonWiring::direct_child(*owner, name)) return n;
    return nullptr;
}

Control* StagePopup::_panel() const {
    return dynamic_cast<Control*>(ButtonWiring::direct_child(*this, "Panel"));
}

// Looks inside the panel first and falls back to the popup's direct children, so a layout may
// place a control in either. The name may be a path such as "TintGroup/TintBox".
Control* StagePopup::_panel_node(const std::string& name) const {
    if (Control* panel = _panel())
        if (auto* c = dynamic_cast<Control*>(panel->get_node(name))) return c;
    return dynamic_cast<Control*>(ButtonWiring::direct_child(*this, name));
}

void StagePopup::_connect(const std::string& name, std::function<void()> action) {
    _wiring.connect_node(_panel_node(name), &BaseButton::pressed, name, *this, std::move(action));
}

// ---- start ------------------------------------------------------------------------------------

void StagePopup::on_ready() {
    if (_services)
        _low_memory_id =
            _services->platform().notices.on_low_memory([this] { clear_picture_cache(); }, this);
    start_task(_start());
}

// The low-memory handler captures this popup, so it is taken off before the popup leaves the tree.
// The id goes back to 0, which marks that nothing is connected.
void StagePopup::on_exit_tree() {
    if (_services && _low_memory_id) _services->platform().notices.disconnect(_low_memory_id);
    _low_memory_id = 0;
}

// The order matters. The picture lists are filled before the configuration is read, because
// applied ids are looked up in them, and the grid settings are known before the cells are built.
Task StagePopup::_start() {
    // The owner's nodes are all in once this frame has run.
    co_await wait_frames(1);
    _scan_imports();
    _scan_props();
    _wire();
    _show_confirm(false);
    if (Control* box =
            dynamic_cast<Control*>(ButtonWiring::direct_child(*this, "StageDeletePopup")))
        UIStyle::conform_delete_popup(box);
    if (!show_fg_props)
        for (const char* name : {"FgTab", "PropsTab", "SavedTab"})
            if (Control* c = _panel_node(name)) c->hide();
    model.has_props_tab = _panel_node("PropsTab") != nullptr;
    if (show_fg_props) {
        _read_scenes();
        _make_saved_tab_button();
    }
    if (auto* grid = dynamic_cast<GridContainer*>(_panel_node("Grid"))) {
        // The layout's own rectangle is kept because _fit_cells shrinks the grid for square cells.
        // Measuring the grid again later would start from the shrunk size.
        _grid_rect = grid->rect();
        model.base_columns = std::max(1, grid->columns);
    }
    _grid_shape = model.shape(model.tab);
    _build_grid();
    // Must run before _load_config puts pictures on the layers, or a reset would bring back the
    // configured background instead of the layout's own look.
    _record_default_layers();
    _load_config();
    refresh();
    // Set last, so an open() that comes earlier skips work on a grid that is not built yet.
    _started = true;
}

void StagePopup::_wire() {
    using Tab = StageModel::Tab;
    for (const auto& [tab, name] : TAB_BUTTONS) {
        // A copy for the handler to capture by value, since the handler outlives this loop.
        const Tab t = tab;
        _connect(name, [this, t] { switch_tab(t); });
    }
    _connect("BackBtn", [this] { close(); });
    _connect("CloseBtn", [this] { close(); });
    _connect("PrevPage", [this] { turn_page(-1); });
    _connect("NextPage", [this] { turn_page(1); });
    const float s = StageModel::SCALE_STEP, m = StageModel::MOVE_STEP;
    // The first two buttons change both axes together and the next two grow one axis only. The
    // limits are kept by the model, so the handlers pass plain steps.
    _connect("ScaleUp", [this, s] { step_scale({s, s}); });
    _connect("ScaleDown", [this, s] { step_scale({-s, -s}); });
    _connect("ScaleWide", [this, s] { step_scale({s, 0}); });
    _connect("ScaleTall", [this, s] { step_scale({0, s}); });
    _connect("PosUp", [this, m] { move_background({0, -m}); });
    _connect("PosDown", [this, m] { move_background({0, m}); });
    _connect("PosLeft", [this, m] { move_background({-m, 0}); });
    _connect("PosRight", [this, m] { move_background({m, 0}); });
    for (int i = 0; i < 3; ++i)
        _connect("Colour" + std::to_string(i), [this, i] {
            // Tested again at each press, because the applied background can change after the
            // wiring. The menu is told the layer's index as text, "0" to "2", where the tint box
            // passes "tint".
            StageEntry* bg = model.applied_background();
            if (!bg || bg->type != "multi" || std::size_t(i) >= bg->layers.size()) return;
            if (auto* owner = dynamic_cast<StageColourMenuOwner*>(_owner()))
                owner->open_stage_colour_menu(std::to_string(i),
                                              StageEntries::layer_colour(*bg, std::size_t(i)));
        });
    _connect("TintGroup/TintBox", [this] {
        if (auto* owner = dynamic_cast<StageColourMenuOwner*>(_owner()))
            owner->open_stage_colour_menu("tint", model.tint);
    });
    _connect("TintGroup/tintless", [this] { step_tint(-StageModel::TINT_STEP); });
    _connect("TintGroup/tintmore", [this] { step_tint(StageModel::TINT_STEP); });
    _connect("ImportBG", [this] { open_import_picker(); });
    _connect("ResetBtn", [this] { ask_reset(); });
    Node* confirm = ButtonWiring::direct_child(*this, "StageDeletePopup");
    const auto confirm_button = [&](const char* path, std::function<void()> action) {
        _wiring.connect_node(confirm ? confirm->get_node(path) : nullptr, &BaseButton::pressed,
                             path, *this, std::move(action));
    };
    confirm_button("Box/DeleteYes", [this] { confirm_yes(); });
    confirm_button("Box/DeleteNo", [this] { confirm_no(); });
    // A hidden popup leaves nothing waiting for a yes.
    _wiring.connect_node(this, &Control::visibility_changed, "self:hidden", *this, [this] {
        // The signal comes for showing as well as hiding, so the state is checked and only hiding
        // drops the question.
        if (!visible()) {
            model.take();
            _show_confirm(false);
        }
    });
}

void StagePopup::_make_saved_tab_button() {
    Control* import_tab = _panel_node("ImportTab");
    Control* panel = _panel();
    // Made only where there is an Import tab to stand beside and the layout has no Saved button
    // under either name. The check also keeps a second call from adding another one.
    if (!import_tab || !panel || _panel_node("SavedTab") || _panel_node("SavedTabBtn")) return;
    auto* b = import_tab->parent()->make<Button>("SavedTabBtn", "SAVED");
    if (auto font = UIStyle::font()) b->set_font(font);
    b->set_font_size(24);
    b->set_colour("font.normal", Color::white());
    const RectF r = import_tab->rect();
    // Stands 14 units right of the Import tab and centred on its height: for a tab 60 high the
    // button, 52 high, starts 4 units lower. Both share a parent, so the tab's rectangle can be
    // used as it is.
    b->set_bounds(r.end().x + 14, r.position.y + (r.size.y - 52) * 0.5f, 130, 52);
    _wiring.connect_node(b, &BaseButton::pressed, "SavedTabBtn", *this,
                         [this] { switch_tab(StageModel::Tab::Saved); });
}

// ---- opening, tabs and pages ------------------------------------------------------------------

void StagePopup::open() {
    // Each opening starts on the first Background page, whatever was shown before.
    model.switch_tab(StageModel::Tab::Background);
    if (_started) {
        // The last tab may have used another grid shape. Cells are rebuilt only when the shape
        // differs, otherwise they are just filled again.
        if (!(_grid_shape == model.shape(model.tab))) {
            _grid_shape = model.shape(model.tab);
            _build_grid();
        }
        refresh();
    }
    // The last child is drawn over its earlier siblings at the same layer number.
    if (Node* p = parent()) p->move_child(this, INT_MAX);
    set_shown(true);
}

void StagePopup::close() {
    // An import still under way ends with the popup. Hiding then also drops a waiting question,
    // through the visibility handler set up in _wire.
    cancel_import();
    set_shown(false);
}

void StagePopup::switch_tab(StageModel::Tab tab) {
    using Tab = StageModel::Tab;
    // Tested here and not just at the button, so a call from elsewhere cannot open a tab whose
    // button is disabled.
    for (const auto& [t, name] : TAB_BUTTONS)
        if (t == tab)
            if (auto* b = dynamic_cast<BaseButton*>(_panel_node(name)); b && b->disabled()) return;
    // The same three tabs are hidden in _start when these features are off. The made Saved button
    // and direct calls meet the rule here too.
    if (!show_fg_props && (tab == Tab::Foreground || tab == Tab::Props || tab == Tab::Saved))
        return;
    model.switch_tab(tab);
    const StageModel::Shape shape = model.shape(tab);
    if (!(shape == _grid_shape)) {
        _grid_shape = shape;
        _build_grid();
    }
    refresh();
}

void StagePopup::turn_page(int dir) {
    model.turn_page(dir);
    refresh();
}

// ---- the grid -----------------------------------------------------------------------------------

void StagePopup::_build_grid() {
    auto* grid = dynamic_cast<GridContainer*>(_panel_node("Grid"));
    auto* tmpl = dynamic_cast<Control*>(ButtonWiring::direct_child(*this, "StageSlotTemplate"));
    if (!grid || !tmpl) return;
    std::vector<Node*> old;
    for (const auto& child : grid->children()) old.push_back(child.get());
    // The old cells are only queued, so they can still be among the grid's children for the rest
    // of this call. _fit_cells and refresh skip queued nodes for that reason.
    for (Node* n : old) n->queue_free();
    grid->columns = _grid_shape.columns;
    for (int i = 0; i < _grid_shape.cells; ++i) {
        std::unique_ptr<Node> copy = tmpl->duplicate();
        auto* cell = static_cast<Control*>(grid->add_child(std::move(copy)));
        cell->set_name("StageSlot_" + std::to_string(i));
        cell->set_shown(true);
        // The handler keeps the cell's place and not its entry, so turning a page or switching
        // tabs needs no new wiring; the model finds the entry at the time of the press.
        _wiring.connect_node(cell, &BaseButton::pressed, "", *this, [this, i] { press_cell(i); });
        _wiring.connect_node(cell->get_node("XBtn"), &BaseButton::pressed, "", *this,
                             [this, i] { press_cell_cross(i); });
    }
    _fit_cells();
}

void StagePopup::_fit_cells() {
    auto* grid = dynamic_cast<GridContainer*>(_panel_node("Grid"));
    if (!grid) return;
    const float w = _grid_rect.size.x, h = _grid_rect.size.y;
    // A rectangle this small has no usable layout size, so the cells keep the size they have.
    if (w <= 1 || h <= 1) return;
    const int cols = std::max(1, _grid_shape.columns);
    // Rounded up, so a part-filled last row still counts: 14 cells in 7 columns give 2 rows, and 7
    // cells in 3 columns give 3.
    const int rows = (_grid_shape.cells + cols - 1) / cols;
    // The gaps come off before the division. A grid 620 wide with 6 columns and gaps of 4 gives
    // (620 - 20) / 6 = 100 for each cell.
    Vector2 cell{std::max(1.0f, (w - grid->h_separation * float(cols - 1)) / float(cols)),
                 std::max(1.0f, (h - grid->v_separation * float(rows - 1)) / float(rows))};
    if (_grid_shape.square) {
        // The tighter axis sets the side, and the grid shrinks to fit and is centred. With 7 by 2
        // cells, gaps of 4 and a space of 724 by 300, the side is 100, and the grid is 204 high
        // and starts 48 lower.
        const float side = std::min(cell.x, cell.y);
        cell = {side, side};
        const Vector2 size{side * float(cols) + grid->h_separation * float(cols - 1),
                           side * float(rows) + grid->v_separation * float(rows - 1)};
        grid->set_bounds(RectF(_grid_rect.position + (_grid_rect.size - size) * 0.5f, size));
    } else {
        grid->set_bounds(_grid_rect);
    }
    _cell_size = cell;
    for (const auto& child : grid->children()) {
        auto* c = dynamic_cast<Control*>(child.get());
        if (!c || c->is_queued_for_deletion()) continue;
        c->set_min_size(cell);
    }
    grid->layout();
    _lay_import_button();
}

void StagePopup::_lay_import_button() {
    Control* button = _panel_node("ImportBG");
    auto* grid = dynamic_cast<GridContainer*>(_panel_node("Grid"));
    // The cell size is known once _fit_cells has run. Until then there is nothing to fit the
    // button to.
    if (!button || !grid || _cell_size.x <= 0) return;
    // The first cell always sits at the grid's origin, laid out or not.
    button->set_bounds(RectF(grid->rect().position, _cell_size));
}

void StagePopup::refresh() {
    using Tab = StageModel::Tab;
    if (auto* grid = dynamic_cast<GridContainer*>(_panel_node("Grid"))) {
        int i = 0;
        for (const auto& child : grid->children()) {
            auto* cell = dynamic_cast<Control*>(child.get());
            // Skipped nodes do not advance i, so a cell's number here matches the one its press
            // handler holds. Counting old cells would show one entry and act on another.
            if (!cell || cell->is_queued_for_deletion()) continue;
            _fill_cell(*cell, model.cell(i++));
        }
    }
    if (auto* label = dynamic_cast<Label*>(_panel_node("PageLabel")))
        GameManager::set_page_label(label, model.page + 1, model.pages(model.tab));
    if (Control* button = _panel_node("ImportBG")) {
        button->set_visible(model.tab == Tab::Import);
        if (button->visible()) {
            // Moved to the end so that it lies over the blank first cell and takes its presses.
            if (Node* p = button->parent()) p->move_child(button, INT_MAX);
            _lay_import_button();
        }
    }
    _repaint_tabs();
    _repaint_colour_boxes();
}

void StagePopup::_repaint_tabs() {
    for (const auto& [tab, name] : TAB_BUTTONS) {
        Control* b = _panel_node(name);
        if (!b) continue;
        auto* button = dynamic_cast<BaseButton*>(b);
        // A disabled tab stays dim even while the model stands on it, as it can after open(),
        // which does not ask the buttons.
        const bool on = model.tab == tab && !(button && button->disabled());
        b->set_modulate(on ? Color::white() : TAB_DIM);
    }
    if (Control* b = _panel_node("SavedTabBtn"))
        b->set_modulate(model.tab == StageModel::Tab::Saved ? Color::white() : TAB_DIM);
}

void StagePopup::_fill_cell(Control& cell, const StageModel::Cell& c) {
    using Kind = StageModel::Cell::Kind;
    const auto part = [&cell](const char* path) {
        return dynamic_cast<Control*>(cell.get_node(path));
    };
    const auto set = [&](const char* path, bool on) {
        if (Control* n = part(path)) n->set_visible(on);
    };
    const bool entry = c.kind == Kind::Entry;
    const bool new_card = entry && c.entry->type == "saved_new";
    set("Preview/Empty", c.kind == Kind::Empty);
    set("NumBox", entry && !new_card && c.number > 0);
    set("XBtn", entry && c.entry->imported);
    if (auto* label = dynamic_cast<Label*>(cell.get_node("NumBox/NumLabel")))
        label->set_text(std::to_string(c.number));
    Picture* card = dynamic_cast<Picture*>(cell.get_node("SaveCard"));
    // The card picture is made the first time this cell shows the new-scene entry, then kept and
    // merely hidden for other entries.
    if (new_card && !card) {
        card = cell.make<Picture>(
            "SaveCard", _load_picture(Paths::make_stored(
                            Folder::Data, model.has_props_tab ? SAVE_CARD_WIDE : SAVE_CARD)));
        card->set_preset(LayoutPreset::FullRect);
        card->stretch = StretchMode::KeepAspectCentered;
        // Lets a press go through to the cell, whose handler starts the saving.
        card->set_mouse_filter(MouseFilter::Ignore);
    }
    if (card) card->set_visible(new_card);
    if (entry && !new_card) {
        _show_layers(cell, *c.entry);
    } else {
        // An entry without layers hides all lanes, which clears what the cell showed before.
        StageEntry none;
        _show_layers(cell, none);
    }
}

void StagePopup::_show_layers(Control& cell, const StageEntry& e) {
    auto* preview = dynamic_cast<Control*>(cell.get_node("Preview"));
    if (!preview) return;
    auto* first = dynamic_cast<Picture*>(preview->get_node("L0"));
    // Covers the template's three lanes, the layers of this entry and the lanes an earlier entry
    // added. If a five-layer prop is followed by a one-layer background, L1 to L4 must still be
    // visited to be hidden.
    std::size_t lanes = std::max<std::size_t>(3, e.layers.size());
    std::size_t named = 0;
    for (const auto& child : preview->children())
        if (child->name().starts_with("L")) ++named;
    lanes = std::max(lanes, named);
    for (std::size_t i = 0; i < lanes; ++i) {
        const std::string name = "L" + std::to_string(i);
        auto* lane = dynamic_cast<Picture*>(preview->get_node(name));
        if (!lane && first && i >= 3) {
            // From the fourth lane on, missing lanes are copied from L0. The copy starts hidden
            // and gets its own picture and colour further down.
            lane = static_cast<Picture*>(preview->add_child(first->duplicate()));
            lane->set_name(name);
            lane->hide();
            // A new lane is added at the end, so the empty mark is moved behind it again to stay
            // on top.
            if (Control* empty = dynamic_cast<Control*>(preview->get_node("Empty")))
                preview->move_child(empty, INT_MAX);
        }
        if (!lane) continue;
        if (i >= e.layers.size()) {
            lane->hide();
            // Lets go of the picture too, so a hidden lane does not keep it in memory.
            lane->texture = nullptr;
            continue;
        }
        lane->texture = _cell_picture(e, i);
        // A prop is shown whole within the cell, while backgrounds and foregrounds fill it and may
        // be cut at the edges.
        lane->stretch =
            e.is_prop() ? StretchMode::KeepAspectCentered : StretchMode::KeepAspectCovered;
        lane->set_modulate(StageEntries::layer_colour(e, i));
        lane->show();
    }
}

// ---- the background -----------------------------------------------------------------------------

void StagePopup::_record_default_layers() {
    for (const std::string& name : bg_layer_nodes) {
        Node* n = _owner_node(name);
        Node2D* node = n ? n->as_node2d() : nullptr;
        if (!node) {
            // An absent node is recorded as having no default, and the reset and the tint then
            // leave that name alone.
            _defaults[name] = std::nullopt;
            continue;
        }
        DefaultLayer d;
        if (auto* pic = dynamic_cast<Picture*>(node)) d.picture = pic->texture;
        d.visible = node->visible();
        d.colour = node->modulate();
        _defaults[name] = d;
    }
}

void StagePopup::_apply_background() {
    const StageEntry* bg = model.applied_background();
    for (std::size_t i = 0; i < bg_layer_nodes.size(); ++i) {
        Node* n = _owner_node(bg_layer_nodes[i]);
        Node2D* node = n ? n->as_node2d() : nullptr;
        if (!node) continue;
        // Layer nodes beyond the entry's layers are hidden. A one-layer background thus uses the
        // first node only, and with nothing applied all of them go.
        if (!bg || i >= bg->layers.size()) {
            node->hide();
            continue;
        }
        TextureRef picture = _load_picture(bg->layers[i]);
        if (auto* pic = dynamic_cast<Picture*>(node)) pic->texture = picture;
        // A picture that did not load hides its layer instead of leaving the earlier one on the
        // stage.
        node->set_visible(picture != nullptr);
        node->set_modulate(model.node_colour(i));
    }
    _apply_transform();
    _repaint_colour_boxes();
}

void StagePopup::_apply_transform() {
    for (const std::string& name : bg_layer_nodes) {
        auto* c = dynamic_cast<Control*>(_owner_node(name));
        if (!c) continue;
        Vector2 size = c->size();
        // A layer without a size yet takes the canvas size, so the pivot still falls in the
        // middle.
        if (size.x <= 0 || size.y <= 0) size = BG_CANVAS;
        c->set_pivot(size * 0.5f);
        c->set_scale(model.scale);
        // The home position is stored the first time and read from then on. Offsets are added to
        // home and not to the current place, so repeated calls do not add up: an offset of 10
        // stays 10 from home.
        const Vector2 home = c->key_or<Vector2>(ScreenFit::BG_HOME, c->rect().position);
        if (!c->has_key(ScreenFit::BG_HOME)) c->set_key(ScreenFit::BG_HOME, home);
        c->set_bounds(RectF(home + model.offset, size));
    }
    // Runs after the loop, once the layers have their new scale and bounds.
    if (_services) _services->screen_fit().refit_backgrounds();
}

void StagePopup::_retint() {
    const bool none = model.applied_background() == nullptr;
    for (std::size_t i = 0; i < bg_layer_nodes.size(); ++i) {
        Node* n = _owner_node(bg_layer_nodes[i]);
        Node2D* node = n ? n->as_node2d() : nullptr;
        // Hidden layers are passed over. They get their colour from _apply_background when a
        // picture is put on them.
        if (!node || !node->visible()) continue;
        Color base = model.node_colour(i);
        // Without a background the layout's own layers take the wash over their own colour.
        if (none)
            if (auto it = _defaults.find(bg_layer_nodes[i]); it != _defaults.end() && it->second)
                base = it->second->colour * model.wash();
        node->set_modulate(base);
    }
}

void StagePopup::_repaint_colour_boxes() {
    const StageEntry* bg = model.applied_background();
    for (int i = 0; i < 3; ++i) {
        Control* box = _panel_node("Colour" + std::to_string(i));
        if (!box) continue;
        const bool on = bg && bg->type == "multi" && std::size_t(i) < bg->layers.size();
        // A box can be pressed only while the three-layer background has a layer for it, the same
        // condition its press handler tests.
        if (auto* b = dynamic_cast<BaseButton*>(box)) b->set_disabled(!on);
        box->set_self_modulate(on ? StageEntries::layer_colour(*bg, std::size_t(i)) : BOX_OFF);
    }
    // The box shows the tint at full strength. How much of it is used stands in the label beside
    // it.
    if (Control* tint = _panel_node("TintGroup/TintBox")) tint->set_self_modulate(model.tint);
    if (auto* value = dynamic_cast<Label*>(_panel_node("TintGroup/TintValue")))
        value->set_text(std::to_string(int(std::lround(model.tint_amount * 100))) + "%");
}

void StagePopup::step_scale(Vector2 delta) {
    // The model clamps the scale first. The layers are then moved and the result is saved with
    // every press, also when the limit left the value unchanged.
    model.step_scale(delta);
    _apply_transform();
    _save_config();
}

void StagePopup::move_background(Vector2 delta) {
    model.move(delta);
    _apply_transform();
    _save_config();
}

void StagePopup::set_stage_tint(const Color& colour) {
    model.set_tint(colour);
    // Recolours the layers in place, without loading pictures or moving anything. It works without
    // a background as well, on the layout's own layers.
    _retint();
    _repaint_colour_boxes();
    _save_config();
}

void StagePopup::step_tint(float delta) {
    model.step_tint(delta);
    _retint();
    _repaint_colour_boxes();
    _save_config();
}

void StagePopup::set_layer_colour(int index, const Color& colour) {
    // Stops before touching nodes or the file when the applied background has no such layer.
    if (!model.set_layer_colour(index, colour)) return;
    // The layout may have fewer layer nodes than the background has layers. The colour is still
    // kept in the model and saved.
    if (std::size_t(index) < bg_layer_nodes.size())
        if (Node* n = _owner_node(bg_layer_nodes[std::size_t(index)]))
            if (Node2D* node = n->as_node2d())
                node->set_modulate(model.node_colour(std::size_t(index)));
    _repaint_colour_boxes();
    // The Background tab's cell draws the same entry, so its preview has to follow the new colour.
    refresh();
    _save_config();
}

// ---- the foreground -----------------------------------------------------------------------------

Control* StagePopup::_foreground_layer(bool make) {
    Node* owner = _owner();
    if (!owner) return nullptr;
    if (auto* pic = dynamic_cast<Picture*>(ButtonWiring::direct_child(*owner, FG_LAYER)))
        return pic;
    if (!make || bg_layer_nodes.empty()) return nullptr;
    auto* last = dynamic_cast<Picture*>(_owner_node(bg_layer_nodes.back()));
    if (!last) return nullptr;
    std::unique_ptr<Node> copy = last->duplicate();
    // The owner takes the node over below. This plain pointer stays good after that, because the
    // node itself does not move.
    auto* fg = static_cast<Picture*>(copy.get());
    fg->set_name(FG_LAYER);
    fg->texture = nullptr;
    fg->hide();
    // The layer covers the stage, and taking presses would keep them from the characters under it.
    fg->set_mouse_filter(MouseFilter::Ignore);
    // Makes its layer number count by itself and not on top of the parent's, as the numbers of
    // StageLayers::Plan are meant for the whole stage.
    fg->set_z_as_relative(false);
    fg->remove_key(ScreenFit::BG_HOME);
    owner->add_child(std::move(copy));
    if (Node* chars = ButtonWiring::direct_child(*owner, "Characters")) {
        const auto& kids = owner->children();
        // Puts the layer directly after the characters among the owner's children.
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == chars) owner->move_child(fg, int(i) + 1);
    }
    if (StageOwner* so = _stage_owner()) so->_restack();
    return fg;
}

void StagePopup::_apply_foreground() {
    const StageEntry* fg = model.applied_foreground();
    // The layer is created only when there is something to show. Clearing a foreground that was
    // never used creates nothing.
    Control* layer = _foreground_layer(fg != nullptr);
    auto* pic = dynamic_cast<Picture*>(layer);
    if (!pic) return;
    if (!fg) {
        pic->texture = nullptr;
        pic->hide();
        return;
    }
    // An entry made by StageImports::entry_for has exactly one layer, so front() has something to
    // return.
    pic->texture = _load_picture(fg->layers.front());
    pic->set_visible(pic->texture != nullptr);
}

// ---- cells pressed ------------------------------------------------------------------------------

void StagePopup::press_cell(int i) {
    const StageModel::Cell c = model.cell(i);
    if (c.kind != StageModel::Cell::Kind::Entry) return;
    // A copy, because the actions below can change the lists that the cell's pointer leads into.
    const StageEntry e = *c.entry;
    // The order of the tests decides. An imported picture on the Import tab opens its card,
    // whatever its type, and so is not applied or placed by this press.
    if (e.type == "saved_new") {
        save_new_scene();
    } else if (e.imported && model.tab == StageModel::Tab::Import) {
        open_picture_card(e.id);
    } else if (e.type == "saved_scene") {
        open_scene_card(e.id);
    } else if (e.is_prop()) {
        StageOwner* owner = _stage_owner();
        if (!owner) return;
        // A packaged prop is built from several coloured layers, an imported one from its single
        // picture, whose path is its id. Null means the prop was taken off or did not load, and
        // the popup then stays open.
        Node2D* prop = e.builtin ? owner->toggle_stage_prop_layered(e.id, e.layers, e.colours)
                                 : owner->toggle_stage_prop(e.id);
        if (prop) {
            close();
            owner->open_prop_popup(prop);
        }
    } else if (e.type == "fg") {
        model.toggle_foreground(e.id);
        _apply_foreground();
        _save_config();
        refresh();
    } else {
        // Pressing the applied background again keeps it applied. Only foregrounds and props
        // toggle.
        model.applied = e.id;
        _apply_background();
        _save_config();
        refresh();
    }
}

void StagePopup::press_cell_cross(int i) {
    const StageModel::Cell c = model.cell(i);
    // The cross is hidden on cells without an imported entry, and the same condition is tested
    // again here.
    if (c.kind == StageModel::Cell::Kind::Entry && c.entry->imported)
        ask_delete_picture(c.entry->id);
}

// ---- reset and confirmation ---------------------------------------------------------------------

void StagePopup::_show_confirm(bool shown) {
    if (auto* box = dynamic_cast<Control*>(ButtonWiring::direct_child(*this, "StageDeletePopup"))) {
        // Raised over its siblings when shown, so that the question is not covered.
        if (shown)
            if (Node* p = box->parent()) p->move_child(box, INT_MAX);
        box->set_shown(shown);
    }
}

void StagePopup::ask_reset() {
    model.ask(StageModel::Pending::Kind::Reset);
    _show_confirm(true);
}

void StagePopup::confirm_yes() {
    // Taken out before anything runs. If the action hides the popup, the visibility handler clears
    // the model's question, but this copy still holds the kind and the id.
    const StageModel::Pending p = model.take();
    _show_confirm(false);
    switch (p.kind) {
        case StageModel::Pending::Kind::SceneDelete:
            _delete_scene(p.id);
            break;
        case StageModel::Pending::Kind::Reset:
            _do_reset();
            break;
        case StageModel::Pending::Kind::PictureDelete:
            _delete_picture(p.id);
            break;
        case StageModel::Pending::Kind::None:
            break;
    }
}

void StagePopup::confirm_no() {
    model.take();
    _show_confirm(false);
}

void StagePopup::_do_reset() {
    // The model goes first, since the calls below read the scale, offset and tint from it.
    model.reset();
    // Passing false looks for the layer without making one just to hide it.
    if (Control* fg = _foreground_layer(false)) {
        if (auto* pic = dynamic_cast<Picture*>(fg)) pic->texture = nullptr;
        fg->hide();
    }
    for (const std::string& name : bg_layer_nodes) {
        Node* n = _owner_node(name);
        Node2D* node = n ? n->as_node2d() : nullptr;
        auto it = _defaults.find(name);
        // Nodes without a recorded default are left as they are.
        if (!node || it == _defaults.end() || !it->second) continue;
        if (auto* pic = dynamic_cast<Picture*>(node)) pic->texture = it->second->picture;
        node->set_visible(it->second->visible);
        node->set_modulate(it->second->colour);
    }
    // Scale is now 1 and offset 0, so this brings the layers back to their home positions.
    _apply_transform();
    _repaint_colour_boxes();
    if (StageOwner* owner = _stage_owner()) owner->clear_stage_props();
    refresh();
    // Saved last, so the next start finds the reset stage and not the earlier one.
    _save_config();
}

// ---- configuration ------------------------------------------------------------------------------

bool StagePopup::_save_config() {
    if (!_services) return false;
    // The file read at the start decides whether the first write keeps an unreadable one
    // aside as ".bad".
    if (!_config)
        _config = std::make_unique<CollectionFile>(config_file(), CollectionFile::Shape::Object,
                                                   JsonStyle::Compact);
    // Cleared first so that the warning does not report an older error. If the save fails without
    // setting it, EIO is logged.
    errno = 0;
    if (_config->save(model.config())) return true;
    Log::warningf("Could not save the stage config (error %d)", errno != 0 ? errno : EIO);
    return false;
}

void StagePopup::_load_config() {
    if (!_services) return;
    _config = std::make_unique<CollectionFile>(config_file(), CollectionFile::Shape::Object,
                                               JsonStyle::Compact);
    const Json record = _config->read();
    // Nothing recorded leaves the model's defaults and the layout's own layers untouched.
    if (record.empty()) return;
    model.read_config(record);
    // Applied only when the id still has an entry. With none, _apply_background would hide the
    // layout's own layers.
    if (model.applied_background()) _apply_background();
    if (model.applied_foreground()) _apply_foreground();
}

void StagePopup::apply_saved_stage(const Json& cfg) {
    model.apply_saved_stage(cfg);
    // Both run without a test, unlike in _load_config: a scene that has no foreground must take
    // away the one on the stage now.
    _apply_background();
    _apply_foreground();
    _save_config();
    refresh();
}

bool StagePopup::scene_assets_missing(const Json& data) {
    const std::filesystem::path root = _user_root();
    return model.scene_assets_missing(data, [&root](const std::string& stored) {
        const std::optional<StoredPath> p = Paths::parse_stored(stored);
        // A path that does not parse counts as gone, and so does one that does not resolve under
        // the user folder.
        if (!p) return false;
        const auto file = PathGuard::resolve(root, p->relative);
        return file && Files::is_file(*file);
    });
}

// ---- pictures -----------------------------------------------------------------------------------

TextureRef StagePopup::_load_picture(const std::string& path) {
    if (path.empty()) return nullptr;
    // A failed load is cached as null as well, so a missing picture is not tried again at each
    // repaint. _drop_picture or clear_picture_cache makes the next request load it anew.
    if (auto it = _cache.find(path); it != _cache.end()) return it->second;
    TextureRef picture;
    if (Paths::is_user_stored(path)) {
        const std::optional<StoredPath> p = Paths::parse_stored(path);
        // Per-user pictures are read only from directly inside a stage picture folder or the
        // scenes folder. The search starts after the folder's own slash, so a further slash means
        // a subfolder and is refused.
        const bool allowed =
            StageImports::kind_of_path(path) ||
            (p && p->relative.starts_with(std::string(SCENES_DIR) + "/") &&
             p->relative.find('/', std::string(SCENES_DIR).size() + 1) == std::string::npos);
        const auto file = p && allowed ? PathGuard::resolve(_user_root(), p->relative)
                                       : std::optional<std::filesystem::path>();
        if (file && Files::is_file(*file)) {
            DecodeResult decoded = decode_untrusted_image_file(*file);
            // A decode that fails or gives an empty image leaves the result null, and callers then
            // hide the layer.
            if (decoded.ok() && !decoded.image.empty())
                picture = Texture::create(std::move(decoded.image));
        }
    } else if (_services && _services->assets().art_exists(path)) {
        picture = _services->assets().load_art(path);
    }
    _cache[path] = picture;
    return picture;
}

// A prop's picture can be cached twice, whole under its path and cut for the cell under "card:"
// and the path. Both must go, or the cell would go on showing the old one.
void StagePopup::_drop_picture(const std::string& path) {
    _cache.erase(path);
    _cache.erase("card:" + path);
}

void StagePopup::clear_picture_cache() {
    _cache.clear();
    _card_rects.clear();
}

// Finds the window shared by a prop's layers: the union of their drawn parts, in the coordinates
// of the uncropped picture. Cutting each layer by the same window keeps them lined up when they
// are stacked in a cell.
RectI StagePopup::_prop_card_rect(const StageEntry& e) {
    if (auto it = _card_rects.find(e.id); it != _card_rects.end()) return it->second;
    RectI all;
    if (_services) {
        AssetCache& cache = _services->assets();
        const bool bank = cache.load_bank_header();
        for (const std::string& layer : e.layers) {
            RectI used;
            // The bank's header already holds this rectangle, so the picture need not be loaded
            // for it.
            if (bank && cache.has_entry(layer)) {
                used = cache.used_rect(layer);
            } else if (TextureRef pic = _load_picture(layer)) {
                used = pic->image().used_rect();
                // A precropped picture counts from its own corner. Adding the file rectangle's
                // position brings it back to the shared coordinates.
                if (cache.precropped(pic, layer)) {
                    const RectI f = cache.file_rect(layer);
                    used.x += f.x;
                    used.y += f.y;
                }
            }
            if (used.empty()) continue;
            if (all.empty()) {
                all = used;
            } else {
                const int x = std::min(all.x, used.x), y = std::min(all.y, used.y);
                // The union of {10, 10, 20, 20} and {25, 5, 10, 10} starts at 10, 5 and ends at
                // 35, 30, which gives {10, 5, 25, 25}.
                all = {x, y, std::max(all.right(), used.right()) - x,
                       std::max(all.bottom(), used.bottom()) - y};
            }
        }
    }
    if (!all.empty()) {
        // The margin is a share of the longer side and is the same on all four sides. An empty
        // union gets none and stays empty.
        const int grow = int(std::lround(float(std::max(all.w, all.h)) * PROP_CARD_GROW));
        all = {all.x - grow, all.y - grow, all.w + 2 * grow, all.h + 2 * grow};
    }
    _card_rects[e.id] = all;
    return all;
}

TextureRef StagePopup::_cell_picture(const StageEntry& e, std::size_t layer) {
    const std::string& path = e.layers[layer];
    // Other entries fill their cell, so they use the picture as loaded and need no window.
    if (!e.is_prop() || !_services) return _load_picture(path);
    const std::string key = "card:" + path;
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    AssetCache& cache = _services->assets();
    const RectI card = _prop_card_rect(e);
    TextureRef made;
    std::optional<Image> thumb;
    if (cache.load_bank_header() && cache.has_entry(path)) thumb = cache.thumb_image(path);
    if (thumb && !thumb->empty() && card.w > 1 && card.h > 1) {
        // Capped at 1, so a small prop is not enlarged.
        const float k = std::min(1.0f, PROP_CARD_EDGE / float(std::max(card.w, card.h)));
        const auto side = [k](int v) { return std::max(1, int(std::lround(float(v) * k))); };
        Image out = Image::blank(side(card.w), side(card.h));
        const RectI used = cache.used_rect(path);
        const Image part = thumb->resized(side(used.w), side(used.h), Image::Filter::Bilinear);
        // The layer's offset within the window shrinks with it: at k = 0.5, a part starting at 140
        // in a window starting at 100 lands at 20. The rest of the image stays blank.
        out.copy_rect(part, part.rect(), int(std::lround(float(used.x - card.x) * k)),
                      int(std::lround(float(used.y - card.y) * k)));
        made = Texture::create(std::move(out));
    } else if (TextureRef full = _load_picture(path)) {
        // The uncut picture is the fallback when the window is too small or the cut comes out
        // empty.
        made = full;
        if (card.w > 1 && card.h > 1) {
            RectI window = card;
            if (cache.precropped(full, path)) {
                const RectI f = cache.file_rect(path);
                // The window is in uncropped coordinates, so it is shifted into those of the
                // precropped file before cutting.
                window.x -= f.x;
                window.y -= f.y;
            }
            Image cut = full->image().cropped(window);
            if (!cut.empty()) made = Texture::create(std::move(cut));
        }
    }
    _cache[key] = made;
    return made;
}

// ---- the built-in props -------------------------------------------------------------------------

void StagePopup::_scan_props() {
    // Cleared first so that a second scan does not list the props twice.
    model.props.clear();
    if (!_services || !show_fg_props) return;
    const std::filesystem::path folder = _services->folders().data_root / "data" / "Props";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an iterator already at its end,
    // and the list stays empty.
    for (const auto& item : std::filesystem::directory_iterator(folder, ec))
        if (item.path().extension() == ".json") files.push_back(item.path());
    // Directory order is not fixed. Sorting keeps each prop at the same place and number from one
    // start to the next.
    std::sort(files.begin(), files.end());
    AssetCache& cache = _services->assets();
    for (const auto& file : files) {
        const std::optional<std::string> text = Files::read(file);
        // A file that cannot be read or parsed, is not an object or has no layers is passed over,
        // and the other props still load.
        if (!text) continue;
        const std::optional<Json> record = parse_json(*text);
        if (!record || !record->is_object()) continue;
        if (auto e = StageEntries::builtin_prop(
                *record, [&cache](const std::string& p) { return cache.art_exists(p); }))
            model.props.push_back(std::move(*e));
    }
}

}  // namespace pt
