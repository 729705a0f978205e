#include "game/studio/studio_screen.hpp"

#include "engine/core/canvas_layer.hpp"
#include "engine/core/log.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/studio/chat_record.hpp"
#include "game/studio/slots_popup.hpp"
#include "game/studio/speech_bubble.hpp"
#include "tests/game/shell/screen_fixture.hpp"
#include "tests/support/files.hpp"

#include <cmath>
#include <fstream>
#include <numbers>

namespace pt {
namespace {

void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The window's frame as a test hands it out: a plain picture of a fixed size.
class FakeFrames : public FrameReader {
public:
    void read_next_frame(Callback done) override {
        if (look) look();
        done(frame);
    }
    Image frame = Image::blank(8, 6);
    std::function<void()> look;  // what the test checks at the moment of the read
};

class StudioTest : public testing::ScreenFixture {
protected:
    StudioScreen* open() {
        ScreenContext ctx(&services(), nullptr, &services().loader());
        auto root = StudioScreen::build(ctx);
        StudioScreen* s =
            show(std::unique_ptr<StudioScreen>(static_cast<StudioScreen*>(root.release())));
        for (int i = 0; i < 30 && !s->is_set_up(); ++i) step_frames(1);
        EXPECT_TRUE(s->is_set_up());
        return s;
    }
    // Closes the screen as leaving it does: the autosave, then the screen goes.
    void close(StudioScreen* s) {
        s->_save_studio_state();
        s->queue_free();
        step_frames(1);
    }
    void press_bar(StudioScreen* s, int i) {
        PendingResult<bool> done = s->_on_slot_pressed(i);
        for (int k = 0; k < 10 && !done.ready(); ++k) step_frames(1);
        ASSERT_TRUE(done.ready());
    }
    std::string state_text() { return testing::read_text(user_file(StudioScreen::STATE_FILE)); }
    Json state() { return Json::parse(state_text()); }
    Control* popup(const char* name) { return node<Control>(name); }
    std::string toast() {
        auto* l = node<Label>("SaveToast");
        return l && l->visible() ? l->text() : "";
    }
    static double degrees(const Node2D* n) {
        return double(n->rotation()) * 180 / std::numbers::pi;
    }
};

TEST_F(StudioTest, BarPressesPlaceSelectAndRemove) {
    StudioScreen* s = open();
    EXPECT_TRUE(s->spawned.empty());
    press_bar(s, 0);
    CharacterRig* one = s->figure_of(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name(), "StudioChar_1");
    EXPECT_EQ(s->selected_slot, 1);
    EXPECT_TRUE(popup("CharPopup")->visible());
    press_bar(s, 1);
    EXPECT_EQ(s->selected_slot, 2);
    // A placed slot that is not selected is selected; the selected one leaves.
    press_bar(s, 0);
    EXPECT_EQ(s->selected_slot, 1);
    EXPECT_TRUE(s->is_on_stage(1));
    press_bar(s, 0);
    EXPECT_FALSE(s->is_on_stage(1));
    EXPECT_EQ(s->selected_slot, -1);
    EXPECT_FALSE(popup("CharPopup")->visible());
    // Its entry went to the memory, and it is not among the characters on the stage.
    const Json saved = state();
    EXPECT_TRUE(saved["slot_memory"].contains("1"));
    ASSERT_EQ(saved["chars"].size(), 1u);
    EXPECT_EQ(saved["chars"][0]["slot"], 2);
    EXPECT_EQ(s->figure_of(2)->position(), (Vector2{800, 640}));
}

TEST_F(StudioTest, NewcomersFillTheRowThenTakeVacatedPlaces) {
    StudioScreen* s = open();
    for (int i = 0; i < 5; ++i) press_bar(s, i);
    EXPECT_EQ(s->figure_of(4)->position(), (Vector2{1440, 640}));
    EXPECT_EQ(s->figure_of(5)->position(), (Vector2{480, 640}));
    // A leaves, then C leaves: the next newcomer takes C's place, the one after A's.
    s->figure_of(1)->set_position({300, 700});
    s->figure_of(1)->set_scale({-2, 2});
    s->figure_of(3)->set_position({1000, 800});
    s->_despawn(1);
    s->_despawn(3);
    press_bar(s, 5);
    EXPECT_EQ(s->figure_of(6)->position(), (Vector2{1000, 800}));
    press_bar(s, 6);
    EXPECT_EQ(s->figure_of(7)->position(), (Vector2{300, 700}));
    EXPECT_EQ(s->figure_of(7)->scale(), (Vector2{-2, 2}));
    // A comes back from its own memory, not from a vacated place.
    press_bar(s, 0);
    EXPECT_EQ(s->figure_of(1)->position(), (Vector2{300, 700}));
    // Two presses within the spinner's frame make one figure.
    s->_on_slot_pressed(1 + 0 * 0);  // slot 2 is on stage: selects
    s->_despawn(2);
    PendingResult<bool> a = s->_on_slot_pressed(1);
    PendingResult<bool> b = s->_on_slot_pressed(1);
    step_frames(3);
    ASSERT_TRUE(a.ready() && b.ready());
    int twos = 0;
    for (const auto& child : node<Node>("Characters")->children())
        if (child->name() == "StudioChar_2" && !child->is_queued_for_deletion()) ++twos;
    EXPECT_EQ(twos, 1);
}

TEST_F(StudioTest, AutosaveRoundTripAndWhatComesBackWhenTheSlotChanged) {
    StudioScreen* s = open();
    press_bar(s, 0);
    press_bar(s, 2);
    CharacterRig* one = s->figure_of(1);
    one->set_position({700, 720});
    one->set_scale({-1.5f, 1.5f});
    one->set_rotation(float(30 * std::numbers::pi / 180));
    one->set_key("locked", true);
    StudioPose::apply_pose(one, Json::parse(R"({"Arm Left_1": {"rot": 40.0}})"));
    const Json pose = StudioPose::capture_pose(one);
    ASSERT_FALSE(pose.empty());
    const Json chat = Json::parse(R"({"name_on": false, "text": "Hello"})");
    const Json anim =
        Json::parse(R"({"frames": [{}, {"Arm Left_1": {"rot": 10.0}}], "speeds": [0.5]})");
    one->set_key("chat", JsonValue{chat});
    one->set_key("anim_pose", JsonValue{anim});
    close(s);

    s = open();
    one = s->figure_of(1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(s->figure_of(3), nullptr);
    EXPECT_EQ(one->position(), (Vector2{700, 720}));
    EXPECT_EQ(one->scale(), (Vector2{-1.5f, 1.5f}));
    EXPECT_NEAR(degrees(one), 30, 1e-3);
    EXPECT_TRUE(one->key_or<bool>("locked", false));
    EXPECT_EQ(StudioPose::capture_pose(one), pose);
    ASSERT_NE(one->key_as<JsonValue>("chat"), nullptr);
    // The bubble drawn from it completed the record with the default looks.
    EXPECT_EQ(ChatRecord::read(one->key_as<JsonValue>("chat")->value, ChatRecord::Kind::Chat),
              ChatRecord::read(chat, ChatRecord::Kind::Chat));
    EXPECT_EQ(get_string(one->key_as<JsonValue>("chat")->value, "text"), "Hello");
    ASSERT_NE(s->chat_bubble_of(one), nullptr);
    ASSERT_NE(one->key_as<JsonValue>("anim_pose"), nullptr);
    EXPECT_EQ(one->key_as<JsonValue>("anim_pose")->value, anim);
    close(s);

    // The player edits slot 1 elsewhere: place, lock and bubble stay, pose and animation go.
    Json record = services().game().peek_slot(1);
    ASSERT_TRUE(services().game().save_slot_data(1, record));
    s = open();
    one = s->figure_of(1);
    EXPECT_EQ(one->position(), (Vector2{700, 720}));
    EXPECT_TRUE(one->key_or<bool>("locked", false));
    EXPECT_NE(one->key_as<JsonValue>("chat"), nullptr);
    EXPECT_EQ(one->key_as<JsonValue>("anim_pose"), nullptr);
    EXPECT_NE(StudioPose::capture_pose(one), pose);
}

TEST_F(StudioTest, OnlyTheTriggersWrite) {
    StudioScreen* s = open();
    press_bar(s, 0);
    press_bar(s, 1);
    EXPECT_FALSE(Files::exists(user_file(StudioScreen::STATE_FILE)));  // placing writes nothing
    press_bar(s, 1);  // slot 2 selected: leaves, which writes
    const std::string written = state_text();
    ASSERT_FALSE(written.empty());
    // A drag, a scale press and a swap leave the file as it was.
    const Vector2 at = s->figure_of(1)->position() + Vector2{0, -100};
    drag(at, at + Vector2{200, 50});
    step_frames(1);
    EXPECT_NE(s->figure_of(1)->position(), (Vector2{480, 640}));
    s->_select(1);
    s->active_rig = s->figure_of(1);
    s->_on_scale(0.1);
    auto* slots = node<SlotsPopup>("SlotsPopup");
    slots->open();
    slots->_toggle_select_mode();
    slots->model().tap(1);
    slots->model().tap(20);
    EXPECT_EQ(slots->_do_swap().size(), 1u);
    step_frames(2);
    EXPECT_EQ(state_text(), written);
    // The swapped figure shows the new record, upright, at scale 1, unlocked.
    CharacterRig* one = s->figure_of(1);
    EXPECT_EQ(one->scale(), (Vector2{1, 1}));
    EXPECT_EQ(one->rotation(), 0.0f);
    EXPECT_FALSE(one->key_or<bool>("locked", true));
    EXPECT_EQ(StudioScreen::_rig_rev(one), services().game().peek_slot(1)["rev"].get<int>());
}

TEST_F(StudioTest, AWriteFaultKeepsTheOldFileAndSays) {
    StudioScreen* s = open();
    press_bar(s, 0);
    ASSERT_TRUE(s->_save_studio_state());
    const std::string before = state_text();
    s->figure_of(1)->set_position({900, 900});
    LogCapture log;
    {
        ScopedWriteFault fault(0);
        EXPECT_FALSE(s->_save_studio_state());
    }
    EXPECT_EQ(state_text(), before);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_TRUE(log.warnings()[0].starts_with("Could not save the studio scene (error "));
    EXPECT_EQ(toast(), "Couldn't save the scene - storage may be full");
    EXPECT_TRUE(s->figure_of(1));  // the stage is untouched
}

TEST_F(StudioTest, BadAutosavesGiveAnEmptyStageAndAreKept) {
    std::string deep(10000, '[');
    deep += std::string(10000, ']');
    std::string big = R"({"chars": [], "pad": ")" + std::string(17u << 20, 'x') + "\"}";
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},    {"truncated", R"({"chars": [{"slot": 1, "x")"},
        {"a list", "[]"}, {"deep", deep},
        {"too big", big}, {"overflowing", R"({"chars": [{"slot": 1, "x": 1e999}]})"}};
    for (const auto& [what, text] : bad) {
        write_text(user_file(StudioScreen::STATE_FILE), text);
        StudioScreen* s = open();
        EXPECT_TRUE(s->spawned.empty()) << what;
        EXPECT_TRUE(s->_save_studio_state()) << what;
        EXPECT_EQ(testing::read_text(user_file("studio_state.json.bad")), text) << what;
        s->queue_free();
        step_frames(1);
        std::filesystem::remove(user_file("studio_state.json.bad"));
    }
    // Wrong types and values out of range are skipped one by one.
    write_text(user_file(StudioScreen::STATE_FILE), R"({
        "chars": [5, {"slot": "2"}, {"slot": 0}, {"slot": 1001}, {"slot": 2.5},
                  {"slot": 3, "x": "far", "y": 700, "sx": "x"}, {"slot": 3, "x": 5}],
        "slot_memory": {"abc": {"x": 1}, "0": {"x": 1}, "4": {"x": 1234}, "5": 7},
        "props": "none", "text": [1]})");
    StudioScreen* s = open();
    ASSERT_EQ(s->spawned.size(), 1u);
    EXPECT_EQ(s->figure_of(3)->position(), (Vector2{480, 700}));
    EXPECT_EQ(s->slot_memory.size(), 2u);  // 4 and the restored 3
    EXPECT_EQ(s->slot_memory.count(4), 1u);
    EXPECT_FALSE(Files::exists(user_file("studio_state.json.bad")));
}

