#pragma once

#include "engine/core/vector2.hpp"
#include "engine/render/image.hpp"

namespace pt {

// The longest edge, in pixels, a layer picture of an imported piece keeps.
inline constexpr int IMPORT_MAX_EDGE = 1500;

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// The size a picture is brought down to: the longest edge exactly `max_edge`, the other edge
// scaled in integers and rounded down (never below 1). Sizes within the limit are kept.
ImageSize limited_size(int width, int height, int max_edge = IMPORT_MAX_EDGE);
// The picture brought to `limited_size` with Lanczos resampling; a copy when within it.
Image limit_to_edge(const Image& image, int max_edge = IMPORT_MAX_EDGE);
// A white silhouette: every colour channel 255, the alpha kept. Colours come from tinting.
Image whiten_image(const Image& image);
// whiten_image(limit_to_edge(image)), resizing the alpha channel alone.
Image limit_silhouette(const Image& image, int max_edge = IMPORT_MAX_EDGE);

// How a layer picture sits in its slot: scaled so its visible part fills the slot box and
// moved so that part is centred on the anchor. A picture with nothing visible keeps scale 1.
struct SlotFit {
    float scale = 1.0f;
    Vector2 position{};
};
inline constexpr float SLOT_FIT_WIDTH = 170.0f;
inline constexpr float SLOT_FIT_HEIGHT = 130.0f;
SlotFit fit_to_slot(const Image& image);

}  // namespace pt
