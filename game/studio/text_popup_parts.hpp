#pragma once

#include "engine/core/vector2.hpp"
#include "engine/ui/label.hpp"

#include <string>
#include <utility>

namespace pt {

// What the chat popup and the caption popup have alike: the colour boxes by record key and the
// adjust panel's eight moves.
inline constexpr std::pair<const char*, const char*> TEXT_COLOUR_BOXES[] = {
    {"lineart", "ColLineart"},
    {"c1", "ColC1"},
    {"c2", "ColC2"},
    {"text", "ColText"},
    {"name", "ColName"}};
inline constexpr std::pair<const char*, Vector2> ADJUST_MOVES[] = {
    {"MoveUp", {0, -1}},       {"MoveDown", {0, 1}},     {"MoveLeft", {-1, 0}},
    {"MoveRight", {1, 0}},     {"MoveUpLeft", {-1, -1}}, {"MoveUpRight", {1, -1}},
    {"MoveDownLeft", {-1, 1}}, {"MoveDownRight", {1, 1}}};

inline void set_popup_label(Control* popup, const std::string& path, const std::string& text) {
    if (!popup) return;
    if (auto* l = dynamic_cast<Label*>(popup->get_node(path))) l->set_text(text);
}

}  // namespace pt
