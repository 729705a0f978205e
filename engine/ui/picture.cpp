/*
 * Works out where a texture lands in a rectangle and draws it there. stretch_rects turns the mode
 * into a destination and a source rectangle; draw_picture moves the destination into place,
 * applies flips to the source and hands both to the painter. Picture passes its own fields through
 * the same path.
 */
#include "engine/ui/picture.hpp"

#include <algorithm>
#include <cmath>

namespace pt {

void stretch_rects(StretchMode mode, Vector2 tex, Vector2 box, RectF& dst, RectF& src) {
    src = RectF({}, tex);
    dst = RectF({}, box);
    // The divisions below need both sides above zero.
    if (tex.x <= 0 || tex.y <= 0) return;
    switch (mode) {
        case StretchMode::Scale:
            break;
        case StretchMode::Keep:
            dst = RectF({}, tex);
            break;
        case StretchMode::KeepCentered:
            dst = RectF({std::floor((box.x - tex.x) / 2), std::floor((box.y - tex.y) / 2)}, tex);
            break;
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // A 100 by 50 texture in a 200 by 200 box gives k = min(2, 4) = 2: 200 by 100, centred
            // at (0, 50).
            const float k = std::min(box.x / tex.x, box.y / tex.y);
            const Vector2 s = tex * k;
            dst = RectF(mode == StretchMode::KeepAspect ? Vector2{} : (box - s) * 0.5f, s);
            break;
        }
        case StretchMode::KeepAspectCovered: {
            // The same sizes give k = 4, so a 50 by 50 part of the texture shows, taken from (25,
            // 0).
            const float k = std::max(box.x / tex.x, box.y / tex.y);
            const Vector2 shown = box / k;  // the part of the texture that fits the box
            src = RectF((tex - shown) * 0.5f, shown);
            break;
        }
        case StretchMode::Tile:
            // Where the box is larger than the texture, the source runs past its edge; the repeat
            // flag in draw_picture goes with this.
            src = RectF({}, box);
            break;
    }
}

void draw_picture(Painter& p, const Transform2D& xf, const RectF& r, const TextureRef& tex,
                  StretchMode mode, const Color& tint, bool flip_h, bool flip_v) {
    if (!tex || tex->empty()) return;
    RectF dst, src;
    stretch_rects(mode, {float(tex->width()), float(tex->height())}, r.size, dst, src);
    dst.position += r.position;
    // A flip starts at the far edge and runs back with a negative size, so the same part shows
    // mirrored.
    if (flip_h) {
        src.position.x += src.size.x;
        src.size.x = -src.size.x;
    }
    if (flip_v) {
        src.position.y += src.size.y;
        src.size.y = -src.size.y;
    }
    p.draw_texture_rect(xf, dst, tex, src, tint, mode == StretchMode::Tile);
}

Picture::Picture(std::string name, TextureRef tex)
    : Control(std::move(name)), texture(std::move(tex)) {
    set_mouse_filter(MouseFilter::Pass);
}

Vector2 Picture::_content_min_size() const {
    if (!expand_to_texture || !texture) return {};
    return {float(texture->width()), float(texture->height())};
}

void Picture::_draw(Painter& p, const Transform2D& xf, const Color& m) {
    draw_picture(p, xf, local_rect(), texture, stretch, m, flip_h, flip_v);
}

}  // namespace pt
