/*
 * Keeps the art pieces of worn pants, sleeves, gloves and socks in step with the garment items
 * ("markers") that own them, and lifts garments above the limbs they cover. A family sync edits
 * the record's item list in place: it drops pieces whose owner is gone, collects the markers, then
 * works out a layer number and an art prefix for each owned piece before creating, updating or
 * removing it. The four families share this path, and one constant rule set per family selects the
 * differences. Items are only marked or appended during a sync, so stored positions hold until the
 * final compaction. The garment floors are a separate step that changes layer numbers alone.
 */
#include "game/character/garments.hpp"

#include "engine/resources/json_value.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/character/record_rules.hpp"
#include "game/character/rule_text.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <set>
#include <vector>

namespace pt {

namespace {

// HeadFirst takes the head type in one pass and the other marker types in a second, so the head
// has first claim on an unowned piece whose id would fit both. ListOrder follows the item list.
enum class MarkerOrder { HeadFirst, ListOrder };

struct FamilyRules {
    std::string_view head;  // "" where every marker type is its own head
    std::span<const std::string_view> markers;
    std::span<const GarmentOwnership> ownership;
    // Doubles as the list of piece types the family has: a type without a row here is neither
    // cleaned up as an orphan nor reported by is_piece_type.
    std::span<const PieceSuffix> suffixes;
    // Layers added to the marker's base number; a type without a row gets 0.
    std::span<const PieceOffset> offsets;
    MarkerOrder order;
    bool base_above_torso;  // else at least 1
    bool adopt_only;        // an unowned piece without `managed_by` only joins in its first pass
    // Turns on the depth ranking and the seats behind the torso.
    bool sleeves;
    // Turns on the hand type lookup, the choice between front and back art, and the placement
    // reset when that art changes.
    bool gloves;
};

// The values are positional: the four flags at the end are base_above_torso, adopt_only, sleeves
// and gloves, so a new field must be added to all four sets in the same place.
constexpr FamilyRules PANTS = {"Pants",
                               PANTS_COMPOSITE_TYPES,
                               PANTS_OWNERSHIP,
                               PANTS_PIECE_SUFFIX,
                               PANTS_PIECE_OFFSET,
                               MarkerOrder::HeadFirst,
                               true,
                               true,
                               false,
                               false};
constexpr FamilyRules SLEEVES = {"Sleeves",
                                 SLEEVES_COMPOSITE_TYPES,
                                 SLEEVES_OWNERSHIP,
                                 SLEEVES_PIECE_SUFFIX,
                                 SLEEVES_PIECE_OFFSET,
                                 MarkerOrder::HeadFirst,
                                 false,
                                 false,
                                 true,
                                 false};
// With an empty head each marker type counts as its own head, so piece ids carry no initials.
constexpr FamilyRules SOCKS = {"",
                               SOCKS_COMPOSITE_TYPES,
                               SOCKS_OWNERSHIP,
                               SOCKS_PIECE_SUFFIX,
                               SOCKS_PIECE_OFFSET,
                               MarkerOrder::ListOrder,
                               false,
                               false,
                               false,
                               false};
constexpr FamilyRules GLOVES = {"",
                                GLOVES_COMPOSITE_TYPES,
                                GLOVES_OWNERSHIP,
                                GLOVES_PIECE_SUFFIX,
                                GLOVES_PIECE_OFFSET,
                                MarkerOrder::ListOrder,
                                false,
                                true,
                                false,
                                true};

// Layer numbers read from files may sit at the ends of int's range; sums never overflow.
int clamp_z(long long z) {
    // Callers must widen before they add, as in `torso_z + 1LL`; INT_MAX + 1LL then comes back as
    // INT_MAX, while a plain int sum would overflow before it got here.
    return static_cast<int>(std::clamp<long long>(z, INT_MIN, INT_MAX));
}

template <typename Range>
bool contains(const Range& range, std::string_view value) {
    return std::find(range.begin(), range.end(), value) != range.end();
}

// Returns a copy of the first matching row's value. A missing key gives a value-initialised one: 0
// for offsets, an empty view or span for the other tables, which callers test with empty().
template <typename Table>
auto lookup(const Table& table, std::string_view key) -> decltype(table[0].second) {
    for (const auto& row : table) {
        if (row.first == key) return row.second;
    }
    return decltype(table[0].second){};
}

bool family_owns_piece(const FamilyRules& family, std::string_view type) {
    for (const auto& row : family.suffixes) {
        if (row.first == type) return true;
    }
    return false;
}

// First letter of each space-separated word, ASCII capitals lowered: "Glove Right" gives "gr".
std::string initials_of(std::string_view type) {
    std::string initials;
    bool word_start = true;
    for (char c : type) {
        if (c == ' ') {
            word_start = true;
        } else if (word_start) {
            initials += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            word_start = false;
        }
    }
    return initials;
}

// Empty means unowned, which lets seat_piece adopt the item by its id and keeps remove_orphans
// from touching it.
std::string owner_of(const Json& item) {
    return item_is_managed(item) ? member_text(item, "managed_by") : std::string();
}

// The list as a sync walks it: removed entries are only marked, so positions stay put until
// the list is compacted at the end.
class PieceList {
public:
    explicit PieceList(Json& items) : _items(items), _alive(items.size(), true) {}