TEST_F(StudioTest, ClearingAndLoadingAScene) {
    StudioScreen* s = open();
    press_bar(s, 0);
    s->figure_of(1)->set_key("chat", JsonValue{Json::parse(R"({"text": "old"})")});
    press_bar(s, 0);  // leaves; its memory holds the bubble
    press_bar(s, 1);
    ASSERT_EQ(s->selected_slot, 2);
    s->clear_scene();
    EXPECT_EQ(s->selected_slot, -1);
    EXPECT_FALSE(s->active_rig);
    EXPECT_FALSE(popup("CharPopup")->visible());
    step_frames(1);
    // A scene that names slot 1 without a bubble shows none, memory or not.
    PendingResult<bool> done =
        s->load_saved_scene(Json::parse(R"({"chars": [{"slot": 1, "x": 600, "y": 650}]})"));
    step_frames(3);
    ASSERT_TRUE(done.ready());
    ASSERT_TRUE(s->figure_of(1));
    EXPECT_EQ(s->figure_of(1)->key_as<JsonValue>("chat"), nullptr);
    EXPECT_EQ(state()["chars"][0]["slot"], 1);  // the loaded scene was written
}

TEST_F(StudioTest, DraggingRestacksOnlyWhenTheOrderChanges) {
    StudioScreen* s = open();
    press_bar(s, 0);
    press_bar(s, 1);
    CharacterRig* one = s->figure_of(1);
    CharacterRig* two = s->figure_of(2);
    const Vector2 grip = one->position() + Vector2{0, -100};
    int before = s->restack_count();
    // Up and aside stays behind the second: no restack.
    press(grip);
    for (int i = 1; i <= 4; ++i) move(grip + Vector2{-20.0f * float(i), -10.0f * float(i)});
    EXPECT_FALSE(node<Control>("StudioUI")->visible());
    release(grip);
    EXPECT_TRUE(node<Control>("StudioUI")->visible());
    EXPECT_EQ(s->restack_count(), before);
    // Down past the second: one restack, and it is drawn in front from then on.
    const Vector2 from = one->position() + Vector2{0, -100};
    before = s->restack_count();
    drag(from, from + Vector2{300, 500}, 6);
    EXPECT_EQ(s->restack_count(), before + 1);
    EXPECT_GT(one->z_band_base, two->z_band_base);
    // It stops 40 inside the visible stage.
    EXPECT_EQ(one->position().y, 1080 - 40);
    // A locked character is picked but not moved.
    one->set_key("locked", true);
    const Vector2 held = one->position();
    drag(held + Vector2{0, -100}, held + Vector2{-300, -300});
    EXPECT_EQ(one->position(), held);
    EXPECT_EQ(s->selected_slot, 1);
}

