/*
 * Drives the colour editor through simulated taps, drags and text signals, and reads the results
 * from the asset, the palettes and the palette file. SetUp wires the editor to its services before
 * it joins the tree; open then points it at the shirt, and an accepted colour is written straight
 * into that asset and announced on the bus. The snapshot counter shows how many separate edits the
 * gestures amounted to. Controls are found by name, so the tests depend on the names the builder
 * gives them.
 */
#include "game/editors/colour_menu.hpp"

#include "engine/resources/colour.hpp"
#include "engine/resources/files.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/character/signal_bus.hpp"
#include "game/editors/colour_palette.hpp"
#include "game/editors/colour_picker.hpp"
#include "game/editors/screen_still.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/editors/editor_doubles.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pt {
namespace {

// The editor over a signal bus and a palette file in a temporary folder, opened on a shirt
// whose art has line art and c1 to c3; the controller stand-in counts snapshots.
class ColourMenuTest : public testing::UiFixture {
protected:
    // Services and screen are set while the editor is still owned here; add moves it into the
    // tree, and menu is a borrowed pointer from then on. There is no character service, so the
    // tests read colours from shirt rather than from a saved slot.
    void SetUp() override {
        auto made = ColourMenu::create();
        made->set_services(nullptr, &bus, file(), {});
        made->set_screen(&still, nullptr);
        menu = tree.root()->add(std::move(made));
        bus.asset_colours_updated.connect([this](const GachaAsset&) { ++announced; });
        shirt.layers = {"lineart", "c1", "c2", "c3"};
        frame();
    }
    // Lives in the fixture's own temporary folder, so palettes saved by one test do not reach the
    // next.
    std::filesystem::path file() const { return dir.path() / PALETTE_FILE_NAME; }
    // A missing name and a control of another type both give null, so T must be the node's class
    // or a base of it.
    template <class T>
    T* child(const char* name) {
        return dynamic_cast<T*>(menu->find_child(name));
    }
    // Reads the laid-out global rectangle, which is why open runs a frame before any tap is aimed.
    Vector2 centre_of(Control* c) {
        const RectF r = c->global_rect();
        return r.position + r.size / 2.0f;
    }
    Vector2 centre_of(const char* name) { return centre_of(child<Control>(name)); }
    void open() {
        menu->open_for_asset(shirt, "Shirt_1");
        frame();
    }
    std::string label(const char* name) { return child<Label>(name)->text(); }

