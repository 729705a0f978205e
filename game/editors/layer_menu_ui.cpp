/*
 * Runs the layer menu: it lists a character record's items as cards, lets the player select and
 * find them, and writes a new order back to the record. _bind wires the buttons and completes the
 * scene, then open_menu rebuilds the cards from the record. A move passes through a LayerOrder
 * rule, edits the record's items, rearranges the cards to match the resulting numbers, and ends in
 * _persist. The subject is either the game's current character or a rig and record handed to
 * open_menu_for, and the moves, the history and the saving depend on which it is.
 */
#include "game/editors/layer_menu_ui.hpp"

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_set>

#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/scroll_area.hpp"
#include "game/character/game_manager.hpp"
#include "game/editors/editor_hosts.hpp"
#include "game/editors/layer_card.hpp"
#include "game/editors/layer_item.hpp"
#include "game/editors/layer_menu_model.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/shell/text_entry_overlay.hpp"
#include "game/shell/ui_style.hpp"

namespace pt {

namespace {

constexpr const char* SEARCH_NAME = "LayerSearch";
constexpr const char* RESULTS_NAME = "LayerSearchResults";

// The first of the names found below the menu.
Node* first_named(const Node* from, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (Node* n = from->find_child(name)) return n;
    }
    return nullptr;
}

// Returns the name rather than the node, since the wiring is made by name. The order of the list
// decides when a scene has more than one of the names.
const char* first_name_found(const Node* from, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (from->find_child(name)) return name;
    }
    return nullptr;
}

// A null node gives no rect, because dynamic_cast of null is null, so callers can pass a
// find_child result straight in.
std::optional<RectF> rect_of(const Node* n) {
    const auto* c = dynamic_cast<const Control*>(n);
    if (!c) return std::nullopt;
    return c->rect();
}

// One static array, so callers can bind a reference to it that outlives the call.
const Json& no_items() {
    static const Json empty = Json::array();
    return empty;
}

FlatBox search_look(Color fill, Color border, float radius) {
    return flat_box(fill).radius(radius).border(3, border).margins(14, 6, 14, 6);
}

}  // namespace

LayerMenuUI::LayerMenuUI(GameManager* game, std::string name)
    : Control(std::move(name)), _game(game) {}

// Null unless the scroll area's content is a grid, which is why _adopt_grid has to run before
// cards can be placed.
GridContainer* LayerMenuUI::list_container() const {
    ScrollArea* area = scroll_area();
    return area ? dynamic_cast<GridContainer*>(area->content()) : nullptr;
}

// Depth-first walk with its own stack. The children of a node are all tested before any of them is
// entered, and the inside of a scroll area is not searched.
ScrollArea* LayerMenuUI::scroll_area() const {
    std::vector<const Node*> stack = {this};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) {
            if (auto* area = dynamic_cast<ScrollArea*>(it->get())) return area;
            stack.push_back(it->get());
        }
    }
    return nullptr;
}

LineEdit* LayerMenuUI::search_field() const {
    return dynamic_cast<LineEdit*>(find_child(SEARCH_NAME));
}

Control* LayerMenuUI::search_results() const {
    return dynamic_cast<Control*>(find_child(RESULTS_NAME));
}

// ---- the subject ----

CharacterRig* LayerMenuUI::subject_figure() const {
    if (CharacterRig* rig = _subject_rig.get()) return rig;
    // In subject mode a rig that has gone away gives null instead of the "Character" host, so a
    // move meant for it cannot land on the game's own character.
    if (_subject_mode) return nullptr;
    return find_host<CharacterRig>(this, "Character");
}

// Follows the same choice as subject_figure, so rig and record belong together. _subject_data is a
// plain pointer and is handed out only while the rig is alive.
Json* LayerMenuUI::subject_record() const {
    if (_subject_rig.get()) return _subject_data;
    if (_subject_mode) return nullptr;
    return _game ? &_game->current_character_data : nullptr;
}

bool LayerMenuUI::subject_lost() const {
    return _subject_mode && !_subject_rig.get();
}

