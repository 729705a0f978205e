/*
 * Keeps the record's linked_groups, an array of arrays of unique ids, and derives how linked cards
 * look. A group has no id of its own: its position picks its colour and its first member is the
 * primary. Removing a group therefore moves later groups down and can change their colours.
 * make_group takes its members out of older groups, so linking an id again moves it.
 */
#include "game/customiser/link_groups.hpp"

#include <algorithm>

#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "game/customiser/profile_codes.hpp"

namespace pt {

namespace {

bool holds(const Json& group, std::string_view uid) {
    if (!group.is_array()) return false;
    for (const Json& id : group)
        if (id.is_string() && id.get_ref<const std::string&>() == uid) return true;
    return false;
}

Json& groups_for_edit(Json& record) {
    Json& groups = record["linked_groups"];
    if (!groups.is_array()) groups = Json::array();
    return groups;
}

}  // namespace

Color LinkGroups::colour_at(std::size_t position) {
    return parse_colour(LINK_COLORS[position % LINK_COLORS.size()]).value_or(Color::white());
}

std::optional<std::size_t> LinkGroups::group_of(const Json& record, std::string_view uid) {
    const Json& groups = get_array(record, "linked_groups");
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (holds(groups[i], uid)) return i;
    return std::nullopt;
}

std::vector<std::string> LinkGroups::members_of(const Json& record, std::string_view uid) {
    std::vector<std::string> out;
    auto at = group_of(record, uid);
    if (!at) return out;
    for (const Json& id : get_array(record, "linked_groups")[*at])
        if (id.is_string()) out.push_back(id.get<std::string>());
    return out;
}

// Making {b, c} from [[a, b], [c, d, e]] drops the first group, which would keep only a, cuts the
// second to [d, e] and appends [b, c]. Fewer than two ids are refused before the record is
// touched.
bool LinkGroups::make_group(Json& record, const std::vector<std::string>& group) {
    if (group.size() < 2) return false;
    Json& groups = groups_for_edit(record);
    for (std::size_t g = groups.size(); g-- > 0;) {
        Json& existing = groups[g];
        if (!existing.is_array()) {
            groups.erase(g);
            continue;
        }
        Json kept = Json::array();
        for (const Json& id : existing)
            if (!id.is_string() ||
                std::find(group.begin(), group.end(), id.get<std::string>()) == group.end())
                kept.push_back(id);
        if (kept.size() < 2)
            groups.erase(g);
        else
            existing = std::move(kept);
    }
    Json made = Json::array();
    for (const auto& id : group) made.push_back(id);
    groups.push_back(std::move(made));
    return true;
}

bool LinkGroups::break_group_of(Json& record, std::string_view uid) {
    // Checked before groups_for_edit, which would add an empty linked_groups to a record without
    // one.
    if (!group_of(record, uid)) return false;
    Json& groups = groups_for_edit(record);
    for (std::size_t g = groups.size(); g-- > 0;)
        if (holds(groups[g], uid)) groups.erase(g);
    return true;
}

LinkGroups::CardLink LinkGroups::card_link(const Json& record, std::string_view uid) {
    CardLink out;
    auto at = group_of(record, uid);
    if (!at) return out;
    out.colour = colour_at(*at);
    const Json& group = get_array(record, "linked_groups")[*at];
    // The group is not empty here, since group_of found `uid` in it. In [a, b], a is the primary
    // and b is a child whose primary is a.
    const Json& first = group.front();
    const std::string primary = first.is_string() ? first.get<std::string>() : std::string();
    out.child = primary != uid;
    if (out.child) out.primary = primary;
    return out;
}

std::string LinkGroups::candidate_label(std::string_view uid) {
    std::string out(uid);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

std::vector<std::string> LinkGroups::preview_names(const std::vector<std::string>& names) {
    // Five names give the first two and "+3 more".
    if (names.size() <= 2) return names;
    return {names[0], names[1], "+" + std::to_string(names.size() - 2) + " more"};
}

// A name of length 4 asks for 64 + 54 = 118 before the clamp.
Vector2 LinkGroups::chip_size(std::string_view name) {
    const float width = 64.0f + 13.5f * float(ProfileText::length(name));
    return {std::clamp(width, CHIP_MIN_WIDTH, CHIP_MAX_WIDTH), CHIP_HEIGHT};
}

}  // namespace pt
