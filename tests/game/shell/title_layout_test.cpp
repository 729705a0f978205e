/*
 * Checks the title art's cover fit, anchored at the left screen edge, and the label column placed
 * from it.
 */
#include "game/shell/title_layout.hpp"

#include <gtest/gtest.h>

namespace pt::title_layout {
namespace {

TEST(TitleLayout, ArtCoversFromTheLeftEdgeAndTheColumnFollowsIt) {
    struct Case {
        Vector2 visible, pad, art_pos, art_size;
        float centre;
    };
    // The column centre is 0.1675 of the art width from its left edge: -210 + 0.1675 * 2340 =
    // 181.95.
    const Case cases[] = {
        {{1920, 1080}, {0, 0}, {0, 0}, {1920, 1080}, 321.6f},
        {{2340, 1080}, {210, 0}, {-210, -118.125f}, {2340, 1316.25f}, 181.95f},
        {{1920, 1440}, {0, 180}, {0, -180}, {2560, 1440}, 428.8f},
    };
    for (const Case& c : cases) {
        const Art a = art_for(c.visible, c.pad);
        EXPECT_NEAR(a.rect.position.x, c.art_pos.x, 1e-3);
        EXPECT_NEAR(a.rect.position.y, c.art_pos.y, 1e-3);
        EXPECT_NEAR(a.rect.size.x, c.art_size.x, 1e-3);
        EXPECT_NEAR(a.rect.size.y, c.art_size.y, 1e-3);
        EXPECT_NEAR(a.column_centre, c.centre, 1e-3);
    }
    const RectF r = label_rect(art_for({1920, 1440}, {0, 180}), 600, 40);
    EXPECT_NEAR(r.position.x, 428.8f - 278.5f, 1e-3);
    // The height 600 scales with the art, 600 * 1440 / 1080 = 800; the label's own size does not.
    EXPECT_NEAR(r.position.y, -180 + 800, 1e-3);
    EXPECT_EQ(r.size, Vector2(557, 40));
}

}  // namespace
}  // namespace pt::title_layout
