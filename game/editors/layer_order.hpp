#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/json.hpp"

namespace pt {

class Node;

// How the layer menu numbers an item: its `custom_z`, else the render-order table's number
// for its type with the template's draw level as the fallback, the one number the figure
// stamps. Every step of the menu (rows, world order, group tops, reconciling, re-seating) uses
// this same number, so a card never jumps between opening and moving.
struct LayerNumbers {
    // The table's number of a type, or the fallback; null: always the fallback.
    std::function<int(std::string_view type, int fallback)> render_z;
    // The draw level of the item's template on the figure; null: 0.
    std::function<int(const Json& item)> template_level;

    int fallback_of(const Json& item) const;
    int eff(const Json& item) const;
};

// One listed row: an item of the record as a card shows it.
struct LayerRow {
    std::string uid;
    std::string type;
    std::string name;
    int z = 0;
    int index = 0;  // place in the record's items, from 1; the tie-break
};

// The head of each limb group, by member unique id (a head maps to itself).
using GroupMap = std::unordered_map<std::string, std::string>;

// The plain side of the layer menu: which items it lists, in what order, and how a move
// reorders and renumbers them. Nothing here touches a node but `group_map`, which only reads
// the figure's tree.
class LayerOrder {
public:
    // Items with an object shape and a text `unique_id` that is not empty; only those are
    // listed, moved or renumbered.
    static bool has_id(const Json& item);
    static std::string uid_of(const Json& item);
    static std::string type_of(const Json& item);
    static bool is_limb_type(std::string_view type);

    // Garment markers that have generated pieces: never listed, moved or renumbered.
    static std::set<std::string> hidden_markers(const Json& items);

    // The menu's rows, front first: highest number first, the later item on a tie. `only`
    // filters by type when not empty; `group_tops` (group mode) replaces a head's number.
    // `custom_assets` names imported pieces by their prefix.
    static std::vector<LayerRow> rows(const Json& items, const std::vector<std::string>& only,
                                      const Json& custom_assets, const LayerNumbers& numbers,
                                      const std::map<std::string, int>* group_tops = nullptr);

    // Every id but the hidden markers', front first, the later item first on a tie.
    static std::vector<std::string> world_order(const Json& items, const LayerNumbers& numbers);

    // Limb groups, read from the figure's node tree below `figure` (null gives heads only).
    static GroupMap group_map(const Json& items, const Node* figure);
    // Each head's highest member number.
    static std::map<std::string, int> group_tops(const Json& items, const GroupMap& groups,
                                                 const LayerNumbers& numbers);

    // ---- flat moves: the new card order, front first ----
    // One place toward the front (dir -1) or the back (+1); a block at its end stays.
    static std::vector<std::string> flat_step(const std::vector<std::string>& order,
                                              const std::set<std::string>& selected, int dir);
    static std::vector<std::string> flat_to_end(const std::vector<std::string>& order,
                                                const std::set<std::string>& selected, bool front);

    // ---- group moves ----
    struct GroupStep {
        std::vector<std::string> order;  // the new world order
        std::set<std::string> moving;    // the members of the moved groups
        bool changed = false;
    };
    static GroupStep group_step(const std::vector<std::string>& world, const GroupMap& groups,
                                const std::map<std::string, int>& tops,
                                const std::vector<std::string>& heads, int dir, bool to_end);
    // Numbers every listed item on the band: position i of n (0 the front) gets
    // base + step x (n - i), worked out in 64 bits and saturated to the layer range.
    static void renumber_band(Json& items, const std::vector<std::string>& order, std::int64_t base,
                              std::int64_t step);
    // The moved items are pinned where the player put them and forget any pre-pose number.
    static void pin(Json& items, const std::set<std::string>& uids);

    // The cards sorted by number, highest first, ties keeping their place. `moved` gets the
    // ids whose place changed.
    static std::vector<std::string> reconcile(const std::vector<std::string>& cards,
                                              const std::unordered_map<std::string, int>& z,
                                              std::set<std::string>* moved = nullptr);
    // The number each listed item has now; in group mode a head takes its group top.
    static std::unordered_map<std::string, int> numbers_of(
        const Json& items, const LayerNumbers& numbers,
        const std::map<std::string, int>* group_tops = nullptr);
};

}  // namespace pt
