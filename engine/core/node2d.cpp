/*
 * Keeps a 2D node's placement as separate position, rotation, scale and skew, and works out global
 * values on demand by recursing through parent_node2d. Nothing is cached, so a change to an
 * ancestor shows in the next call, at a cost that grows with depth. The climb ends at a
 * CanvasLayer, which makes global values relative to the canvas.
 */
#include "engine/core/node2d.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/drawable.hpp"

namespace pt {

// Plain nodes in between are passed over, so they do not break inheritance.
Node2D* parent_node2d(const Node& node) {
    for (Node* n = node.parent(); n; n = n->parent()) {
        if (Node2D* n2 = n->as_node2d()) return n2;
        if (n->as_canvas_layer()) return nullptr;
    }
    return nullptr;
}

Drawable* Node2D::as_drawable() {
    return dynamic_cast<Drawable*>(this);
}

Transform2D Node2D::transform() const {
    return Transform2D::compose(_position, _rotation, _scale, _skew);
}

void Node2D::set_transform(const Transform2D& t) {
    _position = t.origin;
    _rotation = t.rotation();
    _scale = t.scale();
    _skew = t.skew();
}

Transform2D Node2D::parent_global_transform() const {
    const Node2D* p = parent_node2d(*this);
    return p ? p->global_transform() : Transform2D{};
}

Transform2D Node2D::global_transform() const {
    return parent_global_transform() * transform();
}

void Node2D::set_global_transform(const Transform2D& t) {
    set_transform(parent_global_transform().inverse() * t);
}

void Node2D::set_global_position(Vector2 p) {
    // Undoes the parent: with a parent at x = 10 scaled by 2, a wanted global x of 16 is stored as
    // (16 - 10) / 2 = 3. The parent's transform must be invertible.
    _position = parent_global_transform().inverse().apply(p);
}

int Node2D::effective_z_index() const {
    // An absolute index cuts the chain: a relative 1 below an absolute 10 gives 11, whatever lies
    // above.
    if (!_z_as_relative) return _z_index;
    const Node2D* p = parent_node2d(*this);
    return (p ? p->effective_z_index() : 0) + _z_index;
}

bool Node2D::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (const Node2D* n2 = n->as_node2d()) {
            if (!n2->_visible) return false;
        } else if (auto* layer = n->as_canvas_layer()) {
            // The nearest layer decides; nodes above it belong to another canvas and are not
            // asked.
            return layer->visible();
        }
    }
    return true;
}

Color Node2D::effective_modulate() const {
    const Node2D* p = parent_node2d(*this);
    return p ? p->effective_modulate() * _modulate : _modulate;
}

}  // namespace pt