    std::size_t size() const { return _items.size(); }
    // Entries that are not objects fail this test and are passed over by the sync, yet they stay
    // alive, so compact() keeps them.
    bool live_item(std::size_t i) const { return _alive[i] && _items[i].is_object(); }
    // The reference lasts until the next append(), which may move the whole array.
    Json& operator[](std::size_t i) { return _items[i]; }
    // Still shows entries marked as removed, since marking does not touch the array.
    const Json& all() const { return _items; }
    void remove(std::size_t i) { _alive[i] = false; }
    // Both arrays must grow together. New entries land behind the existing ones, so the index held
    // by a MarkerContext stays right.
    void append(Json item) {
        _items.push_back(std::move(item));
        _alive.push_back(true);
    }
    // Must come last in a sync: it shifts positions, and without it the removed entries would stay
    // in the record.
    void compact() {
        Json kept = Json::array();
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (_alive[i]) kept.push_back(std::move(_items[i]));
        }
        _items = std::move(kept);
    }

private:
    Json& _items;
    std::vector<bool> _alive;
};

// A snapshot of one marker, with its texts copied because appending a piece can move the items.
// `index` is valid until the list is compacted.
struct MarkerContext {
    std::size_t index;
    std::string uid;
    std::string type;
    std::string prefix;
    std::string inst;
    int hand_type = 0;
    int depth = 0;  // sleeves: distance from the highest "Sleeves" marker
};

// Builds an owned piece at neutral placement; colours and pattern are left to the caller.
Json new_piece(const MarkerContext& marker, std::string_view piece_type, const std::string& uid,
               const std::string& prefix, int z) {
    Json piece = Json::object();
    piece["unique_id"] = uid;
    piece["base_type"] = piece_type;
    piece["prefix"] = prefix;
    piece["managed_by"] = marker.uid;
    piece["pos_x"] = 0.0;
    piece["pos_y"] = 0.0;
    piece["scale_x"] = 1.0;
    piece["scale_y"] = 1.0;
    piece["rot"] = 0.0;
    set_custom_z(piece, z);
    return piece;
}

void copy_colours(Json& piece, const Json& marker) {
    for (std::string_view key : ITEM_COLOUR_KEYS) {
        piece[std::string(key)] = item_colour(marker, key);
    }
}

// Also drops the pin, so the piece takes `z` now and follows its marker again in later syncs.
void reset_placement(Json& piece, int z) {
    piece["pos_x"] = 0.0;
    piece["pos_y"] = 0.0;
    piece["rot"] = 0.0;
    piece["scale_x"] = 1.0;
    piece["scale_y"] = 1.0;
    piece["skew"] = 0.0;
    piece.erase("z_pinned");
    set_custom_z(piece, z);
}

// The first item in list order decides; without one the result is 0, so a record with no torso is
// treated as having it on layer 0.
int first_z_of_type(const Json& items, std::string_view type, const RecordRuleHooks& hooks) {
    for (const Json& item : items) {
        if (item.is_object() && item_base_type(item) == type) return hooks.z_of(item);
    }
    return 0;
}

// Sleeves markers ranked by layer number before anything moves: depth 0 is the highest.
void rank_sleeves(PieceList& list, std::vector<MarkerContext>& markers,
                  const RecordRuleHooks& hooks, int& count) {
    std::vector<std::pair<int, std::size_t>> ranking;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list.live_item(i) && item_base_type(list[i]) == "Sleeves") {
            ranking.emplace_back(hooks.z_of(list[i]), i);
        }
    }
    // Being stable, the sort lets the later of two equal markers count as higher. Numbers 4, 9, 4
    // in list order get depths 2, 0, 1.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    count = static_cast<int>(ranking.size());
    // Markers of the family's other types find no rank and keep depth 0.
    for (MarkerContext& marker : markers) {
        for (std::size_t rank = 0; rank < ranking.size(); ++rank) {
            if (ranking[rank].second == marker.index) {
                marker.depth = count - 1 - static_cast<int>(rank);
            }
        }
    }
}

