/*
 * Matches the key exactly, so "3", "00" and "Tint" all yield Kind::None.
 */
#include "game/shell/menu_popups.hpp"

namespace pt {

ColourRoute ColourRoute::of(std::string_view key) {
    if (key == "tint") return {Kind::Tint, -1};
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '2') return {Kind::Layer, key[0] - '0'};
    return {};
}

}  // namespace pt
