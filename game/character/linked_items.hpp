#pragma once

#include "engine/resources/json.hpp"

#include <string_view>

namespace pt {

// Which keys sync_linked_items copies to the other members of a linked group.
enum class LinkSyncMode { Colors, Transforms, All };

// The rules of `linked_groups` and `clips`: repairs that keep them naming live items, and the
// copying of colours and placement between linked items.
class LinkedItems {
public:
    // Drops references to missing items, repeated members and groups of fewer than two, and
    // clips naming missing items; warns with the count of missing references.
    static void validate_links(Json& data);
    // Removes one id from every group and from `clips`.
    static void prune_item_links(std::string_view unique_id, Json& data);
    // prune_item_links for every id of `before` that `final` no longer holds.
    static void _prune_dropped_links(Json& data, const Json& before, const Json& final);

    // Copies the mode's keys of `dict_data` to the other members of the first group holding
    // `source_uid` in `record`. False when no group holds it.
    static bool sync_linked_items(Json& record, std::string_view source_uid, const Json& dict_data,
                                  LinkSyncMode mode = LinkSyncMode::All);
};

}  // namespace pt
