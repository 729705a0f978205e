/*
 * Splits a key's cards into pages and reports which ones show. The page counter is shared by all
 * keys, so on a change of key it has to be set from remembered_page before paginate runs, which
 * would otherwise store the old key's page under the new key.
 */
#include "game/customiser/grid_pager.hpp"

#include <algorithm>

namespace pt {

int GridPager::page_count(int cards) {
    int pages = cards <= 0 ? 1 : (cards + BOXES_PER_PAGE - 1) / BOXES_PER_PAGE;
    return std::clamp(pages, 1, MAX_GRID_PAGES);
}

// Zero-based: 13 cards give page 2. The page cap is not applied here; paginate clamps to it.
int GridPager::last_page_for(int cards) {
    int pages = cards <= 0 ? 0 : (cards + BOXES_PER_PAGE - 1) / BOXES_PER_PAGE;
    return std::max(0, pages - 1);
}

int GridPager::remembered_page(const std::string& key) const {
    auto it = _grid_page_memory.find(key);
    return it == _grid_page_memory.end() ? 0 : it->second;
}

std::vector<bool> GridPager::paginate(const std::string& key, int cards, bool paging) {
    const int pages = page_count(cards);
    current_grid_page = std::clamp(current_grid_page, 0, pages - 1);
    _grid_page_memory[key] = current_grid_page;
    std::vector<bool> shown(std::max(cards, 0), false);
    // With 8 cards, page 1 covers indexes 6 to 11 and the card bound stops it at 7.
    const int first = paging ? current_grid_page * BOXES_PER_PAGE : 0;
    const int end = paging ? first + BOXES_PER_PAGE : MAX_CARDS_PER_KEY;
    for (int i = first; i < end && i < cards; ++i) shown[i] = true;
    return shown;
}

bool GridPager::prev_page() {
    if (current_grid_page <= 0) return false;
    --current_grid_page;
    return true;
}

bool GridPager::next_page(int cards) {
    if (current_grid_page >= page_count(cards) - 1) return false;
    ++current_grid_page;
    return true;
}

std::vector<std::string> GridPager::blank_cells(int real_buttons, int slots) {
    std::vector<std::string> names;
    for (int pos = std::max(real_buttons, 0) + 1; pos <= slots; ++pos)
        names.push_back("Blank" + std::to_string(pos));
    return names;
}

}  // namespace pt
