/*
 * Works out the front-to-back order of worn items from their JSON records and writes a chosen
 * order back as numbers. `LayerNumbers::eff` gives an item its number; the listing functions sort
 * by it, higher in front, and between equal numbers the later record is in front. The step
 * functions only rearrange lists of ids, so nothing is stored until `renumber_band` and `pin`
 * change the records handed to them. A group move builds on earlier results: `group_map` first,
 * then `group_tops` from that map, then `group_step` with both and the world order.
 */
#include "game/editors/layer_order.hpp"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "engine/core/node.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/saturate.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/record_rules.hpp"
#include "game/figure/studio_pose.hpp"

namespace pt {

namespace {

// Lets the loops below run over a value that is not an array as if it were empty. The fallback is
// static because a reference to it is returned.
const Json& items_list(const Json& items) {
    static const Json empty = Json::array();
    return items.is_array() ? items : empty;
}

// A sum can only overflow when both operands have the same sign, so the sign of `b` alone tells
// which limit to clamp to.
std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT64_MAX : INT64_MIN;
    return out;
}

// An overflowing product has two non-zero operands, so comparing their signs is enough to choose
// the limit.
std::int64_t saturating_mul(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
    return out;
}

// The name an imported piece was given, when the item wears one of them.
std::string imported_name(const Json& item, const Json& custom_assets) {
    const std::string prefix = get_string(item, "prefix");
    if (prefix.empty() || !in_custom_assets(prefix) || !custom_assets.is_array()) return {};
    for (const Json& entry : custom_assets) {
        if (entry.is_object() && get_string(entry, "prefix") == prefix)
            return get_string(entry, "name");
    }
    // An empty result tells `rows` to keep the numbered type name; a matching entry whose name is
    // empty ends the same way.
    return {};
}

// Every node below the root by name, the first met depth-first (parent before children), as
// a name lookup from the root finds it.
void index_nodes(const Node& node, std::unordered_map<std::string, const Node*>& out) {
    for (const auto& child : node.children()) {
        // A node on its way out is skipped with its whole subtree, so a replacement of the same
        // name further on can be found instead.
        if (child->is_queued_for_deletion()) continue;
        // `emplace` keeps the first node of a name, and doing it before the recursion puts a
        // parent ahead of its children.
        out.emplace(child->name(), child.get());
        index_nodes(*child, out);
    }
}

}  // namespace

int LayerNumbers::fallback_of(const Json& item) const {
    return template_level ? template_level(item) : 0;
}

// A custom number on the item wins outright. Otherwise the template level, or 0 without a
// `template_level` callback, goes through `render_z` together with the item's type, or is used as
// it is when that callback is unset.
int LayerNumbers::eff(const Json& item) const {
    if (!item.is_object()) return 0;
    if (std::optional<int> z = item_custom_z(item)) return *z;
    const int fallback = fallback_of(item);
    return render_z ? render_z(LayerOrder::type_of(item), fallback) : fallback;
}

bool LayerOrder::has_id(const Json& item) {
    if (!item.is_object()) return false;
    const Json* uid = find_member(item, "unique_id");
    return uid && uid->is_string() && !uid->get<std::string>().empty();
}

// `has_id` runs first because the lookup on a const item needs the key to exist and hold a string.
std::string LayerOrder::uid_of(const Json& item) {
    return has_id(item) ? item["unique_id"].get<std::string>() : std::string();
}

std::string LayerOrder::type_of(const Json& item) {
    return get_string(item, "base_type");
}

bool LayerOrder::is_limb_type(std::string_view type) {
    return std::find(StudioPose::LIMB_TYPES.begin(), StudioPose::LIMB_TYPES.end(), type) !=
           StudioPose::LIMB_TYPES.end();
}

