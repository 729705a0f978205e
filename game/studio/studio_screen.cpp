// The studio's set-up, its cast bar, placing and removing characters, selection, slot swaps
// and leaving.
#include "game/studio/studio_screen.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/collection_file.hpp"
#include "game/editors/compact_colour_popup.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_fit.hpp"
#include "game/shell/settings.hpp"
#include "game/shell/transition_screen.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/emote_menu.hpp"
#include "game/studio/prop_colour_menu.hpp"
#include "game/studio/slot_entry.hpp"
#include "game/studio/speech_bubble.hpp"
#include "game/studio/stage_pick.hpp"
#include "game/studio/stage_popup.hpp"

#include <algorithm>

namespace pt {

namespace {

// Runs the studio from its first frame to its exit: a set-up task wires the controls, brings back
// the saved stage and then lets the curtain rise. Bar buttons are mapped to game slots through the
// current page, and a press places, selects or removes that slot's character. The list in spawned
// records who is on stage, and selected_slot and active_rig are kept in step with it. A removed
// character leaves its arrangement both under its slot and in a list of vacated places, and the
// next placement draws on one of the two. Slot data that is not an object is first turned into an
// empty one, so later code need only test for empty.
Json as_record(Json value) {
    return value.is_object() ? std::move(value) : Json::object();
}

}  // namespace

StudioScreen::StudioScreen(GameServices& services)
    : Node2D("Studio"),
      _services(services),
      _exclusive({EXCLUSIVE_POPUPS.begin(), EXCLUSIVE_POPUPS.end()}) {
    // The clock is a function held in a member, so it can be replaced from outside. localtime_r
    // fills the caller's own struct, where localtime would return a shared one.
    local_time = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    };
}

StudioScreen::~StudioScreen() = default;

// Looked up by name at each call and not stored. The result is null while the layer or StudioUI is
// missing, and _ui_child passes that null on.
Control* StudioScreen::_ui() const {
    Node* layer = _interface_layer();
    return layer ? dynamic_cast<Control*>(ButtonWiring::direct_child(*layer, "StudioUI")) : nullptr;
}

// Null stands both for a missing node and for one that is not a Control, so callers test once.
Control* StudioScreen::_ui_child(std::string_view path) const {
    Control* ui = _ui();
    return ui ? dynamic_cast<Control*>(ui->get_node(path)) : nullptr;
}

Node2D* StudioScreen::_stage() const {
    Node* n = ButtonWiring::direct_child(*this, "Characters");
    return n ? n->as_node2d() : nullptr;
}

Node* StudioScreen::_interface_layer() const {
    return ButtonWiring::direct_child(*this, "CanvasLayer");
}

// An unknown path gives an empty texture reference, and find() leaves the map without a new entry.
TextureRef StudioScreen::_picture(const std::string& path) const {
    auto it = pictures.find(path);
    return it == pictures.end() ? TextureRef() : it->second;
}

// Null can mean that the slot has no entry, or that its entry refers to a figure that is gone.
CharacterRig* StudioScreen::figure_of(int slot) const {
    for (const auto& [s, ref] : spawned)
        if (s == slot) return ref.get();
    return nullptr;
}

// ---- set-up ---------------------------------------------------------------------------------

void StudioScreen::on_ready() {
    // What is hooked up here is undone in on_exit_tree: the two listeners are stopped and the
    // three notice ids handed back.
    _unhandled.listen(*this, [this](InputEvent& e) { _on_unhandled(e); });
    _before.listen(*this, [this](InputEvent& e) { _on_before_controls(e); });
    AppNotices& notices = _services.platform().notices;
    _close_request = notices.on_close_request([this] { _save_studio_state(); }, this);
    // Saves on pause as well as on close, because a paused app may be ended by the platform
    // without further notice.
    _pause = notices.on_pause([this] { _save_studio_state(); }, this);
    _low_memory_id = notices.on_low_memory([this] { _low_memory(); }, this);
    start_task(_set_up());
}

void StudioScreen::on_exit_tree() {
    AppNotices& notices = _services.platform().notices;
    // Goes through pointers to the members so that each id can be zeroed. Zero means "not
    // connected", so leaving the tree twice does not disconnect twice.
    for (std::uint64_t* id : {&_close_request, &_pause, &_low_memory_id}) {
        if (*id) notices.disconnect(*id);
        *id = 0;
    }
    _unhandled.stop();
    _before.stop();
}

