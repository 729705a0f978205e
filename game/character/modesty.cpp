/*
 * Makes sure a character record holds an item of each required type and moves guarded fill colours
 * away from the skin tone. The full repair adds the missing items, then has limbs and garment
 * pieces completed, and checks colours last, on the result. Test and correction share one measure,
 * the distance to the skin tone read from the same record, so a colour that passes the test keeps
 * its red, green and blue when corrected. Deleting is covered by a separate check that holds on to
 * the last item of a required type. Nothing is remembered between calls.
 */
#include "game/character/modesty.hpp"

#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/body_presets.hpp"
#include "game/character/garments.hpp"
#include "game/character/record_migration.hpp"
#include "game/character/record_rules.hpp"
#include "game/character/rule_text.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

namespace {

constexpr std::array<const char*, 8> FILL_KEYS = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
constexpr std::array<std::string_view, 4> PANTS_LEG_PIECES = {"Upper Pant L", "Upper Pant R",
                                                              "Pant L", "Pant R"};
// Together these limit a correction to 12 * 0.04 = 0.48 of the brightness range.
constexpr int FIX_STEPS = 12;
constexpr float VALUE_STEP = 0.04f;

// Text that cannot be parsed gives the fallback, and white if that cannot be parsed either, so
// callers always get a colour.
Color read_colour(std::string_view text, std::string_view fallback) {
    if (auto colour = parse_colour(text)) return *colour;
    return parse_colour(fallback).value_or(Color::white());
}

Color skin_colour_of(const Json& data) {
    return read_colour(Modesty::skin_tone_of(data), DEFAULT_SKIN_TONE);
}

// The comparison is strict: a colour exactly at the minimum distance is allowed.
bool blocked_by(const Color& colour, const Color& skin) {
    return Modesty::colour_distance(colour, skin) < CENSOR_SKIN_MIN_DIST;
}

bool has_type(const Json& items, std::string_view type) {
    return std::any_of(items.begin(), items.end(), [&](const Json& item) {
        return item.is_object() && item_base_type(item) == type;
    });
}

// The piece the rule adds, under an id no item holds yet: an item of another type (or of none)
// may hold "<type>_1", and two items must never share an id.
Json essential_item(std::string_view type, const Json& items, const RecordRuleHooks& hooks) {
    EssentialPiece piece;
    // Without a hook, or when it has nothing for this type, the item is built from a default
    // EssentialPiece.
    if (hooks.essential_piece) piece = hooks.essential_piece(type).value_or(EssentialPiece{});
    Json item = Json::object();
    item["unique_id"] = RecordMigration::free_item_id(items, std::string(type));
    item["base_type"] = type;
    item["prefix"] = piece.prefix;
    item["c_line"] = colour_to_hex8(read_colour(piece.c_line, "107ba0ff"));
    for (std::size_t i = 0; i < FILL_KEYS.size(); ++i) {
        // Piece colours go through the parser so that the item stores them all in the same
        // eight-digit form, with white for those that cannot be read.
        item[FILL_KEYS[i]] = colour_to_hex8(read_colour(piece.colours[i], "ffffffff"));
    }
    item["pos_x"] = 0.0;
    item["pos_y"] = 0.0;
    item["scale_x"] = 1.0;
    item["scale_y"] = 1.0;
    item["rot"] = 0.0;
    return item;
}

// Restored pants take their colours from what is left of the old pair: the belt first.
const Json* pants_donor(const Json& items) {
    for (const Json& item : items) {
        if (item.is_object() && item_base_type(item) == "Pant Belt") return &item;
    }
    for (const Json& item : items) {
        if (!item.is_object()) continue;
        const std::string type = item_base_type(item);
        if (std::find(PANTS_LEG_PIECES.begin(), PANTS_LEG_PIECES.end(), type) !=
            PANTS_LEG_PIECES.end()) {
            return &item;
        }
    }
    return nullptr;
}

void take_donor_colours(Json& pants, const Json& donor) {
    for (std::string_view key : ITEM_COLOUR_KEYS) {
        const Json* colour = find_member(donor, key);
        // Only text values are taken over; for the others the pants keep the colours
        // essential_item gave them.
        if (colour && colour->is_string()) pants[std::string(key)] = *colour;
    }
    // The art follows the old pair as well: a donor whose prefix contains "0002" selects the
    // matching pants.
    if (item_prefix(donor).find("0002") != std::string::npos) {
        pants["prefix"] = packaged_path("sprites/character/pants/p0002");
    }
}

void guard_colours(Json& items, const Color& skin, const Json& data) {
    for (Json& item : items) {
        if (!item.is_object()) continue;
        const std::string type = item_base_type(item);
        if (std::find(CENSOR_COLOUR_TYPES.begin(), CENSOR_COLOUR_TYPES.end(), type) ==
            CENSOR_COLOUR_TYPES.end()) {
            continue;
        }
        // A Shirt has all eight fills checked, any other guarded type only the first.
        const std::size_t guarded = type == "Shirt" ? FILL_KEYS.size() : 1;
        for (std::size_t i = 0; i < guarded; ++i) {
            const char* key = FILL_KEYS[i];
            // Later fills are checked only if the item has them. The first is always handled: when
            // missing it is judged as white and then stored.
            if (i > 0 && !item.contains(key)) continue;
            Color colour = read_colour(get_string(item, key, "ffffff"), "ffffff");
            // Guarded fills are made fully opaque, whether or not their colour has to change.
            colour.a = 1.0f;
            if (blocked_by(colour, skin)) colour = Modesty::censor_fix_colour(colour, data);
            item[key] = colour_to_hex8(colour);
        }
    }
}

}  // namespace

