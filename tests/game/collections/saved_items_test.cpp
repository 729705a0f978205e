/*
 * Checks the layout and texts of saved-item cards and the rules of the popup that opens on one.
 * The card and date helpers are plain functions, tested with values in and text or sizes out. The
 * popup is tested as a state object without any drawn controls: open() hands it an item with
 * callbacks, a question may be asked and answered, and closing commits a changed name. Each
 * callback appends a word to one shared list, so comparing that list checks the order of events as
 * well as their number.
 */
#include "game/collections/saved_items.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

TEST(SavedCards, GridsFitTheirDesignedSize) {
    // Five columns leave four gaps: (1000 - 40) / 5 = 192. Ten cards make two rows with one gap:
    // (400 - 10) / 2 = 195. The insets are 6% of the cell, 11.52 and 11.7.
    const SavedGridFit fit = fit_saved_grid(1000, 400, 5, 10, 10, 10);
    ASSERT_TRUE(fit.fitted);
    EXPECT_FLOAT_EQ(fit.cell_width, 192.0f);
    EXPECT_FLOAT_EQ(fit.cell_height, 195.0f);
    EXPECT_FLOAT_EQ(fit.inset_x, 11.52f);
    EXPECT_FLOAT_EQ(fit.inset_y, 11.7f);

    // A width of 1 or a height of 0.5 is too small to lay anything out in, so the result is marked
    // as not fitted.
    EXPECT_FALSE(fit_saved_grid(1, 400, 5, 10, 10, 10).fitted);
    EXPECT_FALSE(fit_saved_grid(1000, 0.5f, 5, 10, 10, 10).fitted);
    // No columns counts as one; no cards as one row; tiny cells stay 8 wide.
    const SavedGridFit odd = fit_saved_grid(50, 100, 0, 0, 10, 10);
    EXPECT_FLOAT_EQ(odd.cell_width, 50.0f);
    EXPECT_FLOAT_EQ(odd.cell_height, 100.0f);
    // Nine gaps of 10 already exceed the width of 20, so the division would give (20 - 90) / 10 =
    // -7; the floor of 8 replaces it.
    EXPECT_FLOAT_EQ(fit_saved_grid(20, 20, 10, 10, 10, 10).cell_width, 8.0f);
}

TEST(SavedCards, KindLinesAndNames) {
    EXPECT_EQ(import_kind_text({{"main_cat", "Upper"}, {"base_type", "Shirt"}}),
              "Imported  -  Upper / Shirt");
    // A category that is not text becomes "Asset", and a missing type leaves the part after the
    // slash empty.
    EXPECT_EQ(import_kind_text({{"main_cat", 4}}), "Imported  -  Asset / ");
    EXPECT_EQ(outfit_kind_text({{"part_types", {"Hair", "Clothing"}}}),
              "Outfit  -  Hair, Clothing");
    // An empty list and a value that is not a list both count as no restriction.
    EXPECT_EQ(outfit_kind_text({{"part_types", Json::array()}}), "Outfit  -  All");
    EXPECT_EQ(outfit_kind_text({{"part_types", "Hair"}}), "Outfit  -  All");

    const Json run = {{"_type", "animated"}, {"_name", "Run (anim)"}, {"_category", "Walk"}};
    EXPECT_EQ(pose_kind_text(run), "Animation  -  Walk");
    // The " (anim)" ending is cut from the stored name. A pose without "_name" goes by its key, as
    // "Wave" does below.
    EXPECT_EQ(pose_detail_name("run_key", run), "Run");
    EXPECT_EQ(pose_kind_text({{"_type", "static"}}), "Pose");
    EXPECT_EQ(pose_kind_text({{"Torso", {{"rot", 1}}}}), "Pose");  // a bare legacy pose
    EXPECT_EQ(pose_detail_name("Wave", {{"Torso", 1}}), "Wave");
}