// A coroutine: the steps before co_await run without a break, and what remains after it is the
// done flag and the curtain. The timers of 0 seconds put their work off until this frame's nodes
// are in place.
Task StudioScreen::_set_up() {
    // 1. The confirmation popups' look, once this frame's nodes are all in.
    tree()->create_timer(
        0, [this] { UIStyle::conform_all_delete_popups(this); }, this);
    // 2. Music.
    _services.settings().play_music_for("studio");
    // 3. Scroll bars, after this frame's work.
    tree()->create_timer(
        0, [this] { UIStyle::style_scrollbars(this); }, this);
    // 4. The pose grid is laid out by the pose picker when it is there.
    // 5. The screen's own buttons; 6. the popups' controls and drags.
    if (Control* ui = _ui()) ui->layout();
    _wire_buttons();
    _wire_char_popup();
    _build_prop_popup();
    _wire_pose_popup();
    _wire_wardrobe_popup();
    _wire_chat_popup();
    _wire_text_popup();
    _wire_popup_drags();
    // 7. Value boxes, exclusivity, the notice.
    _build_value_edits();
    tree()->create_timer(
        0, [this] { _seat_value_boxes(); }, this);
    _wire_popup_exclusivity();
    _build_toast();
    // 8. Where the bar sits when shown.
    if (Control* wrap = _ui_child("SBarWrap")) _sbar_shown_x = wrap->offset(0);
    // 9. The character and pose popups start hidden.
    _hide_char_and_pose_popups();
    // 10. The bar, 11. the stage as it was left.
    _refresh_bar();
    // Comes after the wiring and the hiding of popups, so the saved characters and props arrive on
    // a stage whose controls are ready.
    _load_studio_state();
    // 12. Two drawn frames later the curtain may lift.
    co_await wait_frames(2);
    _set_up_done = true;
    _services.transition().lift_curtain();
}

// The path serves twice: to find the node below StudioUI and as the name given to the wiring. A
// path that leads nowhere is passed on as a null node.
void StudioScreen::_connect(std::string_view path, std::function<void()> action) {
    Control* ui = _ui();
    Node* node = ui ? ui->get_node(path) : nullptr;
    _wiring.connect_node(node, &BaseButton::pressed, std::string(path), *this, std::move(action));
}

void StudioScreen::_wire_buttons() {
    _connect("ExitBtn", [this] { _on_exit(); });
    _connect("StageBtn", [this] { _toggle_stage_popup(); });
    _connect("ViewBtn", [this] { _on_view(); });
    _connect("SaveBtn", [this] { _on_save_scene(); });
    _connect("SBarBut", [this] { _on_bar_toggle(); });
    _connect("PageBtn", [this] { _on_page_toggle(); });
    _connect("SlotsBtn", [this] { _open_slots_popup(); });
    _services.bounce().set_unavailable(_ui_child("MovieBtn"));
    // The popups the caption and stage buttons open come with their own screens' parts; until
    // then the buttons say so instead of doing nothing.
    if (!_ui_child("TextPopup")) _services.bounce().set_unavailable(_ui_child("TextBtn"));
    EmoteMenu::set_art(&_services.assets());
    if (!_ui_child("StagePopup")) _services.bounce().set_unavailable(_ui_child("StageBtn"));
    for (int i = 0; i < SLOTS_PER_PAGE; ++i) {
        // Nodes are numbered from 1 and indexes from 0, so i = 0 is Slot_1. The handler captures
        // the index and not the slot, since the slot depends on the page shown at the time of the
        // press.
        const std::string path = "SBarWrap/SBar/Slot_" + std::to_string(i + 1);
        if (Control* b = _ui_child(path)) b->set_key(ButtonBounce::SFX_SPECIAL_META, true);
        _connect(path, [this, i] { _on_slot_pressed(i); });
    }
}

void StudioScreen::_hide_char_and_pose_popups() {
    for (const char* name : {"CharPopup", "PosePopup"})
        if (Control* p = _ui_child(name)) p->set_shown(false);
}

// ---- the cast bar ---------------------------------------------------------------------------

