// Character codes: the active character as a line of text and back, and the codec below it.
#include "game/character/character_code.hpp"

#include "engine/resources/base64.hpp"
#include "engine/resources/deflate.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "engine/resources/paths.hpp"
#include "engine/resources/saturate.hpp"
#include "game/character/custom_assets.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace pt {

const Json SHARE_FIELD_DEFAULTS = {
    {"flip_h", false}, {"flip_v", false}, {"pos_x", 0}, {"pos_y", 0},  {"rot", 0},
    {"scale_x", 1},    {"scale_y", 1},    {"skew", 0},  {"skew_v", 0},
};

namespace {

constexpr double SHARE_TOLERANCE = 0.0005;

bool is_round_key(std::string_view key) {
    return std::find(SHARE_ROUND_KEYS.begin(), SHARE_ROUND_KEYS.end(), key) !=
           SHARE_ROUND_KEYS.end();
}

bool is_top_drop(std::string_view key) {
    return key == "items" ||
           std::find(SHARE_TOP_DROP.begin(), SHARE_TOP_DROP.end(), key) != SHARE_TOP_DROP.end();
}

// The nearest multiple of 0.001, halfway up. Whole numbers and values too large to carry a
// thousandth stay as they are.
Json rounded(const Json& value) {
    if (!value.is_number_float()) return value;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) >= 1e15) return value;
    return std::floor(number * 1000.0 + 0.5) / 1000.0;
}

bool is_white_colour_key(std::string_view key, const Json& value) {
    return key.starts_with('c') && key != "c_line" && value.is_string() &&
           value.get_ref<const std::string&>() == "ffffffff";
}

std::string sprite_root_stored() {
    return std::string(Paths::DATA_PREFIX) + std::string(SHARE_SPRITE_ROOT);
}

// Row value of a stored prefix: packaged art relative to the sprite root.
Json written_prefix(const Json& value) {
    if (!value.is_string()) return value;
    const std::string& prefix = value.get_ref<const std::string&>();
    const std::string root = sprite_root_stored();
    if (prefix.starts_with(root)) return prefix.substr(root.size());
    return value;
}

Json code_row(const Json& item, const Json& defaults_by_uid) {
    const std::string uid = get_string(item, "unique_id");
    const Json* default_item = find_member(defaults_by_uid, uid);
    Json row = {{"u", uid}};
    for (auto it = item.begin(); it != item.end(); ++it) {
        const std::string& key = it.key();
        if (key == "unique_id" || key == "base_type") continue;
        const Json value = is_round_key(key) ? rounded(it.value()) : it.value();
        if (const Json* given = default_item ? find_member(*default_item, key) : nullptr) {
            if (CharacterCode::same(value, *given)) continue;
        } else if (const Json* plain = find_member(SHARE_FIELD_DEFAULTS, key)) {
            if (CharacterCode::same(value, *plain)) continue;
        } else if (is_white_colour_key(key, value)) {
            continue;
        }
        row[key] = key == "prefix" ? written_prefix(value) : value;
    }
    return row;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_control_or_space(char c) {
    return is_space(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

std::string without(std::string_view text, std::string_view drop) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (drop.find(c) == std::string_view::npos) out.push_back(c);
    }
    return out;
}

// The piece type of a unique id: the text before its last "_", unless that "_" comes first.
std::string type_of_uid(const std::string& uid) {
    const std::size_t underscore = uid.rfind('_');
    if (underscore == std::string::npos || underscore == 0) return uid;
    return uid.substr(0, underscore);
}

std::optional<Json> parse_inflated(std::string_view bytes, DeflateFraming framing) {
    std::optional<std::string> text = inflate_bytes(bytes, framing, SHARE_INFLATE_CAP);
    if (!text || text->empty()) return std::nullopt;
    std::optional<Json> parsed = parse_json(*text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

}  // namespace

bool CharacterCode::same(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        return std::fabs(a.get<double>() - b.get<double>()) <= SHARE_TOLERANCE;
    }
    if (a.type() != b.type() || a.is_number()) {
        // Integers and reals of equal value are handled above; other mixed types differ.
        return false;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!same(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const Json* other = find_member(b, it.key());
            if (other == nullptr || !same(it.value(), *other)) return false;
        }
        return true;
    }
    return a == b;
}

std::size_t CharacterCode::row_count(const Json& record) {
    std::size_t rows = 0;
    for (const Json& item : record_items(record))
        rows += item.is_object() && !item_is_managed(item);
    return rows;
}

Json CharacterCode::payload(const Json& record, const Json& defaults_by_uid) {
    Json out = Json::object();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (is_top_drop(it.key())) continue;
        const Json& value = it.value();
        if ((value.is_array() || value.is_object()) && value.empty()) continue;
        out[it.key()] = value;
    }
    Json rows = Json::array();
    for (const Json& item : record_items(record)) {
        if (!item.is_object() || item_is_managed(item)) continue;
        rows.push_back(code_row(item, defaults_by_uid));
    }
    out["i"] = std::move(rows);
    return out;
}

