#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace pt {

enum class StretchMode {
    Scale,               // stretched to the rectangle
    Keep,                // at its own size from the top-left corner
    KeepCentered,        // at its own size, centred
    KeepAspect,          // as big as fits, from the top-left corner
    KeepAspectCentered,  // as big as fits, centred
    KeepAspectCovered,   // covers the rectangle, centred, the overflow cut away
    Tile,                // repeated at its own size
};

// Where a texture of size `tex` lands in a rectangle of `box`, and which part of it shows.
void stretch_rects(StretchMode mode, Vector2 tex, Vector2 box, RectF& dst, RectF& src);

// A texture in a rectangle.
class Picture : public Control {
    PT_NODE_COPY(Picture)
public:
    explicit Picture(std::string name = {}, TextureRef texture = {});

    TextureRef texture;
    StretchMode stretch = StretchMode::KeepAspectCentered;
    bool flip_h = false;
    bool flip_v = false;
    // Its least size is the texture's size unless this is off.
    bool expand_to_texture = false;
    UiKind kind() const override { return UiKind::Picture; }

protected:
    Vector2 _content_min_size() const override;
    void _draw(Painter& p, const Transform2D& xf, const Color& m) override;
};

void draw_picture(Painter& p, const Transform2D& xf, const RectF& r, const TextureRef& tex,
                  StretchMode mode, const Color& tint, bool flip_h = false, bool flip_v = false);

}  // namespace pt
