// Body-preset fit: the limb templates take the preset's node offsets and the fitted pieces
// its garment, head and foot offsets. The shipped presets carry none of them, so with those
// the fit only puts every limb template back on its home.
#include "game/figure/preset_fit.hpp"

#include <algorithm>

#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

namespace {

// Compares whole names, so "Pant L" does not match "Pant Left".
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

bool is_zero(Vector2 v) {
    return v.x == 0.0f && v.y == 0.0f;
}

}  // namespace

PresetOffsets PresetOffsets::shipped(int idx) {
    PresetOffsets out;
    out.garment = GameManager::body_preset_offset(idx);
    out.head = GameManager::body_preset_head_offset(idx);
    out.foot = GameManager::body_preset_foot_offset(idx);
    for (const auto& [name, offset] : GameManager::body_preset_node_offsets(idx))
        out.nodes.emplace(name, offset);
    return out;
}

// Custom art is ruled out first, then the type picks the offset. A type in none of the lists stays
// where it is.
Vector2 preset_offset_for(const Json& item, const PresetOffsets& offsets) {
    if (CharacterRig::_is_custom_asset(item)) return {};
    if (is_zero(offsets.garment) && is_zero(offsets.head)) return {};
    const std::string type = get_string(item, "base_type");
    if (listed(FOOT_FITTED_TYPES, type)) return offsets.foot;
    if (listed(PRESET_FITTED_TYPES, type)) return offsets.garment;
    if (listed(HEAD_FITTED_TYPES, type)) return offsets.head;
    return {};
}

// Uses the preset of the last fit, so a piece looked up between fits gets the offset that fit
// used.
Vector2 CharacterRig::_preset_offset_of(const Json& item) const {
    const PresetOffsets offsets =
        preset_table ? preset_table(_last_preset) : PresetOffsets::shipped(_last_preset);
    return preset_offset_for(item, offsets);
}

// Limbs are set from their home positions and so can be fitted again and again, while item nodes
// are shifted from where they stand. A preset table, when set, takes the place of the shipped
// values; a record without "body_preset" counts as preset 0.
void CharacterRig::_apply_body_preset_fit(const Json& record) {
    const int idx = get_int<int>(record, "body_preset", 0);
    const PresetOffsets offsets = preset_table ? preset_table(idx) : PresetOffsets::shipped(idx);
    const auto offset_of = [&](std::string_view name) {
        const auto it = offsets.nodes.find(name);
        return it == offsets.nodes.end() ? Vector2{} : it->second;
    };

    for (std::string_view name : PRESET_LIMB_NODES) {
        Node* found = find_child(name);
        Node2D* limb = found ? found->as_node2d() : nullptr;
        if (!limb) continue;
        const Vector2 own = offset_of(name);
        // The nearest ancestor with an offset has already moved by it.
        Vector2 parents{};
        // Node offsets are totals, so a limb moves only by what its ancestor has not already given
        // it. With a shoulder at (4, 0) and an arm below it at (6, 2), the arm itself moves by (2,
        // 2). The walk ends at the first ancestor listed, even if its offset is zero.
        for (Node* up = limb->parent(); up && up != this; up = up->parent()) {
            if (const auto it = offsets.nodes.find(up->name()); it != offsets.nodes.end()) {
                parents = it->second;
                break;
            }
        }
        // A direct child of the rig has to follow the figure's anchor itself; a deeper limb gets
        // that through its parent and needs only a local position.
        if (limb->parent() == this) {
            Transform2D home = _home_of(limb);
            home.origin += own - parents;
            limb->set_transform(_anchor_t * home);
        } else {
            // The base is stored once and each fit starts from it, so changing presets does not
            // add one offset on top of another.
            if (!limb->has_key("bp_base_pos")) limb->set_key("bp_base_pos", _home_of(limb).origin);
            limb->set_position(limb->key_or("bp_base_pos", Vector2{}) + own - parents);
        }
        // The art stays where it was while the limb's origin moves.
        if (auto* piece = dynamic_cast<ClothingSlot*>(limb)) piece->set_preset_shift(own);
    }

    // Set before the early return, so _preset_offset_of follows the new preset even when no piece
    // has to move.
    _last_preset = idx;
    if (is_zero(offsets.garment) && is_zero(offsets.head)) return;
    for (const Json& item : get_array(record, "items")) {
        if (!item.is_object()) continue;
        const Vector2 d = preset_offset_for(item, offsets);
        const std::string uid = get_string(item, "unique_id");
        if (is_zero(d) || uid.empty()) continue;
        Node* found = find_child(uid);
        // Adds to the position the node has now; a second fit without placing the node anew would
        // move it by the offset again.
        if (Node2D* node = found ? found->as_node2d() : nullptr)
            node->set_position(node->position() + d);
    }
}

}  // namespace pt
