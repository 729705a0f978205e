/*
 * Runs the menu on nodes found by name in its scene: pages of slot cards, a figure on a podium and
 * buttons leading to other screens. A task started when the node is ready wires the buttons, fills
 * the current page, builds the active slot's figure and only then lifts the transition's curtain.
 * The active slot lives in the game manager; pressing a card changes it there, rescales the cards
 * and rebuilds the figure through the same task that set-up awaits. The podium state decides
 * whether input outside the controls ends the close view.
 */
#include "game/shell/main_menu.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/utf8.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/settings.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/shell/ui_style.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pt {

namespace {

// The profile name as a card shows it: surrounding white space gone, cut to a card's worth.
std::string card_name(const Json& record) {
    // A record that is not an object gets end() merely to initialise the iterator; the next test
    // returns before it is used. A missing or non-text name also gives an empty string.
    auto it = record.is_object() ? record.find("profile_name") : record.end();
    if (!record.is_object() || it == record.end() || !it->is_string()) return {};
    const std::string& full = it->get_ref<const std::string&>();
    const auto is_space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    // Trimming by bytes cannot split a character, because the bytes of a multi-byte UTF-8
    // character never equal an ASCII space. A name of spaces alone ends with begin equal to end
    // and comes out empty.
    std::size_t begin = 0, end = full.size();
    while (begin < end && is_space(full[begin])) ++begin;
    while (end > begin && is_space(full[end - 1])) --end;
    std::string name;
    std::size_t at = begin, count = 0;
    // Counts decoded characters, not bytes, so the cut never falls inside one. The view starts at
    // 0 to keep the index valid for the full text, and stops at the trimmed end. For "  Ana "
    // begin is 2 and end is 5, giving three steps. A cut just after an inner space keeps that
    // space.
    while (at < end && count < MainMenu::NAME_MAX_CHARS) {
        utf8::append(name, utf8::next(std::string_view(full).substr(0, end), at));
        ++count;
    }
    return name;
}

}  // namespace

MainMenu::MainMenu(GameServices& services) : Node2D("MainMenu"), _services(services) {}

MainMenu::~MainMenu() = default;

void MainMenu::on_ready() {
    _unhandled.listen(*this, [this](InputEvent& event) { _on_unhandled(event); });
    set_process(true);
    start_task(_set_up());
}

// Falls back to the menu itself, so a scene with its UI directly under the root works too. The
// cast is needed because the method is const but returns a node that callers may change.
Node* MainMenu::_menu_layer() const {
    Node* layer = ButtonWiring::direct_child(*this, "MenuLayer");
    return layer ? layer : const_cast<MainMenu*>(this);
}

Control* MainMenu::_ui() const {
    return dynamic_cast<Control*>(ButtonWiring::direct_child(*_menu_layer(), "UI"));
}

// Looks at direct children of the UI only and gives null for a missing node or one that is not a
// Control, so callers must test the result.
Control* MainMenu::_ui_child(const char* name) const {
    Control* ui = _ui();
    return ui ? dynamic_cast<Control*>(ButtonWiring::direct_child(*ui, name)) : nullptr;
}

CharacterRig* MainMenu::_figure() const {
    return dynamic_cast<CharacterRig*>(ButtonWiring::direct_child(*this, "Character"));
}

Task MainMenu::_set_up() {
    _play_music("menu");
    // Home must be recorded before any zoom or slide moves the figure, as leaving the view returns
    // it to the rest placement.
    if (CharacterRig* figure = _figure()) _podium.set_home(figure->position(), figure->scale());
    // The carousel reads the banner's size, which only a layout gives.
    if (Control* ui = _ui()) ui->layout();
    _wire_buttons();
    _wire_colour_menu();
    _record_panel_homes();
    _build_carousel();
    _wire_settings();
    // Selects the page holding the active slot before refresh_page_ui asks the pager which slot
    // each card stands for.
    _pager.show_slot(_services.game().active_character_slot);
    co_await wait_frames(2);
    refresh_page_ui();
    co_await load_slot_to_podium(_services.game().active_character_slot);
    // One frame after the podium build, however late this task resumed.
    const std::uint64_t lift_frame = _podium_built_frame + 1;
    // If the figure was built in frame 120, the curtain may lift from frame 121: resuming in 120
    // waits one frame, resuming later waits none. The test also keeps the unsigned subtraction
    // from wrapping round.
    if (tree()->frame_number() < lift_frame)
        co_await wait_frames(int(lift_frame - tree()->frame_number()));
    _set_up_done = true;
    _services.transition().lift_curtain();
}

