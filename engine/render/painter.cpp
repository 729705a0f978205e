#include "engine/render/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace pt {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color faded(Color c) {
    return {c.r, c.g, c.b, 0.0f};
}

float signed_area(std::span<const Vector2> p) {
    double a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return float(a * 0.5);
}

// Miter directions along an outline, robust to repeated points (rounded corners of radius 0
// repeat their corner). For a closed outline with positive area they point outwards.
std::vector<Vector2> miters(std::span<const Vector2> p, bool closed) {
    std::size_t n = p.size();
    std::vector<Vector2> out(n);
    auto distinct = [&](std::size_t i, int step) -> std::ptrdiff_t {
        for (std::size_t k = 1; k < n; ++k) {
            std::ptrdiff_t j = std::ptrdiff_t(i) + step * std::ptrdiff_t(k);
            if (closed) {
                j = ((j % std::ptrdiff_t(n)) + std::ptrdiff_t(n)) % std::ptrdiff_t(n);
            } else if (j < 0 || j >= std::ptrdiff_t(n)) {
                return -1;
            }
            if ((p[std::size_t(j)] - p[i]).length_squared() > 1e-12f) return j;
        }
        return -1;
    };
    for (std::size_t i = 0; i < n; ++i) {
        std::ptrdiff_t a = distinct(i, -1), b = distinct(i, 1);
        Vector2 n0, n1;
        if (a >= 0) {
            Vector2 e = (p[i] - p[std::size_t(a)]).normalized();
            n0 = {e.y, -e.x};
        }
        if (b >= 0) {
            Vector2 e = (p[std::size_t(b)] - p[i]).normalized();
            n1 = {e.y, -e.x};
        }
        if (a < 0) n0 = n1;
        if (b < 0) n1 = n0;
        Vector2 m = n0 + n1;
        float len2 = m.length_squared();
        if (len2 < 1e-8f) {
            out[i] = n0;
            continue;
        }
        m = m * (1.0f / std::sqrt(len2));
        float d = m.dot(n0);
        // Long spikes at sharp corners would reach far outside the shape.
        float scale = d > 0.25f ? 1.0f / d : 4.0f;
        out[i] = m * scale;
    }
    return out;
}

// The inner edge of a border: each corner keeps its outer centre unless the border is wider
// than the radius, so radii shrink by the border and never go negative.
std::vector<Vector2> inner_outline(const RectF& r, const float radius[4], const float border[4],
                                   int detail) {
    std::vector<Vector2> pts;
    float limit = std::max(0.0f, std::min(r.size.x, r.size.y) * 0.5f);
    Vector2 corners[4] = {r.position,
                          {r.position.x + r.size.x, r.position.y},
                          r.end(),
                          {r.position.x, r.position.y + r.size.y}};
    Vector2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // Border on the x side and y side of each corner: left/right, top/bottom.
    float bx[4] = {border[0], border[2], border[2], border[0]};
    float by[4] = {border[1], border[1], border[3], border[3]};
    float start[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    detail = std::max(1, detail);
    for (int c = 0; c < 4; ++c) {
        float rad = std::clamp(radius[c], 0.0f, limit);
        float cx = std::max(rad, bx[c]), cy = std::max(rad, by[c]);
        Vector2 centre = corners[c] + inward[c] * Vector2(cx, cy);
        Vector2 rr{cx - bx[c], cy - by[c]};
        for (int k = 0; k <= detail; ++k) {
            float a = start[c] + 0.5f * kPi * float(k) / float(detail);
            pts.push_back(centre + Vector2(std::cos(a) * rr.x, std::sin(a) * rr.y));
        }
    }
    return pts;
}

std::vector<Vector2> rounded_outline(const RectF& r, const float radius[4], int detail) {
    const float none[4] = {0, 0, 0, 0};
    return inner_outline(r, radius, none, detail);
}

}  // namespace

