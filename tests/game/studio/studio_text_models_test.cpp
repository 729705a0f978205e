// The plain rules behind the stage's texts, poses, outfits and emotes.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/render/image.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/ui/utf8.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/studio/chat_record.hpp"
#include "game/studio/emote_menu.hpp"
#include "game/studio/pose_picker.hpp"
#include "game/studio/wardrobe_list.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"

namespace pt {
namespace {

using Kind = ChatRecord::Kind;

// ---- chat and caption records ---------------------------------------------------------------

TEST(ChatRecordRules, StoredRecordsReadSafely) {
    // One stored record and the looks that reading it must give. The three numbers are list
    // indexes, not the stored values.
    struct Case {
        const char* stored;
        bool name_on;
        int text_style, font, bubble;
        const char* text;
    };
    // Two older keys are covered here. With no name_on, name_mode 2 turns the name on and 0 leaves
    // it off, but a stored name_on wins, as the last row shows with true beside name_mode 0. The
    // old style key fills text_style. Numbers are cut and clamped: 4.9 gives 4, -1.5 gives 0, and
    // 1e30 gives 11, the last of twelve fonts.
    const Case cases[] = {
        {R"({"name_mode": 2})", true, 0, 0, 0, ""},
        {R"({"name_mode": 0, "style": 1})", false, 1, 0, 0, ""},
        {R"({"text": "hi", "font": 1e30, "text_style": "abc", "bubble_style": 7})", false, 0, 11, 2,
         "hi"},
        {R"({"font": -3, "bubble_style": -1.5, "text": 5})", false, 0, 0, 0, ""},
        {R"({"name_on": true, "name_mode": 0, "font": 4.9})", true, 0, 4, 0, ""},
    };
    for (const Case& c : cases) {
        const Json r = ChatRecord::read(Json::parse(c.stored), Kind::Chat);
        EXPECT_EQ(get_bool(r, "name_on"), c.name_on) << c.stored;
        // index_of takes the length of the list, so the highest index it can give is that length
        // less one. A value that is no number, such as "abc", gives 0.
        EXPECT_EQ(ChatLooks::index_of(find_member(r, "text_style"), 3), c.text_style) << c.stored;
        EXPECT_EQ(ChatLooks::index_of(find_member(r, "font"), 12), c.font) << c.stored;
        EXPECT_EQ(ChatLooks::index_of(find_member(r, "bubble_style"), 3), c.bubble) << c.stored;
        EXPECT_EQ(get_string(r, "text"), c.text) << c.stored;
    }
    // The old keys stay beside the new ones.
    EXPECT_EQ(ChatRecord::read(Json::parse(R"({"style": 1})"), Kind::Chat)["style"], 1);
}

TEST(ChatRecordRules, BadPlacementAndColoursTakeTheDefaults) {
    // Both parts have the wrong JSON type, a list where a map belongs and a string where the
    // colours belong, so each is replaced as a whole rather than repaired field by field.
    const Json r =
        ChatRecord::read(Json::parse(R"({"adjust": [1, 2], "cols": "red"})"), Kind::Chat);
    EXPECT_EQ(r["adjust"], ChatRecord::default_adjust());
    EXPECT_EQ(r["cols"], ChatRecord::default_cols(Kind::Chat));

    Json odd =
        Json::parse(R"({"adjust": {"x": "left", "y": 4, "scale": 9}, "cols": {"c1": "#zz"}})");
    // JSON text has no way to write NaN, so it is put in after parsing.
    odd["adjust"]["rot"] = std::numeric_limits<double>::quiet_NaN();
    // Here the map is the right type, and each field is judged on its own: the text in x becomes 0
    // while the good y of 4 survives, the NaN turn becomes 0, and the scale of 9 is clamped to 3.
    const ChatRecord::Placement p = ChatRecord::placement(odd);
    EXPECT_EQ(p.shift, (Vector2{0, 4}));
    EXPECT_EQ(p.rot, 0.0);
    EXPECT_EQ(p.scale, 3.0);
    // An unparsable colour takes its key's default; a colour box shows white for a missing key.
    EXPECT_EQ(ChatRecord::colour(odd, "c1", Kind::Chat),
              (Color{0xee / 255.f, 0xf2 / 255.f, 0xfb / 255.f}));
    EXPECT_EQ(ChatRecord::box_colour(Json::object(), "text"), Color::white());

    // The caption: an empty record is the defaults, in its own colours.
    const Json caption = ChatRecord::read(Json::object(), Kind::Text);
    EXPECT_EQ(caption, ChatRecord::defaults(Kind::Text));
    EXPECT_EQ(caption["cols"]["lineart"], "#191919");
    EXPECT_EQ(caption["opacity"], 0);
}

TEST(ChatRecordRules, ColourStringsLabelsAndCycles) {
    // Each channel is rounded to a byte, so 0.5 gives 127.5, then 128, written 80. The alpha pair
    // is written when the colour is not opaque, which makes nine characters; an opaque colour has
    // seven.
    EXPECT_EQ(ChatRecord::colour_string({1, 0, 0.5f, 0.5f}), "#ff008080");
    EXPECT_EQ(ChatRecord::colour_string({1, 0, 0.5f, 0.5f}).size(), 9u);
    EXPECT_EQ(ChatRecord::colour_string({1, 0, 0.5f, 1}), "#ff0080");

    // Cycling wraps at both ends, so the value handed on is again a valid index into the twelve
    // entries.
    EXPECT_EQ(ChatLooks::cycle(0, -1, 12), 11);
    EXPECT_EQ(ChatLooks::cycle(11, 1, 12), 0);
    // The label counts from one, so index 11 of 12 reads 12/12. The entry's own name replaces the
    // title, and the title shows when that name is empty.
    EXPECT_EQ(ChatLooks::cycle_text("Font Style", 11, 12, ChatLooks::CHAT_FONTS[11].name),
              "Caveat 12/12");
    EXPECT_EQ(ChatLooks::cycle_text("Bubble Style", 0, 3, ""), "Bubble Style 1/3");
    EXPECT_EQ(ChatLooks::cycle_text("Opacity", 0, 5, "Opacity"), "Opacity 1/5");
    // A missing style picture path falls back within the clamped list.
    EXPECT_EQ(ChatLooks::style_path(7, "c2"), "Textures/mainui/uimenus/chatbox_shout_c2.png");
    EXPECT_EQ(ChatLooks::style_path(-3, "lineart"), "Textures/mainui/uimenus/chatbox_lineart.png");
}

TEST(ChatRecordRules, AdjustSteps) {
    // This one record is carried through the steps below, so the order matters: each expectation
    // builds on the moves, turns and scalings before it.
    Json r = ChatRecord::defaults(Kind::Chat);
    // move takes a direction, not a distance. One step is 12 on each axis, so (-1, -1) shifts the
    // bubble by (-12, -12).
    ChatRecord::move(r, {-1, -1});
    EXPECT_EQ(ChatRecord::placement(r).shift, (Vector2{-12, -12}));
    // A step turns by 5, and 77 of them make 385. The stored turn is not wrapped at 360, so the
    // text shows the full sum instead of 25.
    for (int i = 0; i < 77; ++i) ChatRecord::rotate(r, ChatRecord::ADJ_ROT);
    EXPECT_EQ(ChatRecord::rot_text(r), "385");
    // Twenty steps down would pass the lower limit; the scale stops at 0.3.
    for (int i = 0; i < 20; ++i) ChatRecord::scale(r, -ChatRecord::ADJ_SCALE);
    EXPECT_EQ(ChatRecord::scale_text(r), "0.3");
    // Centring clears the shift and leaves the turn alone, unlike reset further down, which
    // restores the whole default placement.
    ChatRecord::centre(r);
    EXPECT_EQ(ChatRecord::placement(r).shift, (Vector2{0, 0}));
    EXPECT_EQ(ChatRecord::rot_text(r), "385");

    // Starting from 2.5 the ten steps run into the upper limit of 3. The text keeps one decimal,
    // hence "3.0" and not "3".
    r["adjust"]["scale"] = 2.5;
    for (int i = 0; i < 10; ++i) ChatRecord::scale(r, ChatRecord::ADJ_SCALE);
    EXPECT_EQ(ChatRecord::scale_text(r), "3.0");
    // drag adds a distance as it is, without the factor of 12 that move applies. The shift is zero
    // here after the centring, so the result equals the drag.
    ChatRecord::drag(r, {30, -10});
    EXPECT_EQ(ChatRecord::placement(r).shift, (Vector2{30, -10}));
    ChatRecord::reset(r);
    EXPECT_EQ(r["adjust"], ChatRecord::default_adjust());
    // A stored placement that is not a map is replaced before a step.
    Json bad = Json::parse(R"({"adjust": "x"})");
    ChatRecord::move(bad, {1, 0});
    EXPECT_EQ(ChatRecord::placement(bad).shift, (Vector2{12, 0}));
}

TEST(ChatRecordRules, TypingCutMatchesDroppingOneCharacterAtATime) {
    // A stand-in for the bubble: lines of at most 10 code points, broken at spaces.
    const auto fits = [](std::string_view t) {
        // lines counts the lines opened so far and col the code points used on the current one.
        // Together they are all the state the wrapping needs.
        int lines = 1, col = 0;
        std::string word;
        // Places the finished word. With "one two three", "one" fills 3, "two" makes 3 + 1 + 3 =
        // 7, and "three" would need 7 + 1 + 5 = 13, more than 10, so it opens line two and col
        // becomes 5.
        const auto flush = [&] {
            // The length is counted in code points, not bytes, and taken before the word is
            // cleared. Two spaces in a row give an empty word, which takes no room.
            int len = int(utf8::length(word));
            word.clear();
            if (len == 0) return;
            if (col > 0 && col + 1 + len <= 10) {
                col += 1 + len;
                return;
            }
            // A word at the start of a line opens no new one; without this test an overlong first
            // word would leave an empty line above it.
            if (col > 0) ++lines;
            // A word longer than a line is broken across several. A hundred letters add nine lines
            // to the first, ten in all, and leave 10 in col.
            for (; len > 10; len -= 10) ++lines;
            col = len;
        };
        // Going byte by byte is enough to find the breaks, because the bytes of a multi-byte UTF-8
        // character never equal a space.
        for (char c : t) {
            if (c == ' ')
                flush();
            else
                word += c;
        }
        // The last word has no space after it, so it must be placed here or it would not be
        // counted.
        flush();
        return lines <= 3;
    };
    // The samples cover an empty text, one that fits whole, one cut between words, one cut inside
    // a single long word, one with two-byte letters where a cut must not split a character, and
    // one of single letters.
    const std::string texts[] = {"",
                                 "short",
                                 "one two three four five six seven eight nine ten",
                                 std::string(100, 'x'),
                                 "ééé ééé ééé ééé ééé ééé ééé ééé ééé ééé",
                                 "a b c d e f g h i j k l m n o p q r s t u v w x y z"};
    // drop_until_fits is the plain, slow definition of the right answer; longest_fitting must give
    // the same text with fewer measures.
    for (const std::string& t : texts)
        EXPECT_EQ(TextFit::longest_fitting(t, fits), TextFit::drop_until_fits(t, fits)) << t;

    // A long paste costs a few dozen measures, none of the whole text.
    const std::string paste(100000, 'w');
    int measures = 0;
    std::size_t longest = 0;
    // The measure accepts up to 30 bytes. A call with the whole paste still counts as a measure
    // but is left out of longest, so the size limit below concerns the shorter probes.
    const std::string cut = TextFit::longest_fitting(paste, [&](std::string_view t) {
        ++measures;
        if (t.size() != paste.size()) longest = std::max(longest, t.size());
        return t.size() <= 30;
    });
    EXPECT_EQ(cut.size(), 30u);
    // Dropping one letter at a time would take 99,971 measures, from 100,000 down to 30. The two
    // limits hold the search to few probes, and to short ones near the answer.
    EXPECT_LT(measures, 40);
    EXPECT_LE(longest, 128u);
}

TEST(ChatRecordRules, ColourMenuRouting) {
    EXPECT_EQ(colour_context_of("chat"), ColourContext::Chat);
    EXPECT_EQ(colour_context_of("text"), ColourContext::Text);
    EXPECT_EQ(colour_context_of("prop"), ColourContext::Prop);
    EXPECT_EQ(colour_context_of("stage"), ColourContext::Stage);
    // An unknown name is treated as the chat menu rather than reported as an error.
    EXPECT_EQ(colour_context_of("anything"), ColourContext::Chat);
}

// ---- poses ----------------------------------------------------------------------------------

Json builtin_table() {
    // Builds a pose table of 34 entries: 13 + 5 + 3 + 1 + 10 + 2. Walk 03 is added before the Sit
    // poses and Walk 01 and 02 at the very end, so a list that sorted its names could be told from
    // one that keeps the table's order.
    Json t = Json::object();
    const auto add = [&](const char* stem, int from, int to) {
        for (int i = from; i <= to; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s %02d", stem, i);
            t[name] = Json{{"Head_1", {{"rot", i}}}};
        }
    };
    add("Pose", 1, 13);
    add("Idle", 1, 5);
    add("Action", 1, 3);
    add("Walk", 3, 3);
    add("Sit", 1, 10);
    add("Walk", 1, 2);
    return t;
}

TEST(PosePickerRules, CategoriesAndLists) {
    // A pose's category is the first word of its name if that is a known category, compared with
    // case and after trimming spaces. "Pose" is not one, so it falls under Other. A stored
    // category, the second argument, comes first.
    EXPECT_EQ(PosePicker::category_of("Pose 01", ""), "Other");
    EXPECT_EQ(PosePicker::category_of("Idle 01", ""), "Idle");
    EXPECT_EQ(PosePicker::category_of("walk x", ""), "Other");
    EXPECT_EQ(PosePicker::category_of("  Walk  ", ""), "Walk");
    EXPECT_EQ(PosePicker::category_of("Pose 01", "Sit"), "Sit");

    const Json table = builtin_table();
    const std::vector<Json> all = PosePicker::items("Static", "All Categories", table, {}, {});
    ASSERT_EQ(all.size(), 34u);
    // The three positions prove that the table's order is kept: 13 + 5 + 3 = 21 entries come
    // before Walk 03, and Walk 02 is the last of 34.
    EXPECT_EQ(all[0]["name"], "Pose 01");
    EXPECT_EQ(all[21]["name"], "Walk 03");
    EXPECT_EQ(all[33]["name"], "Walk 02");
    // A built-in pose is listed in the same form as an animation, with one frame and one speed, so
    // later code can treat both alike.
    EXPECT_EQ(all[0]["frames"].size(), 1u);
    EXPECT_EQ(all[0]["speeds"], Json::array({1.0}));
    EXPECT_EQ(PosePicker::page_count(all.size()), 5);
    EXPECT_EQ(PosePicker::items("Static", "Other", table, {}, {}).size(), 13u);
    EXPECT_EQ(PosePicker::items("Static", "Walk", table, {}, {}).size(), 3u);
    // Page indexes start at zero, so the last of five pages is 4.
    EXPECT_EQ(PosePicker::clamp_page(5, all.size()), 4);
    EXPECT_EQ(PosePicker::clamp_page(-1, all.size()), 0);

    // Four shapes of saved entry: a complete animation, one with an empty category, one that is no
    // map at all, and a bare pose without the underscore keys.
    const Json saved = Json::parse(R"({
        "pose_1_1": {"_type": "animated", "_name": "Hop", "_category": "Sit",
                     "frames": [{}, {}], "speeds": [0.5]},
        "pose_1_2": {"_name": "walk x", "_category": ""},
        "pose_1_3": "not an entry",
        "pose_1_4": {"Head_1": {"rot": 5}}})");
    // The string entry is dropped. The bare pose becomes a single frame and takes its key as its
    // name.
    const std::vector<Json> mine = PosePicker::items("Saved", "All Categories", {}, {}, saved);
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0]["type"], "animated");
    EXPECT_EQ(mine[0]["key"], "pose_1_1");
    EXPECT_EQ(mine[2]["name"], "pose_1_4");
    EXPECT_EQ(mine[2]["frames"][0]["Head_1"]["rot"], 5);
    EXPECT_EQ(PosePicker::items("Saved", "Sit", {}, {}, saved).size(), 1u);
    // "walk x" has an empty category, so its name decides, and the lower-case word does not match
    // Walk. The bare pose's name matches nothing either.
    EXPECT_EQ(PosePicker::items("Saved", "Other", {}, {}, saved).size(), 2u);
    EXPECT_EQ(PosePicker::builtin_thumb_path("static", "Sit 03"),
              "Textures/mainui/uimenus/studio/poses/static_sit_03.png");
}

