/*
 * Turns button presses and pointer drags into changes to one chosen piece of a figure, and strings
 * captured poses into frames that can be played or saved. Move, turn, flip and drag change the
 * figure's node first and then write it back to the record, while a reset edits the record first
 * and seats the figure from it. The subclass hooks supply the figure, the record and the pictures,
 * and editing steps call the stop hook before they touch a node. Callbacks that may outlive the
 * editor hold a NodeRef and do nothing once it is gone. Frame and card pictures arrive later
 * through tasks, so frames are addressed by id and playbacks by number.
 */
#include "game/collections/pose_editor.hpp"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/scene_tree.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/time_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/collection_file.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/limb_diagram.hpp"
#include "game/collections/pose_frame_files.hpp"
#include "game/collections/pose_playback.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"

namespace pt {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

// Ties a button to a direction. The name serves both as the node path and as the wiring key.
struct MoveButton {
    const char* name;
    Vector2 dir;
};
// Negative y is up. The diagonals are not normalised, so a diagonal press shifts a full step on
// both axes and travels about 1.41 times as far as a straight one.
constexpr MoveButton MOVES[] = {{"MoveUp", {0, -1}},       {"MoveDown", {0, 1}},
                                {"MoveLeft", {-1, 0}},     {"MoveRight", {1, 0}},
                                {"MoveUpLeft", {-1, -1}},  {"MoveUpRight", {1, -1}},
                                {"MoveDownLeft", {-1, 1}}, {"MoveDownRight", {1, 1}}};

// A path that leads nowhere or to something other than a Label is ignored, because the cast of a
// null or foreign node gives null.
void set_text(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node)) label->set_text(text);
}

// The torso is the one piece whose edits must also carry the nodes that follow the body, so each
// edit asks this after changing the node itself.
bool is_torso(std::string_view uid) {
    return uid == StudioPose::TORSO_UID;
}

}  // namespace

// The game manager may be null. Posing and frames work without it, but a confirmed save then
// returns at once.
PoseEditor::PoseEditor(std::string name, GameManager* game_manager)
    : Control(std::move(name)), game(game_manager) {}

void PoseEditor::on_ready() {
    for (const char* popup : {"LimbPopup", "SavePopup", "ResetConfirm", "LayerPopup"})
        _show(popup, false);
    // The highlight becomes the cell's first child, so the preview and labels come after it in
    // child order and are not covered.
    for (int i = 0; i < PoseFrames::FRAMES_PER_PAGE; ++i)
        if (Node* h = get_node("Frame" + std::to_string(i) + "/Highlight"))
            h->parent()->move_child(h, 0);
    // The listeners below capture this reference instead of the bare pointer and check it on each
    // call.
    NodeRef<PoseEditor> me(this);
    visibility_changed.connect(this, [me] {
        if (PoseEditor* e = me.get()) e->_on_shown_changed(e->visible());
    });
    _wire();
    _drag_listener.listen(*this, [me](InputEvent& ev) {
        if (PoseEditor* e = me.get()) e->_on_pointer(ev);
    });
    _build_diagram();
    refresh_drag_label();
    refresh_angle();
    refresh_strip();
}

