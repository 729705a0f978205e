/*
 * Hands out drawing-order numbers in bands of Z_BAND, so a later place never gets a smaller number
 * than an earlier one.
 */
#include "game/studio/stage_layers.hpp"

#include <algorithm>
#include <numeric>

namespace pt {

int StageLayers::band_base(int place) {
    return std::min(std::max(place, 0), BAND_COUNT - 1) * Z_BAND;
}

StageLayers::Plan StageLayers::plan(int entities, bool foreground, int overlays, int caption) {
    Plan out;
    for (int i = 0; i < entities; ++i) out.entities.push_back(band_base(i));
    int b = std::min(std::max(entities, 0), BAND_COUNT - 1) + 1;
    if (foreground) out.foreground = b++ * Z_BAND;
    for (int j = 0; j < overlays; ++j) {
        // Two entities and a foreground give 0, 128, then 256, with overlays from 384. With 30 or
        // more entities the foreground is 3840, and overlays run 3968, then 4000 for the rest.
        const long long z = (long long)(b + j) * Z_BAND;
        out.overlays.push_back(j == caption ? CAPTION_Z
                                            : int(std::clamp<long long>(z, 0, OVERLAY_MAX)));
    }
    return out;
}

std::vector<int> StageLayers::height_order(const std::vector<float>& heights) {
    std::vector<int> order(heights.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return heights[std::size_t(a)] < heights[std::size_t(b)];
    });
    return order;
}

}  // namespace pt
