// Eye and clip masks: the stale flags the pieces raise, the live-node cache and the per-frame
// mask step.
#include <algorithm>
#include <chrono>

#include "game/figure/character_rig.hpp"
#include "game/figure/eye_masks.hpp"
#include "game/figure/figure_services.hpp"

namespace pt {

// Raises a flag only; the rebuild waits for the next _mask_step, so several calls in one frame
// cost one rebuild.
void CharacterRig::invalidate_eyes() {
    _eye_dirty = true;
}

void CharacterRig::invalidate_clips() {
    _clip_dirty = true;
}

void CharacterRig::_live_node_cache_clear() {
    _live_node_cache.clear();
}

namespace {

// Walks the whole subtree, but a node queued for deletion is skipped together with everything
// below it.
void collect_instances(const Node& node, std::string_view prefix, std::vector<Node2D*>& out) {
    for (const auto& child : node.children()) {
        if (child->is_queued_for_deletion()) continue;
        Node2D* n2 = child->as_node2d();
        if (n2 && n2->name().starts_with(prefix) &&
            CharacterRig::_is_instance_node_name(n2->name()))
            out.push_back(n2);
        collect_instances(*child, prefix, out);
    }
}

}  // namespace

// A cached list counts only while every reference in it still resolves; one dead node forces a new
// scan. A piece added later does not show up until _live_node_cache_clear runs, and an empty
// result is cached as well.
std::vector<Node2D*> CharacterRig::_live_nodes(std::string_view base) {
    const std::string key(base);
    if (auto it = _live_node_cache.find(key); it != _live_node_cache.end()) {
        std::vector<Node2D*> out;
        out.reserve(it->second.size());
        for (const NodeRef<Node2D>& c : it->second) {
            Node2D* n = c.get();
            if (!n) break;
            out.push_back(n);
        }
        if (out.size() == it->second.size()) return out;
    }
    std::vector<Node2D*> found;
    collect_instances(*this, key + "_", found);
    // With no instance present, the template node named exactly like the base stands in.
    if (found.empty()) {
        Node* tmpl = find_child(base);
        if (Node2D* n2 = tmpl ? tmpl->as_node2d() : nullptr) found.push_back(n2);
    }
    _live_node_cache[key] = std::vector<NodeRef<Node2D>>(found.begin(), found.end());
    return found;
}

void CharacterRig::on_late_process(double delta) {
    _forget_departed_pieces();
    _mask_step(delta);
}

// Runs after this frame's poses, drags and loads, so masks never lag a moving piece.
void CharacterRig::_mask_step(double /*delta*/) {
    const auto start = std::chrono::steady_clock::now();
    // The second pass runs only if _eye_dirty is set once the first is done. Stopping at two
    // leaves a flag that stays raised to the next frame.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !_eye_dirty) break;
        if (_eye_dirty) _rebuild_eye_cache();
        for (const EyeGroup& g : EYE_GROUPS) _update_eye_mask(g.shape);
    }
    if (_clip_dirty) {
        // Old materials must come off before either rebuild, because record clips skip sprites
        // that already have one. Layer clips go first and so win over record clips on the same
        // sprite.
        _strip_clip_materials();
        _rebuild_layer_clip_cache();
        _rebuild_clip_cache();
    }
    for (const auto& [key, entry] : _layer_cache) _push_clip_entry(layer_material(key), entry);
    for (const auto& [src, entry] : _clip_cache) _push_clip_entry(clip_material(src), entry);
    const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    FigureServices::get().sample("rig_masks", usec.count());
}

}  // namespace pt