void StudioScreen::_refresh_bar() {
    for (int i = 0; i < SLOTS_PER_PAGE; ++i) {
        Control* button = _ui_child("SBarWrap/SBar/Slot_" + std::to_string(i + 1));
        if (!button) continue;
        // The same button stands for another slot on another page, so icon, name and dot are all
        // read again for the slot found here.
        const int slot = _slot_id(i);
        const Json record = as_record(_services.game().peek_slot(slot));
        if (auto* icon = dynamic_cast<CharacterIcon*>(ButtonWiring::direct_child(*button, "Icon")))
            icon->apply_from_data(record);
        if (auto* name = dynamic_cast<Label*>(ButtonWiring::direct_child(*button, "NameBar")))
            name->set_text(SlotEntry::profile_name(record));
        if (auto* dot = dynamic_cast<Picture*>(ButtonWiring::direct_child(*button, "Dot")))
            dot->texture = _picture(is_on_stage(slot) ? TEX_SON : TEX_SOFF);
        if (auto* hi = dynamic_cast<Control*>(ButtonWiring::direct_child(*button, "Highlight")))
            hi->hide();
    }
}

PendingResult<bool> StudioScreen::_on_slot_pressed(int i) {
    PendingResult<bool> done;
    // Every button gets its resting size back and the pressed one stays slightly larger, whatever
    // the press leads to.
    for (int k = 0; k < SLOTS_PER_PAGE; ++k)
        _services.bounce().set_rest_scale(
            dynamic_cast<BaseButton*>(_ui_child("SBarWrap/SBar/Slot_" + std::to_string(k + 1))),
            k == i ? 1.1f : 1.0f);
    const int slot = _slot_id(i);
    if (CharacterRig* figure = figure_of(slot)) {
        // The first press on a character already on stage selects it, and a press on the selected
        // one removes it.
        if (selected_slot == slot) {
            _despawn(slot);
        } else {
            _select(slot);
            _open_char_popup(figure);
        }
        _refresh_bar();
        // Both outcomes for a character on stage are finished here, so the result is resolved
        // before it is returned. Placing a new one takes a frame and is resolved in _bar_press.
        done.resolve(true);
        return done;
    }
    start_task(_bar_press(i, done));
    return done;
}

Task StudioScreen::_bar_press(int i, PendingResult<bool> done) {
    BusyScope busy(_services.overlay());
    // The frame in between lets the busy overlay be drawn before _spawn takes up the thread with
    // building the figure.
    co_await wait_frames(1);
    const int slot = _slot_id(i);
    // A second press during that frame finds the character there already and places none.
    if (!is_on_stage(slot)) {
        if (CharacterRig* figure = _spawn(slot)) {
            _select(slot);
            _open_char_popup(figure);
        }
    }
    // Released by hand so that the overlay goes before the bar is refreshed and the result
    // resolved, not at the end of the scope.
    busy.release();
    _refresh_bar();
    done.resolve(true);
}

// Returns null without a stage or when the slot is already placed, which keeps it to one figure
// per slot.
CharacterRig* StudioScreen::_spawn(int slot_id) {
    Node2D* stage = _stage();
    if (!stage || is_on_stage(slot_id)) return nullptr;
    auto made = FigureScene::load("StudioChar_" + std::to_string(slot_id));
    CharacterRig* figure = made.get();
    figure->set_key("slot_id", std::int64_t(slot_id));
    figure->set_key("locked", false);
    // Uses the count before this figure is listed, so the first character gets place 0 and the
    // second place 1.
    figure->set_position(StagePick::spawn_position(int(spawned.size())));
    stage->add_child(std::move(made));
    instance_of(*figure);
    const Json record = as_record(_services.game().peek_slot(slot_id));
    figure->set_key("pose_data", JsonValue{record});
    // An empty slot still puts a figure on stage, but no data is applied to it.
    if (!record.empty()) {
        figure->begin_fresh_build();
        if (Json* data = StudioPose::pose_data_of(figure)) figure->apply_data(*data);
    }
    figure->set_key("char_name", SlotEntry::profile_name(record));
    spawned.emplace_back(slot_id, NodeRef<CharacterRig>(figure));
    _restack();
    // A slot's own memory comes first; otherwise the character takes the place vacated last. If
    // slot 3 leaves and slot 5 arrives for the first time, 5 takes over 3's place. The last
    // argument tells _apply_slot_entry which of the two cases it has.
    if (auto it = slot_memory.find(slot_id); it != slot_memory.end()) {
        const Json entry = it->second;
        _apply_slot_entry(figure, entry, true);
    } else if (!_vacated.empty()) {
        const Json entry = std::move(_vacated.back());
        _vacated.pop_back();
        _apply_slot_entry(figure, entry, false);
    }
    return figure;
}