LayerNumbers LayerMenuUI::numbers() const {
    LayerNumbers n;
    // One table lookup per type and fallback per operation: a type the table lacks warns
    // once, not once per comparison.
    if (_game) {
        // Shared, so copies of the function fill the same table. The fallback is part of the key
        // because it is an input of the lookup. Each call of numbers() starts a new table, so
        // answers are not kept from one operation to the next.
        auto memo = std::make_shared<std::map<std::pair<std::string, int>, int>>();
        GameManager* game = _game;
        n.render_z = [game, memo](std::string_view type, int fallback) {
            auto key = std::make_pair(std::string(type), fallback);
            auto at = memo->find(key);
            if (at == memo->end()) at = memo->emplace(key, game->render_z(type, fallback)).first;
            return at->second;
        };
    }
    if (CharacterRig* rig = subject_figure()) {
        // The function holds a NodeRef instead of the rig pointer and can therefore outlive the
        // rig; the level is then 0, as it is for an item without a template node.
        NodeRef<CharacterRig> ref(rig);
        n.template_level = [ref](const Json& item) {
            CharacterRig* r = ref.get();
            Node2D* tmpl = r ? r->_template_node(item) : nullptr;
            return tmpl ? tmpl->z_index() : 0;
        };
    }
    return n;
}

// ---- cards ----

std::vector<LayerCard*> LayerMenuUI::cards() const {
    std::vector<LayerCard*> out;
    GridContainer* grid = list_container();
    if (!grid) return out;
    for (const auto& child : grid->children()) {
        auto* card = dynamic_cast<LayerCard*>(child.get());
        // open_menu queues the old cards for deletion and adds new ones in the same call. Without
        // this test both sets could appear in the order, the selection and the lookups by uid.
        if (card && !card->is_queued_for_deletion()) out.push_back(card);
    }
    return out;
}

LayerCard* LayerMenuUI::card_for(const std::string& uid) const {
    for (LayerCard* card : cards())
        if (card->unique_id == uid) return card;
    return nullptr;
}

std::vector<std::string> LayerMenuUI::card_order() const {
    std::vector<std::string> out;
    for (LayerCard* card : cards()) out.push_back(card->unique_id);
    return out;
}

// Keeps list order, which _apply_group_step relies on for its heads; _selected_uids gives the same
// cards as a set and loses that order.
std::vector<LayerCard*> LayerMenuUI::_selected_cards() const {
    std::vector<LayerCard*> out;
    for (LayerCard* card : cards())
        if (card->is_selected) out.push_back(card);
    return out;
}

std::set<std::string> LayerMenuUI::_selected_uids() const {
    std::set<std::string> out;
    for (LayerCard* card : _selected_cards()) out.insert(card->unique_id);
    return out;
}

// ---- binding ----

void LayerMenuUI::on_enter_tree() {
    _bind();
}

// Runs on entering the tree and again on each open_menu. The wiring is repeated every time, while
// the part after the _bound test changes the scene and runs once.
void LayerMenuUI::_bind() {
    _compact = find_child("LayerBack") != nullptr;
    // A control may go by either of two names, depending on the layout. A control that is absent
    // is skipped, so a scene need not have all of them.
    auto wire = [this](std::initializer_list<const char*> names, const char* key,
                       std::function<void()> fn) {
        if (const char* name = first_name_found(this, names))
            _wiring.connect(this, name, &BaseButton::pressed, key, this, std::move(fn));
    };
    wire({"UpBtn", "MoveHigher"}, "up", [this] { _move_selected(-1); });
    wire({"DownBtn", "MoveLower"}, "down", [this] { _move_selected(1); });
    wire({"ToTop"}, "top", [this] { _move_to_top(); });
    wire({"ToBottom"}, "bottom", [this] { _move_to_bottom(); });
    wire({"SelectMulti"}, "multi", [this] { _set_select_mode(LayerMenuModel::MODE_MULTI); });
    wire({"SelectOne"}, "one", [this] { _set_select_mode(LayerMenuModel::MODE_ONE); });
    wire({"CloseBtn", "LayerBack"}, "close", [this] { close_menu(); });
    if (_bound) return;
    _bound = true;
    // These steps depend on their order: the card size needs _compact, and _build_search reads the
    // ToBottom rect that _layout_compact_row has just set.
    _adopt_grid();
    _card_size = LayerMenuModel::card_size(get_key("card_size"), _compact);
    if (_compact && !find_child("SearchSlot")) _layout_compact_row();
    _build_search();
    _paint_mode_buttons();
}