TEST(PosePickerRules, LoopSteps) {
    // Speeds are seconds at 60 steps each, so 0.5 gives 30 and 2.0 gives 120. Zero and negative
    // times still take one step. Values that are no number, and an index past the end, count as
    // one second.
    const Json speeds = Json::parse(R"([0.5, 2.0, 0, -1, "fast", null])");
    EXPECT_EQ(RigAnimSchedule::segment_steps(speeds, 0), 30);
    EXPECT_EQ(RigAnimSchedule::segment_steps(speeds, 1), 120);
    EXPECT_EQ(RigAnimSchedule::segment_steps(speeds, 2), 1);
    EXPECT_EQ(RigAnimSchedule::segment_steps(speeds, 3), 1);
    EXPECT_EQ(RigAnimSchedule::segment_steps(speeds, 4), 60);
    EXPECT_EQ(RigAnimSchedule::segment_steps(speeds, 5), 60);
    EXPECT_EQ(RigAnimSchedule::segment_steps(speeds, 9), 60);
    // Infinity is a number but has no step count, so it also takes the default of 60.
    Json inf = Json::array({std::numeric_limits<double>::infinity()});
    EXPECT_EQ(RigAnimSchedule::segment_steps(inf, 0), 60);

    // Cleaning keeps the frames that are maps, here two of four. A loop needs at least two frames
    // left, so the next animation, with one good frame, does not loop.
    const Json anim = RigAnimSchedule::clean_anim(
        Json::parse(R"({"frames": [{}, 3, "x", {"Head_1": {}}], "speeds": [1]})"));
    EXPECT_EQ(anim["frames"].size(), 2u);
    EXPECT_TRUE(RigAnimSchedule::loops(anim));
    EXPECT_FALSE(
        RigAnimSchedule::loops(RigAnimSchedule::clean_anim(Json::parse(R"({"frames": [{}, 1]})"))));
    EXPECT_FALSE(RigAnimSchedule::loops(RigAnimSchedule::clean_anim(Json::array())));
}

