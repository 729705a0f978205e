/*
 * Keeps the links of a character record pointing at items that exist, and copies colours and
 * placement between linked items. A group is an array of item ids; a clip is stored under an item
 * id and names one target id or an array of them. Groups are repaired in a filtered copy that is
 * written back whole, while clips are edited in place. The class holds no state, so everything a
 * call knows comes from the record it is given.
 */
#include "game/character/linked_items.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/record_rules.hpp"
#include "game/character/rule_text.hpp"

#include <array>
#include <set>
#include <string>

namespace pt {

namespace {

// skew_v, flip_h and flip_v are not in this list, so the transform copy leaves them as each linked
// item has them.
constexpr std::array<const char*, 6> TRANSFORM_KEYS = {"pos_x",   "pos_y", "scale_x",
                                                       "scale_y", "rot",   "skew"};

// An item without a unique_id is passed over, so it cannot make any reference count as live.
std::set<std::string> live_ids(const Json& data) {
    std::set<std::string> ids;
    const Json* items = find_member(data, "items");
    if (!items || !items->is_array()) return ids;
    for (const Json& item : *items) {
        if (item.is_object() && item.contains("unique_id"))
            ids.insert(member_text(item, "unique_id"));
    }
    return ids;
}

// The groups that are lists; any other shape of `linked_groups` or of a group cannot be read
// and is dropped.
Json readable_groups(const Json& data) {
    Json groups = Json::array();
    const Json* stored = find_member(data, "linked_groups");
    if (!stored || !stored->is_array()) return groups;
    for (const Json& group : *stored) {
        if (group.is_array()) groups.push_back(group);
    }
    return groups;
}

void drop_small_groups(Json& groups) {
    // Walks backwards because erasing shifts the later groups down, which would make a forward
    // loop skip one.
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (groups[i].size() < 2) groups.erase(i);
    }
}

// One missing target is enough to condemn a whole array. A value that is neither text nor an array
// names no id and passes.
bool holds_dead_id(const Json& value, const std::set<std::string>& live) {
    if (value.is_string()) return !live.contains(value.get<std::string>());
    if (value.is_array()) {
        for (const Json& target : value) {
            if (!live.contains(json_text(target))) return true;
        }
    }
    return false;
}

}  // namespace

void LinkedItems::validate_links(Json& data) {
    if (!data.is_object() || data.empty()) return;
    const std::set<std::string> live = live_ids(data);
    int dropped = 0;

    Json groups = readable_groups(data);
    for (std::size_t g = groups.size(); g-- > 0;) {
        Json& group = groups[g];
        for (std::size_t m = group.size(); m-- > 0;) {
            if (!live.contains(json_text(group[m]))) {
                group.erase(m);
                ++dropped;
            }
        }
        // Groups that became too small must go before repeats are searched for. With x missing,
        // [a, x] would otherwise claim a, the later group [a, b] would lose it, and both groups
        // would be dropped.
        if (group.size() < 2) groups.erase(g);
    }
    // An id may belong to one group only, and the first group holding it keeps it: [a, b] and [b,
    // c] leave c alone in the second, which is then dropped. Inside a group the last copy stays,
    // so [a, b, a] becomes [b, a].
    std::set<std::string> met;
    for (Json& group : groups) {
        for (std::size_t m = group.size(); m-- > 0;) {
            if (!met.insert(json_text(group[m])).second) group.erase(m);
        }
    }
    drop_small_groups(groups);
    data["linked_groups"] = std::move(groups);

    Json* clips = find_member(data, "clips");
    if (clips && clips->is_object()) {
        for (auto it = clips->begin(); it != clips->end();) {
            // A clip goes if either its own item or any of its targets is missing.
            if (!live.contains(it.key()) || holds_dead_id(it.value(), live)) {
                it = clips->erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    }
    // Counts missing group members and removed clips, but not repeats or live ids lost with a
    // group that became too small.
    if (dropped > 0) Log::warningf("Dropped %d link references to missing assets", dropped);
}

void LinkedItems::prune_item_links(std::string_view unique_id, Json& data) {
    if (!data.is_object()) return;
    Json groups = readable_groups(data);
    for (std::size_t g = groups.size(); g-- > 0;) {
        Json& group = groups[g];
        for (std::size_t m = 0; m < group.size(); ++m) {
            if (json_text(group[m]) == unique_id) {
                group.erase(m);
                // One removal per group is enough once validate_links has taken out repeats.
                break;
            }
        }
        if (group.size() < 2) groups.erase(g);
    }
    data["linked_groups"] = std::move(groups);

    Json* clips = find_member(data, "clips");
    if (!clips || !clips->is_object()) return;
    clips->erase(std::string(unique_id));
    for (auto it = clips->begin(); it != clips->end();) {
        Json& target = it.value();
        bool drop = target.is_string() && target.get_ref<const std::string&>() == unique_id;
        // Unlike validate_links, this takes only the one id out of a target array, and the clip
        // stays as long as another target is left.
        if (target.is_array()) {
            for (std::size_t m = 0; m < target.size(); ++m) {
                if (json_text(target[m]) == unique_id) {
                    target.erase(m);
                    break;
                }
            }
            drop = target.empty();
        }
        it = drop ? clips->erase(it) : std::next(it);
    }
}

// If `final` is not an array nothing counts as kept, and the links of every item in `before` are
// removed.
void LinkedItems::_prune_dropped_links(Json& data, const Json& before, const Json& final) {
    std::set<std::string> kept;
    if (final.is_array()) {
        for (const Json& item : final) {
            if (item.is_object()) kept.insert(member_text(item, "unique_id"));
        }
    }
    if (!before.is_array()) return;
    for (const Json& item : before) {
        if (!item.is_object()) continue;
        const std::string id = member_text(item, "unique_id");
        if (!kept.contains(id)) prune_item_links(id, data);
    }
}

bool LinkedItems::sync_linked_items(Json& record, std::string_view source_uid,
                                    const Json& dict_data, LinkSyncMode mode) {
    const Json* stored = find_member(record, "linked_groups");
    if (!stored || !stored->is_array()) return false;
    std::set<std::string> members;
    for (const Json& group : *stored) {
        if (!group.is_array()) continue;
        bool holds = false;
        for (const Json& member : group) holds = holds || json_text(member) == source_uid;
        if (!holds) continue;
        for (const Json& member : group) members.insert(json_text(member));
        break;
    }
    if (members.empty()) return false;

    Json* items = find_member(record, "items");
    // The result tells whether the source is linked, not whether anything was copied, so it is
    // true here as well.
    if (!items || !items->is_array() || !dict_data.is_object()) return true;
    auto copy_keys = [&](Json& item, const auto& keys) {
        for (std::string_view key : keys) {
            // Keys missing from dict_data leave the linked item's own value alone, so a caller can
            // pass just what changed.
            if (const Json* value = find_member(dict_data, key)) item[std::string(key)] = *value;
        }
    };
    for (Json& item : *items) {
        if (!item.is_object() || !item.contains("unique_id")) continue;
        const std::string id = member_text(item, "unique_id");
        // The source item is skipped; the caller has to store the new values in it.
        if (id == source_uid || !members.contains(id)) continue;
        if (mode != LinkSyncMode::Transforms) copy_keys(item, ITEM_COLOUR_KEYS);
        if (mode != LinkSyncMode::Colors) copy_keys(item, TRANSFORM_KEYS);
    }
    return true;
}

}  // namespace pt
