#pragma once

#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/transform2d.hpp"

namespace pt {

class CanvasLayer;
class Drawable;
class Node;
class Node2D;

// One drawable of a canvas, with everything inherited from its ancestors resolved.
struct DrawItem {
    Drawable* drawable = nullptr;
    Node2D* node = nullptr;
    int layer = 0;          // effective draw layer
    Transform2D transform;  // global transform within the canvas
    Color color;            // effective modulate * self modulate
};

// Every visible drawable under the canvas root (the root itself included when it draws),
// sorted by effective draw layer, ties in depth-first tree order with a node drawn after the
// children it has marked "behind parent" and before its other children. Hidden 2D nodes hide
// their subtrees; queued nodes and CanvasLayer subtrees (separate canvases) are left out.
std::vector<DrawItem> build_draw_list(Node& canvas_root);

// A canvas to draw: the main one (layer null, number 0) or a visible CanvasLayer.
struct Canvas {
    CanvasLayer* layer = nullptr;
    int number = 0;
};

// The main canvas and every visible CanvasLayer found below the root, in drawing order:
// layers below 0, the main canvas, then the others, ties in tree order. Draw each with
// build_draw_list(layer ? *layer : root).
std::vector<Canvas> canvases_in_draw_order(Node& root);

}  // namespace pt
