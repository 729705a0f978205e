// Where each instance sits: item placement fields are offsets from the template's home, and
// the torso item's fields form the body anchor that carries the whole root level about the
// torso template's home origin. Seating a node and committing it back gives the same fields.
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/figure_services.hpp"

namespace pt {

namespace {

constexpr double DEG = 180.0 / std::numbers::pi;

// Only `rot` is stored in degrees; the skew fields are used as they stand.
double radians(double degrees) {
    return degrees / DEG;
}

// Degrees into -180 (inclusive) to 180 (exclusive).
double wrap_degrees(double d) {
    // 190 becomes 10 and then -170; -190 leaves -10, which is lifted to 350 and gives 170.
    double x = std::fmod(d + 180.0, 360.0);
    if (x < 0.0) x += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which would otherwise come
    // out as 180.
    if (x >= 360.0) x -= 360.0;
    return x - 180.0;
}

// A record never takes a NaN or an infinity, whatever the node held.
double finite_or(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// The pointer refers into `list`, so it holds only while the list is not resized.
Json* find_item(Json& list, std::string_view uid) {
    if (!list.is_array()) return nullptr;
    for (Json& item : list) {
        if (item.is_object() && get_string(item, "unique_id") == uid) return &item;
    }
    return nullptr;
}

Json* find_body_root(Json& list) {
    if (!list.is_array()) return nullptr;
    for (Json& item : list) {
        if (item.is_object() && CharacterRig::is_body_root(item)) return &item;
    }
    return nullptr;
}

// A node queued for deletion counts as absent, so nothing is seated on it or read back from it.
Node2D* live_2d(Node* node) {
    Node2D* n2 = node ? node->as_node2d() : nullptr;
    return n2 && !n2->is_queued_for_deletion() ? n2 : nullptr;
}

// The figure's direct child "Torso": the pivot of the body anchor.
Node2D* torso_template(const Node& rig) {
    for (const auto& child : rig.children()) {
        if (child->name() == "Torso") return live_2d(child.get());
    }
    return nullptr;
}

}  // namespace

// The first call fixes the home, so it has to come before anything moves the node.
Transform2D CharacterRig::_home_of(Node2D* node) {
    if (!node) return Transform2D::identity();
    // Taken once: later moves by the anchor or the preset fit never shift a home.
    if (const auto* home = node->key_as<Transform2D>("anchor_home")) return *home;
    const Transform2D home = node->transform();
    node->set_key("anchor_home", home);
    return home;
}

Transform2D CharacterRig::home_transform(std::string_view base_type) {
    Node2D* tmpl = _template_named(base_type);
    return tmpl ? _home_of(tmpl) : Transform2D::identity();
}

// Only direct children of the rig take the anchor themselves; deeper nodes do not have it
// multiplied in.
bool CharacterRig::is_body_anchored(const Node* node) const {
    return node && node->parent() == this;
}

Transform2D CharacterRig::_body_anchor_from(const Json& items) {
    const Json& root = _body_root_item(items);
    if (root.empty()) return Transform2D::identity();
    float sx = float(get_real(root, "scale_x", 1.0));
    float sy = float(get_real(root, "scale_y", 1.0));
    if (get_bool(root, "flip_h")) sx = -sx;
    if (get_bool(root, "flip_v")) sy = -sy;
    // `skew_v` is added to the rotation and taken from the skew, leaving their sum unchanged;
    // _write_fields reverses both steps.
    const double v = get_real(root, "skew_v");
    const Transform2D core = Transform2D::compose({}, float(radians(get_real(root, "rot")) + v),
                                                  {sx, sy}, float(get_real(root, "skew") - v));
    Node2D* torso = torso_template(*this);
    const Vector2 pivot = torso ? _home_of(torso).origin : Vector2{};
    const Vector2 move{float(get_real(root, "pos_x")), float(get_real(root, "pos_y"))};
    // Read from right to left: move the pivot to the origin, apply the core, then put it back with
    // the move added. With pivot (100, 200), move (10, 0) and scale_x 2, the point (110, 200) goes
    // to (130, 200), while the pivot itself goes to (110, 200).
    return Transform2D::translation(pivot + move) * core * Transform2D::translation(-pivot);
}

void CharacterRig::_seat_item_node(Node2D* node, const Json& item, const Node2D* tmpl,
                                   Vector2 seat) {
    if (!node || !tmpl) return;
    const Transform2D home = _home_of(const_cast<Node2D*>(tmpl));
    // Starting from the home each time keeps repeated seating from adding up.
    node->set_transform(home);
    node->set_position(node->position() + seat);
    // The body root's fields are already in `_anchor_t`; applying them here as well would count
    // them twice.
    if (!is_body_root(item)) {
        const double v = get_real(item, "skew_v");
        node->set_position(node->position() +
                           Vector2{float(get_real(item, "pos_x")), float(get_real(item, "pos_y"))});
        node->set_rotation(float(node->rotation() + radians(get_real(item, "rot")) + v));
        Vector2 scale = node->scale() * Vector2{float(get_real(item, "scale_x", 1.0)),
                                                float(get_real(item, "scale_y", 1.0))};
        node->set_skew(float(node->skew() + get_real(item, "skew") - v));
        if (get_bool(item, "flip_h")) scale.x = -scale.x;
        if (get_bool(item, "flip_v")) scale.y = -scale.y;
        node->set_scale(scale);
    }
    // The anchor goes on last, over the finished local placement, so `_anchor_t` must be current
    // before seating.
    if (node->parent() == this) node->set_transform(_anchor_t * node->transform());
}

void CharacterRig::_apply_body_anchor() {
    for (const auto& child : children()) {
        Node2D* n = live_2d(child.get());
        if (!n || _is_instance_node(*n)) continue;
        // Built from the home and not from the present transform, so applying the anchor again
        // does not compound it. Instances are skipped here and seated from their items instead.
        n->set_transform(_anchor_t * _home_of(n));
    }
}

void CharacterRig::_reseat_root_instances(const Json& items) {
    std::unordered_map<std::string, const Json*> by_id;
    for (const Json& item : items) {
        if (item.is_object()) by_id[get_string(item, "unique_id")] = &item;
    }
    for (const auto& child : children()) {
        Node2D* n = live_2d(child.get());
        if (!n || !_is_instance_node(*n)) continue;
        // An instance node carries its item's `unique_id` as its name, which is what links the
        // two.
        const auto found = by_id.find(n->name());
        if (found == by_id.end()) continue;
        const Node2D* tmpl = _template_node(*found->second);
        if (!tmpl) continue;
        _seat_item_node(n, *found->second, tmpl, _seat_of(*found->second));
    }
}

// Gives an extra offset to skin accessories only, and zero when there is no manager, the mount's
// host node is not in the rig, or the seat is not two numbers.
Vector2 CharacterRig::_seat_of(const Json& item) const {
    if (get_string(item, "base_type") != "Skin Accessory") return {};
    const GameManager* game = FigureServices::get().manager();
    if (!game) return {};
    const Json mount = game->skin_acc_mount(get_string(item, "prefix"));
    const std::string host = get_string(mount, "node");
    if (host.empty() || !find_child(host)) return {};
    const Json& seat = get_array(mount, "seat");
    if (seat.size() < 2 || !seat[0].is_number() || !seat[1].is_number()) return {};
    return {float(as_real(seat[0])), float(as_real(seat[1]))};
}

// Where the item would sit with its own placement fields at their defaults: home, seat and preset
// offset, under the anchor for a root-level node. Before the instance exists, the template's
// parent decides whether it is root level.
Transform2D CharacterRig::neutral_transform(std::string_view uid, const Json& items) {
    const Json& item = _item_of(uid, items);
    if (item.empty()) return Transform2D::identity();
    Node2D* tmpl = _template_node(item);
    if (!tmpl) return Transform2D::identity();
    Transform2D t = _home_of(tmpl);
    t.origin += _seat_of(item) + _preset_offset_of(item);
    const Node* node = find_child(uid);
    const bool rooted = node ? node->parent() == this : tmpl->parent() == this;
    return rooted ? _anchor_t * t : t;
}

// The reverse of seating: turns a transform back into offsets from `home`. The flip flags and
// `skew_v` are read but not changed, so the written values must be the ones that reproduce `t`
// together with them.
void CharacterRig::_write_fields(Json& item, const Transform2D& t, const Transform2D& home) {
    const float fx = get_bool(item, "flip_h") ? -1.0f : 1.0f;
    const float fy = get_bool(item, "flip_v") ? -1.0f : 1.0f;
    // Multiplying on the right cancels the flips without moving the origin, so the rotation and
    // skew are measured on the unflipped shape.
    const Transform2D base = t * Transform2D::diag(fx, fy);
    const double v = get_real(item, "skew_v");
    const Vector2 base_scale = base.scale(), home_scale = home.scale();
    item["pos_x"] = finite_or(double(base.origin.x) - double(home.origin.x), 0.0);
    item["pos_y"] = finite_or(double(base.origin.y) - double(home.origin.y), 0.0);
    item["rot"] =
        finite_or(wrap_degrees((double(base.rotation()) - double(home.rotation()) - v) * DEG), 0.0);
    // Scale is a ratio to the home: 1.5 over a home of 0.5 stores 3. The floor of 0.0001 avoids
    // dividing by zero, and the sign is left to the flip flags.
    item["scale_x"] = finite_or(
        std::fabs(double(base_scale.x)) / std::max(std::fabs(double(home_scale.x)), 0.0001), 1.0);
    item["scale_y"] = finite_or(
        std::fabs(double(base_scale.y)) / std::max(std::fabs(double(home_scale.y)), 0.0001), 1.0);
    item["skew"] = finite_or(double(base.skew()) - double(home.skew()) + v, 0.0);
}

bool CharacterRig::commit_item_transform(std::string_view uid) {
    return commit_item_transform(uid, *_last_items);
}

bool CharacterRig::commit_item_transform(std::string_view uid, Json& items) {
    // An empty or non-array argument means the items last used by the rig, so the write goes
    // there.
    Json& list = items.is_array() && !items.empty() ? items : *_last_items;
    Json* item = find_item(list, uid);
    if (!item) return false;
    Node2D* node = live_2d(find_child(uid));
    if (!node) return false;
    if (is_body_root(*item)) {
        // The torso's fields live in the anchor; that commit re-seats the root level itself.
        commit_body_anchor(node, list);
        return true;
    }
    Node2D* tmpl = _template_node(*item);
    if (!tmpl) return false;
    // The anchor is rebuilt from the list being written, so the inverse below removes the one
    // those items describe.
    _anchor_t = _body_anchor_from(list);
    Transform2D home = _home_of(tmpl);
    // Seat and preset offset join the home so that they stay out of the stored position: home x
    // 100, seat 5, offset 3 and a node at 118 store pos_x 10.
    home.origin += _seat_of(*item) + _preset_offset_of(*item);
    Transform2D t = node->transform();
    if (node->parent() == this) t = _anchor_t.inverse() * t;
    _write_fields(*item, t, home);
    return true;
}

void CharacterRig::commit_body_anchor(Node2D* torso_instance) {
    commit_body_anchor(torso_instance, *_last_items);
}

void CharacterRig::commit_body_anchor(Node2D* torso_instance, Json& items) {
    Json& list = items.is_array() && !items.empty() ? items : *_last_items;
    Json* root = find_body_root(list);
    Node2D* torso = torso_template(*this);
    if (!root || !torso_instance || !torso) return;
    const Transform2D h = _home_of(torso);
    const Transform2D t = torso_instance->transform();
    // The seated torso is the anchor times its home, so multiplying by the inverse of the home's
    // linear part leaves the anchor's own rotation, scale and skew.
    Transform2D core = t.linear() * h.linear().inverse();
    core.origin = h.origin;
    // The reference home is a pure translation because the core is already free of the torso's
    // home shape. Equal origins make this call write a position of zero, which the next two lines
    // replace with the torso's real move: home (100, 200) and instance (110, 195) give 10 and -5.
    _write_fields(*root, core, Transform2D::translation(h.origin));
    (*root)["pos_x"] = finite_or(double(t.origin.x) - double(h.origin.x), 0.0);
    (*root)["pos_y"] = finite_or(double(t.origin.y) - double(h.origin.y), 0.0);
    // The order matters: the anchor is rebuilt from the fields just written, and both steps after
    // it read the new `_anchor_t`.
    _anchor_t = _body_anchor_from(list);
    _apply_body_anchor();
    _reseat_root_instances(list);
}

// Shows an anchor without storing it: the given fields override a copy of the body root, keys not
// given keep their values, and the items stay unchanged.
void CharacterRig::set_anchor_fields(const Json& fields, const Json& items) {
    const Json& list = _items_or_last(items);
    const Json& root = _body_root_item(list);
    if (root.empty()) return;
    Json copy = root;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) copy[key] = value;
    }
    _anchor_t = _body_anchor_from(Json::array({std::move(copy)}));
    _apply_body_anchor();
    // The unedited list will do here, since seating ignores the body root's own fields and takes
    // the change from `_anchor_t`.
    _reseat_root_instances(list);
}

void CharacterRig::seat_node(Node2D* node, const Json& item) {
    if (!node || node->is_queued_for_deletion()) return;
    const Node2D* tmpl = _template_node(item);
    if (!tmpl) return;
    _seat_item_node(node, item, tmpl, _seat_of(item));
    // Seating resets the node to its home, so an offset added any earlier would be lost.
    node->set_position(node->position() + _preset_offset_of(item));
}

}  // namespace pt
