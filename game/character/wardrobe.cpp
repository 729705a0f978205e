// Outfits and item sets of GameManager: the wardrobe file, the owner filter, capture, applying
// a set to the active record or to any record with the copies seated over the wearer's limbs,
// garment fitting and the layer-sheet export groups.
#include "game/character/wardrobe.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/saturate.hpp"
#include "engine/resources/time_source.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/garments.hpp"
#include "game/character/linked_items.hpp"
#include "game/character/record_rules.hpp"
#include "game/character/rule_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

namespace pt {

// An unknown group gives nullopt, which callers can tell apart from a known part. The span views
// the table itself, so no types are copied.
std::optional<std::span<const std::string_view>> wardrobe_part(std::string_view group) {
    for (const auto& [name, types] : WARDROBE_PARTS) {
        if (name == group) return types;
    }
    return std::nullopt;
}

bool in_wardrobe_part(std::string_view base_type) {
    for (const auto& [name, types] : WARDROBE_PARTS) {
        if (std::find(types.begin(), types.end(), base_type) != types.end()) return true;
    }
    return false;
}

std::optional<std::string_view> garment_follows(std::string_view base_type) {
    for (const auto& [garment, limb] : GARMENT_FOLLOWS) {
        if (garment == base_type) return limb;
    }
    return std::nullopt;
}

namespace {

// Largest scale difference at which a garment still counts as fitting its limb. With a limb at
// 1.2, a garment at 1.2005 is left alone, so rounding noise does not trigger a rewrite and a new
// piece sync.
constexpr double FIT_TOLERANCE = 0.001;

// Entries that are not strings are dropped and a value that is not a list gives an empty result,
// so callers need no checks of their own on hand-edited data.
std::vector<std::string> text_list(const Json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const Json& entry : list) {
        if (entry.is_string()) out.push_back(entry.get<std::string>());
    }
    return out;
}

bool holds(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The type is the prefix of the copy's new unique id, so an item without a text type still needs
// one and gets "Item".
std::string copy_type(const Json& item) {
    const Json* type = find_member(item, "base_type");
    return type != nullptr && type->is_string() ? type->get<std::string>() : std::string("Item");
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // Both positions are inclusive, hence the + 1: in "  Red hat " the first kept character is at
    // 2 and the last at 8, which gives 7 characters.
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// Changes a to z only. Bytes of accented or other non-ASCII letters pass through untouched, so
// UTF-8 text stays valid.
std::string upper_ascii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return text;
}

// Every copy whose owner was an item of the set now names that item's copy.
void remap_managed_by(Json& copies, const std::map<std::string, std::string>& new_ids) {
    for (Json& copy : copies) {
        Json* owner = find_member(copy, "managed_by");
        if (owner == nullptr || !owner->is_string()) continue;
        // An owner that was not part of the set has no entry here, and the copy keeps naming it.
        auto found = new_ids.find(owner->get<std::string>());
        if (found != new_ids.end()) *owner = found->second;
    }
}

// Limb items first, each part keeping its order.
void limbs_first(Json& items) {
    Json limbs = Json::array();
    Json others = Json::array();
    for (Json& item : items) {
        (is_body_base_type(item_base_type(item)) ? limbs : others).push_back(std::move(item));
    }
    // Items are moved, not copied, so the old list holds emptied values until the assignment below
    // replaces it.
    for (Json& item : others) limbs.push_back(std::move(item));
    items = std::move(limbs);
}

// Splits the record's items into those whose type is replaced and those kept.
Json kept_items(const Json& items, const std::vector<std::string>& replaced) {
    // Only the kept items are returned, as copies in their old order; the source list is not
    // changed.
    Json kept = Json::array();
    for (const Json& item : items) {
        if (!holds(replaced, item_base_type(item))) kept.push_back(item);
    }
    return kept;
}

bool has_limb(const Json& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const Json& item) { return is_body_base_type(item_base_type(item)); });
}

// The four piece syncs, in their calling order.
void sync_garment_pieces(GameManager& gm, Json& data, bool colour_refresh) {
    gm.sync_pants_pieces(data, colour_refresh);
    gm.sync_sleeves_pieces(data, colour_refresh);
    gm.sync_gloves_pieces(data, colour_refresh);
    gm.sync_socks_pieces(data, colour_refresh);
}

