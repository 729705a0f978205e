#pragma once

#include "engine/core/node.hpp"
#include "engine/core/vector2.hpp"

namespace pt {

// A separate canvas drawn in window coordinates, above or below the main canvas by its layer
// number: layers below 0 are drawn before the main canvas, the others after it, lower first.
// Its 2D descendants take their global transforms from it, not from its ancestors.
class CanvasLayer : public Node {
    PT_NODE_COPY(CanvasLayer)
public:
    explicit CanvasLayer(std::string name = {}, int layer = 1)
        : Node(std::move(name)), _layer(layer) {}

    CanvasLayer* as_canvas_layer() override { return this; }
    const CanvasLayer* as_canvas_layer() const override { return this; }

    int layer() const { return _layer; }
    void set_layer(int layer) { _layer = layer; }
    bool visible() const { return _visible; }
    void set_visible(bool v) { _visible = v; }

    // Shifts the whole canvas, for drawing and for hit tests alike: a screen's own layers sit
    // at the design area's margin so they line up with the main canvas.
    Vector2 offset() const { return _offset; }
    void set_offset(Vector2 offset) { _offset = offset; }
    // Controls on the layer lay out in the design area instead of the visible screen.
    bool design_space() const { return _design_space; }
    void set_design_space(bool on) { _design_space = on; }

private:
    int _layer = 1;
    bool _visible = true;
    Vector2 _offset{};
    bool _design_space = false;
};

}  // namespace pt