// Makes sure the scroll area holds a grid named ListContainer. One that is already a grid and a
// direct child is kept; a box is replaced at the same index and its separation becomes both gaps
// of the grid. The two columns given here last until _set_columns runs.
void LayerMenuUI::_adopt_grid() {
    ScrollArea* area = scroll_area();
    if (!area) return;
    area->drag_dead_zone = 24;
    Node* old = area->find_child("ListContainer");
    if (old && old->parent() == area && dynamic_cast<GridContainer*>(old)) return;
    auto grid = std::make_unique<GridContainer>("ListContainer", 2);
    grid->set_expand(true, true);
    if (auto* box = dynamic_cast<BoxContainer*>(old); box && old->parent() == area) {
        grid->h_separation = box->separation;
        grid->v_separation = box->separation;
    }
    // The index is read before the new grid is added, and the old container is removed last, once
    // its separation and place have been taken over.
    if (old && old->parent() == area) {
        const int at = old->index_in_parent();
        Node* placed = area->add_child(std::move(grid));
        area->move_child(placed, at);
        area->remove_child(old);
    } else {
        Node* placed = area->add_child(std::move(grid));
        area->move_child(placed, 0);
    }
}

// Sizes both buttons from the height of ToTop. At height 80 the width is 80 * 259 / 205, about
// 101, so ToBottom starts at about 119. When ToTop is missing, compact_row's default position and
// height apply.
void LayerMenuUI::_layout_compact_row() {
    auto* top = dynamic_cast<Control*>(find_child("ToTop"));
    auto* bottom = dynamic_cast<Control*>(find_child("ToBottom"));
    const auto row = LayerMenuModel::compact_row(rect_of(top));
    if (top) top->set_bounds(row.to_top);
    if (bottom) bottom->set_bounds(row.to_bottom);
    for (Control* b : {top, bottom}) {
        if (auto* pic = dynamic_cast<PictureButton*>(b))
            pic->stretch = StretchMode::KeepAspectCentered;
    }
}

// A field that already exists is left as it is. In the compact scene built by create, ToBottom
// ends near 220 and LayerBack starts at 560, so the field runs from about 230 to 550.
void LayerMenuUI::_build_search() {
    if (find_child(SEARCH_NAME)) return;
    std::optional<RectF> slot = rect_of(find_child("SearchSlot"));
    const auto row = LayerMenuModel::compact_row(rect_of(find_child("ToTop")));
    const Node* close = first_named(this, {"CloseBtn", "LayerBack"});
    std::optional<float> close_x;
    if (auto r = rect_of(close)) close_x = r->position.x;
    const RectF r =
        LayerMenuModel::search_rect(slot, _compact, row, rect_of(find_child("ToBottom")), close_x);
    auto font = UIStyle::font();

    auto* field = make<LineEdit>(SEARCH_NAME);
    field->set_bounds(r);
    field->placeholder = "Search layers";
    field->align = HAlign::Center;
    field->clear_button = true;
    if (font) field->set_font(font);
    field->set_font_size(30);
    field->set_colour("field.text", Color::white());
    field->set_colour("field.placeholder", Color(1, 1, 1, 0.5f));
    field->set_colour("field.caret", Color::white());
    field->set_colour("field.clear", Color(1, 1, 1, 0.7f));
    field->set_colour("field.clear_pressed", Color::white());
    field->set_box("field.normal", search_look(SEARCH_FILL, UIStyle::CARD_BORDER, 26));
    field->set_box("field.focus", search_look(SEARCH_FILL, SEARCH_FOCUS, 26));
    field->set_box("field.readonly", search_look(SEARCH_FILL, UIStyle::CARD_BORDER, 26));
    // Typed in place: the text-entry overlay leaves this field alone.
    field->set_key(TextEntryOverlay::IGNORE_KEY, true);
    field->text_changed.connect(this, [this](std::string text) { _on_search_changed(text); });
    field->text_submitted.connect(this, [this](std::string) { _on_search_submitted(); });

    auto* panel = make<PanelContainer>(RESULTS_NAME, "results");
    panel->set_box("results", search_look(SEARCH_FILL, UIStyle::CARD_BORDER, 18));
    // Sits 6 below the field. The height of 10 is a placeholder, as _on_search_changed sets the
    // real size when it fills the panel.
    panel->set_bounds(r.position.x, r.end().y + 6, r.size.x, 10);
    panel->hide();
    auto* column = panel->make<VBox>("Suggestions");
    column->separation = 4;
}

