// The stage's bubbles, caption, poses, outfits and emotes, driven through the studio screen.
#include "game/studio/studio_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/collections_screens.hpp"
#include "game/collections/pose_adjust.hpp"
#include "game/collections/wardrobe_owner_popup.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/studio_pose.hpp"
#include "game/shell/profanity.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/studio/chat_record.hpp"
#include "game/studio/speech_bubble.hpp"
#include "tests/game/shell/screen_fixture.hpp"
#include "tests/support/files.hpp"

#include <cmath>

namespace pt {
namespace {

// Drives a whole StudioScreen through its own handlers, frame by frame. The helpers open and leave
// the screen, place characters and find nodes by name; the pointers they return belong to the tree
// and last as long as their nodes.
class StudioTextsTest : public testing::ScreenFixture {
protected:
    // The word lists are shared by the whole program, so they are put back after each test, even
    // one that stopped early.
    void TearDown() override { Profanity::use_packaged_lists(); }
    StudioScreen* open() {
        ScreenContext ctx(&services(), nullptr, &services().loader());
        auto root = StudioScreen::build(ctx);
        // build returns the base type, so ownership is released and taken up again as a
        // StudioScreen before show takes it over.
        StudioScreen* s =
            show(std::unique_ptr<StudioScreen>(static_cast<StudioScreen*>(root.release())));
        // Setting up spreads over several frames. The limit of 30 turns a screen that never
        // finishes into a failed expectation instead of an endless loop.
        for (int i = 0; i < 30 && !s->is_set_up(); ++i) step_frames(1);
        EXPECT_TRUE(s->is_set_up());
        return s;
    }
    // Saves first, then frees the screen and runs a frame so that the queued removal happens. The
    // pointer must not be used afterwards.
    void close(StudioScreen* s) {
        s->_save_studio_state();
        s->queue_free();
        step_frames(1);
    }
    // i is the card's position from zero, while figures are found by slot id, so the first card
    // gives slot 1. Placing may take some frames; the result can be null if no figure appeared.
    CharacterRig* place(StudioScreen* s, int i) {
        PendingResult<bool> done = s->_on_slot_pressed(i);
        for (int k = 0; k < 10 && !done.ready(); ++k) step_frames(1);
        return s->figure_of(s->_slot_id(i));
    }
    // "Popup/child/..." from the first node of that name anywhere.
    template <class T = Control>
    T* at(std::string_view path) const {
        // Without a slash the whole path is the name to search for. A node that is absent or of
        // another type gives null, so callers can check one pointer for both.
        const std::size_t cut = path.find('/');
        Node* first = tree.root()->find_child(path.substr(0, cut));
        if (!first || cut == std::string_view::npos) return dynamic_cast<T*>(first);
        return dynamic_cast<T*>(first->get_node(path.substr(cut + 1)));
    }
    Control* popup(const char* path) { return at(path); }
    // Emits the signal directly instead of sending a pointer event, so the button's place on the
    // screen plays no part.
    void press_button(std::string_view path) {
        auto* b = at<BaseButton>(path);
        ASSERT_NE(b, nullptr) << path;
        b->pressed.emit();
    }
    Label* label(const char* path) { return at<Label>(path); }
    TextEdit* chat_edit() { return at<TextEdit>("ChatPopup/Preview/PreviewEdit"); }
    // Reads the record kept on the figure itself. A null Json means the figure has no chat stored,
    // which differs from an empty text.
    static Json chat_of(const Node* n) {
        const auto* v = n->key_as<JsonValue>("chat");
        return v ? v->value : Json();
    }
    std::string slot_text(int slot) {
        return testing::read_text(user_file(GameManager::slot_file_name(slot)));
    }
};

// ---- the bubble node ------------------------------------------------------------------------

TEST_F(StudioTextsTest, BubbleFollowsItsNodeAndDrawsItsLook) {
    auto* rig = add<Node2D>("Rig");
    rig->set_position({500, 900});
    auto* bubble = tree.root()->add(SpeechBubble::create_chat("B"));
    step_frames(1);
    bubble->setup(rig);
    const Vector2 anchor = bubble->anchor();
    // The anchor is a point inside the bubble, so its place on the stage is the bubble's position
    // plus the anchor times the scale.
    const auto anchor_on_stage = [&] { return bubble->position() + anchor * bubble->scale().x; };
    rig->set_scale({1, -1.5f});
    step_frames(1);
    // The height is 470 per unit of vertical scale, taken without its sign: 470 * 1.5 = 705 above
    // the figure's position.
    EXPECT_NEAR(anchor_on_stage().y, 900 - 705, 1e-3);
    rig->set_scale({1, 0.02f});
    bubble->pos_offset = {0, -10};
    step_frames(1);
    // At a scale of 0.02 the height would be 9.4, but the scale counts as at least 0.05, giving
    // 23.5. The own offset of -10 is added after that, unscaled.
    EXPECT_NEAR(anchor_on_stage().y, 900 - 23.5 - 10, 1e-3);
    // The followed node's turn and flip do not move it.
    rig->set_rotation(1.0f);
    rig->set_scale({-1, 0.02f});
    step_frames(1);
    EXPECT_NEAR(anchor_on_stage().x, 500, 1e-3);

    bubble->set_colours({{"c2", Color{1, 1, 1, 1}}, {"text", Color{0, 0, 1, 1}}});
    bubble->set_box_opacity(0.5f);
    // The second colour layer is drawn at six tenths of the box opacity, 0.5 * 0.6 = 0.3, while
    // the first takes it in full. The text stays opaque.
    EXPECT_NEAR(at<Picture>("B/Box/C2")->self_modulate().a, 0.3f, 1e-5);
    EXPECT_NEAR(at<Picture>("B/Box/C1")->self_modulate().a, 0.5f, 1e-5);
    EXPECT_EQ(bubble->message()->text_colour->a, 1.0f);
    EXPECT_EQ(bubble->line_count_for(""), 1);
    // Four wrapped lines show three.
    bubble->set_text("one\ntwo\nthree\nfour");
    EXPECT_EQ(bubble->message()->max_lines, 3);
    // Measuring ignores the limit of three shown lines. It has to, because cutting a text depends
    // on knowing that it would need a fourth.
    EXPECT_EQ(bubble->line_count_for("one\ntwo\nthree\nfour"), 4);
    EXPECT_LE(bubble->message()->line_count(), 3);
    // An empty bubble hides unless told to stay.
    bubble->set_text("  ");
    EXPECT_FALSE(bubble->visible());
    bubble->always_show = true;
    bubble->set_text("");
    EXPECT_TRUE(bubble->visible());

    // The hit rectangle ignores the turn.
    bubble->set_rotation(0.7f);
    bubble->set_scale({0.5f, 0.5f});
    // The rectangle is the position and the box size times the scale; a turned bubble is thus hit
    // as if it stood upright.
    const RectF r = bubble->world_rect();
    EXPECT_EQ(r.position, bubble->position());
    EXPECT_EQ(r.size, bubble->box_size() * 0.5f);

    auto preview = SpeechBubble::create_chat("P");
    // A preview bubble never shows a name, even when one is set and switched on as below.
    preview->preview_mode = true;
    auto* p = tree.root()->add(std::move(preview));
    step_frames(1);
    p->set_name_text("Pippa", true);
    EXPECT_FALSE(at<Label>("P/Name")->visible());
    EXPECT_FALSE(p->name_on());
}

// ---- the chat popup -------------------------------------------------------------------------

TEST_F(StudioTextsTest, TypedTextGoesIntoTheBubbleCensoredAndCut) {
    // A small list of one word keeps the test independent of the packaged words.
    Profanity::use_lists({{"badword"}, {}});
    StudioScreen* s = open();
    CharacterRig* one = place(s, 0);
    ASSERT_NE(one, nullptr);
    s->_open_chat_popup();
    EXPECT_TRUE(popup("ChatPopup")->visible());
    SpeechBubble* bubble = s->chat_bubble_of(one);
    ASSERT_NE(bubble, nullptr);
    // Opening the popup already creates the bubble and shows it before anything is typed, so there
    // is something to see while choosing its looks.
    EXPECT_TRUE(bubble->visible());
    EXPECT_EQ(bubble->name(), "ChatBubble_1");
    EXPECT_EQ(label("ChatPopup/StyleLabel")->text(), "Bubble 1/3");
    EXPECT_EQ(label("ChatPopup/NameLabel")->text(), "Normal 1/3");
    EXPECT_EQ(label("ChatPopup/FontLabel")->text(), "Default 1/12");

    s->_on_preview_tap();
    TextEdit* edit = chat_edit();
    ASSERT_TRUE(edit->visible());
    edit->insert_text("a badword here");
    // The seven letters become seven stars, and the stored record gets the censored text too, so
    // the typed word is not kept.
    EXPECT_EQ(bubble->text(), "a ******* here");
    EXPECT_EQ(get_string(chat_of(one), "text"), "a ******* here");
    // A long paste keeps the longest beginning that fits in three lines.
    const std::string paste(5000, 'w');
    // The field is emptied first so the paste alone decides the cut.
    edit->set_text("");
    edit->insert_text(std::string(paste));
    const std::string kept = get_string(chat_of(one), "text");
    EXPECT_LT(kept.size(), paste.size());
    EXPECT_GT(kept.size(), 0u);
    // The cut text is written back into the field, so field, record and bubble agree.
    EXPECT_EQ(edit->text(), kept);
    auto* preview = at<SpeechBubble>("ChatPopup/Preview/PreviewBubble");
    EXPECT_LE(preview->line_count_for(kept), 3);
    // One more letter would need a fourth line, which proves the kept part is the longest and not
    // merely one that fits.
    EXPECT_GT(preview->line_count_for(kept + "w"), 3);

    // The bubble follows its character.
    edit->set_text("");
    edit->insert_text("Hi");
    const Vector2 before = bubble->position();
    one->set_position(one->position() + Vector2{100, 0});
    step_frames(1);
    EXPECT_NEAR(bubble->position().x, before.x + 100, 1e-3);
}

TEST_F(StudioTextsTest, ChatLooksAdjustAndClear) {
    StudioScreen* s = open();
    CharacterRig* one = place(s, 0);
    s->_open_chat_popup();
    // One step back from the first font wraps to the twelfth.
    s->_on_chat_font_cycle(-1);
    EXPECT_EQ(label("ChatPopup/FontLabel")->text(), "Caveat 12/12");
    s->_on_chat_style_cycle(1);
    s->_on_chat_name_cycle(1);
    EXPECT_EQ(label("ChatPopup/StyleLabel")->text(), "Think 2/3");
    EXPECT_EQ(label("ChatPopup/NameLabel")->text(), "Bold 2/3");
    // The bold text style is drawn as an outline of 4 round the message; the first style has none.
    EXPECT_EQ(s->chat_bubble_of(one)->message()->outline, 4);

    s->_open_chat_adjust();
    press_button("ChatPopup/ChatAdjust/MoveUpLeft");
    // The buttons use the same steps as the record: 77 * 5 = 385, with no wrap at 360.
    for (int i = 0; i < 77; ++i) press_button("ChatPopup/ChatAdjust/RotR");
    EXPECT_EQ(label("ChatPopup/ChatAdjust/RotVal")->text(), "385");
    for (int i = 0; i < 10; ++i) press_button("ChatPopup/ChatAdjust/ScaleDown");
    EXPECT_EQ(label("ChatPopup/ChatAdjust/ScaleVal")->text(), "0.3");
    // The bubble is drawn at 0.7 of the record's scale, so the lowest setting of 0.3 gives 0.21.
    EXPECT_NEAR(s->chat_bubble_of(one)->scale().x, 0.21f, 1e-5);
    EXPECT_EQ(s->chat_bubble_of(one)->pos_offset, (Vector2{-12, -12}));

    s->_on_chat_colour_changed({1, 0, 0, 0.5f}, "c1");
    // The half-transparent red is stored with its alpha pair, 80, under the key the picker was
    // opened for.
    EXPECT_EQ(chat_of(one)["cols"]["c1"], "#ff000080");
    s->_on_chat_name_toggle(true);
    EXPECT_TRUE(at<Label>("ChatBubble_1/Name")->visible());

    // Clearing removes the bubble at the end of the frame, and the record and the popup's controls
    // go back to the defaults with it.
    s->_on_chat_clear();
    step_frames(1);
    EXPECT_EQ(s->chat_bubble_of(one), nullptr);
    const Json fresh = s->_chat_data(one);
    EXPECT_EQ(fresh, ChatRecord::defaults(ChatRecord::Kind::Chat));
    EXPECT_EQ(label("ChatPopup/FontLabel")->text(), "Default 1/12");
    EXPECT_FALSE(at<BaseButton>("ChatPopup/NameToggle")->is_pressed());
}

TEST_F(StudioTextsTest, RestoredChatsOnlyWhenTheyShowSomething) {
    StudioScreen* s = open();
    CharacterRig* one = place(s, 0);
    CharacterRig* two = place(s, 1);
    // Takes the figure's real entry and changes its chat, so the other parts of the restore stay
    // valid.
    Json entry = s->_slot_entry(1, one);
    // Neither text nor name would be visible, so no bubble is made.
    entry["chat"] = Json{{"text", ""}, {"name_on", false}};
    s->_apply_slot_entry(one, entry);
    EXPECT_EQ(s->chat_bubble_of(one), nullptr);
    Json big = s->_slot_entry(2, two);
    // The old name_mode 2 turns the name on. The other fields are of the wrong type or far out of
    // range and must fall back without stopping the restore.
    big["chat"] = Json::parse(R"({"text": "", "name_mode": 2, "font": 1e30, "text_style": "abc",
                                  "adjust": [1], "cols": "red"})");
    // About a million letters; restoring has to cut them to three lines just as typing does.
    big["chat"]["text"] = std::string(1 << 20, 'a');
    s->_apply_slot_entry(two, big);
    SpeechBubble* b = s->chat_bubble_of(two);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->name_on());
    EXPECT_EQ(b->message()->outline, 0);
    // The malformed placement gives the default scale of 1, drawn at 0.7.
    EXPECT_EQ(b->scale(), (Vector2{0.7f, 0.7f}));
    EXPECT_LE(b->message()->line_count(), 3);
}

