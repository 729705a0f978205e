#pragma once

// Pictures of the customiser's figure drawn off screen from a copy, so the visible screen never
// changes: chosen items in the figure's own coordinates (the layer sheet, wardrobe pictures),
// and the bounds of what the figure draws.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/pending_result.hpp"
#include "engine/render/image.hpp"
#include "engine/render/painter.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class CharacterRig;
class Node;

class FigureCapture {
public:
    using Ids = std::unordered_set<std::string>;

    // Draws a copy of the figure taken now, with only the listed items' own layers showing,
    // into a picture of the frame's size (rounded up) whose origin is the frame's top-left
    // corner in the figure's own coordinates. Answers two drawn frames later; empty when
    // nothing could be drawn. `record` names every worn item.
    static PendingResult<Image> capture(Node& host, const CharacterRig& figure, const Json& record,
                                        const std::vector<std::string>& uids, const RectF& frame);
    // Hides every drawable child of the node not named by `ids` and searches the other
    // children the same way, except other items' nodes (`items`), which keep their drawing.
    static void hide_own_layers(Node& node, const Ids& ids, const Ids& items = {});
    // The record's items, in order, that are objects with a node of their id below the figure.
    static Json renderable_items(const CharacterRig& figure, const Json& record);
    // The corners, in the figure's own coordinates, of every visible sprite with a picture
    // below the items' nodes (and of a node that is itself such a sprite).
    static std::vector<Vector2> content_corners(const CharacterRig& figure, const Json& items);
};

}  // namespace pt