std::string list_text(const std::vector<std::string>& types) {
    std::string text = "[";
    for (const std::string& type : types) {
        // The text starts as "[", so a length above 1 means a type was already written and a
        // separator is due: ["Hat", "Cape"].
        if (text.size() > 1) text += ", ";
        text += "\"" + type + "\"";
    }
    return text + "]";
}

// Removes outfit pictures ("wd_<seconds>_<n>.png") that no listed outfit names: what a kill
// left between writing an outfit's picture and listing it, or between unlisting an outfit and
// removing its picture. Only after a read of the whole wardrobe, so a wardrobe kept aside as
// unreadable keeps its pictures.
void drop_unlisted_outfit_pictures(const std::filesystem::path& folder, const Json& outfits) {
    std::set<std::string> listed;
    for (const Json& outfit : outfits) listed.insert(get_string(outfit, "id") + ".png");
    for (const Files::Entry& entry : Files::list(folder)) {
        const std::string_view name = entry.name;
        if (entry.is_folder || !name.ends_with(".png") || listed.contains(entry.name)) continue;
        // The last 4 characters are ".png". A picture whose remaining name does not have the form
        // of an outfit id was not made for an outfit and stays in the folder.
        if (!is_collection_id(name.substr(0, name.size() - 4), "wd")) continue;
        Files::remove_file(folder / entry.name);
    }
}

}  // namespace

// --- The file and the owner ----------------------------------------------------------------

CollectionFile& GameManager::_collection(std::optional<CollectionFile>& file, std::string_view name,
                                         CollectionFile::Shape shape, JsonStyle style) {
    // The file object is built on first use and kept. Name, shape and style count only in that
    // first call; later calls get the same object whatever they pass.
    if (!file) file.emplace(_setup.user_root / std::string(name), shape, style);
    return *file;
}

void GameManager::load_wardrobe() {
    CollectionFile& file = _collection(_wardrobe_file, WARDROBE_FILE);
    wardrobe_outfits = file.read();
    // This has to follow the read, which fills both the outfit list and the answer of
    // keeps_aside(). It also comes before the empty check below, so a wardrobe without outfits
    // still gets its leftover pictures removed.
    if (!file.keeps_aside()) {
        drop_unlisted_outfit_pictures(_setup.user_root / std::string(WARDROBE_THUMBS_DIR),
                                      wardrobe_outfits);
    }
    if (wardrobe_outfits.empty()) return;
    // Old names are replaced over the whole list before the read chain runs on each outfit.
    migrate_legacy_names(wardrobe_outfits);
    for (Json& outfit : wardrobe_outfits) {
        if (outfit.is_object()) run_read_chain(outfit, OUTFIT_READ_CHAIN);
    }
}

bool GameManager::save_wardrobe() {
    return _collection(_wardrobe_file, WARDROBE_FILE).save(wardrobe_outfits);
}

std::string GameManager::wardrobe_owner_name(const Json& record) {
    if (wardrobe_owner <= 0) return "SHARED";
    // An empty record counts as not given, and the owner's slot is then read through peek_slot,
    // which leaves the active record alone.
    const bool given = record.is_object() && !record.empty();
    const Json owner = given ? record : peek_slot(wardrobe_owner);
    // A name of blanks trims to "" and counts as missing. For owner slot 3, " mia " gives "MIA"
    // and a blank name gives "SLOT 3".
    const std::string name = upper_ascii(trimmed(get_string(owner, "profile_name")));
    if (!name.empty()) return name;
    return "SLOT " + std::to_string(wardrobe_owner);
}

// An outfit without an owner_slot reads as 0 and so belongs to the shared wardrobe, not to a slot.
bool GameManager::outfit_owned(const Json& outfit) const {
    return get_int(outfit, "owner_slot", 0) == wardrobe_owner;
}

// --- Capture -------------------------------------------------------------------------------

std::vector<std::string> GameManager::outfit_replace_base_types(const Json& groups) {
    // Types come out in the order of the groups and then of each part's table. A group that names
    // no part, such as one from an edited file, adds nothing.
    std::vector<std::string> types;
    for (const std::string& group : text_list(groups)) {
        if (auto part = wardrobe_part(group)) types.insert(types.end(), part->begin(), part->end());
    }
    return types;
}