// ---- the caption ----------------------------------------------------------------------------

TEST_F(StudioTextsTest, CaptionOpensCentredDragsAndClears) {
    StudioScreen* s = open();
    s->_open_text_popup();
    auto* box = dynamic_cast<SpeechBubble*>(s->_text_node.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "TextBox");
    EXPECT_EQ(box->scale(), (Vector2{0.7f, 0.7f}));
    const RectF r = box->world_rect();
    // The stage is 1920 by 1080, and the middle of the scaled box, not its corner, sits at its
    // centre.
    EXPECT_NEAR(r.position.x + r.size.x / 2, 960, 1e-3);
    EXPECT_NEAR(r.position.y + r.size.y / 2, 540, 1e-3);
    EXPECT_EQ(label("TextPopup/StyleLabel")->text(), "Opacity 1/5");
    EXPECT_EQ(label("TextPopup/NameLabel")->text(), "Normal 1/3");
    EXPECT_EQ(label("TextPopup/FontLabel")->text(), "Default 1/12");
    // Four steps lead from the first to the last of five opacities, where the box is invisible but
    // the text is not.
    for (int i = 0; i < 4; ++i) s->_on_text_opacity_cycle(1);
    EXPECT_EQ(at<Picture>("TextBox/Box/C1")->self_modulate().a, 0.0f);
    EXPECT_EQ(box->message()->text_colour->a, 1.0f);

    // Dragged by the pointer: the placement follows and the adjust panel shows it.
    s->_open_text_adjust();
    // This local hides the at<>() helper for the rest of the test, so nodes below are reached
    // through label, popup and press_button.
    const Vector2 at = r.position + r.size * 0.5f;
    press(at);
    // The drag comes in two moves, 15 and then 30 from the start. The shift must end at the total
    // of 30, not at the sum of 45.
    move(at + Vector2{15, -5});
    move(at + Vector2{30, -10});
    release(at + Vector2{30, -10});
    EXPECT_EQ(ChatRecord::placement(s->_text_state).shift, (Vector2{30, -10}));
    // Set directly in the state, which the button handlers read at each press; ten steps then stop
    // at the limit of 3.
    s->_text_state["adjust"]["scale"] = 2.5;
    for (int i = 0; i < 10; ++i) press_button("TextPopup/TextAdjust/ScaleUp");
    EXPECT_EQ(label("TextPopup/TextAdjust/ScaleVal")->text(), "3.0");

    // With Drag down a press on the caption goes to the character below.
    CharacterRig* one = place(s, 0);
    // Puts the caption back in the centre, so the tap there would hit it if it still took the
    // pointer.
    press_button("TextPopup/TextAdjust/Reset");
    one->set_position({960, 900});
    s->_on_text_drag_toggle(true);
    // Clears the selection that placing left behind; otherwise the check below would pass without
    // the tap doing anything.
    s->selected_slot = -1;
    popup("CharPopup")->set_shown(false);
    tap(ScreenFit::BASE * 0.5f);
    EXPECT_EQ(s->selected_slot, 1);
    s->_on_text_drag_toggle(false);

    s->_on_text_font_cycle(1);
    s->_on_text_clear();
    step_frames(1);
    EXPECT_FALSE(s->_text_node);
    // Clearing removes the caption but keeps its looks for this visit, hence font 1 is still set.
    EXPECT_EQ(get_int(s->_text_state, "font", 0), 1);
    close(s);
    // Not stored once cleared: the next visit starts from the defaults.
    s = open();
    s->_open_text_popup();
    EXPECT_EQ(label("TextPopup/FontLabel")->text(), "Default 1/12");
}