void MainMenu::_wire_buttons() {
    Control* ui = _ui();
    if (!ui) return;
    const auto wire = [&](const char* name, std::function<void()> fn) {
        _wiring.connect(ui, name, &BaseButton::pressed, name, *this, std::move(fn));
    };
    wire("PrevArrow", [this] { _prev_page(); });
    wire("NextArrow", [this] { _next_page(); });
    _build_cards();
    const std::pair<const char*, const char*> tabs[] = {
        {"MainCustom", ""},         {"MainWard", "Wardrobe"}, {"MainPreset", "Preset"},
        {"MainProfile", "Profile"}, {"MainPoses", "Poses"},   {"MainImport", "Import"}};
    for (const auto& [name, tab] : tabs) {
        // The handler outlives this loop, so it captures its own copy of the text.
        std::string category = tab;
        wire(name, [this, category] { _open_customise(category); });
    }
    wire("MainStudio", [this] { _open_studio(); });
    if (auto* cred = dynamic_cast<BaseButton*>(_ui_child("MainCred"))) {
        // Clears the unavailable state and any tint set on the button, so it shows at full colour.
        _set_unavailable(cred, false);
        cred->set_modulate(Color{1, 1, 1, 1});
        cred->set_self_modulate(Color{1, 1, 1, 1});
        cred->set_key("_sfx_special", true);
        wire("MainCred", [this] { _open_credits(); });
    }
    wire("MainZoom", [this] { _zoom_in(); });
    wire("MainView", [this] { _enter_view(); });
    wire("MainSlots", [this] { _toggle_slots_panel(); });
    wire("MainBar", [this] { _toggle_banner_bar(); });
    wire("MainBackground", [this] { _open_background_popup(); });
    wire("MainSettings", [this] { _open_settings_popup(); });
}

void MainMenu::_build_cards() {
    auto* grid = dynamic_cast<Control*>(_ui_child("SlotGrid"));
    Node* tmpl = _ui_child("SlotTemplate");
    if (!grid || !tmpl) return;
    while (grid->child_count() > 0) grid->child(grid->child_count() - 1)->queue_free();
    for (int i = 0; i < SlotPager::SLOTS_PER_PAGE; ++i) {
        std::unique_ptr<Node> copy = tmpl->duplicate();
        auto* card = dynamic_cast<Control*>(copy.get());
        // A template that is not a Control ends the building here, and the unique pointer frees
        // the copy.
        if (!card) return;
        card->set_name("Slot_" + std::to_string(i));
        card->set_shown(true);
        card->set_key("_sfx_special", true);
        // Drops an id copied from the template. Until refresh_page_ui assigns one, a press reads 0
        // and is ignored.
        card->remove_key("slot_id");
        grid->add_child(std::move(copy));
        // The handler holds a reference it must resolve at each press, so it does nothing once the
        // card is gone. The raw pointer is still good here because the grid now owns the card.
        _wiring.connect_node(card, &BaseButton::pressed, card->name(), *this,
                             [this, ref = NodeRef<Control>(card)] {
                                 if (Control* c = ref.get()) _on_slot_pressed(c);
                             });
    }
}

