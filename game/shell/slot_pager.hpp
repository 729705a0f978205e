#pragma once

namespace pt {

// Which ten slots the main menu's cards show. Pages are numbered from 0 inside and shown
// from 1; every page change is clamped, so no caller can reach a page past the last slot.
class SlotPager {
public:
    static constexpr int SLOTS_PER_PAGE = 10;
    static constexpr int SLOT_COUNT = 1000;
    static constexpr int PAGE_COUNT =
        SLOT_COUNT / SLOTS_PER_PAGE + (SLOT_COUNT % SLOTS_PER_PAGE ? 1 : 0);
    static constexpr float ACTIVE_SCALE = 1.1f;
    static constexpr float REST_SCALE = 1.0f;

    int current_page() const { return _page; }
    // Clamped to the pages that exist.
    void set_page(int page);
    // The page that holds a slot (slot 1 is on page 0), clamped.
    static int page_of(int slot);
    void show_slot(int slot) { _page = page_of(slot); }
    // One page back or forward; false (and no change) at either end.
    bool prev();
    bool next();
    // The slot the i-th card of the current page shows.
    int slot_for_card(int card) const { return _page * SLOTS_PER_PAGE + card + 1; }
    static float rest_scale(int slot, int active_slot) {
        return slot == active_slot ? ACTIVE_SCALE : REST_SCALE;
    }

private:
    int _page = 0;
};

}  // namespace pt
