/*
 * Ties an art-piece prefix to its layer files, their draw order and its colours, and builds piece
 * objects from JSON. A layer file's path is the prefix, a part infix and the layer's suffix, and
 * whether it exists is asked of the shared AssetCache. Draw orders come from fixed lists for
 * certain stems first and from a general rule otherwise. Colours are reached by layer name through
 * _colour_field, which the JSON builders rely on too.
 */
#include "game/assets/gacha_asset.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/path_guard.hpp"
#include "game/assets/art_name.hpp"
#include "game/assets/asset_cache.hpp"

namespace pt {

// The empty infix stands for a piece drawn as one file. For has_layer the order only decides how
// soon the search stops.
const std::array<std::string_view, 29> GachaAsset::PIECE_INFIXES = {
    "",          "_flat",  "_chest", "_belt",  "_upperl", "_upperr", "_pantl", "_pantr",
    "_usl",      "_usr",   "_sll",   "_slr",   "_uskl",   "_uskr",   "_sockl", "_sockr",
    "_shoulder", "_arm",   "_hand",  "_hand1", "_hand2",  "_hand3",  "_hand4", "_hand5",
    "_hand6",    "_hand7", "_hand8", "_hand9", "_hand10"};

const GachaAsset::LayerTable GachaAsset::LAYER_SUFFIX = {{{"c1", "_c1.png"},
                                                          {"c2", "_c2.png"},
                                                          {"c3", "_c3.png"},
                                                          {"c4", "_c4.png"},
                                                          {"c5", "_c5.png"},
                                                          {"c6", "_c6.png"},
                                                          {"c7", "_c7.png"},
                                                          {"c8", "_c8.png"},
                                                          {"lineart", "_line.png"}}};

// Keys under which saved items and imports hold each layer's colour. They differ from the
// "..._colour" keys that from_json reads, and the line art is "c_line" here.
const GachaAsset::LayerTable GachaAsset::LAYER_ITEM_KEY = {{{"c1", "c1"},
                                                            {"c2", "c2"},
                                                            {"c3", "c3"},
                                                            {"c4", "c4"},
                                                            {"c5", "c5"},
                                                            {"c6", "c6"},
                                                            {"c7", "c7"},
                                                            {"c8", "c8"},
                                                            {"lineart", "c_line"}}};

namespace {

using Order = std::vector<std::string>;

// An empty result means an unknown layer; has_layer relies on that to refuse it.
std::string_view lookup(const GachaAsset::LayerTable& table, std::string_view layer) {
    for (const auto& [name, value] : table) {
        if (name == layer) return value;
    }
    return {};
}

bool art_exists(const std::string& path) {
    AssetCache* cache = AssetCache::instance();
    // Without a shared cache no art exists at all: has_layer is false for everything and
    // glove_hand_suffix ends at "_hand".
    return cache && cache->art_exists(path);
}

// What follows "eyeb" (right eye) or else "eye" (left eye) in an eye-shape name.
std::optional<std::string_view> eye_number_text(std::string_view name) {
    // The longer prefix must be tested first: "eyeb0019" also starts with "eye", which would leave
    // "b0019" and no number.
    if (name.starts_with("eyeb")) return name.substr(4);
    if (name.starts_with("eye")) return name.substr(3);
    return std::nullopt;
}

// The design number of an eye-shape stem ("eye0019", "eyeb0019"): exactly four digits.
std::optional<int> eye_design(std::string_view stem) {
    const std::optional<std::string_view> rest = eye_number_text(stem);
    // Four digits exactly, so std::stoi sees 0 to 9999 and cannot throw. "eye19" and "eye0019_x"
    // are not designs.
    if (!rest || rest->size() != 4 || trailing_digits(*rest).size() != 4) return std::nullopt;
    return std::stoi(std::string(*rest));
}

// Draw order of an emotive eye, the same for the left and right eye of a design. Layers absent
// from a list are not part of the order: design 24 has only c1, c2 and the line art.
std::optional<Order> emotive_order(std::string_view stem) {
    const std::optional<int> design = eye_design(stem);
    // This range check has to come before the switch, whose default would otherwise give an order
    // to every other four-digit design.
    if (!design || *design < GachaAsset::EMOTIVE_EYE_FIRST ||
        *design > GachaAsset::EMOTIVE_EYE_LAST) {
        return std::nullopt;
    }
    switch (*design) {
        case 19:
        case 20:
        case 22:
        case 23:
        case 31:
            return Order{"c1", "c2", "c3", "lineart", "c4"};
        case 21:
            return Order{"c1", "c2", "c3", "c4", "lineart", "c5"};
        case 24:
            return Order{"c1", "c2", "lineart"};
        case 28:
        case 40:
            return Order{"lineart", "c1"};
        case 37:
            return Order{"c1", "c2", "c3", "c4", "c5", "c6", "c7", "lineart"};
        case 38:
        case 39:
            return Order{"c1", "c2", "c3", "c4", "c5", "c6", "lineart"};
        default:  // 25 to 27, 29, 30, 32 to 36
            return Order{"c1", "c2", "lineart", "c3"};
    }
}

// Orders for single stems, matched whole and case-sensitively. Each list names all nine layers, so
// a new one should too, or a layer drops out of the order. Unlike the emotive designs, the two
// eyes may differ, as with 0057.
std::optional<Order> top_layer_order(std::string_view stem) {
    if (stem == "eye0057") return Order{"c1", "c2", "c5", "c6", "c3", "c4", "c7", "c8", "lineart"};
    if (stem == "eyeb0057") {
        return Order{"c1", "c2", "c5", "lineart", "c3", "c4", "c6", "c7", "c8"};
    }
    if (stem == "eye0062" || stem == "eyeb0062") {
        return Order{"c1", "c2", "c3", "lineart", "c4", "c5", "c6", "c7", "c8"};
    }
    for (std::string_view name : {"eye0058", "eyeb0058", "eye0063", "eyeb0063", "eye0064",
                                  "eyeb0064", "eye0076", "eyeb0076"}) {
        if (stem == name) return Order{"c1", "c2", "lineart", "c3", "c4", "c5", "c6", "c7", "c8"};
    }
    if (stem == "p0105_upperl") {
        return Order{"c1", "c2", "c3", "c5", "c6", "c7", "c8", "lineart", "c4"};
    }
    return std::nullopt;
}

std::string hand_suffix(long long t) {
    return "_hand" + std::to_string(t);
}

// Glove hand art of shape t exists (its c1 or its line art).
bool hand_variant_exists(std::string_view prefix, long long t,
                         const GachaAsset::ArtExists& exists) {
    const std::string base = std::string(prefix) + hand_suffix(t);
    return exists(base + "_c1.png") || exists(base + "_line.png");
}

}  // namespace

std::string_view GachaAsset::layer_suffix(std::string_view layer) {
    return lookup(LAYER_SUFFIX, layer);
}

std::string_view GachaAsset::layer_item_key(std::string_view layer) {
    return lookup(LAYER_ITEM_KEY, layer);
}

bool GachaAsset::has_layer(std::string_view prefix, std::string_view layer) {
    const std::string_view suffix = layer_suffix(layer);
    // Trimming serves only this test; the paths below use the prefix as given.
    if (suffix.empty() || trim_blanks(prefix).empty()) return false;
    for (std::string_view infix : PIECE_INFIXES) {
        std::string path(prefix);
        path += infix;
        path += suffix;
        // One part is enough: prefix "sprites/p1" has layer c2 if, say, "sprites/p1_arm_c2.png"
        // exists.
        if (art_exists(path)) return true;
    }
    return false;
}

std::vector<std::string> GachaAsset::available_layers(std::string_view prefix) {
    std::vector<std::string> found;
    for (std::string_view layer : ALL_LAYERS) {
        // Each layer is tested by itself, so the layers found may belong to different parts of the
        // piece.
        if (has_layer(prefix, layer)) found.emplace_back(layer);
    }
    return found;
}

int GachaAsset::hand_type_of(std::string_view prefix) {
    const std::string_view stem = art_stem(prefix);
    if (!stem.starts_with("handl") && !stem.starts_with("handr")) return 0;
    // Both names are five characters long, and the rest must be a whole number. "handl3" gives 3,
    // while "handr" and "handl3_x" give 0. A signed "handl-2" gives -2, which glove_hand_suffix
    // treats as no wish.
    return parse_whole_number(stem.substr(5)).value_or(0);
}

std::string GachaAsset::glove_hand_suffix(std::string_view prefix, int hand_type) {
    return glove_hand_suffix(prefix, hand_type, art_exists);
}

std::string GachaAsset::glove_hand_suffix(std::string_view prefix, int hand_type,
                                          const ArtExists& exists) {
    // 64-bit arithmetic: the hand type may be anything up to int's limits.
    const long long wanted = hand_type;
    if (wanted >= 1) {
        // The wanted shape is tried as it stands, even above HAND_TYPE_COUNT; the limits apply
        // only to its neighbours.
        if (hand_variant_exists(prefix, wanted, exists)) return hand_suffix(wanted);
        for (long long d = 1; d <= HAND_TYPE_COUNT; ++d) {
            // Searches outward with the lower shape first on a tie: for 4 the order is 3, 5, 2, 6
            // and so on within the limits.
            for (long long t : {wanted - d, wanted + d}) {
                if (t >= 1 && t <= HAND_TYPE_COUNT && hand_variant_exists(prefix, t, exists)) {
                    return hand_suffix(t);
                }
            }
        }
    }
    // Reached directly for a type below 1. It also covers shapes the outward search cannot reach:
    // from HAND_TYPE_COUNT + 5 that search goes down only to 5, leaving 1 to 4 for this loop.
    for (long long t = 1; t <= HAND_TYPE_COUNT; ++t) {
        if (hand_variant_exists(prefix, t, exists)) return hand_suffix(t);
    }
    return "_hand";
}

std::string_view GachaAsset::sclera_layer(std::string_view prefix) {
    const std::string_view stem = art_stem(prefix);
    if (stem == "eye0002" || stem == "eyeb0002" || stem == "eye0008" || stem == "eyeb0008") {
        return "c2";
    }
    return "c1";
}

bool GachaAsset::is_emotive_eye(std::string_view prefix) {
    // Uses the same table as layer_draw_order, so an eye counts as emotive exactly when it gets an
    // emotive order.
    return emotive_order(art_stem(prefix)).has_value();
}

bool GachaAsset::line_draws_first(std::string_view prefix) {
    // The untrimmed last component, unlike the other rules.
    const std::optional<std::string_view> rest = eye_number_text(last_component(prefix));
    if (!rest) return false;
    const std::optional<int> number = parse_whole_number(*rest);
    // Any number of digits will do, unlike in eye_design: "eye4" and "eyeb0018" both count. A
    // trailing blank, as in "eye0005 ", makes the number unreadable and the answer false.
    return number && *number >= 4 && *number <= 18;
}

std::vector<std::string> GachaAsset::layer_draw_order(std::string_view prefix) {
    const std::string_view stem = art_stem(prefix);
    // The first match wins, so the fixed lists take precedence over the general rule below.
    if (auto order = emotive_order(stem)) return *order;
    if (auto order = top_layer_order(stem)) return *order;
    if (!line_draws_first(prefix)) return {ALL_LAYERS.begin(), ALL_LAYERS.end()};
    const int sclera = sclera_layer(prefix) == "c2" ? 2 : 1;
    // The line art goes after c2 and after the sclera layer. That layer is c1 or c2, so k is 2 and
    // the order is c1, c2, lineart, c3 to c8.
    const int k = std::max(2, sclera);
    Order order;
    for (int i = 1; i <= k; ++i) order.push_back("c" + std::to_string(i));
    order.push_back("lineart");
    for (int i = k + 1; i <= 8; ++i) order.push_back("c" + std::to_string(i));
    return order;
}

std::string* GachaAsset::_colour_field(std::string_view layer) {
    // Reuses the const lookup. Casting const away is valid because this overload runs only on a
    // non-const object.
    return const_cast<std::string*>(std::as_const(*this)._colour_field(layer));
}

const std::string* GachaAsset::_colour_field(std::string_view layer) const {
    if (layer == "lineart") return &lineart_colour;
    // Matched to COLOUR_LAYERS by index, so both must keep the same order and length; moving a
    // name in one of them alone would hand out another layer's colour.
    const std::array<const std::string*, 8> fields = {&c1_colour, &c2_colour, &c3_colour,
                                                      &c4_colour, &c5_colour, &c6_colour,
                                                      &c7_colour, &c8_colour};
    for (std::size_t i = 0; i < COLOUR_LAYERS.size(); ++i) {
        if (COLOUR_LAYERS[i] == layer) return fields[i];
    }
    return nullptr;
}

std::string GachaAsset::layer_colour(std::string_view layer) const {
    const std::string* field = _colour_field(layer);
    // An unknown layer reads as the default colour, and set_layer_colour ignores it.
    return field ? *field : std::string(DEFAULT_OTHER_COLOUR);
}

void GachaAsset::set_layer_colour(std::string_view layer, std::string_view colour) {
    if (std::string* field = _colour_field(layer)) *field = colour;
}

GachaAsset GachaAsset::from_json(const Json& record) {
    GachaAsset asset;
    // A missing or non-text member leaves the field at its default.
    const auto text = [&](std::string_view key, std::string& field) {
        const Json* value = find_member(record, key);
        if (value && value->is_string()) field = value->get<std::string>();
    };
    text("ID", asset.ID);
    text("Name", asset.Name);
    text("file_prefix", asset.file_prefix);
    text("lineart_colour", asset.lineart_colour);
    for (std::string_view layer : COLOUR_LAYERS) {
        // Dereferenced without a check, which holds only while every name in COLOUR_LAYERS has a
        // field in _colour_field.
        text(std::string(layer) + "_colour", *asset._colour_field(layer));
    }
    return asset;
}

std::optional<GachaAsset> GachaAsset::load(const std::filesystem::path& data_root,
                                           std::string_view record_name) {
    const std::string relative = std::string(record_name) + ".json";
    // Checked with the extension already added, so the guard sees the very path that is read. A
    // refused name, a failed read, bad JSON and a value that is not an object all give nothing.
    if (!PathGuard::is_safe_relative(relative)) return std::nullopt;
    const std::optional<std::string> text = Files::read(data_root / relative, size_t{1} << 20);
    if (!text) return std::nullopt;
    const std::optional<Json> json = parse_json(*text);
    if (!json || !json->is_object()) return std::nullopt;
    return from_json(*json);
}

namespace {

// Each layer's colour from the record's item keys, where they hold text.
void colours_from_item_keys(GachaAsset& asset, const Json& record) {
    for (const auto& [layer, key] : GachaAsset::LAYER_ITEM_KEY) {
        const Json* value = find_member(record, key);
        if (value && value->is_string()) asset.set_layer_colour(layer, value->get<std::string>());
    }
}

}  // namespace

// Stands in for a piece from what its saved item holds: prefix, name and colours. ID is not
// filled.
GachaAsset GachaAsset::placeholder(const Json& saved_item) {
    GachaAsset asset;
    asset.file_prefix = get_string(saved_item, "prefix");
    asset.Name = get_string(saved_item, "name");
    // Needs file_prefix set first: an unnamed item with prefix "sprites/p0105" is called "p0105".
    if (asset.Name.empty()) asset.Name = std::string(last_component(asset.file_prefix));
    colours_from_item_keys(asset, saved_item);
    return asset;
}

GachaAsset GachaAsset::from_import(const Json& custom_asset) {
    GachaAsset asset;
    asset.file_prefix = get_string(custom_asset, "prefix");
    // The fallback is a fixed name here, not one taken from the prefix as in placeholder.
    asset.Name = get_string(custom_asset, "name", "Custom");
    colours_from_item_keys(asset, custom_asset);
    return asset;
}

// An asset without a prefix, so it names no art: it carries the skin colour on c1 and the line
// art, and the one layer it is meant for.
GachaAsset GachaAsset::skin_target(std::string_view skin_colour, std::string_view layer) {
    GachaAsset asset;
    asset.c1_colour = skin_colour;
    asset.lineart_colour = skin_colour;
    asset.layers = {std::string(layer)};
    return asset;
}

}  // namespace pt
