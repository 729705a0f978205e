#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/transform2d.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace pt {

// A rectangle of reals: top-left corner and size.
struct RectF {
    Vector2 position;
    Vector2 size;

    constexpr RectF() = default;
    constexpr RectF(Vector2 p, Vector2 s) : position(p), size(s) {}
    constexpr RectF(float x, float y, float w, float h) : position(x, y), size(w, h) {}
    constexpr Vector2 end() const { return position + size; }
    constexpr bool empty() const { return size.x <= 0 || size.y <= 0; }
    constexpr bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    RectF intersected(const RectF& o) const;
    constexpr bool operator==(const RectF&) const = default;
};

// The axis-aligned bounds of rectangle `r` once placed by `t`.
RectF transformed_bounds(const Transform2D& t, const RectF& r);

// A flat UI box: fill, per-corner radius, per-side border, drop shadow.
struct StyleBox {
    Color bg_color{0.6f, 0.6f, 0.6f, 1.0f};
    bool draw_center = true;
    float corner_radius[4] = {0, 0, 0, 0};  // top-left, top-right, bottom-right, bottom-left
    float border_width[4] = {0, 0, 0, 0};   // left, top, right, bottom
    Color border_color{0.8f, 0.8f, 0.8f, 1.0f};
    Color shadow_color{0.0f, 0.0f, 0.0f, 0.6f};
    float shadow_size = 0;  // soft edge width in canvas units; 0 = no shadow
    Vector2 shadow_offset{};
    bool antialiased = true;
    int corner_detail = 8;  // segments per quarter circle

    void set_corner_radius_all(float r);
    void set_border_width_all(float w);
};

struct DrawVertex {
    float x, y;        // canvas space
    float u, v;        // texture coordinates
    float r, g, b, a;  // straight alpha
};

enum class BlendMode {
    Mix,            // straight-alpha source over
    Premultiplied,  // a source whose colour is already multiplied by its alpha
};

// One GL draw: consecutive primitives that share all of this.
struct DrawBatch {
    TextureRef texture;  // nullptr draws with the white texture (shapes)
    MaterialRef material;
    std::shared_ptr<const ParamSet> instance;  // per-sprite values, nullptr for none
    bool repeat = false;
    BlendMode blend = BlendMode::Mix;
    bool clipped = false;
    RectF clip;      // in target pixels
    int canvas = 0;  // index into Painter::canvas_transforms()
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
};

// Records what one canvas draws, in order, as vertices in canvas space plus the batches the
// renderer turns into GL calls. Needs no GL itself, so batching is testable anywhere.
class Painter {
public:
    Painter();

    void clear();

    // Maps canvas space to target pixels for what follows (a canvas layer's own space, say).
    void set_canvas_transform(const Transform2D& canvas_to_target);
    const Transform2D& canvas_transform() const { return _canvas_xforms.back(); }
    const std::vector<Transform2D>& canvas_transforms() const { return _canvas_xforms; }

    // When off, every primitive gets a draw of its own (for comparison in benchmarks).
    void set_batching(bool on) { _batching = on; }

    // Scissor clipping to a rectangle in canvas space (its bounds in target pixels); nests by
    // intersection.
    void push_clip(const RectF& canvas_rect);
    void pop_clip();

    // The material (nullptr = plain texture x tint) and per-sprite values for what follows.
    void set_material(MaterialRef material, std::shared_ptr<const ParamSet> instance = {});
    void set_blend(BlendMode blend) { _blend = blend; }

    // A texture rectangle: dst in the local space of xform, src in texture pixels (beyond the
    // texture with repeat on tiles it).
    void draw_texture_rect(const Transform2D& xform, const RectF& dst, const TextureRef& texture,
                           const RectF& src, const Color& modulate, bool repeat = false);
    void draw_rect(const Transform2D& xform, const RectF& rect, const Color& color);
    // A filled simple polygon (convex or not), edges antialiased over one target pixel.
    void draw_polygon(const Transform2D& xform, std::span<const Vector2> points, const Color& color,
                      bool antialiased = true);
    void draw_polyline(const Transform2D& xform, std::span<const Vector2> points,
                       const Color& color, float width, bool closed = false,
                       bool antialiased = true);
    // Angles in radians, clockwise on screen from the +x axis.
    void draw_arc(const Transform2D& xform, Vector2 centre, float radius, float start_angle,
                  float end_angle, const Color& color, float width, bool antialiased = true);
    void draw_circle(const Transform2D& xform, Vector2 centre, float radius, const Color& color,
                     bool antialiased = true);
    void draw_ring(const Transform2D& xform, Vector2 centre, float inner_radius, float outer_radius,
                   const Color& color, bool antialiased = true);
    void draw_style_box(const Transform2D& xform, const RectF& rect, const StyleBox& box);
    // Raw triangles, positions in the local space of xform.
    void draw_triangles(const Transform2D& xform, std::span<const DrawVertex> vertices,
                        std::span<const std::uint32_t> indices, const TextureRef& texture = {});

    const std::vector<DrawVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<DrawBatch>& batches() const { return _batches; }

    // The smallest number of segments that keeps a circle of this radius smooth on screen.
    int circle_segments(const Transform2D& xform, float radius, float angle) const;

private:
    // Starts or extends a batch for n more indices of the current state.
    void _begin_primitive(const TextureRef& texture, bool repeat);
    std::uint32_t _add_vertex(Vector2 canvas_pos, Vector2 uv, const Color& c);
    void _add_index(std::uint32_t i) { _indices.push_back(i); }
    void _end_primitive();
    // Size of one target pixel in canvas units.
    float _pixel() const;
    void _fill_outline(std::span<const Vector2> canvas_points, const Color& color, float fringe_in,
                       float fringe_out, const Color* outer_color = nullptr);
    void _stroke(std::span<const Vector2> canvas_points, const Color& color, float width,
                 bool closed, bool antialiased);

    // The triangles of a filled outline. Rounded boxes come back every frame with the same
    // outline, so the triangulations of recent frames are kept, by outline.
    const std::vector<std::uint32_t>& _triangulated(const std::vector<Vector2>& points);
    struct Triangulation {
        std::vector<Vector2> points;
        std::vector<std::uint32_t> triangles;
        std::uint64_t used = 0;  // the clear() count when last asked for
    };
    std::unordered_map<std::uint64_t, Triangulation> _triangulations;
    std::uint64_t _clears = 0;

    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<DrawBatch> _batches;
    std::vector<Transform2D> _canvas_xforms;
    std::vector<RectF> _clips;
    MaterialRef _material;
    std::shared_ptr<const ParamSet> _instance;
    BlendMode _blend = BlendMode::Mix;
    bool _batching = true;
    std::uint32_t _primitive_start = 0;
};

// Triangulates a simple polygon by ear clipping; indices into points. Degenerate input gives
// fewer triangles, never a crash.
std::vector<std::uint32_t> triangulate_polygon(std::span<const Vector2> points);

}  // namespace pt
