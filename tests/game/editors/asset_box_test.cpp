/*
 * Exercises the asset card: its title, its first equip, stepping through entries, deletion,
 * linking and the building of its preview. Cards are put in a UI fixture's tree by card(), which
 * records each equip they announce, and a counting menu tallies the undo snapshots. Setting up a
 * card does not equip at once, so tests run a frame before relying on the first equip, and another
 * for the icon. The layer file test also points the global user root at a temporary folder and
 * restores it afterwards.
 */
#include "game/editors/asset_box.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/image_codec.hpp"
#include "engine/resources/paths.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/target_view.hpp"
#include "engine/ui/text_layout.hpp"
#include "game/character/signal_bus.hpp"
#include "game/editors/editor_hosts.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/editors/editor_doubles.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

using testing::CountingMenu;

std::vector<GachaAsset> entries(int n) {
    return testing::imported_entries(n);
}

// Cards made by one test share its bus, menu and list of equips, so counts in a test cover all of
// its cards.
class AssetBoxTest : public testing::UiFixture {
protected:
    AssetBox* card(const std::string& type, int n, bool censor = false, bool custom = false) {
        AssetBox* box = tree.root()->add(AssetBox::create({nullptr, &bus, nullptr}));
        // Connected before setup_box, so the list holds the very first equip as well.
        box->item_equipped.connect([this](const std::string& uid, const std::string&, GachaAsset&) {
            equipped.push_back(uid);
        });
        box->setup_box(type, 1, "Upper", entries(n), false, censor, "", custom);
        return box;
    }
    SignalBus bus;
    // Created with the fixture, so the menu is in the tree before any card is added.
    CountingMenu* menu = add<CountingMenu>();
    std::vector<std::string> equipped;
};