void PoseEditor::_wire() {
    // Resolves the path once, at wiring time, and connects under a key that differs for each
    // control.
    const auto on = [this](std::string_view path, const std::string& key,
                           std::function<void()> fn) {
        _wiring.connect_node(get_node(path), &BaseButton::pressed, key, *this, std::move(fn));
    };
    on("SelectLimb", "select_limb", [this] { _on_select_limb(); });
    on("LimbPopup/LimbClose", "limb_close", [this] { _show("LimbPopup", false); });
    on("DragToggle", "drag_toggle", [this] { refresh_drag_label(); });
    on("FlipH", "flip_h", [this] { _flip(true); });
    on("FlipV", "flip_v", [this] { _flip(false); });
    on("RotateLeft", "rotate_left", [this] { _rotate(-PoseFrames::ROT_STEP); });
    on("RotateRight", "rotate_right", [this] { _rotate(PoseFrames::ROT_STEP); });
    for (const MoveButton& m : MOVES) {
        const Vector2 dir = m.dir;
        on(m.name, m.name, [this, dir] { _move(dir); });
    }
    // The path comes from a hook, since the editors do not share one name for this button.
    on(_reset_button(), "reset_limb", [this] { _reset_limb(); });
    on("FramePrev", "frame_prev", [this] {
        // The model answers whether the page really changed, so a press at either end redraws
        // nothing.
        if (model.prev_page()) refresh_strip();
    });
    on("FrameNext", "frame_next", [this] {
        if (model.next_page()) refresh_strip();
    });
    on("AddFrameBtn", "add_frame", [this] { _add_frame(); });
    on("PlayBtn", "play", [this] { _play(); });
    on("SaveBtn", "save", [this] { _open_save_popup(); });
    on("ResetBtn", "delete_frame", [this] { _on_reset_pressed(); });
    on("LayerBtn", "layers", [this] { _open_layers(); });
    // The handlers keep the cell number, not a frame number. The frame is looked up at press time,
    // so turning the page needs no rewiring.
    for (int i = 0; i < PoseFrames::FRAMES_PER_PAGE; ++i) {
        const std::string cell = "Frame" + std::to_string(i);
        on(cell, cell, [this, i] { _press_cell(i); });
        on(cell + "/ChangeSpeed", cell + "_speed", [this, i] { _change_speed(i); });
    }
    on("SavePopup/SaveClose", "save_close", [this] { _show("SavePopup", false); });
    on("SavePopup/SaveConfirm", "save_confirm", [this] { _confirm_save(); });
    for (std::string_view c : PoseFrames::CATEGORIES) {
        // An owned string is made so that the handler can keep its own copy of the category.
        const std::string category(c);
        on("SavePopup/Cat" + category, "cat_" + category,
           [this, category] { _set_save_category(category); });
    }
    on("ResetConfirm/ResetYes", "reset_yes", [this] { _on_reset_yes(); });
    on("ResetConfirm/ResetNo", "reset_no", [this] { _show("ResetConfirm", false); });
    // Runs after the shared buttons are connected, so a subclass adds its own on top of them.
    _wire_extra();
}

void PoseEditor::_show(std::string_view path, bool on) {
    if (auto* c = dynamic_cast<Control*>(get_node(path))) c->set_shown(on);
}

// Finds the piece by using its id as the node name. An empty id means nothing is chosen, and a
// node already queued for deletion counts as absent, so callers never edit one that is about to
// go.
Node2D* PoseEditor::limb_node(std::string_view uid) const {
    CharacterRig* fig = _figure();
    if (!fig || uid.empty()) return nullptr;
    Node* n = fig->find_child(uid);
    return n && !n->is_queued_for_deletion() ? n->as_node2d() : nullptr;
}

// Returns a pointer into the record's own array, so writing through it edits the record. Use it
// straight away: replacing the record or growing the array would leave it dangling. The first item
// with a matching id wins.
Json* PoseEditor::_item(std::string_view uid) {
    Json* rec = _record();
    if (!rec || !rec->is_object()) return nullptr;
    Json* items = find_member(*rec, "items");
    if (!items || !items->is_array()) return nullptr;
    for (Json& item : *items)
        if (item.is_object() && get_string(item, "unique_id") == uid) return &item;
    return nullptr;
}

// Has the figure commit one piece's transform into the record's items. The change hook runs even
// when there was no figure or item list to write to.
void PoseEditor::_write_back(const std::string& uid) {
    CharacterRig* fig = _figure();
    Json* rec = _record();
    if (fig && rec && rec->is_object()) {
        Json* items = find_member(*rec, "items");
        if (items && items->is_array()) fig->commit_item_transform(uid, *items);
    }
    _record_changed();
}

// ---- choosing a piece -----------------------------------------------------------------

void PoseEditor::_on_select_limb() {
    auto* popup = dynamic_cast<Control*>(get_node("LimbPopup"));
    if (!popup) return;
    popup->set_shown(true);
    // The diagram is rebuilt at each opening so that it matches the current figure and record. The
    // selection is marked afterwards, on the fresh controls.
    _build_diagram();
    LimbDiagram::set_selected(dynamic_cast<Control*>(get_node("LimbPopup/LimbDiagram")),
                              selected_limb_uid);
}

void PoseEditor::_build_diagram() {
    NodeRef<PoseEditor> me(this);
    LimbDiagram::build(
        dynamic_cast<Control*>(get_node("LimbPopup/LimbDiagram")),
        [me](const std::string& uid, const std::string& name) {
            if (PoseEditor* e = me.get()) e->_on_limb_chosen(uid, name);
        },
        _figure(), _record());
}

