// The built-in poses of GameManager, applying a pose to the active record, the seated and
// neutral poses and the type-1 hands.
#include "game/character/builtin_poses.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/pose_rules.hpp"
#include "game/character/record_rules.hpp"

#include <algorithm>
#include <cctype>

namespace pt {

namespace {

// Rows that a bare number gives are rotations only.
constexpr std::string_view POSE_DEFS_TEXT = R"json({
"Pose 01": {"Hand Right_1": {"rot": 0.0, "pos_x": 2.0, "pos_y": 1.0}},
"Pose 02": {"Shoulder Right_1": {"rot": -8.5}, "Arm Right_1": {"rot": -12.0},
  "Shoulder Left_1": {"rot": 9.0}, "Arm Left_1": {"rot": 14.5}, "Head_1": {"rot": 4.2}},
"Pose 03": {"Shoulder Right_1": {"rot": -35.0}, "Arm Right_1": {"rot": -96.4},
  "Hand Right_1": {"rot": -20.0, "pos_x": 1.0}, "Head_1": {"rot": -6.0}},
"Pose 04": {"Shoulder Left_1": {"rot": 31.7}, "Arm Left_1": {"rot": 88.0},
  "Hand Left_1": {"rot": 18.5, "pos_y": -1.0}, "Thigh Right_1": {"rot": -6.0},
  "Head_1": {"rot": 5.5}},
"Pose 05": {"Shoulder Right_1": {"rot": -18.0}, "Arm Right_1": {"rot": -42.3},
  "Shoulder Left_1": {"rot": 18.0}, "Arm Left_1": {"rot": 42.3}, "Thigh Right_1": {"rot": -9.0},
  "Thigh Left_1": {"rot": 9.0}, "Foot Right_1": {"rot": 7.5}, "Foot Left_1": {"rot": -7.5}},
"Pose 06": {"Shoulder Right_1": {"rot": -13.1}, "Arm Right_1": {"rot": 133.2},
  "Hand Right_1": {"rot": -10.1}, "Shoulder Left_1": {"rot": -20.9},
  "Arm Left_1": {"rot": -84.3}, "Hand Left_1": {"rot": -33.8}},
"Pose 07": {"Shoulder Right_1": {"rot": 12.0}, "Arm Right_1": {"rot": 24.6},
  "Shoulder Left_1": {"rot": -12.0}, "Arm Left_1": {"rot": -24.6}, "Head_1": {"rot": -3.0},
  "Torso_1": {"rot": 2.5}},
"Pose 08": {"Shoulder Right_1": {"rot": -21.5}, "Arm Right_1": {"rot": -159.2},
  "Hand Right_1": {"rot": -37.7, "pos_x": 4.0, "pos_y": -1.0, "flip_h": true},
  "Shoulder Left_1": {"rot": -46.5}, "Arm Left_1": {"rot": -141.6},
  "Hand Left_1": {"rot": 0.3}, "Head_1": {"rot": 9.6}},
"Pose 09": {"Shoulder Right_1": {"rot": -23.3}, "Arm Right_1": {"rot": -150.0},
  "Hand Right_1": {"rot": 112.1, "pos_x": 2.0, "pos_y": -1.0, "flip_v": true, "flip_h": true},
  "Shoulder Left_1": {"rot": 33.4}, "Arm Left_1": {"rot": -91.0}},
"Pose 10": {"Shoulder Right_1": {"rot": -16.4}, "Arm Right_1": {"rot": 121.8},
  "Hand Right_1": {"rot": -12.6}, "Shoulder Left_1": {"rot": 8.2}, "Arm Left_1": {"rot": 10.0}},
"Pose 11": {"Shoulder Right_1": {"rot": -27.9}, "Arm Right_1": {"rot": 98.3},
  "Hand Right_1": {"rot": 6.4, "pos_x": 1.0}, "Shoulder Left_1": {"rot": -15.2},
  "Arm Left_1": {"rot": -60.5}, "Hand Left_1": {"rot": -20.0}, "Head_1": {"rot": 6.8}},
"Pose 12": {"Shoulder Right_1": {"rot": -15.3}, "Arm Right_1": {"rot": 114.5},
  "Hand Right_1": {"rot": -7.0, "pos_y": -1.0}, "Thigh Right_1": {"rot": -43.6},
  "Foot Right_1": {"rot": 29.1, "pos_x": -7.0}, "Shoulder Left_1": {"rot": -30.8},
  "Arm Left_1": {"rot": -2.0}, "Hand Left_1": {"rot": 0.3}, "Thigh Left_1": {"rot": -27.2},
  "Foot Left_1": {"rot": 19.6, "pos_x": -3.0, "pos_y": 2.0}, "Head_1": {"rot": 10.3},
  "Torso_1": {"rot": 15.0}},
"Pose 13": {"Shoulder Right_1": -5.0, "Arm Right_1": -20.0, "Shoulder Left_1": 5.0,
  "Arm Left_1": 20.0, "Head_1": -2.5},
"Idle 01": {"Shoulder Right_1": {"rot": -10.33, "pos_x": 10.58, "pos_y": 8.35},
  "Arm Right_1": {"rot": 8.88, "pos_x": -1.0, "z": 191},
  "Hand Right_1": {"rot": -7.04, "pos_y": -1.0, "z": 192}, "Thigh Right_1": {"rot": -43.57},
  "Foot Right_1": {"rot": 29.12, "pos_x": -7.0}, "Torso_1": {"rot": 15.0},
  "Head_1": {"rot": -9.41}, "Thigh Left_1": {"rot": -27.22, "z": 181},
  "Shoulder Left_1": {"rot": -30.83},
  "Foot Left_1": {"rot": 19.59, "pos_x": -3.0, "pos_y": 2.0, "z": 182},
  "Arm Left_1": {"rot": -1.96}, "Hand Left_1": {"rot": 0.34}},
"Idle 02": {"Shoulder Right_1": {"rot": -4.1}, "Arm Right_1": {"rot": -6.3},
  "Shoulder Left_1": {"rot": 3.8}, "Arm Left_1": {"rot": 7.1}, "Head_1": {"rot": 3.3},
  "Torso_1": {"rot": -1.5}},
"Idle 03": {"Shoulder Right_1": {"rot": -12.7}, "Arm Right_1": {"rot": 36.2},
  "Hand Right_1": {"rot": 10.0, "pos_x": 1.0, "pos_y": 1.0}, "Thigh Left_1": {"rot": -8.4},
  "Foot Left_1": {"rot": 6.1}, "Head_1": {"rot": -5.2}},
"Idle 04": {"Shoulder Left_1": {"rot": 15.3}, "Arm Left_1": {"rot": -40.8},
  "Hand Left_1": {"rot": -15.0}, "Thigh Right_1": {"rot": -10.5}, "Foot Right_1": {"rot": 8.0},
  "Head_1": {"rot": 6.0}},
"Idle 05": {"Shoulder Right_1": {"rot": -2.26}, "Arm Right_1": {"rot": -10.57},
  "Hand Right_1": {"rot": 0.0, "pos_x": 2.0, "pos_y": 1.0}, "Thigh Right_1": {"rot": -12.19},
  "Foot Right_1": {"rot": 11.82, "pos_x": -2.0}, "Head_1": {"rot": 7.85},
  "Thigh Left_1": {"rot": -1.9, "z": 181}, "Shoulder Left_1": {"rot": 11.04},
  "Foot Left_1": {"rot": 4.25, "z": 182}, "Arm Left_1": {"rot": -15.95}},
"Action 01": {"Shoulder Right_1": {"rot": -83.47}, "Arm Right_1": {"rot": -30.17},
  "Thigh Right_1": {"rot": -12.99}, "Foot Right_1": {"rot": 11.38},
  "Head_1": {"rot": -3.2, "flip_h": true}, "Thigh Left_1": {"rot": 2.05},
  "Shoulder Left_1": {"rot": 22.93}, "Arm Left_1": {"rot": -71.88},
  "Hand Left_1": {"pos_x": 2.0}},
"Action 02": {"Shoulder Right_1": {"rot": -120.5}, "Arm Right_1": {"rot": -25.0},
  "Hand Right_1": {"rot": -10.0}, "Shoulder Left_1": {"rot": 40.0}, "Arm Left_1": {"rot": 65.2},
  "Thigh Right_1": {"rot": -30.0}, "Foot Right_1": {"rot": 22.0}, "Thigh Left_1": {"rot": 12.0},
  "Head_1": {"rot": -7.5}, "Torso_1": {"rot": -4.0, "pos_y": 3.0}},
"Action 03": {"Shoulder Right_1": {"rot": -62.0}, "Arm Right_1": {"rot": -58.4},
  "Shoulder Left_1": {"rot": 62.0}, "Arm Left_1": {"rot": 58.4},
  "Thigh Right_1": {"rot": -18.0}, "Thigh Left_1": {"rot": 18.0}, "Head_1": {"rot": 4.0}},
"Walk 03": {"Foot Right_1": {"rot": 5.0}, "Thigh Left_1": {"rot": -31.21},
  "Foot Left_1": {"rot": 60.96}},
"Sit 01": {"Shoulder Right_1": {"rot": -20.0}, "Arm Right_1": {"z": 105},
  "Thigh Right_1": {"rot": -85.0}, "Foot Right_1": {"rot": -5.0},
  "Thigh Left_1": {"rot": -130.0}, "Foot Left_1": {"rot": 80.0}},
"Sit 02": {"Shoulder Right_1": {"rot": -14.0}, "Arm Right_1": {"rot": 10.0, "z": 105},
  "Thigh Right_1": {"rot": -88.0}, "Foot Right_1": {"rot": 82.0},
  "Thigh Left_1": {"rot": -92.0}, "Foot Left_1": {"rot": 86.0}},
"Sit 03": {"Thigh Right_1": {"rot": -70.0}, "Foot Right_1": {"rot": 70.0},
  "Thigh Left_1": {"rot": -74.0}, "Foot Left_1": {"rot": 72.0},
  "Shoulder Left_1": {"rot": 12.0}, "Arm Left_1": {"rot": 20.0}},
"Sit 04": {"Arm Right_1": {"z": 105}, "Thigh Right_1": {"rot": -100.0},
  "Foot Right_1": {"rot": 95.0}, "Thigh Left_1": {"rot": -60.0}, "Foot Left_1": {"rot": 40.0},
  "Head_1": {"rot": 5.0}},
"Sit 05": {"Shoulder Right_1": {"rot": -24.0}, "Arm Right_1": {"rot": -30.0, "z": 105},
  "Thigh Right_1": {"rot": -115.0}, "Foot Right_1": {"rot": 100.0},
  "Thigh Left_1": {"rot": -118.0}, "Foot Left_1": {"rot": 104.0}, "Torso_1": {"pos_y": 6.0}},
"Sit 06": {"Thigh Right_1": {"rot": -80.0}, "Foot Right_1": {"rot": 10.0},
  "Thigh Left_1": {"rot": -82.0}, "Foot Left_1": {"rot": 12.0}, "Arm Left_1": {"rot": -35.0}},
"Sit 07": {"Thigh Right_1": {"rot": -140.0}, "Foot Right_1": {"rot": 120.0},
  "Thigh Left_1": {"rot": -138.0}, "Foot Left_1": {"rot": 118.0}, "Head_1": {"rot": -4.0}},
"Sit 08": {"Thigh Right_1": {"rot": -66.0}, "Foot Right_1": {"rot": 78.0},
  "Thigh Left_1": {"rot": -40.0}, "Foot Left_1": {"rot": 45.0},
  "Shoulder Right_1": {"rot": 10.0}, "Arm Right_1": {"rot": 30.0},
  "Hand Right_1": {"rot": 5.0, "pos_y": 1.0}},
"Sit 09": {"Thigh Right_1": {"rot": -95.0}, "Foot Right_1": {"rot": 90.0},
  "Thigh Left_1": {"rot": -95.0}, "Foot Left_1": {"rot": 90.0}, "Torso_1": {"rot": -3.0}},
"Sit 10": {"Thigh Right_1": {"rot": -78.0}, "Foot Right_1": {"rot": 60.0},
  "Thigh Left_1": {"rot": -150.0}, "Foot Left_1": {"rot": 133.0},
  "Shoulder Left_1": {"rot": 20.0}, "Arm Left_1": {"rot": 35.0}},
"Walk 01": {"Thigh Right_1": -22.0, "Foot Right_1": 12.0, "Thigh Left_1": 18.0,
  "Foot Left_1": -4.0, "Arm Right_1": 14.0, "Arm Left_1": -14.0},
"Walk 02": {"Thigh Right_1": {"rot": 20.0}, "Foot Right_1": {"rot": -6.0},
  "Thigh Left_1": {"rot": -24.0}, "Foot Left_1": {"rot": 30.0}, "Arm Right_1": {"rot": -16.0},
  "Arm Left_1": {"rot": 16.0}, "Torso_1": {"pos_y": -1.5}}
})json";

