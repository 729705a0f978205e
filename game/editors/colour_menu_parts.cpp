/*
 * Turns channel names into strip node names, finds nodes by path, draws colour cells and re-equips
 * a changed item on the figure. The functions keep no state, and the lookups give null when a node
 * is missing, so callers must check.
 */
#include "game/editors/colour_menu_parts.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/painter.hpp"
#include "engine/ui/button.hpp"
#include "game/figure/character_rig.hpp"

namespace pt {

std::string swatch_button_name(std::string_view channel) {
    return channel == "lineart" ? "Line" : std::string(channel);
}

std::string swatch_frame_name(std::string_view channel) {
    return (channel == "lineart" ? std::string("line") : std::string(channel)) + "box";
}

Control* swatch_frame(Node& menu, std::string_view channel) {
    return dynamic_cast<Control*>(
        menu.get_node(std::string(COLOUR_STRIP_PATH) + "/" + swatch_frame_name(channel)));
}

// Splits at the first slash alone: for \"A/B/C\", A may sit at any depth below the start, but
// \"B/C\" must be its exact path.
Node* find_path(Node& from, std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return from.find_child(path);
    Node* first = from.find_child(path.substr(0, slash));
    return first ? first->get_node(std::string(path.substr(slash + 1))) : nullptr;
}

void draw_colour_cell(Painter& p, const Transform2D& xf, const Control& cell) {
    const RectF r = cell.local_rect();
    // A cell showing a picture (a pattern) is drawn by its button; only the frame is added.
    const auto* button = dynamic_cast<const PictureButton*>(&cell);
    if (!button || !button->normal) p.draw_rect(xf, r, cell.draw_color());
    // The frame's alpha follows the cell's effective alpha, so it fades along with the menu: at
    // half alpha it is 0.175.
    const Color edge{0.35f, 0.33f, 0.5f, 0.35f * cell.effective_modulate().a};
    p.draw_rect(xf, RectF(r.position, {r.size.x, 1.0f}), edge);
    p.draw_rect(xf, RectF({r.position.x, r.end().y - 1.0f}, {r.size.x, 1.0f}), edge);
    p.draw_rect(xf, RectF(r.position, {1.0f, r.size.y}), edge);
    p.draw_rect(xf, RectF({r.end().x - 1.0f, r.position.y}, {1.0f, r.size.y}), edge);
}

void redraw_item_and_pieces(const Node* from, const Json& record, const std::string& unique_id) {
    if (!from || !from->tree() || !from->tree()->root()) return;
    auto* figure = dynamic_cast<CharacterRig*>(from->tree()->root()->find_child("Character"));
    if (!figure || !record.is_object()) return;
    const auto items = record.find("items");
    if (items == record.end() || !items->is_array()) return;
    // Gives an empty string for a key that is missing or not text, so a malformed item does not
    // throw.
    const auto text = [](const Json& item, const char* key) {
        const auto it = item.find(key);
        return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Two passes put the item on before the pieces it manages, whatever their order in the record.
    for (const Json& item : *items) {
        if (item.is_object() && text(item, "unique_id") == unique_id) figure->equip_from_data(item);
    }
    for (const Json& item : *items) {
        if (item.is_object() && text(item, "managed_by") == unique_id)
            figure->equip_from_data(item);
    }
}

}  // namespace pt
