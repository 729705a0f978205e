// Real clicks and drags under an X server: a card's colour button opens the colour editor, a
// picker drag recolours the piece under one snapshot, the eyedropper reads the drawn screen;
// the compact popup on its test screen drags by its labels only and tints the backdrop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/resources/colour.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/editors/asset_box.hpp"
#include "game/editors/colour_menu.hpp"
#include "game/editors/colour_picker.hpp"
#include "game/editors/colour_screens.hpp"
#include "game/editors/compact_colour_popup.hpp"
#include "game/editors/editor_test_screen.hpp"
#include "tests/game/editors/editors_window_fixture.hpp"

namespace pt {
namespace {

class ColourWindowTest : public testing::EditorsWindowFixture {
protected:
    void settle() {
        EditorsWindowFixture::settle();
        pump(2);
    }
    void click(Vector2 design) {
        xdo("mousemove " + at(design) + " click 1");
        settle();
    }
    void drag(Vector2 from, Vector2 to, int steps = 5) {
        EditorsWindowFixture::drag(from, to, steps);
        pump(2);
    }
    template <class T = Control>
    T* node(const char* name) const {
        return dynamic_cast<T*>(app->tree().root()->find_child(name));
    }
};

bool near(const Color& a, const Color& b, float tolerance = 2.5f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

TEST_F(ColourWindowTest, ACardsColourButtonRecoloursItsPieceAndTheEyedropperReadsTheScreen) {
    open_screen(EditorTestScreen::PATH);
    pump(3);
    auto* stand_in = node<StandInMenuUI>("MenuUI");
    ASSERT_TRUE(testing::wait_until(
        [&] {
            return !app->tree().nodes_in_group(AssetBox::GROUP).empty() &&
                   stand_in->equip_count > 0;
        },
        10.0, "the cards' first equips", [&] { pump(1); }));
    AssetBox* shirt = nullptr;
    for (Node* n : app->tree().nodes_in_group(AssetBox::GROUP)) {
        if (auto* card = dynamic_cast<AssetBox*>(n); card && card->asset_type() == "Shirt")
            shirt = card;
    }
    ASSERT_NE(shirt, nullptr);
    settle();
    click(centre(*dynamic_cast<Control*>(shirt->find_child("ColourButton"))));
    auto* menu = node<ColourMenu>("ColourMenu");
    ASSERT_TRUE(menu && menu->visible()) << "the colour editor did not open";
    EXPECT_EQ(menu->active_box_id(), shirt->unique_id());

    const auto item_c1 = [&] {
        for (const auto& item : services->game().current_character_data["items"]) {
            if (item.value("unique_id", "") == shirt->unique_id()) return item.value("c1", "");
        }
        return std::string();
    };
    const std::string before = item_c1();
    const int snapshots = stand_in->history_count;
    auto* square = menu->find_child("CustomPickerPanel")->find_child("CustomColourSquare");
    const RectF r = dynamic_cast<Control*>(square)->global_rect();
    const Vector2 origin = r.position - app->canvas_origin();
    drag(origin + r.size * 0.2f, origin + Vector2{r.size.x * 0.9f, r.size.y * 0.6f});
    EXPECT_EQ(stand_in->history_count, snapshots + 1) << "one snapshot per picker drag";
    EXPECT_NE(item_c1(), before) << "the drag never reached the piece's item";
    EXPECT_EQ(item_c1().substr(0, 6),
              colour_to_hex6(parse_colour(menu->target_asset()->c1_colour).value()));

    // The eyedropper on the c2 swatch: the hex field shows what is drawn there.
    auto* c2 = dynamic_cast<Control*>(menu->find_child("c2"));
    const Color swatch = c2->self_modulate();
    click(centre(*dynamic_cast<Control*>(menu->find_child("Colourdrop"))));
    ASSERT_TRUE(testing::wait_until([&] { return menu->is_eyedropping; }, 5.0,
                                    "the eyedropper to arm", [&] { pump(1); }));
    click(centre(*c2));
    EXPECT_FALSE(menu->is_eyedropping);
    const auto hex = parse_colour(dynamic_cast<LineEdit*>(menu->find_child("HexInput"))->text());
    ASSERT_TRUE(hex.has_value());
    EXPECT_TRUE(near(*hex, swatch)) << colour_to_hex6(*hex) << " vs " << colour_to_hex6(swatch);

    // Near a corner the loupe keeps 8 units inside the design area; an armed press on Back
    // picks and leaves the editor open; the next press closes it.
    click(centre(*dynamic_cast<Control*>(menu->find_child("Colourdrop"))));
    ASSERT_TRUE(testing::wait_until([&] { return menu->is_eyedropping; }, 5.0,
                                    "the eyedropper to arm", [&] { pump(1); }));
    xdo("mousemove " + at({2, 2}));
    settle();
    auto* loupe = dynamic_cast<Control*>(menu->find_child("EyedropLoupe"));
    const RectF lr = loupe->global_rect();
    EXPECT_NEAR(lr.position.x - app->canvas_origin().x, 8.0f, 0.5f);
    EXPECT_NEAR(lr.position.y - app->canvas_origin().y, 8.0f, 0.5f);
    auto* back = dynamic_cast<Control*>(menu->find_child("BackButton"));
    click(centre(*back));
    EXPECT_TRUE(menu->visible());
    EXPECT_FALSE(menu->is_eyedropping);
    click(centre(*back));
    EXPECT_FALSE(menu->visible());
}

TEST_F(ColourWindowTest, ThePopupDragsByItsLabelsAndTintsTheBackdrop) {
    open_screen(ColourPopupTestScreen::PATH);
    pump(3);
    auto* popup = node<CompactColourPopup>("ColourMenu");
    auto* backdrop = node<ColorRect>("Backdrop");
    ASSERT_TRUE(popup && backdrop);
    click(centre(*node("OpenColour")));
    ASSERT_TRUE(popup->visible()) << "the popup did not open";
    int closes = 0;
    popup->closed.connect([&] { ++closes; });

    // A press on the saved pager or the square starts no drag; one on the title does.
    const Vector2 start = popup->rect().position;
    drag(centre(*dynamic_cast<Control*>(popup->find_child("SavedNext"))),
         centre(*dynamic_cast<Control*>(popup->find_child("SavedNext"))) + Vector2{40, 40});
    EXPECT_EQ(popup->rect().position, start);
    const Vector2 title = centre(*dynamic_cast<Control*>(popup->find_child("Title")));
    drag(title, title + Vector2{-120, 60});
    EXPECT_NEAR(popup->rect().position.x, start.x - 120, 2.0f);
    EXPECT_NEAR(popup->rect().position.y, start.y + 60, 2.0f);
    // Far past the top-left corner it stops with its extent on the screen's edges.
    const Vector2 grip = centre(*dynamic_cast<Control*>(popup->find_child("Title")));
    drag(grip, {1, 1}, 8);
    const RectF extent = popup->visual_rect();
    EXPECT_NEAR(extent.position.x - app->canvas_origin().x, -app->canvas_origin().x, 2.0f);
    EXPECT_NEAR(extent.position.y - app->canvas_origin().y, -app->canvas_origin().y, 2.0f);

    // The eyedropper over its own Close button picks what is drawn there and closes nothing.
    click(centre(*dynamic_cast<Control*>(popup->find_child("eyedropper"))));
    ASSERT_TRUE(popup->picking());
    const Color old = backdrop->color;
    click(centre(*dynamic_cast<Control*>(popup->find_child("Close"))));
    ASSERT_TRUE(testing::wait_until([&] { return !(backdrop->color == old); }, 5.0,
                                    "the picked colour to reach the backdrop", [&] { pump(1); }));
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(closes, 0);

    xdo("key Escape");
    settle();
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace pt
