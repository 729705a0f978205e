#pragma once

#include "engine/core/vector2.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/label.hpp"
#include "game/studio/chat_record.hpp"

#include <string>
#include <utility>

namespace pt {

// What the chat popup and the caption popup have alike: the colour boxes by record key, and the
// adjust panel with its eight moves and its read-outs.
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

// Shows or hides a popup's adjust panel; answers whether the panel is there.
inline bool show_adjust_panel(Control* popup, const std::string& panel, bool on) {
    auto* adjust = popup ? dynamic_cast<Control*>(popup->get_node(panel)) : nullptr;
    if (adjust) adjust->set_shown(on);
    return adjust;
}

// The adjust panel's turn and size read-outs of a record.
inline void show_adjust_values(Control* popup, const std::string& panel, const Json& record) {
    set_popup_label(popup, panel + "/RotVal", ChatRecord::rot_text(record));
    set_popup_label(popup, panel + "/ScaleVal", ChatRecord::scale_text(record));
}

}  // namespace pt
