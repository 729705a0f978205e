#pragma once

// Paging of the card grid: six cards a page, at most fifteen pages a sub-tab key, and the page
// each key showed last, so returning to a key lands where the player left it.

#include <map>
#include <string>
#include <vector>

namespace pt {

class GridPager {
public:
    static constexpr int BOXES_PER_PAGE = 6;
    static constexpr int MAX_GRID_PAGES = 15;
    static constexpr int MAX_CARDS_PER_KEY = BOXES_PER_PAGE * MAX_GRID_PAGES;

    int current_grid_page = 0;
    std::map<std::string, int> _grid_page_memory;

    // Pages for a card count: at least 1, at most MAX_GRID_PAGES.
    static int page_count(int cards);
    // The page a new card lands on: the last page holding `cards` cards.
    static int last_page_for(int cards);
    int remembered_page(const std::string& key) const;

    // Clamps the page, remembers it for the key and tells which of the key's cards show, in
    // their order. Without paging every card up to the cap shows.
    std::vector<bool> paginate(const std::string& key, int cards, bool paging);

    bool prev_page();
    bool next_page(int cards);

    // The blank cells a sub-tab row of `real_buttons` buttons gets: "Blank3", "Blank4", ...
    static std::vector<std::string> blank_cells(int real_buttons, int slots = 4);
};

}  // namespace pt