void StudioScreen::_despawn(int slot_id) {
    if (CharacterRig* figure = figure_of(slot_id)) {
        // The entry is taken before the animation is stopped and the bubble removed, so it
        // describes the character as the player last saw it.
        Json entry = _slot_entry(slot_id, figure);
        slot_memory[slot_id] = entry;
        _vacated.push_back(std::move(entry));
        _stop_rig_anim(figure);
        _remove_chat_bubble(figure);
        figure->queue_free();
    }
    // Runs even when no figure was found, which also clears out an entry whose reference has gone
    // stale.
    std::erase_if(spawned, [slot_id](const auto& e) { return e.first == slot_id; });
    if (_drag.get() == nullptr) _dragging = false;
    _restack_deferred();
    // Saved after the entry has left the list, so the stored stage no longer counts this
    // character.
    _save_studio_state();
    if (selected_slot == slot_id) {
        selected_slot = -1;
        active_rig.reset();
        _hide_char_and_pose_popups();
    }
}

void StudioScreen::_select(int slot_id) {
    // Choosing the same slot again leaves the pose layer menu open; choosing another closes it, as
    // it belongs to the former character.
    if (slot_id != selected_slot) _close_pose_layer_menu();
    selected_slot = slot_id;
    active_rig = figure_of(slot_id);
}

// Keeps the figure and its position on stage but gives it the slot's new record. Animation,
// bubble, rotation, scale and lock belonged to the former occupant and are reset first. Slots
// without a figure are skipped, and the bar is refreshed in any case.
void StudioScreen::on_slots_swapped(const std::vector<int>& slot_ids) {
    for (int slot : slot_ids) {
        CharacterRig* figure = figure_of(slot);
        if (!figure) continue;
        const Json record = as_record(_services.game().peek_slot(slot));
        _stop_rig_anim(figure);
        figure->remove_key("anim_pose");
        _remove_chat_bubble(figure);
        figure->remove_key("chat");
        figure->remove_key("emote_prev");
        figure->set_rotation(0);
        figure->set_scale({1, 1});
        figure->set_key("locked", false);
        figure->set_key("pose_data", JsonValue{record});
        figure->set_key("char_name", SlotEntry::profile_name(record));
        if (!record.empty())
            if (Json* data = StudioPose::pose_data_of(figure)) figure->apply_data(*data);
        // Only the selected character can have its name in the open popup, so the title is
        // rewritten for that slot alone.
        if (slot == selected_slot) {
            Control* popup = _ui_child("CharPopup");
            if (popup && popup->visible()) _set_title(figure);
        }
    }
    _refresh_bar();
}

void StudioScreen::_on_page_toggle() {
    // Wraps round to page 0 after the last page. The selection is left alone, so the selected
    // character may belong to a page not on show.
    bar_page = (bar_page + 1) % PAGE_COUNT;
    if (auto* page = dynamic_cast<PictureButton*>(_ui_child("PageBtn")))
        page->normal = _picture(bar_page == 1 ? TEX_PAGE2 : TEX_PAGE1);
    _refresh_bar();
}