void PoseEditor::_on_limb_chosen(const std::string& uid, const std::string& name) {
    selected_limb_uid = uid;
    set_text(get_node("SelectLimb/Label"), name);
    LimbDiagram::set_selected(dynamic_cast<Control*>(get_node("LimbPopup/LimbDiagram")), uid);
    _show("LimbPopup", false);
    refresh_angle();
}

// ---- edits ----------------------------------------------------------------------------

void PoseEditor::_move(Vector2 dir) {
    // This check comes before the stop, so a press with no piece chosen leaves a running animation
    // alone.
    if (!limb_node(selected_limb_uid)) return;
    _stop_saved_animation();
    // The node is looked up again because the stop hook is free to rebuild the figure, which would
    // make an earlier pointer stale. The other edits do the same.
    Node2D* node = limb_node(selected_limb_uid);
    if (!node) return;
    const Vector2 delta = dir * float(PoseFrames::MOVE_STEP);
    node->set_position(node->position() + delta);
    // The followers get the same delta as the torso, so the body shifts as one and keeps its
    // shape.
    if (is_torso(selected_limb_uid))
        StudioPose::move_body(StudioPose::body_follow_nodes(_figure()), delta);
    _write_back(selected_limb_uid);
}

void PoseEditor::_rotate(double degrees) {
    if (!limb_node(selected_limb_uid)) return;
    _stop_saved_animation();
    Node2D* node = limb_node(selected_limb_uid);
    if (!node) return;
    // Node rotation is in radians while the step is in degrees: 90 degrees adds about 1.571.
    node->set_rotation(float(node->rotation() + degrees * DEG));
    // The followers are turned about the torso node by the same angle, in degrees here.
    if (is_torso(selected_limb_uid))
        StudioPose::rotate_body_about(node, StudioPose::body_follow_nodes(_figure()), degrees);
    _write_back(selected_limb_uid);
    refresh_angle();
}

void PoseEditor::_flip(bool horizontal) {
    if (!limb_node(selected_limb_uid)) return;
    _stop_saved_animation();
    Node2D* node = limb_node(selected_limb_uid);
    // The flip state lives in the record's item, so a node without an item cannot be flipped.
    Json* item = _item(selected_limb_uid);
    if (!node || !item) return;
    const char* key = horizontal ? "flip_h" : "flip_v";
    const bool flag = !get_bool(*item, key);
    (*item)[key] = flag;
    Vector2 s = node->scale();
    float& axis = horizontal ? s.x : s.y;
    // The sign is set from the flag, not by negating the scale, so flag and node cannot drift
    // apart. With a scale of -0.8 and the flag going from true to false, the result is 0.8; the
    // size is kept.
    axis = std::fabs(axis) * (flag ? -1.0f : 1.0f);
    node->set_scale(s);
    if (is_torso(selected_limb_uid))
        StudioPose::flip_body_about(node, StudioPose::body_follow_nodes(_figure()), horizontal);
    _write_back(selected_limb_uid);
}

void PoseEditor::_reset_limb() {
    if (!limb_node(selected_limb_uid)) return;
    _stop_saved_animation();
    Node2D* node = limb_node(selected_limb_uid);
    CharacterRig* fig = _figure();
    if (!node || !fig) return;
    // Collects the ids to clear: the piece alone or, for the torso, its followers too. Follower
    // node names double as item ids.
    std::vector<std::string> ids = {selected_limb_uid};
    const bool torso = is_torso(selected_limb_uid);
    if (torso)
        for (Node2D* follower : StudioPose::body_follow_nodes(fig)) ids.push_back(follower->name());
    // Ids without an item are skipped. Only offset, turn and flips are cleared; the item's other
    // fields stay as they are.
    for (const std::string& id : ids)
        if (Json* item = _item(id)) {
            (*item)["pos_x"] = 0.0;
            (*item)["pos_y"] = 0.0;
            (*item)["rot"] = 0.0;
            (*item)["flip_h"] = false;
            (*item)["flip_v"] = false;
        }
    Json* rec = _record();
    const Json& items = rec ? get_array(*rec, "items") : get_array(Json::object(), "items");
    // A torso reset touches many pieces, so the whole item list is applied again; any other piece
    // is simply seated from its own cleared item. No write-back is needed, as the record already
    // holds the new values.
    if (torso) {
        fig->set_anchor_fields(Json::object(), items);
    } else if (const Json* item = _item(selected_limb_uid)) {
        fig->seat_node(node, *item);
    }
    _record_changed();
    refresh_angle();
}

