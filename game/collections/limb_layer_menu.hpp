#pragma once

// The limb layer list of the studio's pose editor, used when no layer menu can be had: the
// figure's 14 limbs front to back, reordering a selection of them, writing an order into the
// working record as layer numbers, and filling a list control with one row per limb. A kit of
// static operations over a stage figure's working record.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/json.hpp"

namespace pt {

class CharacterRig;
class Control;
class GameManager;
class Node;

class LimbLayerMenu {
public:
    static constexpr float ROW_W = 578.0f;
    static constexpr float ROW_H = 0.0f;  // 0: from the row's picture
    static constexpr int ROW_FONT = 30;

    using Order = std::vector<std::string>;
    using Selection = std::set<std::string>;
    using OnPick = std::function<void(const std::string& uid)>;
    using RowMaker = std::function<std::unique_ptr<Node>()>;

    // The figure's limbs, front first; empty without a working record.
    static Order order_for(CharacterRig* rig);
    // Writes the order into the working record (the limbs trade places only with one
    // another), redraws the figure and answers the listed limbs' new layer numbers.
    static Json apply_order(CharacterRig* rig, const Order& order, GameManager* game);
    static Order move(const Order& order, const Selection& selected, int dir);
    static Order to_top(const Order& order, const Selection& selected);
    static Order to_bottom(const Order& order, const Selection& selected);
    // Fills the list with one row per id of the order; rows come from `make_row` (the
    // packaged layer row when empty).
    static void build(Control* list, const Order& order, const Selection& selected, OnPick on_pick,
                      float row_w = ROW_W, float row_h = ROW_H, int font_size = ROW_FONT,
                      const RowMaker& make_row = {});
    // The row height for a row picture of that size (0 x 0 for none).
    static float row_height(float row_w, float row_h, float picture_w, float picture_h);
    static int outline_for(int font_size);
};

}  // namespace pt
