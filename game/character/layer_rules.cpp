// Layer-order rules of GameManager: the three packaged tables, their lookups, the seating of
// new items, the re-seating of reordered rows and the move into the version-4 layer space.
#include "engine/core/log.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/saturate.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace pt {

namespace {

constexpr std::string_view RENDER_ORDER_FILE = "data/render_order.json";
constexpr std::string_view COPY_SCOPES_FILE = "data/copy_scopes.json";
constexpr std::string_view SKIN_ACC_MOUNTS_FILE = "data/skin_accessory_mounts.json";

// Table entries are read as text whatever their JSON type.
std::string as_text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : write_json(value);
}

// Callers do their sums in 64 bits and narrow only here, so seating something one above or below a
// layer at the limit of int cannot overflow in the addition itself.
int to_layer(std::int64_t value) {
    return saturate_int<int>(value);
}

// What spawn_placement_for copies from a sibling besides the layer. custom_z is not listed because
// it is copied separately, under its own number check.
constexpr std::array<std::string_view, 9> PLACEMENT_KEYS = {
    "pos_x", "pos_y", "scale_x", "scale_y", "rot", "skew", "skew_v", "flip_h", "flip_v"};

// A new Wheel is seated one layer below the lowest item of these types.
constexpr std::array<std::string_view, 3> LEFT_ARM_TYPES = {"Shoulder Left", "Arm Left",
                                                            "Hand Left"};

}  // namespace

// All tables are emptied before any file is read, so after a failed reload the lookups give their
// fallbacks instead of mixing old and new entries.
void GameManager::_load_render_tables() {
    render_order = Json::object();
    render_rules = Json::object();
    render_inherit.clear();
    _inherit_order.clear();
    copy_scopes = Json::object();
    skin_acc_mounts = Json::object();
    _render_z_index.clear();

    // The three sections are checked one by one: a "rules" member of the wrong shape leaves the
    // rules empty but does not cost the record its "types" or "inherit".
    if (std::optional<Json> table = _read_data_json(RENDER_ORDER_FILE);
        table && table->is_object()) {
        if (const Json* types = find_member(*table, "types"); types && types->is_object()) {
            render_order = *types;
        }
        if (const Json* rules = find_member(*table, "rules"); rules && rules->is_object()) {
            render_rules = *rules;
        }
        if (const Json* inherit = find_member(*table, "inherit"); inherit && inherit->is_array()) {
            for (const Json& entry : *inherit) {
                std::string type = as_text(entry);
                // The set answers membership and drops repeats; the vector keeps the order of the
                // file, so that validation reports types in that order.
                if (render_inherit.insert(type).second) _inherit_order.push_back(type);
            }
        }
    }
    // Only numeric entries reach the lookup index. An entry of another type stays in render_order,
    // so validation counts it as present while _render_order_entry finds nothing for it.
    for (const auto& [type, value] : render_order.items()) {
        if (value.is_number()) _render_z_index.emplace(type, as_int<int>(value));
    }
    if (std::optional<Json> table = _read_data_json(COPY_SCOPES_FILE);
        table && table->is_object()) {
        copy_scopes = std::move(*table);
    }
    if (std::optional<Json> table = _read_data_json(SKIN_ACC_MOUNTS_FILE);
        table && table->is_object()) {
        skin_acc_mounts = std::move(*table);
    }
    _validate_render_tables();
}

// Cross-checks the tables against each other and only logs what it finds; the loaded data is used
// as it is.
void GameManager::_validate_render_tables() const {
    // With one table empty, the checks below would log an error for type after type of the other,
    // so one message stands for them all.
    if (render_order.empty() || copy_scopes.empty()) {
        Log::error("Render order or copy scope table failed to load");
        return;
    }
    std::unordered_map<std::string, std::string> scope_of;
    std::vector<std::string> noted;
    for (const auto& [scope, types] : copy_scopes.items()) {
        if (!types.is_array()) continue;
        for (const Json& entry : types) {
            std::string type = as_text(entry);
            auto found = scope_of.find(type);
            if (found == scope_of.end()) {
                scope_of.emplace(type, scope);
                noted.push_back(type);
                continue;
            }
            Log::errorf("Type '%s' is in copy scopes '%s' and '%s'", type.c_str(),
                        found->second.c_str(), scope.c_str());
            // The later scope replaces the earlier one, so a type listed in scopes A, B and C is
            // reported as A with B, then as B with C.
            found->second = scope;
        }
    }
    for (const auto& [type, value] : render_order.items()) {
        // FootShadow is the one type allowed a render order without a copy scope.
        if (type == "FootShadow" || scope_of.contains(type)) continue;
        Log::errorf("Type '%s' has a render order entry but no copy scope", type.c_str());
    }
    for (const std::string& type : _inherit_order) {
        if (scope_of.contains(type)) continue;
        Log::errorf("Type '%s' inherits render order but has no copy scope", type.c_str());
    }
    for (const std::string& type : noted) {
        // An inheriting type has no number of its own, so being in either place is enough.
        if (render_order.contains(type) || render_inherit.contains(type)) continue;
        Log::errorf("Type '%s' is scoped but missing from the render order table", type.c_str());
    }
}

