// Slot entries, scene snapshots, the autosave and loading a saved scene.
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/collection_file.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/game_services.hpp"
#include "game/studio/pose_picker.hpp"
#include "game/studio/slot_entry.hpp"
#include "game/studio/studio_screen.hpp"

#include <cerrno>
#include <cmath>

namespace pt {

namespace {

// Points into the value held by the node, so use it before that key is set again. A missing key
// and a key of another type both give null.
const Json* json_key(const Node& node, std::string_view key) {
    const auto* v = node.key_as<JsonValue>(key);
    return v ? &v->value : nullptr;
}

}  // namespace

std::filesystem::path StudioScreen::state_path() const {
    return _services.folders().user_root / STATE_FILE;
}

// A missing figure, missing pose data and a missing "rev" all read as revision 0, so saving and
// applying an entry agree on figures without one.
std::int64_t StudioScreen::_rig_rev(const Node* figure) {
    if (!figure) return 0;
    const Json* data = json_key(*figure, "pose_data");
    if (!data || !data->is_object()) return 0;
    return get_int<std::int64_t>(*data, "rev", 0);
}

Json StudioScreen::_slot_entry(int slot_id, CharacterRig* figure) const {
    Json entry = Json::object();
    // No figure gives an empty object, not null, so callers can store or compare the result as it
    // is.
    if (!figure) return entry;
    entry["slot"] = slot_id;
    entry["x"] = double(figure->position().x);
    entry["y"] = double(figure->position().y);
    entry["sx"] = double(figure->scale().x);
    entry["sy"] = double(figure->scale().y);
    // The file holds degrees while the node holds radians: a quarter turn of pi / 2 is saved as
    // 90. _apply_slot_entry converts back.
    entry["rot"] = double(figure->rotation()) * 180.0 / M_PI;
    entry["locked"] = figure->key_or<bool>("locked", false);
    entry["pose"] = StudioPose::capture_pose(figure);
    // The revision is saved beside the pose so that _apply_slot_entry can tell whether the pose
    // still fits the character's data.
    entry["rev"] = _rig_rev(figure);
    // An animation needs at least two frames to be worth saving; one with a single frame is left
    // out and the captured pose stands for it.
    if (const Json* anim = json_key(*figure, "anim_pose");
        anim && anim->is_object() && get_array(*anim, "frames").size() > 1)
        entry["anim"] = *anim;
    if (const Json* chat = json_key(*figure, "chat")) entry["chat"] = *chat;
    return entry;
}

// With full false only position, scale and rotation are taken from the entry. With full true the
// pose, lock, animation and chat follow.
void StudioScreen::_apply_slot_entry(CharacterRig* figure, const Json& entry, bool full) {
    if (!figure || figure->is_queued_for_deletion() || !entry.is_object()) return;
    Vector2 p = figure->position();
    // A coordinate that is missing or not finite keeps the figure's present one, and x and y are
    // judged separately.
    if (auto x = SlotEntry::finite(find_member(entry, "x"))) p.x = float(*x);
    if (auto y = SlotEntry::finite(find_member(entry, "y"))) p.y = float(*y);
    figure->set_position(p);
    figure->set_scale(SlotEntry::scale_of(entry));
    figure->set_rotation(float(SlotEntry::rotation_of(entry) * M_PI / 180.0));
    // Pose and animation depend on the revision and slot the entry was saved with, so they are
    // skipped when it isn't current. Lock and chat don't depend on the rig and are restored either
    // way.
    const bool current = SlotEntry::is_current(entry, _rig_rev(figure),
                                               int(figure->key_or<std::int64_t>("slot_id", -1)));
    if (full) {
        const Json* pose = find_member(entry, "pose");
        if (current && pose && pose->is_object() && !pose->empty())
            StudioPose::apply_pose(figure, *pose);
        figure->set_key("locked", get_bool(entry, "locked", false));
        const Json* anim = find_member(entry, "anim");
        if (current && anim) {
            // The saved animation is cleaned before it is judged, so loops sees the form that
            // would be stored. One that doesn't loop leaves the figure's "anim_pose" untouched.
            Json clean = RigAnimSchedule::clean_anim(*anim);
            if (RigAnimSchedule::loops(clean)) {
                figure->set_key("anim_pose", JsonValue{std::move(clean)});
                _replay_rig_anim(figure);
            }
        }
        const Json* chat = find_member(entry, "chat");
        // A chat without text still counts when its name is switched on.
        if (chat && chat->is_object() &&
            (get_string(*chat, "text") != "" || get_bool(*chat, "name_on", false))) {
            figure->set_key("chat", JsonValue{*chat});
            _apply_chat(figure);
        }
    }
    // The entry may have changed y, which decides the drawing order.
    _restack();
}

Json StudioScreen::_scene_snapshot() const {
    Json snap = Json::object();
    Json chars = Json::array();
    if (Node2D* stage = _stage()) {
        // The outer loop follows the stage's children, so the saved list is in child order, not
        // slot order. _restore_snapshot spawns in list order and so rebuilds that order. Props and
        // overlays match no spawned slot and drop out here.
        for (const auto& child : stage->children()) {
            if (child->is_queued_for_deletion()) continue;
            for (const auto& [slot, ref] : spawned)
                if (ref.is(child.get())) chars.push_back(_slot_entry(slot, ref.get()));
        }
    }
    snap["chars"] = std::move(chars);
    snap["props"] = _prop_entries();
    // The text is saved only while its node exists and its state holds something, so a scene
    // without text has no "text" key at all.
    if (_text_node && _text_state.is_object() && !_text_state.empty()) snap["text"] = _text_state;
    return snap;
}

bool StudioScreen::_save_studio_state() {
    Json state = _scene_snapshot();
    if (prop_memory.is_object() && !prop_memory.empty()) state["prop_memory"] = prop_memory;
    if (!slot_memory.empty()) {
        // JSON object keys are strings, so slot 3 is written as "3". _load_studio_state turns it
        // back through slot_key and drops keys that don't parse.
        Json memory = Json::object();
        for (const auto& [slot, entry] : slot_memory) memory[std::to_string(slot)] = entry;
        state["slot_memory"] = std::move(memory);
    }
    // The file read at the start of the visit decides whether the first write keeps it
    // aside: an unreadable autosave is never silently replaced.
    if (!_state_file)
        _state_file = std::make_unique<CollectionFile>(state_path(), CollectionFile::Shape::Object,
                                                       JsonStyle::Compact, STATE_MAX_BYTES);
    // errno is cleared first so that an error left by an earlier call isn't reported as this one.
    // A save that fails without setting it is logged as EIO.
    errno = 0;
    if (_state_file->save(state)) return true;
    const int error = errno != 0 ? errno : EIO;
    Log::warningf("Could not save the studio scene (error %d)", error);
    _toast("Couldn't save the scene - storage may be full");
    return false;
}

void StudioScreen::_load_studio_state() {
    // The same object is kept for later saves, so they know how this read went.
    _state_file = std::make_unique<CollectionFile>(state_path(), CollectionFile::Shape::Object,
                                                   JsonStyle::Compact, STATE_MAX_BYTES);
    Json data = _state_file->read();
    // Nothing read means nothing to restore, and the screen keeps its present state.
    if (data.empty()) return;
    // Must come before any lookup below, since those read the migrated data.
    _services.game().migrate_legacy_names(data);
    for (auto it = get_object(data, "prop_memory").begin();
         it != get_object(data, "prop_memory").end(); ++it)
        if (it.value().is_object()) prop_memory[it.key()] = it.value();
    // The memories are filled before the figures are placed. _restore_snapshot then replaces the
    // memory of a slot that is on the saved stage with its newer entry, while other slots keep
    // theirs.
    const Json& memory = get_object(data, "slot_memory");
    for (auto it = memory.begin(); it != memory.end(); ++it)
        if (auto slot = SlotEntry::slot_key(it.key()); slot && it.value().is_object())
            slot_memory[*slot] = it.value();
    _restore_snapshot(data);
    _restore_text(data);
    _refresh_bar();
}

void StudioScreen::_restore_text(const Json& data) {
    const Json& text = get_object(data, "text");
    // No saved text leaves the current text alone; clearing it is the job of clear_scene.
    if (text.empty()) return;
    _text_state = text;
    _apply_text();
}

void StudioScreen::_restore_snapshot(const Json& data) {
    for (const Json& entry : get_array(data, "chars")) {
        if (!entry.is_object()) continue;
        const std::optional<int> slot = SlotEntry::slot_number(find_member(entry, "slot"));
        // A slot can stand on the stage once, so the second of two entries for the same slot is
        // dropped and the first one wins.
        if (!slot || is_on_stage(*slot)) continue;
        // Placed without its memory and without a vacated place: the entry below is applied
        // in full, so nothing of an older entry (a bubble, a pose) stays on the figure and
        // the cast bar's vacated places are left for the cast bar.
        const auto remembered = slot_memory.find(*slot);
        std::optional<Json> kept;
        if (remembered != slot_memory.end()) {
            kept = std::move(remembered->second);
            slot_memory.erase(remembered);
        }
        std::vector<Json> vacated;
        // The vacated places are swapped out for the length of the spawn and swapped back after
        // it, so _spawn sees an empty list and can't use one up.
        vacated.swap(_vacated);
        CharacterRig* figure = _spawn(*slot);
        _vacated.swap(vacated);
        // The memory is put back before the figure is checked, so a spawn that fails doesn't lose
        // what was remembered for the slot.
        if (kept) slot_memory[*slot] = std::move(*kept);
        if (!figure) continue;
        _apply_slot_entry(figure, entry, true);
        // The entry just applied becomes the slot's memory and replaces the older one put back
        // above.
        slot_memory[*slot] = entry;
    }
    _restore_props(get_array(data, "props"));
}

void StudioScreen::clear_scene() {
    for (auto& [slot, ref] : spawned) {
        if (CharacterRig* f = ref.get()) {
            // The animation is stopped while the figure still exists, before it is queued for
            // deletion.
            _stop_rig_anim(f);
            f->queue_free();
        }
    }
    spawned.clear();
    _clear_props();
    if (Node2D* stage = _stage()) {
        // The overlays are gathered first, so the walk over the children doesn't depend on what
        // freeing does to that list.
        std::vector<Node*> overlays;
        for (const auto& child : stage->children())
            if (child->is_in_group(BUBBLE_GROUP)) overlays.push_back(child.get());
        for (Node* n : overlays) n->queue_free();
    }
    _text_state = Json::object();
    _text_node.reset();
    // Nothing stays selected or held: every popup would otherwise act on a freed figure.
    selected_slot = -1;
    active_rig.reset();
    // This also shows the interface again if a drag had hidden it. _drag is reset separately
    // below, because after a press on a locked node _end_stage_drag returns before doing so.
    _end_stage_drag();
    _drag.reset();
    _hide_char_and_pose_popups();
    _refresh_bar();
}

PendingResult<bool> StudioScreen::load_saved_scene(Json data) {
    PendingResult<bool> done;
    // The task gets its own copy of the data, as it goes on after this call has returned. The
    // caller waits on the returned result, which the task resolves.
    start_task(_load_scene_task(std::move(data), done));
    return done;
}

Task StudioScreen::_load_scene_task(Json data, PendingResult<bool> done) {
    clear_scene();
    // The old nodes are only queued for deletion, so a frame passes before new figures are placed.
    co_await wait_frames(1);
    _restore_snapshot(data);
    _restore_text(data);
    _apply_saved_stage(get_object(data, "stage"));
    _refresh_bar();
    // The loaded scene is written as the autosave at once, so the next visit starts from it and
    // not from the scene it replaced.
    _save_studio_state();
    done.resolve(true);
}

}  // namespace pt
