#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/painter.hpp"

namespace pt {

// What a card holds for the selection rules.
struct LayerPick {
    bool selected = false;
    bool locked = false;
};

// The plain rules of the layer menu's selection, search and layout.
class LayerMenuModel {
public:
    static constexpr const char* MODE_MULTI = "multi";
    static constexpr const char* MODE_ONE = "one";
    static constexpr std::size_t SEARCH_MAX_SUGGESTIONS = 5;
    static constexpr Vector2 COMPACT_CARD{180, 198};
    static constexpr RectF SEARCH_RECT{259, -39, 940, 100};
    static constexpr float COLUMN_WIDTH = 218;
    // The art of the compact row's buttons is 259 x 205.
    static constexpr float COMPACT_ART_W = 259;
    static constexpr float COMPACT_ART_H = 205;

    // ---- selection ----
    // A click on card `index`: a locked card refuses (true; nothing changes); "one" selects it
    // alone; "multi" toggles it.
    static bool click(std::vector<LayerPick>& cards, std::size_t index, std::string_view mode);
    // Mode "one" keeps only the first selected card in list order; "multi" changes nothing.
    static void set_mode(std::vector<LayerPick>& cards, std::string_view mode);

    // ---- search ----
    // The query: the text without outer blanks, lower-cased.
    static std::string query_of(std::string_view text);
    // Indices of the names matching the query, those beginning with it first, then those
    // containing it elsewhere, each in list order; at most `max`. None for an empty query.
    static std::vector<std::size_t> search(const std::vector<std::string>& names,
                                           std::string_view text,
                                           std::size_t max = SEARCH_MAX_SUGGESTIONS);
    // The caption of a card without a picture: the name's first code point, upper-cased.
    static std::string glyph_of(std::string_view name);
    // The scroll offset that puts a card's centre at the middle of the visible part.
    static float centre_scroll(float card_top, float card_h, float visible_h, float list_h);

    // ---- layout ----
    // The scene's `card_size` when both its sides exceed 40; else the compact card in the
    // compact layout; else none.
    static std::optional<Vector2> card_size(const Value* meta, bool compact);
    // Columns: width / 218 in 2..5 without a card size; else (width + gap) / (card + gap)
    // in 1..6.
    static int columns(float width, std::optional<Vector2> card, float gap);
    struct CompactRow {
        RectF to_top;
        RectF to_bottom;
    };
    // The to-front and to-back buttons of the compact row, from the to-front button's rect.
    static CompactRow compact_row(std::optional<RectF> to_top);
    // The search field: the slot's rect, else (compact) between the to-back button and the
    // close button, else SEARCH_RECT.
    // `row` gives the compact field its y and height.
    static RectF search_rect(std::optional<RectF> slot, bool compact, const CompactRow& row,
                             std::optional<RectF> to_bottom, std::optional<float> close_x);
};

}  // namespace pt
