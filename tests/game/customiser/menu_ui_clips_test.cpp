// The Adjust popup and clipping over the game's services: pairs, summaries, the unclip list,
// the cards listed and the popups' closing.

#include <gtest/gtest.h>

#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/customiser/clip_popup.hpp"
#include "game/customiser/customiser_screen.hpp"
#include "game/customiser/menu_ui.hpp"
#include "game/figure/character_rig.hpp"
#include "tests/game/customiser/group_card.hpp"
#include "tests/game/shell/screen_fixture.hpp"

namespace pt {
namespace {

// Runs the editing screen over saved slot 1 with plain GroupCard cards, so the captions are known
// in advance. Each test calls open once before anything else, because the other helpers go through
// the menu pointer it sets.
class ClipFlow : public testing::ScreenFixture {
protected:
    // The slot is saved and made active before the screen is created, and the card maker and hook
    // are set before it is shown, so they are in place when its first frames run. The menu pointer
    // stays good after the move, as the node itself stays where it is.
    MenuUI* open(Json items) {
        register_customiser_screens(services().screens());
        Json record = {{"items", std::move(items)}};
        services().game().save_slot_data(1, record);
        services().game().active_character_slot = 1;
        auto screen = services().screens().load_now(CustomiserScreen::PATH)->instantiate();
        auto* m = dynamic_cast<MenuUI*>(screen->get_node("UI/MenuUI"));
        m->card_maker = testing::GroupCard::maker();
        m->extension_hook = [this](std::string_view op) { ops.emplace_back(op); };
        show(std::move(screen));
        step_frames(3);
        m->_open_sub_key("Hair");
        return menu = m;
    }
    static Json hair(const std::string& uid, const std::string& type) {
        return {{"unique_id", uid}, {"base_type", type}, {"prefix", ""}};
    }
    // Gives null when the record has no clips key, which keeps a record never clipped apart from
    // one whose last pair was removed and left an empty object.
    Json clips() {
        const Json& r = services().game().current_character_data;
        return r.contains("clips") ? r["clips"] : Json();
    }
    ClipPopup* clip() { return menu->_ensure_clip_popup(); }
    ClipPopup* unclip() { return menu->_ensure_unclip_popup(); }
    std::vector<std::string> ids(ClipPopup* p, int column) {
        std::vector<std::string> out;
        for (Control* row : p->rows(column)) out.push_back(row->key_or("id", std::string()));
        return out;
    }
    std::string text(ClipPopup* p, const char* path) {
        auto* l = dynamic_cast<Label*>(p->get_node(path));
        return l ? l->text() : "<none>";
    }
    bool shown(Node* n) {
        auto* c = dynamic_cast<Control*>(n);
        return c && c->visible();
    }