std::vector<std::string> GameManager::outfit_capture_base_types(const Json& groups,
                                                                const Json& items) const {
    std::vector<std::string> types = outfit_replace_base_types(groups);
    // Without the Accessories group the capture list equals the replace list. With it, worn types
    // that no part lists are captured too, so they are not silently lost from the outfit.
    if (!holds(text_list(groups), "Accessories") || !items.is_array()) return types;
    std::vector<std::string> extra;
    for (const Json& item : items) {
        const std::string type = item_base_type(item);
        // Limbs have their own group, and managed items belong to another item, so neither is
        // picked up as an accessory. The last test keeps each type in the list once.
        if (type.empty() || in_wardrobe_part(type) || is_body_base_type(type) ||
            item_is_managed(item) || holds(extra, type)) {
            continue;
        }
        extra.push_back(type);
    }
    if (extra.empty()) return types;
    Log::warningf("Outfit capture found unlisted types %s; captured as Accessories.",
                  list_text(extra).c_str());
    // apply_outfit_to_data removes items by the shorter replace list, so the wearer's own items of
    // these extra types stay beside the copies.
    types.insert(types.end(), extra.begin(), extra.end());
    return types;
}

// Highest layer among the limb items. No limb gives nullopt rather than 0, because 0 is a possible
// layer and apply_item_set may shift layers only when both sides have a limb.
std::optional<int> GameManager::_body_ref_z_or_null(const Json& items) const {
    std::optional<int> top;
    if (!items.is_array()) return top;
    for (const Json& item : items) {
        if (!is_body_base_type(item_base_type(item))) continue;
        const int z = _effective_z(item);
        if (!top || z > *top) top = z;
    }
    return top;
}

int GameManager::_body_ref_z(const Json& items) const {
    return _body_ref_z_or_null(items).value_or(0);
}

Json GameManager::limb_z_map(const Json& items) const {
    Json map = Json::object();
    if (!items.is_array()) return map;
    for (const Json& item : items) {
        const std::string type = item_base_type(item);
        // When two items share a limb type, the later one in the list decides the number.
        if (is_body_base_type(type)) map[type] = _effective_z(item);
    }
    return map;
}

// Called when an item is captured and again when it is applied, so copies from a file that still
// holds these keys lose them as well.
void GameManager::_strip_outfit_pins(Json& item) {
    if (!item.is_object()) return;
    item.erase("z_pinned");
    item.erase("z_prepose");
}

// Takes the lowest free number over the outfits of all owners: with "Outfit 1" and "Outfit 3"
// present the answer is "Outfit 2". The loop ends because the set of taken names is finite.
std::string GameManager::default_outfit_name() const {
    std::set<std::string> taken;
    for (const Json& outfit : wardrobe_outfits) taken.insert(get_string(outfit, "name"));
    for (int n = 1;; ++n) {
        std::string name = "Outfit " + std::to_string(n);
        if (!taken.contains(name)) return name;
    }
}

namespace {

// Deep copies of the items of the captured types, pins stripped.
Json captured_items(const Json& items, const std::vector<std::string>& types) {
    Json copies = Json::array();
    for (const Json& item : items) {
        if (!item.is_object() || !holds(types, item_base_type(item))) continue;
        Json copy = item;
        GameManager::_strip_outfit_pins(copy);
        copies.push_back(std::move(copy));
    }
    return copies;
}

}  // namespace

// Builds the outfit from the active record and returns it; adding it to wardrobe_outfits and
// saving are left to the caller. The result is nullopt when no group is named or when the record
// wears nothing of the captured types.
std::optional<Json> GameManager::capture_outfit(std::string_view name, const Json& groups) {
    if (text_list(groups).empty()) return std::nullopt;
    const Json& items = record_items(current_character_data);
    Json copies = captured_items(items, outfit_capture_base_types(groups, items));
    if (copies.empty()) return std::nullopt;
    std::string chosen = trimmed(name);
    if (chosen.empty()) chosen = default_outfit_name();
    Json part_types = Json::array();
    for (const std::string& group : text_list(groups)) part_types.push_back(group);
    // Both layer references are taken from the whole record, not from the captured copies. An
    // outfit of clothes alone therefore still knows where the limbs lay beneath it, which
    // _seat_outfit_clones needs later.
    return Json{
        {"id", new_collection_id("wd")},         {"name", chosen},
        {"part_types", std::move(part_types)},   {"items", std::move(copies)},
        {"body_ref_z", _body_ref_z(items)},      {"limb_z", limb_z_map(items)},
        {"owner_slot", wardrobe_owner},          {"created", TimeSource::current().unix_seconds()},
        {"schema_version", SAVE_SCHEMA_VERSION},
    };
}

