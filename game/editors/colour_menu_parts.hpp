#pragma once

// What the colour editor's files share: node names of the strip and tabs, and the drawing of
// colour cells.

#include "engine/core/color.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/control.hpp"

#include <array>
#include <string>
#include <string_view>

namespace pt {

class Node;

inline constexpr std::array<const char*, 3> COLOUR_TAB_BUTTONS = {
    "ColourPickerSub", "ColourPalettesub", "Coloursaved"};
inline constexpr const char* COLOUR_STRIP_PATH = "VisualWindow/boxcontainers";
// An empty cell when the scene gives no picture for one.
inline constexpr Color EMPTY_CELL_TINT{0.86f, 0.85f, 0.92f, 0.55f};

// The swatch button of a channel ("Line" for the line art) and its frame ("linebox", "c1box").
std::string swatch_button_name(std::string_view channel);
std::string swatch_frame_name(std::string_view channel);
Control* swatch_frame(Node& menu, std::string_view channel);
// "Name" found anywhere below `from`; "Name/rest" finds Name anywhere, then its path "rest".
Node* find_path(Node& from, std::string_view path);

inline Color opaque(Color c) {
    c.a = 1.0f;
    return c;
}

// A cell drawn as its tint, with a thin frame so empty cells still read as cells.
void draw_colour_cell(Painter& p, const Transform2D& xf, const Control& cell);

// Redraws an item and the garment pieces it manages on the figure "Character", when there is
// one.
void redraw_item_and_pieces(const Node* from, const Json& record, const std::string& unique_id);

}  // namespace pt
