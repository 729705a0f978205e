/*
 * Turns a character record into a tree of drawn pieces and updates that tree when a record is
 * applied again. `apply_data` drops leftover instances, maps the remaining nodes by name, equips
 * each item, settles the hosts and then runs the figure-wide passes; `equip_from_data` repeats
 * only the part for one item. The name map carries a build: templates, hosts and instances are all
 * found in it, and each new instance is entered at once so that later items can hang from it. An
 * instance whose item signature has not changed is placed again but not redrawn. Prototypes stay
 * from build to build, while the template and live-node caches are emptied at the start of each
 * full one.
 */
#include "game/figure/character_rig.hpp"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"
#include "game/figure/art_path.hpp"
#include "game/figure/figure_services.hpp"
#include "game/figure/item_signature.hpp"

namespace pt {

namespace {

using Clock = std::chrono::steady_clock;

// Static, so that lookups returning a reference have something lasting to refer to when nothing
// matches.
const Json& empty_object() {
    static const Json empty = Json::object();
    return empty;
}

// One leading sign is allowed, but digits must follow: "+3" passes, "-" and empty text do not.
bool is_whole_number_text(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Depth first, a parent before its children, without the start node. A node pending deletion is
// skipped with its whole subtree; a child that is not 2D is left out, but its children are still
// visited.
void collect_2d(const Node& node, std::vector<Node2D*>& out) {
    for (const auto& child : node.children()) {
        if (child->is_queued_for_deletion()) continue;
        if (Node2D* n2 = child->as_node2d()) out.push_back(n2);
        collect_2d(*child, out);
    }
}

// Lap timer for the build's phase reports.
class Laps {
public:
    Laps() : _start(Clock::now()), _lap(_start) {}
    // Measures from the previous report, or from construction for the first one; `report_total`
    // measures from construction.
    void report(std::string_view tag) {
        const auto now = Clock::now();
        FigureServices::get().sample(tag, micros(now - _lap));
        _lap = now;
    }
    void report_total(std::string_view tag) const {
        FigureServices::get().sample(tag, micros(Clock::now() - _start));
    }

private:
    static std::int64_t micros(Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    }
    // `_start` must be declared before `_lap`, because members are initialised in this order and
    // `_lap` copies it.
    Clock::time_point _start, _lap;
};

}  // namespace

// Default argument of lookups such as `_item_of`: being empty, it sends them to the list of the
// last build.
const Json CharacterRig::EMPTY_LIST = Json::array();

CharacterRig::CharacterRig(std::string name) : Node2D(std::move(name)) {}

// Members not named here take their defaults: `_last_items` points to the copy's own empty list,
// and `_started` is false, so the copy runs its own start-up.
CharacterRig::CharacterRig(const CharacterRig& other)
    : Node2D(other), z_band_base(other.z_band_base), z_band_span(other.z_band_span) {}

CharacterRig::~CharacterRig() {
    _protos.clear();
}

std::unique_ptr<Node> CharacterRig::duplicate() const {
    std::unique_ptr<Node> copy = Node2D::duplicate();
    std::vector<Node2D*> nodes;
    collect_2d(*copy, nodes);
    for (Node2D* n : nodes) {
        auto* spr = dynamic_cast<Sprite*>(n);
        // A material without the `pattern_mat` key is taken for a mask material of the live
        // figure.
        if (spr && spr->material() && !spr->has_key("pattern_mat")) spr->set_material(nullptr);
    }
    return copy;
}

// ---- start-up ----------------------------------------------------------------------------

void CharacterRig::on_enter_tree() {
    _start_up();
}

void CharacterRig::_start_up() {
    // Once, at the first entry into a tree or the first build outside one.
    if (_started) return;
    // Set before the work, so that a call coming back here during start-up returns at once.
    _started = true;
    _live_node_cache_clear();
    _tmpl_cache.clear();
    _reset_veil();
    _ensure_eye_mats();
    // Has to happen before the first name map is taken, or items of this type would find no
    // template.
    _ensure_left_foot_accessory();
    set_late_process(true);
}

// Gives a scene that has only the right foot accessory a left template, copied from the right one
// and hung under the left foot.
void CharacterRig::_ensure_left_foot_accessory() {
    if (find_child("Foot Accessory Left")) return;
    auto* right = dynamic_cast<Node2D*>(find_child("Foot Accessory Right"));
    Node* foot = find_child("Foot Left");
    if (!right || !foot) return;
    const Vector2 where = right->global_position();
    std::unique_ptr<Node> copy = right->duplicate();
    copy->set_name("Foot Accessory Left");
    auto* left = static_cast<Node2D*>(foot->add_child(std::move(copy)));
    // The copy has a different parent from the original, so its global position can only be set
    // once it hangs there.
    left->set_global_position(where);
}

// ---- the full build ----------------------------------------------------------------------

void CharacterRig::apply_data(Json& save_data) {
    Laps laps;
    _start_up();
    _live_node_cache_clear();
    _tmpl_cache.clear();

    _is_chest_active = get_bool(save_data, "is_chest_active");
    const Json& clips = get_object(save_data, "clips");
    // The clips are copied, unlike the item list, so later edits to the record's clips need
    // `refresh_clips` or a new build.
    _clips = clips.is_object() ? clips : Json::object();
    _clip_dirty = true;
    Json* items = find_member(save_data, "items");
    if (items && items->is_array()) {
        _last_items = items;
    } else {
        // Emptied first, so that a record without items does not show what the figure's own list
        // held before.
        _own_items = Json::array();
        _last_items = &_own_items;
    }
    _last_preset = get_int<int>(save_data, "body_preset", 0);
    const Json& list = *_last_items;

    // Set before the items are equipped, so that `body_anchor` already answers for the new record
    // while they are placed.
    _anchor_t = _body_anchor_from(list);

    std::vector<std::string> ids;
    ids.reserve(list.size());
    for (const Json& item : list) {
        if (item.is_object()) ids.push_back(get_string(item, "unique_id"));
    }
    // Must come before the name map: otherwise the map could hold nodes that are about to be
    // freed, and items would be hung under them.
    _clean_up(ids);

    NodeMap nodes = _name_map();
    laps.report("apply_map");

    for (const Json& item : list) _equip_one(item, nodes);
    laps.report("apply_equip");

    // A host may come later in the list than the piece it carries. If a template hangs under
    // `Torso` and `Torso_1` is equipped after the piece, the piece first goes under the template
    // `Torso` and moves to `Torso_1` here.
    _host_pass(list, nodes);
    _apply_body_mod_rule(list);
    _apply_body_anchor();
    restamp_z(list, nodes);
    laps.report("apply_z");

    _refresh_eyes_now();
    laps.report("apply_eyes");

    _apply_skin_tint(save_data);
    _apply_character_tint(save_data);
    _apply_body_preset_fit(save_data);
    _veil_check_after_build();
    laps.report_total("rig_apply");
}

void CharacterRig::_clean_up(const std::vector<std::string>& ids) {
    // The views point into `ids`, which must stay unchanged while this set is in use.
    const std::unordered_set<std::string_view> keep(ids.begin(), ids.end());
    std::vector<Node2D*> nodes;
    collect_2d(*this, nodes);
    for (Node2D* n : nodes) {
        // Already gone with an instance freed earlier in this pass.
        if (n->is_queued_for_deletion()) continue;
        if (n->name().ends_with("_anchor")) {
            // The children move up one level before the anchor node goes, so they are not freed
            // with it. They are in `nodes` too and are judged by their own names.
            Node* up = n->parent();
            while (n->child_count() > 0) up->add_child(n->remove_child(n->child(0)));
            n->queue_free();
        } else if (_is_instance_node(*n) && !keep.contains(n->name())) {
            // A wanted piece hanging under a dropped instance goes with it; the name map then
            // lacks it, and the equip step makes it anew.
            n->queue_free();
        }
    }
}

CharacterRig::NodeMap CharacterRig::_name_map() const {
    std::vector<Node2D*> nodes;
    collect_2d(*this, nodes);
    NodeMap map;
    map.reserve(nodes.size());
    for (Node2D* n : nodes) map[n->name()] = n;
    return map;
}

void CharacterRig::_equip_one(const Json& item_data, NodeMap& nodes) {
    if (!item_data.is_object()) return;
    const std::string uid = get_string(item_data, "unique_id");
    const std::string base_type = get_string(item_data, "base_type");
    // An id without the instance form could name a template, and its node could never be
    // cleaned up: such items are left out.
    if (base_type.empty() || !_is_instance_node_name(uid)) return;
    if (_is_marker_type(base_type) && !_is_custom_asset(item_data)) return;

    const auto found = nodes.find(uid);
    Node2D* node = found == nodes.end() ? nullptr : found->second;
    const Node2D* tmpl = template_for(item_data, nodes);
    // Without a template there is nothing to copy and no host to derive, so the item is passed
    // over.
    if (!tmpl) return;
    Node* host = _desired_parent(item_data, tmpl, nodes);

    // Stays zero unless the accessory's mount names a node in the map and gives at least two
    // numbers.
    Vector2 seat{};
    if (base_type == "Skin Accessory") {
        const Json mount = _mount_of(item_data);
        const std::string host_name = get_string(mount, "node");
        const Json& pair = get_array(mount, "seat");
        if (!host_name.empty() && nodes.contains(host_name) && pair.size() >= 2)
            seat = {float(as_real(pair[0])), float(as_real(pair[1]))};
    }

    if (!node) {
        std::unique_ptr<Node2D> instance = _proto_copy(tmpl, base_type);
        instance->set_name(uid);
        // Marks the node as an instance for `_clean_up`, whatever its name.
        instance->set_key("instance_of", base_type);
        node = host->add(std::move(instance));
        nodes[uid] = node;
    } else if (node->parent() != host) {
        _rehang(node, host);
    }

    auto* piece = dynamic_cast<ClothingSlot*>(node);
    if (!piece) return;
    // An absent signature means never drawn, whatever value a hash may take.
    const std::int64_t sig = item_signature(item_data, _is_chest_active);
    const std::int64_t* drawn = node->key_as<std::int64_t>("item_sig");
    if (!drawn || *drawn != sig) {
        piece->apply_item_data(item_data, _is_chest_active);
        node->set_key("item_sig", sig);
    }
    // Runs even when nothing was redrawn, since the host or the body anchor may have changed while
    // the item did not.
    _seat_item_node(node, item_data, tmpl, seat);
}

// A node without a parent is left alone, as there is no owner to take it from.
void CharacterRig::_rehang(Node2D* node, Node* host) {
    if (!host || host == node || node->is_ancestor_of(host)) return;
    Node* from = node->parent();
    if (!from) return;
    // Ownership passes straight from the old parent to the new one, so the node and all that hangs
    // under it survive the move.
    host->add_child(from->remove_child(node));
}

void CharacterRig::_host_pass(const Json& items, const NodeMap& nodes) {
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        const auto found = nodes.find(get_string(item, "unique_id"));
        if (found == nodes.end()) continue;
        const Node2D* tmpl = template_for(item, nodes);
        if (!tmpl) continue;
        // Asks the same question as `_equip_one`, but now the map holds every instance of the
        // build.
        Node* host = _desired_parent(item, tmpl, nodes);
        if (found->second->parent() != host) _rehang(found->second, host);
    }
}

// A single Body Mod item hides the thighs and pant belts. Visibility is set both ways, so they
// come back on the first build without one.
void CharacterRig::_apply_body_mod_rule(const Json& items) {
    const bool replaced = std::any_of(items.begin(), items.end(), [](const Json& item) {
        return get_string(item, "base_type") == "Body Mod";
    });
    for (const auto& child : children()) {
        Node2D* n = child->as_node2d();
        if (!n || n->is_queued_for_deletion()) continue;
        // Matches template and instances alike: "Thigh Left" and "Thigh Left_1" both give "Thigh
        // Left". Thighs are sought only directly under the figure, belts at any depth.
        const std::string base = _skin_base_of(n->name());
        if (base == "Thigh Left" || base == "Thigh Right") n->set_visible(!replaced);
    }
    std::vector<Node2D*> nodes;
    collect_2d(*this, nodes);
    for (Node2D* n : nodes) {
        if (n->name().starts_with("Pant Belt")) n->set_visible(!replaced);
    }
}

// ---- single-item re-equip ----------------------------------------------------------------

void CharacterRig::equip_from_data(const Json& item_data) {
    // This may be the first call on the figure, before any tree entry or full build.
    _start_up();
    NodeMap nodes = _name_map();
    // No host pass follows, so pieces already drawn keep their hosts; when a new item should
    // become the host of others, a full build is needed.
    _equip_one(item_data, nodes);
    if (!_last_items->empty()) {
        restamp_z(*_last_items, nodes);
        invalidate_eyes();
    }
}

// ---- templates, hosts, prototypes --------------------------------------------------------

Node2D* CharacterRig::template_for(const Json& item_data, const NodeMap& nodes) const {
    const std::string base_type = get_string(item_data, "base_type");
    if (_is_custom_asset(item_data)) {
        if (const auto standin = import_standin_for(base_type)) {
            if (auto it = nodes.find(std::string(*standin)); it != nodes.end()) return it->second;
        }
    }
    const auto it = nodes.find(base_type);
    return it == nodes.end() ? nullptr : it->second;
}

// The same choice as `template_for`, made through the cache instead of a name map. The two must be
// changed together, or an item could get different templates in different steps.
Node2D* CharacterRig::_template_node(const Json& item) {
    const std::string base_type = get_string(item, "base_type");
    if (_is_custom_asset(item)) {
        if (const auto standin = import_standin_for(base_type)) {
            if (Node2D* n = _template_named(*standin)) return n;
        }
    }
    return _template_named(base_type);
}

Node2D* CharacterRig::_template_named(std::string_view nm) {
    const std::string key(nm);
    if (auto it = _tmpl_cache.find(key); it != _tmpl_cache.end()) {
        // A cached node counts only while it still exists and hangs under this figure; otherwise
        // the entry is dropped and the tree is searched again.
        if (Node2D* cached = it->second.get(); cached && is_ancestor_of(cached)) return cached;
        _tmpl_cache.erase(it);
    }
    Node* found = find_child(nm);
    Node2D* n2 = found ? found->as_node2d() : nullptr;
    // Only hits are stored, so a template added later is still found.
    if (n2) _tmpl_cache[key] = n2;
    return n2;
}

Node* CharacterRig::_desired_parent(const Json& item_data, const Node2D* tmpl,
                                    const NodeMap& nodes) const {
    Node* host = tmpl->parent();
    if (!host) return const_cast<CharacterRig*>(this);
    // The first instance of the host type is preferred to the template: for a template under
    // `Torso`, that is `Torso_1` if it is in the map, else `Torso` itself.
    if (auto it = nodes.find(host->name() + "_1"); it != nodes.end()) host = it->second;
    if (get_string(item_data, "base_type") == "Skin Accessory") {
        const std::string mount_node = get_string(_mount_of(item_data), "node");
        if (!mount_node.empty()) {
            // The mount overrides the template's place, again instance first: "Arm Left" tries
            // `Arm Left_1`, then `Arm Left`. If neither is there, the host found above stays.
            if (auto it = nodes.find(mount_node + "_1"); it != nodes.end())
                host = it->second;
            else if (auto named = nodes.find(mount_node); named != nodes.end())
                host = named->second;
        }
    }
    return host;
}

Json CharacterRig::_mount_of(const Json& item_data) const {
    const GameManager* game = FigureServices::get().manager();
    // Without a manager the mount is an empty object, so an accessory keeps its template's host
    // and a zero seat.
    return game ? game->skin_acc_mount(get_string(item_data, "prefix")) : Json::object();
}

// The template is trimmed once into a prototype, and every instance is a duplicate of that.
// Copying the live template each time would also take along whatever hangs under it by then.
std::unique_ptr<Node2D> CharacterRig::_proto_copy(const Node2D* tmpl, std::string_view base_type) {
    // Keyed by the template's path and not by type, because a custom asset may use the template of
    // another type.
    const std::string key = tmpl->path();
    auto it = _protos.find(key);
    if (it == _protos.end()) {
        std::unique_ptr<Node> proto;
        if (auto* slot = dynamic_cast<const ClothingSlot*>(tmpl)) {
            // The node alone plus its own sprites: nested templates are never copied.
            proto = slot->copy_alone();
            for (const auto& child : slot->children()) {
                if (dynamic_cast<const Sprite*>(child.get()) &&
                    !dynamic_cast<const ClothingSlot*>(child.get()))
                    proto->add_child(child->duplicate());
            }
        } else {
            proto = tmpl->duplicate();
            // Runs backwards because each removal shifts the children after it down by one.
            for (int i = int(proto->child_count()) - 1; i >= 0; --i) {
                Node* child = proto->child(std::size_t(i));
                if (dynamic_cast<ClothingSlot*>(child) || !dynamic_cast<Sprite*>(child))
                    proto->remove_child(child);
            }
        }
        std::string name = "proto_" + std::string(base_type);
        std::replace(name.begin(), name.end(), ' ', '_');
        proto->set_name(std::move(name));
        it = _protos.emplace(key, std::move(proto)).first;
    }
    std::unique_ptr<Node> copy = it->second->duplicate();
    // The cast holds because the prototype was itself copied from a Node2D.
    return std::unique_ptr<Node2D>(static_cast<Node2D*>(copy.release()));
}

// Accepts a last part that is a whole number, or digits followed by lower-case letters: "Arm
// Left_1" and "Hat_12ab" pass; "Foot Left", "Hat_ab", "Hat_1A" and "Hat_" do not.
bool CharacterRig::_is_instance_node_name(std::string_view nm) {
    const auto cut = nm.rfind('_');
    if (cut == std::string_view::npos) return false;
    const std::string_view tail = nm.substr(cut + 1);
    if (is_whole_number_text(tail)) return true;
    std::size_t digits = 0;
    while (digits < tail.size() && tail[digits] >= '0' && tail[digits] <= '9') ++digits;
    if (digits == 0 || digits == tail.size()) return false;
    return std::all_of(tail.begin() + std::ptrdiff_t(digits), tail.end(),
                       [](char c) { return c >= 'a' && c <= 'z'; });
}

bool CharacterRig::_is_instance_node(const Node& node) {
    return node.has_key("instance_of") || _is_instance_node_name(node.name());
}

bool CharacterRig::_is_custom_asset(const Json& item_data) {
    return is_custom_asset_prefix(get_string(item_data, "prefix"));
}

bool CharacterRig::_is_marker_type(std::string_view base_type) {
    return is_garment_marker_type(base_type);
}

// Stricter than the instance name test: "Thigh Left_2" gives "Thigh Left", but "Thigh Left_2b"
// comes back whole.
std::string CharacterRig::_skin_base_of(std::string_view name) {
    const auto cut = name.rfind('_');
    if (cut == std::string_view::npos || !is_whole_number_text(name.substr(cut + 1)))
        return std::string(name);
    return std::string(name.substr(0, cut));
}

// ---- item lookups ------------------------------------------------------------------------

const Json& CharacterRig::_items_or_last(const Json& items) const {
    return items.is_array() && !items.empty() ? items : *_last_items;
}

// The first item with the id wins. The result refers into the list searched, so it must not be
// used after that list changes or goes away.
const Json& CharacterRig::_item_of(std::string_view uid, const Json& items) const {
    for (const Json& item : _items_or_last(items)) {
        if (item.is_object() && get_string(item, "unique_id") == uid) return item;
    }
    return empty_object();
}

// Searches only the list it is given; unlike `_item_of`, an empty list does not stand for the last
// build's.
const Json& CharacterRig::_body_root_item(const Json& items) const {
    for (const Json& item : items) {
        if (item.is_object() && is_body_root(item)) return item;
    }
    return empty_object();
}

// A torso with a non-empty `managed_by` does not count as the root.
bool CharacterRig::is_body_root(const Json& item) {
    return get_string(item, "base_type") == "Torso" && get_string(item, "managed_by").empty();
}

}  // namespace pt