std::optional<int> GameManager::_render_order_entry(std::string_view base_type) const {
    auto found = _render_z_index.find(std::string(base_type));
    if (found == _render_z_index.end()) return std::nullopt;
    return found->second;
}

// The fallback is returned for an inheriting type without comment, and for any other type without
// a number after a warning. Use canonical_z where a missing entry is an expected answer, as it
// does not log.
int GameManager::render_z(std::string_view base_type, int fallback) const {
    if (std::optional<int> z = _render_order_entry(base_type)) return *z;
    if (!render_inherit.contains(std::string(base_type))) {
        Log::warningf("Type '%s' missing from the render order table",
                      std::string(base_type).c_str());
    }
    return fallback;
}

// A missing rule reads as 0, which callers treat as not set: migrate_layer_space then uses a base
// of 100 and a step of 10, and reseat_rows a step of 1.
int GameManager::render_rule(std::string_view key) const {
    return get_int(render_rules, key, 0);
}

std::set<std::string> GameManager::scope_types(std::string_view scope) const {
    std::set<std::string> types;
    for (const Json& entry : get_array(copy_scopes, scope)) types.insert(as_text(entry));
    return types;
}

// The table is keyed by the last path segment of the prefix, after trimming blanks at both ends: "
// a/b/horn " looks up "horn". A name without an object entry yields an empty object, so the caller
// need not test for null.
Json GameManager::skin_acc_mount(std::string_view prefix) const {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::size_t first = prefix.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        prefix = {};
    } else {
        prefix = prefix.substr(first, prefix.find_last_not_of(blanks) - first + 1);
    }
    std::size_t slash = prefix.rfind('/');
    std::string_view name = slash == std::string_view::npos ? prefix : prefix.substr(slash + 1);
    const Json* entry = find_member(skin_acc_mounts, name);
    if (entry == nullptr || !entry->is_object()) return Json::object();
    return *entry;
}

std::optional<int> GameManager::canonical_z(std::string_view base_type) const {
    if (std::optional<int> z = _render_order_entry(base_type)) return z;
    if (std::optional<int> z = import_standin_z_for(base_type)) return z;
    if (std::optional<std::string_view> proxy = import_standin_for(base_type)) {
        return _render_order_entry(*proxy);
    }
    return std::nullopt;
}

// The layer an item is really drawn at: its custom_z if it has one, otherwise the table number of
// its type, otherwise 0.
int GameManager::_effective_z(const Json& item) const {
    if (!item.is_object()) return 0;
    if (std::optional<int> z = item_custom_z(item)) return *z;
    return render_z(item_base_type(item), 0);
}

// Finds the highest item of the same type, leaving out managed ones. The result points into data,
// so it must not be used after the items are changed.
const Json* GameManager::_spawn_sibling(std::string_view base_type, const Json& data) const {
    const Json* best = nullptr;
    int best_z = 0;
    for (const Json& item : record_items(data)) {
        if (!item.is_object() || item_base_type(item) != base_type || item_is_managed(item)) {
            continue;
        }
        int z = _effective_z(item);
        // With >= the later of two items on the same layer wins.
        if (best == nullptr || z >= best_z) {
            best = &item;
            best_z = z;
        }
    }
    return best;
}

// An empty type list means every item counts. Managed items count too, unlike in _spawn_sibling.
std::optional<int> GameManager::_lowest_z_of(const Json& data,
                                             std::span<const std::string_view> types) const {
    std::optional<int> lowest;
    for (const Json& item : record_items(data)) {
        if (!item.is_object()) continue;
        if (!types.empty() &&
            std::find(types.begin(), types.end(), item_base_type(item)) == types.end()) {
            continue;
        }
        int z = _effective_z(item);
        if (!lowest || z < *lowest) lowest = z;
    }
    return lowest;
}

