// The editing screen's undo and redo, body and skin panel, randomiser, profile and character
// codes, and linked groups, over the game's services with stand-in cards.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/fake_clipboard.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/containers.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/picture.hpp"
#include "game/character/character_code.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/record_rules.hpp"
#include "game/customiser/body_skin.hpp"
#include "game/customiser/customiser_parts.hpp"
#include "game/customiser/customiser_tables.hpp"
#include "game/customiser/link_groups.hpp"
#include "game/figure/character_icon.hpp"
#include "game/figure/character_rig.hpp"
#include "game/shell/profanity.hpp"
#include "tests/game/customiser/menu_ui_fixture.hpp"

namespace pt {
namespace {

using testing::FakeCard;

// The colour editor as the body panel sees it: opened on a record, it reports picks.
class FakeColourMenu : public Control, public AssetColourEditor, public ColourEditorFeed {
    PT_NODE_COPY(FakeColourMenu)
public:
    // The name is the one at the end of the path "UI/ColourMenu", the node that open_with_editor
    // takes out and replaces with this one.
    FakeColourMenu() : Control("ColourMenu") {}
    // Keeps a pointer to the caller's asset, not a copy, so a later pick writes into the object
    // the panel handed over. The first entry of the layer list becomes the current layer, and an
    // empty list falls back to "c1".
    void open_for_asset(GachaAsset& asset, const std::string& id) override {
        target = &asset;
        box = id;
        layer = asset.layers.empty() ? "c1" : asset.layers.front();
    }
    Signal<GachaAsset&>& colour_updates() override { return updated; }
    const std::string& current_layer() const override { return layer; }
    // Writes the colour before emitting, so that a listener reads the new value from the asset it
    // is given. It needs an earlier open_for_asset, since target is dereferenced unchecked; the
    // tests assert it is non-null before the first pick.
    void pick(const std::string& hex) {
        target->set_layer_colour(layer, hex);
        updated.emit(*target);
    }
    // Borrowed, and null until a button opens the editor. It is public so that a test can point it
    // back at an earlier asset and send an update for that one.
    GachaAsset* target = nullptr;
    std::string box, layer;
    Signal<GachaAsset&> updated;
};

class MenuUIEditing : public testing::MenuUITest {
protected:
    // Opens the screen as open does, but swaps the colour editor for the fake through the
    // callback. Only tests that pick colours or press the body panel's buttons need it; the others
    // call open directly.
    MenuUI* open_with_editor(const Json& r = Json(), const std::string& pending = "") {
        return open(r, pending, [this](Node& screen) {
            // In place of the screen's own colour editor.
            if (Node* real = screen.get_node("UI/ColourMenu")) real->queue_free();
            // The screen's tree takes ownership of the fake; colours only borrows it.
            colours = screen.get_node("UI")->add(std::make_unique<FakeColourMenu>());
        });
    }
    // Emits the button's signal directly, with no pointer event and no look at whether the button
    // is visible. The assertion returns from this helper only, so after a wrong path the test is
    // marked failed but carries on.
    void press(const std::string& path) {
        auto* b = dynamic_cast<BaseButton*>(menu->get_node(path));
        ASSERT_NE(b, nullptr) << path;
        b->pressed.emit();
    }
    std::string text(const std::string& path) {
        auto* l = dynamic_cast<Label*>(menu->get_node(path));
        return l ? l->text() : "<none>";
    }
    // The profile panel is a sibling of the menu node, not a child, hence the "../" here and in
    // the paths given to press and text.
    Node* profile(const std::string& name) { return menu->get_node("../ProfileMenuUI/" + name); }
    LineEdit* line(const std::string& name) { return dynamic_cast<LineEdit*>(profile(name)); }
    // Finds the notice by name under the UI layer. An empty result stands for no notice, which is
    // how a test checks that nothing was reported.
    std::string toast() {
        auto* t = dynamic_cast<Label*>(menu->ui_layer()->find_child("NoticeToast"));
        return t ? t->text() : "";
    }
    // Gives one string per card in the form id@sub-category#index, in the menu's own order.
    // Comparing two such lists therefore catches a lost card, a changed order and a changed
    // selection at once.
    std::vector<std::string> card_ids() {
        std::vector<std::string> out;
        for (auto* c : menu->cards())
            out.push_back(c->card_unique_id() + "@" + c->card_sub_category() + "#" +
                          std::to_string(c->card_current_index()));
        return out;
    }
    // One undoable edit, as a card step makes it.
    void step_card(const std::string& uid) {
        FakeCard* c = card(uid);
        ASSERT_NE(c, nullptr) << uid;
        // Wraps at the end of the list: with three entries, index 2 goes to (2 + 1) % 3 = 0. The
        // lower bound of 1 avoids a modulo by zero on an empty list. A card with a single entry
        // selects index 0 again.
        c->card_select_index((c->index + 1) % int(std::max<std::size_t>(c->s.items.size(), 1)));
    }
    // The export call takes no record, so the given one stands in as the active record for the
    // length of the call. The copy in kept puts the original back, and the test's own state is the
    // same afterwards.
    std::string code_of(const Json& r) {
        Json kept = record();
        record() = r;
        std::string code = services().game().export_character_code();
        record() = kept;
        return code;
    }
    std::vector<std::string> recents() {
        std::vector<std::string> out;
        if (auto* grid = menu->recent_imports_grid())
            for (const auto& c : grid->children()) {
                // Entries of an earlier fill may still be children while they wait to be deleted;
                // counting them would show old and new entries together.
                if (c->is_queued_for_deletion()) continue;
                auto* l = dynamic_cast<Label*>(c->find_child("NameLabel"));
                out.push_back(l ? l->text() : "?");
            }
        return out;
    }

