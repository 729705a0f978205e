// The pose operations that work on a figure: capture and application through the record the
// figure carries, and the body-follow moves of the pose editors.
#include "game/figure/studio_pose.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/node2d.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

namespace {

constexpr double RAD_PER_DEG = std::numbers::pi / 180.0;

// No type check happens here: whatever sanitize_pose left under the key is copied into the record
// as it stands.
Json read_or(const Json& entry, std::string_view key, Json fallback) {
    const Json* v = find_member(entry, key);
    return v ? *v : fallback;
}

}  // namespace

// The result points into the value stored on the node, so it must not outlast that value. The
// functions below fetch it anew on each call instead of keeping it.
Json* StudioPose::pose_data_of(Node* figure) {
    if (!figure || figure->is_queued_for_deletion()) return nullptr;
    const JsonValue* stored = figure->key_as<JsonValue>("pose_data");
    if (!stored || !stored->value.is_object()) return nullptr;
    // The key's storage belongs to the (non-const) node: the record is edited where it lives,
    // so the figure's reference to its items stays valid across a rebuild.
    return &const_cast<JsonValue*>(stored)->value;
}

// The pose comes from the stored record and not from the node transforms, so moves made on the
// nodes by move_body and its neighbours are not read here.
Json StudioPose::capture_pose(CharacterRig* figure) {
    const Json* data = pose_data_of(figure);
    return data ? pose_of_data(*data) : Json::object();
}

void StudioPose::apply_pose(CharacterRig* figure, const Json& pose) {
    Json* data = pose_data_of(figure);
    if (!data) return;
    const Json clean = sanitize_pose(pose);
    Json* items = find_member(*data, "items");
    if (items && items->is_array()) {
        for (Json& item : *items) {
            if (!posable_item(item)) continue;
            const Json* found = find_member(clean, _text(item["unique_id"]));
            // An item the pose does not name gets an empty entry instead of being skipped. The
            // reads below then fall back to 0 and false, which clears what an earlier pose left in
            // the record.
            const Json p = found && found->is_object() ? *found : Json::object();
            item["pos_x"] = read_or(p, "pos_x", 0.0);
            item["pos_y"] = read_or(p, "pos_y", 0.0);
            item["rot"] = read_or(p, "rot", 0.0);
            item["flip_h"] = read_or(p, "flip_h", false);
            item["flip_v"] = read_or(p, "flip_v", false);
            // An entry without "z" undoes an earlier pin. An item with custom_z 3 that was pinned
            // to 7 gets 3 back, and its z_prepose and z_pinned keys go.
            _pose_z_apply(item, p);
        }
    }
    // Runs once after the loop, so the rebuild sees the new values of all limbs together.
    figure->apply_data(*data);
}

// The first item with the id decides; without a record or a match the result is an empty string.
std::string StudioPose::base_type_for(CharacterRig* figure, std::string_view uid) {
    const Json* data = pose_data_of(figure);
    if (!data) return {};
    for (const Json& item : get_array(*data, "items")) {
        if (item.is_object() && item.contains("unique_id") && _text(item["unique_id"]) == uid)
            return get_string(item, "base_type");
    }
    return {};
}

// The result follows the order of BODY_FOLLOW_ROOTS, not that of the children. Only direct
// children count, by names such as "Head_1", and one queued for deletion is passed over so that it
// cannot hide a live node of the same name.
std::vector<Node2D*> StudioPose::body_follow_nodes(CharacterRig* figure) {
    std::vector<Node2D*> out;
    if (!figure) return out;
    for (std::string_view type : BODY_FOLLOW_ROOTS) {
        const std::string name = std::string(type) + "_1";
        for (const auto& child : figure->children()) {
            if (child->name() != name || child->is_queued_for_deletion()) continue;
            if (Node2D* n = child->as_node2d()) out.push_back(n);
            break;
        }
    }
    return out;
}

void StudioPose::move_body(const std::vector<Node2D*>& nodes, Vector2 d) {
    for (Node2D* n : nodes) {
        if (n) n->set_position(n->position() + d);
    }
}

// With 90 degrees, a torso at (100, 100) and a node at (110, 100), d is (10, 0) and the node lands
// at (100, 110). The torso itself is only read; turning it is up to the caller.
void StudioPose::rotate_body_about(const Node2D* torso, const std::vector<Node2D*>& nodes,
                                   double degrees) {
    if (!torso) return;
    const double a = degrees * RAD_PER_DEG;
    const double c = std::cos(a), s = std::sin(a);
    const Vector2 pivot = torso->position();
    for (Node2D* n : nodes) {
        if (!n) continue;
        const Vector2 d = n->position() - pivot;
        n->set_position(pivot + Vector2{float(d.x * c - d.y * s), float(d.x * s + d.y * c)});
        n->set_rotation(float(n->rotation() + a));
    }
}

void StudioPose::flip_body_about(const Node2D* torso, const std::vector<Node2D*>& nodes,
                                 bool horizontal) {
    if (!torso) return;
    const Vector2 pivot = torso->position();
    for (Node2D* n : nodes) {
        if (!n) continue;
        Vector2 p = n->position(), scale = n->scale();
        if (horizontal) {
            // Mirrors the position about the pivot: with the torso at x 100, a node at 130 goes to
            // 70, and a second flip brings it back to 130.
            p.x = 2.0f * pivot.x - p.x;
            scale.x = -scale.x;
        } else {
            p.y = 2.0f * pivot.y - p.y;
            scale.y = -scale.y;
        }
        n->set_position(p);
        // A mirror over either axis reverses the sense of a turn, so the angle changes sign in
        // both cases while only the mirrored axis changes the sign of its scale.
        n->set_rotation(-n->rotation());
        n->set_scale(scale);
    }
}

void StudioPose::follow_body(const std::vector<Node2D*>& nodes, const Transform2D& before,
                             const Transform2D& after) {
    const Transform2D b0 = before.linear();
    // A singular torso transform cannot be undone; nothing non-finite may reach a node.
    if (!b0.is_invertible()) return;
    // Read from right to left: move the old torso origin to zero, undo the old turn and scale,
    // apply the new ones, then move to the new origin. If only the origin changes, from (100, 100)
    // to (120, 100), each node shifts by (20, 0).
    const Transform2D c = Transform2D::translation(after.origin) * after.linear() * b0.inverse() *
                          Transform2D::translation(-before.origin);
    for (Node2D* n : nodes) {
        if (!n || n->is_queued_for_deletion()) continue;
        const Transform2D t = c * n->transform();
        // An invertible but extreme transform can still overflow; such a node keeps its old
        // transform while the others move.
        if (!std::isfinite(t.x.x) || !std::isfinite(t.x.y) || !std::isfinite(t.y.x) ||
            !std::isfinite(t.y.y) || !std::isfinite(t.origin.x) || !std::isfinite(t.origin.y))
            continue;
        n->set_transform(t);
    }
}

}  // namespace pt
