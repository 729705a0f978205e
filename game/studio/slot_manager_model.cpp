/*
 * Holds the choices made in the slot manager and turns them into slot numbers, marks and due
 * previews. A tap outside select mode starts a countdown that advance() runs down, so advance()
 * has to be called with the time passed. In select mode a tap changes the marks, which
 * take_swap_pairs() later uses up. Slot numbers start at 1, and -1 stands for an empty cell.
 */
#include "game/studio/slot_manager_model.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace pt {

void SlotManagerModel::open() {
    active_row = 0;
    add_page = 0;
    select_mode = false;
    selected_slots.clear();
}

void SlotManagerModel::select_row(int row) {
    active_row = std::clamp(row, 0, MAIN_ROWS - 1);
}

bool SlotManagerModel::prev_page() {
    if (add_page <= 0) return false;
    --add_page;
    return true;
}

bool SlotManagerModel::next_page() {
    if (add_page >= PAGE_COUNT - 1) return false;
    ++add_page;
    return true;
}

void SlotManagerModel::toggle_select_mode() {
    select_mode = !select_mode;
    if (!select_mode) selected_slots.clear();
}

std::vector<int> SlotManagerModel::top_slots() const {
    std::vector<int> out;
    // Row 0 gives slots 1 to 7 and row 1 gives 8 to 14.
    for (int i = 0; i < ROW_SIZE; ++i) out.push_back(active_row * ROW_SIZE + i + 1);
    return out;
}

std::vector<int> SlotManagerModel::add_slots() const {
    std::vector<int> out;
    for (int i = 0; i < ADD_PER_PAGE; ++i) {
        // Page 0 starts at 15. The last of the 55 pages, add_page 54, starts at 987, so its cells
        // run to 1000 and the remaining four hold -1.
        const int slot = ADD_START + add_page * ADD_PER_PAGE + i;
        out.push_back(slot > SLOT_LIMIT ? -1 : slot);
    }
    return out;
}

bool SlotManagerModel::is_marked(int slot) const {
    return std::find(selected_slots.begin(), selected_slots.end(), slot) != selected_slots.end();
}

std::string SlotManagerModel::page_text() const {
    return "PAGE\n" + std::to_string(add_page + 1) + "/" + std::to_string(PAGE_COUNT);
}

bool SlotManagerModel::tap(int slot) {
    if (slot <= 0) return false;
    selected_slot = slot;
    if (!select_mode) {
        // A new tap replaces the waiting slot and restarts the full delay, so a quick series
        // yields one preview, for its last slot.
        _pending = slot;
        _wait = PREVIEW_DELAY;
    } else if (auto it = std::find(selected_slots.begin(), selected_slots.end(), slot);
               it != selected_slots.end()) {
        selected_slots.erase(it);
    } else {
        selected_slots.push_back(slot);
    }
    return true;
}

std::optional<int> SlotManagerModel::advance(double seconds) {
    if (!_pending) return std::nullopt;
    _wait -= seconds;
    // A hair of slack: frame deltas summed in floating point rarely land exactly on the delay.
    if (_wait > 1e-9) return std::nullopt;
    // Handing out the slot also clears it, so the same tap is not reported again on the next
    // frame.
    return std::exchange(_pending, std::nullopt);
}

std::vector<std::pair<int, int>> SlotManagerModel::take_swap_pairs() {
    std::vector<std::pair<int, int>> pairs;
    // Marks 3, 9, 4 give the single pair (3, 9); the clear below drops the 4 as well.
    for (std::size_t i = 0; i + 1 < selected_slots.size(); i += 2)
        pairs.emplace_back(selected_slots[i], selected_slots[i + 1]);
    selected_slots.clear();
    return pairs;
}

Image SlotManagerModel::preview_picture(const Image& rendered) {
    Image out = rendered;
    const RectI used = rendered.used_rect();
    if (used.w > 0 && used.h > 0) {
        // A used height of 101 keeps 60 rows. A height of 1 would round down to 0, hence the
        // minimum of one row.
        const int keep = std::max(1, int(std::floor(double(used.h) * PREVIEW_CROP)));
        out = rendered.cropped(RectI{used.x, used.y, used.w, keep});
    }
    // Swaps columns from the outside in and stops at half the width; going further would swap them
    // back. With an odd width the middle column stays put.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width() / 2; ++x) {
            const Rgba8 a = out.pixel(x, y);
            out.set_pixel(x, y, out.pixel(out.width() - 1 - x, y));
            out.set_pixel(out.width() - 1 - x, y, a);
        }
    return out;
}

}  // namespace pt
