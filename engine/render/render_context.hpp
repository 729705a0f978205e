#pragma once

#include "engine/core/draw_list.hpp"
#include "engine/core/drawable.hpp"
#include "engine/render/painter.hpp"

namespace pt {

// What drawables receive from the renderer: the painter of the canvas being drawn.
class RenderContext : public DrawContext {
public:
    explicit RenderContext(Painter& painter) : painter(painter) {}
    Painter& painter;
};

// Capability: a 2D node that clips everything drawn below it (not itself) to a rectangle of its
// own local space, as scroll areas do. Nested clips intersect.
class ClipsChildren {
public:
    virtual ~ClipsChildren() = default;
    virtual bool clips_children() const { return true; }
    virtual RectF child_clip_rect() const = 0;
};

// The painter behind a draw context, or null for a context from elsewhere.
inline Painter* painter_of(DrawContext& context) {
    auto* rc = dynamic_cast<RenderContext*>(&context);
    return rc ? &rc->painter : nullptr;
}

}  // namespace pt