// ---- poses and the loop ---------------------------------------------------------------------

TEST_F(StudioTextsTest, LoopTimingOnTheFixedClock) {
    StudioScreen* s = open();
    CharacterRig* one = place(s, 0);
    ASSERT_NE(one, nullptr);
    Node2D* head = dynamic_cast<Node2D*>(one->find_child("Head_1"));
    ASSERT_NE(head, nullptr);
    const Json a = Json{{"Head_1", {{"pos_x", 0.0}}}};
    const Json b = Json{{"Head_1", {{"pos_x", 60.0}}}};
    // Pose a is the resting place from which the head's movement is measured, so the values below
    // run from 0 to 60.
    StudioPose::apply_pose(one, a);
    step_frames(1);
    const float x0 = head->position().x;
    // The frames each displayed x was reached in; the first step runs as the loop starts.
    const auto run = [&](const Json& speeds, int frames) {
        std::vector<float> xs{head->position().x - x0};
        one->set_key("anim_pose", JsonValue{Json{{"frames", {a, b}}, {"speeds", speeds}}});
        s->_replay_rig_anim(one);
        xs[0] = head->position().x - x0;
        for (int i = 0; i < frames; ++i) {
            step_frames(1);
            xs.push_back(head->position().x - x0);
        }
        return xs;
    };
    // The first index at or after from where the head is at v, or -1 if it does not get there.
    const auto first = [](const std::vector<float>& xs, float v, std::size_t from) {
        for (std::size_t i = from; i < xs.size(); ++i)
            if (std::abs(xs[i] - v) < 1e-3) return int(i);
        return -1;
    };
    std::vector<float> xs = run(Json::array({0.5, 2.0}), 200);
    const int there = first(xs, 60, 0);
    EXPECT_EQ(there, 30);  // 31 displayed frames, the first one included
    // The way back takes 120 steps but begins by showing its own starting pose for one frame,
    // hence 121. The search starts two frames later, past the point where the head rests at 60.
    EXPECT_EQ(first(xs, 0, std::size_t(there + 2)) - there, 121);
    s->_stop_rig_anim(one);
    // A stopped loop ends at its next step, so frames must pass before it is no longer counted.
    step_frames(2);
    EXPECT_EQ(s->running_loops(), 0);

    xs = run(Json::array({0.5}), 100);
    EXPECT_EQ(first(xs, 60, 0), 30);
    // The second speed is not given and counts as one second: 60 steps and the starting frame make
    // 61.
    EXPECT_EQ(first(xs, 0, 32) - 30, 61);
    s->_stop_rig_anim(one);
    xs = run(Json::array({0, -1}), 6);
    // Zero and negative times take one step each: 0 and 60 for the way out, then 60 and 0 for the
    // way back, at indexes 0 to 3.
    EXPECT_EQ(first(xs, 60, 0), 1);
    EXPECT_EQ(first(xs, 0, 3), 3);

    // A newer start supersedes the old loop at its next step: one loop moves the figure.
    s->_replay_rig_anim(one);
    step_frames(2);
    EXPECT_EQ(s->running_loops(), 1);
    // Freeing the character mid-loop ends it cleanly.
    s->_despawn(1);
    step_frames(3);
    EXPECT_EQ(s->running_loops(), 0);
}