// ---- wardrobe -------------------------------------------------------------------------------

TEST(WardrobeListRules, FiltersPagesAndPictureNames) {
    Json outfits = Json::array();
    // Seven shared outfits are one more than fits on a page. The Hair outfit below is the single
    // one with an owner.
    for (int i = 0; i < 7; ++i)
        outfits.push_back({{"id", "wd_1_" + std::to_string(i)}, {"part_types", {"Clothing"}}});
    outfits.push_back({{"id", "wd_2_1"}, {"part_types", {"Limbs"}}});
    outfits.push_back({{"id", "wd_2_2"}, {"part_types", {"Hair"}}, {"owner_slot", 3}});
    // An outfit without owner_slot reads as 0, the shared wardrobe.
    const auto shared = [](const Json& o) { return get_int(o, "owner_slot", 0) == 0; };
    // The owner test and the part filter both apply: 7 + 1 shared outfits under All, and none
    // under Hair, because that one belongs to slot 3.
    EXPECT_EQ(WardrobeList::filtered(outfits, shared, "All").size(), 8u);
    EXPECT_EQ(WardrobeList::filtered(outfits, shared, "Clothing").size(), 7u);
    EXPECT_TRUE(WardrobeList::filtered(outfits, shared, "Hair").empty());
    EXPECT_EQ(WardrobeList::page_count(7), 2);
    // An empty wardrobe still has one page, so there is a page to show and index 0 stays valid.
    EXPECT_EQ(WardrobeList::page_count(0), 1);
    EXPECT_EQ(WardrobeList::clamp_page(2, 7), 1);
    EXPECT_EQ(WardrobeList::clamp_page(-1, 7), 0);

    EXPECT_EQ(WardrobeList::thumb_relative(Json{{"id", "wd_17_99"}}),
              "wardrobe_thumbs/wd_17_99.png");
    // The id becomes part of a file path, so it must be exactly "wd_", digits, an underscore and
    // digits. Anything before, after or between gives an empty path.
    for (const char* id :
         {"wd_1", "wd_1_", "wd__1", "wd_1_2/../x", "../wd_1_2", "wd_1_2.png", "cp_1_2"})
        EXPECT_EQ(WardrobeList::thumb_relative(Json{{"id", id}}), "") << id;
    EXPECT_EQ(WardrobeList::thumb_relative(Json{{"id", 5}}), "");
}