// ---- dragging -------------------------------------------------------------------------

void PoseEditor::_on_shown_changed(bool shown) {
    _end_drag();
    if (shown)
        if (auto* toggle = dynamic_cast<BaseButton*>(get_node("DragToggle")))
            toggle->set_pressed(false, true);
    refresh_drag_label();
}

void PoseEditor::_end_drag() {
    is_dragging_item = false;
}

// Walks from the control under the pointer up through its parents, so a press on a label inside a
// button still counts as the button. Plain panels and pictures do not count, and without a router
// the answer is false.
bool PoseEditor::_over_control(Vector2 position) const {
    UiInput* router = UiInput::of(tree());
    const Control* c = router ? router->control_at(position) : nullptr;
    for (; c; c = parent_control(*c)) {
        switch (c->kind()) {
            case UiKind::Button:
            case UiKind::Range:
            case UiKind::LineEdit:
            case UiKind::TextEdit:
                return true;
            default:
                break;
        }
    }
    return false;
}

// The drag cycle: a press starts it, moves shift the node, and the release writes the record once.
// The listener is registered to run before the controls, which is why it must test for them itself
// and mark what it uses as handled.
void PoseEditor::_on_pointer(InputEvent& ev) {
    if (!ev.is_pointer() || ev.handled) return;
    auto* toggle = dynamic_cast<BaseButton*>(get_node("DragToggle"));
    // Hiding the panel, clearing the choice or switching the toggle off in mid-drag ends the drag
    // at the next pointer event.
    if (!is_visible_in_tree() || selected_limb_uid.empty() || !toggle || !toggle->is_pressed()) {
        is_dragging_item = false;
        return;
    }
    Node2D* node = limb_node(selected_limb_uid);
    if (!node) return;
    if (ev.is_primary_press()) {
        // A press on a control is left unhandled so the control still receives it. Elsewhere the
        // drag starts wherever the press lands; it need not hit the piece.
        if (_over_control(ev.position)) return;
        _stop_saved_animation();
        is_dragging_item = true;
        ev.handled = true;
    } else if (ev.is_release() && is_dragging_item &&
               (ev.button == PointerButton::Left || ev.touch)) {
        is_dragging_item = false;
        _write_back(selected_limb_uid);
        ev.handled = true;
    } else if (ev.type == InputType::PointerMove && is_dragging_item) {
        node = limb_node(selected_limb_uid);
        if (!node) return;
        // Pointer movement is in screen units but the position is in the parent's space, so it is
        // divided by the parent's global scale. At a scale of 0.5, moving 10 across shifts the
        // node by 20. A zero scale gives no movement instead of a division by zero.
        Vector2 scale{1, 1};
        if (const Node* p = node->parent())
            if (const Node2D* p2 = p->as_node2d()) scale = p2->global_transform().scale();
        const Vector2 delta{scale.x != 0 ? ev.relative.x / scale.x : 0.0f,
                            scale.y != 0 ? ev.relative.y / scale.y : 0.0f};
        node->set_position(node->position() + delta);
        if (is_torso(selected_limb_uid))
            StudioPose::move_body(StudioPose::body_follow_nodes(_figure()), delta);
        ev.handled = true;
    }
}

// ---- frames ---------------------------------------------------------------------------

void PoseEditor::_add_frame() {
    if (model.count() >= PoseFrames::MAX_FRAMES) return;
    _stop_saved_animation();
    // Captured after the stop, so the frame holds the edited pose and not a moment of a playing
    // animation.
    const Json pose = _capture();
    const std::uint64_t id = model.add_frame(pose, _selects_new_frames());
    // An id of 0 means the model took no frame.
    if (id == 0) return;
    // The strip is redrawn before the picture exists, so the new frame shows at once and its
    // picture follows when the task ends.
    refresh_strip();
    start_task(_add_frame_task(id, _frame_picture(model.frames.back().pose)));
}