bool GameManager::recapture_outfit(Json& outfit) {
    if (!outfit.is_object()) return false;
    const Json& items = record_items(current_character_data);
    // This refers into the outfit itself, so it is used up before the writes below change that
    // object.
    const Json& groups = get_array(outfit, "part_types");
    Json copies = captured_items(items, outfit_capture_base_types(groups, items));
    // Nothing has been written yet at this point, so a failed recapture leaves the old items and
    // layer numbers in place. On success the id, name, owner and creation time stay as they were.
    if (copies.empty()) return false;
    outfit["items"] = std::move(copies);
    outfit["body_ref_z"] = _body_ref_z(items);
    outfit["limb_z"] = limb_z_map(items);
    return true;
}

std::optional<std::filesystem::path> GameManager::outfit_thumb_path(std::string_view id) const {
    // The id may come from an edited file, so its form is checked before it becomes part of a
    // path.
    if (!is_collection_id(id, "wd")) return std::nullopt;
    return PathGuard::resolve(_setup.user_root,
                              std::string(WARDROBE_THUMBS_DIR) + "/" + std::string(id) + ".png");
}

bool GameManager::delete_outfit(std::string_view id) {
    // A copy is needed because the view may point into the very outfit that is moved out and
    // erased below.
    const std::string wanted(id);
    for (std::size_t i = 0; i < wardrobe_outfits.size(); ++i) {
        if (get_string(wardrobe_outfits[i], "id") != wanted) continue;
        // Keep the outfit and its picture when the wardrobe cannot be written, so a failed
        // delete never leaves an outfit that comes back at the next start without its picture.
        Json removed = std::move(wardrobe_outfits[i]);
        // save_wardrobe writes the list as it stands, so the outfit has to leave the list before
        // the save. On failure it goes back at the same index, which keeps the order.
        wardrobe_outfits.erase(i);
        if (!save_wardrobe()) {
            wardrobe_outfits.insert(wardrobe_outfits.begin() + std::ptrdiff_t(i),
                                    std::move(removed));
            return false;
        }
        if (std::optional<std::filesystem::path> thumb = outfit_thumb_path(wanted)) {
            // The result is not checked: a picture that stays behind is no longer listed, and
            // load_wardrobe removes it after a later full read.
            Files::remove_file(*thumb);
        } else {
            Log::warningf("Kept the picture of outfit '%s': not an outfit id", wanted.c_str());
        }
        return true;
    }
    return false;
}

// --- Applying ------------------------------------------------------------------------------

void GameManager::apply_item_set(const Json& new_items,
                                 const std::vector<std::string>& replace_base_types,
                                 const Json& limb_z) {
    Json& items = record_items_for_edit(current_character_data);
    // A full copy, because the list is rewritten below and the link pruning at the end compares
    // the old items with the new ones.
    const Json before = items;
    Json kept = kept_items(before, replace_base_types);
    // With no limb kept, the set brings its own body or there is none, and all copies move by one
    // common shift. Otherwise the wearer's limbs stay and the copies are seated over them one by
    // one.
    const bool replaces_body = !has_limb(kept);
    // Wide arithmetic: layer numbers of a hand-edited file may sit at the ends of int.
    std::int64_t shift = 0;
    const std::optional<int> old_top = _body_ref_z_or_null(before);
    const std::optional<int> new_top = _body_ref_z_or_null(new_items);
    // Brings the set's top limb to the layer of the old one. With an old top of 20 and a new top
    // of 12 the shift is 8, so a copy at 15 lands at 23 and the distances within the set stay the
    // same.
    if (old_top && new_top) shift = std::int64_t(*old_top) - *new_top;

    // Ids count on over the record as it stands, copies included.
    items = kept;
    Json copies = Json::array();
    std::map<std::string, std::string> new_ids;
    if (new_items.is_array()) {
        for (const Json& source : new_items) {
            if (!source.is_object()) continue;
            Json copy = source;
            const std::string type = copy_type(copy);
            // next_unique_id looks at the active record, which is why each copy is also pushed
            // into items. With "Hat_4" kept, two hats become "Hat_5" and "Hat_6"; without the push
            // both would be "Hat_5".
            const std::string id = type + "_" + std::to_string(next_unique_id(type));
            new_ids[get_string(source, "unique_id")] = id;
            copy["unique_id"] = id;
            _strip_outfit_pins(copy);
            if (replaces_body) set_custom_z(copy, saturate_int<int>(_effective_z(copy) + shift));
            items.push_back(copy);
            copies.push_back(std::move(copy));
        }
    }
    // Waits until all copies have their ids, since a managed copy may stand in the list before its
    // owner.
    remap_managed_by(copies, new_ids);
    if (!replaces_body) _seat_outfit_clones(kept, copies, limb_z);
    // Replaces the working list that was used for counting ids: the copies in it still have their
    // old managed_by and unseated layers.
    items = std::move(kept);
    for (Json& copy : copies) items.push_back(std::move(copy));
    limbs_first(items);
    LinkedItems::_prune_dropped_links(current_character_data, before, items);

    // The repairs run on the finished list, and the save comes last so that the file holds their
    // results. save_current_slot also stops a waiting debounced save, which this write covers.
    ensure_censor_essentials(current_character_data);
    sync_garment_pieces(*this, current_character_data, true);
    enforce_garment_floors(current_character_data);
    validate_links(current_character_data);
    save_current_slot();
}

