/*
 * Computes from the visible size and the fitting's padding where the title art and its label
 * column go.
 */
#include "game/shell/title_layout.hpp"

#include <algorithm>

namespace pt::title_layout {

Art art_for(Vector2 visible, Vector2 pad) {
    Art a;
    a.scale = std::max(visible.x / 1920.0f, visible.y / 1080.0f);
    const Vector2 size{1920 * a.scale, 1080 * a.scale};
    // At 2400 by 1080 without padding the scale is 1.25, so the art is 1350 high and starts at
    // -135.
    a.rect = RectF({-pad.x, -pad.y + (visible.y - size.y) / 2}, size);
    a.column_centre = a.rect.position.x + size.x * LOGO_CENTRE_RATIO;
    return a;
}

RectF label_rect(const Art& art, float design_top, float design_height) {
    return RectF(art.column_centre - LOGO_BLOCK_WIDTH / 2,
                 art.rect.position.y + design_top * art.scale, LOGO_BLOCK_WIDTH, design_height);
}

}  // namespace pt::title_layout