    testing::TempDir dir;
    SignalBus bus;
    FakeScreenStill still;
    testing::CountingMenu* history = add<testing::CountingMenu>();
    ColourMenu* menu = nullptr;
    GachaAsset shirt;
    int announced = 0;
};

TEST_F(ColourMenuTest, BuilderMakesTheNamedControls) {
    for (const char* name : {"whitebar",
                             "VisualWindow",
                             "boxcontainers",
                             "c1box",
                             "Line",
                             "c1",
                             "c8",
                             "LayerPrev",
                             "LayerNext",
                             "LayerPageLabel",
                             "ColourPickerSub",
                             "ColourPalettesub",
                             "Coloursaved",
                             "CustomPickerPanel",
                             "HexInput",
                             "Preview",
                             "Colourdrop",
                             "EyedropLoupe",
                             "Zoom",
                             "SavedGrid",
                             "PageLabel",
                             "RecentGrid",
                             "DeletePopupLayer",
                             "SelectPaletteMenu",
                             "PaletteGrid",
                             "PalPageLabel",
                             "SelectPalette",
                             "PopupBGPal",
                             "PaletteListVBox",
                             "Closebutton",
                             "PalHexInput",
                             "PalPreview",
                             "SavedColoursMenu",
                             "BottomSavedGrid",
                             "savpageLabel",
                             "NewPaletteGrid",
                             "newpageLabel",
                             "NewPaletteBar",
                             "CustomSlotsList",
                             "uparrowbtn",
                             "downarrowbtn",
                             "MoveButton",
                             "SelectButton",
                             "ClearButton",
                             "SaveButton",
                             "UpdateButton",
                             "NamingPopup",
                             "PaletteNameInput",
                             "ConfirmSaveButton",
                             "ClearConfirmPopup",
                             "DeleteSlotPopup",
                             "BackButton"}) {
        EXPECT_NE(menu->find_child(name), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<AssetColourEditor*>(menu), nullptr);
    // The palette grid has 96 fixed cells that paging refills, so the last cell of a page is child
    // 95.
    EXPECT_EQ(child<Control>("SavedGrid")->child_count(), 42u);
    EXPECT_EQ(child<Control>("RecentGrid")->child_count(), 18u);
    EXPECT_EQ(child<Control>("PaletteGrid")->child_count(), 96u);
    EXPECT_EQ(child<Control>("BottomSavedGrid")->child_count(), 36u);
    EXPECT_FALSE(menu->visible());
}

TEST_F(ColourMenuTest, APickerDragIsOneSnapshotAndBackClosesWithTheColourInTheRecents) {
    open();
    EXPECT_TRUE(menu->visible());
    // lineart comes first in the layers, but the editor opens on c1 when the asset has it.
    EXPECT_EQ(menu->current_layer(), "c1");
    EXPECT_EQ(label("LayerPageLabel"), "PAGE\n1/1");
    auto* square = child<ColourPicker>("CustomPickerPanel")->square();
    const RectF r = square->global_rect();
    // The whole drag is one press, so its five steps announce at least five colours but take one
    // snapshot. The next drag is a new press and takes the second.
    drag(r.position + Vector2{5, 5}, r.position + r.size * 0.5f, 5);
    EXPECT_EQ(history->snapshots, 1);
    EXPECT_GE(announced, 5);
    const Color c1 = parse_colour(shirt.c1_colour).value();
    // Six-digit hex leaves out alpha and compares at the 8 bits per channel that the asset stores,
    // not the preview's floats.
    EXPECT_EQ(colour_to_hex6(menu->preview_colour()), colour_to_hex6(c1));
    drag(r.position + Vector2{10, 10}, r.position + Vector2{20, 20}, 2);
    EXPECT_EQ(history->snapshots, 2);

    tap(centre_of("BackButton"));
    EXPECT_FALSE(menu->visible());
    ASSERT_FALSE(menu->palettes()->recent().empty());
    EXPECT_EQ(colour_to_hex6(menu->palettes()->recent()[0]),
              colour_to_hex6(menu->preview_colour()));
    EXPECT_NE(Files::read(file()).value_or("").find("recent_colours"), std::string::npos);
}

TEST_F(ColourMenuTest, TheSkinTargetShowsOneSwatchAndTakesTheSkinTone) {
    GachaAsset skin;
    skin.layers = {"lineart"};
    menu->open_for_asset(skin, "SKIN");
    frame();
    // With no c1 among the layers, the editor starts on lineart instead.
    EXPECT_EQ(menu->current_layer(), "lineart");
    int shown = 0;
    for (const char* frame_name :
         {"linebox", "c1box", "c2box", "c3box", "c4box", "c5box", "c6box", "c7box", "c8box"}) {
        shown += child<Control>(frame_name)->visible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(child<Control>("linebox")->visible());
    EXPECT_EQ(menu->find_child("patternbox"), nullptr);
    child<LineEdit>("HexInput")->text_submitted.emit("fef3e9");  // no guard on the skin
    EXPECT_EQ(skin.lineart_colour, "fef3e9ff");
}

TEST_F(ColourMenuTest, HexFieldTakesShortFormsAndIgnoresOtherText) {
    open();
    auto* hex = child<LineEdit>("HexInput");
    hex->text_submitted.emit("abc");
    // Each short digit is doubled, abc to aabbcc, and full alpha ff is added for storage; the
    // field shows the form without alpha.
    EXPECT_EQ(shirt.c1_colour, "aabbccff");
    EXPECT_EQ(hex->text(), "aabbcc");
    EXPECT_EQ(history->snapshots, 1);
    // Two digits, letters outside hex and five digits each leave the colour alone, and the count
    // of 1 afterwards shows that no snapshot was taken either.
    for (const char* bad : {"12", "ggg", "abcde"}) {
        hex->text_submitted.emit(bad);
        EXPECT_EQ(shirt.c1_colour, "aabbccff") << bad;
    }
    EXPECT_EQ(history->snapshots, 1);
}

TEST_F(ColourMenuTest, PalettesTabPagesTheRedPaletteAndKeepsTheSelectionOnItsPage) {
    open();
    tap(centre_of("ColourPalettesub"));
    EXPECT_EQ(menu->current_tab(), 1);
    EXPECT_TRUE(child<Control>("PaletteMenu")->visible());
    EXPECT_FALSE(child<Control>("CustomPickerPanel")->is_visible_in_tree());
    EXPECT_EQ(label("PalPageLabel"), "RED PALETTE\n1 / 3");
    tap(centre_of("palnextpage"));
    EXPECT_EQ(label("PalPageLabel"), "RED PALETTE\n2 / 3");
    auto* grid = child<Control>("PaletteGrid");
    tap(centre_of(dynamic_cast<Control*>(grid->child(95))));
    // Value 0.18 of 255 is 45.9, which rounds to 46, or 2e in hex; the final ff is opaque alpha.
    EXPECT_EQ(shirt.c1_colour, "2e0000ff");  // hue 0, full saturation, value 0.18
    EXPECT_EQ(history->snapshots, 1);
    // Cells are reused between pages, so the outline has to follow the chosen colour and not the
    // cell: child 95 loses it on page 1.
    const auto outlined = [&](int i) {
        return dynamic_cast<Control*>(grid->child(static_cast<size_t>(i))->find_child("SelOutline"))
            ->visible();
    };
    EXPECT_TRUE(outlined(95));
    tap(centre_of("palprevpage"));
    EXPECT_FALSE(outlined(95));

    child<LineEdit>("PalHexInput")->text_submitted.emit("00ff00");
    EXPECT_EQ(label("PalPageLabel"), "CUSTOM\n1 / 3");
    EXPECT_EQ(menu->active_palette_mode, "Custom");
}

TEST_F(ColourMenuTest, SavedTabMovesSavedColoursIntoANamedPalette) {
    open();
    child<LineEdit>("HexInput")->text_submitted.emit("336699");
    tap(centre_of("SaveToPalette"));
    ASSERT_TRUE(menu->palettes()->saved()[0].has_value());
    tap(centre_of("Coloursaved"));
    EXPECT_EQ(label("savpageLabel"), "SAVED COLOURS\n1/5");
    EXPECT_EQ(label("newpageLabel"), "NEW PALETTE\n1/5");
    tap(centre_of(dynamic_cast<Control*>(child<Control>("BottomSavedGrid")->child(0))));
    EXPECT_EQ(menu->selected_saved_indices, (std::vector<int>{0}));
    tap(centre_of("MoveButton"));
    ASSERT_TRUE(menu->new_palette_data[0].has_value());
    EXPECT_EQ(colour_to_hex6(*menu->new_palette_data[0]), "336699");

    tap(centre_of("SaveButton"));
    EXPECT_TRUE(child<Control>("NamingPopup")->visible());
    auto* name = child<LineEdit>("PaletteNameInput");
    name->set_text("Red");
    tap(centre_of("ConfirmSaveButton"));
    EXPECT_TRUE(child<Control>("NamingPopup")->visible());  // a built-in id: refused
    // The surrounding spaces are trimmed and ids are case-sensitive, so red is accepted although
    // Red is taken. The id stays in lower case; only the label is in capitals.
    name->set_text("  red ");
    tap(centre_of("ConfirmSaveButton"));
    EXPECT_FALSE(child<Control>("NamingPopup")->visible());
    EXPECT_EQ(menu->active_editing_palette, "red");
    EXPECT_EQ(label("newpageLabel"), "RED\n1/5");
    frame();
    EXPECT_EQ(child<Control>("CustomSlotsList")->child_count(), 1u);
    auto* chooser = child<ColourPalette>("SelectPaletteMenu");
    ASSERT_EQ(chooser->custom_palettes.size(), 1u);
    EXPECT_EQ(chooser->custom_palettes[0].id, "red");
    // The palette is stored under its id, with the colour as six-digit hex without alpha.
    EXPECT_NE(Files::read(file()).value_or("").find(R"("red":["336699")"), std::string::npos);

    // The player's palette in the palettes tab: its name in capitals, 5 pages.
    menu->_on_palette_type_selected("red");
    EXPECT_EQ(label("PalPageLabel"), "RED\n1 / 5");
}

TEST_F(ColourMenuTest, ArmedEyedropperPicksOnBackWithoutClosing) {
    open();
    still.picture = Image::blank(1920, 1080);
    const Vector2 back = centre_of("BackButton");
    // Paints a 7 by 7 patch around the button's centre, so cutting the coordinates down to int
    // still leaves the tapped point inside it. 20, 120, 220 is 14, 78, dc in hex.
    still.picture.fill_rect({int(back.x) - 3, int(back.y) - 3, 7, 7}, {20, 120, 220, 255});
    move(back);
    tap(centre_of("Colourdrop"));
    // The tap only asks for the screen; the fake holds the picture back until finish_frame, so the
    // state in between can be checked.
    EXPECT_FALSE(menu->is_eyedropping);  // armed once the frame is read
    still.finish_frame();
    EXPECT_TRUE(menu->is_eyedropping);
    EXPECT_EQ(ui.cursor(), CursorShape::Cross);
    EXPECT_TRUE(child<Control>("EyedropLoupe")->visible());
    frame();
    // While armed, the eyedropper takes the press before the button under it, so Back does not
    // close the editor. The pick also disarms it, and the second tap closes as usual.
    tap(back);
    EXPECT_TRUE(menu->visible());
    EXPECT_FALSE(menu->is_eyedropping);
    EXPECT_FALSE(child<Control>("EyedropLoupe")->visible());
    EXPECT_EQ(shirt.c1_colour, "1478dcff");
    EXPECT_EQ(history->snapshots, 1);
    tap(back);
    EXPECT_FALSE(menu->visible());
}

}  // namespace
}  // namespace pt