void MainMenu::refresh_page_ui() {
    GameManager& game = _services.game();
    // Pages count from 0 in the pager and from 1 on the label.
    GameManager::set_page_label(dynamic_cast<Label*>(_ui_child("PageLabel")),
                                _pager.current_page() + 1, SlotPager::PAGE_COUNT);
    auto* grid = _ui_child("SlotGrid");
    if (!grid) return;
    int i = 0;
    for (const auto& child : grid->children()) {
        auto* card = dynamic_cast<Control*>(child.get());
        // Skipped children do not advance the index, so the live cards get consecutive slots even
        // while old ones await deletion.
        if (!card || card->is_queued_for_deletion() || i >= SlotPager::SLOTS_PER_PAGE) continue;
        const int id = _pager.slot_for_card(i++);
        card->set_key("slot_id", std::int64_t(id));
        _set_rest_scale(card, SlotPager::rest_scale(id, game.active_character_slot));
        const Json record = game.peek_slot(id);
        if (auto* icon = dynamic_cast<CharacterIcon*>(ButtonWiring::direct_child(*card, "Icon")))
            icon->apply_from_data(record);
        if (auto* name = dynamic_cast<Label*>(ButtonWiring::direct_child(*card, "NameBar")))
            name->set_text(card_name(record));
    }
}

void MainMenu::_prev_page() {
    if (_pager.prev()) refresh_page_ui();
}

void MainMenu::_next_page() {
    if (_pager.next()) refresh_page_ui();
}

void MainMenu::_on_slot_pressed(Control* card) {
    // A null card or one without an id gives 0, which the range check rejects, since valid slots
    // start at 1.
    const std::int64_t id = card ? card->key_or<std::int64_t>("slot_id", 0) : 0;
    if (id <= 0 || id > SlotPager::SLOT_COUNT) return;
    _services.game().active_character_slot = int(id);
    // Only the scales depend on which slot is active, so icons and names are left as they are.
    if (auto* grid = _ui_child("SlotGrid"))
        for (const auto& child : grid->children())
            if (auto* c = dynamic_cast<Control*>(child.get()))
                _set_rest_scale(
                    c, SlotPager::rest_scale(int(c->key_or<std::int64_t>("slot_id", 0)), int(id)));
    load_slot_to_podium(int(id));
}

// The caller can await the result or drop it, as a card press does. The task takes it by value
// because a reference to this local would dangle after the return.
PendingResult<bool> MainMenu::load_slot_to_podium(int slot_id) {
    PendingResult<bool> done;
    start_task(_podium_task(slot_id, done));
    return done;
}

Task MainMenu::_podium_task(int slot_id, PendingResult<bool> done) {
    // Marks the overlay busy before the wait, so the mark is already set during the frame that
    // precedes the heavy work.
    BusyScope busy(_services.overlay());
    co_await wait_frames(1);
    GameManager& game = _services.game();
    game.suspend_pose_animation();
    // The record is a reference into the game's data. It is used up before the task ends with no
    // further wait, so no other task can load a slot in between.
    Json& record = game.load_slot(slot_id);
    if (CharacterRig* figure = _figure()) {
        figure->begin_fresh_build();
        figure->apply_data(record);
    }
    // Set even when there is no figure, because set-up times the curtain from it.
    _podium_built_frame = tree()->frame_number();
    game.restore_active_animation(true);
    // Released before the result resolves, so whoever awaits it no longer finds this task's busy
    // mark.
    busy.release();
    done.resolve(true);
}

void MainMenu::_open_customise(const std::string& tab) {
    _services.settings().play_sfx("special");
    // Set before the change of scene starts, so it is in place for the screen that follows.
    _services.game().pending_category = tab;
    _services.transition().change_scene(CUSTOMISE_SCENE, true);
}

void MainMenu::_open_studio() {
    _services.settings().play_sfx("special");
    _services.transition().change_scene(STUDIO_SCENE, true);
}

// The credits button is not one the button feedback leaves silent: marked special, its press
// sounds "special" there, once, so the handler plays nothing more.
void MainMenu::_open_credits() {
    _services.transition().change_scene(CREDITS_SCENE, true);
}

void MainMenu::_zoom_in() {
    CharacterRig* figure = _figure();
    if (!figure) return;
    _podium.zoom_in();
    // The new scale must be applied before measuring, because drawn_box reads the figure's current
    // transforms. While viewing, the enlarged figure is then framed afresh.
    figure->set_scale(_podium.zoom_scale());
    if (_podium.viewing()) {
        if (auto to = PodiumView::frame(drawn_box(*figure), figure->position(), figure->scale()))
            _slide_podium(to->position, to->scale);
    }
}