// Buttons the scene lacks are skipped, such as both of these in the compact layout that create
// builds.
void LayerMenuUI::_paint_mode_buttons() {
    auto paint = [this](const char* name, bool on) {
        if (auto* b = dynamic_cast<Node2D*>(find_child(name)))
            b->set_modulate(on ? Color::white() : MODE_OFF);
    };
    paint("SelectMulti", select_mode == LayerMenuModel::MODE_MULTI);
    paint("SelectOne", select_mode == LayerMenuModel::MODE_ONE);
}

// Called on every open_menu, so the count follows the width the area has by then. Without a card
// size the gap plays no part and the width alone decides.
void LayerMenuUI::_set_columns() {
    GridContainer* grid = list_container();
    ScrollArea* area = scroll_area();
    if (!grid || !area) return;
    grid->columns = LayerMenuModel::columns(area->size().x, _card_size, grid->h_separation);
}

// ---- opening and closing ----

void LayerMenuUI::open_menu(const std::vector<std::string>& only_types,
                            const std::vector<std::string>& movable_types) {
    // Binding comes first because the steps below need the grid and the search field, and the menu
    // may be opened before it has entered a tree.
    _bind();
    _only_types = only_types;
    _movable_types = movable_types;
    if (Node* p = parent()) p->move_child(this, INT_MAX);
    show();
    if (LineEdit* field = search_field()) field->set_text("");
    _clear_suggestions();
    // All cards are rebuilt, so selection does not survive a reopening; new cards start
    // unselected.
    for (LayerCard* card : cards()) card->queue_free();

    Json* record = subject_record();
    const Json& items = record ? get_array(*record, "items") : no_items();
    const LayerNumbers nums = numbers();
    CharacterRig* rig = subject_figure();
    // Filled only in group mode with a live rig. Otherwise rows gets a null pointer and works
    // without group numbers.
    std::optional<std::map<std::string, int>> tops;
    if (group_mode() && rig)
        tops = LayerOrder::group_tops(items, LayerOrder::group_map(items, rig), nums);
    const Json& assets = _game ? _game->custom_assets : no_items();
    const auto rows = LayerOrder::rows(items, _only_types, assets, nums, tops ? &*tops : nullptr);

    // Gathers the uids of all linked groups into one set, so a card shows its link chip whichever
    // group it is in. Entries that are not arrays or not strings are skipped.
    std::unordered_set<std::string> linked;
    if (record) {
        for (const Json& group : get_array(*record, "linked_groups")) {
            if (!group.is_array()) continue;
            for (const Json& uid : group)
                if (uid.is_string()) linked.insert(uid.get<std::string>());
        }
    }
    _set_columns();
    GridContainer* grid = list_container();
    if (grid) {
        auto font = UIStyle::font();
        for (const LayerRow& row : rows) {
            auto card = LayerCard::create(font);
            if (_card_size) card->set_min_size(*_card_size);
            card->setup(row.uid, row.name, LayerOrder::is_limb_type(row.type));
            // An empty list of movable types locks nothing. With a list of just "hat", a row of
            // type "hat" stays free and every other row is locked.
            if (!_movable_types.empty() && std::find(_movable_types.begin(), _movable_types.end(),
                                                     row.type) == _movable_types.end())
                card->set_locked(true);
            card->set_linked(linked.contains(row.uid));
            // The grid takes ownership here, so only the returned pointer may be used from now on.
            LayerCard* placed = grid->add(std::move(card));
            placed->item_clicked.connect(this, [this](LayerCard* c) { _on_item_clicked(c); });
        }
    }
    // A reopened menu starts at the top, and this includes refresh_open.
    if (ScrollArea* area = scroll_area()) area->set_scroll_v(0);
    if (is_inside_tree()) start_task(_populate_thumbs());
    show();
}