// Straight-line distance in RGB, ignoring alpha. With channels from 0 to 1, black and white are
// about 1.73 apart.
double Modesty::colour_distance(const Color& a, const Color& b) {
    const double dr = double(a.r) - double(b.r);
    const double dg = double(a.g) - double(b.g);
    const double db = double(a.b) - double(b.b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The record's own skin_c1 wins, then the first fill of the item Head_1, then the default tone.
std::string Modesty::skin_tone_of(const Json& data) {
    const std::string skin = get_string(data, "skin_c1");
    if (!skin.empty()) return skin;
    for (const Json& item : record_items(data)) {
        if (item.is_object() && member_text(item, "unique_id") == "Head_1") {
            const std::string head = get_string(item, "c1");
            if (!head.empty()) return head;
            break;
        }
    }
    return std::string(DEFAULT_SKIN_TONE);
}

bool Modesty::censor_colour_blocked(const Color& colour, const Json& data) {
    return blocked_by(colour, skin_colour_of(data));
}

bool Modesty::censor_colour_blocked(std::string_view colour, const Json& data) {
    return censor_colour_blocked(read_colour(colour, "ffffff"), data);
}

Color Modesty::censor_fix_colour(const Color& colour, const Json& data) {
    const Color skin = skin_colour_of(data);
    // Brightness moves away from the skin's: if its strongest channel is above 0.5 the colour gets
    // darker, otherwise lighter. The direction is fixed before the loop, so steps never undo each
    // other.
    const bool darker = std::max({skin.r, skin.g, skin.b}) > 0.5f;
    Color fixed = colour;
    fixed.a = 1.0f;
    for (int step = 0; step < FIX_STEPS; ++step) {
        // Testing before each step means an allowed colour comes back unshifted and a blocked one
        // moves no further than needed. Starting at brightness 0.90 on light skin, a colour that
        // passes after three steps ends near 0.78.
        if (!blocked_by(fixed, skin)) return fixed;
        Hsv hsv = rgb_to_hsv(fixed);
        hsv.v = std::clamp(hsv.v + (darker ? -VALUE_STEP : VALUE_STEP), 0.0f, 1.0f);
        fixed = hsv_to_rgb(hsv, 1.0f);
    }
    return fixed;
}

std::string Modesty::censor_fix_colour(std::string_view colour, const Json& data) {
    return colour_to_hex8(censor_fix_colour(read_colour(colour, "ffffff"), data));
}

bool Modesty::censor_blocks_delete(std::string_view unique_id, const Json& data) {
    const Json& items = record_items(data);
    std::string type;
    for (const Json& item : items) {
        if (item.is_object() && member_text(item, "unique_id") == unique_id) {
            type = item_base_type(item);
            break;
        }
    }
    if (std::find(CENSOR_REQUIRED_TYPES.begin(), CENSOR_REQUIRED_TYPES.end(), type) ==
        CENSOR_REQUIRED_TYPES.end()) {
        return false;
    }
    // Counts all items of the type, including the one to be deleted. Of two, either may go; the
    // one that remains is then held.
    const auto count = std::count_if(items.begin(), items.end(), [&](const Json& item) {
        return item.is_object() && item_base_type(item) == type;
    });
    return count <= 1;
}

void Modesty::ensure_censor_essentials(Json& data, const RecordRuleHooks& hooks) {
    if (!data.is_object() || data.empty()) return;
    Json& items = record_items_for_edit(data);
    for (std::string_view type : CENSOR_REQUIRED_TYPES) {
        // Any existing item of the type satisfies the rule, so running the repair again adds
        // nothing here.
        if (has_type(items, type)) continue;
        Json item = essential_item(type, items, hooks);
        if (type == "Pants") {
            // The donor points into items, so its colours must be copied before push_back, which
            // can move the array's elements.
            if (const Json* donor = pants_donor(items)) take_donor_colours(item, *donor);
        }
        items.push_back(std::move(item));
    }
    BodyPresets::heal_missing_limbs(data, hooks);
    Garments::sync_all_pieces(data, hooks, false);
    // The colour check comes last so that it also covers items added above. The list is fetched
    // again because the two calls before it work on the whole record.
    guard_colours(record_items_for_edit(data), skin_colour_of(data), data);
}

}  // namespace pt