std::vector<MarkerContext> markers_in_order(PieceList& list, const FamilyRules& family,
                                            const Json& data) {
    std::vector<MarkerContext> markers;
    auto take = [&](bool head_pass) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list.live_item(i)) continue;
            const std::string type = item_base_type(list[i]);
            if (!contains(family.markers, type)) continue;
            if (family.order == MarkerOrder::HeadFirst && (type == family.head) != head_pass) {
                continue;
            }
            MarkerContext marker;
            marker.index = i;
            marker.uid = member_text(list[i], "unique_id");
            marker.type = type;
            marker.prefix = item_prefix(list[i]);
            marker.inst = instance_text(marker.uid);
            if (family.gloves) marker.hand_type = Garments::equipped_hand_type(data, type);
            markers.push_back(std::move(marker));
        }
    };
    // With ListOrder the flag is ignored and this single pass takes every marker; a second one
    // would list them all twice.
    take(true);
    if (family.order == MarkerOrder::HeadFirst) take(false);
    return markers;
}

// Removes owned pieces whose owner is not a marker of this family in the list. Unowned pieces
// stay, since seat_piece may still adopt them.
void remove_orphans(PieceList& list, const FamilyRules& family) {
    std::set<std::string> owners;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list.live_item(i) && contains(family.markers, item_base_type(list[i]))) {
            owners.insert(member_text(list[i], "unique_id"));
        }
    }
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list.live_item(i) || !family_owns_piece(family, item_base_type(list[i]))) continue;
        const std::string owner = owner_of(list[i]);
        if (!owner.empty() && !owners.contains(owner)) list.remove(i);
    }
}

// Where and how one piece should sit, worked out by sync_marker before the list is searched for
// it.
struct PieceSeat {
    std::string type;
    std::string uid;
    // The id without marker initials. For the head type it equals `uid`; for the others it lets an
    // unowned piece stored under the plain id be found and renamed.
    std::string legacy_uid;
    std::string prefix;
    std::string side_prefix;  // gloves: the art the piece is drawn from
    int z = 0;
};

// Makes the list hold one piece of this type for the marker: adds it when nothing matches,
// otherwise updates the first match and drops the rest.
void seat_piece(PieceList& list, const FamilyRules& family, const MarkerContext& marker,
                const PieceSeat& seat, bool refresh_colours) {
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list.live_item(i) || item_base_type(list[i]) != seat.type) continue;
        const std::string owner = owner_of(list[i]);
        const std::string uid = member_text(list[i], "unique_id");
        // A piece owned by another marker never matches, even when its id does; the id counts only
        // while the piece is unowned.
        if (owner == marker.uid || (owner.empty() && (uid == seat.uid || uid == seat.legacy_uid))) {
            matches.push_back(i);
        }
    }
    // A new piece takes the marker's colours whatever `refresh_colours` says, because it has none
    // of its own yet.
    if (matches.empty()) {
        Json piece = new_piece(marker, seat.type, seat.uid, seat.prefix, seat.z);
        copy_colours(piece, list[marker.index]);
        Garments::_copy_pattern_to_piece(piece, list[marker.index]);
        list.append(std::move(piece));
        return;
    }
    // One piece per id: further matches would repeat it.
    for (std::size_t m = 1; m < matches.size(); ++m) list.remove(matches[m]);

    // Both references stay valid because nothing below appends to the list.
    Json& piece = list[matches.front()];
    const Json& marker_item = list[marker.index];
    const bool adoption = !piece.contains("managed_by");
    // Done before the adoption exit, so an adopted piece is seated as well. A pinned piece keeps
    // its number.
    if (!item_is_pinned(piece)) set_custom_z(piece, seat.z);
    // In its first pass such a piece keeps its own art, colours and pattern. Now that it has
    // `managed_by`, the next sync takes the full path below.
    if (adoption && family.adopt_only) {
        piece["unique_id"] = seat.uid;
        piece["managed_by"] = marker.uid;
        return;
    }
    // Another glove, or a move between back and front art, starts from the default placement.
    if (family.gloves && !adoption && !item_prefix(piece).starts_with(seat.side_prefix)) {
        reset_placement(piece, seat.z);
    }
    piece["unique_id"] = seat.uid;
    piece["prefix"] = seat.prefix;
    piece["managed_by"] = marker.uid;
    // Without a refresh, colours set on a single piece survive the sync; the pattern is copied
    // from the marker each time.
    if (refresh_colours) copy_colours(piece, marker_item);
    Garments::_copy_pattern_to_piece(piece, marker_item);
}