RectF RectF::intersected(const RectF& o) const {
    float x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
    float x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectF transformed_bounds(const Transform2D& t, const RectF& r) {
    const Vector2 c[4] = {t.apply(r.position), t.apply({r.end().x, r.position.y}),
                          t.apply(r.end()), t.apply({r.position.x, r.end().y})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

void StyleBox::set_corner_radius_all(float r) {
    std::fill(corner_radius, corner_radius + 4, r);
}
void StyleBox::set_border_width_all(float w) {
    std::fill(border_width, border_width + 4, w);
}

std::vector<std::uint32_t> triangulate_polygon(std::span<const Vector2> pts) {
    std::vector<std::uint32_t> out;
    std::size_t n = pts.size();
    if (n < 3) return out;
    std::vector<std::uint32_t> idx;
    bool ccw = signed_area(pts) > 0;
    for (std::size_t i = 0; i < n; ++i) idx.push_back(std::uint32_t(ccw ? i : n - 1 - i));
    auto cross = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return (pts[b] - pts[a]).cross(pts[c] - pts[a]);
    };
    // A point on the ear's edge blocks it, unless it repeats one of the ear's corners.
    auto inside = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t p) {
        if (pts[p] == pts[a] || pts[p] == pts[b] || pts[p] == pts[c]) return false;
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    auto flat = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector2 e1 = pts[b] - pts[a], e2 = pts[c] - pts[a];
        return std::fabs(e1.cross(e2)) <= 1e-6f * (e1.length_squared() + e2.length_squared());
    };
    while (idx.size() > 3) {
        std::size_t m = idx.size();
        bool progress = false;
        for (std::size_t i = 0; i < m; ++i) {
            std::uint32_t a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            // Repeated and straight-through corners add no area: drop them.
            if (flat(a, b, c)) {
                idx.erase(idx.begin() + std::ptrdiff_t(i));
                progress = true;
                break;
            }
            if (cross(a, b, c) < 0) continue;  // reflex
            bool ear = true;
            for (std::uint32_t p : idx) {
                if (p == a || p == b || p == c) continue;
                if (inside(a, b, c, p)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + std::ptrdiff_t(i));
            progress = true;
            break;
        }
        // A self-touching outline can leave no ear: drop a corner so the loop always ends.
        if (!progress) idx.erase(idx.begin());
    }
    if (idx.size() == 3 && cross(idx[0], idx[1], idx[2]) > 0)
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

const std::vector<std::uint32_t>& Painter::_triangulated(const std::vector<Vector2>& points) {
    // FNV-1a over the coordinates' bits.
    std::uint64_t hash = 1469598103934665603ull;
    for (const Vector2& p : points) {
        for (float f : {p.x, p.y}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    Triangulation& t = _triangulations[hash];
    if (t.points != points || t.points.empty()) {
        t.points = points;
        t.triangles = triangulate_polygon(points);
    }
    t.used = _clears;
    return t.triangles;
}

Painter::Painter() {
    clear();
}

void Painter::clear() {
    // Outlines not drawn for a few hundred canvases are let go.
    constexpr std::uint64_t KEEP = 512;
    if (++_clears % KEEP == 0)
        std::erase_if(_triangulations,
                      [this](const auto& entry) { return entry.second.used + KEEP < _clears; });
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _canvas_xforms.assign(1, Transform2D());
    _clips.clear();
    _material.reset();
    _instance.reset();
    _blend = BlendMode::Mix;
}

void Painter::set_canvas_transform(const Transform2D& canvas_to_target) {
    if (_canvas_xforms.back() == canvas_to_target) return;
    // An unused transform at the end is replaced rather than kept.
    if (!_batches.empty() && _batches.back().canvas == int(_canvas_xforms.size()) - 1)
        _canvas_xforms.push_back(canvas_to_target);
    else
        _canvas_xforms.back() = canvas_to_target;
}

void Painter::push_clip(const RectF& canvas_rect) {
    RectF r = transformed_bounds(canvas_transform(), canvas_rect);
    if (!_clips.empty()) r = r.intersected(_clips.back());
    _clips.push_back(r);
}

void Painter::pop_clip() {
    if (!_clips.empty()) _clips.pop_back();
}

void Painter::set_material(MaterialRef material, std::shared_ptr<const ParamSet> instance) {
    _material = std::move(material);
    _instance = instance && !instance->empty() ? std::move(instance) : nullptr;
}

float Painter::_pixel() const {
    double det = std::fabs(canvas_transform().determinant());
    return det > 0 ? float(1.0 / std::sqrt(det)) : 1.0f;
}

void Painter::_begin_primitive(const TextureRef& texture, bool repeat) {
    _primitive_start = std::uint32_t(_indices.size());
    int canvas = int(_canvas_xforms.size()) - 1;
    bool clipped = !_clips.empty();
    if (_batching && !_batches.empty()) {
        const DrawBatch& b = _batches.back();
        bool same_instance =
            b.instance == _instance || (b.instance && _instance && *b.instance == *_instance);
        if (b.texture == texture && b.material == _material && same_instance &&
            b.repeat == repeat && b.blend == _blend && b.canvas == canvas && b.clipped == clipped &&
            (!clipped || b.clip == _clips.back()))
            return;
    }
    DrawBatch b;
    b.texture = texture;
    b.material = _material;
    b.instance = _instance;
    b.repeat = repeat;
    b.blend = _blend;
    b.canvas = canvas;
    b.clipped = clipped;
    if (clipped) b.clip = _clips.back();
    b.first_index = _primitive_start;
    _batches.push_back(std::move(b));
}

void Painter::_end_primitive() {
    DrawBatch& b = _batches.back();
    b.index_count = std::uint32_t(_indices.size()) - b.first_index;
    if (b.index_count == 0) _batches.pop_back();
}

std::uint32_t Painter::_add_vertex(Vector2 p, Vector2 uv, const Color& c) {
    _vertices.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
    return std::uint32_t(_vertices.size() - 1);
}

void Painter::draw_texture_rect(const Transform2D& xform, const RectF& dst,
                                const TextureRef& texture, const RectF& src, const Color& modulate,
                                bool repeat) {
    if (!texture || texture->empty() || dst.empty()) return;
    float tw = float(texture->width()), th = float(texture->height());
    float u0 = src.position.x / tw, v0 = src.position.y / th;
    float u1 = src.end().x / tw, v1 = src.end().y / th;
    _begin_primitive(texture, repeat);
    std::uint32_t a = _add_vertex(xform.apply(dst.position), {u0, v0}, modulate);
    std::uint32_t b = _add_vertex(xform.apply({dst.end().x, dst.position.y}), {u1, v0}, modulate);
    std::uint32_t c = _add_vertex(xform.apply(dst.end()), {u1, v1}, modulate);
    std::uint32_t d = _add_vertex(xform.apply({dst.position.x, dst.end().y}), {u0, v1}, modulate);
    _indices.insert(_indices.end(), {a, b, c, a, c, d});
    _end_primitive();
}

void Painter::draw_rect(const Transform2D& xform, const RectF& rect, const Color& color) {
    if (rect.empty()) return;
    _begin_primitive(nullptr, false);
    std::uint32_t a = _add_vertex(xform.apply(rect.position), {0, 0}, color);
    std::uint32_t b = _add_vertex(xform.apply({rect.end().x, rect.position.y}), {1, 0}, color);
    std::uint32_t c = _add_vertex(xform.apply(rect.end()), {1, 1}, color);
    std::uint32_t d = _add_vertex(xform.apply({rect.position.x, rect.end().y}), {0, 1}, color);
    _indices.insert(_indices.end(), {a, b, c, a, c, d});
    _end_primitive();
}

void Painter::_fill_outline(std::span<const Vector2> pts, const Color& color, float fringe_in,
                            float fringe_out, const Color* outer_color) {
    if (pts.size() < 3) return;
    std::vector<Vector2> ring(pts.begin(), pts.end());
    if (signed_area(ring) < 0) std::reverse(ring.begin(), ring.end());
    std::vector<Vector2> m = miters(ring, true);
    std::size_t n = ring.size();
    std::vector<Vector2> inner(n);
    for (std::size_t i = 0; i < n; ++i) inner[i] = ring[i] - m[i] * fringe_in;
    const std::vector<std::uint32_t>& tris = _triangulated(inner);
    _begin_primitive(nullptr, false);
    std::uint32_t base = std::uint32_t(_vertices.size());
    for (std::size_t i = 0; i < n; ++i) _add_vertex(inner[i], {0.5f, 0.5f}, color);
    for (std::uint32_t t : tris) _add_index(base + t);
    if (fringe_in + fringe_out > 0) {
        Color outer = outer_color ? *outer_color : faded(color);
        std::uint32_t obase = std::uint32_t(_vertices.size());
        for (std::size_t i = 0; i < n; ++i)
            _add_vertex(ring[i] + m[i] * fringe_out, {0.5f, 0.5f}, outer);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t j = (i + 1) % std::uint32_t(n);
            _indices.insert(_indices.end(),
                            {base + i, base + j, obase + j, base + i, obase + j, obase + i});
        }
    }
    _end_primitive();
}

void Painter::draw_polygon(const Transform2D& xform, std::span<const Vector2> points,
                           const Color& color, bool antialiased) {
    std::vector<Vector2> pts;
    pts.reserve(points.size());
    for (const Vector2& p : points) {
        Vector2 q = xform.apply(p);
        if (pts.empty() || (q - pts.back()).length_squared() > 1e-12f) pts.push_back(q);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).length_squared() <= 1e-12f) pts.pop_back();
    float half = antialiased ? _pixel() * 0.5f : 0.0f;
    _fill_outline(pts, color, half, half);
}

void Painter::_stroke(std::span<const Vector2> pts, const Color& color, float width, bool closed,
                      bool antialiased) {
    std::size_t n = pts.size();
    if (n < 2 || width <= 0) return;
    std::vector<Vector2> m = miters(pts, closed);
    float px = _pixel();
    Color core = color;
    float half = width * 0.5f;
    float inner = half, outer = half;
    if (antialiased) {
        // Thinner than a pixel: keep a pixel-wide line and fade it instead.
        if (width < px) {
            core.a *= width / px;
            half = px * 0.5f;
        }
        inner = std::max(0.0f, half - px * 0.5f);
        outer = half + px * 0.5f;
    }
    _begin_primitive(nullptr, false);
    std::uint32_t base = std::uint32_t(_vertices.size());
    std::uint32_t per = antialiased ? 4 : 2;
    for (std::size_t i = 0; i < n; ++i) {
        if (antialiased) {
            _add_vertex(pts[i] + m[i] * outer, {0.5f, 0.5f}, faded(core));
            _add_vertex(pts[i] + m[i] * inner, {0.5f, 0.5f}, core);
            _add_vertex(pts[i] - m[i] * inner, {0.5f, 0.5f}, core);
            _add_vertex(pts[i] - m[i] * outer, {0.5f, 0.5f}, faded(core));
        } else {
            _add_vertex(pts[i] + m[i] * inner, {0.5f, 0.5f}, core);
            _add_vertex(pts[i] - m[i] * inner, {0.5f, 0.5f}, core);
        }
    }
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        std::uint32_t a = base + std::uint32_t(s) * per;
        std::uint32_t b = base + std::uint32_t((s + 1) % n) * per;
        for (std::uint32_t k = 0; k + 1 < per; ++k)
            _indices.insert(_indices.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
    _end_primitive();
}

void Painter::draw_polyline(const Transform2D& xform, std::span<const Vector2> points,
                            const Color& color, float width, bool closed, bool antialiased) {
    std::vector<Vector2> pts;
    for (const Vector2& p : points) pts.push_back(xform.apply(p));
    float scale = float(std::sqrt(std::fabs(xform.determinant())));
    _stroke(pts, color, width * scale, closed, antialiased);
}

int Painter::circle_segments(const Transform2D& xform, float radius, float angle) const {
    float r_px = radius * float(std::sqrt(std::fabs(xform.determinant()))) / _pixel();
    // Keep the chord error under a quarter pixel.
    float step = r_px > 0.25f ? 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.25f / r_px)) : kPi;
    int n = int(std::ceil(std::fabs(angle) / std::max(step, 0.01f)));
    return std::clamp(n, 3, 512);
}

void Painter::draw_arc(const Transform2D& xform, Vector2 centre, float radius, float start_angle,
                       float end_angle, const Color& color, float width, bool antialiased) {
    float sweep = end_angle - start_angle;
    if (radius <= 0 || sweep == 0) return;
    bool full = std::fabs(sweep) >= 2.0f * kPi - 1e-5f;
    int n = circle_segments(xform, radius, sweep);
    std::vector<Vector2> pts;
    int count = full ? n : n + 1;
    for (int i = 0; i < count; ++i) {
        float a = start_angle + sweep * float(i) / float(n);
        pts.push_back(xform.apply(centre + Vector2(std::cos(a), std::sin(a)) * radius));
    }
    float scale = float(std::sqrt(std::fabs(xform.determinant())));
    _stroke(pts, color, width * scale, full, antialiased);
}

void Painter::draw_circle(const Transform2D& xform, Vector2 centre, float radius,
                          const Color& color, bool antialiased) {
    if (radius <= 0) return;
    int n = circle_segments(xform, radius, 2.0f * kPi);
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * float(i) / float(n);
        pts.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    draw_polygon(xform, pts, color, antialiased);
}

void Painter::draw_ring(const Transform2D& xform, Vector2 centre, float inner_radius,
                        float outer_radius, const Color& color, bool antialiased) {
    if (outer_radius <= inner_radius) return;
    if (inner_radius <= 0) {
        draw_circle(xform, centre, outer_radius, color, antialiased);
        return;
    }
    draw_arc(xform, centre, (inner_radius + outer_radius) * 0.5f, 0.0f, 2.0f * kPi, color,
             outer_radius - inner_radius, antialiased);
}

void Painter::draw_style_box(const Transform2D& xform, const RectF& rect, const StyleBox& box) {
    if (rect.empty()) return;
    float half = box.antialiased ? _pixel() * 0.5f : 0.0f;
    auto to_canvas = [&](std::vector<Vector2> pts) {
        for (Vector2& p : pts) p = xform.apply(p);
        return pts;
    };
    if (box.shadow_size > 0 || box.shadow_offset != Vector2()) {
        RectF sr{rect.position + box.shadow_offset, rect.size};
        auto outline = to_canvas(rounded_outline(sr, box.corner_radius, box.corner_detail));
        float soft = std::max(box.shadow_size, half * 2.0f);
        _fill_outline(outline, box.shadow_color, soft * 0.5f, soft * 0.5f);
    }
    bool bordered =
        std::any_of(box.border_width, box.border_width + 4, [](float w) { return w > 0; });
    auto outer = to_canvas(rounded_outline(rect, box.corner_radius, box.corner_detail));
    if (!bordered) {
        if (box.draw_center) _fill_outline(outer, box.bg_color, half, half);
        return;
    }
    auto inner =
        to_canvas(inner_outline(rect, box.corner_radius, box.border_width, box.corner_detail));
    // The fill reaches half a pixel under the border so no seam shows between them.
    if (box.draw_center) _fill_outline(inner, box.bg_color, 0.0f, half);
    // Border: a strip between the two outlines, which have the same number of points.
    std::vector<Vector2> mo = miters(outer, true), mi = miters(inner, true);
    float orient = signed_area(outer) < 0 ? -1.0f : 1.0f;
    std::size_t n = outer.size();
    const Color& c = box.border_color;
    _begin_primitive(nullptr, false);
    std::uint32_t base = std::uint32_t(_vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 out_dir = mo[i] * orient;
        Vector2 in_dir = mi[i] * orient;
        _add_vertex(outer[i] + out_dir * half, {0.5f, 0.5f}, faded(c));
        _add_vertex(outer[i] - out_dir * half, {0.5f, 0.5f}, c);
        _add_vertex(inner[i] + in_dir * half, {0.5f, 0.5f}, c);
        _add_vertex(inner[i] - in_dir * half, {0.5f, 0.5f}, faded(c));
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t a = base + i * 4, b = base + ((i + 1) % std::uint32_t(n)) * 4;
        for (std::uint32_t k = 0; k < 3; ++k)
            _indices.insert(_indices.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
    _end_primitive();
}

void Painter::draw_triangles(const Transform2D& xform, std::span<const DrawVertex> vertices,
                             std::span<const std::uint32_t> indices, const TextureRef& texture) {
    if (vertices.empty() || indices.empty()) return;
    _begin_primitive(texture, false);
    std::uint32_t base = std::uint32_t(_vertices.size());
    for (DrawVertex v : vertices) {
        Vector2 p = xform.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        _vertices.push_back(v);
    }
    for (std::uint32_t i : indices)
        if (i < vertices.size()) _add_index(base + i);
    _end_primitive();
}

}  // namespace pt