    MenuUI* menu = nullptr;
    // Names given to the extension hook in call order, copied into strings because the hook gets a
    // view.
    std::vector<std::string> ops;
    // The undo list's entries, oldest first.
    const std::vector<Json>& snapshots() const { return menu->history.history_stack; }
};

// The Ponytail card has a blank caption, so with it the tests reach the name used when a card has
// no title.
const Json HAIR = Json::array({{{"unique_id", "Front Hair_1"}, {"base_type", "Front Hair"}},
                               {{"unique_id", "Rear Hair_1"}, {"base_type", "Rear Hair"}},
                               {{"unique_id", "Ponytail_1"}, {"base_type", "Ponytail"}}});

// Clips map a source to its one target, and want is the whole map after each step. The second step
// drops Front to Rear because its reverse was asked for; the third keeps Rear to Front beside
// Front to Ponytail, a chain; the fourth and fifth are refused, for a card on itself and for an
// empty source. The sixth replaces Front's target and drops the reverse pair at once.
TEST_F(ClipFlow, PairsReplaceTheirTargetDropTheReverseAndKeepChains) {
    struct Step {
        const char* src;
        const char* tgt;
        Json want;
    } steps[] = {
        {"Front Hair_1", "Rear Hair_1", {{"Front Hair_1", "Rear Hair_1"}}},
        {"Rear Hair_1", "Front Hair_1", {{"Rear Hair_1", "Front Hair_1"}}},
        {"Front Hair_1",
         "Ponytail_1",
         {{"Rear Hair_1", "Front Hair_1"}, {"Front Hair_1", "Ponytail_1"}}},
        {"Ponytail_1",
         "Ponytail_1",
         {{"Rear Hair_1", "Front Hair_1"}, {"Front Hair_1", "Ponytail_1"}}},
        {"", "Rear Hair_1", {{"Rear Hair_1", "Front Hair_1"}, {"Front Hair_1", "Ponytail_1"}}},
        {"Front Hair_1", "Rear Hair_1", {{"Front Hair_1", "Rear Hair_1"}}},
    };
    open(HAIR);
    std::size_t taken = 0;
    for (const auto& s : steps) {
        const Json before = clips();
        menu->_apply_clip(s.src, s.tgt);
        // Refused pairs must take no snapshot, or undo would have steps that change nothing.
        const bool changed = *s.src && std::string(s.src) != s.tgt;
        taken += changed;
        ASSERT_EQ(snapshots().size(), taken) << s.src << " -> " << s.tgt;
        if (changed) {
            const Json& shot = snapshots().back();
            EXPECT_EQ(shot.contains("clips") ? shot["clips"] : Json(), before)
                << "snapshot taken before the change";
        }
        EXPECT_EQ(clips().dump(), s.want.dump()) << s.src << " -> " << s.tgt;
        EXPECT_EQ(menu->figure()->record_clips(), clips());
    }
    // One undo takes the last pair away again.
    menu->_on_undo_pressed();
    step_frames(4);
    // The state before the sixth step is the fifth step's map.
    EXPECT_EQ(clips().dump(), steps[4].want.dump());
}

TEST_F(ClipFlow, SummaryFollowsThePicksAndClipNeedsTwoDifferentCards) {
    open(HAIR);
    menu->_on_adjust_clipping();
    ClipPopup* p = clip();
    ASSERT_TRUE(p->is_open());
    EXPECT_EQ(ids(p, 0), (std::vector<std::string>{"Front Hair_1", "Rear Hair_1", "Ponytail_1"}));
    auto* button = dynamic_cast<BaseButton*>(p->get_node("Panel/ClipBtn"));
    // The rows build on one another in the same popup. Side 0 picks the source, side 1 the target,
    // and -1 leaves the popup as opened. The Clip button is enabled once both are picked and
    // differ, so the third row has two picks but still cannot clip.
    struct Case {
        int side;
        const char* id;
        const char* summary;
        bool can_clip;
    } cases[] = {
        {-1, "", "Pick an asset, then what it clips to", false},
        {1, "Rear Hair_1", "Pick the asset to clip  \u2192  Rear Hair card", false},
        {0, "Rear Hair_1", "Rear Hair card   \u2192   Rear Hair card", false},
        {0, "Ponytail_1", "Ponytail   \u2192   Rear Hair card", true},
    };
    for (const auto& c : cases) {
        if (c.side >= 0) p->_on_row_picked(c.side, c.id);
        EXPECT_EQ(p->summary(), c.summary);
        EXPECT_EQ(!button->disabled(), c.can_clip) << c.summary;
    }
    p->_on_row_picked(1, "");  // unknown rows never unpick
    EXPECT_TRUE(shown(p->get_node("Panel/UnclipBtn")));
    tap(*button);
    step_frames(1);
    // Sets the same picks by hand and applies again: a source has one entry, so the map still
    // holds a single pair.
    p->_pick = {"Ponytail_1", "Rear Hair_1"};
    p->_on_apply_pressed();
    EXPECT_EQ(clips(), (Json{{"Ponytail_1", "Rear Hair_1"}}));
    EXPECT_FALSE(p->is_open());

    ClipPopup* fresh = clip();
    // Opened with one source row and no targets; picks from the last use must be gone, as the
    // starting summary shows.
    fresh->open_clip("Other", {{"a", "A", nullptr, ""}}, {}, {});
    EXPECT_EQ(fresh->summary(), "Pick an asset, then what it clips to");
    EXPECT_EQ(text(fresh, "Panel/Column1/Empty/Text"), "Nothing here to pick");
    EXPECT_FALSE(shown(fresh->get_node("Panel/UnclipBtn")));  // the image import's form
    fresh->_on_row_picked(0, "a");
    EXPECT_EQ(fresh->summary(), "A  \u2192  pick what it clips to");
}

TEST_F(ClipFlow, UnclipListsPairsAndRemovingTheLastSaysNothingIsClipped) {
    open(HAIR);
    menu->_apply_clip("Front Hair_1", "Rear Hair_1");
    menu->_apply_clip("Ponytail_1", "Rear Hair_1");
    menu->_open_clipping_popup();
    // The extra button leads from clipping to the unclip list, which replaces the popup instead of
    // opening over it.
    clip()->_on_extra_pressed();
    step_frames(1);
    EXPECT_FALSE(clip()->is_open());
    ClipPopup* p = unclip();
    ASSERT_TRUE(p->is_open());
    EXPECT_EQ(text(p, "Panel/Column0/Head"), "CLIPPED ASSETS  -  TAP TO UNCLIP");
    EXPECT_EQ(p->summary(), "2 clipped");
    EXPECT_FALSE(shown(p->get_node("Panel/Column1")));
    ASSERT_EQ(p->rows(0).size(), 2u);
    EXPECT_EQ(dynamic_cast<Label*>(p->rows(0)[0]->get_node("Name"))->text(),
              "Front Hair card   \u2192   Rear Hair card");
    EXPECT_TRUE(shown(p->rows(0)[0]->get_node("Remove")));
    // A removal takes one snapshot of its own, so a single undo can bring the pair back.
    const std::size_t before = snapshots().size();
    tap(*dynamic_cast<Control*>(p->rows(0)[0]->get_node("Remove")));
    step_frames(1);
    EXPECT_EQ(snapshots().size(), before + 1);
    EXPECT_EQ(clips(), (Json{{"Ponytail_1", "Rear Hair_1"}}));
    EXPECT_EQ(p->summary(), "1 clipped");
    p->_on_remove_pressed("Ponytail_1");
    step_frames(1);
    EXPECT_EQ(text(p, "Panel/Column0/Head"), "CLIPPED ASSETS");
    EXPECT_EQ(text(p, "Panel/Column0/Empty/Text"), "Nothing is clipped yet");
    EXPECT_EQ(p->summary(), "Nothing to remove");
    EXPECT_TRUE(p->rows(0).empty());
}

TEST_F(ClipFlow, BrokenClipsCountAsEmptyAndOddPairsCanBeRemoved) {
    open(HAIR);
    // Clips that are no object read as no pairs. In the next record the target is a number and the
    // source has no card: the row shows the raw id and an empty target, and is still listed so
    // that it can be removed.
    services().game().current_character_data["clips"] = Json::array({"x"});
    menu->_open_unclip_popup();
    EXPECT_EQ(unclip()->summary(), "Nothing to remove");
    services().game().current_character_data["clips"] = {{"Gone_9", 4}};
    menu->_open_unclip_popup();
    ASSERT_EQ(unclip()->rows(0).size(), 1u);
    EXPECT_EQ(dynamic_cast<Label*>(unclip()->rows(0)[0]->get_node("Name"))->text(),
              "Gone_9   \u2192   ");
    menu->_on_unclip_row("Gone_9");
    EXPECT_EQ(clips(), Json::object());
}

TEST_F(ClipFlow, EveryPageOfTheSubTabIsListedAndMasklessTargetsNoted) {
    Json items = Json::array();
    for (int i = 1; i <= 8; ++i)
        items.push_back(
            {{"unique_id", "Front Hair_" + std::to_string(i)}, {"base_type", "Front Hair"}});
    open(items);
    menu->_open_clipping_popup();
    EXPECT_EQ(clip()->rows(0).size(), 8u);
    // A drawn piece without a c1 picture cannot mask: it says so.
    CharacterRig* fig = menu->figure();
    auto* piece = fig->make<Node2D>("Odd_1");
    piece->make<Sprite>("c1");
    // A piece counts as unable to mask when it is on the figure and its c1 has no texture; even a
    // blank picture is enough, and a name not on the figure is not reported.
    EXPECT_TRUE(menu->_clip_mask_missing("Odd_1"));
    dynamic_cast<Sprite*>(piece->get_node("c1"))->set_texture(Texture::create(Image::blank(2, 2)));
    EXPECT_FALSE(menu->_clip_mask_missing("Odd_1"));
    EXPECT_FALSE(menu->_clip_mask_missing("Nowhere_1"));
    // A card over such a piece is listed as a target with the note under its name.
    fig->find_child("Front Hair_1")->set_name("Front Hair_1 drawn elsewhere");
    auto* bare = fig->make<Node2D>("Front Hair_1");
    bare->make<Sprite>("c1");
    menu->_open_clipping_popup();
    auto* note = dynamic_cast<Label*>(clip()->rows(1)[0]->get_node("Note"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "no colour layer to mask with");
    EXPECT_TRUE(note->visible());
}

TEST_F(ClipFlow, AdjustPopupEntriesAndEscapeCloseOnlyTheirPopup) {
    open(HAIR);
    auto* popup = dynamic_cast<Control*>(menu->get_node("AdjustPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->visible());
    tap(*dynamic_cast<Control*>(menu->get_node("Adjust")));
    step_frames(1);
    EXPECT_TRUE(popup->visible());
    tap(Vector2{100, 1000});  // on the backdrop
    step_frames(1);
    EXPECT_FALSE(popup->visible());

    menu->_open_adjust_popup();
    ops.clear();
    tap(*dynamic_cast<Control*>(menu->get_node("AdjustPopup/Box/LayerBtn")));
    step_frames(1);
    EXPECT_FALSE(popup->visible());
    menu->_open_adjust_popup();
    tap(*dynamic_cast<Control*>(menu->get_node("AdjustPopup/Box/ClippingBtn")));
    step_frames(1);
    EXPECT_FALSE(popup->visible());
    ASSERT_TRUE(clip()->is_open());
    // The Adjust popup is opened while the clip popup is still up, so one cancel could close both;
    // it has to be used up by the clip popup.
    menu->_open_adjust_popup();
    InputEvent cancel;  // Escape or the system's back
    cancel.type = InputType::Action;
    cancel.action = Action::Cancel;
    ui.dispatch(cancel);
    step_frames(1);
    EXPECT_FALSE(clip()->is_open());
    EXPECT_TRUE(popup->visible()) << "Escape went further than the clip popup";
}

}  // namespace
}  // namespace pt
