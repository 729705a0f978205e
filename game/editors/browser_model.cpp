/*
 * Narrows a card's entries to those that match the search and have art, cuts them into pages and
 * sizes the cells they are drawn in. rebuild stores indices into the caller's entry list, so what
 * index_at returns holds only until that list changes; rebuild must then run again. The layout
 * maths keeps no state and shares just PER_PAGE with the model.
 */
#include "game/editors/browser_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/editors/preview_plan.hpp"
#include "game/figure/art_path.hpp"

namespace pt {
namespace {

bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

bool BrowserModel::has_bank_art(std::string_view prefix, std::string_view card_type,
                                const BankLists& bank) {
    // With no bank to ask, the entry counts as having art, so an unreadable bank leaves the
    // browser full instead of empty.
    if (blank(prefix) || is_custom_asset_prefix(prefix) || !bank) return true;
    const std::string p(prefix);
    const auto parts = preview::composite_parts(card_type);
    for (const auto& [layer, ending] : GachaAsset::LAYER_SUFFIX) {
        (void)layer;
        const std::string end(ending);
        for (const auto& part : parts) {
            if (part == "_hand") {
                if (bank(p + "_hand" + end)) return true;
                // Hand art may be stored under a numbered name, so _hand1 up to
                // _hand<HAND_TYPE_COUNT> are tried after the plain one.
                for (int n = 1; n <= GachaAsset::HAND_TYPE_COUNT; ++n) {
                    if (bank(p + "_hand" + std::to_string(n) + end)) return true;
                }
                continue;
            }
            if (bank(p + part + end) || bank(p + part + "_flat" + end) ||
                bank(p + part + "_chest" + end)) {
                return true;
            }
        }
    }
    return false;
}

void BrowserModel::rebuild(const std::vector<GachaAsset>* entries, std::string_view card_type,
                           const BankLists& bank,
                           const std::function<bool(std::string_view, std::string_view)>& matches) {
    _filtered.clear();
    if (!entries) return;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const std::string& prefix = (*entries)[i].file_prefix;
        if (matches && !matches(prefix, query)) continue;
        if (!has_bank_art(prefix, card_type, bank)) continue;
        _filtered.push_back(static_cast<int>(i));
    }
    // The page survives a rebuild and is pulled back when the list shrinks: with _page 4 and 30
    // matches left, page_count() is 2 and _page becomes 1. page_count() is at least 1, so the
    // upper bound is never below 0.
    _page = std::clamp(_page, 0, page_count() - 1);
}

int BrowserModel::index_at(int cell) const {
    // On _page 2, cell 3 maps to position 43 of the filtered list; the last page usually has cells
    // past the end, which give -1.
    const long long at = static_cast<long long>(_page) * PER_PAGE + cell;
    if (cell < 0 || at >= count()) return -1;
    return _filtered[static_cast<std::size_t>(at)];
}

std::string BrowserModel::page_label() const {
    char buf[96];
    if (blank(query)) {
        std::snprintf(buf, sizeof buf, "Page\n%d/%d", _page + 1, page_count());
    } else if (count() == 0) {
        return "No\nmatches";
    } else {
        std::snprintf(buf, sizeof buf, "%d found\n%d/%d", count(), _page + 1, page_count());
    }
    return buf;
}

BrowserLayout BrowserLayout::fit(const RectF& authored, int cols_in, float hsep_in, float vsep_in) {
    BrowserLayout l;
    if (authored.size.x <= 1.0f || authored.size.y <= 1.0f) return l;
    l.fitted = true;
    l.cols = std::max(cols_in, 1);
    // Rounds up so that PER_PAGE cells fit: 7 columns give (20 + 6) / 7 = 3 rows.
    l.rows = std::max(1, (BrowserModel::PER_PAGE + l.cols - 1) / l.cols);
    l.vsep = vsep_in;
    const float share = (authored.size.x - hsep_in * (l.cols - 1)) / l.cols;
    l.cell_w = std::max(share * CARD_WIDTH_TRIM, 8.0f);
    l.cell_h = std::max((authored.size.y - l.vsep * (l.rows - 1)) / l.rows, 8.0f);
    // The width trimmed off the cells goes into the gaps, so the grid stays about as wide as
    // authored. With width 1000, 5 columns and a gap of 10, share is 192, cell_w 184.32 and the
    // gap round(10 + 7.68 * 5 / 4) = 20. A single column has no gap to widen, and the case also
    // avoids dividing by zero.
    l.hsep =
        l.cols > 1
            ? std::round(hsep_in + (share - l.cell_w) * l.cols / static_cast<float>(l.cols - 1))
            : hsep_in;
    l.grid_size = {l.cell_w * l.cols + l.hsep * (l.cols - 1),
                   l.cell_h * l.rows + l.vsep * (l.rows - 1)};
    l.pad = std::max(std::min(l.cell_w, l.cell_h) * 0.07f, 6.0f);
    l.inner = {std::max(std::floor(l.cell_w - 2 * l.pad), 8.0f),
               std::max(std::floor(l.cell_h - 2 * l.pad), 8.0f)};
    l.preview_fit = std::min(l.inner.x, l.inner.y) * 0.86f;
    // The tick is square because both sides derive from the cell width; it is anchored to the top
    // right corner, inset by border and gap.
    const float side = TICK_SPAN * l.cell_w;
    const float gap = TICK_GAP * std::min(l.cell_w, l.cell_h);
    const float right = l.cell_w - TICK_BORDER_X * l.cell_w - gap;
    const float top = TICK_BORDER_Y * l.cell_h + gap;
    l.tick = RectF(right - side, top, side, side);
    return l;
}

}  // namespace pt