// Clears a piece whose art does not exist for the current marker, for example after a change to a
// garment that lacks this part. It matches by owner or by the seat's id.
void remove_stale_pieces(PieceList& list, const MarkerContext& marker, const PieceSeat& seat) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list.live_item(i) || item_base_type(list[i]) != seat.type) continue;
        if (member_text(list[i], "unique_id") == seat.uid || owner_of(list[i]) == marker.uid) {
            list.remove(i);
        }
    }
}

// Seats all pieces of one marker, then moves the marker itself to the layer its pieces ended up
// on.
void sync_marker(PieceList& list, const FamilyRules& family, const MarkerContext& marker,
                 int torso_z, int sleeves_count, bool refresh_colours,
                 const RecordRuleHooks& hooks) {
    // A marker without art or with an imported picture gets no pieces made or updated here; those
    // it already owns stay as they are.
    if (marker.prefix.empty() || is_imported_prefix(marker.prefix)) return;
    const bool pinned = item_is_pinned(list[marker.index]);
    int base = hooks.z_of(list[marker.index]);
    // With the torso on 10, pants on 8 start from 11 while pants on 14 stay there. The other
    // families just need to be on 1 or higher.
    if (family.base_above_torso) {
        if (base <= torso_z) base = clamp_z(torso_z + 1LL);
    } else {
        base = std::max(base, 1);
    }
    // A pinned marker keeps its stored number, but its pieces are still seated from the raised
    // base.
    if (!pinned) set_custom_z(list[marker.index], base);

    std::optional<int> lowest_base;
    // Stays empty when the marker type has no ownership row, and then no piece is seated.
    std::span<const std::string_view> owned;
    for (const GarmentOwnership& row : family.ownership) {
        if (row.marker == marker.type) owned = row.owned();
    }
    const std::string_view head = family.head.empty() ? std::string_view(marker.type) : family.head;
    for (std::string_view piece_type : owned) {
        const int offset = lookup(family.offsets, piece_type);
        PieceSeat seat;
        seat.type = piece_type;
        seat.uid = Garments::_piece_uid_for(marker.type, head, piece_type, marker.inst);
        seat.legacy_uid = std::string(piece_type) + "_" + marker.inst;
        const bool behind_torso = family.sleeves && marker.type == "Sleeves" &&
                                  contains(SLEEVES_RIGHT_PIECES, piece_type);
        // These pieces hang from the torso's layer, two layers per depth: with the torso on 20 and
        // offset 0, depth 0 sits on 18 and depth 1 on 16.
        if (behind_torso) {
            const int derived = clamp_z(torso_z - 2LL - 2LL * marker.depth + offset);
            // Keeps the same spacing when the limb floor lifts the pieces. With two markers,
            // offset 0 and a floor of 19, depth 0 goes to 21 and depth 1 to 19 rather than both to
            // 19.
            const int floor_offset = offset + 2 * (sleeves_count - 1 - marker.depth);
            seat.z =
                Garments::_garment_piece_z(list.all(), piece_type, derived, floor_offset, hooks);
        } else {
            seat.z = Garments::_garment_piece_z(list.all(), piece_type,
                                                clamp_z(base + 1LL * offset), offset, hooks);
            // Turns the final seat back into the base it implies. With base 5 and offset 1, a
            // piece lifted from 6 to 9 implies base 8. Pieces behind the torso are left out, as
            // they do not follow the base.
            const int seated = clamp_z(seat.z - 1LL * offset);
            lowest_base = lowest_base ? std::min(*lowest_base, seated) : seated;
        }
        std::string suffix(lookup(family.suffixes, piece_type));
        std::string side = marker.prefix;
        if (family.gloves) {
            side = Garments::_glove_side_prefix(marker.prefix, marker.type, piece_type,
                                                marker.hand_type, hooks);
            // The table's "_hand" is a general ending; the real one depends on the hand type and
            // on the side just chosen, so it must be resolved after `side`.
            if (suffix == "_hand")
                suffix = Garments::glove_hand_suffix(side, marker.hand_type, hooks);
        }
        seat.side_prefix = side;
        seat.prefix = side + suffix;
        if (!hooks.has_art(seat.prefix)) {
            remove_stale_pieces(list, marker, seat);
            continue;
        }
        seat_piece(list, family, marker, seat, refresh_colours);
    }
    // The lowest implied base wins, so the marker rises only as far as all of its base-seated
    // pieces did. Pieces without art count too, since their seat is computed before the art check.
    if (!pinned && lowest_base) set_custom_z(list[marker.index], *lowest_base);
}

