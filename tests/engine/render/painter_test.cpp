/*
 * Checks what Painter records, without opening a window: its batches, vertices and indices are
 * read back after the draw calls. Batches must merge only while texture, material, per-sprite
 * values, clip and canvas stay the same. Further tests cover the bounds of shapes, the area
 * covered by triangulated polygons, and repeated outlines, which must match those of a new
 * painter. The last one covers how Material counts, names and copies its parameters.
 */
#include <gtest/gtest.h>

#include "engine/render/painter.hpp"

namespace pt {
namespace {

// Each call makes a separate texture, so two of them differ for batching though their pixels are
// equal.
TextureRef tex() {
    return Texture::create(Image::blank(4, 4));
}

TEST(Painter, ConsecutiveDrawsSharingTextureAndMaterialBatch) {
    TextureRef a = tex(), b = tex();
    MaterialRef m = Material::create(Shader::from_source("m", "void main(){}"));
    // Returns a new set on each call, so the equal values case passes only if sets are compared by
    // content and not by pointer.
    auto inst = [](float v) {
        auto p = std::make_shared<ParamSet>();
        p->set(nullptr, "k", v);
        return std::shared_ptr<const ParamSet>(p);
    };
    struct Draw {
        TextureRef t;
        MaterialRef mat;
        std::shared_ptr<const ParamSet> inst;
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        bool batching;
        std::size_t batches;
    } cases[] = {
        {"same texture", {{a, {}, {}}, {a, {}, {}}, {a, {}, {}}}, true, 1},
        {"unbatched", {{a, {}, {}}, {a, {}, {}}, {a, {}, {}}}, false, 3},
        {"interleaved textures", {{a, {}, {}}, {b, {}, {}}, {a, {}, {}}}, true, 3},
        {"material splits", {{a, {}, {}}, {a, m, {}}, {a, m, {}}}, true, 2},
        {"equal per-sprite values", {{a, m, inst(1)}, {a, m, inst(1)}}, true, 1},
        {"different per-sprite values", {{a, m, inst(1)}, {a, m, inst(2)}}, true, 2},
    };
    for (const Case& c : cases) {
        Painter p;
        p.set_batching(c.batching);
        for (const Draw& d : c.draws) {
            // Set before each draw, also when empty, since the material stays in effect for the
            // draws that follow.
            p.set_material(d.mat, d.inst);
            p.draw_texture_rect({}, {0, 0, 4, 4}, d.t, {0, 0, 4, 4}, Color::white());
        }
        EXPECT_EQ(p.batches().size(), c.batches) << c.name;
        // Two triangles per rectangle. Batching changes how indices are grouped, not how many
        // there are.
        EXPECT_EQ(p.indices().size(), c.draws.size() * 6) << c.name;
    }
}

TEST(Painter, ClipAndCanvasChangesStartNewBatches) {
    Painter p;
    p.draw_rect({}, {0, 0, 4, 4}, Color::white());
    // Clips the second draw only; the third comes after the pop and under a new canvas transform,
    // giving three batches.
    p.push_clip({0, 0, 2, 2});
    p.draw_rect({}, {0, 0, 4, 4}, Color::white());
    p.pop_clip();
    p.set_canvas_transform(Transform2D::diag(2, 2));
    p.draw_rect({}, {0, 0, 4, 4}, Color::white());
    ASSERT_EQ(p.batches().size(), 3u);
    EXPECT_TRUE(p.batches()[1].clipped);
    EXPECT_EQ(p.batches()[1].clip, (RectF{0, 0, 2, 2}));
    // Batches refer to their canvas transform by index: 0 is the one in effect at the start, 1 the
    // one set above.
    EXPECT_EQ(p.batches()[2].canvas, 1);
}

TEST(Painter, ShapesStayInsideTheirBoundsPlusOnePixel) {
    Painter p;
    StyleBox box;
    box.set_corner_radius_all(6);
    box.border_width[0] = 3;
    box.border_width[3] = 1;
    p.draw_style_box({}, {10, 10, 40, 20}, box);
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 4.0f : 10.0f, a = 0.628f * i;
        star.push_back({60 + r * std::cos(a), 20 + r * std::sin(a)});
    }
    p.draw_polygon({}, star, Color::white());
    p.draw_ring({}, {100, 20}, 5, 8, Color::white());
    ASSERT_FALSE(p.vertices().empty());
    // Together the shapes span x 10 to 108 (the ring's outer edge is 100 + 8) and y 10 to 30. The
    // limits add one pixel on each side for soft edges.
    for (const DrawVertex& v : p.vertices()) {
        EXPECT_GE(v.x, 9.0f);
        EXPECT_LE(v.x, 109.0f);
        EXPECT_GE(v.y, 9.0f);
        EXPECT_LE(v.y, 31.0f);
    }
    for (std::uint32_t i : p.indices()) EXPECT_LT(i, p.vertices().size());
}

// Adds up the absolute areas of the triangles. A gap makes the sum too small and an overlap too
// large, so a match means the outline is filled once.
TEST(Triangulate, PolygonsWithRepeatedAndStraightCornersCoverTheirArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> pts;
        float area;
    } cases[] = {
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        // A rounded box's outline with a square corner repeats that corner's point.
        {"repeated corner", {{0, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}, {0, 2}}, 8},
        {"points along an edge", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}, {0, 3}}, 9},
    };
    for (const Case& c : cases)
        for (bool reversed : {false, true}) {
            auto pts = c.pts;
            // The same outline must work whether its corners run clockwise or the other way.
            if (reversed) std::reverse(pts.begin(), pts.end());
            auto tris = triangulate_polygon(pts);
            float area = 0;
            // The result holds indices into pts, three per triangle; half the cross product of two
            // sides is its area.
            for (std::size_t i = 0; i < tris.size(); i += 3)
                area +=
                    std::fabs(
                        (pts[tris[i + 1]] - pts[tris[i]]).cross(pts[tris[i + 2]] - pts[tris[i]])) *
                    0.5f;
            EXPECT_FLOAT_EQ(area, c.area) << c.name << (reversed ? " reversed" : "");
        }
}

