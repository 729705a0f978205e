// The colour editor's patterns over the real character service: the pattern page writes the
// item and saves at once, the pattern swatch takes every colour tool, and a pattern colour
// is saved 0.4 s after its last change or when the editor leaves the tree sooner.
#include "game/editors/colour_menu.hpp"

#include "engine/core/one_shot_timer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/character/signal_bus.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/game/editors/editor_doubles.hpp"

#include <gtest/gtest.h>

namespace pt {
namespace {

class ColourMenuPatterns : public testing::PackagedService {
protected:
    void SetUp() override {
        PackagedService::SetUp();
        if (IsSkipped()) return;
        gm->ensure_slot(1);
        Json& record = gm->load_slot(1);
        for (const Json& item : record["items"]) {
            if (item.value("base_type", "") == "Shirt" && item.value("managed_by", "").empty())
                uid = item.value("unique_id", "");
        }
        ASSERT_FALSE(uid.empty());
        history = tree.root()->make<testing::CountingMenu>();
        auto made = ColourMenu::create();
        made->set_services(gm.get(), &bus, user_file(PALETTE_FILE_NAME),
                           [this](double seconds, std::function<void()> fire) {
                               auto t = std::make_unique<ManualTimer>(seconds, std::move(fire));
                               timer = t.get();
                               return t;
                           });
        menu = tree.root()->add(std::move(made));
        shirt.layers = {"lineart", "c1", "c2", "c3"};
        menu->open_for_asset(shirt, uid);
        tree.step(1.0 / 60);
    }
    Json& item() {
        for (Json& it : gm->current_character_data["items"]) {
            if (it.value("unique_id", "") == uid) return it;
        }
        static Json none;
        return none;
    }
    std::string saved_pattern_colour() {
        const Json saved = slot_json(1);
        for (const Json& it : saved["items"]) {
            if (it.value("unique_id", "") == uid && it.contains("pattern_cols"))
                return it["pattern_cols"].value("c1", "");
        }
        return "";
    }

    SceneTree tree;
    UiInput ui{tree};
    SignalBus bus;
    testing::CountingMenu* history = nullptr;
    ColourMenu* menu = nullptr;
    ManualTimer* timer = nullptr;
    GachaAsset shirt;
    std::string uid;
};

TEST_F(ColourMenuPatterns, ThePatternPageWritesTheItemAndTheSwatchColoursIt) {
    menu->_switch_channel("lineart");
    menu->_on_pattern_pressed(1);  // line art current: stored under c1
    EXPECT_EQ(item()["patterns"].value("c1", ""), "stripes_h");
    EXPECT_EQ(history->snapshots, 1);
    EXPECT_NE(slot_json(1).dump().find("stripes_h"), std::string::npos) << "saved at once";
    menu->_on_pattern_pressed(1);  // the same pattern: nothing
    EXPECT_EQ(history->snapshots, 1);

    menu->_on_colour_layer_next();
    EXPECT_EQ(menu->colour_layer_page, 1);
    auto* box = dynamic_cast<Control*>(menu->find_child("patternbox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->visible());
    menu->_on_pattern_box_pressed();
    EXPECT_EQ(menu->current_layer(), "pattern");

    // A hex colour on the pattern: stored with its alpha, saved 0.4 s later, no colour signal.
    int announced = 0;
    bus.asset_colours_updated.connect([&](const GachaAsset&) { ++announced; });
    menu->_on_hex_submitted("11223380");
    EXPECT_EQ(item()["pattern_cols"].value("c1", ""), "11223380");
    EXPECT_EQ(announced, 0);
    ASSERT_NE(timer, nullptr);
    EXPECT_NE(saved_pattern_colour(), "11223380");
    timer->advance(0.39);
    EXPECT_NE(saved_pattern_colour(), "11223380");
    timer->advance(0.02);
    EXPECT_EQ(saved_pattern_colour(), "11223380");

    // Removing the pattern while its colour is edited returns to c1 and hides the swatch.
    menu->_on_pattern_pressed(0);
    EXPECT_EQ(menu->current_layer(), "c1");
    EXPECT_FALSE(box->visible());
    EXPECT_EQ(menu->colour_layer_page, 0);
}

TEST_F(ColourMenuPatterns, LeavingTheTreeSavesAPendingPatternColour) {
    menu->_on_pattern_pressed(3);
    menu->_switch_channel("pattern");
    menu->_on_hex_submitted("abcdef");
    ASSERT_TRUE(timer && timer->is_running());
    EXPECT_NE(saved_pattern_colour(), "abcdefff");
    menu->queue_free();
    tree.step(1.0 / 60);
    EXPECT_EQ(saved_pattern_colour(), "abcdefff");
}

}  // namespace
}  // namespace pt