// Waits for the silhouette and hands it over by id, since an index could point to another frame by
// then.
Task PoseEditor::_add_frame_task(std::uint64_t id, PendingResult<TextureRef> picture) {
    const TextureRef made = co_await picture;
    // The frame may have moved or gone while the picture was made.
    if (model.set_picture(id, made)) refresh_strip();
}

void PoseEditor::_press_cell(int cell) {
    const int index = model.frame_for_cell(cell);
    // A negative index marks a cell with no frame behind it; pressing it does nothing, not even
    // stopping the animation.
    if (index < 0) return;
    _stop_saved_animation();
    model.selected_frame = index;
    _apply_frame(model.frames[std::size_t(index)].pose);
    refresh_strip();
    refresh_angle();
}

void PoseEditor::_change_speed(int cell) {
    const int index = model.frame_for_cell(cell);
    if (model.cycle_speed(index)) refresh_strip();
}

void PoseEditor::_on_reset_pressed() {
    if (!model.valid(model.selected_frame)) return;
    if (Node* confirm = get_node("ResetConfirm")) {
        // INT_MAX moves the dialog to the end of its parent's children, so it is drawn over its
        // siblings.
        confirm->parent()->move_child(confirm, INT_MAX);
        _show("ResetConfirm", true);
    }
}

void PoseEditor::_on_reset_yes() {
    _show("ResetConfirm", false);
    if (model.delete_selected()) refresh_strip();
}

// Plays the frames once. A second press during playback is ignored, and a single frame is just
// applied, as there is nothing to step between.
void PoseEditor::_play() {
    if (_playing) return;
    _stop_saved_animation();
    CharacterRig* fig = _figure();
    if (!fig || model.count() == 0) return;
    if (model.count() == 1) {
        _apply_frame(model.frames[0].pose);
        return;
    }
    _playing = true;
    // Each run takes a fresh number. If run 3 ends after run 4 has begun, its 3 no longer matches
    // and it leaves the playing flag alone.
    const std::uint64_t token = ++_playback;
    NodeRef<PoseEditor> me(this);
    PosePlaybackRun run;
    run.frames = model.animation_frames();
    // Asked of the model during the run, so a speed changed in mid-play can still take effect. The
    // fallback 1.0 covers an editor that has gone.
    run.speed_of = [me](int i) {
        PoseEditor* e = me.get();
        return e ? e->model.speed_at(i) : 1.0;
    };
    // Gives the run a copy of the record's current items, or an empty array without a record, so
    // it never holds a pointer into the record.
    run.items = [me] {
        PoseEditor* e = me.get();
        Json* rec = e ? e->_record() : nullptr;
        return rec ? Json(get_array(*rec, "items")) : Json::array();
    };
    // The run goes on only while the editor lives, the playing flag is set and no newer run has
    // started.
    run.keep_going = [me, token] {
        PoseEditor* e = me.get();
        return e && e->_playing && e->_playback == token;
    };
    run.with_z = _steps_layers();
    auto done = std::make_shared<std::function<void()>>([me, token] {
        if (PoseEditor* e = me.get(); e && e->_playback == token) e->_playing = false;
    });
    start_task(PosePlayback::play(NodeRef<CharacterRig>(fig), std::move(run), done));
}

// ---- saving ---------------------------------------------------------------------------

void PoseEditor::_open_save_popup() {
    Node* popup = get_node("SavePopup");
    if (!popup) return;
    // The subclass prepares the popup before the name and category are filled in from the model.
    _prepare_save_popup();
    if (auto* field = dynamic_cast<LineEdit*>(get_node("SavePopup/NameInput")))
        field->set_text(model.save_name);
    refresh_category_buttons();
    popup->parent()->move_child(popup, INT_MAX);
    _show("SavePopup", true);
}

void PoseEditor::_set_save_category(const std::string& category) {
    model.save_category = category;
    refresh_category_buttons();
}

void PoseEditor::refresh_category_buttons() {
    // The chosen category keeps full white and the others are dimmed.
    for (std::string_view c : PoseFrames::CATEGORIES)
        if (auto* b = dynamic_cast<Control*>(get_node("SavePopup/Cat" + std::string(c))))
            b->set_modulate(c == model.save_category ? Color::white() : DIMMED);
}