// ---- emotes ---------------------------------------------------------------------------------

class EmoteRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The lists are built from the packaged art, so without that folder the tests are skipped
        // instead of failing.
        if (!std::filesystem::exists(testing::packaged_data_root() / "data" / "Eye" /
                                     "eyeshape_0030.json"))
            GTEST_SKIP() << "no packaged data folder";
        art = std::make_unique<AssetCache>(testing::packaged_data_root());
        EmoteMenu::set_art(art.get());
    }
    // EmoteMenu holds a plain pointer to art, which the fixture owns. It is cleared here because
    // the fixture, and the cache with it, is destroyed right afterwards.
    void TearDown() override { EmoteMenu::set_art(nullptr); }
    // A character record cut down to its face. The order is fixed, left eye 0, right eye 1 and
    // mouth 2, and the tests read the items by these positions.
    static Json eye_record(const char* left, const char* right, const char* mouth) {
        return Json{{"items",
                     {{{"base_type", "Eyeshape Left"}, {"prefix", left}},
                      {{"base_type", "Eyeshape Right"}, {"prefix", right}},
                      {{"base_type", "Mouth"}, {"prefix", mouth}}}}};
    }
    std::unique_ptr<AssetCache> art;
};

std::string eye(const char* stem, int n) {
    return std::string(EmoteMenu::EYE_DIR) + stem + EmoteMenu::number4(n);
}

