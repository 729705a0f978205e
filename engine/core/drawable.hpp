#pragma once

namespace pt {

struct DrawItem;

// Base of whatever the renderer collects the draw list into; the renderer derives its own
// batcher from it, so the engine core stays free of GL.
class DrawContext {
public:
    virtual ~DrawContext() = default;
};

// Capability: a 2D node that draws something. Node classes that draw derive from Node2D and
// Drawable; the draw list holds every visible one.
class Drawable {
public:
    virtual ~Drawable() = default;
    // Called by the renderer for this node's entry of the draw list, in draw order.
    virtual void draw(DrawContext& /*context*/, const DrawItem& /*item*/) {}
};

}  // namespace pt