TEST_F(StudioTest, CharacterPopupValuesAndExclusivity) {
    StudioScreen* s = open();
    press_bar(s, 0);
    CharacterRig* one = s->figure_of(1);
    one->set_scale({2.95f, 2.95f});
    s->_on_scale(0.1);
    EXPECT_EQ(one->scale(), (Vector2{3, 3}));
    // The prop popup has boxes of the same names.
    auto* scale_edit = dynamic_cast<LineEdit*>(popup("CharPopup")->find_child("ScaleValueEdit"));
    auto* angle_edit = dynamic_cast<LineEdit*>(popup("CharPopup")->find_child("AngleValueEdit"));
    ASSERT_TRUE(scale_edit && angle_edit);
    EXPECT_EQ(scale_edit->text(), "3.0");
    s->_on_flip();
    scale_edit->text_submitted.emit("-0.1");
    EXPECT_EQ(one->scale(), (Vector2{-0.2f, 0.2f}));
    for (const char* junk : {"nan", "inf", "1e999", "big"}) {
        scale_edit->text_submitted.emit(junk);
        EXPECT_EQ(scale_edit->text(), "0.2") << junk;
    }
    one->set_rotation(float(355 * std::numbers::pi / 180));
    s->_on_rotate(5);
    EXPECT_EQ(angle_edit->text(), "0");
    angle_edit->text_submitted.emit("725");
    EXPECT_EQ(angle_edit->text(), "5");
    EXPECT_NEAR(degrees(one), 725, 1e-3);

    // The slot manager hides the popup and gives it back; one hidden directly stays hidden.
    Control* char_popup = popup("CharPopup");
    s->_open_slots_popup();
    EXPECT_FALSE(char_popup->visible());
    node<SlotsPopup>("SlotsPopup")->close();
    EXPECT_TRUE(char_popup->visible());
    char_popup->set_shown(false);
    s->_open_slots_popup();
    node<SlotsPopup>("SlotsPopup")->close();
    EXPECT_FALSE(char_popup->visible());

    // Near the right edge the popup opens on the character's left.
    one->set_position({1750, 600});
    one->set_scale({1, 1});
    s->_open_char_popup(one);
    EXPECT_LT(char_popup->offset(2), 1750);
}

