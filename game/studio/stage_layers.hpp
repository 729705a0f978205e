#pragma once

#include <optional>
#include <vector>

namespace pt {

// The drawing order of the stage as layer numbers. Stage entities (characters and props) get a
// band of Z_BAND numbers each by their height on the stage, back to front; the 30th band is
// shared by every later entity. Above them: the foreground layer, the overlays (speech bubbles,
// at most OVERLAY_MAX) and the caption at CAPTION_Z.
class StageLayers {
public:
    static constexpr int Z_BAND = 128;
    static constexpr int BAND_COUNT = 30;
    static constexpr int OVERLAY_MAX = 4000;
    static constexpr int CAPTION_Z = 4064;

    struct Plan {
        std::vector<int> entities;      // band base of the entity at each place of the order
        std::optional<int> foreground;  // when there is a foreground layer
        std::vector<int> overlays;      // per overlay, in child order
    };

    static int band_base(int place);
    // `caption` is the caption's index among the overlays, or -1 without one.
    static Plan plan(int entities, bool foreground, int overlays, int caption = -1);

    // Places back to front: indices of `heights` by height, smallest first; on equal heights
    // the smaller index first.
    static std::vector<int> height_order(const std::vector<float>& heights);
};

}  // namespace pt