TEST_F(StudioTextsTest, PosePicksEditorAndCache) {
    StudioScreen* s = open();
    CharacterRig* one = place(s, 0);
    // Two empty frames are enough to make a loop, which the static pick below has to stop.
    one->set_key("anim_pose", JsonValue{Json{{"frames", {Json::object(), Json::object()}}}});
    s->_replay_rig_anim(one);
    s->_open_pose_popup();
    EXPECT_TRUE(popup("PosePopup")->visible());
    EXPECT_EQ(s->_pose_items.size(), 34u);
    EXPECT_EQ(label("PosePopup/PageLabel")->text(), "PAGE\n1/5");
    s->_on_pose_page(-1);
    // Pages stop at the ends: one step back stays on 0, and six forward from there end on 4, the
    // last of five.
    EXPECT_EQ(s->_pose_page, 0);
    for (int i = 0; i < 6; ++i) s->_on_pose_page(1);
    EXPECT_EQ(s->_pose_page, 4);
    s->_on_pose_filter_picked(5);
    EXPECT_EQ(s->_pose_items.size(), 13u);
    s->_on_pose_filter_picked(9);
    // An index of 9 still leaves the filter on Other.
    EXPECT_EQ(s->_pose_filter, "Other");
    s->_on_pose_filter_picked(0);

    // A static pick stops the loop and stores no animation.
    s->_on_pose_slot(1);
    step_frames(2);
    EXPECT_EQ(s->running_loops(), 0);
    EXPECT_FALSE(one->has_key("anim_pose"));
    EXPECT_FALSE(s->_slot_entry(1, one).contains("anim"));
    EXPECT_EQ(s->_selected_pose["name"], "Pose 02");
    EXPECT_TRUE(at<Control>("PosePopup/PoseSlot_1/Highlight")->visible());

    // Low memory, or another character, empties the card pictures.
    s->_pose_thumb_cache["x"] = Texture::create(Image::blank(2, 2));
    services().platform().notices.raise_low_memory();
    EXPECT_TRUE(s->_pose_thumb_cache.empty());
    s->_pose_thumb_cache["x"] = Texture::create(Image::blank(2, 2));
    CharacterRig* two = place(s, 1);
    s->_select(2);
    s->_open_pose_popup();
    EXPECT_TRUE(s->_pose_thumb_cache.count("x") == 0);
    // The pictures show the character they were made with, so the cache remembers its figure and
    // starts anew for another.
    EXPECT_TRUE(s->_pose_thumb_rig.is(two));

    // The editor starts on the selected character from the picked pose; leaving it with three
    // frames stops its playback, loops them and writes the autosave.
    auto* editor = at<PoseAdjust>("PosePopup/PoseAdjust");
    ASSERT_NE(editor, nullptr);
    // Any earlier autosave is removed, so finding the file later proves that leaving the editor
    // wrote it.
    std::filesystem::remove(user_file(StudioScreen::STATE_FILE));
    s->_on_pose_adjust();
    EXPECT_TRUE(editor->target_rig.is(two));
    EXPECT_TRUE(editor->visible());
    EXPECT_FALSE(at<Control>("PosePopup/PoseSlot_0")->visible());
    // A static pick opens as one frame, under the name of the pose. Two more frames make the three
    // that are looked for in the saved file.
    EXPECT_EQ(editor->model.count(), 1);
    EXPECT_EQ(at<LineEdit>("PosePopup/PoseAdjust/SavePopup/NameInput")->text(), "Pose 02");
    editor->_add_frame();
    editor->_add_frame();
    ASSERT_EQ(editor->model.count(), 3);
    editor->_play();
    EXPECT_TRUE(editor->_playing);
    at<BaseButton>("PosePopup/PoseAdjust/Back")->pressed.emit();
    EXPECT_FALSE(editor->_playing);
    EXPECT_FALSE(editor->visible());
    step_frames(1);
    EXPECT_EQ(s->running_loops(), 1);
    ASSERT_TRUE(std::filesystem::exists(user_file(StudioScreen::STATE_FILE)));
    const Json saved = Json::parse(testing::read_text(user_file(StudioScreen::STATE_FILE)));
    bool looped = false;
    // The saved characters are searched by slot number, not by position in the list.
    for (const Json& c : saved["chars"])
        if (c["slot"] == 2) looped = c.contains("anim") && c["anim"]["frames"].size() == 3;
    EXPECT_TRUE(looped);
    EXPECT_TRUE(at<Control>("PosePopup/PoseSlot_0")->visible());
}

