#pragma once

#include "engine/core/color.hpp"
#include "engine/core/node.hpp"
#include "engine/core/transform2d.hpp"

namespace pt {

class CanvasLayer;

// A node placed in 2D: position, rotation (radians), scale (either factor may be negative)
// and skew (radians), all stored as 32-bit reals. Its global transform is the nearest 2D
// ancestor's global transform times its local one; plain nodes in between pass it through
// and a CanvasLayer starts a fresh canvas (its children are placed in window coordinates).
class Node2D : public Node {
    PT_NODE_COPY(Node2D)
public:
    explicit Node2D(std::string name = {}) : Node(std::move(name)) {}

    Node2D* as_node2d() override { return this; }
    const Node2D* as_node2d() const override { return this; }
    // The engine's drawing classes answer at once; any other that draws is found by its class.
    Drawable* as_drawable() override;

    Vector2 position() const { return _position; }
    void set_position(Vector2 p) { _position = p; }
    float rotation() const { return _rotation; }
    void set_rotation(float radians) { _rotation = radians; }
    Vector2 scale() const { return _scale; }
    void set_scale(Vector2 s) { _scale = s; }
    float skew() const { return _skew; }
    void set_skew(float radians) { _skew = radians; }

    // Composed from the four properties.
    Transform2D transform() const;
    // Sets the four properties by decomposing the transform.
    void set_transform(const Transform2D& t);

    Transform2D global_transform() const;
    void set_global_transform(const Transform2D& t);
    Vector2 global_position() const { return global_transform().origin; }
    // Moves the node so its origin lands on a point given in canvas coordinates.
    void set_global_position(Vector2 p);
    // Transform of the parent's space into the canvas (identity at the canvas root).
    Transform2D parent_global_transform() const;

    // Draw layer. Relative (the default): added to the parent's effective layer. Values are
    // not clamped.
    int z_index() const { return _z_index; }
    void set_z_index(int z) { _z_index = z; }
    bool z_as_relative() const { return _z_as_relative; }
    void set_z_as_relative(bool relative) { _z_as_relative = relative; }
    int effective_z_index() const;
    // Drawn before (under) its parent among nodes of the same effective layer.
    bool show_behind_parent() const { return _behind_parent; }
    void set_show_behind_parent(bool behind) { _behind_parent = behind; }

    bool visible() const { return _visible; }
    void set_visible(bool v) { _visible = v; }
    void show() { _visible = true; }
    void hide() { _visible = false; }
    // False when this node or any 2D ancestor (up to its canvas) is hidden.
    bool is_visible_in_tree() const;

    // Tint that the whole subtree inherits.
    Color modulate() const { return _modulate; }
    void set_modulate(Color c) { _modulate = c; }
    // Tint of this node's own drawing only.
    Color self_modulate() const { return _self_modulate; }
    void set_self_modulate(Color c) { _self_modulate = c; }
    // Product of the modulates of this node and its 2D ancestors.
    Color effective_modulate() const;
    // What this node's own drawing is multiplied by: effective_modulate() * self_modulate().
    Color draw_color() const { return effective_modulate() * _self_modulate; }

private:
    Vector2 _position{};
    float _rotation = 0.0f;
    Vector2 _scale{1.0f, 1.0f};
    float _skew = 0.0f;
    int _z_index = 0;
    bool _z_as_relative = true;
    bool _behind_parent = false;
    bool _visible = true;
    Color _modulate{};
    Color _self_modulate{};
};

// The nearest 2D ancestor of a node within its canvas (null at a canvas root).
Node2D* parent_node2d(const Node& node);

}  // namespace pt
