// The Poses, Presets and Wardrobe tabs in a real window, reached as a player reaches them: a
// pose tapped onto the figure, a preset created, an outfit saved with its picture, and an owner
// picked whose wardrobe the list then shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/wardrobe_owner_popup.hpp"
#include "tests/game/customiser/customiser_window_fixture.hpp"

namespace pt {
namespace {

// Paths that start with "../" lead to the menu's siblings: the three collection panels and the
// name popup hang beside it, not under it.
class CollectionTabsWindow : public testing::CustomiserWindowFixture {
protected:
    void register_more(ScreenRegistry& screens) override { register_collections_screens(screens); }
    // Polls the condition and pumps the window between polls, so work spread over several frames
    // can finish. The result has to be asserted, or the test would run on after a timeout.
    bool wait(const std::function<bool()>& done, const char* what) {
        return testing::wait_until(done, 20.0, what, [&] { pump(); });
    }
    // A refilled grid can still hold old cards that are queued for deletion, so these are passed
    // over. Gives null when no live card is left; the panel and grid themselves must exist.
    Node* first_card(const char* panel, const char* grid) {
        Node* g = menu()->get_node(std::string("../") + panel + "/" + grid);
        for (const auto& c : g->children())
            if (!c->is_queued_for_deletion()) return c.get();
        return nullptr;
    }
    GameManager& game() { return w.services->game(); }
};

TEST_F(CollectionTabsWindow, PoseTapPresetCreateOutfitSaveAndOwnerPick) {
    enter();
    ASSERT_NE(menu(), nullptr);
    // The category strip shows five tabs at a time; the collections sit at its far end.
    for (int i = 0; i < 3; ++i) click("MainCategories/ArrowRight");

    click("MainCategories/CategoryList/Poses");
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("../PoseMenuUI"))->is_visible_in_tree());
    Node* card = first_card("PoseMenuUI", "PoseGrid");
    ASSERT_NE(card, nullptr);
    // The label's text doubles as the key into preset_poses below.
    const std::string pose = dynamic_cast<Label*>(card->get_node("NameLabel"))->text();
    // The card exists before its silhouette does, so the texture is waited for rather than checked
    // at once.
    ASSERT_TRUE(wait(
        [&] {
            return dynamic_cast<Picture*>(card->get_node("Frame/PreviewClip/Preview"))->texture !=
                   nullptr;
        },
        "the first silhouette"));
    click(dynamic_cast<Control*>(card->get_node("Frame")));
    // One limb stands for the whole pose: its angle in the character's record must equal the angle
    // in the preset that was tapped.
    const Json& want = game().preset_poses[pose]["Arm Right_1"];
    const Json* arm = nullptr;
    for (const Json& item : game().current_character_data["items"])
        if (get_string(item, "unique_id") == "Arm Right_1") arm = &item;
    ASSERT_NE(arm, nullptr);
    EXPECT_DOUBLE_EQ(get_real(*arm, "rot"), get_real(want, "rot"));
    shot("poses_tab");

    click("MainCategories/CategoryList/Presets");
    click("../PresetMenuUI/PresetCategoryBtn");
    click(dynamic_cast<Control*>(menu()->get_node("../PresetMenuUI")->find_child("CatCustomBtn")));
    click("../PresetMenuUI/PresetGrid/Card0");  // CREATE NEW
    ASSERT_TRUE(dynamic_cast<Control*>(menu()->get_node("../CustomNamePopup"))->visible());
    click("../CustomNamePopup/Panel/SaveBtn");
    // The preset's arrival and the popup's closing are waited for separately, since neither is
    // taken to be done when the click returns.
    ASSERT_TRUE(wait([&] { return game().custom_presets.size() == 1; }, "the new preset"));
    ASSERT_TRUE(wait(
        [&] { return !dynamic_cast<Control*>(menu()->get_node("../CustomNamePopup"))->visible(); },
        "the name popup to close"));
    // Nothing was typed into the popup, so this is the name it offered by itself.
    EXPECT_EQ(game().custom_presets[0]["name"], "Preset 1");
    // Card0 is the create card, so the first saved preset sits at Card1.
    EXPECT_EQ(menu()->get_node("../PresetMenuUI/PresetGrid/Card1")->key_or("role", std::string()),
              "custom");
    shot("presets_tab");

    click("MainCategories/CategoryList/Wardrobe");
    click("../WardrobeMenuUI/SaveBtn");
    click("../WardrobeMenuUI/SavePopup/ConfirmBtn");
    ASSERT_TRUE(wait([&] { return game().wardrobe_outfits.size() == 1; }, "the new outfit"));
    // The id is copied because the picture's file is named after it.
    const std::string id = get_string(game().wardrobe_outfits[0], "id");
    ASSERT_TRUE(wait(
        [&] {
            // The card is looked up anew on each poll, because a pointer kept from before could
            // belong to a card that has since been replaced. Both the texture on the card and the
            // file on disk are required.
            Node* c = first_card("WardrobeMenuUI", "WardrobeSlots");
            auto* pic = c ? dynamic_cast<Picture*>(c->get_node("Frame/Preview")) : nullptr;
            return pic && pic->texture &&
                   Files::exists(w.user.path() / "wardrobe_thumbs" / (id + ".png"));
        },
        "the outfit's card picture"));
    shot("wardrobe_tab");

    click("../WardrobeMenuUI/PersonalBtn");
    auto* popup =
        dynamic_cast<WardrobeOwnerPopup*>(menu()->parent()->find_child("WardrobeOwnerPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->visible());
    shot("owner_popup");
    Node* grid = popup->get_node("Panel/Grid");
    click(dynamic_cast<Control*>(grid->child(1)));  // slot 1
    EXPECT_EQ(game().wardrobe_owner, 1);
    EXPECT_FALSE(popup->visible());
    // Fetched again after the pick, so the check falls on a card of the list now shown for owner
    // 1.
    Node* after = first_card("WardrobeMenuUI", "WardrobeSlots");
    EXPECT_TRUE(dynamic_cast<BaseButton*>(after->get_node("Frame"))->disabled());
}

}  // namespace
}  // namespace pt
