/*
 * Checks typed hex text strictly before parse_colour sees it, so the editor and the popup each
 * accept only their own lengths.
 */
#include "game/editors/colour_hex.hpp"

#include "engine/resources/colour.hpp"

#include <string>

namespace pt {

namespace {

// Empty text passes, and the callers' length checks turn it away.
bool all_hex(std::string_view digits) {
    for (char c : digits) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<Color> parse_editor_hex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (!all_hex(text)) return std::nullopt;
    if (text.size() == 3 || text.size() == 4) {
        std::string doubled;
        // Each digit is doubled, so "f80" becomes "ff8800" and "f808" becomes "ff880088".
        for (char c : text) doubled.append(2, c);
        return parse_colour(doubled);
    }
    if (text.size() == 6 || text.size() == 8) return parse_colour(text);
    return std::nullopt;
}

std::optional<Color> parse_popup_hex(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    // Blanks go first, so " #ff8800 " is accepted; a second "#" or a blank after the first fails
    // the digit test.
    if (text.starts_with('#')) text.remove_prefix(1);
    if ((text.size() != 6 && text.size() != 8) || !all_hex(text)) return std::nullopt;
    return parse_colour(text);
}

}  // namespace pt
