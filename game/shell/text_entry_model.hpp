#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/vector2.hpp"
#include "engine/render/painter.hpp"

namespace pt {

// The text-entry overlay's rules, apart from any node: the title it shows for a field, the
// length hint, what Save writes into the field, where the caret sits for the on-screen
// keyboard, and where a PASTE button goes in an authored panel. Lengths count code points.
namespace text_entry {

inline constexpr const char* DEFAULT_TITLE = "Enter Text";

// The field's `teo_title` when not empty; else a single-line placeholder without one trailing
// "…" and then one trailing "..."; else a multi-line placeholder as it is; else "Enter Text".
// A result written all in capitals is shown capitalised (capitalise_title).
std::string title_for(std::string_view teo_title, std::string_view placeholder, bool single_line);

// "SLOT10_NAME" -> "Slot 10 Name": words split at spaces, underscores and where a digit follows
// a letter, each with a capital first letter and the rest lower case, joined by single spaces.
// Letters outside ASCII are left as they are.
std::string capitalise_title(std::string_view title);
// True when the text equals its own upper-case form (ASCII letters fold).
bool is_all_capitals(std::string_view title);

// "Max Length: 7" for a single-line field limited to 7; "" otherwise.
std::string length_hint(bool single_line, int max_length);

// What Save writes into a single-line field: cut to `max_length` code points when above 0,
// then each line break ("\r\n", "\n" or "\r") replaced by one space, so the length never grows
// past the cut.
std::string single_line_text(std::string_view text, int max_length);

// The caret's offset in code points for the on-screen keyboard: the lengths of the lines before
// the caret's line plus one for each of their breaks, plus the caret's column.
std::size_t caret_offset(std::string_view text, std::size_t line, std::size_t column);

// Where an added PASTE button goes between an Erase and a Save button (rectangles in the
// panel's space), and the hint moved under the buttons.
struct PastePlacement {
    RectF paste;
    RectF hint;
};
inline constexpr float PASTE_WIDTH = 206;
PastePlacement paste_between(const RectF& erase, const RectF& save, float min_width);
// Without both buttons: at (24, panel height - 80), 206 x 64.
RectF paste_fallback(Vector2 panel_size);

}  // namespace text_entry
}  // namespace pt