// Finds the records that only stand for others: they have an id, name no manager themselves, and
// some other item names them in `managed_by`. If B is managed by A and A by nobody, A is hidden
// and B stays listed. An item that is itself managed stays visible even when others name it. Two
// passes are needed since an owner may come before or after its items.
std::set<std::string> LayerOrder::hidden_markers(const Json& items) {
    std::set<std::string> owners;
    for (const Json& item : items_list(items)) {
        const std::string owner = get_string(item, "managed_by");
        if (!owner.empty()) owners.insert(owner);
    }
    std::set<std::string> hidden;
    for (const Json& item : items_list(items)) {
        if (!has_id(item) || !get_string(item, "managed_by").empty()) continue;
        const std::string uid = uid_of(item);
        if (owners.contains(uid)) hidden.insert(uid);
    }
    return hidden;
}

std::vector<LayerRow> LayerOrder::rows(const Json& items, const std::vector<std::string>& only,
                                       const Json& custom_assets, const LayerNumbers& numbers,
                                       const std::map<std::string, int>* group_tops) {
    const std::set<std::string> hidden = hidden_markers(items);
    std::unordered_set<std::string> seen;
    std::map<std::string, int> per_type;
    std::vector<LayerRow> rows;
    int index = 0;
    for (const Json& item : items_list(items)) {
        // Counted before any filter, so `index` is the 1-based place in the full record list and
        // ties sort alike whichever types are shown.
        ++index;
        if (!has_id(item)) continue;
        const std::string uid = uid_of(item);
        const std::string type = type_of(item);
        if (hidden.contains(uid)) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), type) == only.end()) continue;
        if (!seen.insert(uid).second) continue;  // a repeated id keeps its first card
        LayerRow row{uid, type, {}, numbers.eff(item), index};
        // The count goes up even when an imported name then replaces this one: three items of type
        // `hat`, the second imported as Cap, show as hat (1), Cap, hat (3).
        row.name = type + " (" + std::to_string(++per_type[type]) + ")";
        if (std::string own = imported_name(item, custom_assets); !own.empty()) row.name = own;
        if (group_tops) {
            // A group head is listed at the highest number in its group, so its card sorts where
            // the group's frontmost member is drawn.
            if (auto top = group_tops->find(uid); top != group_tops->end()) row.z = top->second;
        }
        rows.push_back(std::move(row));
    }
    // With numbers 5, 7, 5 at indexes 1, 2, 3 the rows come out as indexes 2, 3, 1.
    std::stable_sort(rows.begin(), rows.end(), [](const LayerRow& a, const LayerRow& b) {
        return a.z != b.z ? a.z > b.z : a.index > b.index;
    });
    return rows;
}

// Covers every visible item with an id, with no type filter and no group tops. The sort rule has
// to stay the same as in `rows`, or the cards and the order that the moves start from would
// disagree on ties.
std::vector<std::string> LayerOrder::world_order(const Json& items, const LayerNumbers& numbers) {
    const std::set<std::string> hidden = hidden_markers(items);
    struct Entry {
        std::string uid;
        int z;
        int index;
    };
    std::vector<Entry> entries;
    std::unordered_set<std::string> seen;
    int index = 0;
    for (const Json& item : items_list(items)) {
        ++index;
        if (!has_id(item)) continue;
        std::string uid = uid_of(item);
        if (hidden.contains(uid) || !seen.insert(uid).second) continue;
        entries.push_back({std::move(uid), numbers.eff(item), index});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.z != b.z ? a.z > b.z : a.index > b.index;
    });
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (Entry& e : entries) out.push_back(std::move(e.uid));
    return out;
}

