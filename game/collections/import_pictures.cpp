/*
 * Brings layer pictures down to a longest-edge limit, turns them into white silhouettes and works
 * out how a picture sits in its slot. Both limiters ask limited_size for the target and skip
 * resampling when it equals the picture's own size. The functions share no state; each works from
 * its arguments alone and returns a new value.
 */
#include "game/collections/import_pictures.hpp"

#include <algorithm>
#include <cstdint>

namespace pt {

ImageSize limited_size(int width, int height, int max_edge) {
    const int longest = std::max(width, height);
    if (longest <= max_edge || width <= 0 || height <= 0) return {width, height};
    // In integers: a factor in doubles (max_edge / longest) lands one pixel short for many
    // sizes, 2147 wide among them.
    const auto scaled = [&](int edge) {
        // The product is taken in 64 bits, so large edges cannot overflow it. A 4000 by 2 picture
        // limited to 1500 gives 2 * 1500 / 4000 = 0 for the height, which the next line raises to
        // 1.
        const std::int64_t v = std::int64_t{edge} * max_edge / longest;
        return static_cast<int>(std::max<std::int64_t>(v, 1));
    };
    return width >= height ? ImageSize{max_edge, scaled(height)}
                           : ImageSize{scaled(width), max_edge};
}

Image limit_to_edge(const Image& image, int max_edge) {
    const ImageSize size = limited_size(image.width(), image.height(), max_edge);
    if (size.width == image.width() && size.height == image.height()) return image;
    return image.resized(size.width, size.height, Image::Filter::Lanczos);
}

Image limit_silhouette(const Image& image, int max_edge) {
    const ImageSize size = limited_size(image.width(), image.height(), max_edge);
    if (size.width == image.width() && size.height == image.height()) return whiten_image(image);
    return image.resized_silhouette(size.width, size.height, Image::Filter::Lanczos);
}

Image whiten_image(const Image& image) {
    Image out = image;
    std::uint8_t* p = out.data();
    // Steps one four-byte pixel at a time; the fourth byte, the alpha, is left as it was.
    for (std::size_t i = 0; i < out.byte_size(); i += 4) {
        p[i] = 255;
        p[i + 1] = 255;
        p[i + 2] = 255;
    }
    return out;
}

SlotFit fit_to_slot(const Image& image) {
    const RectI used = image.used_rect();
    if (used.w <= 0 || used.h <= 0) return {};
    SlotFit fit;
    fit.scale = std::min(SLOT_FIT_WIDTH / static_cast<float>(used.w),
                         SLOT_FIT_HEIGHT / static_cast<float>(used.h));
    // The picture node is centred, so its centre sits on the anchor before moving.
    const Vector2 picture_centre{image.width() / 2.0f, image.height() / 2.0f};
    const Vector2 used_centre{used.x + used.w / 2.0f, used.y + used.h / 2.0f};
    // For a 200 by 100 picture whose left half is visible, the scale is min(1.7, 1.3) = 1.3 and
    // the centres differ by 50, so the picture moves 65 to the right.
    fit.position = (picture_centre - used_centre) * fit.scale;
    return fit;
}

}  // namespace pt
