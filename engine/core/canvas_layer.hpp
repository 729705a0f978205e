#pragma once

#include "engine/core/node.hpp"

namespace pt {

// A separate canvas drawn in window coordinates, above or below the main canvas by its layer
// number: layers below 0 are drawn before the main canvas, the others after it, lower first.
// Its 2D descendants take their global transforms from it, not from its ancestors.
class CanvasLayer : public Node {
    PT_NODE_COPY(CanvasLayer)
public:
    explicit CanvasLayer(std::string name = {}, int layer = 1)
        : Node(std::move(name)), _layer(layer) {}

    int layer() const { return _layer; }
    void set_layer(int layer) { _layer = layer; }
    bool visible() const { return _visible; }
    void set_visible(bool v) { _visible = v; }

private:
    int _layer = 1;
    bool _visible = true;
};

}  // namespace pt
