/*
 * Checks the list, paging and search of an asset browser, then the geometry of its grid. A
 * BrowserModel reads its query when rebuild runs, so the tests set the query, rebuild, and only
 * then read labels or indices. Rebuild keeps the entries that pass the matcher and the bank check,
 * and index_at maps a cell of the current page back to a position in the entries.
 * BrowserLayout::fit is separate and works on plain numbers.
 */
#include "game/editors/browser_model.hpp"

#include <gtest/gtest.h>

#include <set>

namespace pt {
namespace {

// The number in each prefix equals the entry's index, counted from 0, so an expected index of 44
// means hat44.
std::vector<GachaAsset> hats(int n) {
    std::vector<GachaAsset> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)].file_prefix = "data:sprites/hat" + std::to_string(i);
    return out;
}

// Substring search stands in for the tag table.
bool contains(std::string_view prefix, std::string_view query) {
    return query.empty() || prefix.find(query) != std::string_view::npos;
}

TEST(BrowserModel, PagesAndLabels) {
    const auto entries = hats(45);
    BrowserModel m;
    m.rebuild(&entries, "Hat", {}, contains);
    EXPECT_EQ(m.page_count(), 3);
    EXPECT_EQ(m.page_label(), "Page\n1/3");
    m.prev_page();
    EXPECT_EQ(m.page(), 2);
    EXPECT_EQ(m.page_label(), "Page\n3/3");
    // A page holds 20 cells, so page 2 starts at entry 40: cell 4 is 40 + 4 = 44, and cell 5 lies
    // past the last entry and gives -1.
    EXPECT_EQ(m.index_at(4), 44);
    EXPECT_EQ(m.index_at(5), -1);
    m.next_page();
    EXPECT_EQ(m.page(), 0);
    EXPECT_EQ(m.index_at(19), 19);

    m.query = "hat1";  // hat1, hat10..19: 11 hits
    m.rebuild(&entries, "Hat", {}, contains);
    EXPECT_EQ(m.page_label(), "11 found\n1/1");
    m.next_page();
    EXPECT_EQ(m.page(), 0);  // one page: both arrows stay
    m.query = "zzz";
    m.rebuild(&entries, "Hat", {}, contains);
    EXPECT_EQ(m.page_label(), "No\nmatches");
    EXPECT_EQ(m.index_at(0), -1);
    EXPECT_EQ(m.page_count(), 1);

    const auto many = hats(23);
    BrowserModel found;
    found.query = "hat";
    found.rebuild(&many, "Hat", {}, contains);
    EXPECT_EQ(found.page_label(), "23 found\n1/2");
    BrowserModel none;
    none.rebuild(nullptr, "Hat", {}, contains);
    EXPECT_EQ(none.count(), 0);
}

TEST(BrowserModel, BankArtDecidesWhatIsListed) {
    const std::set<std::string> bank{"data:sprites/glove0002_hand3_c1.png",
                                     "data:sprites/pants0001_belt_flat_line.png",
                                     "data:sprites/hat0001_c2.png"};
    // The lookup matches whole file names, so a prefix has to be extended with a suffix and .png
    // before it is asked for: glove0002 is found just through glove0002_hand3_c1.png.
    const BrowserModel::BankLists lists = [&](std::string_view p) {
        return bank.count(std::string(p)) > 0;
    };
    struct Case {
        const char* prefix;
        const char* type;
        bool listed;
    };
    for (const Case c :
         {Case{"data:sprites/glove0002", "Glove Left", true},
          Case{"data:sprites/pants0001", "Pants", true}, Case{"data:sprites/hat0001", "Hat", true},
          Case{"data:sprites/hat0002", "Hat", false}, Case{"user:custom_assets/a/b", "Hat", true},
          Case{"", "Hat", true}}) {
        EXPECT_EQ(BrowserModel::has_bank_art(c.prefix, c.type, lists), c.listed) << c.prefix;
    }
    // An unreadable bank lists everything the search matches.
    EXPECT_TRUE(BrowserModel::has_bank_art("data:sprites/hat0002", "Hat", {}));

    // A blank prefix shows only while the search is empty.
    std::vector<GachaAsset> entries(2);
    entries[1].file_prefix = "user:custom_assets/a/b";
    BrowserModel m;
    m.rebuild(&entries, "Hat", lists, contains);
    EXPECT_EQ(m.count(), 2);
    m.query = "custom";
    m.rebuild(&entries, "Hat", lists, contains);
    // Results are positions in the original entries, not in the filtered list, hence 1 rather than
    // 0.
    EXPECT_EQ(m.filtered(), (std::vector<int>{1}));
}

TEST(BrowserLayout, RowsAndCellSizes) {
    const auto five = BrowserLayout::fit(RectF(100, 300, 1000, 800), 5, 20, 10);
    ASSERT_TRUE(five.fitted);
    EXPECT_EQ(five.rows, 4);
    EXPECT_EQ(BrowserLayout::fit(RectF(0, 0, 1000, 800), 4, 20, 10).rows, 5);
    const float share = (1000 - 20 * 4) / 5.0f;
    EXPECT_NEAR(five.cell_w, share * 0.96f, 1e-3);
    EXPECT_NEAR(five.cell_h, (800 - 30) / 4.0f, 1e-3);
    // The narrowed cells still span the authored width, to the rounding of the spacing.
    EXPECT_NEAR(five.grid_size.x, 1000.0f, 3.0f);
    // Five cells of 176.64 take 883.2, leaving 116.8 for four gaps, or 29.2 each, which rounds to
    // 29. Rounding shifts a gap by at most 0.5, so four gaps stay within the tolerance of 3.
    EXPECT_EQ(five.hsep, std::round(five.hsep));
    EXPECT_NEAR(five.preview_fit, std::min(five.inner.x, five.inner.y) * 0.86f, 1e-4);
    // The tick sits inside the top-right border of the cell art.
    EXPECT_LT(five.tick.end().x, five.cell_w);
    EXPECT_GT(five.tick.position.y, 0.0f);
    // Five columns in a width of 1 leave no usable cell, which the caller learns from fitted.
    EXPECT_FALSE(BrowserLayout::fit(RectF(0, 0, 1, 500), 5, 0, 0).fitted);
}

}  // namespace
}  // namespace pt