TEST_F(StudioTest, ExportNamesFoldersAndNotices) {
    FakeFrames frames;
    FrameReader::install(&tree, &frames);
    testing::TempDir pictures;
    fake.folders.pictures_folder = pictures.path();
    StudioScreen* s = open();
    s->local_time = [] {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mday = 1;
        t.tm_hour = 9;
        t.tm_min = 7;
        t.tm_sec = 5;
        return t;
    };
    auto* layer = node<CanvasLayer>("CanvasLayer");
    ASSERT_NE(layer, nullptr);
    int reads = 0;
    frames.look = [&] {
        ++reads;
        EXPECT_FALSE(layer->visible()) << "the interface is in the picture";
    };
    const auto save = [&] {
        PendingResult<bool> done = s->_on_save_scene();
        for (int i = 0; i < 5 && !done.ready(); ++i) step_frames(1);
        return done.ready() && done.value();
    };
    EXPECT_TRUE(save());
    const std::filesystem::path dir = pictures.path() / "PipaTavi";
    EXPECT_TRUE(Files::exists(dir / "PipaTavi_2026-01-01_09-07-05.png"));
    EXPECT_EQ(toast(), "Saved to\n" + dir.string());
    EXPECT_TRUE(layer->visible());
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(save());
    EXPECT_TRUE(Files::exists(dir / "PipaTavi_2026-01-01_09-07-05_2.png"));
    {
        ScopedWriteFault fault(0);
        EXPECT_FALSE(save());
    }
    EXPECT_EQ(toast(), "Couldn't save the image");
    // The second notice runs its full 3.13 s.
    step(1.0);
    s->_toast("second");
    step(3.0);
    EXPECT_EQ(toast(), "second");
    step(0.2);
    EXPECT_EQ(toast(), "");
    FrameReader::uninstall(&tree, &frames);
    EXPECT_FALSE(save());
    EXPECT_EQ(toast(), "Couldn't capture the scene");
}