std::string CharacterCode::encode(const Json& payload) {
    const std::string text = write_json(payload, JsonStyle::Compact);
    return std::string(SHARE_PREFIX) + base64url_encode(deflate_zlib(text));
}

std::string CharacterCode::clean_text(std::string_view code) {
    while (!code.empty() && is_control_or_space(code.front())) code.remove_prefix(1);
    while (!code.empty() && is_control_or_space(code.back())) code.remove_suffix(1);
    return without(code, "\n\r\t");
}

bool CharacterCode::is_current_form(std::string_view cleaned) {
    return without(cleaned, " ").starts_with(SHARE_PREFIX);
}

std::optional<Json> CharacterCode::decode_current(std::string_view payload,
                                                  const Json& defaults_by_uid) {
    std::string text = without(payload, " ");
    std::replace(text.begin(), text.end(), '-', '+');
    std::replace(text.begin(), text.end(), '_', '/');
    while (text.size() % 4 != 0) text.push_back('=');
    std::optional<std::string> bytes = base64_decode(text);
    if (!bytes || bytes->empty()) return std::nullopt;
    std::optional<Json> parsed = parse_inflated(*bytes, DeflateFraming::Zlib);
    if (!parsed) return std::nullopt;
    return decode_payload(*parsed, defaults_by_uid);
}

std::optional<Json> CharacterCode::decode_payload(const Json& payload,
                                                  const Json& defaults_by_uid) {
    const Json* parsed = &payload;
    const Json* rows = find_member(*parsed, "i");
    if (rows == nullptr || !rows->is_array() || rows->size() > SHARE_MAX_ROWS) return std::nullopt;

    Json record = Json::object();
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (it.key() == "i" || is_top_drop(it.key())) continue;
        record[it.key()] = it.value();
    }
    Json items = Json::array();
    for (const Json& row : *rows) {
        const Json* uid_value = find_member(row, "u");
        if (uid_value == nullptr || !uid_value->is_string()) continue;
        const std::string uid = uid_value->get<std::string>();
        if (uid.empty()) continue;
        const Json* default_item = find_member(defaults_by_uid, uid);
        Json item = default_item != nullptr ? *default_item : Json::object();
        // Only unmanaged items travel, so a row never inherits its default's garment owner: a
        // sleeve piece worn on its own must not come back owned by a marker it lacks. Nor may
        // a row name an owner itself: a managed item is never written, so its next code would
        // lose it.
        item.erase("managed_by");
        item["unique_id"] = uid;
        item["base_type"] = type_of_uid(uid);
        for (auto it = row.begin(); it != row.end(); ++it) {
            // The id and type come from "u" alone, so a row cannot contradict itself.
            if (it.key() == "u" || it.key() == "unique_id" || it.key() == "base_type" ||
                it.key() == "managed_by")
                continue;
            item[it.key()] = it.value();
        }
        if (const Json* prefix = find_member(item, "prefix"); prefix && prefix->is_string()) {
            const std::string& text_prefix = prefix->get_ref<const std::string&>();
            if (!text_prefix.empty() && !text_prefix.starts_with(Paths::DATA_PREFIX) &&
                !text_prefix.starts_with(Paths::USER_PREFIX)) {
                item["prefix"] = sprite_root_stored() + text_prefix;
            }
        }
        items.push_back(std::move(item));
    }
    record["items"] = std::move(items);
    return record;
}

