// Pose interpolation: one lane per limb that moves or carries a layer between two poses, each
// step placing the limbs through the figure's own seating at a fraction of the way.
#include "game/figure/pose_lanes.hpp"

#include <cmath>

#include "engine/core/node2d.hpp"
#include "engine/resources/saturate.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

namespace {

bool figure_usable(const CharacterRig* figure) {
    return figure && !figure->is_queued_for_deletion();
}

const Json* value_of(const Json& pose, const std::string& key) {
    return find_member(pose, key);
}

const Json* item_named(const Json& items, const std::string& uid) {
    if (!items.is_array()) return nullptr;
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        const Json* id = find_member(item, "unique_id");
        // An id stored as a number has its dumped text as fallback, so 7 can match the key "7".
        if (id && as_string(*id, id->is_number() ? id->dump() : "") == uid) return &item;
    }
    return nullptr;
}

double real_of(const Json& entry, std::string_view key) {
    return get_real(entry, key, 0.0);
}

}  // namespace

// Merges the keys of both poses, keeps those with a transform or a layer in either one, and ties
// each to its item record and its live node. A key that lacks the record or the node gets no lane,
// so there can be fewer lanes than keys.
std::vector<PoseLane> StudioPose::build_lanes(CharacterRig* figure, const Json& items,
                                              const Json& a, const Json& b) {
    std::vector<PoseLane> lanes;
    if (!figure_usable(figure)) return lanes;
    std::vector<std::string> keys;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
    }
    if (b.is_object()) {
        for (auto it = b.begin(); it != b.end(); ++it) {
            // Keys already taken from the first pose are passed over, or the limb would get two
            // lanes.
            if (!a.is_object() || !a.contains(it.key())) keys.push_back(it.key());
        }
    }
    const Json rest = Json::object();
    for (const std::string& key : keys) {
        const Json* va = a.is_object() ? value_of(a, key) : nullptr;
        const Json* vb = b.is_object() ? value_of(b, key) : nullptr;
        // A transform in one pose is enough. The other side reads as zeros, so a pos_x of 10
        // against no entry runs from 10 to 0.
        const bool moves = (va && has_transform(*va)) || (vb && has_transform(*vb));
        if (!moves && !_lane_z(va) && !_lane_z(vb)) continue;
        const Json* item = item_named(items, key);
        if (!item) continue;
        Node* found = figure->find_child(key);
        Node2D* node = found ? found->as_node2d() : nullptr;
        if (!node || node->is_queued_for_deletion()) continue;
        // A value that is not an entry counts as rest, like an absent one.
        const Json& ea = va && va->is_object() ? *va : rest;
        const Json& eb = vb && vb->is_object() ? *vb : rest;
        PoseLane lane;
        lane.node = node;
        lane.life = node->life_token();
        lane.uid = key;
        lane.item = *item;
        lane.move = moves;
        lane.torso = CharacterRig::is_body_root(*item);
        lane.pa = {float(real_of(ea, "pos_x")), float(real_of(ea, "pos_y"))};
        lane.pb = {float(real_of(eb, "pos_x")), float(real_of(eb, "pos_y"))};
        lane.ra = real_of(ea, "rot");
        lane.rb = real_of(eb, "rot");
        lane.fh = get_bool(ea, "flip_h");
        lane.fv = get_bool(ea, "flip_v");
        lane.za = _lane_z(&ea);
        lane.zb = _lane_z(&eb);
        // The body root goes to the front so that step_lanes sets the anchor fields before it
        // seats the limbs.
        if (lane.torso) {
            lanes.insert(lanes.begin(), std::move(lane));
        } else {
            lanes.push_back(std::move(lane));
        }
    }
    return lanes;
}

// Each step is worked out from the fixed end values and t, not from the step before, so t may jump
// or run backwards without error building up.
void StudioPose::step_lanes(CharacterRig* figure, const Json& items, std::vector<PoseLane>& lanes,
                            double t, bool with_z) {
    if (!figure_usable(figure)) return;
    for (PoseLane& lane : lanes) {
        // Lanes can outlive their nodes. The token is tested first, because the pointer of a freed
        // node must not be followed.
        if (lane.life.expired() || !lane.node || lane.node->is_queued_for_deletion()) continue;
        if (lane.move) {
            // From 10 to 30, a t of 0.25 gives 15. A t outside 0 to 1 is not clamped and runs past
            // the end poses.
            const double px = lane.pa.x + (double(lane.pb.x) - lane.pa.x) * t;
            const double py = lane.pa.y + (double(lane.pb.y) - lane.pa.y) * t;
            // Plain degrees: from 170 to -170 the limb turns back through 0.
            const double rot = lane.ra + (lane.rb - lane.ra) * t;
            // Only these five fields change in the copy; the rest of the item's fields stay as
            // build_lanes took them and go along to the seating.
            lane.item["pos_x"] = px;
            lane.item["pos_y"] = py;
            lane.item["rot"] = rot;
            lane.item["flip_h"] = lane.fh;
            lane.item["flip_v"] = lane.fv;
            if (lane.torso) {
                figure->set_anchor_fields(lane.item, items);
            } else {
                figure->seat_node(lane.node, lane.item);
            }
        }
        if (with_z && (lane.za || lane.zb)) {
            // A layer given in only one pose serves as both ends and holds for the whole segment:
            // none and 5 give 5 at every t. With 2 and 5, a t of 0.5 gives 3.5, which becomes 4.
            const double a0 = lane.za.value_or(lane.zb.value_or(0));
            const double b0 = lane.zb.value_or(lane.za.value_or(0));
            // Halves round away from zero; an extrapolated t never wraps the layer.
            lane.node->set_z_index(saturate_cast<int>(std::round(a0 + (b0 - a0) * t), 0));
        }
    }
}

}  // namespace pt
