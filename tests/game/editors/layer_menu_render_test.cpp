// The layer cards' pictures of the default character, drawn off screen by a real renderer.
#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/ui/picture.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"
#include "game/editors/layer_card.hpp"
#include "game/editors/layer_menu_ui.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/studio_pose.hpp"
#include "tests/game/figure/packaged_figure_gl.hpp"

namespace pt {
namespace {

// Checks when the layer menu takes a thumbnail shot, what it keeps in a cache and what a card then
// shows. The fixture puts a figure built from `record` and a menu into one tree and points the
// menu at a cache of its own, so a test starts with nothing stored. A test edits the record, calls
// open() and then finish_pass(), because the pictures arrive over several frames. Results are read
// from shots_taken, the cache size and the Picture node inside a card.
class LayerMenuRender : public testing::PackagedFigureGl {
protected:
    CharacterRig* figure = nullptr;
    LayerMenuUI* menu = nullptr;
    Json record = GameManager::INTERN_BASE;
    LayerThumbCache cache;
    int calls = 0;

    void SetUp() override {
        PackagedFigureGl::SetUp();
        std::unique_ptr<CharacterRig> made = FigureScene::load();
        made->apply_data(record);  // outside the tree: every picture loads at once
        made->set_position({300, 400});
        figure = tree.root()->add(std::move(made));
        menu = tree.root()->add(LayerMenuUI::create(nullptr));
        menu->thumb_cache = &cache;
    }
    void open() {
        menu->open_menu_for(figure, record, [this] { ++calls; });
    }
    // Frames until the pass has visited every card.
    void finish_pass() {
        for (int i = 0; i < 2000 && menu->thumbs_running(); ++i) tree.step(1.0 / 60);
        // The 2000 steps, about 33 seconds of tree time, keep a stuck pass from hanging the run. A
        // failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_FALSE(menu->thumbs_running()) << "the thumbnail pass never ended";
    }
    // Returns a reference into `record`, so writing to it edits the data the menu reads. Adding to
    // the items array can invalidate it.
    Json& item(const std::string& uid) {
        for (Json& it : record["items"])
            if (it.value("unique_id", "") == uid) return it;
        static Json none;
        return none;
    }
    static const Image* picture_of(LayerCard* card) {
        auto* preview = dynamic_cast<Picture*>(card->get_node("Frame/Preview"));
        return preview && preview->visible() && preview->texture ? &preview->texture->image()
                                                                 : nullptr;
    }
};

TEST_F(LayerMenuRender, PicturesAreCroppedCachedAndRenderedAgainOnlyWhenTheyChange) {
    open();
    finish_pass();
    ASSERT_GT(menu->cards().size(), 5u);
    LayerCard* head = menu->card_for("Head_1");
    ASSERT_TRUE(head);
    const Image* pic = picture_of(head);
    ASSERT_TRUE(pic);
    EXPECT_GT(pic->width(), 2);
    EXPECT_LT(pic->width(), 512);
    EXPECT_EQ(pic->used_rect(), pic->rect()) << "cut to its content";
    const std::uint64_t shots = menu->shots_taken;
    // Up to two cards may go without a shot of their own.
    EXPECT_GE(shots, menu->cards().size() - 2);

    // Unchanged items: no shot at all.
    open();
    finish_pass();
    EXPECT_EQ(menu->shots_taken, shots);
    EXPECT_TRUE(picture_of(menu->card_for("Head_1")));

    // A recolour renders that card alone again; a move renders nothing.
    item("Head_1")["c1"] = "ff00ffff";
    item("Torso_1")["pos_x"] = 40;
    // The figure is what gets photographed, so it must take the edited record before the menu
    // opens again.
    figure->apply_data(record);
    open();
    finish_pass();
    EXPECT_GE(menu->shots_taken, shots + 1);
    EXPECT_LE(menu->shots_taken, shots + 2);
}

TEST_F(LayerMenuRender, AReopenMidPassEndsItAndItCachesNothing) {
    open();
    // One frame starts the pass without finishing it, so the cache is swapped while shots are
    // still under way.
    tree.step(1.0 / 60);
    EXPECT_TRUE(menu->thumbs_running());
    LayerThumbCache second;
    menu->thumb_cache = &second;
    open();
    finish_pass();
    // Let any shot of the first pass come back.
    for (int i = 0; i < 10; ++i) tree.step(1.0 / 60);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_GT(second.size(), 0u);
}

TEST_F(LayerMenuRender, ShotsDuringLoadsShowButAreNotKeptAndNodelessItemsKeepTheirGlyph) {
    record["items"].push_back(
        {{"unique_id", "Ghost_1"}, {"base_type", "Ghost"}, {"custom_z", 999}});
    Node* piece = figure->find_child("Head_1");
    ASSERT_TRUE(piece);
    // Marks a load as pending by hand and leaves it so for the whole pass, which is why the cache
    // must still be empty after it.
    figure->slot_load_started(piece);
    ASSERT_TRUE(figure->loads_pending());
    open();
    finish_pass();
    EXPECT_TRUE(picture_of(menu->card_for("Head_1")));
    EXPECT_FALSE(picture_of(menu->card_for("Ghost_1")));
    EXPECT_EQ(cache.size(), 0u);
    figure->slot_load_finished(piece);
    open();
    finish_pass();
    EXPECT_GT(cache.size(), 0u);
    // The key uses the ghost's own record and the same 999 as its custom_z.
    EXPECT_EQ(cache.find("Ghost_1", LayerThumbs::fingerprint(item("Ghost_1"), 999, {}, {}, false)),
              nullptr);
}

TEST_F(LayerMenuRender, GroupPicturesHoldTheLimbWithItsItems) {
    const std::vector<std::string> limbs(StudioPose::LIMB_TYPES.begin(),
                                         StudioPose::LIMB_TYPES.end());
    menu->open_menu_for(
        figure, record, [] {}, limbs);
    finish_pass();
    LayerCard* torso = menu->card_for("Torso_1");
    ASSERT_TRUE(torso);
    EXPECT_TRUE(picture_of(torso));
    // Kept under the group key, apart from the flat pictures.
    std::size_t pictures = 0;
    // The comparison adds 1 for a card with a picture and 0 for one without.
    for (LayerCard* card : menu->cards()) pictures += picture_of(card) != nullptr;
    EXPECT_EQ(cache.size(), pictures);
    menu->open_menu_for(figure, record, [] {});
    finish_pass();
    EXPECT_GT(cache.size(), pictures);
}

}  // namespace
}  // namespace pt