std::optional<Json> CharacterCode::decode_legacy(std::string_view cleaned) {
    std::string text(cleaned);
    std::replace(text.begin(), text.end(), ' ', '+');
    std::optional<std::string> bytes = base64_decode(text);
    if (!bytes || bytes->empty()) return std::nullopt;
    std::optional<Json> record = parse_inflated(*bytes, DeflateFraming::Gzip);
    if (!record) return std::nullopt;
    const Json* items = find_member(*record, "items");
    if (items == nullptr || !items->is_array() || items->size() > SHARE_MAX_ROWS) {
        return std::nullopt;
    }
    return record;
}

namespace {

// Numbers under these keys must be finite; layer numbers must fit a layer number.
constexpr std::array<std::string_view, 2> LAYER_KEYS = {"custom_z", "z_prepose"};
constexpr std::array<std::string_view, 3> FLAG_KEYS = {"flip_h", "flip_v", "z_pinned"};

void repair_number(Json& item, std::string_view key, bool layer) {
    Json* value = find_member(item, key);
    if (value == nullptr) return;
    if (!value->is_number()) {
        item.erase(std::string(key));
        return;
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (std::isnan(number) || (!layer && !std::isfinite(number))) {
            item.erase(std::string(key));
            return;
        }
        if (layer && (number < std::numeric_limits<int>::min() ||
                      number > std::numeric_limits<int>::max())) {
            *value = saturate_cast<int>(number);
        }
        return;
    }
    if (layer) *value = as_int<int>(*value);
}

void repair_patterns(Json& item, const CharacterCode::Repairs& repairs) {
    Json* patterns = find_member(item, "patterns");
    if (patterns == nullptr) return;
    if (!patterns->is_object()) {
        item.erase("patterns");
        return;
    }
    for (auto it = patterns->begin(); it != patterns->end();) {
        const Json& id = it.value();
        const bool kept =
            id.is_string() &&
            (id.get_ref<const std::string&>().empty() ||
             (PathGuard::is_safe_relative(id.get_ref<const std::string&>()) &&
              id.get_ref<const std::string&>().find('/') == std::string::npos &&
              repairs.pattern_exists && repairs.pattern_exists(id.get<std::string>())));
        it = kept ? std::next(it) : patterns->erase(it);
    }
}

void repair_item(Json& item, const CharacterCode::Repairs& repairs) {
    // A code row carries only the id and reads the piece type from it, so an item whose stored
    // type says otherwise (a legacy code can hold one) would come back as another kind of piece
    // from its own code, under other rules: the id decides here too.
    item["base_type"] = type_of_uid(get_string(item, "unique_id"));
    if (const Json* prefix = find_member(item, "prefix")) {
        const bool kept =
            prefix->is_string() &&
            (prefix->get_ref<const std::string&>().empty() ||
             (repairs.prefix_allowed && repairs.prefix_allowed(prefix->get<std::string>())));
        // Emptied, not removed: the piece draws no art, and its next code says so. A code row
        // without a prefix would bring back the default item's art (a garment marker then
        // regrows its pieces over the ones the row list carries).
        if (!kept) item["prefix"] = "";
    }
    for (std::string_view key : SHARE_ROUND_KEYS) {
        const bool layer = std::find(LAYER_KEYS.begin(), LAYER_KEYS.end(), key) != LAYER_KEYS.end();
        repair_number(item, key, layer);
    }
    repair_number(item, "z_prepose", true);
    for (std::string_view key : FLAG_KEYS) {
        const Json* flag = find_member(item, key);
        if (flag != nullptr && !flag->is_boolean()) item.erase(std::string(key));
    }
    for (std::string_view key : ITEM_COLOUR_KEYS) {
        const Json* colour = find_member(item, key);
        if (colour != nullptr && !colour->is_string()) item.erase(std::string(key));
    }
    repair_patterns(item, repairs);
}

}  // namespace

void CharacterCode::repair_fields(Json& record, const Repairs& repairs) {
    if (const Json* groups = find_member(record, "linked_groups"); groups && !groups->is_array()) {
        record.erase("linked_groups");
    }
    if (const Json* clips = find_member(record, "clips"); clips && !clips->is_object()) {
        record.erase("clips");
    }
    if (const Json* pose = find_member(record, "active_pose"); pose && !pose->is_string()) {
        record.erase("active_pose");
    }
    Json kept = Json::array();
    for (Json& item : record_items_for_edit(record)) {
        if (!item.is_object()) continue;
        const Json* uid = find_member(item, "unique_id");
        if (uid == nullptr || !uid->is_string() || uid->get_ref<const std::string&>().empty()) {
            continue;
        }
        repair_item(item, repairs);
        kept.push_back(std::move(item));
    }
    record["items"] = std::move(kept);
}