// The caller must keep data alive until close_menu or the next open_menu_for, as only its address
// is stored. The subject fields are set before open_menu because that reads the record and the rig
// through them. on_applied runs after each applied change in place of saving the game's slot.
void LayerMenuUI::open_menu_for(CharacterRig* rig, Json& data, std::function<void()> on_applied,
                                const std::vector<std::string>& only_types,
                                const std::vector<std::string>& movable_types) {
    _subject_rig = rig;
    _subject_data = &data;
    _subject_mode = true;
    _on_applied = std::move(on_applied);
    open_menu(only_types, movable_types);
}

// Rebuilds the list for the same subject and filters. Passing the members themselves is fine:
// open_menu then assigns each vector to itself, which leaves it unchanged.
void LayerMenuUI::refresh_open() {
    open_menu(_only_types, _movable_types);
}

// Leaving subject mode returns the menu to the game's current character, so a later open_menu
// edits that one. The callback is dropped too, which frees whatever it captured.
void LayerMenuUI::close_menu() {
    hide();
    _subject_rig.reset();
    _subject_data = nullptr;
    _subject_mode = false;
    _on_applied = nullptr;
}

// ---- selection ----

void LayerMenuUI::_on_item_clicked(LayerCard* card) {
    std::vector<LayerCard*> all = cards();
    auto at = std::find(all.begin(), all.end(), card);
    if (at == all.end()) return;
    std::vector<LayerPick> picks;
    for (LayerCard* c : all) picks.push_back({c->is_selected, c->is_locked});
    if (LayerMenuModel::click(picks, std::size_t(at - all.begin()), select_mode)) {
        card->flash_blocked();
        return;
    }
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->set_selected(picks[i].selected);
}

// select_mode changes before the repaint, which reads it. Switching to "one" also drops all but
// the first selected card, so the cards never show more than the mode permits.
void LayerMenuUI::_set_select_mode(const std::string& mode) {
    select_mode = mode;
    std::vector<LayerCard*> all = cards();
    std::vector<LayerPick> picks;
    for (LayerCard* c : all) picks.push_back({c->is_selected, c->is_locked});
    LayerMenuModel::set_mode(picks, mode);
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->set_selected(picks[i].selected);
    _paint_mode_buttons();
}

// ---- moves ----

void LayerMenuUI::_move_selected(int direction) {
    if (_selected_cards().empty()) return;
    if (group_mode()) {
        _apply_group_step(direction < 0 ? -1 : 1, false);
        return;
    }
    _apply_order(LayerOrder::flat_step(card_order(), _selected_uids(), direction < 0 ? -1 : 1));
}

void LayerMenuUI::_move_to_top() {
    if (_selected_cards().empty()) return;
    if (group_mode()) {
        _apply_group_step(-1, true);
        return;
    }
    _apply_order(LayerOrder::flat_to_end(card_order(), _selected_uids(), true));
}

void LayerMenuUI::_move_to_bottom() {
    if (_selected_cards().empty()) return;
    if (group_mode()) {
        _apply_group_step(1, true);
        return;
    }
    _apply_order(LayerOrder::flat_to_end(card_order(), _selected_uids(), false));
}

// Must be called before the record is changed, as both callers do, so that the history keeps the
// state from before the move. In subject mode the game's history is left alone, since the edited
// record is not the game's.
void LayerMenuUI::_snapshot() {
    if (_subject_mode) return;
    if (auto* host = find_host<EditorHistoryHost>(this, "MenuUI")) host->_save_history_state();
}

// The rig is updated first, so the callback or the save runs with the figure already showing the
// new order. With neither a callback nor a game the change stays in the record only.
void LayerMenuUI::_persist() {
    if (CharacterRig* rig = subject_figure()) {
        if (Json* record = subject_record()) rig->apply_data(*record);
    }
    if (_subject_mode) {
        if (_on_applied) _on_applied();
    } else if (_game) {
        _game->save_current_slot();
    }
}

