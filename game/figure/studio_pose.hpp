#pragma once

#include "engine/core/transform2d.hpp"
#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/pose_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class CharacterRig;
class Node;
class Node2D;
struct PoseLane;

// Pose dictionaries and the limb rules around them: a kit of static functions with no state.
// It extends PoseRules, the rules it shares with the character data service; the operations on
// a figure are defined in the figure library (studio_pose.cpp, pose_lanes.cpp).
class StudioPose : public PoseRules {
public:
    // The limbs' piece types; the pose editors open the layer menu on these only.
    static constexpr std::array<std::string_view, 14> LIMB_TYPES = {
        "Head",       "Torso",     "Shoulder Right", "Shoulder Left", "Arm Right",  "Arm Left",
        "Hand Right", "Hand Left", "Thigh Right",    "Thigh Left",    "Foot Right", "Foot Left",
        "Ear",        "Ear Right"};
    // The limbs whose layer the pose editors let the player change.
    static constexpr std::array<std::string_view, 6> ARM_LAYER_TYPES = {
        "Shoulder Right", "Shoulder Left", "Arm Right", "Arm Left", "Hand Right", "Hand Left"};
    static constexpr std::string_view TORSO_UID = "Torso_1";
    // Piece types whose item number 1 moves with the torso while an editor moves it.
    static constexpr std::array<std::string_view, 7> BODY_FOLLOW_ROOTS = {
        "Shoulder Right", "Shoulder Left", "Head", "Thigh Right", "Thigh Left", "Chair", "Wheel"};
    // `z_prepose` of a limb that had no layer of its own before the first pin.
    static constexpr int NO_PREPOSE_Z = -99999;

    // A number as a layer number, truncated toward zero; nothing for a non-number or NaN.
    static std::optional<int> layer_number(const Json* value) {
        if (!value || !value->is_number()) return std::nullopt;
        if (value->is_number_float() && std::isnan(value->get<double>())) return std::nullopt;
        return as_int<int>(*value);
    }

    // The entry of one item: all five transform fields and its layer when the item is away
    // from rest or carries a layer a pose may set; empty when the item is at rest.
    static Json _pose_entry_of(const Json& item) {
        const Json px = _number_or_zero(item, "pos_x");
        const Json py = _number_or_zero(item, "pos_y");
        const Json r = _number_or_zero(item, "rot");
        const bool fh = get_bool(item, "flip_h"), fv = get_bool(item, "flip_v");
        const std::optional<int> z =
            pose_z_allowed(item) ? layer_number(find_member(item, "custom_z")) : std::nullopt;
        const bool moved = as_real(px) != 0.0 || as_real(py) != 0.0 || as_real(r) != 0.0;
        if (!moved && !fh && !fv && !z) return Json::object();
        Json entry = {{"pos_x", px}, {"pos_y", py}, {"rot", r}, {"flip_h", fh}, {"flip_v", fv}};
        if (z) entry["z"] = *z;
        return entry;
    }

    // The pose a character record holds: one entry per posable item away from rest.
    static Json pose_of_data(const Json& data) {
        Json pose = Json::object();
        for (const Json& item : get_array(data, "items")) {
            if (!posable_item(item)) continue;
            Json entry = _pose_entry_of(item);
            if (!entry.empty()) pose[_text(item["unique_id"])] = std::move(entry);
        }
        return pose;
    }

    // The layer pin of one item under a pose entry: a pose with "z" pins the layer and keeps
    // the layer from before the first pin; without "z" an earlier pin is released. True when
    // a pin was set or released.
    static bool _pose_z_apply(Json& item, const Json& entry) {
        if (!pose_z_allowed(item)) return false;
        if (const std::optional<int> z = layer_number(find_member(entry, "z"))) {
            if (!item.contains("z_prepose")) {
                const Json* custom = find_member(item, "custom_z");
                item["z_prepose"] = custom ? *custom : Json(NO_PREPOSE_Z);
            }
            item["custom_z"] = *z;
            item["z_pinned"] = true;
            return true;
        }
        const Json* prepose = find_member(item, "z_prepose");
        if (!prepose) return false;
        if (layer_number(prepose) == NO_PREPOSE_Z) {
            item.erase("custom_z");
        } else {
            item["custom_z"] = *prepose;
        }
        item.erase("z_prepose");
        item.erase("z_pinned");
        return true;
    }

    // Limb key to layer number, for every entry of the pose that holds "z", in pose order.
    static Json frame_layers(const Json& pose) {
        Json out = Json::object();
        if (!pose.is_object()) return out;
        for (auto it = pose.begin(); it != pose.end(); ++it) {
            if (const std::optional<int> z = layer_number(find_member(it.value(), "z")))
                out[it.key()] = *z;
        }
        return out;
    }

    // Writes layer numbers into the pose's entries, adding an entry where there is none; a
    // value under that key that is not an entry becomes one.
    static void set_frame_layers(Json& pose, const Json& zs) {
        if (!pose.is_object() || !zs.is_object()) return;
        for (auto it = zs.begin(); it != zs.end(); ++it) {
            const std::optional<int> z = layer_number(&it.value());
            if (!z) continue;
            Json& entry = pose[it.key()];
            if (!entry.is_object()) entry = Json::object();
            entry["z"] = *z;
        }
    }

    // ---- on a figure (studio_pose.cpp) ---------------------------------------------------
    // The record a figure carries under its `pose_data` key, editable in place; null when the
    // figure is null or queued for deletion or the key holds no map.
    static Json* pose_data_of(Node* figure);
    static Json capture_pose(CharacterRig* figure);
    // Puts every posable limb of the figure's record at the pose (unnamed limbs at rest), pins
    // or releases their layers and rebuilds the figure from the record.
    static void apply_pose(CharacterRig* figure, const Json& pose);
    static std::string base_type_for(CharacterRig* figure, std::string_view uid);

    // Moving the body with the torso while an editor moves the torso node itself. Positions
    // are in the figure's coordinates.
    static std::vector<Node2D*> body_follow_nodes(CharacterRig* figure);
    static void move_body(const std::vector<Node2D*>& nodes, Vector2 d);
    // A positive angle turns clockwise on screen, as a positive node rotation does.
    static void rotate_body_about(const Node2D* torso, const std::vector<Node2D*>& nodes,
                                  double degrees);
    static void flip_body_about(const Node2D* torso, const std::vector<Node2D*>& nodes,
                                bool horizontal);
    // Carries the nodes along with a torso transform change; a torso whose earlier transform
    // has no inverse leaves them where they are.
    static void follow_body(const std::vector<Node2D*>& nodes, const Transform2D& before,
                            const Transform2D& after);

    // ---- interpolation (pose_lanes.cpp) --------------------------------------------------
    static std::vector<PoseLane> build_lanes(CharacterRig* figure, const Json& items, const Json& a,
                                             const Json& b);
    static void step_lanes(CharacterRig* figure, const Json& items, std::vector<PoseLane>& lanes,
                           double t, bool with_z = false);
    static std::optional<int> _lane_z(const Json* value) {
        return value && value->is_object() ? layer_number(find_member(*value, "z")) : std::nullopt;
    }

private:
    static Json _number_or_zero(const Json& item, std::string_view key) {
        const Json* v = find_member(item, key);
        return v && v->is_number() ? *v : Json(0.0);
    }
};

}  // namespace pt
