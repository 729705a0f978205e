// The pose popup: built-in and saved poses as cards, the pose editor's entry and exit, and the
// looping animation player of the stage characters.
#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/pose_adjust.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/mannequin.hpp"
#include "game/figure/pose_lanes.hpp"
#include "game/figure/pose_thumbs.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/button_bounce.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/ui_overlay.hpp"
#include "game/shell/ui_style.hpp"
#include "game/studio/pose_picker.hpp"
#include "game/studio/studio_screen.hpp"

#include <chrono>
#include <climits>

namespace pt {

namespace {

// Runs the pose popup and the animation loops of the figures on stage. Choosing a category or
// filter rebuilds `_pose_items`, and a refresh then shows one page of it and starts a task that
// renders the pictures still lacking. Two counters end outdated tasks: `_pose_grid_gen` for
// picture filling and the rig's "anim_token" for playback. The rig's "anim_pose" key records which
// animation it should loop; picking a card writes or removes it, and the editor takes it away on
// entry and restores it on exit. Finished pictures are cached for one rig at a time.
constexpr Color NAME_OUTLINE{0.13f, 0.13f, 0.28f, 1.0f};
// The nodes that give way to the editor. "Title" and "PoseClose" are left out on purpose of this
// list's use: they stay visible in both modes, so the popup can also be closed while editing.
constexpr const char* GRID_NODES[] = {"StaticBtn", "AnimatedBtn", "SavedBtn",   "posenext",
                                      "poseback",  "poseback2",   "poseadjust", "PageLabel"};

// The spinner while pictures are made; released once however the filling ends, and only to an
// overlay still there (a filling whose screen left may end after the services).
class SpinnerHold {
public:
    // Pairs one show with one hide. As a local of a coroutine it lives in the coroutine's frame,
    // so the hide also happens on an early `co_return`.
    explicit SpinnerHold(UIOverlay& overlay) : _overlay(&overlay) { overlay.show_loading(); }
    ~SpinnerHold() {
        if (UIOverlay* o = _overlay.get()) o->hide_loading();
    }
    // A copy would call `hide_loading` a second time for a single `show_loading`.
    SpinnerHold(const SpinnerHold&) = delete;
    SpinnerHold& operator=(const SpinnerHold&) = delete;

private:
    NodeRef<UIOverlay> _overlay;
};

// A node queued for deletion still exists until the queue is processed, so a null test alone would
// let work start on a figure about to vanish.
bool alive(const Node2D* n) {
    return n && !n->is_queued_for_deletion();
}

// Returns a copy, so the result stays valid after the key is removed from the node. A missing or
// malformed record gives an empty object, never null.
Json anim_of(const Node& node) {
    const auto* v = node.key_as<JsonValue>("anim_pose");
    return v && v->value.is_object() ? v->value : Json::object();
}

}  // namespace

// ---- the looping player -------------------------------------------------------------------------

bool StudioScreen::_rig_alive(const Node2D* rig, std::int64_t token) {
    return alive(rig) && rig->is_inside_tree() && rig->has_key("anim_token") &&
           rig->key_or<std::int64_t>("anim_token", 0) == token;
}

void StudioScreen::_play_rig_anim(Node2D* rig, const Json& frames, const Json& speeds) {
    auto* figure = dynamic_cast<CharacterRig*>(rig);
    if (!alive(figure) || !frames.is_array() || frames.size() < 2 || !is_inside_tree()) return;
    // Raising the token is what ends the previous loop. If the rig holds 3, the new loop runs with
    // 4, and the older one finds the mismatch at its next check, so two loops don't keep driving
    // one figure.
    const std::int64_t token = figure->key_or<std::int64_t>("anim_token", 0) + 1;
    figure->set_key("anim_token", token);
    start_task(_run_rig_anim(NodeRef<CharacterRig>(figure), frames, speeds, token));
}

// Nothing is cancelled here: the running loop notices the changed token after its current wait and
// leaves by itself. The figure keeps the pose it has, and "anim_pose" stays, so the animation can
// be replayed.
void StudioScreen::_stop_rig_anim(Node2D* rig) {
    if (!alive(rig)) return;
    rig->set_key("anim_token", rig->key_or<std::int64_t>("anim_token", 0) + 1);
}

// Starts from the rig's own record, so "anim_pose" must be set before the call. A record that
// doesn't qualify as a loop after cleaning leaves the rig as it is.
void StudioScreen::_replay_rig_anim(Node2D* rig) {
    if (!alive(rig)) return;
    const Json anim = RigAnimSchedule::clean_anim(anim_of(*rig));
    if (RigAnimSchedule::loops(anim)) _play_rig_anim(rig, anim["frames"], anim["speeds"]);
}

// The frames and speeds are taken by value because the task outlives the call that started it;
// references to the caller's data would dangle after the first wait. The rig is held by `NodeRef`
// and fetched again after each wait, as it may be freed in between.
Task StudioScreen::_run_rig_anim(NodeRef<CharacterRig> rig, Json frames, Json speeds,
                                 std::int64_t token) {
    ++_running_loops;
    const std::size_t n = frames.size();
    // The last frame leads back to the first: with three frames the segments are 0 to 1, 1 to 2, 2
    // to 0, and so on until a check breaks out.
    for (std::size_t i = 0;; i = (i + 1) % n) {
        CharacterRig* figure = rig.get();
        if (!_rig_alive(figure, token)) break;
        // Each segment reads the record afresh, so an outfit or an emote shows from the next
        // segment on.
        const Json* data = StudioPose::pose_data_of(figure);
        // A copy, because the figure's record can change during the waits below, and the lanes
        // must be stepped with the same items they were built from.
        const Json items = data ? get_array(*data, "items") : Json::array();
        const Json& a = frames[i];
        const Json& b = frames[(i + 1) % n];
        const int steps = RigAnimSchedule::segment_steps(speeds, i);
        std::vector<PoseLane> lanes = StudioPose::build_lanes(figure, items, a, b);
        bool stop = false;
        // Both ends are included: 4 steps give the fractions 0, 0.25, 0.5, 0.75 and 1. The segment
        // therefore reaches its target frame exactly, which is where the next one begins. The
        // division needs at least one step.
        for (int s = 0; s <= steps; ++s) {
            figure = rig.get();
            if (!_rig_alive(figure, token)) {
                stop = true;
                break;
            }
            // The clock covers only the posing work. It is read again before the wait, so the
            // sample doesn't include the time until the next frame.
            const auto start = std::chrono::steady_clock::now();
            StudioPose::step_lanes(figure, items, lanes, double(s) / steps);
            const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
            FigureServices::get().sample("rig_anim", usec.count());
            co_await wait_frames(1);
            if (!is_inside_tree()) {
                // A `break` here leaves only the inner loop, so the flag carries the decision
                // outwards. Returning directly would skip the decrement of `_running_loops` at the
                // end.
                stop = true;
                break;
            }
        }
        if (stop) break;
    }
    --_running_loops;
}

void StudioScreen::_style_slot_name(Label* label) {
    if (!label) return;
    label->text_colour = Color::white();
    label->outline = 3;
    label->outline_colour = NAME_OUTLINE;
    label->set_font_size(20);
    label->clip_text = true;
}

// ---- the popup ----------------------------------------------------------------------------------

PoseAdjust* StudioScreen::_pose_editor() const {
    Control* popup = _ui_child("PosePopup");
    return popup ? dynamic_cast<PoseAdjust*>(popup->get_node("PoseAdjust")) : nullptr;
}

void StudioScreen::_close_pose_layer_menu() {
    if (PoseAdjust* editor = _pose_editor()) editor->_close_layer_menu();
}

// Can run more than once: the editor's signal is connected only if it isn't marked as wired yet,
// which keeps one Back press from being handled twice.
void StudioScreen::_wire_pose_popup() {
    _connect("CharPopup/PoseBtn", [this] { _open_pose_popup(); });
    Control* popup = _ui_child("PosePopup");
    if (!popup) return;
    // Has to come before the slots are connected, because cards other than the first don't exist
    // until this call has duplicated them.
    _layout_pose_grid();
    _connect("PosePopup/PoseClose", [this] { _close_pose_popup(); });
    _connect("PosePopup/StaticBtn", [this] { _set_pose_cat("Static"); });
    _connect("PosePopup/AnimatedBtn", [this] { _set_pose_cat("Animated"); });
    _connect("PosePopup/SavedBtn", [this] { _set_pose_cat("Saved"); });
    _services.bounce().set_unavailable(_ui_child("PosePopup/AnimatedBtn"));
    _connect("PosePopup/posenext", [this] { _on_pose_page(1); });
    _connect("PosePopup/poseback", [this] { _on_pose_page(-1); });
    _connect("PosePopup/poseback2", [this] { _open_pose_filter_menu(); });
    for (int i = 0; i < PosePicker::POSES_PER_PAGE; ++i)
        _connect("PosePopup/PoseSlot_" + std::to_string(i), [this, i] { _on_pose_slot(i); });
    if (PoseAdjust* editor = _pose_editor()) {
        editor->host = this;
        _connect("PosePopup/poseadjust", [this] { _on_pose_adjust(); });
        if (!_wiring.is_wired("PoseAdjust.back")) {
            editor->back_requested.connect(this, [this] { _on_pose_adjust_back(); });
            _wiring.mark("PoseAdjust.back", editor);
        }
    }
    if (auto* menu = dynamic_cast<DropDown*>(popup->get_node("PoseFilterMenu"))) {
        // The menu gets its entries in the order of `POSE_FILTERS`, so an index reported by the
        // menu can be used directly as an index into that array.
        std::vector<std::string> items(PosePicker::POSE_FILTERS.begin(),
                                       PosePicker::POSE_FILTERS.end());
        menu->set_items(items);
        UIStyle::style_popup(menu);
        // Only its list shows: `poseback2` is what the player presses. The header fades with its
        // label; its chevron, drawn in its own colour, is hidden.
        if (Button* header = menu->header()) {
            header->set_modulate(Color::transparent());
            if (auto* chip = dynamic_cast<Control*>(header->get_node("Chip"))) chip->hide();
            header->set_mouse_filter(MouseFilter::Ignore);
        }
        // Tells the menu which entry is the current one by comparing names; a filter that isn't in
        // the list falls back to entry 0.
        UIStyle::mark_current(menu, [this] {
            for (std::size_t i = 0; i < PosePicker::POSE_FILTERS.size(); ++i)
                if (PosePicker::POSE_FILTERS[i] == _pose_filter) return int(i);
            return 0;
        });
        _wiring.connect_node(menu, &DropDown::item_selected, "PoseFilterMenu", *this,
                             [this](int idx, std::string) { _on_pose_filter_picked(idx); });
    }
}

// Fits the cards into the space between the surrounding buttons, creating missing cards on the
// way. Later calls find the existing cards and only place them again.
void StudioScreen::_layout_pose_grid() {
    Control* popup = _ui_child("PosePopup");
    if (!popup) return;
    // Brings positions and sizes up to date first, since the edges below are read from them.
    popup->layout();
    const auto ctl = [popup](const char* n) { return dynamic_cast<Control*>(popup->get_node(n)); };
    // Fallbacks for absent buttons. With the buttons as built, the edges become left 40, right 616
    // + 170 = 786, top 90 + 76 + 8 = 174 and bottom 860 - 8 = 852.
    float left = 40, right = 786, top = 250, bottom = 838;
    if (Control* c = ctl("poseback")) left = c->position().x;
    if (Control* c = ctl("poseback2")) right = c->position().x + c->size().x;
    if (Control* c = ctl("StaticBtn")) top = c->position().y + c->size().y + 8;
    if (Control* c = ctl("posenext")) bottom = c->position().y - 8;
    auto* first = dynamic_cast<Control*>(popup->get_node("PoseSlot_0"));
    if (!first) return;
    const float cw = (right - left) / PosePicker::GRID_COLS;
    const float ch = (bottom - top) / PosePicker::GRID_ROWS;
    for (int i = 0; i < PosePicker::POSES_PER_PAGE; ++i) {
        const std::string name = "PoseSlot_" + std::to_string(i);
        auto* card = dynamic_cast<Control*>(popup->get_node(name));
        if (!card) {
            // The copy takes over the first card's children, which is why the refresh can look up
            // "Preview", "Name" and "Highlight" in any card. The name must be set so that the
            // later lookup by path finds it.
            std::unique_ptr<Node> copy = first->duplicate();
            copy->set_name(name);
            card = dynamic_cast<Control*>(popup->add_child(std::move(copy)));
        }
        if (!card) continue;
        card->set_scale({1, 1});
        // The remainder selects the column and the integer quotient the row, so slots run from
        // left to right and then down. Cards fill their cell completely, without gaps.
        card->set_bounds(left + float(i % PosePicker::GRID_COLS) * cw,
                         top + float(i / PosePicker::GRID_COLS) * ch, cw, ch);
        if (auto* face = dynamic_cast<PictureButton*>(card)) {
            face->normal = _picture(POSE_CARD_TEX);
            face->stretch = StretchMode::Scale;
        }
        if (auto* nm = dynamic_cast<Control*>(card->find_child("Name"))) nm->hide();
        card->layout();
    }
}

void StudioScreen::_open_pose_popup() {
    Node2D* rig = active_rig.get();
    Control* popup = _ui_child("PosePopup");
    if (!alive(rig) || !popup) return;
    // Rendered pictures show this particular figure, so they are worthless for another one. The
    // cache has to be emptied before the grid is refreshed, or the old figure would appear on the
    // cards.
    if (!_pose_thumb_rig.is(rig)) {
        _pose_thumb_cache.clear();
        _pose_thumb_rig = rig;
    }
    for (const char* other : {"CharPopup", "WardrobePopup", "TextPopup"})
        if (Control* p = _ui_child(other)) p->set_shown(false);
    // Moves the popup behind all its siblings in child order, which puts it on top of popups with
    // the same z index.
    if (Node* parent = popup->parent()) parent->move_child(popup, INT_MAX);
    popup->set_shown(true);
    _show_pose_grid(true);
    // Each opening starts on the first page of the static poses. The refresh triggered here also
    // replaces the one from the line above, whose filling task stops at its next check.
    _set_pose_cat("Static");
}

void StudioScreen::_close_pose_popup() {
    Control* popup = _ui_child("PosePopup");
    if (!popup) return;
    Control* editor = _ui_child("PosePopup/PoseAdjust");
    // Determined before anything is hidden, since the steps below depend on whether the editor was
    // open at that moment.
    const bool editing = editor && editor->visible() && _pose_editor();
    if (editing) _resume_rig_anim_after_adjust();
    popup->set_shown(false);
    // Saved only after the rig has its "anim_pose" back; saving earlier would record a figure
    // without its animation.
    if (editing) _save_studio_state();
    if (auto* menu = dynamic_cast<DropDown*>(popup->get_node("PoseFilterMenu"))) menu->close();
    _show_pose_grid(true);
}

// The list is rebuilt before the refresh because the refresh limits the page to the list's length.
// The page returns to 0, as a page number from one category means nothing in another.
void StudioScreen::_set_pose_cat(const std::string& cat) {
    _pose_cat = cat;
    _pose_page = 0;
    _rebuild_pose_items();
    _refresh_pose_grid();
}

void StudioScreen::_on_pose_page(int dir) {
    // May step to -1 or past the end; the refresh brings it back into range before using it.
    _pose_page += dir;
    _refresh_pose_grid();
}

void StudioScreen::_open_pose_filter_menu() {
    Control* popup = _ui_child("PosePopup");
    auto* menu = popup ? dynamic_cast<DropDown*>(popup->get_node("PoseFilterMenu")) : nullptr;
    if (!menu || !popup->get_node("poseback2")) return;
    for (std::size_t i = 0; i < PosePicker::POSE_FILTERS.size(); ++i)
        if (PosePicker::POSE_FILTERS[i] == _pose_filter) menu->select(int(i));
    menu->open();
}

void StudioScreen::_on_pose_filter_picked(int idx) {
    if (idx < 0 || idx >= int(PosePicker::POSE_FILTERS.size())) return;
    _pose_filter = std::string(PosePicker::POSE_FILTERS[std::size_t(idx)]);
    _pose_page = 0;
    _rebuild_pose_items();
    _refresh_pose_grid();
}

void StudioScreen::_rebuild_pose_items() {
    GameManager& game = _services.game();
    _pose_items = PosePicker::items(_pose_cat, _pose_filter, game.preset_poses, game.animated_poses,
                                    game.custom_poses);
}

TextureRef StudioScreen::_builtin_thumb(const std::string& kind, const std::string& name,
                                        const std::string& explicit_path) const {
    // The path named by the pose is tried before the one derived from kind and name, and the first
    // that exists and loads wins. An empty result means that the picture has to be rendered.
    for (const std::string& path : {explicit_path, PosePicker::builtin_thumb_path(kind, name)}) {
        if (path.empty()) continue;
        const auto file = Paths::data_file(path);
        if (!file || !std::filesystem::exists(*file)) continue;
        if (TextureRef t = _services.loader().load_now(path)) return t;
    }
    return {};
}

// Reads and decodes the file on every call, so the caller's cache is what spares repeated work.
// Each failure along the way gives an empty texture and not an error.
TextureRef StudioScreen::_saved_thumb(const std::string& key) const {
    // Only through the guarded path: a key that would leave the folder has no picture.
    const std::string stored = PoseThumbs::pose_thumb_path(Json(key));
    if (stored.empty()) return {};
    const auto file = Paths::resolve_stored(stored);
    if (!file || !std::filesystem::exists(*file)) return {};
    DecodeResult decoded = decode_image_file(*file);
    if (!decoded.ok() || decoded.image.empty()) return {};
    return Texture::create(std::move(decoded.image));
}

void StudioScreen::_refresh_pose_grid() {
    Control* popup = _ui_child("PosePopup");
    if (!popup) return;
    _pose_page = PosePicker::clamp_page(_pose_page, _pose_items.size());
    for (int i = 0; i < PosePicker::POSES_PER_PAGE; ++i) {
        auto* card = dynamic_cast<BaseButton*>(popup->get_node("PoseSlot_" + std::to_string(i)));
        if (!card) continue;
        // Position in the whole list. If a page held 10 cards, slot 3 on page 2 (counted from 0)
        // would be item 23.
        const std::size_t index = std::size_t(_pose_page * PosePicker::POSES_PER_PAGE + i);
        // Null marks a slot beyond the end of the list. Such a card remains visible but disabled
        // and shows the empty mark. The pointer stays valid because this function doesn't change
        // the list.
        const Json* item = index < _pose_items.size() ? &_pose_items[index] : nullptr;
        card->set_shown(true);
        card->set_disabled(!item);
        auto* preview = dynamic_cast<Picture*>(card->find_child("Preview"));
        GameManager::set_slot_empty(preview, !item);
        auto* name = dynamic_cast<Label*>(card->find_child("Name"));
        _style_slot_name(name);
        if (name) name->set_text(item ? get_string(*item, "name") : "");
        if (preview) {
            TextureRef tex;
            if (item) {
                auto it = _pose_thumb_cache.find(PosePicker::cache_key(*item));
                if (it != _pose_thumb_cache.end()) tex = it->second;
                if (!tex) {
                    const std::string type = get_string(*item, "type");
                    // A saved pose is recognised by its non-empty "key"; built-in ones have none
                    // and are looked up by type and name.
                    tex = get_string(*item, "key").empty()
                              ? _builtin_thumb(type, get_string(*item, "name"),
                                               get_string(*item, "thumb_path"))
                              : _saved_thumb(get_string(*item, "key"));
                    if (tex) _pose_thumb_cache[PosePicker::cache_key(*item)] = tex;
                }
            }
            // Also assigned when nothing was found, so that a picture from the previous page
            // doesn't linger until the filling task reaches this slot.
            preview->texture = tex;
        }
        if (auto* hi = dynamic_cast<Control*>(card->find_child("Highlight")))
            hi->set_shown(item && PosePicker::same_item(*item, _selected_pose));
    }
    GameManager::set_page_label(dynamic_cast<Label*>(popup->get_node("PageLabel")), _pose_page + 1,
                                PosePicker::page_count(_pose_items.size()));
    // Makes every filling task started before this refresh outdated; the new one receives the
    // current number.
    ++_pose_grid_gen;
    if (is_inside_tree()) start_task(_fill_pose_previews(_pose_grid_gen));
}

Task StudioScreen::_fill_pose_previews(int gen) {
    SpinnerHold busy(_services.overlay());
    for (int i = 0; i < PosePicker::POSES_PER_PAGE; ++i) {
        // Checked on each round and again after the wait, because the page or the list may have
        // changed meanwhile, and index `i` would then refer to another pose.
        if (gen != _pose_grid_gen) co_return;
        const std::size_t index = std::size_t(_pose_page * PosePicker::POSES_PER_PAGE + i);
        if (index >= _pose_items.size()) continue;
        // Kept as a copy, since the list may have been rebuilt by the time the picture is ready.
        const std::string key = PosePicker::cache_key(_pose_items[index]);
        if (_pose_thumb_cache.count(key)) continue;
        auto* figure = dynamic_cast<CharacterRig*>(_pose_thumb_rig.get());
        const Json* data = StudioPose::pose_data_of(figure);
        // The rig is looked at anew for each card, as it can disappear while an earlier picture is
        // rendered. Slots without a usable figure are skipped.
        if (!alive(figure) || !data) continue;
        const Json& frames = get_array(_pose_items[index], "frames");
        const Json pose = frames.empty() ? Json::object() : frames[0];
        TextureRef tex =
            co_await Mannequin::render_mannequin(this, figure, get_array(*data, "items"), pose);
        if (gen != _pose_grid_gen) co_return;
        // A failed render isn't cached, so the next refresh tries it again.
        if (!tex) continue;
        _pose_thumb_cache[key] = tex;
        // Fetched after the wait and not kept across it, because the card may have been removed in
        // between.
        Control* card = _ui_child("PosePopup/PoseSlot_" + std::to_string(i));
        if (auto* preview = card ? dynamic_cast<Picture*>(card->find_child("Preview")) : nullptr)
            preview->texture = tex;
    }
}

void StudioScreen::_on_pose_slot(int i) {
    const std::size_t index = std::size_t(_pose_page * PosePicker::POSES_PER_PAGE + i);
    auto* figure = dynamic_cast<CharacterRig*>(active_rig.get());
    if (index >= _pose_items.size() || !alive(figure)) return;
    const Json item = _pose_items[index];
    _selected_pose = item;
    // Must come before the new pose is applied: a loop that still held a valid token would
    // overwrite it at its next step.
    _stop_rig_anim(figure);
    const Json& frames = get_array(item, "frames");
    const Json frame0 = frames.empty() || !frames[0].is_object() ? Json::object() : frames[0];
    if (get_string(item, "type") == "animated" && frames.size() > 1) {
        StudioPose::apply_pose(figure, frame0);
        const Json anim{{"frames", frames}, {"speeds", get_array(item, "speeds")}};
        // Written before the replay, which takes its frames from this key. An animated pose with a
        // single frame goes to the other branch and is treated as a still.
        figure->set_key("anim_pose", JsonValue{anim});
        _replay_rig_anim(figure);
    } else {
        // Without this the previous animation would still be on record and would start again at
        // the next replay.
        figure->remove_key("anim_pose");
        StudioPose::apply_pose(figure, frame0);
    }
    _refresh_pose_grid();
}

// Grid and editor exclude each other, so one flag drives both. Returning to the grid ends with a
// refresh, which sets each card's disabled state, picture and highlight anew.
void StudioScreen::_show_pose_grid(bool grid) {
    Control* popup = _ui_child("PosePopup");
    if (!popup) return;
    for (const char* n : GRID_NODES)
        if (auto* c = dynamic_cast<Control*>(popup->get_node(n))) c->set_shown(grid);
    for (int i = 0; i < PosePicker::POSES_PER_PAGE; ++i)
        if (auto* c = dynamic_cast<Control*>(popup->get_node("PoseSlot_" + std::to_string(i))))
            c->set_shown(grid);
    if (auto* editor = dynamic_cast<Control*>(popup->get_node("PoseAdjust")))
        editor->set_shown(!grid);
    if (!grid)
        if (auto* menu = dynamic_cast<DropDown*>(popup->get_node("PoseFilterMenu"))) menu->close();
    if (grid) _refresh_pose_grid();
}

void StudioScreen::_on_pose_adjust() {
    Node2D* rig = active_rig.get();
    PoseAdjust* editor = _pose_editor();
    auto* figure = dynamic_cast<CharacterRig*>(rig);
    if (!alive(figure) || !editor) return;
    Json seed = _selected_pose;
    const Json anim = anim_of(*rig);
    // The picked pose goes first. Only if it has no frames does the animation recorded on the rig
    // seed the editor, so it must be read before the key is removed below.
    if (!seed.contains("frames") && anim.contains("frames")) seed = anim;
    // The editor needs the figure to itself; a running loop would keep replacing the pose being
    // edited.
    _stop_rig_anim(rig);
    rig->remove_key("anim_pose");
    _show_pose_grid(false);
    editor->setup(figure, seed);
}

void StudioScreen::_resume_rig_anim_after_adjust() {
    Node2D* rig = active_rig.get();
    PoseAdjust* editor = _pose_editor();
    if (!alive(rig) || !editor) return;
    // A playback still running ends at its next step.
    editor->_playing = false;
    const Json frames = editor->animation_frames();
    // With fewer than two frames there is nothing to loop, and since the key was removed on entry,
    // the figure simply keeps its edited pose.
    if (frames.is_array() && frames.size() > 1) {
        const Json speeds = editor->frame_speeds();
        rig->set_key("anim_pose",
                     JsonValue{Json{{"frames", frames},
                                    {"speeds", speeds.is_array() ? speeds : Json::array()}}});
        _replay_rig_anim(rig);
    }
}

void StudioScreen::_on_pose_adjust_back() {
    // Taken from the editor before the grid returns, and saved last, so the stored state includes
    // the restored animation.
    _resume_rig_anim_after_adjust();
    _show_pose_grid(true);
    _save_studio_state();
}

// Costs only time: the next refresh loads or renders the pictures of its page again.
void StudioScreen::_low_memory() {
    _pose_thumb_cache.clear();
}

}  // namespace pt