// Maps item ids to the id of their group's head; a head maps to itself. Without a figure only the
// heads are known. Items that hang below no head get no entry, and callers must treat a missing
// entry as ungrouped.
GroupMap LayerOrder::group_map(const Json& items, const Node* figure) {
    const std::set<std::string> hidden = hidden_markers(items);
    GroupMap groups;
    for (const Json& item : items_list(items)) {
        if (!has_id(item) || !is_limb_type(type_of(item))) continue;
        const std::string uid = uid_of(item);
        // All limb items are entered before the walk below, so a head is found wherever its record
        // stands, and a limb hanging under another limb keeps its own group.
        if (!hidden.contains(uid)) groups.emplace(uid, uid);
    }
    if (!figure) return groups;
    std::unordered_map<std::string, const Node*> nodes;
    index_nodes(*figure, nodes);
    for (const Json& item : items_list(items)) {
        if (!has_id(item)) continue;
        const std::string uid = uid_of(item);
        if (hidden.contains(uid) || groups.contains(uid)) continue;
        auto found = nodes.find(uid);
        if (found == nodes.end()) continue;
        // Climbs from the item's node towards the figure root and stops at the nearest head, so
        // the innermost limb wins.
        for (const Node* up = found->second->parent(); up && up != figure; up = up->parent()) {
            const std::string& name = up->name();
            auto head = groups.find(name);
            // An ancestor may be a mere member, already mapped to some other id. Only an entry
            // that maps to itself is a head; for the rest the climb goes on to the head above.
            if (head != groups.end() && head->second == name) {
                groups.emplace(uid, name);
                break;
            }
            // A node named by the bare limb type stands for the item with the suffix `_1`: under a
            // node named T, the item joins the head T_1 if that one exists.
            if (is_limb_type(name)) {
                auto first = groups.find(name + "_1");
                if (first != groups.end() && first->second == first->first) {
                    groups.emplace(uid, first->first);
                    break;
                }
            }
        }
    }
    return groups;
}

// Gives each head the highest number among its group's members: 3, 9 and 4 give 9. Ungrouped items
// are left out, and a repeated id counts only with its first record, as in the listings.
std::map<std::string, int> LayerOrder::group_tops(const Json& items, const GroupMap& groups,
                                                  const LayerNumbers& numbers) {
    std::map<std::string, int> tops;
    std::unordered_set<std::string> seen;
    for (const Json& item : items_list(items)) {
        if (!has_id(item)) continue;
        const std::string uid = uid_of(item);
        if (!seen.insert(uid).second) continue;
        auto group = groups.find(uid);
        if (group == groups.end()) continue;
        const int z = numbers.eff(item);
        auto [at, fresh] = tops.emplace(group->second, z);
        if (!fresh) at->second = std::max(at->second, z);
    }
    return tops;
}

// Moves each selected id one place, to the front for a negative `dir` and to the back otherwise.
// An id at the end, or stopped by selected ones already there, stays put, so selected ids never
// overtake each other.
std::vector<std::string> LayerOrder::flat_step(const std::vector<std::string>& order,
                                               const std::set<std::string>& selected, int dir) {
    std::vector<std::string> out = order;
    const std::size_t n = out.size();
    if (n < 2) return out;
    auto sel = [&](std::size_t i) { return selected.contains(out[i]); };
    if (dir < 0) {
        // Scanning from the front lets neighbours move together: with B and C selected in A B C D,
        // B passes A, then C passes A, giving B C A D. The opposite scan would let C stay stuck
        // behind B.
        for (std::size_t i = 1; i < n; ++i)
            if (sel(i) && !sel(i - 1)) std::swap(out[i], out[i - 1]);
    } else {
        // The mirror case starts at the second to last slot and runs forward: A B C D with B and C
        // selected becomes A D B C.
        for (std::size_t i = n - 1; i-- > 0;)
            if (sel(i) && !sel(i + 1)) std::swap(out[i], out[i + 1]);
    }
    return out;
}

std::vector<std::string> LayerOrder::flat_to_end(const std::vector<std::string>& order,
                                                 const std::set<std::string>& selected,
                                                 bool front) {
    std::vector<std::string> out = order;
    // Comparing with `front` turns the test round, so the selected ids come first or last. Both
    // parts keep their order: with B and D selected in A B C D, the front gives B D A C and the
    // back A C B D.
    std::stable_partition(out.begin(), out.end(),
                          [&](const std::string& uid) { return selected.contains(uid) == front; });
    return out;
}

