#pragma once

#include "engine/resources/json.hpp"
#include "game/character/read_chain.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

// The current code form: this prefix, then URL-safe Base64 (no padding) of a zlib stream of
// compact key-sorted JSON.
inline constexpr std::string_view SHARE_PREFIX = "PT2.";
// Most bytes a code may inflate to, in either form.
inline constexpr std::size_t SHARE_INFLATE_CAP = 4'000'000;
// Most item rows a code may carry. Far beyond any character a player dresses by hand (the
// premade ones wear at most 64 items, garment pieces included), and small enough that the
// figure, the garment syncs and the slot file stay quick; a code over it is refused before
// any item is built. An import is also refused when the character it makes would carry more
// (its repairs may add pieces), so no imported character makes a code that is refused.
inline constexpr std::size_t SHARE_MAX_ROWS = 1000;
// Top-level keys a code never carries (besides "items", which travels as "i").
inline constexpr std::array<std::string_view, 2> SHARE_TOP_DROP = {"rev", "schema_version"};
// Item numbers written to the nearest 0.001.
inline constexpr std::array<std::string_view, 8> SHARE_ROUND_KEYS = {
    "pos_x", "pos_y", "rot", "scale_x", "scale_y", "skew", "skew_v", "custom_z"};
// Item values left out of a row when an item of the default record does not say otherwise.
extern const Json SHARE_FIELD_DEFAULTS;
// Packaged art under this data-folder directory is written relative to it.
inline constexpr std::string_view SHARE_SPRITE_ROOT = "sprites/";

// What the import runs after the legacy names, the repeated-id step and the version step: the
// garment syncs, the modesty rule, the links and the pose layers.
inline constexpr ReadChain SHARE_IMPORT_REPAIRS = ReadChain(CODE_IMPORT_READ_CHAIN).subspan(2);

// The codec without the service: `defaults_by_uid` maps a unique id to the default record's
// item of that id.
class CharacterCode {
public:
    // Numbers within 0.0005 of each other are equal; anything else must be identical.
    static bool same(const Json& a, const Json& b);
    // How many item rows the record's code carries (every stand-alone item).
    static std::size_t row_count(const Json& record);
    // The payload object of a record (already stripped of imported-art items).
    static Json payload(const Json& record, const Json& defaults_by_uid);
    // "PT2." and the encoded payload.
    static std::string encode(const Json& payload);

    // The code text with surrounding white space and control characters gone and no line
    // breaks or tabs left.
    static std::string clean_text(std::string_view code);
    // Whether a cleaned text is of the current form.
    static bool is_current_form(std::string_view cleaned);
    // The record of a current-form payload (the part after the prefix); nothing on any failure.
    static std::optional<Json> decode_current(std::string_view payload,
                                              const Json& defaults_by_uid);
    // The record of a payload object, as decode_current builds it; nothing when it has no "i"
    // list or more rows than SHARE_MAX_ROWS.
    static std::optional<Json> decode_payload(const Json& payload, const Json& defaults_by_uid);
    // The record of a legacy code; nothing on any failure.
    static std::optional<Json> decode_legacy(std::string_view cleaned);

    // Field repairs of a decoded record, which is outside input. `prefix_allowed` says whether
    // a stored art prefix may stay; `pattern_exists` whether a pattern id names packaged art.
    struct Repairs {
        std::function<bool(const std::string& prefix)> prefix_allowed;
        std::function<bool(const std::string& pattern_id)> pattern_exists;
    };
    static void repair_fields(Json& record, const Repairs& repairs);
};

}  // namespace pt