// Filled outlines keep their triangles across frames: whatever was drawn in between and
// however long ago, a box records exactly what a painter that never drew before records.
TEST(Painter, RepeatedOutlinesRecordWhatAFreshPainterRecords) {
    StyleBox rounded;
    rounded.set_corner_radius_all(12);
    StyleBox bordered = rounded;
    bordered.set_border_width_all(3);
    bordered.shadow_size = 4;
    const RectF rect(10, 20, 200, 80);
    // Clears first, so the result belongs to this box alone. It compares the vertex count and the
    // full index list, not vertex positions.
    const auto recorded = [&](Painter& p, const StyleBox& box, const RectF& r) {
        p.clear();
        p.draw_style_box(Transform2D(), r, box);
        return std::pair{p.vertices().size(), p.indices()};
    };
    const auto fresh = [&](const StyleBox& box, const RectF& r) {
        Painter p;
        return recorded(p, box, r);
    };
    Painter painter;
    for (int frame = 0; frame < 1200; ++frame) {
        // Cycles through seven positions, 0 to 6 units to the right, so the same outlines keep
        // coming back.
        const RectF moved(rect.position + Vector2(float(frame % 7), 0), rect.size);
        for (const StyleBox* box : {&rounded, &bordered}) {
            // The same box every frame, and one that moves, then the first again.
            if (frame % 300 == 0) {
                ASSERT_EQ(recorded(painter, *box, rect), fresh(*box, rect)) << frame;
            }
            if (frame % 97 == 0) {
                ASSERT_EQ(recorded(painter, *box, moved), fresh(*box, moved)) << frame;
            }
            // Runs on every frame, also when nothing is compared, so the long-lived painter builds
            // up the history that the checks are about.
            recorded(painter, *box, moved);
        }
    }
}

TEST(Material, ParameterWritesAreCountedAndElementsResolveThroughTheShader) {
    ShaderRef s = Shader::from_source("slots", R"(
#pragma elements rects: rect rect1 rect2
uniform vec4 rects[3];
void main() {}
)");
    MaterialRef m = Material::create(s);
    m->set_param("rect1", 1, 2, 3, 4);
    m->set_param("rect1", 1, 2, 3, 4);
    // The shader does not declare this name, yet the value is stored and counted.
    m->set_param("enabled", 1.0f);
    EXPECT_EQ(m->write_count(), 3u) << "a write of an unchanged value still counts";
    EXPECT_EQ(m->writes_of("rect1"), 2u);
    ASSERT_TRUE(m->params().values().count("rects[1]"));
    EXPECT_EQ(*m->param("rect1"), ParamValue(ParamVec4{1, 2, 3, 4}));
    // rect is a known element, but nothing has been written to it, so there is no value to point
    // at.
    EXPECT_EQ(m->param("rect"), nullptr);
    MaterialRef copy = m->duplicate();
    // A duplicate takes over the values but starts its own count.
    EXPECT_EQ(copy->write_count(), 0u);
    EXPECT_EQ(*copy->param("enabled"), ParamValue(1.0f));
    copy->set_param("enabled", 0.0f);
    EXPECT_EQ(*m->param("enabled"), ParamValue(1.0f)) << "copies do not share values";
}

}  // namespace
}  // namespace pt