// Returns a reference into the list, so the list must outlive the result. On a miss the static
// null keeps the reference valid, and the failure is recorded without ending the test.
const Json& entry_of(const std::vector<Json>& list, const std::string& key) {
    for (const Json& e : list)
        if (EmoteMenu::entry_key(e) == key) return e;
    static const Json none;
    ADD_FAILURE() << "no entry " << key;
    return none;
}

TEST_F(EmoteRules, EyesListAndPicks) {
    const std::vector<Json> eyes = EmoteMenu::emotive_eyes();
    // One "none" entry, 22 pairs numbered 19 to 40, then 12 winks from index 23 to 34: 1 + 22 + 12
    // = 35.
    ASSERT_EQ(eyes.size(), 35u);
    EXPECT_EQ(EmoteMenu::page_count(eyes.size()), 3);
    EXPECT_EQ(eyes[0]["kind"], "none");
    EXPECT_EQ(eyes[1]["num"], 19);
    EXPECT_EQ(eyes[22]["num"], 40);
    EXPECT_EQ(eyes[23]["kind"], "left");
    EXPECT_EQ(eyes[23]["num"], 30);
    // A wink's "normal" is the eye shown on the other side. With no own eyes given, a left wink
    // takes the right fallback eye.
    EXPECT_EQ(eyes[23]["normal"], EmoteMenu::FALLBACK_EYE_R);
    EXPECT_EQ(eyes[34]["kind"], "right");
    EXPECT_EQ(eyes[34]["num"], 35);
    // Emote pages wrap round, unlike those of the poses and outfits, which stop at the ends.
    EXPECT_EQ(EmoteMenu::wrap_page(2, 1, eyes.size()), 0);
    EXPECT_EQ(EmoteMenu::wrap_page(0, -1, eyes.size()), 2);

    const std::string own_l = eye("eye", 3), own_r = eye("eyeb", 3);
    Json record = eye_record(own_l.c_str(), own_r.c_str(), "data:sprites/character/mouth/mo0002");
    // kept receives the character's own pieces when an emote first replaces them, and gives them
    // back on "none". The same map must go along with its record from pick to pick.
    Json kept = Json::object();
    EXPECT_EQ(EmoteMenu::selected_key(record, false), "none");
    const std::vector<Json> list = EmoteMenu::emotive_eyes(own_l, own_r);
    EXPECT_EQ(entry_of(list, "left:" + eye("eye", 31))["normal"], own_r);

    struct Step {
        std::string key;
        std::string selected;
    };
    // The steps run on one record, so the order counts. Left wink 31 reads back as a left wink
    // from ordinary eyes, but as a pair after pair 30 has been picked.
    const Step steps[] = {
        {"left:" + eye("eye", 31), "left:" + eye("eye", 31)},
        {"both:" + eye("eye", 30), "both:" + eye("eye", 30)},
        {"left:" + eye("eye", 31), "both:" + eye("eye", 31)},
        {"none", "none"},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(EmoteMenu::apply_pick(record, kept, entry_of(list, s.key))) << s.key;
        EXPECT_EQ(EmoteMenu::selected_key(record, false), s.selected) << s.key;
    }
    EXPECT_EQ(record["items"][0]["prefix"], own_l);
    EXPECT_EQ(record["items"][1]["prefix"], own_r);
    EXPECT_TRUE(kept.empty());
    // "none" with nothing kept changes nothing.
    EXPECT_FALSE(EmoteMenu::apply_pick(record, kept, list[0]));
    // No eye pieces: nothing changes and nothing is kept.
    Json bare = Json{{"items", Json::array()}};
    EXPECT_FALSE(EmoteMenu::apply_pick(bare, kept, list[1]));
    EXPECT_TRUE(kept.empty());
}