// A table that cannot be parsed is logged and becomes an empty object, so loops over it simply
// build no poses.
Json parse_pose_defs() {
    std::optional<Json> parsed = parse_json(POSE_DEFS_TEXT);
    if (!parsed || !parsed->is_object()) {
        Log::error("The built-in pose table could not be read");
        return Json::object();
    }
    return std::move(*parsed);
}

// The match is on the exact pose name, so renaming a row in the table means renaming it in
// POSES_RIGHT_ARM_FRONT too.
bool is_right_arm_front(std::string_view name) {
    return std::find(POSES_RIGHT_ARM_FRONT.begin(), POSES_RIGHT_ARM_FRONT.end(), name) !=
           POSES_RIGHT_ARM_FRONT.end();
}

// The entry holds no flip and no "z" key. When a pose is applied, a missing flip key keeps the
// item's own flip, and a missing "z" releases an earlier layer pin.
Json limb_entry(double rot) {
    return {{"rot", rot}, {"pos_x", 0.0}, {"pos_y", 0.0}};
}

}  // namespace

// Parsed once while this file's globals are initialised. The order of that between source files is
// not fixed, so the initialiser of a global elsewhere must not read this table.
const Json POSE_DEFS = parse_pose_defs();

// Walks POSE_LIMBS and not the row, so a limb the row leaves out still gets an entry, and a row
// key outside that list is dropped. In "Pose 13" the bare -2.5 of "Head_1" becomes rot -2.5 with
// both positions 0, and "Torso_1", which the row does not name, becomes all zeros.
Json build_pose_from_def(std::string_view name, const Json& limbs) {
    Json pose = Json::object();
    for (std::string_view limb : POSE_LIMBS) {
        const Json* given = find_member(limbs, limb);
        Json entry;
        if (given != nullptr && given->is_object()) {
            entry = {{"rot", get_real(*given, "rot")},
                     {"pos_x", get_real(*given, "pos_x")},
                     {"pos_y", get_real(*given, "pos_y")},
                     {"flip_h", get_bool(*given, "flip_h")},
                     {"flip_v", get_bool(*given, "flip_v")}};
            // "z" is copied only when the row gives a number. Writing a default here would pin
            // each limb to that layer, since the presence of the key is what set_pose_layer acts
            // on.
            if (const Json* z = find_member(*given, "z"); z != nullptr && z->is_number()) {
                entry["z"] = as_int<int>(*z);
            }
        } else {
            entry = limb_entry(given != nullptr ? as_real(*given) : 0.0);
        }
        pose[std::string(limb)] = std::move(entry);
    }
    // Done after the loop because it needs the finished arm and hand entries, and so that its
    // layers win over a "z" from the row. The hand gets 182 against the arm's 181, which keeps the
    // two on separate layers. "_front_arm" sits beside the limbs but holds a string, so code that
    // walks a pose must not expect an object under every key.
    if (is_right_arm_front(name)) {
        pose["_front_arm"] = "R";
        pose["Arm Right_1"]["z"] = FRONT_ARM_Z;
        pose["Hand Right_1"]["z"] = FRONT_HAND_Z;
    }
    return pose;
}

