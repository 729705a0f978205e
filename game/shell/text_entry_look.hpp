#pragma once

#include <memory>

#include "engine/core/color.hpp"

namespace pt {

class Button;
class Font;
class Label;

// The text-entry overlay's colours and the looks its built-in and authored layouts share.
namespace text_entry_look {

inline constexpr Color HEADER{0.42f, 0.475f, 0.784f, 1};
inline constexpr Color HEADER_DARK{0.29f, 0.325f, 0.62f, 1};
inline constexpr Color BODY{0.988f, 0.99f, 1.0f, 1};
inline constexpr Color INK{0.176f, 0.204f, 0.455f, 1};
inline constexpr Color SAVE_FILL{0.96f, 0.588f, 0.24f, 1};
inline constexpr Color SAVE_EDGE{0.71f, 0.4f, 0.1f, 1};
inline constexpr Color ERASE_FILL{0.88f, 0.36f, 0.33f, 1};
inline constexpr Color ERASE_EDGE{0.56f, 0.1f, 0.22f, 1};
inline constexpr Color HINT{0.5f, 0.54f, 0.7f, 1};

// A pill button: at least 190 x 74, white text at 30 outlined in its edge colour, its fill
// with corners 22 and a border in the edge colour, the fill 12 % darker while pressed.
void style_pill(Button& b, Color fill, Color edge, const std::shared_ptr<Font>& font = {});
// The title: centred, white at 32, outlined 8 in HEADER_DARK.
void style_title(Label& title, const std::shared_ptr<Font>& font = {});

}  // namespace text_entry_look
}  // namespace pt