// Applies an order of uids that the flat rules have worked out. The cards are moved first, then
// the items are reseated to match and the selected ones pinned. _reflect_clamped_order comes after
// that because it compares the cards with the numbers the items really got.
void LayerMenuUI::_apply_order(const std::vector<std::string>& order) {
    if (subject_lost()) return;
    Json* record = subject_record();
    if (!record) return;
    _snapshot();
    if (GridContainer* grid = list_container()) {
        int index = 0;
        // The index advances only for uids that have a card, so an unknown uid leaves no gap.
        for (const std::string& uid : order)
            if (LayerCard* card = card_for(uid)) grid->move_child(card, index++);
    }
    const std::set<std::string> selected = _selected_uids();
    if (record->is_object() && record->contains("items") && (*record)["items"].is_array()) {
        Json& items = (*record)["items"];
        if (_game) {
            const LayerNumbers nums = numbers();
            // nums is captured by value, so the function does not depend on this local variable.
            // Without a game no rows are reseated and only the pin below is written.
            _game->reseat_rows(items, order, selected,
                               [nums](const Json& item) { return nums.fallback_of(item); });
        }
        LayerOrder::pin(items, selected);
    }
    _reflect_clamped_order();
    _persist();
}

// Unlike _apply_order this does not move the cards itself. It renumbers the items, and
// _reflect_clamped_order then puts the cards where the new numbers place them. It needs the rig,
// because the groups are worked out from it.
void LayerMenuUI::_apply_group_step(int dir, bool to_end) {
    if (subject_lost()) return;
    CharacterRig* rig = subject_figure();
    Json* record = subject_record();
    if (!rig || !record || !record->is_object()) return;
    const Json& items = get_array(*record, "items");
    const LayerNumbers nums = numbers();
    const GroupMap groups = LayerOrder::group_map(items, rig);
    const auto world = LayerOrder::world_order(items, nums);
    std::vector<std::string> heads;
    for (LayerCard* card : _selected_cards()) heads.push_back(card->unique_id);
    if (heads.empty()) return;
    const auto tops = LayerOrder::group_tops(items, groups, nums);
    const LayerOrder::GroupStep step =
        LayerOrder::group_step(world, groups, tops, heads, dir, to_end);
    // A step that changes nothing flashes the selected cards and returns before _snapshot, so it
    // adds no history entry and saves nothing.
    if (!step.changed) {
        for (LayerCard* card : _selected_cards()) card->flash_blocked();
        return;
    }
    _snapshot();
    // A rule of 0 or less becomes 1, so the band's step stays positive. Without a game the band
    // starts at 0 and rises by 1.
    const std::int64_t band_step = _game ? std::max(_game->render_rule("layer_band_step"), 1) : 1;
    const std::int64_t base = _game ? _game->render_rule("layer_band_base") : 0;
    Json& editable = (*record)["items"];
    LayerOrder::renumber_band(editable, step.order, base, band_step);
    LayerOrder::pin(editable, step.moving);
    _reflect_clamped_order();
    _persist();
}

// Compares the card order with the numbers now in the record and moves the cards that disagree. It
// must run after the items have been edited, or it would put the cards back in their old order.
void LayerMenuUI::_reflect_clamped_order() {
    Json* record = subject_record();
    GridContainer* grid = list_container();
    if (!record || !grid) return;
    const Json& items = get_array(*record, "items");
    const LayerNumbers nums = numbers();
    std::optional<std::map<std::string, int>> tops;
    CharacterRig* rig = subject_figure();
    if (group_mode() && rig)
        tops = LayerOrder::group_tops(items, LayerOrder::group_map(items, rig), nums);
    const auto z = LayerOrder::numbers_of(items, nums, tops ? &*tops : nullptr);
    const std::vector<std::string> before = card_order();
    std::set<std::string> moved;
    const auto after = LayerOrder::reconcile(before, z, &moved);
    if (moved.empty()) return;
    std::vector<LayerCard*> all = cards();
    // Slots are filled from 0 upwards, so those below i are final when card i is placed. The list
    // in all was taken beforehand and is not disturbed by the moves.
    for (std::size_t i = 0; i < after.size(); ++i) {
        for (LayerCard* card : all)
            if (card->unique_id == after[i]) {
                grid->move_child(card, int(i));
                break;
            }
    }
    // In group mode the cards had not been moved beforehand, so being moved here is the normal
    // result and not a refusal.
    if (group_mode()) return;
    // The item did not land where the player put it.
    for (LayerCard* card : all)
        if (card->is_selected && moved.contains(card->unique_id)) card->flash_blocked();
}