// Starts from an empty object, so a second call rebuilds the set and drops whatever else was
// stored in preset_poses.
void GameManager::_build_preset_poses() {
    preset_poses = Json::object();
    for (auto it = POSE_DEFS.begin(); it != POSE_DEFS.end(); ++it) {
        preset_poses[it.key()] = build_pose_from_def(it.key(), it.value());
    }
}

namespace {

// Merges the entry over the item: a key the entry lacks keeps the item's own value. An item with
// rot 10 and pos_x 3 given only {"rot": -8.5} ends with rot -8.5 and pos_x 3. The values are
// absolute, not added to the old ones, so applying the same entry twice changes nothing more. All
// five fields are written back, even those the item did not have.
void set_pose_transform(Json& item, const Json& entry) {
    for (const char* key : {"pos_x", "pos_y", "rot"}) {
        const double own = get_real(item, key, 0.0);
        const Json* given = find_member(entry, key);
        item[key] = given != nullptr ? as_real(*given, own) : own;
    }
    for (const char* key : {"flip_h", "flip_v"}) {
        const bool own = get_bool(item, key, false);
        const Json* given = find_member(entry, key);
        item[key] = given != nullptr ? as_bool(*given, own) : own;
    }
}

// Pins or releases an item's layer number. Take an item with custom_z 40: an entry with z 181
// stores 40 in z_prepose and sets custom_z to 181, a following one with z 191 changes only
// custom_z, and an entry without a numeric z puts 40 back and removes both marks.
void set_pose_layer(Json& item, const Json& entry) {
    const Json* z = find_member(entry, "z");
    if (z != nullptr && z->is_number()) {
        // A later pin never overwrites the layer number from before the first one.
        if (!item.contains("z_prepose")) {
            item["z_prepose"] = item_custom_z(item).value_or(POSE_Z_NONE);
        }
        item["custom_z"] = as_int<int>(*z);
        item["z_pinned"] = true;
        return;
    }
    const Json* prepose = find_member(item, "z_prepose");
    // With no z_prepose there is no pin to undo, so a layer number the item has of its own stays.
    if (prepose == nullptr) return;
    // Copied out before the item is edited, so nothing reads through the pointer once keys are
    // added or erased.
    const int before = as_int<int>(*prepose, POSE_Z_NONE);
    // POSE_Z_NONE is only a marker. The key is erased so that the marker never ends up as a real
    // layer number.
    if (before == POSE_Z_NONE) {
        item.erase("custom_z");
    } else {
        item["custom_z"] = before;
    }
    item.erase("z_prepose");
    item.erase("z_pinned");
}

}  // namespace