// ---- outfits and emotes ---------------------------------------------------------------------

TEST_F(StudioTextsTest, OutfitsAndEmotesChangeOnlyTheStage) {
    register_collections_screens(services().screens());  // the owner picker
    GameManager& game = services().game();
    StudioScreen* s = open();
    CharacterRig* one = place(s, 0);
    // The slot file as it was before any change. The last check compares against it.
    const std::string before = slot_text(1);
    ASSERT_FALSE(before.empty());
    const Json* data = StudioPose::pose_data_of(one);
    // The outfit is made of the character's own front hair, so its pieces are sure to exist.
    Json hair = Json::array();
    for (const Json& item : get_array(*data, "items"))
        if (get_string(item, "base_type") == "Front Hair") hair.push_back(item);
    ASSERT_FALSE(hair.empty());
    for (int i = 0; i < 7; ++i)
        game.wardrobe_outfits.push_back({{"id", "wd_1_" + std::to_string(i)},
                                         {"name", "Look " + std::to_string(i)},
                                         {"part_types", {"Hair"}},
                                         {"items", hair}});
    // This eighth outfit has no name and comes second on page two, after six on the first; its
    // card must show the plain word "Outfit".
    game.wardrobe_outfits.push_back(
        {{"id", "wd_2_1"}, {"part_types", {"Limbs"}}, {"items", Json::array()}});
    // A loop is running throughout, because changing clothes or face must not end it.
    one->set_key("anim_pose", JsonValue{Json{{"frames", {Json::object(), Json::object()}}}});
    s->_replay_rig_anim(one);

    s->_open_wardrobe_popup();
    EXPECT_TRUE(popup("WardrobePopup")->visible());
    EXPECT_EQ(label("WardrobePopup/WPageLabel")->text(), "PAGE\n1/2");
    s->_on_wardrobe_page(1);
    s->_on_wardrobe_page(1);
    // The second press has no further page to go to and stays on 1.
    EXPECT_EQ(s->_wardrobe_page, 1);
    EXPECT_EQ(label("WardrobePopup/WardrobeSlot_1/Name")->text(), "Outfit");
    s->_set_wardrobe_filter("Hair");
    EXPECT_EQ(s->_wardrobe_filtered().size(), 7u);
    s->_on_wardrobe_slot(0);
    step_frames(2);
    EXPECT_EQ(s->running_loops(), 1);

    // A pruned outfit: the first tap only tells, the second dresses.
    Json gone = hair;
    gone[0]["prefix"] = "user:custom_assets/ca_1_1/asset";
    game.wardrobe_outfits[0]["items"] = gone;
    // A copy, not a pointer, so that the comparison would notice a change made by the tap.
    const Json record_before = *StudioPose::pose_data_of(one);
    s->_on_wardrobe_slot(0);
    EXPECT_EQ(*StudioPose::pose_data_of(one), record_before);
    // The pieces whose art cannot be found are taken out of the stored outfit as well.
    EXPECT_TRUE(game.wardrobe_outfits[0]["items"].empty());

    // The owner button lists the shared wardrobe and every occupied slot; a pick reports the
    // slot, keeps the filter and goes back to page 1.
    s->_on_wardrobe_page(1);
    ASSERT_EQ(s->_wardrobe_page, 1);
    at<BaseButton>("WardrobePopup/PersonalBtn")->pressed.emit();
    auto* owners = at<WardrobeOwnerPopup>("WardrobePopup/WardrobeOwnerPopup");
    ASSERT_NE(owners, nullptr);
    EXPECT_TRUE(owners->visible());
    const std::vector<int> occupied = game.occupied_slot_ids();
    ASSERT_FALSE(occupied.empty());
    // The expected list begins with 0, the shared wardrobe, followed by the occupied slots in the
    // game's order.
    std::vector<int> listed{0};
    listed.insert(listed.end(), occupied.begin(), occupied.end());
    EXPECT_EQ(owners->entries(), listed);
    // A card reports the slot id itself, with 0 for shared.
    owners->_on_card(occupied[0]);
    EXPECT_FALSE(owners->visible());
    EXPECT_EQ(game.wardrobe_owner, occupied[0]);
    EXPECT_EQ(label("WardrobePopup/PersonalBtn/NameLabel")->text(), game.wardrobe_owner_name());
    EXPECT_NE(game.wardrobe_owner_name(), "SHARED");
    EXPECT_EQ(s->_wardrobe_filter, "Hair");
    EXPECT_EQ(s->_wardrobe_page, 0);
    EXPECT_TRUE(s->_wardrobe_filtered().empty()) << "the outfits are the shared wardrobe's";
    s->_open_wardrobe_owner_picker();
    owners->_on_card(0);
    EXPECT_EQ(game.wardrobe_owner, 0);
    EXPECT_EQ(label("WardrobePopup/PersonalBtn/NameLabel")->text(), "SHARED");
    EXPECT_EQ(s->_wardrobe_filtered().size(), 7u);

    // An emote on the working record.
    s->_open_emote_popup();
    EXPECT_TRUE(popup("WardrobePopup/EmotePopup")->visible());
    EXPECT_EQ(label("WardrobePopup/EmotePopup/EmotePageLabel")->text(), "PAGE\n1/3");
    const std::vector<Json> eyes = s->_emote_entries();
    ASSERT_EQ(eyes.size(), 35u);
    // Entry 5 is a pair, so the key is built from its left picture.
    s->_on_emote_pick(eyes[5]);
    EXPECT_EQ(s->_emote_selected_key(), "both:" + get_string(eyes[5], "left"));
    // The replaced pieces are kept on the figure, so "none" can restore them.
    EXPECT_TRUE(one->has_key("emote_prev"));
    step_frames(2);
    EXPECT_EQ(s->running_loops(), 1);
    s->_on_emote_page(-1);
    // One step back from the first of three pages wraps to the last.
    EXPECT_EQ(s->_emote_page, 2);
    s->_close_wardrobe_popup();
    EXPECT_FALSE(popup("WardrobePopup/EmotePopup")->visible());

    // Nothing of it reached the slot file.
    step(1.0);
    EXPECT_EQ(slot_text(1), before);
}

}  // namespace
}  // namespace pt