// The order matters: orphans go first so they cannot be matched, and sleeves are ranked before
// sync_marker starts to change layer numbers.
void sync_family(Json& data, const FamilyRules& family, bool refresh_colours,
                 const RecordRuleHooks& hooks) {
    if (!data.is_object() || data.empty()) return;
    PieceList list(record_items_for_edit(data));
    remove_orphans(list, family);
    const int torso_z = first_z_of_type(list.all(), "Torso", hooks);
    std::vector<MarkerContext> markers = markers_in_order(list, family, data);
    int sleeves_count = 0;
    if (family.sleeves) rank_sleeves(list, markers, hooks, sleeves_count);
    for (const MarkerContext& marker : markers) {
        sync_marker(list, family, marker, torso_z, sleeves_count, refresh_colours, hooks);
    }
    list.compact();
}

}  // namespace

void Garments::sync_pants_pieces(Json& data, const RecordRuleHooks& hooks, bool refresh_colours) {
    sync_family(data, PANTS, refresh_colours, hooks);
}

void Garments::sync_sleeves_pieces(Json& data, const RecordRuleHooks& hooks, bool refresh_colours) {
    sync_family(data, SLEEVES, refresh_colours, hooks);
}

void Garments::sync_socks_pieces(Json& data, const RecordRuleHooks& hooks, bool refresh_colours) {
    sync_family(data, SOCKS, refresh_colours, hooks);
}

void Garments::sync_gloves_pieces(Json& data, const RecordRuleHooks& hooks, bool refresh_colours) {
    sync_family(data, GLOVES, refresh_colours, hooks);
}

// Each call compacts the item list before the next one starts, so no positions carry over between
// families.
void Garments::sync_all_pieces(Json& data, const RecordRuleHooks& hooks, bool refresh_colours) {
    sync_pants_pieces(data, hooks, refresh_colours);
    sync_sleeves_pieces(data, hooks, refresh_colours);
    sync_gloves_pieces(data, hooks, refresh_colours);
    sync_socks_pieces(data, hooks, refresh_colours);
}

// Raises layer numbers in two passes and never lowers one; pinned items are left alone in both.
void Garments::enforce_garment_floors(Json& data, const RecordRuleHooks& hooks) {
    if (!data.is_object()) return;
    Json* items = find_member(data, "items");
    if (!items || !items->is_array()) return;
    for (Json& item : *items) {
        // Managed pieces are skipped because their limb floor was applied when the sync seated
        // them.
        if (!item.is_object() || item_is_managed(item) || item_is_pinned(item)) continue;
        const auto limbs = floor_limbs_of(item_base_type(item));
        if (limbs.empty()) continue;
        const int floor = _limb_floor(*items, limbs, hooks);
        if (hooks.z_of(item) < floor) set_custom_z(item, floor);
    }
    // Runs second so that it compares against numbers the limb pass has already raised. Managed
    // pieces take part here.
    for (Json& item : *items) {
        if (!item.is_object() || item_is_pinned(item)) continue;
        const auto under = lookup(GARMENT_ABOVE, item_base_type(item));
        if (under.empty()) continue;
        std::optional<int> floor;
        for (const Json& other : *items) {
            if (other.is_object() && contains(under, item_base_type(other))) {
                // The floor starts at 0, so a lower garment on -5 still pushes the upper one to at
                // least 1. With no such garment in the list `floor` stays unset and nothing moves.
                floor = std::max(floor.value_or(0), hooks.z_of(other));
            }
        }
        if (floor && hooks.z_of(item) <= *floor) set_custom_z(item, clamp_z(*floor + 1LL));
    }
}