// Works on the active record in memory, matching pose entries to items by unique_id. The transform
// and the layer have separate conditions, so an item may take one without the other.
void GameManager::apply_pose_to_character(const Json& pose_data, bool persist) {
    const Json pose = PoseRules::sanitize_pose(pose_data);
    static const Json no_entry = Json::object();
    for (Json& item : record_items_for_edit(current_character_data)) {
        if (!item.is_object()) continue;
        const Json* found = find_member(pose, get_string(item, "unique_id"));
        // An item the pose does not name gets an empty entry instead of being skipped, so that
        // set_pose_layer can still release a pin left by an earlier pose.
        const Json& entry = found != nullptr ? *found : no_entry;
        // A value that is not an object skips the item altogether, and a pin it already has stays.
        if (!entry.is_object()) continue;
        if (PoseRules::posable_item(item) && PoseRules::has_transform(entry)) {
            set_pose_transform(item, entry);
        }
        if (PoseRules::pose_z_allowed(item)) set_pose_layer(item, entry);
    }
    // Without persist the change stays in memory until something else saves the slot.
    if (persist) save_current_slot();
}

// Builds a full pose from the shorter SIT_POSE table, looking up each limb by name and falling
// back to 0. "Thigh Right_1" gets -62, while "Head_1", which has no row there, gets 0. Naming the
// zero limbs matters: one left out would keep the rotation of the pose before it.
Json GameManager::sit_pose_data() const {
    Json pose = Json::object();
    for (std::string_view limb : POSE_LIMBS) {
        double rot = 0.0;
        for (const auto& [name, value] : SIT_POSE) {
            if (name == limb) rot = value;
        }
        pose[std::string(limb)] = limb_entry(rot);
    }
    return pose;
}