// Seats a type next to its nearest neighbour in the canonical order, but by the layer that
// neighbour has now. With an own number of 50, a neighbour numbered 40 on layer 140 gives 141; if
// the only neighbour is numbered 60 and is on layer 160, the result is 159.
std::optional<int> GameManager::_tree_seat_z(std::string_view base_type, const Json& data) const {
    std::optional<int> own = canonical_z(base_type);
    if (!own) return std::nullopt;
    struct Neighbour {
        int canonical;
        int z;
    };
    std::optional<Neighbour> lower;
    std::optional<Neighbour> upper;
    for (const Json& item : record_items(data)) {
        if (!item.is_object()) continue;
        std::string type = item_base_type(item);
        if (type == base_type) continue;
        // A marker with packaged art is not drawn itself; its pieces are.
        if (is_garment_marker_type(type) && !is_imported_prefix(item_prefix(item))) continue;
        std::optional<int> c = canonical_z(type);
        if (!c) continue;
        int z = _effective_z(item);
        if (*c <= *own) {
            // Among neighbours with the same canonical number the highest layer is kept below and
            // the lowest above, so the new item clears all of them and not just the first one met.
            if (!lower || *c > lower->canonical || (*c == lower->canonical && z > lower->z)) {
                lower = Neighbour{*c, z};
            }
        } else if (!upper || *c < upper->canonical || (*c == upper->canonical && z < upper->z)) {
            upper = Neighbour{*c, z};
        }
    }
    // The lower neighbour decides whenever there is one, even if the seat then reaches or passes
    // the upper neighbour's layer.
    if (lower) return to_layer(std::int64_t{lower->z} + 1);
    if (upper) return to_layer(std::int64_t{upper->z} - 1);
    return std::nullopt;
}

std::optional<int> GameManager::spawn_z_for(std::string_view base_type) const {
    return spawn_z_for(base_type, current_character_data);
}

std::optional<int> GameManager::spawn_z_for(std::string_view base_type, const Json& data) const {
    // A sibling's layer is taken over unchanged, before any special rule, so items of one type
    // stay together.
    if (const Json* sibling = _spawn_sibling(base_type, data)) return _effective_z(*sibling);
    // A first Chair goes below everything in the record and a first Wheel below the left arm. If
    // there is nothing to measure against, both go on to the general seating.
    if (base_type == "Chair") {
        if (std::optional<int> lowest = _lowest_z_of(data, {})) {
            return to_layer(std::int64_t{*lowest} - 1);
        }
    } else if (base_type == "Wheel") {
        if (std::optional<int> lowest = _lowest_z_of(data, LEFT_ARM_TYPES)) {
            return to_layer(std::int64_t{*lowest} - 1);
        }
    }
    return _tree_seat_z(base_type, data);
}

Json GameManager::spawn_placement_for(std::string_view base_type) const {
    return spawn_placement_for(base_type, current_character_data);
}

Json GameManager::spawn_placement_for(std::string_view base_type, const Json& data) const {
    Json placement = Json::object();
    const Json* sibling = _spawn_sibling(base_type, data);
    if (sibling == nullptr) return placement;
    // A sibling without a numeric custom_z passes none on, so the new item takes its layer from
    // the table just as the sibling does.
    if (const Json* z = find_member(*sibling, "custom_z"); z && z->is_number()) {
        placement["custom_z"] = *z;
    }
    // These two types follow the sibling's layer only and keep their own position, scale and
    // rotation.
    if (base_type == "Skin Accessory" || base_type == "Torso") return placement;
    for (std::string_view key : PLACEMENT_KEYS) {
        if (const Json* value = find_member(*sibling, key)) placement[std::string(key)] = *value;
    }
    return placement;
}

