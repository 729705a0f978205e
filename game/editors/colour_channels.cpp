/*
 * Decides which colour channels an item offers, how they are split into pages, and which colours a
 * guarded channel takes. offered_channels feeds both opening_channel and ColourStrip, while
 * guard_colour stands apart and is asked before a colour is stored. Nothing is kept between calls
 * except the entry list inside a ColourStrip.
 */
#include "game/editors/colour_channels.hpp"

#include "game/assets/gacha_asset.hpp"
#include "game/character/modesty.hpp"

#include <algorithm>

namespace pt {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::vector<std::string> every_channel() {
    return {GachaAsset::ALL_LAYERS.begin(), GachaAsset::ALL_LAYERS.end()};
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::vector<std::string> offered_channels(const GachaAsset* asset) {
    if (asset == nullptr) return every_channel();
    if (!asset->layers.empty()) return asset->layers;
    const std::string prefix = trimmed(asset->file_prefix);
    if (prefix.empty()) return every_channel();
    // An empty `layers` list is no answer, so the art is asked next; if it yields nothing either,
    // all channels are offered and the editor is never left without one.
    std::vector<std::string> found = GachaAsset::available_layers(prefix);
    return found.empty() ? every_channel() : found;
}

std::string opening_channel(const std::vector<std::string>& offered) {
    // An empty list is handled here too, because front() on an empty vector is undefined.
    if (contains(offered, "c1") || offered.empty()) return "c1";
    return offered.front();
}

ColourStrip::ColourStrip(const std::vector<std::string>& offered, bool wears_pattern) {
    // Walking the fixed order sorts the entries, drops unknown names and removes duplicates:
    // {"c2", "lineart", "c1"} becomes lineart, c1, c2.
    for (std::string_view channel : COLOUR_LAYER_STRIP_ORDER) {
        if (contains(offered, channel)) _entries.emplace_back(channel);
    }
    if (_entries.empty())
        _entries.assign(COLOUR_LAYER_STRIP_ORDER.begin(), COLOUR_LAYER_STRIP_ORDER.end());
    // Added after the fallback above, so a pattern alone doesn't stop the whole strip from being
    // shown.
    if (wears_pattern) _entries.emplace_back(PATTERN_LAYER);
}

int ColourStrip::page_count() const {
    const int n = static_cast<int>(_entries.size());
    // Rounds up: 9 channels, or 10 with the pattern, make 3 pages of 4. The minimum of 1 gives
    // clamp_page a valid upper bound.
    return std::max(1, (n + COLOUR_LAYERS_PER_PAGE - 1) / COLOUR_LAYERS_PER_PAGE);
}

int ColourStrip::clamp_page(int page) const {
    return std::clamp(page, 0, page_count() - 1);
}

std::vector<std::string> ColourStrip::page(int page) const {
    const size_t first = static_cast<size_t>(clamp_page(page) * COLOUR_LAYERS_PER_PAGE);
    // The last page may be short: with 9 entries, page 2 starts at 8 and ends at min(9, 12), which
    // leaves one entry.
    const size_t last = std::min(_entries.size(), first + COLOUR_LAYERS_PER_PAGE);
    if (first >= last) return {};
    return {_entries.begin() + static_cast<std::ptrdiff_t>(first),
            _entries.begin() + static_cast<std::ptrdiff_t>(last)};
}

bool is_guarded_channel(std::string_view box_id, std::string_view channel) {
    if (channel == "lineart" || channel == PATTERN_LAYER) return false;
    const bool colour_channel =
        std::find(GachaAsset::COLOUR_LAYERS.begin(), GachaAsset::COLOUR_LAYERS.end(), channel) !=
        GachaAsset::COLOUR_LAYERS.end();
    if (!colour_channel) return false;
    for (std::string_view type : CENSOR_COLOUR_TYPES) {
        // The type must be followed by an underscore, so "Shirt_2" counts as a Shirt while "Shirt"
        // alone or a longer word starting with it doesn't. The size test comes first because it
        // keeps the index in range.
        if (box_id.size() > type.size() && box_id.starts_with(type) && box_id[type.size()] == '_') {
            return box_id.starts_with("Shirt_") || channel == "c1";
        }
    }
    return false;
}

std::optional<Color> guard_colour(std::string_view box_id, std::string_view channel,
                                  const Color& colour, const Json& record) {
    if (!is_guarded_channel(box_id, channel)) return colour;
    Color opaque = colour;
    // Opacity is forced before the skin test, so lowering the alpha can't change its outcome, and
    // the tested colour is exactly the one returned.
    opaque.a = 1.0f;
    if (Modesty::censor_colour_blocked(opaque, record)) return std::nullopt;
    return opaque;
}

}  // namespace pt
