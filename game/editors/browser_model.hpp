#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/painter.hpp"
#include "game/assets/gacha_asset.hpp"

namespace pt {

// The piece browser's filter and pages over a card's entries: which entries show, on which
// page, and what the page label says. No nodes.
class BrowserModel {
public:
    static constexpr int PER_PAGE = 20;
    // Whether the thumbnail bank lists a stored path; none stands for an unreadable bank.
    using BankLists = std::function<bool(std::string_view path)>;

    // Entries whose search matches and that have art in the bank, in the card's order.
    // `matches` answers for a prefix and the query (the search tags in the game).
    void rebuild(const std::vector<GachaAsset>* entries, std::string_view card_type,
                 const BankLists& bank,
                 const std::function<bool(std::string_view, std::string_view)>& matches);

    const std::vector<int>& filtered() const { return _filtered; }
    int count() const { return static_cast<int>(_filtered.size()); }
    int page_count() const { return std::max(1, (count() + PER_PAGE - 1) / PER_PAGE); }
    int page() const { return _page; }
    void set_page(int page) { _page = page; }
    void next_page() { _page = (_page + 1) % page_count(); }
    void prev_page() { _page = ((_page - 1) % page_count() + page_count()) % page_count(); }

    std::string query;
    // The entry index shown in cell `cell` of the current page; -1 for an empty cell.
    int index_at(int cell) const;
    std::string page_label() const;

    // The art test of one entry: blank and imported prefixes always pass.
    static bool has_bank_art(std::string_view prefix, std::string_view card_type,
                             const BankLists& bank);

private:
    std::vector<int> _filtered;
    int _page = 0;
};

// The browser's cell sizes, fitted once to the grid the scene lays out.
struct BrowserLayout {
    static constexpr float CARD_WIDTH_TRIM = 0.96f;
    static constexpr float TICK_SPAN = 88.0f / 465.0f;
    static constexpr float TICK_BORDER_X = 1.0f - 444.0f / 465.0f;
    static constexpr float TICK_BORDER_Y = 22.0f / 465.0f;
    static constexpr float TICK_GAP = 0.02f;

    bool fitted = false;  // false: the authored grid was too small to fit to
    int cols = 1;
    int rows = 1;
    float cell_w = 0, cell_h = 0;
    float hsep = 0, vsep = 0;
    Vector2 grid_size{};
    float pad = 0;
    Vector2 inner{};  // a cell's render target size
    float preview_fit = 150.0f;
    RectF tick{};  // inside a cell

    static BrowserLayout fit(const RectF& authored, int cols, float hsep, float vsep);
};

}  // namespace pt
