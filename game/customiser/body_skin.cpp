/*
 * Reads and changes the body settings held in a character's Json record. Readers replace missing
 * or unusable numbers with a default and clamp the rest, and the change methods start from those
 * readers, so a bad stored value is put right at the first change. Skin colour is kept twice, on
 * the record and on the skin-part items, and the record's copy is read first.
 */
#include "game/customiser/body_skin.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/record_rules.hpp"

namespace pt {

namespace {

// A missing key, a value of another type, an infinity or a NaN all give the fallback. NaN has to
// be caught here because clamping would let it through.
double finite_real(const Json& record, std::string_view key, double fallback) {
    const Json* value = find_member(record, key);
    if (!value || !value->is_number()) return fallback;
    const double v = value->get<double>();
    return std::isfinite(v) ? v : fallback;
}

// Steps of 0.05 and 0.1 are kept free of binary drift, so 1.25 stays 1.25 in the file.
double tidy(double v) {
    return std::round(v * 1e6) / 1e6;
}

}  // namespace

bool BodySkin::is_skin_part(std::string_view base_type) {
    return std::find(SKIN_PARTS.begin(), SKIN_PARTS.end(), base_type) != SKIN_PARTS.end();
}

// Only digits after the last underscore count: "Arm_Left_12" gives "Arm_Left", while "Head_" and
// "Arm_Left" come back whole.
std::string BodySkin::skin_base(std::string_view name) {
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string_view::npos || underscore + 1 == name.size())
        return std::string(name);
    for (std::size_t i = underscore + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::string(name);
    return std::string(name.substr(0, underscore));
}

double BodySkin::height(const Json& record) {
    return std::clamp(finite_real(record, "height_scale", 1.0), HEIGHT_MIN, HEIGHT_MAX);
}

double BodySkin::tint_strength(const Json& record) {
    return std::clamp(finite_real(record, "tint_strength", 0.0), 0.0, 1.0);
}

// Parsing and writing back gives one form, six digits, for whatever notation was stored.
std::string BodySkin::tint_hex(const Json& record) {
    const std::string stored = get_string(record, "tint_colour");
    auto colour = parse_colour(stored);
    return colour ? colour_to_hex6(*colour) : std::string("ffffff");
}

// Indexes run from 0 to 5, so a stored 9 reads as 5 and a negative one as 0.
int BodySkin::shadow_index(const Json& record) {
    return std::clamp(get_int(record, "shadow_index", 0), 0, SHADOW_COUNT - 1);
}

// Strength 0 leaves white and strength 1 gives the full tint. A red of 0.2 at strength 0.5 gives 1
// + (0.2 - 1) * 0.5 = 0.6.
Color BodySkin::figure_colour(const Json& record, float alpha) {
    const Color tint = parse_colour(tint_hex(record)).value_or(Color::white());
    const float s = float(tint_strength(record));
    return {1 + (tint.r - 1) * s, 1 + (tint.g - 1) * s, 1 + (tint.b - 1) * s, alpha};
}

// Rounds instead of cutting off, since 1.15 * 100 can land just under 115.
std::string BodySkin::percent(double factor) {
    return std::to_string(long(std::lround(factor * 100.0))) + "%";
}

// Starts from the clamped height: a stored 3.0 counts as 1.25, so a step of -0.05 stores 1.2.
double BodySkin::change_height(Json& record, double d) {
    const double h = tidy(std::clamp(height(record) + d, HEIGHT_MIN, HEIGHT_MAX));
    record["height_scale"] = h;
    return h;
}

double BodySkin::change_tint(Json& record, double d) {
    const double t = tidy(std::clamp(tint_strength(record) + d, 0.0, 1.0));
    record["tint_strength"] = t;
    return t;
}

void BodySkin::set_tint_colour(Json& record, const Color& colour) {
    record["tint_colour"] = colour_to_hex6(colour);
    // At strength 0 figure_colour() stays white, so without this the first picked colour would not
    // show.
    if (finite_real(record, "tint_strength", 0.0) == 0.0) record["tint_strength"] = TINT_STEP;
}

// Any layer name other than "c1" is taken as the line colour. Record and items are written
// together so that they keep agreeing.
void BodySkin::set_skin_colour(Json& record, std::string_view layer, const Color& colour) {
    const bool fill = layer == "c1";
    const std::string hex = colour_to_hex8(colour);
    record[fill ? "skin_c1" : "skin_lineart"] = hex;
    for (Json& item : record_items_for_edit(record))
        if (item.is_object() && is_skin_part(item_base_type(item)))
            item[fill ? "c1" : "c_line"] = hex;
}

std::string BodySkin::current_skin_colour(const Json& record, std::string_view layer) {
    const bool fill = layer == "c1";
    const std::string stored = get_string(record, fill ? "skin_c1" : "skin_lineart");
    if (!stored.empty()) return stored;
    for (const Json& item : record_items(record)) {
        if (!item.is_object() || !is_skin_part(item_base_type(item))) continue;
        if (const Json* c = find_member(item, fill ? "c1" : "c_line"); c && c->is_string())
            return c->get<std::string>();
    }
    return "ffffffff";
}

// The remainder of a negative number is negative in C++, hence the added count: index 0, dir -1,
// count 6 gives -1, then 5.
int BodySkin::wrap(int index, int dir, int count) {
    if (count <= 0) return 0;
    return ((index + dir) % count + count) % count;
}

int BodySkin::icon_hair_position(const Json& record, const std::string_view* styles, int count) {
    // A record without the key counts as having the design "hair".
    const std::string design = get_string(record, "icon_hair", "hair");
    for (int i = 0; i < count; ++i)
        if (styles[i] == design) return i;
    return 0;
}

}  // namespace pt
