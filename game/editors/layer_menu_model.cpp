/*
 * Holds stateless rules that work on plain values, so the menu copies its cards' flags in, applies
 * a rule and writes the result back. Selection edits the given list in place, search returns
 * indices into the caller's name list, and layout turns optional rects into positions with fixed
 * fallbacks.
 */
#include "game/editors/layer_menu_model.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/utf8.hpp"

namespace pt {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Lower-cases ASCII letters only: bytes of longer UTF-8 sequences are never touched, so an
// emoji or an accented name stays whole.
std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Latin-1 small letters sit 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the division
// sign and stays as it is.
char32_t upper_of(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - U'a' + U'A';
    // Latin-1 and Latin Extended-A small letters that have a capital beside them.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp >= 0x100 && cp <= 0x17F && (cp & 1) && cp != 0x131 && cp != 0x138 && cp != 0x149)
        return cp - 1;
    return cp;
}

}  // namespace

// An index past the end changes nothing and returns false, so true means only a refusal. In "one"
// a click on the selected card leaves it selected; any other mode string toggles.
bool LayerMenuModel::click(std::vector<LayerPick>& cards, std::size_t index,
                           std::string_view mode) {
    if (index >= cards.size()) return false;
    if (cards[index].locked) return true;
    if (mode == MODE_ONE) {
        for (std::size_t i = 0; i < cards.size(); ++i) cards[i].selected = i == index;
    } else {
        cards[index].selected = !cards[index].selected;
    }
    return false;
}

// With cards 1, 3 and 4 selected, only card 1 stays selected.
void LayerMenuModel::set_mode(std::vector<LayerPick>& cards, std::string_view mode) {
    if (mode != MODE_ONE) return;
    bool kept = false;
    for (LayerPick& card : cards) {
        if (!card.selected) continue;
        if (kept) card.selected = false;
        kept = true;
    }
}

std::string LayerMenuModel::query_of(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first])) ++first;
    while (last > first && is_blank(text[last - 1])) --last;
    return ascii_lower(text.substr(first, last - first));
}

// For "hat", the names Hat, Top hat, Hatband give 0, 2, 1. The cut to max comes after joining, so
// matches inside a name are dropped first.
std::vector<std::size_t> LayerMenuModel::search(const std::vector<std::string>& names,
                                                std::string_view text, std::size_t max) {
    const std::string query = query_of(text);
    std::vector<std::size_t> starts;
    std::vector<std::size_t> contains;
    if (query.empty()) return starts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = ascii_lower(names[i]);
        const std::size_t at = name.find(query);
        if (at == 0)
            starts.push_back(i);
        else if (at != std::string::npos)
            contains.push_back(i);
    }
    starts.insert(starts.end(), contains.begin(), contains.end());
    if (starts.size() > max) starts.resize(max);
    return starts;
}

std::string LayerMenuModel::glyph_of(std::string_view name) {
    if (name.empty()) return {};
    std::size_t i = 0;
    const char32_t cp = utf8::next(name, i);
    std::string out;
    utf8::append(out, upper_of(cp));
    return out;
}

// A 270 high card at 600 in a 560 high view gives 600 + 135 - 280 = 455. The inner max keeps the
// upper bound from falling below zero when the list is shorter than the view, as std::clamp
// requires.
float LayerMenuModel::centre_scroll(float card_top, float card_h, float visible_h, float list_h) {
    const float wanted = card_top + card_h / 2 - visible_h / 2;
    return std::clamp(wanted, 0.0f, std::max(list_h - visible_h, 0.0f));
}

std::optional<Vector2> LayerMenuModel::card_size(const Value* meta, bool compact) {
    if (meta) {
        if (const auto* v = std::get_if<Vector2>(meta); v && v->x > 40 && v->y > 40) return *v;
    }
    if (compact) return COMPACT_CARD;
    return std::nullopt;
}

// Width 660 with a 180 card and gap 12 gives 672 / 192 = 3.5, so 3. The gap is added to the width
// because the last column has none after it. A non-finite quotient falls back to the minimum
// before the cast to int.
int LayerMenuModel::columns(float width, std::optional<Vector2> card, float gap) {
    if (!card) {
        const float n = std::floor(width / COLUMN_WIDTH);
        return static_cast<int>(std::clamp(std::isfinite(n) ? n : 2.0f, 2.0f, 5.0f));
    }
    const float n = std::floor((width + gap) / (card->x + gap));
    return static_cast<int>(std::clamp(std::isfinite(n) ? n : 1.0f, 1.0f, 6.0f));
}

LayerMenuModel::CompactRow LayerMenuModel::compact_row(std::optional<RectF> to_top) {
    const float y = to_top ? to_top->position.y : -72.0f;
    const float h = to_top ? to_top->size.y : 80.0f;
    const float w = h * COMPACT_ART_W / COMPACT_ART_H;
    return {RectF(12, y, w, h), RectF(12 + w + 6, y, w, h)};
}

// With neither neighbour known the compact field runs from 280 to 680. The 120 floor keeps it
// usable when the buttons nearly meet, even if it then overlaps the close button.
RectF LayerMenuModel::search_rect(std::optional<RectF> slot, bool compact, const CompactRow& row,
                                  std::optional<RectF> to_bottom, std::optional<float> close_x) {
    if (slot) return *slot;
    if (!compact) return SEARCH_RECT;
    const float left = to_bottom ? to_bottom->end().x + 10 : 280.0f;
    const float right = close_x ? *close_x - 10 : 680.0f;
    return RectF(left, row.to_top.position.y, std::max(right - left, 120.0f), row.to_top.size.y);
}

}  // namespace pt