// Moves whole groups. The members of all moved heads are gathered into one block, taken out of the
// world order and put back at a new place among what remains. `moving` reports the block's ids,
// and `changed` is false when the order ends up as it was, also when `heads` is empty.
LayerOrder::GroupStep LayerOrder::group_step(const std::vector<std::string>& world,
                                             const GroupMap& groups,
                                             const std::map<std::string, int>& tops,
                                             const std::vector<std::string>& heads, int dir,
                                             bool to_end) {
    GroupStep step;
    step.order = world;
    if (heads.empty()) return step;
    auto group_of = [&](const std::string& uid) -> const std::string* {
        auto g = groups.find(uid);
        return g == groups.end() ? nullptr : &g->second;
    };
    const std::set<std::string> moved_heads(heads.begin(), heads.end());

    // Each moved head's members in world order, and the heads by their group's first showing.
    std::map<std::string, std::vector<std::string>> members;
    // Follows the world order rather than that of `heads`, so the selection's own order does not
    // affect how moved groups are stacked.
    std::vector<std::string> head_order;
    for (const std::string& uid : world) {
        const std::string* g = group_of(uid);
        if (!g || !moved_heads.contains(*g)) continue;
        auto [at, fresh] = members.try_emplace(*g);
        if (fresh) head_order.push_back(*g);
        at->second.push_back(uid);
    }
    // A head without members in the world order moves as a block of itself alone, behind the
    // grouped ones.
    for (const std::string& head : heads) {
        if (members.contains(head)) continue;
        members[head] = {head};
        head_order.push_back(head);
    }
    std::vector<std::string> block;
    for (const std::string& head : head_order) {
        for (const std::string& uid : members[head]) {
            if (step.moving.insert(uid).second) block.push_back(uid);
        }
    }
    std::vector<std::string> remainder;
    for (const std::string& uid : world)
        if (!step.moving.contains(uid)) remainder.push_back(uid);

    // `k` counts places in `remainder`, not in the world order: with p q r left and block x, place
    // 1 gives p x q r. It is clamped to the length, so a large `k` means the back.
    auto place = [&](std::size_t k) {
        std::vector<std::string> out(remainder.begin(),
                                     remainder.begin() + std::min(k, remainder.size()));
        out.insert(out.end(), block.begin(), block.end());
        out.insert(out.end(), remainder.begin() + std::min(k, remainder.size()), remainder.end());
        return out;
    };
    // Finds the first or the last remaining member of a group, since going in front of a group
    // means passing its first member and going behind it means passing its last.
    auto position_in_remainder = [&](const std::string& group,
                                     bool last) -> std::optional<std::size_t> {
        std::optional<std::size_t> at;
        for (std::size_t i = 0; i < remainder.size(); ++i) {
            const std::string* g = group_of(remainder[i]);
            if (!g || *g != group) continue;
            at = i;
            if (!last) break;
        }
        return at;
    };

    if (to_end) {
        step.order = place(dir < 0 ? 0 : remainder.size());
    } else {
        // The distinct groups of the world order, frontmost group top first.
        std::vector<std::string> met;
        for (const std::string& uid : world) {
            const std::string* g = group_of(uid);
            if (g && std::find(met.begin(), met.end(), *g) == met.end()) met.push_back(*g);
        }
        auto top_of = [&](const std::string& g) {
            auto t = tops.find(g);
            return t == tops.end() ? INT_MIN : t->second;
        };
        // A group without a top counts as `INT_MIN` and goes last; equal tops keep the order in
        // which the groups were met.
        std::stable_sort(met.begin(), met.end(), [&](const std::string& a, const std::string& b) {
            return top_of(a) > top_of(b);
        });
        std::optional<std::vector<std::string>> accepted;
        if (dir < 0) {
            std::size_t first_sel = met.size();
            for (std::size_t i = 0; i < met.size(); ++i)
                if (moved_heads.contains(met[i])) {
                    first_sel = i;
                    break;
                }
            // Tries the unmoved groups in front of the frontmost moved one, nearest first, and
            // takes the first place that changes the order. With a1 b1 a2 c1 and tops a 9, b 7, c
            // 3, moving c finds b at place 1 of a1 b1 a2 and gives a1 c1 b1 a2.
            for (std::size_t i = first_sel; i-- > 0 && !accepted;) {
                if (moved_heads.contains(met[i])) continue;
                const auto at = position_in_remainder(met[i], false);
                std::vector<std::string> result = place(at ? *at : remainder.size());
                if (result != world) accepted = std::move(result);
            }
            // With no group left to pass, the block goes to the very front. This still closes
            // gaps: moving a and c in a1 b1 c1 gives a1 c1 b1.
            step.order = accepted ? std::move(*accepted) : place(0);
        } else {
            std::optional<std::size_t> last_sel;
            for (std::size_t i = 0; i < met.size(); ++i)
                if (moved_heads.contains(met[i])) last_sel = i;
            // Starts behind the rearmost moved group. Moving a in a1 b1 c1 finds b last at place 0
            // of b1 c1, so the block goes to place 1: b1 a1 c1. Without a moved group in `met` the
            // loop is skipped and the block goes to the back.
            for (std::size_t i = last_sel ? *last_sel + 1 : met.size(); i < met.size() && !accepted;
                 ++i) {
                if (moved_heads.contains(met[i])) continue;
                const auto at = position_in_remainder(met[i], true);
                std::vector<std::string> result = place(at ? *at + 1 : 0);
                if (result != world) accepted = std::move(result);
            }
            step.order = accepted ? std::move(*accepted) : place(remainder.size());
        }
    }
    step.changed = step.order != world;
    return step;
}