// ---- search ----

void LayerMenuUI::_clear_suggestions() {
    // The uid list and the buttons are emptied together, so Enter cannot pick a suggestion that is
    // no longer shown.
    _suggestions.clear();
    Control* panel = search_results();
    if (!panel) return;
    if (Node* column = panel->find_child("Suggestions")) {
        // Freeing detaches at once: collect first.
        std::vector<Node*> old;
        for (const auto& child : column->children()) old.push_back(child.get());
        for (Node* child : old) child->queue_free();
    }
    panel->hide();
}

void LayerMenuUI::_on_search_changed(const std::string& text) {
    _clear_suggestions();
    std::vector<LayerCard*> all = cards();
    // names has one entry per card in the same order, so an index returned by the search fits both
    // lists.
    std::vector<std::string> names;
    for (LayerCard* card : all) {
        const auto* caption = dynamic_cast<const Label*>(card->get_node("NameLabel"));
        names.push_back(caption ? caption->text() : card->display_name);
    }
    const auto hits = LayerMenuModel::search(names, text);
    auto* panel = dynamic_cast<PanelContainer*>(search_results());
    Node* column = panel ? panel->find_child("Suggestions") : nullptr;
    if (hits.empty() || !column) return;
    auto font = UIStyle::font();
    for (std::size_t index : hits) {
        const std::string uid = all[index]->unique_id;
        _suggestions.push_back(uid);
        auto* b = column->make<Button>("Suggestion", names[index]);
        b->set_min_size({0, SEARCH_ROW_H});
        if (font) b->set_font(font);
        b->set_font_size(26);
        for (const char* c : {"button.text", "button.text_disabled"})
            b->set_colour(c, Color::white());
        const FlatBox idle = search_look(SEARCH_FILL, SEARCH_FILL, 12);
        b->set_box("button.normal", idle);
        b->set_box("button.disabled", idle);
        b->set_box("button.hover", search_look(SEARCH_FILL_ROW, UIStyle::CARD_BORDER, 12));
        b->set_box("button.pressed", search_look(SEARCH_FILL_ROW, SEARCH_FOCUS, 12));
        b->pressed.connect(this, [this, uid] { _pick_suggestion(uid); });
    }
    panel->show();
    // Shrunk to its content.
    const Vector2 need = panel->combined_min_size();
    const RectF r = panel->rect();
    LineEdit* field = search_field();
    const float width = std::max(need.x, field ? field->size().x : r.size.x);
    panel->set_bounds(r.position.x, r.position.y, width, need.y);
}

void LayerMenuUI::_on_search_submitted() {
    if (!_suggestions.empty()) _pick_suggestion(_suggestions.front());
}

void LayerMenuUI::_pick_suggestion(const std::string& uid) {
    _clear_suggestions();
    if (LineEdit* field = search_field()) field->set_text("");
    LayerCard* card = card_for(uid);
    ScrollArea* area = scroll_area();
    if (!card) return;
    if (area) {
        // Brings positions and sizes up to date before they are read, as cards may have been added
        // or moved since the last layout. Stale ones would scroll to the wrong place.
        layout();
        const GridContainer* grid = list_container();
        const float list_h = grid ? grid->size().y : 0.0f;
        area->set_scroll_v(LayerMenuModel::centre_scroll(card->rect().position.y, card->size().y,
                                                         area->size().y, list_h));
    }
    // The pulse only points the card out; the selection is left unchanged.
    card->flash_found();
}

// ---- the builder ----