void StudioScreen::_on_bar_toggle() {
    Control* wrap = _ui_child("SBarWrap");
    Control* toggle = _ui_child("SBarBut");
    if (!wrap || !tree()) return;
    _bar_hidden = !_bar_hidden;
    const float wrap_width = wrap->offset(2) - wrap->offset(0);
    // Hiding moves the bar right by its own width plus the gap. Shown at 900 with a width of 300,
    // it goes to 1200 plus BAR_HIDE_GAP.
    const float bar_x = _bar_hidden ? _sbar_shown_x + wrap_width + BAR_HIDE_GAP : _sbar_shown_x;
    // An earlier slide is stopped first; otherwise two tweens would write the same offsets.
    if (_bar_tween) _bar_tween->kill();
    _bar_tween = tree()->create_tween(this);
    _bar_tween->set_parallel(true);
    const auto slide = [this](Control* c, float to_left) {
        // The width is taken once and the right edge set from it at every step, so the control
        // slides without stretching. Reading the current left edge lets a reversed slide start
        // from wherever the bar has got to.
        const float width = c->offset(2) - c->offset(0);
        _bar_tween->tween_property<float>([c] { return c->offset(0); },
                                          [c, width](float x) {
                                              c->set_offset(0, x);
                                              c->set_offset(2, x + width);
                                          },
                                          to_left, BAR_SLIDE_SECONDS, Ease::CubicOut);
    };
    slide(wrap, bar_x);
    if (!toggle) return;
    const bool docked = toggle->is_in_group(ScreenFit::DOCK_RIGHT);
    const float pad = docked ? _services.screen_fit().pad.x : 0.0f;
    // The home is noted once, before the toggle first moves; noted later, a shifted place could
    // pass for home. The Vector2 holds the left and right offsets, not x and y.
    if (!toggle->has_key("bar_home")) {
        const Vector2* dock = toggle->key_as<Vector2>(ScreenFit::DOCK_HOME);
        toggle->set_key("bar_home", dock ? *dock : Vector2{toggle->offset(0), toggle->offset(2)});
    }
    const Vector2 home = toggle->key_or<Vector2>("bar_home", {});
    float shift = 0;
    if (_bar_hidden) {
        Control* box = _ui_child("SBarBox");
        const Vector2* box_dock = box ? box->key_as<Vector2>(ScreenFit::DOCK_HOME) : nullptr;
        const float box_left = box_dock ? box_dock->x : (box ? box->offset(0) : home.x);
        // Puts the toggle's right edge BAR_TOGGLE_OVERLAP past the box's left edge. With home 1200
        // to 1260 and the box at 900, the shift is -360 plus the overlap.
        shift = box_left - (home.y - home.x) + BAR_TOGGLE_OVERLAP - home.x;
    }
    // The docking home moves along with the toggle, so docking it again does not return it to the
    // old place. The padding is left out here and added just for the slide.
    if (toggle->has_key(ScreenFit::DOCK_HOME))
        toggle->set_key(ScreenFit::DOCK_HOME, Vector2{home.x + shift, home.y + shift});
    slide(toggle, home.x + shift + pad);
}

void StudioScreen::_open_slots_popup() {
    if (auto* popup = dynamic_cast<SlotsPopup*>(_ui_child("SlotsPopup"))) {
        if (Node* parent = popup->parent()) parent->move_child(popup, 1 << 30);
        popup->open();
    }
}

void StudioScreen::_toggle_stage_popup() {
    Control* popup = _ui_child("StagePopup");
    if (!popup) return;
    if (popup->visible()) {
        popup->set_shown(false);
        return;
    }
    // A real StagePopup opens through its own method. Any other Control by that name is simply
    // raised above its siblings and shown.
    if (auto* stage = dynamic_cast<StagePopup*>(popup)) {
        stage->open();
        return;
    }
    if (Node* parent = popup->parent()) parent->move_child(popup, 1 << 30);
    popup->set_shown(true);
}

void StudioScreen::_apply_saved_stage(const Json& stage) {
    if (auto* popup = dynamic_cast<StagePopup*>(_ui_child("StagePopup")))
        popup->apply_saved_stage(stage);
}

void StudioScreen::_on_exit() {
    // Saved before the change of scene, while the characters and props are still on the stage.
    _save_studio_state();
    _services.transition().change_scene(MAIN_MENU, true);
}

void register_studio_screens(ScreenRegistry& registry, ScreenStill* still) {
    // The stage popup's pictures are registered together with the studio's own, so they belong to
    // the same screen's list.
    std::vector<std::string> pictures(StudioScreen::PICTURES.begin(), StudioScreen::PICTURES.end());
    for (const std::string& p : StagePopup::pictures()) pictures.push_back(p);
    registry.add(StudioScreen::PATH, &StudioScreen::build, pictures);
    // The factory captures the pointer itself, so the object behind it, if any, has to live as
    // long as the registry may build this screen.
    registry.add(StudioScreen::PROP_COLOUR_SCENE,
                 [still](ScreenContext& ctx) { return PropColourMenu::build(ctx, still); },
                 {std::string(CompactColourPopup::DEFAULT_SLOT_TEX), PropColourMenu::SWATCH_TEX});
    register_stage_popup(registry);
    SpeechBubble::register_screens(registry);
}

}  // namespace pt