void GameManager::_seat_outfit_clones(const Json& kept, Json& copies, const Json& limb_z) const {
    // Without stored limb numbers there is nothing to compare with, and the copies keep the layers
    // they were captured with.
    if (!limb_z.is_object() || limb_z.empty() || !copies.is_array()) return;
    const Json targets = limb_z_map(kept);
    // Stored limb number and the wearer's number of every limb both have.
    std::vector<std::pair<std::int64_t, std::int64_t>> limbs;
    for (const auto& [type, stored] : limb_z.items()) {
        const Json* target = find_member(targets, type);
        // A limb that the wearer lacks gives no reference and is left out.
        if (target == nullptr || !stored.is_number()) continue;
        limbs.emplace_back(as_int<std::int64_t>(stored), as_int<std::int64_t>(*target));
    }
    std::vector<std::pair<std::int64_t, Json*>> seated;
    for (Json& copy : copies) {
        // Managed copies and copies without a custom layer are not moved here. The pointers
        // collected below stay valid because the list of copies is not resized in this method.
        if (item_is_managed(copy)) continue;
        if (std::optional<int> z = item_custom_z(copy)) seated.emplace_back(*z, &copy);
    }
    // Going upward through the stored layers lets each copy be checked against the one below it.
    // The stable sort keeps list order among equal layers.
    std::stable_sort(seated.begin(), seated.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::int64_t previous_source = std::numeric_limits<std::int64_t>::min();
    std::int64_t previous_new = std::numeric_limits<std::int64_t>::min();
    for (auto& [source, copy] : seated) {
        std::int64_t z = source;
        for (const auto& [stored, wearer] : limbs) {
            // A copy that lay above a limb must lie above the wearer's limb too. With a limb
            // stored at 10 and worn at 25, a copy at 12 goes to 26. A copy is raised, not lowered,
            // and one that lay at or under the stored limb ignores it.
            if (source > stored) z = std::max(z, wearer + 1);
        }
        // Keeps the order among the copies. After 12 went to 26, a copy at 14 would also get 26
        // and is raised to 27. Another copy at 14 then shares 27, because equal stored layers stay
        // equal.
        if (source > previous_source && z <= previous_new) {
            z = previous_new + 1;
        } else if (source == previous_source && z < previous_new) {
            z = previous_new;
        }
        set_custom_z(*copy, saturate_int<int>(z));
        previous_source = source;
        previous_new = z;
    }
}

// Works on the given record and does not save it, so the caller decides when it is written. A
// value that is not an object comes back unchanged.
Json& GameManager::apply_outfit_to_data(Json& data, const Json& outfit) {
    if (!data.is_object()) return data;
    const Json& part_types = get_array(outfit, "part_types");
    // New limbs change the body the clothes are seated on, so such an outfit takes the two-stage
    // path.
    if (holds(text_list(part_types), "Limbs")) return _apply_outfit_with_fit(data, outfit);

    Json& items = record_items_for_edit(data);
    const Json before = items;
    Json kept = kept_items(before, outfit_replace_base_types(part_types));
    std::set<std::string> used;
    for (const Json& item : kept) used.insert(get_string(item, "unique_id"));
    Json copies = Json::array();
    std::map<std::string, std::string> new_ids;
    for (const Json& source : get_array(outfit, "items")) {
        if (!source.is_object()) continue;
        Json copy = source;
        const std::string type = copy_type(copy);
        std::string id;
        // Takes the lowest number free among the kept items and earlier copies, without looking at
        // the active record, as data may be another one. With "Hat_1" and "Hat_3" kept, two copies
        // become "Hat_2" and "Hat_4".
        for (std::int64_t n = 1;; ++n) {
            id = type + "_" + std::to_string(n);
            if (!used.contains(id)) break;
        }
        used.insert(id);
        new_ids[get_string(source, "unique_id")] = id;
        copy["unique_id"] = id;
        _strip_outfit_pins(copy);
        copies.push_back(std::move(copy));
    }
    remap_managed_by(copies, new_ids);
    // Needs the kept items and the copies still apart: the kept ones supply the wearer's limb
    // layers.
    _seat_outfit_clones(kept, copies, get_object(outfit, "limb_z"));
    items = std::move(kept);
    for (Json& copy : copies) items.push_back(std::move(copy));
    limbs_first(items);
    LinkedItems::_prune_dropped_links(data, before, items);

    // Pieces are synced from the final garments first, and the floors and links are then checked
    // with those pieces in place.
    sync_garment_pieces(*this, data, true);
    enforce_garment_floors(data);
    validate_links(data);
    return data;
}

Json& GameManager::_apply_outfit_with_fit(Json& data, const Json& outfit) {
    Json rest = outfit;
    Json groups = Json::array();
    for (const std::string& group : text_list(get_array(outfit, "part_types"))) {
        if (group != "Limbs") groups.push_back(group);
    }
    // With "Limbs" taken out of the groups, the later call to apply_outfit_to_data goes through
    // its plain path and does not come back here.
    rest["part_types"] = groups;

    Json& items = record_items_for_edit(data);
    const Json before = items;
    Json kept = Json::array();
    for (const Json& item : before) {
        // All limbs of the wearer go, and those of the outfit take their place with their stored
        // ids and layers.
        if (!is_body_base_type(item_base_type(item))) kept.push_back(item);
    }
    Json others = Json::array();
    for (const Json& source : get_array(outfit, "items")) {
        if (!source.is_object()) continue;
        if (!is_body_base_type(item_base_type(source))) {
            others.push_back(source);
            continue;
        }
        Json limb = source;
        _strip_outfit_pins(limb);
        kept.push_back(std::move(limb));
    }
    rest["items"] = std::move(others);
    limbs_first(kept);
    // The new limbs must be in the record before the other parts are applied, so that seating
    // measures the garments against them.
    items = std::move(kept);
    LinkedItems::_prune_dropped_links(data, before, items);

    // If no remaining group names a wardrobe part, the outfit was about limbs alone. The other
    // stage is then skipped, and only the links need checking after the limb change.
    const bool names_group = std::any_of(groups.begin(), groups.end(), [](const Json& group) {
        return wardrobe_part(group.get<std::string>()).has_value();
    });
    if (names_group) {
        apply_outfit_to_data(data, rest);
    } else {
        validate_links(data);
    }
    // Runs last because it has to reach both the garments the wearer kept and those the outfit
    // just added.
    fit_garments_to_limbs(data);
    return data;
}

void GameManager::fit_garments_to_limbs() {
    fit_garments_to_limbs(current_character_data);
}

void GameManager::fit_garments_to_limbs(Json& data) {
    if (!data.is_object()) return;
    Json* items = find_member(data, "items");
    if (items == nullptr || !items->is_array()) return;
    std::map<std::string, std::pair<double, double>, std::less<>> limb_scale;
    for (const Json& item : *items) {
        const std::string type = item_base_type(item);
        // The first item of a limb type sets the scale for its garments; further ones of that type
        // are ignored.
        if (!is_body_base_type(type) || limb_scale.contains(type)) continue;
        limb_scale[type] = {get_real(item, "scale_x", 1.0), get_real(item, "scale_y", 1.0)};
    }
    bool changed = false;
    for (Json& item : *items) {
        const std::optional<std::string_view> limb = garment_follows(item_base_type(item));
        if (!limb) continue;
        auto found = limb_scale.find(*limb);
        // A garment whose limb is not in the record keeps its scale.
        if (found == limb_scale.end()) continue;
        const auto [sx, sy] = found->second;
        if (std::fabs(get_real(item, "scale_x", 1.0) - sx) <= FIT_TOLERANCE &&
            std::fabs(get_real(item, "scale_y", 1.0) - sy) <= FIT_TOLERANCE) {
            continue;
        }
        // The limb's scale is taken over, not multiplied in: a garment at 0.9 over a limb at 1.2
        // becomes 1.2. Repeating the fit therefore changes nothing.
        item["scale_x"] = sx;
        item["scale_y"] = sy;
        changed = true;
    }
    if (!changed) return;
    // Pieces follow their garments, so they are synced only when a scale changed. The flag is
    // false here, unlike after applying a set, where the garments themselves were exchanged.
    sync_garment_pieces(*this, data, false);
}

// --- Export groups ---------------------------------------------------------------------------

Json GameManager::export_groups(const std::vector<std::string>& extra_types) const {
    static constexpr std::array<std::string_view, 7> LIMB_EXTRAS = {
        "Skin Accessory", "Skin Accessory Left", "Skin Accessory Right",
        "Tattoo",         "Body Paint Left",     "Body Paint Right",
        "Body Mod"};
    static constexpr std::array<std::string_view, 4> HEAD_EXTRAS = {
        "Ear Accessory Left", "Ear Accessory Right", "Head Accessory", "Face Accessory"};
    static constexpr std::array<std::string_view, 8> PROPS = {
        "Props", "Wing", "Wing Left", "Wing Right", "Tail", "Chair", "Wheel", "Effects"};

    Json groups = Json::object();
    // Shared by all groups, so a type lands in the first group that asks for it and the order of
    // the calls below decides between groups.
    std::set<std::string, std::less<>> placed;
    // Every seed group is listed, even when all its types were placed before it.
    auto add = [&](std::string_view group, std::string_view type) {
        // Indexing creates the group before the type is tested, which is what lists a group whose
        // types are all skipped.
        Json& list = groups[std::string(group)];
        if (!list.is_array()) list = Json::array();
        if (type.empty() || type == "FootShadow" || placed.contains(type)) return;
        placed.emplace(type);
        list.push_back(std::string(type));
    };
    auto add_all = [&](std::string_view group, const auto& types) {
        // The empty type creates the group and is then skipped, so even an empty table leaves its
        // group in the result.
        add(group, {});
        for (const auto& type : types) add(group, std::string_view(type));
    };
    std::vector<std::string> clothes;
    // An entry that is not text, a number or a flag reads as "" and is dropped when it is added.
    for (const Json& entry : get_array(copy_scopes, "clothes")) clothes.push_back(json_text(entry));
    clothes.emplace_back("Aid");

    add_all("Limbs", WARDROBE_LIMBS);
    add_all("Limbs", LIMB_EXTRAS);
    add_all("Face", WARDROBE_FACE);
    add("Face", "Emotes");
    add_all("Head", WARDROBE_HAIR);
    for (std::string_view type : HEAD_EXTRAS) add("Head", type);
    add_all("Clothing", clothes);
    add_all("Props", PROPS);
    add_all("Pets", std::array<std::string_view, 1>{"Pets"});

    // Gathers every further type known from the render order, the inherit order, the copy scopes,
    // the garment pieces and the caller. Duplicates are harmless, as the loop at the end filters
    // them.
    std::vector<std::string> rest;
    for (const auto& [type, value] : render_order.items()) rest.push_back(type);
    rest.insert(rest.end(), _inherit_order.begin(), _inherit_order.end());
    for (const auto& [scope, types] : copy_scopes.items()) {
        if (!types.is_array()) continue;
        for (const Json& entry : types) rest.push_back(json_text(entry));
    }
    auto add_pieces = [&](const auto& table) {
        for (const auto& [type, suffix] : table) rest.emplace_back(type);
    };
    add_pieces(PANTS_PIECE_SUFFIX);
    add_pieces(SLEEVES_PIECE_SUFFIX);
    add_pieces(SOCKS_PIECE_SUFFIX);
    add_pieces(GLOVES_PIECE_SUFFIX);
    rest.insert(rest.end(), extra_types.begin(), extra_types.end());
    Json other = Json::array();
    for (const std::string& type : rest) {
        // Applies the same exclusions as add, so "Other" holds just the types that no group above
        // took, in the order they were gathered.
        if (type.empty() || type == "FootShadow" || placed.contains(type)) continue;
        placed.insert(type);
        other.push_back(type);
    }
    // Unlike the seed groups, "Other" appears only when it has at least one type.
    if (!other.empty()) groups["Other"] = std::move(other);
    return groups;
}

}  // namespace pt