void PoseEditor::_confirm_save() {
    // A second press while the card picture is being made would save the pose twice.
    if (_saving || !game) return;
    if (auto* field = dynamic_cast<LineEdit*>(get_node("SavePopup/NameInput")))
        model.save_name = field->text();
    const std::optional<PoseFrames::Saved> saved = model.save_entry(
        game->custom_poses, _capture(), _saves_empty_pose(), TimeSource::current().unix_seconds(),
        [] { return new_collection_id("pose"); });
    // The model may decline to make an entry; nothing has been written or changed at that point.
    if (!saved) return;
    // The frame pictures go first and the collection last, so a saved pose never names
    // pictures that were not written; a failed write changes neither.
    std::vector<TextureRef> pictures;
    // A frame still waiting for its picture adds an empty one, so picture numbers stay in line
    // with frame numbers.
    for (const PoseFrames::Frame& f : model.frames) pictures.push_back(f.picture);
    Json& poses = game->custom_poses;
    if (!poses.is_object()) poses = Json::object();
    // Keeps a copy of the entry being replaced, since the assignment below overwrites it. No value
    // means the key is new, and then a failure removes the pictures of that key altogether.
    std::optional<Json> before;
    if (const Json* old = find_member(poses, saved->key)) before = *old;
    if (!PoseFrameFiles::write_all(saved->key, pictures)) {
        if (!before) PoseFrameFiles::remove_from(saved->key, 0);
        _notice(NOTICE_SAVE_FAILED);
        return;
    }
    poses[saved->key] = saved->entry;
    if (!game->save_custom_poses()) {
        // Nothing was written: the collection goes back to what the file holds.
        if (before) {
            poses[saved->key] = *before;
        } else {
            poses.erase(saved->key);
            PoseFrameFiles::remove_from(saved->key, 0);
        }
        _notice(NOTICE_SAVE_FAILED);
        return;
    }
    // Drops pictures left from a longer earlier version: when a pose of five frames is saved again
    // with three, those from index 3 on are removed.
    PoseFrameFiles::remove_from(saved->key, int(pictures.size()));
    // Set only once all the writes have succeeded, so a failed save can be tried again straight
    // away.
    _saving = true;
    _saved(saved->key);
    start_task(_save_task(saved->key, _card_picture(saved->key)));
}

// The flag is cleared before the hook runs, so the hook already sees saving as finished. The
// card's result is not looked at: the pose itself is stored by now.
Task PoseEditor::_save_task(std::string key, PendingResult<bool> card) {
    co_await card;
    _saving = false;
    _after_card(key);
}

// ---- what the controls show -------------------------------------------------------------

void PoseEditor::refresh_drag_label() {
    auto* toggle = dynamic_cast<BaseButton*>(get_node("DragToggle"));
    set_text(get_node("DragToggle/Label"),
             toggle && toggle->is_pressed() ? "DRAG: ON" : "DRAG: OFF");
}

void PoseEditor::refresh_angle() {
    const Node2D* node = limb_node(selected_limb_uid);
    set_text(get_node("AngleBox/AngleValue"),
             node ? PoseFrames::angle_text(node->rotation() / DEG) : "0");
}

// Redraws the cells of the current page from the model. A cell without a frame gets an empty
// texture and is marked empty, so nothing of the previous page stays behind.
void PoseEditor::refresh_strip() {
    for (int cell = 0; cell < PoseFrames::FRAMES_PER_PAGE; ++cell) {
        const std::string path = "Frame" + std::to_string(cell);
        Node* node = get_node(path);
        if (!node) continue;
        const int index = model.frame_for_cell(cell);
        auto* preview = get_node(path + "/Preview");
        if (auto* pic = dynamic_cast<Picture*>(preview))
            pic->texture = index >= 0 ? model.frames[std::size_t(index)].picture : TextureRef{};
        GameManager::set_slot_empty(preview, index < 0);
        set_text(get_node(path + "/Num"), "");
        set_text(get_node(path + "/SpeedLabel"), model.speed_label(index));
        // The index test comes first because a blank cell's negative index could otherwise equal a
        // negative selection and light up.
        if (auto* h = dynamic_cast<Control*>(get_node(path + "/Highlight")))
            h->set_shown(index >= 0 && index == model.selected_frame);
    }
    set_text(get_node("FrameBar/FrameCountLabel"), model.frame_count_label());
}

}  // namespace pt
