#pragma once

#include "engine/core/color.hpp"

#include <optional>
#include <string_view>

namespace pt {

// The colour editor's hex fields: a missing "#" is added, then 3, 4, 6 or 8 hexadecimal
// digits in either case (RGB, RGBA, RRGGBB, RRGGBBAA; the short forms double each digit).
// Nothing else is a colour, blanks included.
std::optional<Color> parse_editor_hex(std::string_view text);

// The compact popup's hex field: surrounding blanks trimmed, one leading "#" dropped, then
// exactly 6 or 8 hexadecimal digits in either case.
std::optional<Color> parse_popup_hex(std::string_view text);

}  // namespace pt