TEST_F(EmoteRules, MouthsAndOwnExpressiveEyes) {
    // The flag of selected_key chooses the tab: true asks for the mouth, false for the eyes.
    const std::vector<Json>& mouths = EmoteMenu::mouths();
    ASSERT_GE(mouths.size(), 3u);
    Json record = eye_record(eye("eye", 3).c_str(), eye("eyeb", 3).c_str(),
                             "data:sprites/character/mouth/own");
    Json kept = Json::object();
    ASSERT_TRUE(EmoteMenu::apply_pick(record, kept, mouths[1]));
    ASSERT_TRUE(EmoteMenu::apply_pick(record, kept, mouths[2]));
    EXPECT_EQ(EmoteMenu::selected_key(record, true), EmoteMenu::entry_key(mouths[2]));
    // "none" from the Eyes tab brings the own mouth back, not the first one picked.
    ASSERT_TRUE(EmoteMenu::apply_pick(record, kept, EmoteMenu::emotive_eyes()[0]));
    EXPECT_EQ(record["items"][2]["prefix"], "data:sprites/character/mouth/own");

    // Own eyes already expressive: the winks show the fallback eyes and nothing is kept.
    Json wild = eye_record(eye("eye", 25).c_str(), eye("eyeb", 25).c_str(), "m");
    Json wild_kept = Json::object();
    const std::string l = EmoteMenu::normal_prefix(wild, wild_kept, EmoteMenu::EYE_LEFT);
    const std::string r = EmoteMenu::normal_prefix(wild, wild_kept, EmoteMenu::EYE_RIGHT);
    EXPECT_EQ(l, "");
    const std::vector<Json> list = EmoteMenu::emotive_eyes(l, r);
    EXPECT_EQ(entry_of(list, "left:" + eye("eye", 30))["normal"], EmoteMenu::FALLBACK_EYE_R);
    EXPECT_EQ(entry_of(list, "right:" + eye("eyeb", 30))["normal"], EmoteMenu::FALLBACK_EYE_L);
    // The pick changes the eyes but has nothing to keep, so "none" afterwards finds nothing to
    // bring back and the picked eyes stay.
    ASSERT_TRUE(EmoteMenu::apply_pick(wild, wild_kept, list[3]));
    EXPECT_TRUE(wild_kept.empty());
    EXPECT_FALSE(EmoteMenu::apply_pick(wild, wild_kept, list[0]));
    EXPECT_EQ(wild["items"][0]["prefix"], list[3]["left"]);
}

