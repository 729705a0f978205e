/*
 * Draws chosen items of a figure into an off-screen picture and measures what its items draw,
 * leaving the live figure as it is. capture duplicates the figure, moves the copy so the frame
 * starts at the picture's origin, blanks the recorded items not asked for with the help of
 * hide_own_layers, and hands the copy to Mannequin to draw. renderable_items and content_corners
 * only read the live figure. Items are tied to nodes by name: a record's unique_id is what
 * find_child looks up below the figure.
 */
#include "game/customiser/figure_capture.hpp"

#include <cmath>

#include "engine/core/drawable.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/json_value.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/mannequin.hpp"

namespace pt {

namespace {

FigureCapture::Ids record_ids(const Json& record) {
    FigureCapture::Ids ids;
    for (const Json& item : get_array(record, "items"))
        if (item.is_object())
            if (std::string uid = get_string(item, "unique_id"); !uid.empty())
                ids.insert(std::move(uid));
    return ids;
}

// The walk stops before `top`, so a figure that is itself hidden still counts its sprites as
// shown. Nodes that are not a Node2D are passed over.
bool shown_up_to(const Node2D& node, const Node& top) {
    for (const Node* n = &node; n && n != &top; n = n->parent()) {
        const Node2D* n2 = n->as_node2d();
        if (n2 && !n2->visible()) return false;
    }
    return true;
}

// Each corner is transformed on its own, because rotation or skew can leave a shape that two
// opposite corners no longer describe.
void add_corners(const Sprite& sprite, const Transform2D& to_figure, std::vector<Vector2>& out) {
    const RectF r = sprite.rect();
    if (r.empty()) return;
    const Transform2D t = to_figure * sprite.global_transform();
    const Vector2 a = r.position, b = r.end();
    for (Vector2 p : {a, Vector2{b.x, a.y}, b, Vector2{a.x, b.y}}) out.push_back(t * p);
}

void collect(const Node& node, const CharacterRig& figure, const Transform2D& to_figure,
             std::vector<Vector2>& out) {
    if (auto* sprite = dynamic_cast<const Sprite*>(&node))
        if (sprite->texture() && shown_up_to(*sprite, figure)) add_corners(*sprite, to_figure, out);
    for (const auto& child : node.children())
        if (!child->is_queued_for_deletion()) collect(*child, figure, to_figure, out);
}

}  // namespace

void FigureCapture::hide_own_layers(Node& node, const Ids& ids, const Ids& items) {
    for (const auto& child : node.children()) {
        if (ids.contains(child->name())) continue;
        if (items.contains(child->name())) continue;  // another item: its own turn decides
        if (dynamic_cast<Drawable*>(child.get())) {
            if (Node2D* n = child->as_node2d()) n->set_visible(false);
            continue;
        }
        hide_own_layers(*child, ids, items);
    }
}

Json FigureCapture::renderable_items(const CharacterRig& figure, const Json& record) {
    Json out = Json::array();
    for (const Json& item : get_array(record, "items")) {
        if (!item.is_object()) continue;
        const std::string uid = get_string(item, "unique_id");
        if (uid.empty()) continue;
        const Node* node = figure.find_child(uid);
        if (node && !node->is_queued_for_deletion()) out.push_back(item);
    }
    return out;
}

std::vector<Vector2> FigureCapture::content_corners(const CharacterRig& figure, const Json& items) {
    std::vector<Vector2> out;
    // Undoes the figure's own placement, so moving or scaling the figure on screen leaves the
    // corners unchanged.
    const Transform2D to_figure = figure.global_transform().inverse();
    for (const Json& item : items.is_array() ? items : Json::array()) {
        const Node* node = figure.find_child(get_string(item, "unique_id"));
        if (node) collect(*node, figure, to_figure, out);
    }
    return out;
}

PendingResult<Image> FigureCapture::capture(Node& host, const CharacterRig& figure,
                                            const Json& record,
                                            const std::vector<std::string>& uids,
                                            const RectF& frame) {
    const int width = int(std::ceil(frame.size.x));
    const int height = int(std::ceil(frame.size.y));
    std::unique_ptr<Node> made = figure.duplicate();
    auto* copy = static_cast<CharacterRig*>(made.get());
    // Not found as the screen's figure by anyone looking for "Character".
    copy->set_name("CaptureFigure");
    // A frame starting at (-50, -120) puts the copy at (50, 120), so the frame's corner lands on
    // pixel (0, 0). The resets below drop the screen's zoom and tilt, keeping one figure unit to
    // one pixel.
    copy->set_position({-frame.position.x, -frame.position.y});
    copy->set_scale({1.0f, 1.0f});
    copy->set_rotation(0.0f);
    copy->set_skew(0.0f);

    const Ids items = record_ids(record);
    const Ids shown(uids.begin(), uids.end());
    for (const std::string& uid : items) {
        if (shown.contains(uid)) continue;
        Node* node = copy->find_child(uid);
        if (!node) continue;
        // Only the node's own drawing is made transparent. Hiding the node would also hide a shown
        // item nested below it.
        if (dynamic_cast<Drawable*>(node))
            if (Node2D* own = node->as_node2d()) {
                Color c = own->self_modulate();
                c.a = 0.0f;
                own->set_self_modulate(c);
            }
        hide_own_layers(*node, shown, items);
    }
    // The copy draws its own masks from the active record's clips.
    copy->refresh_clips();
    return Mannequin::draw_uncropped(host, std::move(made), width, height);
}

}  // namespace pt
