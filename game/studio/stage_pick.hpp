#pragma once

#include "engine/core/vector2.hpp"
#include "engine/render/painter.hpp"

#include <vector>

namespace pt {

// Where things are on the stage and where they may go: the characters' tap boxes, the clamp of
// a dragged entity to the visible stage, the first places of new characters, and popups kept
// inside the interface area. All in design units.
class StagePick {
public:
    static constexpr float HIT_HALF_WIDTH = 230.0f;
    static constexpr float HIT_UP = 560.0f;
    static constexpr float HIT_DOWN = 430.0f;
    static constexpr float MIN_HIT_SCALE = 0.05f;
    static constexpr float STAGE_KEEP_INSET = 40.0f;
    static constexpr float POPUP_GAP = 40.0f;

    // A character's box: 460 s wide, 560 s above its origin and 430 s below, s its horizontal
    // scale's size (at least 0.05); its turn and mirroring leave the box as it is.
    static bool char_hit(Vector2 pos, Vector2 figure, float scale_x);

    struct Figure {
        Vector2 position;
        float scale_x = 1;
    };
    // Of the figures hit at pos, the lowest on the stage (largest y); on equal heights the one
    // listed first. -1 when none is hit.
    static int pick(const std::vector<Figure>& figures, Vector2 pos);

    // p held STAGE_KEEP_INSET inside the visible rectangle; unchanged when the shrunk
    // rectangle has no width or height.
    static Vector2 clamp_stage_point(Vector2 p, RectF visible);
    // A control of `size` at pos kept inside an area of `area`; an axis where it does not fit
    // puts it at 0.
    static Vector2 clamp_in_area(Vector2 pos, Vector2 size, Vector2 area);
    // Where the n-th new character (counting from 0) stands without any memory.
    static Vector2 spawn_position(int n);
    // The character popup beside a character: to its right, else to its left when it would
    // leave the area; centred on the character's origin; kept inside the area.
    static Vector2 popup_beside(Vector2 figure, float scale_x, Vector2 popup, Vector2 area);
};

}  // namespace pt
