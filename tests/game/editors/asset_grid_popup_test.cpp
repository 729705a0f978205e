/*
 * Tests the popup that shows a card's entries as pages of twenty cells with a search field. SetUp
 * puts the popup under a counting menu and gives one card 45 entries; tests open the popup on that
 * card and then call its paging, search and pick handlers. Previews are filled in over several
 * frames, so a test settles the popup before it reads what the cells show. Picks go through to the
 * card, whose index and the menu's snapshot count are checked.
 */
#include "game/editors/asset_grid_popup.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/editor_hosts.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/editors/editor_doubles.hpp"

namespace pt {
namespace {

using testing::CountingMenu;

std::vector<GachaAsset> entries(int n) {
    return testing::imported_entries(n);
}

// Cells, labels and prefixes are read by node path or name, so renaming a node in the popup breaks
// these helpers.
class AssetGridPopupTest : public testing::UiFixture {
protected:
    void SetUp() override {
        menu = add<CountingMenu>();
        auto made = AssetGridPopup::create(nullptr);
        made->tick_tex = Texture::create(Image::blank(8, 8));
        popup = menu->add(std::move(made));
        box = add<AssetBox>(CardServices{});
        // 45 entries make two full pages of 20 and a last one of 5.
        box->setup_box("Hat", 1, "Head", entries(45), false);
        frame();
    }
    Control* cell(int i) const {
        return dynamic_cast<Control*>(popup->get_node("Panel/Grid/Slot_" + std::to_string(i)));
    }
    int shown_cells() const {
        int n = 0;
        for (int i = 0; i < 20; ++i) n += cell(i)->visible() ? 1 : 0;
        return n;
    }
    std::string label() const {
        return dynamic_cast<Label*>(popup->get_node("Panel/PageLabel"))->text();
    }
    // Reads the prefix that is noted on the cell's icon anchor, or an empty string if none is. It
    // shows which entry a cell stands for without looking at pixels.
    std::string shown_prefix(int i) const {
        const Node* anchor = cell(i)->find_child("IconAnchor");
        return anchor->key_or<std::string>("preview_prefix", "");
    }
    // At three previews a frame a full page of 20 needs seven frames, so ten are enough.
    void settle() {
        for (int i = 0; i < 10; ++i) frame();
    }

    CountingMenu* menu = nullptr;
    AssetGridPopup* popup = nullptr;
    AssetBox* box = nullptr;
};

TEST_F(AssetGridPopupTest, StartsHiddenWithTwentyCellsAndASearchField) {
    EXPECT_FALSE(popup->visible());
    for (int i = 0; i < 20; ++i) ASSERT_NE(cell(i), nullptr) << i;
    // Counts the grid's children as well, so a cell beyond the twentieth would be noticed.
    EXPECT_EQ(popup->get_node("Panel/Grid")->child_count(), 20u);
    auto* search = dynamic_cast<LineEdit*>(popup->get_node("Panel/SearchBar"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->placeholder, "Search…");
    EXPECT_NE(cell(0)->find_child("Tick"), nullptr);
    // 5 columns of an authored 1320 x 640 grid: 4 rows.
    EXPECT_NEAR(cell(0)->min_size().y, (640 - 12 * 3) / 4.0f, 1e-3);
}

TEST_F(AssetGridPopupTest, PagesOfTwentyAndWraps) {
    popup->open(box);
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(dynamic_cast<Label*>(popup->get_node("Panel/TitleLabel"))->text(), "Hat");
    settle();
    EXPECT_EQ(label(), "Page\n1/3");
    EXPECT_EQ(shown_cells(), 20);
    // Back from the first page wraps to the last, which holds entries 40 to 44.
    popup->_prev_page();
    settle();
    EXPECT_EQ(label(), "Page\n3/3");
    EXPECT_EQ(shown_cells(), 5);
    // The fifth cell on page 3 is entry 2 x 20 + 4 = 44.
    EXPECT_EQ(shown_prefix(4), box->item_database()[44].file_prefix);
    popup->_next_page();
    settle();
    EXPECT_EQ(label(), "Page\n1/3");

    popup->_on_search_changed("e1");  // e1, e10..e19
    settle();
    EXPECT_EQ(label(), "11 found\n1/1");
    popup->_on_search_changed("nothing");
    // Checked without settling, so the label and the cells must change in the search call itself.
    EXPECT_EQ(label(), "No\nmatches");
    EXPECT_EQ(shown_cells(), 0);
    // Opening again starts on page 1 with an empty search.
    popup->open(box);
    EXPECT_EQ(dynamic_cast<LineEdit*>(popup->get_node("Panel/SearchBar"))->text(), "");
    settle();
    EXPECT_EQ(label(), "Page\n1/3");
}

TEST_F(AssetGridPopupTest, APickMovesTheTickWithOneSnapshot) {
    popup->open(box);
    settle();
    EXPECT_TRUE(cell(0)->find_child("Tick") &&
                dynamic_cast<Control*>(cell(0)->find_child("Tick"))->visible());
    // Entry 0 is already worn, so picking it must not add an undo step.
    popup->_on_slot_pressed(cell(0));  // the worn entry: nothing
    EXPECT_EQ(menu->snapshots, 0);
    popup->_on_slot_pressed(cell(7));
    EXPECT_EQ(menu->snapshots, 1);
    EXPECT_EQ(box->current_index(), 7);
    // No frame has run since the pick, so both ticks have to change at once.
    EXPECT_FALSE(dynamic_cast<Control*>(cell(0)->find_child("Tick"))->visible());
    EXPECT_TRUE(dynamic_cast<Control*>(cell(7)->find_child("Tick"))->visible());
    EXPECT_TRUE(popup->visible());  // stays open after a pick
}

TEST_F(AssetGridPopupTest, FastPagingDrawsThreeAFrameAndOnlyTheLastPage) {
    popup->open(box);
    frame();
    // The counter only grows, so the previews drawn in a frame are its difference from the frame
    // before.
    std::uint64_t last = box->previews_drawn();
    std::uint64_t most = 0;
    for (int turn = 0; turn < 4; ++turn) {
        popup->_next_page();
        frame();
        most = std::max(most, box->previews_drawn() - last);
        last = box->previews_drawn();
    }
    // The turns came faster than a page can fill, so these frames let the rest of the work run out
    // under the same limit.
    for (int i = 0; i < 10; ++i) {
        frame();
        most = std::max(most, box->previews_drawn() - last);
        last = box->previews_drawn();
    }
    EXPECT_LE(most, 3u);
    // Pages count from 0 here: four turns go 1, 2, 0, 1, which leaves entries 20 to 39 on show.
    // Nothing from the skipped pages may remain in a cell.
    EXPECT_EQ(popup->page(), 1);  // 4 turns over 3 pages
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(shown_prefix(i),
                  box->item_database()[static_cast<std::size_t>(20 + i)].file_prefix)
            << i;
    }
}

TEST_F(AssetGridPopupTest, AFreedCardCountsAsNone) {
    popup->open(box);
    settle();
    box->queue_free();
    // The card is really gone after this, and the popup has not been told. The pick and the
    // refresh that follow must both notice it by themselves.
    Node::free_queued_nodes();
    popup->_on_slot_pressed(cell(3));
    popup->refresh();
    settle();
    EXPECT_EQ(shown_cells(), 0);
    // The popup reports no card instead of handing out a pointer to the freed one.
    EXPECT_EQ(popup->box(), nullptr);
}

}  // namespace
}  // namespace pt