// Packs the custom layers at or above the band base into even steps just over the rest of the
// items, keeping their order. With base 100, step 10 and the other items reaching 20, custom
// layers 100, 130 and 130 become 30, 40 and 50.
void GameManager::migrate_layer_space(Json& data) {
    if (!data.is_object() || data.empty() || record_schema_version(data) >= SAVE_SCHEMA_VERSION) {
        return;
    }
    int base = render_rule("layer_band_base");
    if (base <= 0) base = 100;
    Json& items = record_items_for_edit(data);
    std::unordered_map<std::string, std::size_t> position_of;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // If an id occurs twice, the last position counts for both items.
        position_of[get_string(items[i], "unique_id")] = i;
    }
    struct Arranged {
        Json* item;
        int z;
        std::size_t position;
    };
    std::vector<Arranged> arranged;
    std::int64_t top = 0;
    for (Json& item : items) {
        if (!item.is_object() || item_is_managed(item)) continue;
        std::optional<int> z = item_custom_z(item);
        if (z && *z >= base) {
            arranged.push_back({&item, *z, position_of[get_string(item, "unique_id")]});
        } else {
            // Items below the band keep their layers and only raise the floor that the band is
            // packed on. The floor starts at 0, so negative layers do not pull it down.
            top = std::max<std::int64_t>(top, _effective_z(item));
        }
    }
    if (!arranged.empty()) {
        // Equal layers are ordered by position in the record, which keeps them in their stored
        // order once they get separate layers.
        std::stable_sort(arranged.begin(), arranged.end(), [](const auto& a, const auto& b) {
            return a.z != b.z ? a.z < b.z : a.position < b.position;
        });
        int step = render_rule("layer_band_step");
        if (step <= 0) step = 10;
        std::int64_t next = top;
        for (Arranged& entry : arranged) {
            // The step is added before the first item is seated, so that item does not land on the
            // floor layer.
            next += step;
            (*entry.item)["custom_z"] = to_layer(next);
        }
    }
    // The version is stamped even when nothing was moved. It is what makes a second call return at
    // once instead of packing layers that are already in the new space.
    data["schema_version"] = SAVE_SCHEMA_VERSION;
}

// ordered_uids runs from the top row to the bottom one and is walked backwards, so layers rise
// along the way. Moved rows get new layers; the others keep theirs unless they would no longer be
// above the row beneath.
void GameManager::reseat_rows(Json& items, const std::vector<std::string>& ordered_uids,
                              const std::set<std::string>& moved,
                              const std::function<int(const Json& item)>& fallback) const {
    if (!items.is_array()) return;
    const std::int64_t step = std::max(render_rule("layer_band_step"), 1);
    std::unordered_map<std::string, Json*> by_uid;
    for (Json& item : items) {
        if (item.is_object()) by_uid[get_string(item, "unique_id")] = &item;
    }
    // Moved rows wait here, lowest first, until the next unmoved row shows how much room there is
    // for them.
    std::vector<Json*> waiting;
    std::int64_t last = 0;
    bool seated = false;
    auto seat_waiting = [&](std::int64_t first) {
        for (Json* row : waiting) {
            (*row)["custom_z"] = to_layer(first);
            first += step;
        }
        waiting.clear();
    };
    for (auto uid = ordered_uids.rbegin(); uid != ordered_uids.rend(); ++uid) {
        auto found = by_uid.find(*uid);
        if (found == by_uid.end()) continue;
        Json& row = *found->second;
        if (moved.contains(*uid)) {
            waiting.push_back(&row);
            continue;
        }
        // The caller's fallback is asked only for rows without a custom_z, and render_z uses its
        // answer only if the type has no table number.
        std::int64_t z = fallback && !item_custom_z(row)
                             ? render_z(item_base_type(row), fallback(row))
                             : _effective_z(row);
        const std::int64_t needed = static_cast<std::int64_t>(waiting.size()) * step;
        if (!waiting.empty() && seated) {
            // z - last - 1 is the number of free layers in the gap. With step 10, one moved row
            // between layers 10 and 20 needs 10 but finds 9, so the upper row rises to 21 and the
            // moved row gets 11. An upper row on layer 30 would stay.
            if (z - last - 1 < needed) {
                z = last + needed + 1;
                row["custom_z"] = to_layer(z);
            }
            seat_waiting(last + 1);
        } else if (!waiting.empty()) {
            // Nothing is seated beneath yet, so the rows are placed downwards from this one: two
            // of them under layer 50 with step 10 get 30 and 40.
            seat_waiting(z - needed);
        } else if (seated && z <= last) {
            z = last + 1;
            row["custom_z"] = to_layer(z);
        }
        last = z;
        seated = true;
    }
    // Rows moved to the very top have no unmoved row above them and go up from the last layer; if
    // every row was moved, they start at one step.
    seat_waiting(seated ? last + step : step);
}

}  // namespace pt
