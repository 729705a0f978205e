#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector2.hpp"
#include "engine/render/painter.hpp"
#include "game/assets/gacha_asset.hpp"

namespace pt {

// What a preview of one art-piece record draws, as plain data: the garment parts, the layers
// of each in stacking order with their candidate files and colours, and the fit of the result
// onto an anchor. The card's preview drawing turns a plan into sprites.
namespace preview {

inline constexpr float ICON_FIT_SIZE = 120.0f;
inline constexpr float ICON_MAX_SCALE = 6.0f;
inline constexpr float ICON_MIN_SCALE = 0.01f;
inline constexpr float UNFITTED_SCALE = 0.5f;

// The art infixes a composite garment draws, in order; one empty infix for any other type.
std::vector<std::string> composite_parts(std::string_view piece_type);

struct LayerPlan {
    std::string channel;
    std::string colour;
    // Stem + variant + suffix, then stem + suffix: stored paths ("data:sprites/...").
    std::vector<std::string> candidates;
};

// Bottom first. Nothing for no record or a blank prefix. `hand_type` is the hand the character
// wears on the glove's side (glove types only).
std::vector<LayerPlan> composite_plan(const GachaAsset* asset, std::string_view card_type,
                                      bool chest_active, int hand_type,
                                      const GachaAsset::ArtExists& exists = {});

struct Fit {
    float scale = UNFITTED_SCALE;
    Vector2 position{};
};
// The scale and place that centre `content` on the anchor at `fit_size`; no content, or a flat
// one, gives half size at the origin.
Fit fit_content(const std::optional<RectF>& content, float fit_size);
// The union of two rectangles; an empty one adds nothing.
std::optional<RectF> unite(const std::optional<RectF>& a, const RectF& b);

}  // namespace preview
}  // namespace pt