// Writes `custom_z` so that the first id gets the highest number: three ids with base 100 and step
// 10 get 130, 120 and 110. The step must be positive for the front to stay in front. Records whose
// id is not in `order` keep their number.
void LayerOrder::renumber_band(Json& items, const std::vector<std::string>& order,
                               std::int64_t base, std::int64_t step) {
    if (!items.is_array()) return;
    std::unordered_map<std::string, int> number;
    const auto n = static_cast<std::int64_t>(order.size());
    for (std::int64_t i = 0; i < n; ++i) {
        // Clamped at each stage, because a number that wrapped round would throw a front item
        // behind all others.
        const std::int64_t z = saturating_add(base, saturating_mul(step, n - i));
        number.emplace(order[static_cast<std::size_t>(i)], saturate_int<int>(z));
    }
    for (Json& item : items) {
        if (!has_id(item)) continue;
        // Every record with a listed id is written, so repeated ids end up with the same number.
        if (auto at = number.find(uid_of(item)); at != number.end()) item["custom_z"] = at->second;
    }
}

void LayerOrder::pin(Json& items, const std::set<std::string>& uids) {
    if (!items.is_array()) return;
    for (Json& item : items) {
        if (!has_id(item) || !uids.contains(uid_of(item))) continue;
        item["z_pinned"] = true;
        item.erase("z_prepose");
    }
}

// Re-sorts the cards by the numbers in `z`, highest first. Ties keep the present card order and
// ids without a number go to the back. `moved`, if given, is added to and not cleared first.
std::vector<std::string> LayerOrder::reconcile(const std::vector<std::string>& cards,
                                               const std::unordered_map<std::string, int>& z,
                                               std::set<std::string>* moved) {
    std::vector<std::string> out = cards;
    auto number = [&](const std::string& uid) {
        auto at = z.find(uid);
        return at == z.end() ? INT_MIN : at->second;
    };
    std::stable_sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
        return number(a) > number(b);
    });
    if (moved) {
        // Compares slot by slot: A B C with numbers 3, 5, 1 becomes B A C, so A and B are reported
        // and C is not.
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] != cards[i]) moved->insert(out[i]);
    }
    return out;
}

std::unordered_map<std::string, int> LayerOrder::numbers_of(
    const Json& items, const LayerNumbers& numbers, const std::map<std::string, int>* group_tops) {
    std::unordered_map<std::string, int> out;
    for (const Json& item : items_list(items)) {
        if (has_id(item)) out.emplace(uid_of(item), numbers.eff(item));
    }
    if (group_tops) {
        // Replaces the head's own number with the group's top, as `rows` does, so `reconcile`
        // compares cards by the number they were listed with.
        for (const auto& [head, top] : *group_tops) out[head] = top;
    }
    return out;
}

}  // namespace pt