TEST_F(AssetBoxTest, BuilderMakesTheNamedNodes) {
    // This card is in no tree and runs no frame, so the nodes must exist as soon as create
    // returns.
    auto box = AssetBox::create({});
    for (const char* name : {"TopLabel", "ColourButton", "AdjustButton", "xbutton", "LinkBtn",
                             "LinkOverlay", "LinkedLabel", "Preview", "IconAnchor", "Background"}) {
        EXPECT_NE(box->find_child(name), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<TargetView*>(box->find_child("Preview"))->target(), nullptr);
}

TEST_F(AssetBoxTest, LongTitlesShrinkToTheirOwnWidthAndShortOnesKeepTheirSize) {
    const auto fresh = AssetBox::create({});
    // The size on a card that was never set up serves as the unshrunk size to compare with.
    const int plain = dynamic_cast<Label*>(fresh->find_child("TopLabel"))->text_style().size;
    for (const char* type : {"Hat", "Ponytail Back", "Hand Accessory Left"}) {
        auto* label = dynamic_cast<Label*>(card(type, 2)->find_child("TopLabel"));
        ASSERT_NE(label, nullptr);
        // Measured with the label's current style, so it is the size after shrinking that has to
        // fit.
        EXPECT_LE(measure_text(label->text(), label->text_style()).x, label->size().x) << type;
        if (std::string_view(type) == "Hat") {
            EXPECT_EQ(label->text_style().size, plain);
        }
    }
}

TEST_F(AssetBoxTest, FirstEquipAtTheEndOfTheFrameThenIconAndPull) {
    AssetBox* box = card("Hat", 3);
    EXPECT_TRUE(equipped.empty());
    frame();
    // The first frame equips and draws no preview; the second draws the icon. An equip during
    // setup_box would already have shown in the empty check above.
    EXPECT_EQ(equipped, (std::vector<std::string>{"Hat_1"}));
    EXPECT_EQ(box->previews_drawn(), 0u);
    frame();
    EXPECT_EQ(box->previews_drawn(), 1u);
    EXPECT_TRUE(box->did_initial_sync());
    EXPECT_TRUE(box->is_in_group(AssetBox::GROUP));

    // Freed before its frame ends: no equip ever runs.
    AssetBox* gone = card("Bow", 2);
    gone->queue_free();
    // Carries out the deletion before any frame runs, so the pending equip must go away with the
    // card. Hat_1 stays the only entry in the list.
    Node::free_queued_nodes();
    frame();
    frame();
    EXPECT_EQ(equipped.size(), 1u);
}

TEST_F(AssetBoxTest, ArrowsWrapWithOneSnapshotEach) {
    AssetBox* box = card("Hat", 5);
    frame();
    // Left from the first of five entries wraps to index 4, and right from there wraps back to 0.
    box->_on_left_arrow_pressed();
    EXPECT_EQ(box->current_index(), 4);
    box->_on_right_arrow_pressed();
    EXPECT_EQ(box->current_index(), 0);
    // Two arrows make two snapshots against three equips: the first equip happens by itself and is
    // not an undo step.
    EXPECT_EQ(menu->snapshots, 2);
    EXPECT_EQ(equipped.size(), 3u);
    // -1 and 5 lie outside 0 to 4, and 0 is already worn, so none of them may take a snapshot.
    for (const int bad : {-1, 5, 0}) box->select_index(bad);
    EXPECT_EQ(menu->snapshots, 2);
    box->select_index(3);
    EXPECT_EQ(menu->snapshots, 3);

    AssetBox* one = card("Bow", 1);
    frame();
    // With a single entry, wrapping would land on the same one, so the arrows do nothing.
    one->_on_left_arrow_pressed();
    one->_on_right_arrow_pressed();
    EXPECT_EQ(menu->snapshots, 3);
}

TEST_F(AssetBoxTest, LiveColourAnnouncesOnlyForTheVeryRecord) {
    AssetBox* box = card("Hat", 2);
    // A second listener on the same bus, which must stay quiet when the first card's record
    // changes.
    card("Bow", 2);
    frame();
    // Drops the first equips of both cards, so that only answers to the bus are counted.
    equipped.clear();
    const GachaAsset copy = box->item_database()[0];  // equal colours, another object
    // The card goes by the identity of the record and not by its contents, so an equal copy gets
    // no answer.
    bus.asset_colours_updated.emit(copy);
    EXPECT_TRUE(equipped.empty());
    bus.asset_colours_updated.emit(box->item_database()[0]);
    EXPECT_EQ(equipped, (std::vector<std::string>{"Hat_1"}));
    bus.chest_toggle_changed.emit(true);  // every card re-equips
    // One from the colour change and one from each of the two cards.
    EXPECT_EQ(equipped.size(), 3u);
}

TEST_F(AssetBoxTest, AlwaysClothedCardsKeepTheirPiece) {
    AssetBox* shirt = card("Shirt", 2, true);
    AssetBox* custom = card("Shirt", 2, true, true);
    std::vector<std::string> deletes;
    for (AssetBox* b : {shirt, custom}) {
        // The handler keeps a reference to the local list, so the list must outlive any press that
        // can reach it.
        b->delete_requested.connect([&](const std::string& uid) { deletes.push_back(uid); });
    }
    frame();
    EXPECT_EQ(shirt->title(), "Shirt (1)");
    EXPECT_EQ(custom->title(), "Custom Shirt (1)");
    EXPECT_FALSE(dynamic_cast<Control*>(shirt->find_child("xbutton"))->visible());
    EXPECT_FALSE(dynamic_cast<Control*>(shirt->find_child("AdjustButton"))->visible());
    EXPECT_FALSE(shirt->censor_adjust_allowed());  // no record: no imported torso
    // The handlers are called directly, since the plain shirt's button is hidden and cannot be
    // tapped.
    shirt->_on_xbutton_pressed();
    custom->_on_xbutton_pressed();
    // Both cards carry the uid Shirt_1, so it is the number of entries, not the name, that shows
    // only one of them asked.
    EXPECT_EQ(deletes, (std::vector<std::string>{"Shirt_1"}));
    EXPECT_TRUE(custom->censor_adjust_allowed());

    std::vector<std::string> gone;
    custom->box_deleted.connect([&](const std::string& uid) { gone.push_back(uid); });
    // The signal goes out during the call, while the card itself is only queued for deletion. That
    // is why it can still be questioned below.
    custom->confirm_delete();
    EXPECT_EQ(gone, (std::vector<std::string>{"Shirt_1"}));
    EXPECT_TRUE(custom->is_queued_for_deletion());
}

TEST_F(AssetBoxTest, LinkedChildShowsItsOverlay) {
    AssetBox* box = card("Hat", 1);
    box->set_linked_child(true, "Bow (1)");
    EXPECT_TRUE(dynamic_cast<Control*>(box->find_child("LinkOverlay"))->visible());
    // The partner's title goes on a line of its own below the heading.
    EXPECT_EQ(dynamic_cast<Label*>(box->find_child("LinkedLabel"))->text(), "Linked to:\nBow (1)");
    box->set_linked_child(false, "");
    EXPECT_FALSE(dynamic_cast<Control*>(box->find_child("LinkOverlay"))->visible());
}

// Layer files come from a character code or the player's folder: only the two art folders
// are ever read, and a broken file draws nothing.
TEST_F(AssetBoxTest, UnsafeOrBrokenLayerFilesDrawNothing) {
    testing::TempDir user;
    Paths::set_user_root(user.path());
    const auto dir = user.path() / "custom_assets" / "bad";
    std::filesystem::create_directories(dir);
    // Three kinds of broken file: one with no bytes, one with plain text, and one that starts like
    // a PNG but breaks off before any picture data.
    std::ofstream(dir / "empty_c1.png").close();
    std::ofstream(dir / "text_c1.png") << "not a picture at all";
    std::ofstream(dir / "cut_c1.png", std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
    std::ofstream(user.path() / "outside_c1.png") << "x";

    AssetBox* box = card("Hat", 1);
    auto* anchor = dynamic_cast<Node2D*>(box->find_child("IconAnchor"));
    // After the broken files come paths that lead out of the two art folders, an absolute path,
    // another data folder and blank prefixes.
    for (const char* prefix : {"user:custom_assets/bad/empty", "user:custom_assets/bad/text",
                               "user:custom_assets/bad/cut", "user:outside", "user:../outside",
                               "/etc/passwd", "data:../secret", "data:other/hat", "   ", ""}) {
        GachaAsset a;
        a.file_prefix = prefix;
        box->render_preview_into(&a, anchor, nullptr, 120.0f);
        // No child at all, so not even an empty composite may be left on the anchor.
        EXPECT_EQ(anchor->child_count(), 0u) << prefix;
    }
    // A null record is allowed and also leaves the anchor empty.
    box->render_preview_into(nullptr, anchor, nullptr, 120.0f);
    EXPECT_EQ(anchor->child_count(), 0u);

    // A sound picture of 40 x 20 with content in a 10 x 10 corner: one layer, fitted and centred.
    Image img = Image::blank(40, 20);
    // The content's centre is (5, 5) and the picture's is (20, 10), which gives the offset of
    // (-15, -5). At scale 6 the composite must move by (90, 30) to cancel it.
    img.fill_rect({0, 0, 10, 10}, Rgba8{255, 255, 255, 255});
    const auto png = encode_png(img);
    std::ofstream(dir / "good_c1.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    GachaAsset good;
    good.file_prefix = "user:custom_assets/bad/good";
    box->render_preview_into(&good, anchor, nullptr, 120.0f);
    // Stops the test here if no layer was built, because the child is used next.
    ASSERT_EQ(anchor->child_count(), 1u);
    auto* composite = dynamic_cast<Node2D*>(anchor->child(0));
    ASSERT_EQ(composite->child_count(), 1u);
    EXPECT_NEAR(composite->scale().x, 6.0f, 1e-5);  // 120 / 10, held at the largest scale
    // The content's centre (-15, -5 from the picture's centre) lands on the anchor.
    EXPECT_NEAR(composite->position().x, 15 * 6.0f, 1e-3);
    EXPECT_NEAR(composite->position().y, 5 * 6.0f, 1e-3);
    // The root is global and would otherwise still name the temporary folder in later tests.
    Paths::set_user_root({});
}

}  // namespace
}  // namespace pt
