#include "game/shell/slot_pager.hpp"

#include <algorithm>

namespace pt {

void SlotPager::set_page(int page) {
    _page = std::clamp(page, 0, PAGE_COUNT - 1);
}

int SlotPager::page_of(int slot) {
    // Slots below 1 would divide towards zero onto page 0 anyway; clamping keeps a stored
    // slot past the last one from opening a page that has no cards.
    if (slot < 1) return 0;
    return std::clamp((slot - 1) / SLOTS_PER_PAGE, 0, PAGE_COUNT - 1);
}

bool SlotPager::prev() {
    if (_page <= 0) return false;
    --_page;
    return true;
}

bool SlotPager::next() {
    if (_page >= PAGE_COUNT - 1) return false;
    ++_page;
    return true;
}

}  // namespace pt
