/*
 * Drives the compact colour popup through pointer input and its children's signals. Choices come
 * out on colour_changed with the key given to open, and closing comes out on closed; the fixture
 * records both. Saved colours live in a JSON file in a temporary directory, and the eyedropper
 * reads from a fake screen still whose picture and frame end the tests control. A test calls open
 * first when it needs the popup on screen.
 */
#include "game/editors/compact_colour_popup.hpp"

#include "engine/resources/colour.hpp"
#include "engine/resources/files.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/editors/colour_picker.hpp"
#include "game/editors/screen_still.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace pt {
namespace {

class Popup : public testing::UiFixture {
protected:
    void SetUp() override {
        popup = tree.root()->add(CompactColourPopup::create("ColourMenu"));
        popup->set_palette_file(file());
        popup->set_screen_still(&still);
        // The key arrives by value, so it can be moved into the list. reports and keys grow
        // together, and one index reads both.
        popup->colour_changed.connect([this](Color c, std::string key) {
            reports.push_back(c);
            keys.push_back(std::move(key));
        });
        popup->closed.connect([this] { ++closes; });
        frame();
    }
    std::filesystem::path file() const { return dir.path() / PALETTE_FILE_NAME; }
    void write_file(const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before a later read.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string read_file() const { return Files::read(file()).value_or("<none>"); }
    template <class T>
    T* child(const char* name) {
        // Gives null when the name is unknown or the control has another type. Most callers use
        // the result unchecked, so a renamed child breaks them.
        return dynamic_cast<T*>(popup->find_child(name));
    }
    Vector2 centre_of(const char* name) {
        const RectF r = child<Control>(name)->global_rect();
        return r.position + r.size / 2.0f;
    }
    void open(Color colour = Color(0.2f, 0.4f, 0.6f)) {
        // The frame lets the layout settle before a test asks for the centre of a child.
        popup->open("bg_layer_1", colour);
        frame();
    }

    testing::TempDir dir;
    FakeScreenStill still;
    CompactColourPopup* popup = nullptr;
    std::vector<Color> reports;
    std::vector<std::string> keys;
    int closes = 0;
};

TEST_F(Popup, BuildsItsNamedChildrenAndStartsHidden) {
    for (const char* name :
         {"Picker", "HexInput", "SavedGrid", "SavedPageLabel", "SavedPrev", "SavedNext",
          "SaveColour", "Close", "eyedropper", "Preview", "BG", "CustomColourSquare"}) {
        EXPECT_NE(popup->find_child(name), nullptr) << name;
    }
    EXPECT_NE(child<ColourPicker>("Picker"), nullptr);
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(popup->saved_per_page(), 35);
    // Six pages of 35 cells make 210.
    EXPECT_EQ(popup->saved_total(), 210);
    // Out-of-range settings are clamped, not refused: 0 columns becomes 1 and 99 pages becomes 50.
    popup->set_saved_cols(0);
    popup->set_saved_pages(99);
    EXPECT_EQ(popup->saved_cols(), 1);
    EXPECT_EQ(popup->saved_pages(), 50);
}

TEST_F(Popup, ReportsEveryChoiceWithItsKeyButNotTheOpening) {
    open(Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(reports.empty());
    auto* hex = child<LineEdit>("HexInput");
    // 0.2, 0.4 and 0.6 are bytes 51, 102 and 153, or 33, 66 and 99 in hex; an alpha of 0.5 rounds
    // to 128, or 80.
    EXPECT_EQ(hex->text(), "#33669980");  // eight digits only below full alpha

    child<ColourPicker>("Picker")->final_color_selected.emit(Color(1, 0, 0));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(keys[0], "bg_layer_1");
    EXPECT_EQ(hex->text(), "#ff0000");
    EXPECT_EQ(child<Control>("Preview")->self_modulate(), Color(1, 0, 0));

    hex->set_text(" #00FF00 ");
    hex->text_submitted.emit(hex->text());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(colour_to_hex8(reports[1]), "00ff00ff");
    EXPECT_EQ(hex->text(), " #00FF00 ");  // the typed text is left as it is
    // Refused text must leave the report count alone. The plain digit cases have three, five and
    // seven digits, so both short and overlong input is covered.
    for (const char* bad : {"abc", "12345", "00ff0\xF0\x9F\x98\x80", "#00ff00f"}) {
        hex->text_submitted.emit(bad);
    }
    EXPECT_EQ(reports.size(), 2u);
    hex->text_submitted.emit("11223380");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(reports[2].a, 128.0f / 255.0f);
}

TEST_F(Popup, SavesIntoTheFileAndTurnsToTheStoredPage) {
    Json saved = Json::array();
    // Forty entries fill the first page of 35 and five cells of the second. The null at index 3 is
    // a gap that a save can fill.
    for (int i = 0; i < 40; ++i) saved.push_back("111111");
    saved[3] = nullptr;
    // The unrelated zz entry is written first, so the check after saving can tell that the popup
    // keeps foreign entries and their order.
    write_file(write_json(Json{{"zz", 1}, {"saved_colours", saved}}, JsonStyle::CompactInOrder));
    open(Color(0.0f, 1.0f, 0.0f, 0.5f));
    auto* label = child<Label>("SavedPageLabel");
    EXPECT_EQ(label->text(), "PAGE\n1/6");
    // Five of the nine taps reach the last page; the other four must change nothing.
    for (int i = 0; i < 9; ++i) tap(centre_of("SavedNext"));
    EXPECT_EQ(popup->saved_page(), 5);  // pages do not wrap
    EXPECT_EQ(label->text(), "PAGE\n6/6");

    tap(centre_of("SaveColour"));
    EXPECT_EQ(popup->saved_page(), 0);  // the gap at entry 4 took it
    const Json written = *parse_json(read_file());
    // Index 3 is on page 0, so the popup turns back from page 5 to show it. The colour was opened
    // at half alpha, but the file stores six digits without it.
    EXPECT_EQ(written["saved_colours"][3], "00ff00");
    EXPECT_EQ(written.begin().key(), "zz");

    // A press on a saved cell reports its colour opaque; an empty one does nothing.
    frame();
    auto* grid = child<GridContainer>("SavedGrid");
    // The grid keeps a cell for each place on the page, filled or not, so a child's index is its
    // place on the page.
    ASSERT_EQ(grid->child_count(), 35u);
    reports.clear();
    const RectF cell = dynamic_cast<Control*>(grid->child(3))->global_rect();
    tap(cell.position + cell.size / 2.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(colour_to_hex8(reports[0]), "00ff00ff");
    tap(centre_of("SavedNext"));
    frame();
    // Cell 10 of the second page is entry 35 + 10 = 45, past the 40 stored, so it has no colour to
    // report.
    const RectF empty = dynamic_cast<Control*>(grid->child(10))->global_rect();
    tap(empty.position + empty.size / 2.0f);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Popup, DragsByItsBackgroundOnlyAndStaysOnScreen) {
    open();
    const Vector2 start = popup->rect().position;
    const struct {
        const char* name;
        bool drags;
    } presses[] = {{"Title", true},
                   {"BG", true},
                   {"SaveColour", false},
                   {"HexInput", false},
                   {"CustomColourSquare", false},
                   {"HueSlider", false},
                   {"SavedGrid", false}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        Vector2 at = centre_of(p.name);
        // BG is pressed at a chosen point low in the popup, because the middle of the background
        // need not be bare.
        if (std::string(p.name) == "BG") at = popup->global_rect().position + Vector2{380, 585};
        press(at);
        EXPECT_EQ(popup->dragging(), p.drags);
        release(at);
        EXPECT_FALSE(popup->dragging());
    }
    EXPECT_EQ(popup->rect().position, start);

    // The grip is read once, while each press below looks up the title again, since the popup has
    // moved in the meantime.
    const Vector2 grip = centre_of("Title");
    const struct {
        Vector2 move;
        const char* edge;
    } pushes[] = {
        {{-5000, 0}, "left"}, {{5000, 0}, "right"}, {{0, -5000}, "top"}, {{0, 5000}, "bottom"}};
    for (const auto& push : pushes) {
        SCOPED_TRACE(push.edge);
        press(centre_of("Title"));
        InputEvent drag = pointer(InputType::PointerMove, grip + push.move);
        // The relative movement is set by hand. At 5000 units it exceeds the 1920 by 1080 screen
        // in either direction, so one move is enough to reach the edge from wherever the last push
        // left the popup.
        drag.relative = push.move;
        drag.button_held = true;
        ui.dispatch(drag);
        release(grip + push.move);
        // The limits hold for the visual extent, so that is measured here and not the popup's own
        // rect.
        const RectF r = popup->visual_rect();
        const std::string edge = push.edge;
        if (edge == "left") {
            EXPECT_FLOAT_EQ(r.position.x, 0.0f);
        }
        if (edge == "right") {
            EXPECT_FLOAT_EQ(r.end().x, 1920.0f);
        }
        if (edge == "top") {
            EXPECT_FLOAT_EQ(r.position.y, 0.0f);
        }
        if (edge == "bottom") {
            EXPECT_FLOAT_EQ(r.end().y, 1080.0f);
        }
    }
}

TEST_F(Popup, TheEyedropperPicksOverItsOwnButtonsWithoutPressingThem) {
    open();
    still.picture = Image::blank(1920, 1080);
    const Vector2 close_at = centre_of("Close");
    // A 5 by 5 patch centred on the button leaves room for rounding of the press point. Its half
    // alpha shows that the pick comes back opaque: 10, 200, 30 reads as 0ac81e with ff added.
    still.picture.fill_rect({int(close_at.x) - 2, int(close_at.y) - 2, 5, 5}, {10, 200, 30, 128});
    tap(centre_of("eyedropper"));
    EXPECT_TRUE(popup->picking());
    EXPECT_EQ(ui.cursor(), CursorShape::Cross);
    tap(close_at);
    EXPECT_FALSE(popup->picking());
    EXPECT_NE(ui.cursor(), CursorShape::Cross);  // the hovered control's own shape again
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(closes, 0);
    // The press ends picking at once, but the colour is only read when the frame finishes, so
    // nothing may be reported before finish_frame.
    EXPECT_TRUE(reports.empty());
    still.finish_frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(colour_to_hex8(reports[0]), "0ac81eff");  // read opaque

    // Without a frame to read the press is still taken and nothing is reported.
    still.picture = Image();
    tap(centre_of("eyedropper"));
    tap(close_at);
    still.finish_frame();
    // The one report is still the earlier pick.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(closes, 0);
}

TEST_F(Popup, CloseAndTheCancelActionCloseIt) {
    open();
    tap(centre_of("Close"));
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(closes, 1);
    open();
    tap(centre_of("eyedropper"));
    // Cancel arrives while the eyedropper is armed. One action has to end the picking and close
    // the popup together, adding one to closes and reporting no colour.
    InputEvent cancel;
    cancel.type = InputType::Action;
    cancel.action = Action::Cancel;
    ui.dispatch(cancel);
    EXPECT_FALSE(popup->visible());
    EXPECT_FALSE(popup->picking());
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace pt