TEST_F(StudioTest, ViewModeTapOnlyLeaves) {
    StudioScreen* s = open();
    press_bar(s, 0);
    press_bar(s, 0);  // selected: leaves
    press_bar(s, 1);
    s->_select(-1);
    s->_on_view();
    step(0.1);
    // A tap on the character during the fade leaves view mode and picks nothing.
    tap(s->figure_of(2)->position() + Vector2{0, -100});
    EXPECT_FALSE(s->_viewing);
    EXPECT_EQ(s->selected_slot, -1);
    step(0.5);
    auto* ui = node<Control>("StudioUI");
    EXPECT_TRUE(ui->visible());
    EXPECT_FLOAT_EQ(ui->modulate().a, 1.0f);
}

TEST_F(StudioTest, CloseAndPauseNoticesWriteTheAutosave) {
    StudioScreen* s = open();
    press_bar(s, 0);
    fake.notices.raise_pause();
    ASSERT_TRUE(Files::exists(user_file(StudioScreen::STATE_FILE)));
    EXPECT_EQ(state()["chars"].size(), 1u);
    s->figure_of(1)->set_position({1000, 700});
    fake.notices.raise_close_request();
    EXPECT_EQ(state()["chars"][0]["x"], 1000.0);
}

}  // namespace
}  // namespace pt