TEST_F(EmoteRules, PreviewsComeFromTheArtAndAreKept) {
    const std::vector<Json> eyes = EmoteMenu::emotive_eyes();
    TextureRef both = EmoteMenu::entry_texture(eyes[1]);
    ASSERT_TRUE(both);
    EXPECT_LE(std::max(both->width(), both->height()), 192);
    // Asking again gives the same texture, not a second one built from the art.
    EXPECT_EQ(EmoteMenu::entry_texture(eyes[1]), both);
    TextureRef wink = EmoteMenu::entry_texture(eyes[23]);
    ASSERT_TRUE(wink);
    // A wink shows two eyes side by side, hence wider than tall.
    EXPECT_GT(wink->width(), wink->height());
    EXPECT_TRUE(EmoteMenu::entry_texture(eyes[0]));
}

TEST(EmotePreviewRules, ComposeGreyAndSheet) {
    // Two layers: a red fill and a half-transparent line over its right half.
    Image fill = Image::blank(4, 2);
    fill.fill({200, 0, 0, 255});
    Image line = Image::blank(2, 2);
    line.fill({255, 255, 255, 128});
    // Each part has its picture, its place on a common plane and a mark for line art. The result
    // covers the union of the places, (10, 20) to (14, 22), so the line at x 12 starts at column
    // 2: pixel (0, 0) is bare fill and (3, 1) lies under the line.
    const std::vector<EmoteMenu::Part> parts = {{fill, {10, 20, 4, 2}, false},
                                                {line, {12, 20, 2, 2}, true}};
    const Image plain = EmoteMenu::compose(parts, false);
    ASSERT_EQ(plain.width(), 4);
    ASSERT_EQ(plain.height(), 2);
    EXPECT_EQ(plain.pixel(0, 0), (Rgba8{200, 0, 0, 255}));
    // The line painted (26, 26, 33), alpha kept, over the fill.
    const Rgba8 mixed = plain.pixel(3, 1);
    EXPECT_EQ(mixed[3], 255);
    // Red is (26 * 128 + 200 * 127) / 255, about 112.7. The tolerance of 1 leaves the rounding
    // open.
    EXPECT_NEAR(mixed[0], (26 * 128 + 200 * 127) / 255.0, 1);
    EXPECT_NEAR(mixed[2], (33 * 128) / 255.0, 1);
    // An expressive eye keeps its line colours.
    EXPECT_NEAR(EmoteMenu::compose(parts, true).pixel(3, 1)[1], (255 * 128) / 255.0, 1);

    // Scaled so the longest side is 192, halves away from zero: 384 x 97 -> 192 x 48.5 -> 49.
    Image big = Image::blank(384, 97);
    big.fill({0, 0, 0, 255});
    const Image scaled = EmoteMenu::compose({{big, {0, 0, 384, 97}, false}}, false);
    EXPECT_EQ(scaled.width(), 192);
    EXPECT_EQ(scaled.height(), 49);

    Image eye = Image::blank(3, 1);
    eye.set_pixel(0, 0, {255, 255, 255, 255});
    eye.set_pixel(1, 0, {0, 0, 0, 255});
    eye.set_pixel(2, 0, {0, 0, 0, 0});
    const Image grey = EmoteMenu::greyed(eye);
    // White becomes 238 and black 98, so the picture loses contrast without going flat. Opaque
    // alpha drops to 127, while a clear pixel stays clear.
    EXPECT_EQ(grey.pixel(0, 0), (Rgba8{238, 238, 238, 127}));
    EXPECT_EQ(grey.pixel(1, 0), (Rgba8{98, 98, 98, 127}));
    EXPECT_EQ(grey.pixel(2, 0)[3], 0);

    Image wink = Image::blank(10, 60);
    wink.fill({1, 2, 3, 255});
    Image other = Image::blank(5, 30);
    other.fill({9, 9, 9, 255});
    const Image left = EmoteMenu::wink_sheet(wink, other, true);
    EXPECT_EQ(left.width(), 10 + 6 + 5);
    EXPECT_EQ(left.height(), 60);
    EXPECT_EQ(left.pixel(0, 0), (Rgba8{1, 2, 3, 255}));
    // The second eye starts after the wink and the gap, 10 + 6 = 16, and is centred in height: (60
    // - 30) / 2 = 15. The row above it is therefore still clear.
    EXPECT_EQ(left.pixel(16, 15), (Rgba8{9, 9, 9, 255}));
    EXPECT_EQ(left.pixel(16, 14)[3], 0);
    const Image right = EmoteMenu::wink_sheet(wink, Image::blank(5, 3), false);
    EXPECT_EQ(right.width(), 5 + 6 + 10);
    Image small = Image::blank(2, 20);
    // The gap depends on the size of the eyes: 4 for this small pair against 6 above.
    EXPECT_EQ(EmoteMenu::wink_sheet(small, small, true).width(), 2 + 4 + 2);
}

TEST(ImageBlend, OverKeepsOpaqueAndMixesHalf) {
    Image dst = Image::blank(2, 1);
    dst.fill({0, 0, 255, 255});
    Image src = Image::blank(2, 1);
    src.set_pixel(0, 0, {255, 0, 0, 255});
    src.set_pixel(1, 0, {255, 0, 0, 0});
    dst.blend_over(src, 0, 0);
    EXPECT_EQ(dst.pixel(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(dst.pixel(1, 0), (Rgba8{0, 0, 255, 255}));
    Image clear = Image::blank(1, 1);
    Image half = Image::blank(1, 1);
    half.fill({100, 50, 0, 128});
    clear.blend_over(half, 0, 0);
    // Over a clear pixel the source comes through unchanged; its colour is not darkened by the
    // black of the empty target.
    EXPECT_EQ(clear.pixel(0, 0), (Rgba8{100, 50, 0, 128}));
    // Clipped to the target.
    clear.blend_over(src, -1, 0);
    EXPECT_EQ(clear.pixel(0, 0), (Rgba8{100, 50, 0, 128}));
}

}  // namespace
}  // namespace pt
