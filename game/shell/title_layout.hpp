#pragma once

#include "engine/core/vector2.hpp"
#include "engine/render/painter.hpp"

namespace pt::title_layout {

inline constexpr float LOGO_CENTRE_RATIO = 0.1675f;
inline constexpr float LOGO_BLOCK_WIDTH = 557.0f;

// Where the title art goes on a visible area of `visible` units with the fitting's `pad`: it
// covers the screen from its left edge, centred vertically, any surplus width cut on the right.
struct Art {
    float scale = 1;
    RectF rect;
    float column_centre = 0;  // the centre of the logo block, under which the labels sit
};
Art art_for(Vector2 visible, Vector2 pad);

// A label's place in the column: 557 wide on the column centre, its top at the art's top plus
// its design top scaled, its height as designed (not scaled).
RectF label_rect(const Art& art, float design_top, float design_height);

}  // namespace pt::title_layout