    FakeColourMenu* colours = nullptr;
};

// --- undo and redo ----------------------------------------------------------------------------

TEST_F(MenuUIEditing, UndoAndRedoGiveBackTheRecordAndTheCards) {
    open();
    menu->_open_main_tab("Top");
    // A deep copy, so the edits below don't reach it.
    const Json start = record();
    const auto start_cards = card_ids();
    step_card("Shirt_1");
    step_frames(1);
    const Json after = record();
    const auto after_cards = card_ids();
    ASSERT_NE(after, start);
    // Two presses within the rebuild's two frames act once.
    menu->_on_undo_pressed();
    menu->_on_undo_pressed();
    step_frames(1);
    // One frame on, the rebuild is still running, so this press is dropped like the second one.
    menu->_on_undo_pressed();
    step_frames(3);
    // Three presses, one entry: each undo that ran would have pushed its own record for redo.
    EXPECT_EQ(menu->history.redo_stack.size(), 1u);
    Json back = record();
    // The counter is left out of the comparison because it keeps rising through undo and redo;
    // everything else has to match exactly.
    back.erase("rev");
    Json want = start;
    want.erase("rev");
    EXPECT_EQ(back, want);
    EXPECT_EQ(card_ids(), start_cards);
    menu->_on_redo_pressed();
    step_frames(3);
    Json again = record();
    again.erase("rev");
    want = after;
    want.erase("rev");
    EXPECT_EQ(again, want);
    EXPECT_EQ(card_ids(), after_cards);
    // The slot counter never goes back, whatever the snapshot held.
    EXPECT_GT(get_int(record(), "rev", 0), get_int(after, "rev", 0));
    // Entries share nothing with the active record.
    record()["items"][0]["c1"] = "123456ff";
    for (const Json& e : menu->history.history_stack)
        EXPECT_NE(e["items"][0].value("c1", ""), "123456ff");
    // An undo and a new edit end redo.
    menu->_on_undo_pressed();
    step_frames(3);
    step_card("Shirt_1");
    menu->_on_redo_pressed();
    step_frames(3);
    EXPECT_TRUE(menu->history.redo_stack.empty());
}

// The card step takes the only snapshot here. The five panel changes after it add none, so a
// single undo has to carry the record back past all of them.
TEST_F(MenuUIEditing, ChangesWithoutASnapshotGoWithTheLastOne) {
    open_with_editor();
    menu->_open_main_tab("Body");
    step_card("Head_1");
    const double height = BodySkin::height(record());
    const std::size_t taken = menu->history.history_stack.size();
    press("SkinMenuUI/box1/heightmore");
    press("SkinMenuUI/box2/tintmore");
    press("SkinMenuUI/box4/bodypresetnext");
    press("SkinMenuUI/IconHairNext");
    auto* chest = dynamic_cast<BaseButton*>(menu->get_node("SkinMenuUI/chesttoggle"));
    // Changes the toggle's state instead of emitting pressed, because the panel follows the
    // pressed state and not the click.
    chest->set_pressed(!chest->is_pressed());
    step_frames(2);
    EXPECT_EQ(menu->history.history_stack.size(), taken);
    EXPECT_EQ(BodySkin::height(record()), height + 0.05);
    menu->_on_undo_pressed();
    step_frames(3);
    EXPECT_EQ(BodySkin::height(record()), height);
    // The record holds a double and the node a float, so the expected value is narrowed the same
    // way before the exact comparison.
    EXPECT_EQ(menu->figure()->scale().x, float(height));
    EXPECT_EQ(text("SkinMenuUI/box1/HeightValue"), BodySkin::percent(height));
    // The index counts from 0, so this is the preset the label calls 1/3. It has to return with
    // the record, or the next press would step from the wrong preset.
    EXPECT_EQ(menu->current_body_preset, 0);
}

TEST_F(MenuUIEditing, UndoAfterADeleteBringsEverythingBack) {
    Json r = services().game().generate_default_character();
    r["items"].push_back(item("Jacket_1", "Jacket"));
    r["items"].push_back(item("Jacket_2", "Jacket"));
    r["linked_groups"] = Json::array({Json::array({"Jacket_1", "Jacket_2"})});
    // Two strings in inner braces make a JSON key and value, so this is the object {"Jacket_1":
    // "Shirt_1"}, not a nested list.
    r["clips"] = {{"Jacket_1", "Shirt_1"}};
    open(r);
    step_frames(2);
    Json jacket = *find_item(record(), "Jacket_1");
    // Recoloured after the screen has opened, so that an undo giving back the opening record, and
    // not the one just before the delete, fails at the colour check.
    jacket["c1"] = "ff00ffff";
    services().game().update_item_in_data(jacket);
    const Json before = record();
    card("Jacket_1")->card_confirm_delete();
    step_frames(3);
    ASSERT_EQ(find_item(record(), "Jacket_1"), nullptr);
    menu->_on_undo_pressed();
    step_frames(3);
    ASSERT_NE(find_item(record(), "Jacket_1"), nullptr);
    EXPECT_EQ((*find_item(record(), "Jacket_1"))["c1"], "ff00ffff");
    EXPECT_EQ(record()["linked_groups"], before["linked_groups"]);
    EXPECT_EQ(record()["clips"], before["clips"]);
    EXPECT_NE(card("Jacket_1"), nullptr);
    // The surviving member has its group colour again too: the rebuild works out link colours from
    // the restored groups, and this was the first group.
    EXPECT_EQ(card("Jacket_2")->link_colour, LinkGroups::colour_at(0));
}

TEST_F(MenuUIEditing, ARebuildAskedForDuringOneRunsNext) {
    open();
    Json a = record(), b = record();
    a["profile_name"] = "First";
    b["profile_name"] = "Second";
    int finished = 0;
    menu->rebuild_finished.connect(menu, [&] { ++finished; });
    menu->rebuild_from_data(a);
    menu->rebuild_from_data(b);
    // The first request has already replaced the record when the call returns; only the second one
    // waits.
    EXPECT_EQ(get_string(record(), "profile_name"), "First");
    step_frames(6);
    EXPECT_EQ(get_string(record(), "profile_name"), "Second");
    // The signal marks the end of the whole run, not of each request: two rebuilds, one signal.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(menu->_rebuilding());
    EXPECT_EQ(line("NameInput")->text(), "Second");
}

// --- body and skin panel ----------------------------------------------------------------------

TEST_F(MenuUIEditing, HeightTintAndTheirLabels) {
    open_with_editor();
    // 125% is the upper end, so pressing "more" has to leave the label where it is.
    record()["height_scale"] = 1.25;
    press("SkinMenuUI/box1/heightmore");
    EXPECT_EQ(text("SkinMenuUI/box1/HeightValue"), "125%");
    record()["height_scale"] = 1.0;
    // Six steps of 0.05 down from 1.0 would come to 0.70; the height stops at 0.75 instead, which
    // is also why the exact comparison below holds.
    for (int i = 0; i < 6; ++i) press("SkinMenuUI/box1/heightless");
    EXPECT_EQ(record()["height_scale"], 0.75);
    EXPECT_EQ(text("SkinMenuUI/box1/HeightValue"), "75%");
    EXPECT_EQ(file_record()["height_scale"], 0.75);  // saved at once

    // A first tint colour shows at 10 %; a later one keeps the strength.
    press("SkinMenuUI/tintcolour");
    ASSERT_NE(colours->target, nullptr);
    EXPECT_EQ(colours->box, "SKIN");
    colours->pick("ff0000ff");
    EXPECT_EQ(text("SkinMenuUI/box2/TintValue"), "10%");
    // Two steps of 10 points take the strength from 10% to 30%. The second pick below must leave
    // it there and not start again at 10%.
    for (int i = 0; i < 2; ++i) press("SkinMenuUI/box2/tintmore");
    press("SkinMenuUI/tintcolour");
    colours->pick("ff0000ff");
    EXPECT_EQ(text("SkinMenuUI/box2/TintValue"), "30%");
    auto* fig = menu->figure();
    // An alpha other than 1 shows that the tint touches only the colour channels and keeps a fade
    // that is already set.
    fig->set_modulate({1, 1, 1, 0.4f});
    menu->_apply_skin_visuals();
    // Red at 30% over white: green and blue go from 1 to 1 - 0.3 × (1 - 0) = 0.7, while red is 1
    // in both colours and stays.
    EXPECT_NEAR(fig->modulate().g, 0.7f, 1e-5);
    EXPECT_NEAR(fig->modulate().b, 0.7f, 1e-5);
    EXPECT_EQ(fig->modulate().r, 1.0f);
    EXPECT_EQ(fig->modulate().a, 0.4f);
    // An older record's updates are ignored.
    GachaAsset* old = colours->target;
    press("SkinMenuUI/box5/skinc1");
    colours->target = old;
    colours->pick("00ff00ff");
    // The record keeps the tint as six digits, without the alpha pair that the editor sends.
    EXPECT_EQ(record()["tint_colour"], "ff0000");
}

TEST_F(MenuUIEditing, BodyPresetsShadowAndIconDesign) {
    Json r = services().game().generate_default_character();
    // This is none of the three designs the panel steps through. It reads as the first one, so the
    // next press at the end of the test moves on to hair2.
    r["icon_hair"] = "hair9";
    // With the key missing, the label must still read 1/6.
    r.erase("shadow_index");
    open_with_editor(r);
    EXPECT_EQ(text("SkinMenuUI/box4/LblBodyPreset"), "BODY PRESET 1/3");
    // Remembered because a preset changes the limb art without counting as the player equipping a
    // piece; the count must be the same afterwards.
    const int equips = card("Arm Left_1")->equips;
    press("SkinMenuUI/box4/bodypresetnext");
    press("SkinMenuUI/box4/bodypresetnext");
    EXPECT_EQ(text("SkinMenuUI/box4/LblBodyPreset"), "BODY PRESET 3/3");
    // The limb cards follow the preset's art without an equip event.
    FakeCard* arm = card("Arm Left_1");
    const std::string arm_prefix = item_prefix(*find_item(record(), "Arm Left_1"));
    // Stops the test on a negative index, which the cast to std::size_t below would turn into a
    // huge one.
    ASSERT_GE(arm->index, 0);
    EXPECT_EQ(arm->s.items[std::size_t(arm->index)].file_prefix, arm_prefix);
    EXPECT_GT(arm->icon_refreshes, 0);
    EXPECT_EQ(arm->equips, equips);
    press("SkinMenuUI/box4/bodypresetnext");
    EXPECT_EQ(text("SkinMenuUI/box4/LblBodyPreset"), "BODY PRESET 1/3");
    // The record decides: a record at preset 2 (from an undo, an import) reads 3/3.
    Json at_two = record();
    // Works on the copy, so the active record and its label change only through the rebuild. The 2
    // counts from 0 and is shown as 3/3.
    services().game().apply_body_preset(2, at_two);
    menu->rebuild_from_data(at_two);
    step_frames(3);
    EXPECT_EQ(text("SkinMenuUI/box4/LblBodyPreset"), "BODY PRESET 3/3");

    // The foot shadow is switched off.
    const Json before = record();
    press("SkinMenuUI/box3/shadownext");
    press("SkinMenuUI/box3/shadowbac");
    EXPECT_EQ(record(), before);
    EXPECT_EQ(text("SkinMenuUI/box3/LblShadow"), "SHADOW 1/6");

    EXPECT_EQ(text("SkinMenuUI/LblIcon"), "ICON DESIGN 1/3");
    press("SkinMenuUI/IconHairNext");
    EXPECT_EQ(record()["icon_hair"], "hair2");
    EXPECT_EQ(text("SkinMenuUI/LblIcon"), "ICON DESIGN 2/3");
}

TEST_F(MenuUIEditing, ASkinFillReachesEverySkinPart) {
    open_with_editor();
    Json shirt = *find_item(record(), "Shirt_1");
    // Gives the shirt the very colour that is about to become the skin's, so that the modesty rule
    // has a clash to resolve.
    shirt["c1"] = "d9a58cff";
    services().game().update_item_in_data(shirt);
    press("SkinMenuUI/box5/skinc1");
    ASSERT_NE(colours->target, nullptr);
    EXPECT_EQ(colours->target->layers, std::vector<std::string>{"c1"});
    colours->pick("d9a58cff");
    int parts = 0;
    for (const Json& it : record_items(record()))
        if (BodySkin::is_skin_part(item_base_type(it))) {
            ++parts;
            EXPECT_EQ(it["c1"], "d9a58cff") << item_base_type(it);
        }
    // The fixed count keeps the loop above from passing on a record where few or no skin parts
    // were found.
    EXPECT_EQ(parts, 14);
    EXPECT_EQ(record()["skin_c1"], "d9a58cff");
    // The modesty rule moved the shirt off the new skin colour.
    EXPECT_NE((*find_item(record(), "Shirt_1"))["c1"], "d9a58cff");
    // The cards have to be told of colours that changed behind them: the head's by the fill, and
    // the shirt's by the modesty rule.
    EXPECT_GT(card("Head_1")->syncs, 0);
    EXPECT_GT(card("Shirt_1")->syncs, 0);
    // The line goes to the line of every skin part.
    press("SkinMenuUI/box5/skinlineart");
    EXPECT_EQ(colours->layer, "lineart");
    colours->pick("102030ff");
    // The line colour has two keys: c_line on every item, and skin_lineart on the record itself,
    // checked below in the saved file.
    EXPECT_EQ((*find_item(record(), "Torso_1"))["c_line"], "102030ff");
    EXPECT_EQ(file_record()["skin_lineart"], "102030ff");
}

TEST_F(MenuUIEditing, TheChestToggleEquipsEveryCardOnce) {
    open_with_editor();
    std::map<std::string, int> before;
    // The counts are keyed by card id, since opening the screen may already have equipped cards;
    // only the difference matters.
    for (auto* c : menu->cards()) before[c->card_unique_id()] = dynamic_cast<FakeCard*>(c)->equips;
    auto* chest = dynamic_cast<BaseButton*>(menu->get_node("SkinMenuUI/chesttoggle"));
    const bool was = chest->is_pressed();
    EXPECT_EQ(was, get_bool(record(), "is_chest_active"));
    chest->set_pressed(!was);
    EXPECT_EQ(get_bool(record(), "is_chest_active"), !was);
    // Exactly one more, so both a card that was left out and a card that was equipped twice fail.
    for (auto* c : menu->cards())
        EXPECT_EQ(dynamic_cast<FakeCard*>(c)->equips, before[c->card_unique_id()] + 1);
}

// --- randomiser -------------------------------------------------------------------------------

TEST_F(MenuUIEditing, RandomisingChangesEveryCardAndUndoesInOneStep) {
    // Fixed seeds make a failing run repeatable, and the seed is printed with the checks that
    // depend on it.
    for (std::uint64_t seed : {3ull, 17ull, 2024ull}) {
        SeededRandom seeded(seed);
        // Declared inside the loop, so it ends with each pass, before the seeded source it refers
        // to.
        ScopedRandomSource scope(seeded);
        Json r = services().game().generate_default_character();
        r["items"].push_back(item("Jacket_1", "Jacket"));
        // A group is there beforehand so that the randomiser has something to dissolve and the
        // undo something to bring back.
        r["linked_groups"] = Json::array({Json::array({"Shirt_1", "Jacket_1"})});
        open(r);
        step_frames(2);
        // One card with a single entry.
        card("Jacket_1")->s.items.resize(1);
        const Json before = record();
        std::map<std::string, int> index;
        for (auto* c : menu->cards()) index[c->card_unique_id()] = c->card_current_index();
        const std::string jacket_c1 = get_string(*find_item(record(), "Jacket_1"), "c1");

        // The first button only asks; nothing is randomised until the Yes button is pressed.
        press("SkinMenuUI/randomize");
        EXPECT_TRUE(visible("SkinMenuUI/RandomiseConfirm"));
        press("SkinMenuUI/RandomiseConfirm/PopupBG/RandomYes");
        EXPECT_FALSE(visible("SkinMenuUI/RandomiseConfirm"));
        step_frames(2);
        EXPECT_TRUE(record()["linked_groups"].empty()) << seed;
        for (auto* c : menu->cards()) {
            auto* f = dynamic_cast<FakeCard*>(c);
            EXPECT_EQ(f->link_colour, Color::white()) << f->s.unique_id;
            if (f->s.items.size() > 1) {
                // Not merely a random index but a different one: the current choice is ruled out
                // for every card that has another to offer.
                EXPECT_NE(f->index, index[f->s.unique_id]) << f->s.unique_id << " " << seed;
            }
        }
        // The one-entry card keeps its piece and takes the new colours.
        EXPECT_NE(get_string(*find_item(record(), "Jacket_1"), "c1"), jacket_c1) << seed;
        // The hue stays in a narrow band whatever the seed, so a random skin still looks like
        // skin. The head's fill below shows that the parts receive that same colour.
        const Hsv skin = rgb_to_hsv(*parse_colour(get_string(record(), "skin_c1")));
        EXPECT_GE(skin.h, 0.015f);
        EXPECT_LE(skin.h, 0.105f);
        EXPECT_EQ(get_string(*find_item(record(), "Head_1"), "c1"),
                  get_string(record(), "skin_c1"));

        // A single undo must bring back the pieces, the colours and the group together, so the
        // whole run may take only one snapshot.
        menu->_on_undo_pressed();
        step_frames(3);
        Json back = record(), want = before;
        back.erase("rev");
        want.erase("rev");
        EXPECT_EQ(back, want) << seed;
    }
}

// --- profile --------------------------------------------------------------------------------

TEST_F(MenuUIEditing, ProfileFieldsBirthdayAndTheWordFilter) {
    // A list with one known word makes the filter's result predictable. The lists are shared by
    // the whole program, so the packaged ones have to be put back before the test ends.
    Profanity::use_lists({{"darn"}, {}});
    open(Json(), "Profile");
    EXPECT_EQ(line("BirthdayInput")->get_key("teo_title") != nullptr, true);
    auto* birthday = line("BirthdayInput");
    for (const char* name : {"BirthdayInput", "LikesInput", "NameInput"}) line(name)->set_text("");
    // Typed one character at a time, as a player would. The letters are dropped, the slashes come
    // by themselves, and the seventh digit is refused: 1, 2, 0, 5, 9, 9 give 12/05/99 and the last
    // 3 is lost.
    for (char c : std::string("1a2b05993")) birthday->insert_text(std::string(1, c));
    EXPECT_EQ(birthday->text(), "12/05/99");
    EXPECT_EQ(record()["profile_birthday"], "12/05/99");

    auto* likes = line("LikesInput");
    likes->insert_text("cats darn");
    // Between "ca" and "ts". The mask has one star per letter, so the text keeps its length and
    // the caret stays at 3, right after the typed x, although the field was rewritten.
    likes->set_caret(2);
    likes->insert_text("x");  // "caxts darn" with the caret after the x
    EXPECT_EQ(likes->text(), "caxts ****");
    EXPECT_EQ(likes->caret(), 3u);
    EXPECT_EQ(record()["profile_likes"], "caxts ****");
    line("NameInput")->insert_text("darn");
    // The name field isn't masked: the same word goes into the record as typed.
    EXPECT_EQ(record()["profile_name"], "darn");
    Profanity::use_packaged_lists();

    // A rebuild fills the fields from the record.
    Json other = record();
    other["profile_likes"] = "tea";
    menu->rebuild_from_data(other);
    step_frames(3);
    EXPECT_EQ(likes->text(), "tea");
}

TEST_F(MenuUIEditing, ExportShowsThenCopiesTheCurrentCode) {
    open(Json(), "Profile");
    auto* face = dynamic_cast<Picture*>(profile("Export"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->texture, menu->export_face);
    press("../ProfileMenuUI/ExportButton");
    const std::string code = line("ExportCodeDisplay")->text();
    EXPECT_TRUE(code.starts_with("PT2."));
    EXPECT_EQ(face->texture, menu->copy_face);
    // The first press only shows the code and arms the button; the clipboard is left alone until
    // the second one.
    EXPECT_TRUE(fake.clipboard.contents.empty());
    press("../ProfileMenuUI/ExportButton");
    EXPECT_EQ(fake.clipboard.contents, code);
    // A card step takes a snapshot and re-arms the button.
    step_card("Shirt_1");
    EXPECT_EQ(face->texture, menu->export_face);
    press("../ProfileMenuUI/ExportButton");
    const std::string second = line("ExportCodeDisplay")->text();
    EXPECT_NE(second, code);
    // A height change takes none: the armed press copies the new code, shown too.
    menu->_change_height(0.05);
    press("../ProfileMenuUI/ExportButton");
    EXPECT_NE(fake.clipboard.contents, second);
    EXPECT_EQ(fake.clipboard.contents, services().game().export_character_code());
    EXPECT_EQ(line("ExportCodeDisplay")->text(), fake.clipboard.contents);
}

TEST_F(MenuUIEditing, AnImportReplacesTheCharacterAndTopsTheRecents) {
    open(Json(), "Profile");
    Json other = services().game().generate_default_character();
    other["profile_name"] = "Moss";
    other["height_scale"] = 1.2;
    other["items"].push_back(item("Jacket_1", "Jacket"));
    const std::string code = code_of(other);
    // Taken before the card step because a snapshot holds the state before its edit; this is what
    // the undo at the end returns to.
    const Json before_import = record();  // the last snapshot before the import holds this
    step_card("Shirt_1");
    // Blanks and line breaks around a pasted code must not spoil it.
    line("ImportCodeInput")->set_text("  " + code + "\n");
    press("../ProfileMenuUI/ImportButton");
    step_frames(3);
    EXPECT_EQ(get_string(record(), "profile_name"), "Moss");
    EXPECT_NE(card("Jacket_1"), nullptr);
    EXPECT_EQ(line("NameInput")->text(), "Moss");
    // The field is emptied only when the import succeeds; a refused code stays in it, as the tests
    // for bad codes and failed writes show.
    EXPECT_EQ(line("ImportCodeInput")->text(), "");
    EXPECT_EQ(menu->figure()->scale().x, 1.2f);
    EXPECT_EQ(recents(), std::vector<std::string>{"Moss"});
    // The profile panel stays in front: the grid's pager and add button stay away.
    for (const char* path : {"Addbutton", "GridPrevPage", "GridPageLabel"})
        EXPECT_FALSE(visible(path)) << path;
    EXPECT_TRUE(dynamic_cast<Control*>(profile("NameInput"))->is_visible_in_tree());
    // Without a name the entry reads "Unnamed"; a repeated code moves up, once.
    Json nameless = services().game().generate_default_character();
    nameless.erase("profile_name");
    menu->_do_import(code_of(nameless));
    step_frames(3);
    EXPECT_EQ(recents(), (std::vector<std::string>{"Unnamed", "Moss"}));
    // The code is already in the list, so its entry moves to the top and no second "Moss" appears.
    menu->_import_recent(code);
    step_frames(3);
    EXPECT_EQ(recents(), (std::vector<std::string>{"Moss", "Unnamed"}));

    // The history is untouched: undo goes to the last snapshot before the imports.
    menu->_on_undo_pressed();
    step_frames(3);
    Json back = record(), want = before_import;
    back.erase("rev");
    want.erase("rev");
    want.erase("profile_name");
    back.erase("profile_name");
    // Compares through a JSON patch, so that a failure prints the differing paths and not two
    // whole records; an empty patch means equal.
    EXPECT_EQ(Json::diff(want, back).dump(), "[]");
    // The undo put the imported record on the redo stack, so the import can be reached again
    // although it took no snapshot.
    menu->_on_redo_pressed();
    step_frames(3);
    EXPECT_EQ(get_string(record(), "profile_name"), "Moss");
}

TEST_F(MenuUIEditing, RecentImportsPageBySix) {
    // Thirteen entries fill pages of 6, 6 and 1, so the third page holds C12 alone.
    for (int i = 0; i < 13; ++i)
        services().game().recently_imported.push_back(
            {{"name", "C" + std::to_string(i)}, {"code", "PT2.x"}});
    open(Json(), "Profile");
    EXPECT_EQ(recents().size(), 6u);
    press("../ProfileMenuUI/RecentNext");
    press("../ProfileMenuUI/RecentNext");
    EXPECT_EQ(recents(), std::vector<std::string>{"C12"});
    EXPECT_EQ(text("../ProfileMenuUI/ImportLabel"), "PAGE\n3/3");
    press("../ProfileMenuUI/RecentNext");
    // Pages count from 0, so 2 is the page shown as 3/3; a press on the last page stays there and
    // doesn't wrap.
    EXPECT_EQ(menu->recent_page, 2);
    // A slot whose code fails does nothing, without a notice.
    const Json before = record();
    auto* slot = dynamic_cast<BaseButton*>(menu->recent_imports_grid()->child(0));
    ASSERT_NE(slot, nullptr);
    slot->pressed.emit();
    step_frames(2);
    EXPECT_EQ(record(), before);
    // A failing recent entry stays silent, unlike a code given in the import field, which brings
    // up a notice.
    EXPECT_EQ(toast(), "");
}

TEST_F(MenuUIEditing, BadCodesChangeNothing) {
    open(Json(), "Profile");
    step_frames(2);
    const Json before = record();
    const auto before_cards = card_ids();
    // The field is empty and the clipboard has no code to fall back on, which gives a notice of
    // its own, different from the one for an unreadable code.
    press("../ProfileMenuUI/ImportButton");
    EXPECT_EQ(toast(), MenuUI::NOTICE_NO_CODE);

    std::string deep = "PT2.";
    // Closed again with as many brackets further down, this makes valid JSON nested 300 levels
    // deep.
    std::string nested(300, '[');
    static constexpr char binary[] = "\x01\xff\xfe binary \x00 bytes";
    // In order: a very long run of one letter; raw bytes with a zero among them, given with their
    // length because a plain C string would end there; a real code cut at 40 characters; an "i"
    // that is a number and not a list; an item with a number for "u" beside the deep nesting; and
    // bare JSON without the code's prefix.
    const std::string cases[] = {
        std::string(10 * 1024 * 1024, 'A'),
        std::string(binary, sizeof binary - 1),
        code_of(before).substr(0, 40),
        "PT2." + std::string(CharacterCode::encode(Json{{"i", 7}})).substr(4),
        CharacterCode::encode(
            Json{{"i", Json::array({Json{{"u", 5}}})},
                 {"x", Json::parse(nested + std::string(300, ']'), nullptr, false)}}),
        "{\"items\": 5}",
    };
    for (const auto& bad : cases) {
        // Emptied each time, so that an import turning to the clipboard would find no usable code
        // there.
        fake.clipboard.contents.clear();
        line("ImportCodeInput")->set_text(bad);
        menu->get_node("UI");
        press("../ProfileMenuUI/ImportButton");
        step_frames(2);
        EXPECT_EQ(toast(), MenuUI::NOTICE_BAD_CODE) << bad.substr(0, 30);
        EXPECT_EQ(line("ImportCodeInput")->text(), bad) << bad.substr(0, 30);
    }
    // The counter is part of this comparison as well: a refused code may not even cause a save
    // that raises it.
    EXPECT_EQ(record(), before);
    EXPECT_EQ(card_ids(), before_cards);

    // Prefixes outside the packaged art and the imported pieces are cleared.
    Json r = services().game().generate_default_character();
    r["items"].push_back(item("Jacket_1", "Jacket", "../../etc/passwd"));
    r["items"].push_back(item("Jacket_2", "Jacket", "/etc/passwd"));
    r["items"].push_back(item("Jacket_3", "Jacket", "user:slot_1.json"));
    r["items"].push_back(item("Jacket_4", "Jacket", "data:../settings"));
    // An empty field takes the clipboard's code.
    fake.clipboard.contents = code_of(r);
    line("ImportCodeInput")->set_text("");
    press("../ProfileMenuUI/ImportButton");
    step_frames(3);
    // The four items must survive the import; only their prefixes are cleared.
    for (const char* uid : {"Jacket_1", "Jacket_2", "Jacket_3", "Jacket_4"}) {
        const Json* it = find_item(record(), uid);
        ASSERT_NE(it, nullptr) << uid;
        const std::string prefix = item_prefix(*it);
        EXPECT_TRUE(prefix.empty() || prefix.starts_with("data:sprites/")) << uid << " " << prefix;
        // The check on the start isn't enough: "data:sprites/../settings" would pass it and still
        // lead out of the folder.
        EXPECT_EQ(prefix.find(".."), std::string::npos) << uid;
    }
}

TEST_F(MenuUIEditing, AnImportWhoseSlotWriteFailsReportsIt) {
    open(Json(), "Profile");
    Json other = services().game().generate_default_character();
    other["profile_name"] = "Fern";
    other["items"].push_back(item("Jacket_1", "Jacket"));
    const std::string code = code_of(other);
    const std::string file_before = file_record().dump();
    line("ImportCodeInput")->set_text(code);
    {
        // The frames are stepped inside this block, so a write made while the rebuild runs meets
        // the fault as well as one made by the press itself.
        ScopedWriteFault fault(0);
        press("../ProfileMenuUI/ImportButton");
        step_frames(3);
    }
    EXPECT_EQ(toast(), MenuUI::NOTICE_BAD_CODE);
    EXPECT_EQ(file_record().dump(), file_before);
    // The record in memory is the imported one, and the screen shows it.
    EXPECT_EQ(get_string(record(), "profile_name"), "Fern");
    EXPECT_NE(card("Jacket_1"), nullptr);
    // The code stays in the field and no recent entry is made, although the character in memory
    // has already changed.
    EXPECT_EQ(line("ImportCodeInput")->text(), code);
    EXPECT_TRUE(recents().empty());
}

TEST_F(MenuUIEditing, AnUndoDuringAnImportMakesNoSecondSetOfCards) {
    open(Json(), "Profile");
    step_card("Shirt_1");
    Json other = services().game().generate_default_character();
    other["items"].push_back(item("Jacket_1", "Jacket"));
    menu->_do_import(code_of(other));
    // The import's rebuild is still under way at this press and at the one a frame later. Were
    // either to start a second rebuild beside it, the cards would be made twice.
    menu->_on_undo_pressed();
    step_frames(1);
    menu->_on_undo_pressed();
    step_frames(3);
    int jackets = 0;
    for (auto* c : menu->cards()) jackets += c->card_unique_id() == "Jacket_1";
    EXPECT_EQ(jackets, 1);
    EXPECT_EQ(menu->cards().size(), card_ids().size());
    std::set<std::string> ids;
    // insert reports false for an id that is already there, so any duplicate card fails, not just
    // the jacket.
    for (auto* c : menu->cards()) EXPECT_TRUE(ids.insert(c->card_unique_id()).second);
}

// --- linked groups ----------------------------------------------------------------------------

class LinkedGroups : public MenuUIEditing {
protected:
    void SetUp() override {
        MenuUIEditing::SetUp();
        // A skip in the base SetUp leaves only that function, so without this check the lines
        // below would run on a screen that was never prepared.
        if (IsSkipped()) return;
        Json r = services().game().generate_default_character();
        // Only these hair cards, and no groups yet.
        Json kept = Json::array();
        for (const Json& it : r["items"])
            if (CustomiserTables::sub_category_for(item_base_type(it)) != "Hair")
                kept.push_back(it);
        r["items"] = kept;
        r["linked_groups"] = Json::array();
        for (const char* id :
             {"Front Hair_1", "Front Hair_2", "Front Hair_3", "Front Hair_4", "Front Hair_5"})
            r["items"].push_back(item(id, "Front Hair"));
        r["items"].push_back(item("Jacket_1", "Jacket"));  // another sub-tab
        open(r);
        // The sub-tab has to be open as well, since the link popup offers only the cards of the
        // one on show.
        menu->_open_main_tab("Head");
        menu->_open_sub_key(card("Front Hair_1")->s.sub_category);
        // A title unlike the id tells apart the places that show a card's title from those that
        // show its id.
        card("Front Hair_1")->title = "Fringe";
    }
    std::vector<std::string> candidates() {
        std::vector<std::string> out;
        Node* list = menu->get_node("LinkPopup/NinePatchRect/LinkList/OptionsList");
        for (const auto& c : list->children())
            if (!c->is_queued_for_deletion())
                out.push_back(dynamic_cast<Label*>(c->find_child("NameLabel"))->text());
        return out;
    }
    // Looks for the whole label, so a card that is already in a group needs " (linked)" in the
    // text. When no label matches, nothing is ticked and nothing fails here.
    void tick(const std::string& label) {
        Node* list = menu->get_node("LinkPopup/NinePatchRect/LinkList/OptionsList");
        for (const auto& c : list->children())
            if (!c->is_queued_for_deletion() &&
                dynamic_cast<Label*>(c->find_child("NameLabel"))->text() == label)
                dynamic_cast<BaseButton*>(c.get())->set_pressed(true);
    }
    // Goes through the popup as a player would: the card's own link callback, the ticks, then
    // confirm. The source becomes the first id of the new group and the ticked cards follow it.
    void link(const std::string& source, std::vector<std::string> ticked) {
        card(source)->s.on_link_requested(source);
        for (const auto& t : ticked) tick(t);
        press("LinkPopup/NinePatchRect/ConfirmLinkBtn");
    }
};

TEST_F(LinkedGroups, LinkingShowsTheGroupAndBreakingEndsIt) {
    card("Front Hair_1")->s.on_link_requested("Front Hair_1");
    EXPECT_TRUE(visible("LinkPopup"));
    // Only the cards of this sub-tab, the source left out, with blanks for "_".
    EXPECT_EQ(candidates(), (std::vector<std::string>{"Front Hair 2", "Front Hair 3",
                                                      "Front Hair 4", "Front Hair 5"}));
    auto* first = dynamic_cast<Control*>(
        menu->get_node("LinkPopup/NinePatchRect/LinkList/OptionsList")->child(0));
    // An option is dimmed until it is ticked, and then shows at full brightness.
    EXPECT_EQ(first->modulate(), (Color{0.7f, 0.7f, 0.7f, 1}));
    tick("Front Hair 2");
    EXPECT_EQ(first->modulate(), Color::white());
    tick("Front Hair 3");
    press("LinkPopup/NinePatchRect/ConfirmLinkBtn");
    EXPECT_FALSE(visible("LinkPopup"));
    EXPECT_EQ(record()["linked_groups"],
              Json::array({Json::array({"Front Hair_1", "Front Hair_2", "Front Hair_3"})}));
    EXPECT_EQ(file_record()["linked_groups"], record()["linked_groups"]);
    for (const char* id : {"Front Hair_2", "Front Hair_3"}) {
        EXPECT_TRUE(card(id)->linked_child);
        // A child names the group's first card by its title, "Fringe", and not by its id.
        EXPECT_EQ(card(id)->linked_to, "Fringe");
        EXPECT_EQ(card(id)->link_colour, (Color{1, 0, 0}));
    }
    EXPECT_FALSE(card("Front Hair_1")->linked_child);
    EXPECT_EQ(card("Front Hair_1")->link_colour, (Color{1, 0, 0}));

    // A member's link button previews the group.
    card("Front Hair_2")->s.on_link_requested("Front Hair_2");
    EXPECT_TRUE(visible("DeleteLink"));
    std::vector<std::string> chips;
    std::vector<Vector2> sizes;
    for (const auto& c : menu->get_node("DeleteLink/BreakList")->children()) {
        if (c->is_queued_for_deletion()) continue;
        chips.push_back(dynamic_cast<Label*>(c->find_child("NameLabel"))->text());
        sizes.push_back(dynamic_cast<Control*>(c.get())->min_size());
    }
    // The preview names the first two members and counts the rest: three members give two names
    // and "+1 more".
    EXPECT_EQ(chips, (std::vector<std::string>{"Fringe", "Front Hair", "+1 more"}));
    EXPECT_EQ(sizes[0], (Vector2{150, 78}));
    // "Front Hair" has 10 characters, so the chip is 64 + 135 = 199 wide. The same sum for
    // "Fringe" is 64 + 81 = 145, which is less than the 150 expected above: short names get a
    // minimum width.
    EXPECT_EQ(sizes[1].x, 64 + 13.5f * 10);
    press("DeleteLink/Box/YesUnlinkBtn");
    EXPECT_FALSE(visible("DeleteLink"));
    EXPECT_TRUE(record()["linked_groups"].empty());
    for (const char* id : {"Front Hair_1", "Front Hair_2", "Front Hair_3"}) {
        EXPECT_EQ(card(id)->link_colour, Color::white());
        EXPECT_FALSE(card(id)->linked_child);
    }
    // One undo each.
    menu->_on_undo_pressed();
    step_frames(3);
    EXPECT_EQ(record()["linked_groups"].size(), 1u);
    EXPECT_EQ(card("Front Hair_3")->link_colour, (Color{1, 0, 0}));
    menu->_on_undo_pressed();
    step_frames(3);
    EXPECT_TRUE(record()["linked_groups"].empty());
}

TEST_F(LinkedGroups, TakingAMemberDissolvesItsGroup) {
    link("Front Hair_1", {"Front Hair 2"});
    link("Front Hair_3", {"Front Hair 4"});
    // A member shows " (linked)" in its group's colour.
    card("Front Hair_5")->s.on_link_requested("Front Hair_5");
    auto labels = candidates();
    // The source, Front Hair_5, isn't offered, so the list runs 1, 2, 3, 4 and index 1 is the
    // second card.
    EXPECT_EQ(labels[1], "Front Hair 2 (linked)");
    auto* second =
        dynamic_cast<Label*>(menu->get_node("LinkPopup/NinePatchRect/LinkList/OptionsList")
                                 ->child(1)
                                 ->find_child("NameLabel"));
    EXPECT_EQ(second->text_colour, LinkGroups::colour_at(0));
    tick("Front Hair 2 (linked)");
    press("LinkPopup/NinePatchRect/ConfirmLinkBtn");
    // Taking card 2 leaves card 1 alone, so that whole group goes and not just the one member. The
    // untouched group moves up to first place and the new one is added behind it.
    EXPECT_EQ(record()["linked_groups"],
              Json::array({Json::array({"Front Hair_3", "Front Hair_4"}),
                           Json::array({"Front Hair_5", "Front Hair_2"})}));
    // Colours go by place in the list, not by group: cards 3 and 4 were the second group and now
    // take the first colour, red, while the new group gets the second.
    EXPECT_EQ(card("Front Hair_3")->link_colour, (Color{1, 0, 0}));
    EXPECT_EQ(colour_to_hex6(card("Front Hair_5")->link_colour), "ffa500");
    EXPECT_EQ(card("Front Hair_1")->link_colour, Color::white());
    // Nothing ticked only closes the popup.
    const Json groups = record()["linked_groups"];
    // An empty confirmation must not leave a snapshot either, or the next undo would seem to do
    // nothing.
    const std::size_t snaps = menu->history.history_stack.size();
    card("Front Hair_1")->s.on_link_requested("Front Hair_1");
    press("LinkPopup/NinePatchRect/ConfirmLinkBtn");
    EXPECT_FALSE(visible("LinkPopup"));
    EXPECT_EQ(record()["linked_groups"], groups);
    EXPECT_EQ(menu->history.history_stack.size(), snaps);
}

TEST_F(LinkedGroups, GroupIdsWithoutACardShowAsTheId) {
    record()["linked_groups"] = Json::array({Json::array({"Ghost_1", "Front Hair_2"})});
    // The group was written straight into the record, so the cards know nothing of it until this
    // call.
    menu->_update_all_link_colors();
    // With no card there is no title to show, so the id stands in for it, here and in the preview
    // below.
    EXPECT_EQ(card("Front Hair_2")->linked_to, "Ghost_1");
    card("Front Hair_2")->s.on_link_requested("Front Hair_2");
    std::vector<std::string> chips;
    for (const auto& c : menu->get_node("DeleteLink/BreakList")->children())
        if (!c->is_queued_for_deletion())
            chips.push_back(dynamic_cast<Label*>(c->find_child("NameLabel"))->text());
    EXPECT_EQ(chips, (std::vector<std::string>{"Ghost_1", "Front Hair"}));
}

}  // namespace
}  // namespace pt
