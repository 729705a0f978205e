/*
 * Describes flat boxes through chained setters that change the box in place and return it, and
 * hands the result to the painter. The inner margins live beside the StyleBox and do not affect
 * drawing; callers use them to place content.
 */
#pragma once

#include "engine/render/painter.hpp"

namespace pt {

// Builds flat style boxes in one expression: flat_box(fill).radius(20).border(5, ink).
struct FlatBox {
    StyleBox box;
    float margin[4] = {0, 0, 0, 0};  // inner margins: left, top, right, bottom

    FlatBox& fill(Color c) {
        box.bg_color = c;
        box.draw_center = true;
        return *this;
    }
    // Keeps the colour and only turns the centre off; a later fill() turns it on again.
    FlatBox& no_fill() {
        box.draw_center = false;
        return *this;
    }
    FlatBox& radius(float r) {
        box.set_corner_radius_all(r);
        return *this;
    }
    FlatBox& radius(float tl, float tr, float br, float bl) {
        box.corner_radius[0] = tl;
        box.corner_radius[1] = tr;
        box.corner_radius[2] = br;
        box.corner_radius[3] = bl;
        return *this;
    }
    FlatBox& border(float w, Color c) {
        box.set_border_width_all(w);
        box.border_color = c;
        return *this;
    }
    FlatBox& shadow(Color c, float size, Vector2 offset = {}) {
        box.shadow_color = c;
        box.shadow_size = size;
        box.shadow_offset = offset;
        return *this;
    }
    FlatBox& margins(float l, float t, float r, float b) {
        margin[0] = l;
        margin[1] = t;
        margin[2] = r;
        margin[3] = b;
        return *this;
    }
    FlatBox& margins(float all) { return margins(all, all, all, all); }

    Vector2 margin_size() const { return {margin[0] + margin[2], margin[1] + margin[3]}; }
    // With margins of 16, 8, 16, 8, a 200 by 50 box at the origin leaves 168 by 34 at (16, 8).
    // Nothing is clamped, so a box smaller than its margins gives a negative size.
    RectF content_rect(const RectF& r) const {
        return {r.position + Vector2{margin[0], margin[1]}, r.size - margin_size()};
    }
    // One visible part is enough: a filled centre, a border with width on some side, or a shadow.
    // draw() skips the painter call otherwise.
    bool visible() const {
        return (box.draw_center && box.bg_color.a > 0) ||
               (box.border_color.a > 0 && (box.border_width[0] > 0 || box.border_width[1] > 0 ||
                                           box.border_width[2] > 0 || box.border_width[3] > 0)) ||
               (box.shadow_size > 0 && box.shadow_color.a > 0);
    }
    void draw(Painter& p, const Transform2D& xf, const RectF& r) const {
        if (visible()) p.draw_style_box(xf, r, box);
    }
};

// The box with every colour multiplied by a tint.
inline FlatBox tinted(FlatBox b, const Color& m) {
    // The box came in by value, so the caller's original keeps its colours.
    b.box.bg_color = b.box.bg_color * m;
    b.box.border_color = b.box.border_color * m;
    b.box.shadow_color = b.box.shadow_color * m;
    return b;
}

inline FlatBox flat_box(Color fill) {
    FlatBox b;
    // The border is cleared explicitly, so a new box shows its fill alone until border() is
    // called.
    b.box.border_color = Color::transparent();
    b.box.set_border_width_all(0);
    b.fill(fill);
    return b;
}

inline FlatBox empty_box() {
    FlatBox b = flat_box(Color::transparent());
    b.no_fill();
    return b;
}

// A colour with each channel scaled toward black (amount 0.15 = 15 % darker).
inline Color darkened(Color c, float amount) {
    // Alpha is kept: a channel of 0.5 darkened by 0.12 becomes 0.44.
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

}  // namespace pt