void MainMenu::_enter_view() {
    if (!_podium.enter_view()) return;
    if (Control* ui = _ui()) ui->set_shown(false);
    CharacterRig* figure = _figure();
    // Without a figure the view is still entered with the UI hidden, and a press still leaves it.
    if (!figure) return;
    if (auto to = PodiumView::frame(drawn_box(*figure), figure->position(), figure->scale()))
        _slide_podium(to->position, to->scale);
}

void MainMenu::_exit_view() {
    if (!_podium.exit_view()) return;
    if (Control* ui = _ui()) ui->set_shown(true);
    const PodiumView::Placement rest = _podium.rest_placement();
    _slide_podium(rest.position, rest.scale);
}

void MainMenu::_on_unhandled(InputEvent& event) {
    if (!_podium.viewing()) return;
    // Releases and moves are let through, so letting go of the press that opened the view does not
    // close it again.
    if (event.type != InputType::PointerDown && event.type != InputType::Wheel) return;
    event.handled = true;
    _exit_view();
}

void MainMenu::_slide_podium(Vector2 position, std::optional<Vector2> scale) {
    CharacterRig* figure = _figure();
    if (!figure || !tree()) return;
    // A slide still running would go on writing the same properties and fight the new one.
    if (_podium_slide) _podium_slide->kill();
    _podium_slide = tree()->create_tween(figure);
    // Position and scale move together instead of one after the other. Without a scale the figure
    // keeps its own.
    _podium_slide->set_parallel(true);
    _podium_slide->tween_property(figure, &Node2D::position, &Node2D::set_position, position,
                                  PodiumView::VIEW_SLIDE_SECS, Ease::CubicOut);
    if (scale)
        _podium_slide->tween_property(figure, &Node2D::scale, &Node2D::set_scale, *scale,
                                      PodiumView::VIEW_SLIDE_SECS, Ease::CubicOut);
}

// Gives the smallest box, in global coordinates, around the sprites that show. Boxes from (10, 20)
// to (50, 80) and from (40, 0) to (90, 60) give position (10, 0) and size (80, 80). With nothing
// drawn the result is an empty box.
RectF MainMenu::drawn_box(const CharacterRig& figure) {
    float lo_x = std::numeric_limits<float>::max(), lo_y = lo_x;
    // lowest() is the most negative float; min() would be the smallest positive one and spoil
    // boxes left of or above the origin.
    float hi_x = std::numeric_limits<float>::lowest(), hi_y = hi_x;
    bool any = false;
    std::vector<const Node*> stack{&figure};
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        // Children are pushed before the node itself is tested, so a sprite that is skipped below
        // still has its children measured. A child queued for deletion is left out with its whole
        // subtree.
        for (const auto& child : node->children())
            if (!child->is_queued_for_deletion()) stack.push_back(child.get());
        const auto* sprite = dynamic_cast<const Sprite*>(node);
        // The foot shadow is left out so that it does not widen the box the figure is framed by.
        if (!sprite || !sprite->texture() || sprite->name() == "FootShadow" ||
            !sprite->is_visible_in_tree())
            continue;
        const RectF box = transformed_bounds(sprite->global_transform(), sprite->rect());
        if (box.empty()) continue;
        lo_x = std::min(lo_x, box.position.x);
        lo_y = std::min(lo_y, box.position.y);
        hi_x = std::max(hi_x, box.end().x);
        hi_y = std::max(hi_y, box.end().y);
        any = true;
    }
    if (!any) return {};
    return RectF({lo_x, lo_y}, {hi_x - lo_x, hi_y - lo_y});
}

void MainMenu::_set_rest_scale(Control* card, float scale) {
    _services.bounce().set_rest_scale(dynamic_cast<BaseButton*>(card), scale);
}

void MainMenu::_set_unavailable(BaseButton* button, bool unavailable) {
    _services.bounce().set_unavailable(button, unavailable);
}

void MainMenu::_style_dropdown(DropDown* dropdown) {
    UIStyle::style_dropdown(dropdown, false);
}

void MainMenu::_play_music(const char* context) {
    _services.settings().play_music_for(context);
}

void MainMenu::on_process(double delta) {
    // Without a strip the carousel's time stands still too, since advance is not called.
    if (_strip) _set_banner_move(_carousel.advance(delta));
}

}  // namespace pt