std::unique_ptr<LayerMenuUI> LayerMenuUI::create(GameManager* game, ScreenContext* ctx,
                                                 bool compact) {
    auto menu = std::make_unique<LayerMenuUI>(game);
    auto font = UIStyle::font();
    auto button = [&](Control* parent, const char* name, const char* text, RectF r) {
        auto* b = parent->make<Button>(name, text);
        b->set_bounds(r);
        if (font) b->set_font(font);
        b->set_font_size(28);
        return b;
    };
    auto* back = menu->make<Panel>("Frame", "frame");
    back->set_preset(LayoutPreset::FullRect);
    back->set_box(
        "frame", flat_box(Color(0.145f, 0.153f, 0.31f)).radius(28).border(4, UIStyle::CARD_BORDER));
    back->set_mouse_filter(MouseFilter::Stop);
    if (!compact) {
        menu->set_bounds(230, 150, FULL_SIZE.x, FULL_SIZE.y);
        auto* title = menu->make<Label>("Title", "Layers");
        title->set_bounds(30, 60, 300, 60);
        if (font) title->set_font(font);
        title->set_font_size(40);
        title->text_colour = Color::white();
        auto* area = menu->make<ScrollArea>("LayerScroll");
        area->set_bounds(30, 130, FULL_SIZE.x - 60, 560);
        // The 5 columns, like the 3 of the compact layout, are starting values that _set_columns
        // replaces on opening.
        auto* grid = area->make<GridContainer>("ListContainer", 5);
        grid->h_separation = 16;
        grid->v_separation = 16;
        const float y = FULL_SIZE.y - 110;
        button(menu.get(), "UpBtn", "Up", {30, y, 150, 84});
        button(menu.get(), "DownBtn", "Down", {195, y, 150, 84});
        button(menu.get(), "ToTop", "To front", {360, y, 210, 84});
        button(menu.get(), "ToBottom", "To back", {585, y, 210, 84});
        button(menu.get(), "SelectMulti", "Multi", {880, y, 170, 84});
        button(menu.get(), "SelectOne", "One", {1065, y, 170, 84});
        button(menu.get(), "CloseBtn", "Close", {1250, y, 180, 84});
        return menu;
    }
    menu->set_bounds(1200, 220, 700, 640);
    auto picture = [ctx](const char* path) { return ctx ? ctx->picture(path) : TextureRef{}; };
    auto* top = menu->make<PictureButton>("ToTop", picture(COMPACT_TOP_TEX));
    top->set_bounds(12, -72, 101, 80);
    // Gets no bounds here, because _layout_compact_row places it beside ToTop when the menu is
    // first bound.
    menu->make<PictureButton>("ToBottom", picture(COMPACT_BOTTOM_TEX));
    // This child's presence is what makes _bind treat the menu as compact. At y -72 and 80 high,
    // it stands above the frame and overlaps it by 8.
    button(menu.get(), "LayerBack", "Back", {560, -72, 128, 80});
    auto* area = menu->make<ScrollArea>("LayerScroll");
    area->set_bounds(20, 20, 660, 520);
    auto* grid = area->make<GridContainer>("ListContainer", 3);
    grid->h_separation = 12;
    grid->v_separation = 12;
    button(menu.get(), "MoveHigher", "Up", {20, 556, 200, 70});
    button(menu.get(), "MoveLower", "Down", {240, 556, 200, 70});
    return menu;
}

void register_layer_menu_screens(ScreenRegistry& registry) {
    registry.add(LayerMenuUI::PATH,
                 [](ScreenContext& ctx) -> std::unique_ptr<Node> {
                     // Without services the menu gets a null game. It can still be built and
                     // opened, but has no record to list until open_menu_for supplies one.
                     return LayerMenuUI::create(
                         ctx.has_services() ? &ctx.services().game() : nullptr, &ctx);
                 },
                 {LayerMenuUI::COMPACT_TOP_TEX, LayerMenuUI::COMPACT_BOTTOM_TEX});
    registry.add(LayerCard::PATH, [](ScreenContext&) -> std::unique_ptr<Node> {
        return LayerCard::create(UIStyle::font());
    });
    // The pose editors set the row's two pictures on the instance.
    registry.add(LayerItem::PATH, [](ScreenContext&) -> std::unique_ptr<Node> {
        return LayerItem::create({}, {}, UIStyle::font());
    });
}

}  // namespace pt
