/*
 * Plans a preview in two stages without drawing or loading anything. First a record's prefix is
 * expanded into garment parts, and each part into coloured layers with candidate files; the order
 * of the resulting list is the stacking order. Then rectangles can be merged one at a time, and
 * their union turned into a scale and an offset around the anchor.
 */
#include "game/editors/preview_plan.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "game/figure/art_path.hpp"

namespace pt::preview {
namespace {

struct PartsRow {
    std::string_view type;
    std::vector<std::string_view> infixes;
};

const std::array<PartsRow, 12>& composite_table() {
    static const std::array<PartsRow, 12> table = {{
        {"Pants", {"_upperr", "_pantr", "_belt", "_upperl", "_pantl"}},
        {"Pant Right", {"_upperr", "_pantr"}},
        {"Pant Left", {"_upperl", "_pantl"}},
        {"Sleeves", {"_usr", "_slr", "_usl", "_sll"}},
        {"Upper Sleeve Left", {"_usl"}},
        {"Upper Sleeve Right", {"_usr"}},
        {"Lower Sleeve Left", {"_sll"}},
        {"Lower Sleeve Right", {"_slr"}},
        {"Glove Left", {"_shoulder", "_arm", "_hand"}},
        {"Glove Right", {"_shoulder", "_arm", "_hand"}},
        {"Sock Left", {"_uskl", "_sockl"}},
        {"Sock Right", {"_uskr", "_sockr"}},
    }};
    return table;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<std::string> composite_parts(std::string_view piece_type) {
    for (const auto& row : composite_table()) {
        if (row.type == piece_type) return {row.infixes.begin(), row.infixes.end()};
    }
    // One empty infix rather than none, so a caller's loop still runs once with the bare prefix.
    return {""};
}

std::vector<LayerPlan> composite_plan(const GachaAsset* asset, std::string_view card_type,
                                      bool chest_active, int hand_type,
                                      const GachaAsset::ArtExists& exists) {
    std::vector<LayerPlan> plan;
    if (!asset) return plan;
    const std::string prefix(trim(asset->file_prefix));
    if (prefix.empty()) return plan;
    const bool chest_type = card_type == "Shirt" || card_type == "Jacket";
    const std::string variant = chest_type && chest_active ? "_chest" : "_flat";
    // Imported art is a single piece, so its prefix gets no part infixes even on a composite card
    // type.
    std::vector<std::string> parts =
        is_custom_asset_prefix(prefix) ? std::vector<std::string>{""} : composite_parts(card_type);
    if (card_type == "Glove Left" || card_type == "Glove Right") {
        for (auto& part : parts) {
            if (part != "_hand") continue;
            // The hand infix depends on the worn hand; without an `exists` test the overload that
            // takes none is used.
            part = exists ? GachaAsset::glove_hand_suffix(prefix, hand_type, exists)
                          : GachaAsset::glove_hand_suffix(prefix, hand_type);
        }
    }
    const auto order = GachaAsset::layer_draw_order(prefix);
    for (const auto& part : parts) {
        const std::string stem = prefix + part;
        for (const auto& channel : order) {
            const std::string suffix(GachaAsset::layer_suffix(channel));
            // Without a suffix the candidate would name no layer, so such a channel is left out.
            if (suffix.empty()) continue;
            plan.push_back(
                {channel, asset->layer_colour(channel), {stem + variant + suffix, stem + suffix}});
        }
    }
    return plan;
}

// Starting from nothing, repeated calls build up the bounds; an empty `b` hands back `a`
// unchanged, even when that is nothing.
std::optional<RectF> unite(const std::optional<RectF>& a, const RectF& b) {
    if (b.empty()) return a;
    if (!a) return b;
    const Vector2 lo{std::min(a->position.x, b.position.x), std::min(a->position.y, b.position.y)};
    const Vector2 hi{std::max(a->end().x, b.end().x), std::max(a->end().y, b.end().y)};
    return RectF(lo, hi - lo);
}

Fit fit_content(const std::optional<RectF>& content, float fit_size) {
    if (!content || content->size.x <= 0.0f || content->size.y <= 0.0f) return {};
    const float longer = std::max(content->size.x, content->size.y);
    Fit fit;
    // Content 40 by 60 at (10, 20) with a fit size of 120 gets scale 2; its centre (30, 50) then
    // needs position (-60, -100) to land on the anchor. A longest side of 10 would ask for 12 and
    // is held at 6.
    fit.scale = std::clamp(fit_size / longer, ICON_MIN_SCALE, ICON_MAX_SCALE);
    const Vector2 centre = content->position + content->size * 0.5f;
    fit.position = -centre * fit.scale;
    return fit;
}

}  // namespace pt::preview