// --- The service's side ---------------------------------------------------------------------

const Json& GameManager::_share_defaults_by_uid() {
    static const Json by_uid = [] {
        Json out = Json::object();
        for (const Json& item : record_items(INTERN_BASE)) {
            const std::string uid = get_string(item, "unique_id");
            if (!uid.empty() && !out.contains(uid)) out[uid] = item;
        }
        return out;
    }();
    return by_uid;
}

bool GameManager::_share_same(const Json& a, const Json& b) {
    return CharacterCode::same(a, b);
}

Json GameManager::strip_custom_for_export(const Json& record) {
    Json copy = record.is_object() ? record : Json::object();
    if (Json* items = find_member(copy, "items"); items != nullptr && items->is_array()) {
        Json kept = Json::array();
        for (Json& item : *items) {
            if (item.is_object() && !in_custom_assets(item_prefix(item))) {
                kept.push_back(std::move(item));
            }
        }
        *items = std::move(kept);
    }
    return copy;
}

std::string GameManager::export_character_code() const {
    const Json copy = strip_custom_for_export(current_character_data);
    return CharacterCode::encode(CharacterCode::payload(copy, _share_defaults_by_uid()));
}

Json GameManager::_share_decode_v2(std::string_view payload) const {
    return CharacterCode::decode_current(payload, _share_defaults_by_uid())
        .value_or(Json::object());
}

bool GameManager::_share_prefix_allowed(const std::string& prefix) const {
    std::optional<StoredPath> stored = Paths::parse_stored(prefix);
    if (!stored) return false;
    if (stored->folder == Folder::Data) return stored->relative.starts_with(SHARE_SPRITE_ROOT);
    for (const Json& asset : custom_assets) {
        if (get_string(asset, "prefix") == prefix) return true;
    }
    return false;
}

bool GameManager::import_character_code(std::string_view code) {
    const std::string cleaned = CharacterCode::clean_text(code);
    if (cleaned.empty()) return false;
    const bool current = CharacterCode::is_current_form(cleaned);
    std::optional<Json> record;
    std::optional<Json> legacy_rev;
    if (current) {
        const std::string spaceless = without(cleaned, " ");
        record = CharacterCode::decode_current(
            std::string_view(spaceless).substr(SHARE_PREFIX.size()), _share_defaults_by_uid());
    } else if ((record = CharacterCode::decode_legacy(cleaned))) {
        // A legacy code holds a whole record, with what no current code carries: garment pieces
        // (which may not be their marker's), fields that a row would take from its default
        // item, a type that its id contradicts. It is taken through the current form, so the
        // character imported is the one its own code gives back. Names and art numbers are
        // brought up to date first, as the defaults it is compared with are.
        migrate_legacy_names(*record);
        migrate_asset_numbers(*record);
        if (const Json* rev = find_member(*record, "rev")) legacy_rev = *rev;
        record = CharacterCode::decode_payload(
            CharacterCode::payload(*record, _share_defaults_by_uid()), _share_defaults_by_uid());
    }
    if (!record) return false;

    CharacterCode::Repairs repairs;
    repairs.prefix_allowed = [this](const std::string& prefix) {
        return _share_prefix_allowed(prefix);
    };
    repairs.pattern_exists = [this](const std::string& id) {
        return art_exists("sprites/patterns/" + id + ".png");
    };
    CharacterCode::repair_fields(*record, repairs);

    Json imported = std::move(*record);
    migrate_legacy_names(imported);
    // A code must not put two items with one id into the active record.
    dedupe_item_ids(imported);
    // Current codes are written from current records, and a legacy one was renumbered above.
    imported["schema_version"] = SAVE_SCHEMA_VERSION;
    // A legacy code's record goes on counting from the writes it carries.
    if (legacy_rev) imported["rev"] = std::move(*legacy_rev);
    run_read_chain(imported, SHARE_IMPORT_REPAIRS);
    // The repairs may add pieces (the modesty rule's shirt and pants); a character whose own
    // code would be refused is refused now, so every imported character shares again.
    if (CharacterCode::row_count(imported) > SHARE_MAX_ROWS) return false;
    current_character_data = std::move(imported);
    // The record in memory is the imported one either way; a failed slot write is a failure.
    return save_current_slot();
}

}  // namespace pt