TEST(SavedPopup, DateLines) {
    // Times are seconds since 1970 in UTC, so 86'400 * 4 is four days after 1 January. Zero and
    // negative times count as no date, and so does the first second of the year 10000.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1'700'000'000, "Made 14 Nov 2023"},
        {0, "Made before dates were kept"},
        {-5, "Made before dates were kept"},
        {253'402'300'800, "Made before dates were kept"},  // past the year 9999
        {86'400 * 4, "Made 5 Jan 1970"},
    };
    for (const auto& [created, text] : cases) EXPECT_EQ(made_date_text(created), text) << created;
}

class SavedPopupTest : public ::testing::Test {
protected:
    SavedPopupState popup;
    std::vector<std::string> calls;

    SavedItemInfo item(std::string name = "Coat") {
        SavedItemInfo info;
        info.name = std::move(name);
        // Records whether the popup was still open when the callback ran, which shows the order of
        // closing and applying.
        info.on_apply = [this] { calls.push_back(popup.is_open() ? "apply while open" : "apply"); };
        info.on_update = [this] { calls.push_back("update"); };
        info.on_delete = [this] { calls.push_back("delete"); };
        info.on_rename = [this](const std::string& n) { calls.push_back("rename " + n); };
        return info;
    }
    void SetUp() override {
        popup.on_closed = [this] { calls.push_back("closed"); };
    }
};

TEST_F(SavedPopupTest, RenamesAreCommittedOnceAndNeverBlank) {
    popup.open(item());
    popup.ask_delete();
    // The text in the name field travels with the answer. It is trimmed and committed first, then
    // the popup closes, and the delete comes last.
    popup.confirm_yes("  New coat ");
    EXPECT_EQ(calls, (std::vector<std::string>{"rename New coat", "closed", "delete"}));

    calls.clear();
    popup.open(item());
    popup.close("Other");
    popup.close("Other");  // already closed
    popup.open(item());
    popup.close("Coat");  // the same name
    popup.open(item());
    popup.close("   ");
    // Three openings give three "closed" entries; the repeated close adds nothing, and neither the
    // unchanged nor the blank name causes a rename.
    EXPECT_EQ(calls, (std::vector<std::string>{"rename Other", "closed", "closed", "closed"}));

    // A submitted name is committed; the same text again at close commits nothing more.
    calls.clear();
    popup.open(item());
    // The committed name becomes the one that close() compares with, so "Hat" is no longer a
    // change by then.
    popup.commit_rename("Hat");
    popup.close("Hat");
    EXPECT_EQ(calls, (std::vector<std::string>{"rename Hat", "closed"}));
}

TEST_F(SavedPopupTest, QuestionsCancelAndApply) {
    popup.open(item());
    popup.ask_delete();
    popup.cancel("Coat");  // Escape on the question takes only the question away
    EXPECT_TRUE(popup.is_open());
    EXPECT_EQ(popup.pending(), SavedPopupState::Pending::none);
    popup.confirm_yes("Coat");  // nothing is asked any more
    EXPECT_TRUE(popup.is_open());
    // With no question pending, the same call now closes the popup itself.
    popup.cancel("Coat");
    EXPECT_FALSE(popup.is_open());
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));

    calls.clear();
    popup.open(item());
    popup.ask_update();
    // item() sets no notice of its own, so the default text is shown.
    EXPECT_EQ(popup.update_notice(), DEFAULT_UPDATE_NOTICE);
    // Drops the question and keeps the popup open, so the update has to be asked for again before
    // a yes counts.
    popup.confirm_no();
    EXPECT_TRUE(popup.is_open());
    popup.ask_update();
    popup.confirm_yes("Coat");
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "update"}));

    // Apply closes before its callback, which may open the popup for another item.
    calls.clear();
    SavedItemInfo first = item();
    first.on_apply = [this] {
        calls.push_back(popup.is_open() ? "apply while open" : "apply");
        // Opens another item from inside the callback. Were the popup closed after the callback
        // instead of before it, this second item would be closed at once.
        popup.open(item("Second"));
    };
    popup.open(std::move(first));
    popup.apply("Coat");
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "apply"}));
    EXPECT_TRUE(popup.is_open());
    EXPECT_EQ(popup.info().name, "Second");

    // Missing callbacks are skipped; the popup still closes.
    popup.open(SavedItemInfo{});
    popup.ask_delete();
    popup.confirm_yes("x");
    EXPECT_FALSE(popup.is_open());
}

}  // namespace
}  // namespace pt