// The first matching hand in the record decides, and 0 stands for no hand. Any marker type other
// than "Glove Left" is read as the right side.
int Garments::equipped_hand_type(const Json& data, std::string_view marker_type) {
    const std::string_view hand = marker_type == "Glove Left" ? "Hand Left" : "Hand Right";
    for (const Json& item : record_items(data)) {
        if (item.is_object() && item_base_type(item) == hand)
            return GachaAsset::hand_type_of(item_prefix(item));
    }
    return 0;
}

std::string Garments::glove_hand_suffix(const std::string& prefix, int hand_type,
                                        const RecordRuleHooks& hooks) {
    return GachaAsset::glove_hand_suffix(
        prefix, hand_type, [&hooks](const std::string& path) { return hooks.exists(path); });
}

std::string Garments::_glove_side_prefix(const std::string& mprefix, std::string_view mtype,
                                         std::string_view piece_type, int hand_t,
                                         const RecordRuleHooks& hooks) {
    // Right gloves prefer back art: ".../gloves/gl7" becomes ".../glovesback/glb7". Left gloves
    // and prefixes outside that folder keep their own.
    if (mtype != "Glove Right") return mprefix;
    constexpr std::string_view front = "/gloves/gl";
    const auto at = mprefix.find(front);
    if (at == std::string::npos) return mprefix;
    std::string back = mprefix;
    back.replace(at, front.size(), "/glovesback/glb");
    std::string suffix(lookup(GLOVES_PIECE_SUFFIX, piece_type));
    // The ending must be resolved against the back art, so that the picture tested is the one the
    // piece would use.
    if (suffix == "_hand") suffix = glove_hand_suffix(back, hand_t, hooks);
    // Decided for each piece separately, so one glove can mix back art with front art where a back
    // picture is missing.
    return hooks.has_art(back + suffix) ? back : mprefix;
}

std::string Garments::_piece_uid_for(std::string_view mtype, std::string_view family_head,
                                     std::string_view piece_type, std::string_view inst) {
    std::string uid = std::string(piece_type) + "_" + std::string(inst);
    // The initials keep two marker types with the same instance text from giving their pieces the
    // same id.
    if (mtype != family_head) uid += initials_of(mtype);
    return uid;
}

// One above the highest of these limbs: limbs on 4 and 9 give 10. The search starts at 0, so
// missing or negative limbs give 1.
int Garments::_limb_floor(const Json& items, std::span<const std::string_view> limbs,
                          const RecordRuleHooks& hooks) {
    int highest = 0;
    if (items.is_array()) {
        for (const Json& item : items) {
            if (item.is_object() && contains(limbs, item_base_type(item))) {
                highest = std::max(highest, hooks.z_of(item));
            }
        }
    }
    return clamp_z(highest + 1LL);
}

// The higher of the derived layer and the limb floor plus the piece's offset: derived 6, highest
// limb 9 and offset 1 give 11. A type with no limb row keeps its derived layer.
int Garments::_garment_piece_z(const Json& items, std::string_view piece_type, int derived_z,
                               int order_off, const RecordRuleHooks& hooks) {
    const auto limbs = floor_limbs_of(piece_type);
    if (limbs.empty()) return derived_z;
    const long long floor = static_cast<long long>(_limb_floor(items, limbs, hooks)) + order_off;
    return static_cast<int>(
        std::clamp<long long>(std::max<long long>(derived_z, floor), INT_MIN, INT_MAX));
}

void Garments::_copy_pattern_to_piece(Json& piece, const Json& marker) {
    for (const char* key : {"patterns", "pattern_cols"}) {
        const Json* source = find_member(marker, key);
        if (source) {
            piece[key] = *source;
        } else {
            // A pattern taken off the marker must vanish from its pieces too, so a missing key is
            // erased rather than skipped.
            piece.erase(key);
        }
    }
}

std::span<const std::string_view> Garments::floor_limbs_of(std::string_view garment_type) {
    return lookup(GARMENT_FLOOR_LIMBS, garment_type);
}

bool Garments::is_piece_type(std::string_view base_type) {
    for (const FamilyRules* family : {&PANTS, &SLEEVES, &SOCKS, &GLOVES}) {
        if (family_owns_piece(*family, base_type)) return true;
    }
    return false;
}

}  // namespace pt
