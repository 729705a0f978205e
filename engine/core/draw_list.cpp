/*
 * Flattens a node tree into lists that can be drawn front to back of the vector. build_draw_list
 * walks one canvas from its root, carrying layer, transform and modulate down in an Inherited
 * value and appending items in tree order; a stable sort by layer then regroups them.
 * canvases_in_draw_order finds the CanvasLayers at which that walk stops, so each can get a walk
 * of its own. Items and canvases hold raw pointers into the tree, so use them before their nodes
 * are destroyed.
 */
#include "engine/core/draw_list.hpp"

#include <algorithm>

#include "engine/core/canvas_layer.hpp"
#include "engine/core/drawable.hpp"
#include "engine/core/node2d.hpp"

namespace pt {

namespace {

// What a node hands down to its subtree.
struct Inherited {
    int layer = 0;
    Transform2D transform;
    Color modulate;
};

void collect(Node& node, const Inherited& from, std::vector<DrawItem>& out);

// Called twice per parent, once for each value of `behind`, so the parent's own item can go in
// between. Only direct children are tested: a plain node has no flag and lands in the second pass
// with all it holds.
void collect_children(Node& node, const Inherited& inherited, bool behind,
                      std::vector<DrawItem>& out) {
    for (const auto& c : node.children()) {
        const Node2D* c2 = c->as_node2d();
        const bool is_behind = c2 && c2->show_behind_parent();
        if (is_behind == behind) collect(*c, inherited, out);
    }
}

void collect(Node& node, const Inherited& from, std::vector<DrawItem>& out) {
    if (node.is_queued_for_deletion()) return;
    Node2D* n2 = node.as_node2d();
    if (!n2) {
        if (node.as_canvas_layer()) return;  // a separate canvas
        // Plain nodes pass everything through and draw nothing themselves.
        for (const auto& c : node.children()) collect(*c, from, out);
        return;
    }
    if (!n2->visible()) return;
    Inherited mine;
    // With 5 inherited, a z index of -2 gives layer 3 when relative and -2 when absolute.
    mine.layer = n2->z_as_relative() ? from.layer + n2->z_index() : n2->z_index();
    mine.transform = from.transform * n2->transform();
    mine.modulate = from.modulate * n2->modulate();

    collect_children(node, mine, true, out);
    // self_modulate goes into this item but not into `mine`, so the children do not inherit it.
    if (auto* d = n2->as_drawable())
        out.push_back({d, n2, mine.layer, mine.transform, mine.modulate * n2->self_modulate()});
    collect_children(node, mine, false, out);
}

}  // namespace

std::vector<DrawItem> build_draw_list(Node& canvas_root) {
    std::vector<DrawItem> out;
    if (canvas_root.is_queued_for_deletion()) return out;
    Inherited start;
    if (auto* layer = canvas_root.as_canvas_layer()) {
        if (!layer->visible()) return out;
        collect_children(canvas_root, start, true, out);
        collect_children(canvas_root, start, false, out);
    } else {
        // A 2D root is placed within its own canvas; inherit whatever lies above it.
        if (Node2D* n2 = canvas_root.as_node2d()) {
            // collect() checks visibility only from this node down, so hidden ancestors have to be
            // ruled out here.
            if (!n2->is_visible_in_tree()) return out;
            if (Node2D* p = parent_node2d(*n2)) {
                // Seed with the parent's values, not the node's own: collect() applies the node's
                // own on top, and they would otherwise count twice.
                start.layer = p->effective_z_index();
                start.transform = p->global_transform();
                start.modulate = p->effective_modulate();
            }
        }
        collect(canvas_root, start, out);
    }
    // Stability keeps tree order within a layer: A(0), B(1), C(0) becomes A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
    return out;
}

namespace {

void find_layers(Node& node, std::vector<CanvasLayer*>& out) {
    for (const auto& c : node.children()) {
        if (c->is_queued_for_deletion()) continue;
        if (auto* layer = c->as_canvas_layer()) {
            // Skipping a hidden layer also drops the layers nested in it.
            if (!layer->visible()) continue;
            out.push_back(layer);
        }
        find_layers(*c, out);
    }
}

}  // namespace

std::vector<Canvas> canvases_in_draw_order(Node& root) {
    std::vector<CanvasLayer*> layers;
    find_layers(root, layers);
    std::stable_sort(layers.begin(), layers.end(), [](const CanvasLayer* a, const CanvasLayer* b) {
        return a->layer() < b->layer();
    });
    std::vector<Canvas> out;
    bool main_done = false;
    for (CanvasLayer* layer : layers) {
        // The main canvas goes in before the first layer numbered 0 or more: layers -1, 0, 2 give
        // -1, main, 0, 2. With none such, it is added after the loop.
        if (!main_done && layer->layer() >= 0) {
            out.push_back({nullptr, 0});
            main_done = true;
        }
        out.push_back({layer, layer->layer()});
    }
    if (!main_done) out.push_back({nullptr, 0});
    return out;
}

}  // namespace pt
