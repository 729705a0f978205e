#pragma once

#include "engine/render/image.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pt {

// The slot manager's state without nodes: the cast-bar rows on top, the paged grid of every
// further slot, taps, marks for swapping, and the preview's debounce.
class SlotManagerModel {
public:
    static constexpr int ROW_SIZE = 7;
    static constexpr int MAIN_ROWS = 2;
    static constexpr int MAIN_COUNT = 14;
    static constexpr int ADD_START = 15;
    static constexpr int ADD_PER_PAGE = 18;
    static constexpr int SLOT_LIMIT = 1000;
    static constexpr int PAGE_COUNT = (SLOT_LIMIT - MAIN_COUNT + ADD_PER_PAGE - 1) / ADD_PER_PAGE;
    static constexpr double PREVIEW_DELAY = 0.25;
    static constexpr double PREVIEW_CROP = 0.6;

    int active_row = 0;
    int add_page = 0;
    int selected_slot = -1;
    bool select_mode = false;
    std::vector<int> selected_slots;

    // Row 0, page 0, select mode off, no marks; the tapped slot stays.
    void open();
    void select_row(int row);
    bool prev_page();
    bool next_page();
    void toggle_select_mode();

    // The slot of each cell: the top row's seven, the further grid's eighteen; -1 past the
    // slot limit.
    std::vector<int> top_slots() const;
    std::vector<int> add_slots() const;
    bool is_marked(int slot) const;
    // "PAGE\n<page>/<pages>".
    std::string page_text() const;

    // A tap on a cell's slot; false for a cell without one. Outside select mode the preview
    // waits PREVIEW_DELAY for the last of a quick series of taps; in select mode it toggles
    // the mark.
    bool tap(int slot);
    // Time passes; the slot whose preview is due now, once.
    std::optional<int> advance(double seconds);
    std::optional<int> pending_preview() const { return _pending; }

    // The marks in pairs, in the order they were tapped; a last odd one is left out. Clears
    // every mark; select mode stays.
    std::vector<std::pair<int, int>> take_swap_pairs();

    // The preview as shown: cut to its used part, of which the full width and the top 60 %
    // of the height (at least a pixel) stay, mirrored left to right. A picture with no used
    // pixel is only mirrored.
    static Image preview_picture(const Image& rendered);

private:
    std::optional<int> _pending;
    double _wait = 0;
};

}  // namespace pt