// The zeros are written out for each posed limb because a merge with an empty pose would leave the
// old rotations and positions in place.
Json GameManager::default_pose_data() const {
    Json pose = Json::object();
    for (std::string_view limb : POSE_LIMBS) pose[std::string(limb)] = limb_entry(0.0);
    return pose;
}

// True when no item other than skip_uid has a seat type, which includes a record without items.
// The caller passes the id of the piece it is asking about, so that this piece does not count as
// an earlier one. The type of skip_uid itself is not checked.
bool GameManager::is_first_wheelchair_item(std::string_view skip_uid) const {
    for (const Json& item : record_items(current_character_data)) {
        if (!item.is_object() || get_string(item, "unique_id") == skip_uid) continue;
        const std::string type = item_base_type(item);
        if (std::find(SIT_TRIGGER_TYPES.begin(), SIT_TRIGGER_TYPES.end(), type) !=
            SIT_TRIGGER_TYPES.end()) {
            return false;
        }
    }
    return true;
}

void GameManager::force_hand_type_one() {
    force_hand_type_one(current_character_data);
}

// Rewrites the number at the end of each hand's art prefix to 0001 and leaves the rest of the
// prefix, with its folder, as it was. For example, a prefix ending in "handr0012" then ends in
// "handr0001".
void GameManager::force_hand_type_one(Json& data) {
    bool changed = false;
    for (Json& item : record_items_for_edit(data)) {
        const std::string type = item_base_type(item);
        if (type != "Hand Right" && type != "Hand Left") continue;
        const std::string prefix = item_prefix(item);
        std::size_t digits = prefix.size();
        // Walks back over the trailing digits, so that digits becomes the length of the part to
        // keep. The cast is needed because isdigit is undefined for negative char values, which
        // bytes outside ASCII can be.
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(prefix[digits - 1]))) {
            --digits;
        }
        if (digits == prefix.size()) continue;  // imported hands end in no number
        // Four digits are appended however many were cut, to match the form limb_art_prefix
        // builds.
        const std::string type_one = prefix.substr(0, digits) + "0001";
        // A hand already on this art does not count as a change, so it causes no glove sync.
        if (type_one == prefix) continue;
        // The art test takes data-folder paths; a stored prefix names its folder first.
        std::optional<StoredPath> stored = Paths::parse_stored(type_one);
        // Only packaged art is switched. A prefix that names another folder keeps its number, and
        // one that does not parse as a stored path is tested as it stands.
        if (stored && stored->folder != Folder::Data) continue;
        const std::string art = stored ? stored->relative : type_one;
        // A hand family without art number 1 keeps its present art instead of pointing at a
        // missing file.
        if (!art_exists(art + "_c1.png")) continue;
        item["prefix"] = type_one;
        changed = true;
    }
    // The gloves are synced once, after both hands are settled, so the sync never sees one hand
    // changed and the other still waiting.
    if (changed) sync_gloves_pieces(data, false);
}

}  // namespace pt
