// The editing screen's plain models of the body panel, the randomiser, undo, the profile and
// character codes, and linked groups.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/random_source.hpp"
#include "game/assets/gacha_asset.hpp"
#include "game/customiser/body_skin.hpp"
#include "game/customiser/character_randomiser.hpp"
#include "game/customiser/link_groups.hpp"
#include "game/customiser/profile_codes.hpp"
#include "game/customiser/undo_history.hpp"

namespace pt {
namespace {

Json edit(int n) {
    return Json{{"edit", n}, {"items", Json::array({Json{{"unique_id", "Head_1"}}})}};
}

// Fifty-one snapshots store the states 0 to 50, one more than the list keeps, so state 0 is
// dropped and 1 to 50 remain while the live record is at 51.
TEST(UndoHistory, KeepsFiftyAndWalksBackAndForth) {
    UndoHistory h;
    Json record = edit(0);
    for (int i = 1; i <= 51; ++i) {
        h.snapshot(record);  // taken just before edit i
        record = edit(i);
    }
    EXPECT_EQ(h.history_stack.size(), 50u);
    // Each undo hands in the present record, which moves to the redo list, and gets back the
    // newest snapshot: 51 turns into 50, and the fiftieth call returns 1.
    for (int i = 0; i < 50; ++i) record = *h.undo(record);
    EXPECT_EQ(record["edit"], 1);  // the state after the first edit
    EXPECT_FALSE(h.undo(record));
    EXPECT_EQ(h.redo_stack.size(), 50u);
    record = *h.redo(record);
    EXPECT_EQ(record["edit"], 2);
    // A new snapshot ends redo.
    h.snapshot(record);
    EXPECT_FALSE(h.redo(record));
}

// Entries have to be full copies, since colours are written into items in place; a shared items
// array would let a later colour change rewrite the stored states.
TEST(UndoHistory, EntriesShareNothingWithTheRecord) {
    UndoHistory h;
    Json record = edit(1);
    h.snapshot(record);
    record["items"][0]["c1"] = "ff0000ff";
    Json back = *h.undo(record);
    EXPECT_FALSE(back["items"][0].contains("c1"));
    back["items"][0]["c2"] = "00ff00ff";
    EXPECT_FALSE(h.redo_stack.back()["items"][0].contains("c2"));
    EXPECT_EQ(*h.redo(back), record);
}

TEST(UndoHistory, DroppingAnImportedPieceReachesBothLists) {
    UndoHistory h;
    Json record = {{"items",
                    {{{"unique_id", "Hat_1"}, {"prefix", "user:custom_assets/a"}},
                     {{"unique_id", "Head_1"}, {"prefix", "data:sprites/head1"}}}}};
    h.snapshot(record);
    h.snapshot(record);
    // Two snapshots and one undo leave one entry in each list, so the loop below checks both lists
    // with something in them.
    record = *h.undo(record);
    h.drop_items([](const Json& item) { return get_string(item, "unique_id") == "Hat_1"; });
    for (const auto* list : {&h.history_stack, &h.redo_stack})
        for (const Json& entry : *list) {
            ASSERT_EQ(entry["items"].size(), 1u);
            EXPECT_EQ(entry["items"][0]["unique_id"], "Head_1");
        }
}

// An idle gate returns the requested record to be run at once and counts as running until finish
// finds nothing waiting. Requests made meanwhile return nothing and overwrite one another, so edit
// 2 is never run and edit 3 comes next.
TEST(RebuildGate, KeepsTheLatestRequestAndRunsItNext) {
    RebuildGate gate;
    EXPECT_EQ(*gate.request(edit(1)), edit(1));
    EXPECT_TRUE(gate.running());
    EXPECT_FALSE(gate.request(edit(2)));
    EXPECT_FALSE(gate.request(edit(3)));
    EXPECT_EQ(*gate.finish(), edit(3));
    EXPECT_TRUE(gate.running());
    EXPECT_FALSE(gate.finish());
    EXPECT_FALSE(gate.running());
    // hold makes the gate busy without a record of its own, so edit 4 has to wait for the next
    // finish.
    gate.hold();
    EXPECT_FALSE(gate.request(edit(4)));
    EXPECT_EQ(*gate.finish(), edit(4));
}

TEST(BodySkin, HeightAndTintStayInRange) {
    Json r = Json::object();
    EXPECT_EQ(BodySkin::percent(BodySkin::height(r)), "100%");
    r["height_scale"] = 1.25;
    EXPECT_EQ(BodySkin::change_height(r, BodySkin::HEIGHT_STEP), 1.25);
    EXPECT_EQ(BodySkin::percent(BodySkin::height(r)), "125%");
    r["height_scale"] = 1.0;
    for (int i = 0; i < 6; ++i) BodySkin::change_height(r, -BodySkin::HEIGHT_STEP);
    EXPECT_EQ(r["height_scale"], 0.75);
    EXPECT_EQ(BodySkin::percent(BodySkin::height(r)), "75%");

    // Stored values of any kind read in range.
    struct Case {
        // Stored values first, then what they must read as. Wrong types and unreadable colours
        // fall back to 1.0, 0.0 and white, while finite numbers out of range go to the nearest
        // bound: 9.0 reads as 1.25. The product 1e308 * 10 is infinite and takes the default 1.0,
        // not the bound. Colours lose a leading hash and their alpha digits.
        Json height, strength, tint;
        double h, s;
        const char* hex;
    } cases[] = {
        {"tall", true, 12, 1.0, 0.0, "ffffff"},
        {9.0, -3.0, "zzzzzz", 1.25, 0.0, "ffffff"},
        {0.1, 4, "#FF8000", 0.75, 1.0, "ff8000"},
        {1e308 * 10, 0.3, "00ff00ff", 1.0, 0.3, "00ff00"},
    };
    for (const auto& c : cases) {
        Json rec = {
            {"height_scale", c.height}, {"tint_strength", c.strength}, {"tint_colour", c.tint}};
        EXPECT_EQ(BodySkin::height(rec), c.h) << rec.dump();
        EXPECT_EQ(BodySkin::tint_strength(rec), c.s) << rec.dump();
        EXPECT_EQ(BodySkin::tint_hex(rec), c.hex) << rec.dump();
    }
}

TEST(BodySkin, TintColourAndTheFigure) {
    Json r = {{"tint_strength", 0}};
    // At strength 0 a new colour would not be seen, so choosing one raises the strength to 0.1; a
    // strength already above 0, such as 0.3 below, is kept.
    BodySkin::set_tint_colour(r, Color{1, 0, 0});
    EXPECT_EQ(BodySkin::percent(BodySkin::tint_strength(r)), "10%");
    r["tint_strength"] = 0.3;
    BodySkin::set_tint_colour(r, Color{1, 0, 0});
    EXPECT_EQ(BodySkin::tint_strength(r), 0.3);
    EXPECT_EQ(r["tint_colour"], "ff0000");
    // The tint is mixed from white by its strength: for red at 0.3, green and blue become 1 - 0.3
    // = 0.7 and red stays 1.
    const Color c = BodySkin::figure_colour(r, 0.25f);
    EXPECT_NEAR(c.r, 1.0f, 1e-6);
    EXPECT_NEAR(c.g, 0.7f, 1e-6);
    EXPECT_NEAR(c.b, 0.7f, 1e-6);
    EXPECT_EQ(c.a, 0.25f);  // the figure's own fade is left alone
}

TEST(BodySkin, SkinColoursReachEverySkinPart) {
    Json r = Json::object();
    Json items = Json::array();
    for (auto type : BodySkin::SKIN_PARTS)
        items.push_back({{"unique_id", std::string(type) + "_1"},
                         {"base_type", std::string(type)},
                         {"c1", "112233ff"}});
    items.push_back({{"unique_id", "Shirt_1"}, {"base_type", "Shirt"}, {"c1", "445566ff"}});
    r["items"] = items;
    EXPECT_EQ(BodySkin::current_skin_colour(r, "c1"), "112233ff");
    EXPECT_EQ(BodySkin::current_skin_colour(r, "lineart"), "ffffffff");
    BodySkin::set_skin_colour(r, "c1", Color{0.8f, 0.6f, 0.5f});
    const std::string hex = colour_to_hex8(Color{0.8f, 0.6f, 0.5f});
    EXPECT_EQ(r["skin_c1"], hex);
    for (const Json& item : r["items"])
        EXPECT_EQ(item["c1"], item["base_type"] == "Shirt" ? "445566ff" : hex) << item.dump();
    BodySkin::set_skin_colour(r, "lineart", Color{0, 0, 0});
    EXPECT_EQ(r["items"][0]["c_line"], "000000ff");
    EXPECT_EQ(BodySkin::current_skin_colour(r, "lineart"), "000000ff");

    EXPECT_EQ(BodySkin::skin_base("Head_1"), "Head");
    EXPECT_EQ(BodySkin::skin_base("Ear Right_12"), "Ear Right");
    EXPECT_EQ(BodySkin::skin_base("Head_x"), "Head_x");
    // wrap takes an index, a step and a count: 2 + 1 of 3 comes round to 0, and 0 - 1 to 2. A
    // count of 0 gives 0, where a plain remainder would divide by zero.
    EXPECT_EQ(BodySkin::wrap(2, 1, 3), 0);
    EXPECT_EQ(BodySkin::wrap(0, -1, 3), 2);
    EXPECT_EQ(BodySkin::wrap(0, 1, 0), 0);
}

// Fixed seeds make a failure repeatable. The small tolerances allow for colours being turned into
// RGB and back into HSV before they are checked.
TEST(CharacterRandomiser, DrawsWithinItsRangesForEverySeed) {
    for (std::uint64_t seed : {1ull, 2ull, 7ull, 42ull, 1234ull, 99999ull}) {
        SeededRandom random(seed);
        CharacterRandomiser r(random);
        for (int n = 0; n < 20; ++n) {
            auto tone = r.random_skin_tone();
            Hsv f = rgb_to_hsv(tone.fill), l = rgb_to_hsv(tone.line);
            EXPECT_GE(f.h, 0.02f - 1e-3f);
            EXPECT_LE(f.h, 0.1f + 1e-3f);
            EXPECT_GE(f.s, 0.12f - 1e-2f);
            EXPECT_LE(f.s, 0.48f + 1e-2f);
            EXPECT_GE(f.v, 0.72f - 1e-2f);
            EXPECT_LE(f.v, 1.0f);
            // The line colour comes from the fill, 0.28 more saturated and 0.28 darker within
            // limits: a fill with s 0.40 and v 0.80 gives a line with s 0.68 and v 0.52.
            EXPECT_NEAR(l.s, std::min(f.s + 0.28f, 1.0f), 2e-2f);
            EXPECT_NEAR(l.v, std::clamp(f.v - 0.28f, 0.05f, 1.0f), 2e-2f);

            const double base = r.random_hue();
            // Hue is a circle from 0 to 1, so the distance is taken the shorter way round: 0.98
            // and 0.02 are 0.96 apart directly but 0.04 across the end.
            auto hue_off = [&](float h) {
                double d = std::fabs(h - base);
                return std::min(d, 1.0 - d);
            };
            auto pal = r.random_palette(base);
            ASSERT_EQ(pal.size(), 9u);
            for (const auto& [layer, colour] : pal) {
                Hsv c = rgb_to_hsv(colour);
                const bool line = layer == "lineart";
                EXPECT_LE(hue_off(c.h), (line ? 0.04 : 0.06) + 0.01) << layer;
                EXPECT_GE(c.s, (line ? 0.35f : 0.25f) - 0.02f) << layer;
                EXPECT_LE(c.s, (line ? 0.8f : 0.85f) + 0.02f) << layer;
                EXPECT_GE(c.v, (line ? 0.12f : 0.55f) - 0.01f) << layer;
                EXPECT_LE(c.v, (line ? 0.35f : 1.0f) + 0.01f) << layer;
            }
            for (int count : {2, 3, 9}) {
                const int cur = n % count;
                const int got = r.choose_index(cur, count);
                EXPECT_NE(got, cur);
                EXPECT_GE(got, 0);
                EXPECT_LT(got, count);
            }
            EXPECT_EQ(r.choose_index(0, 1), 0);
        }
    }
}

TEST(CharacterRandomiser, PaintsAPieceAndItsItem) {
    SeededRandom random(5);
    CharacterRandomiser r(random);
    auto tone = r.random_skin_tone();
    GachaAsset skin, shirt;
    // A skin piece takes its c1 and line colours from the tone, so that pieces painted with one
    // tone match, and its c2 stays at the default.
    r.paint(skin, true, tone);
    EXPECT_EQ(skin.c1_colour, colour_to_hex8(tone.fill));
    EXPECT_EQ(skin.lineart_colour, colour_to_hex8(tone.line));
    EXPECT_EQ(skin.c2_colour, GachaAsset::DEFAULT_C2_COLOUR);
    r.paint(shirt, false, tone);
    EXPECT_NE(shirt.c8_colour, GachaAsset::DEFAULT_OTHER_COLOUR);
    Json item = {{"unique_id", "Shirt_1"}, {"c1", "000000ff"}};
    CharacterRandomiser::write_colours(item, shirt);
    EXPECT_EQ(item["c1"], shirt.c1_colour);
    EXPECT_EQ(item["c_line"], shirt.lineart_colour);
    EXPECT_EQ(item["c8"], shirt.c8_colour);
}

TEST(ProfileText, BirthdayDigitsAndSlashes) {
    // Only ASCII digits are kept, at most six, with a slash between pairs: 1a2b0599 leaves 120599,
    // shown as 12/05/99. A slash waits for the digit after it, so 12 stays bare. Text already
    // formatted comes out unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"1a2b0599", "12/05/99"},
        {"1205993", "12/05/99"},
        {"1205", "12/05"},
        {"12", "12"},
        {"1", "1"},
        {"", ""},
        {"\xd9\xa1\xd9\xa2"
         "34",
         "34"},  // Arabic-Indic digits are not ASCII digits
        {"12/05/99", "12/05/99"},
        {"//", ""},
    };
    for (auto [typed, shown] : cases)
        EXPECT_EQ(ProfileText::format_birthday(typed), shown) << typed;
}

TEST(ProfileText, CaretsAndImportCodes) {
    EXPECT_EQ(ProfileText::caret_after_rewrite(3, "a***b"), 3u);
    EXPECT_EQ(ProfileText::caret_after_rewrite(9, "ab"), 2u);
    EXPECT_EQ(ProfileText::import_code("  PT2.abc \n", "PT2.clip"), "PT2.abc");
    EXPECT_EQ(ProfileText::import_code(" \t", "\nPT2.clip "), "PT2.clip");
    EXPECT_EQ(ProfileText::import_code("", ""), "");
    EXPECT_EQ(ProfileText::length("Zoë"), 3u);
}

TEST(ExportControl, ShowsThenCopiesTheCurrentCode) {
    ExportControl e;
    std::string code = "PT2.one";
    auto make = [&] { return code; };
    // A press gets the code maker and the text now on show. The first one shows the code and arms
    // the control; a press while armed copies, and shows as well if the text on show is out of
    // date.
    auto first = e.press(make, "");
    EXPECT_EQ(first.show, "PT2.one");
    EXPECT_FALSE(first.copy);
    EXPECT_TRUE(e.armed());
    auto second = e.press(make, "PT2.one");
    EXPECT_FALSE(second.show);
    EXPECT_EQ(second.copy, "PT2.one");
    // A change that took no snapshot left it armed: the copy is the new code, shown first.
    code = "PT2.two";
    auto third = e.press(make, "PT2.one");
    EXPECT_EQ(third.show, "PT2.two");
    EXPECT_EQ(third.copy, "PT2.two");
    // reset tells whether the control was armed, so a second call returns false. The next press
    // shows the code again even though the text already matches.
    EXPECT_TRUE(e.reset());
    EXPECT_FALSE(e.reset());
    EXPECT_TRUE(e.press(make, "PT2.two").show);
}

TEST(RecentImportsPage, PagesAndOddEntries) {
    Json list = Json::array();
    for (int i = 0; i < 13; ++i) list.push_back({{"name", "C" + std::to_string(i)}, {"code", "x"}});
    // Thirteen entries at six a page make 6 + 6 + 1, so three pages with one entry on the last.
    EXPECT_EQ(RecentImportsPage::pages(list), 3);
    EXPECT_EQ(RecentImportsPage::slots(list, 2).size(), 1u);
    EXPECT_EQ(RecentImportsPage::slots(list, 9).front().name, "C12");  // clamped to the last
    EXPECT_EQ(RecentImportsPage::slots(list, -1).front().name, "C0");
    EXPECT_EQ(RecentImportsPage::pages(Json::array()), 1);
    EXPECT_EQ(RecentImportsPage::pages(Json("no list")), 1);

    // Entries that are not objects are skipped, leaving two of the four. A name that is not text
    // reads as Unnamed, and a code that is not text leaves the slot without one.
    Json odd = {42, {{"name", 7}, {"code", "PT2.a"}}, {{"code", false}}, "text"};
    auto slots = RecentImportsPage::slots(odd, 0);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].name, "Unnamed");
    EXPECT_EQ(slots[0].code, "PT2.a");
    EXPECT_EQ(slots[1].name, "Unnamed");
    EXPECT_FALSE(slots[1].code);
}

std::vector<std::string> group(const Json& record, std::size_t i) {
    std::vector<std::string> out;
    for (const Json& id : record["linked_groups"][i]) out.push_back(id.get<std::string>());
    return out;
}

TEST(LinkGroups, MakingTakesMembersFromOtherGroups) {
    Json r = Json::object();
    EXPECT_FALSE(LinkGroups::make_group(r, {"A"}));
    ASSERT_TRUE(LinkGroups::make_group(r, {"A", "B", "C"}));
    EXPECT_EQ(group(r, 0), (std::vector<std::string>{"A", "B", "C"}));
    // The first member is the group's primary and the others are children that point to it; a card
    // in no group is white.
    auto b = LinkGroups::card_link(r, "B");
    EXPECT_TRUE(b.child);
    EXPECT_EQ(b.primary, "A");
    EXPECT_EQ(b.colour, (Color{1, 0, 0}));
    EXPECT_FALSE(LinkGroups::card_link(r, "A").child);
    EXPECT_EQ(LinkGroups::card_link(r, "Z").colour, Color::white());

    // G1 = [A, B], G2 = [D, E]; linking X with B leaves A alone, so G1 goes.
    r["linked_groups"] = Json::array({Json::array({"A", "B"}), Json::array({"D", "E"})});
    ASSERT_TRUE(LinkGroups::make_group(r, {"X", "B"}));
    ASSERT_EQ(r["linked_groups"].size(), 2u);
    EXPECT_EQ(group(r, 0), (std::vector<std::string>{"D", "E"}));
    // Colours go by a group's place in the list, so [D, E] moves from second to first and becomes
    // red, while the new [X, B] takes the second colour, orange.
    EXPECT_EQ(LinkGroups::card_link(r, "D").colour, (Color{1, 0, 0}));
    EXPECT_EQ(colour_to_hex6(LinkGroups::card_link(r, "X").colour), "ffa500");

    // The ninth group takes the first colour again.
    Json many = Json::object();
    for (int g = 0; g < 9; ++g)
        LinkGroups::make_group(many, {"P" + std::to_string(g), "Q" + std::to_string(g)});
    EXPECT_EQ(colour_to_hex6(LinkGroups::card_link(many, "Q8").colour), "ff0000");

    // Breaking removes the whole group, X included, and not B alone; a second call finds nothing
    // and returns false.
    EXPECT_TRUE(LinkGroups::break_group_of(r, "B"));
    EXPECT_EQ(r["linked_groups"].size(), 1u);
    EXPECT_FALSE(LinkGroups::break_group_of(r, "B"));
    EXPECT_EQ(LinkGroups::members_of(r, "E"), (std::vector<std::string>{"D", "E"}));
    EXPECT_TRUE(LinkGroups::members_of(r, "B").empty());
}

TEST(LinkGroups, NamesAndChips) {
    EXPECT_EQ(LinkGroups::candidate_label("Front Hair_2"), "Front Hair 2");
    EXPECT_EQ(LinkGroups::preview_names({"A", "B", "C"}),
              (std::vector<std::string>{"A", "B", "+1 more"}));
    EXPECT_EQ(LinkGroups::preview_names({"A", "B"}), (std::vector<std::string>{"A", "B"}));
    // The width grows with the text but is held between 150 and 360: two letters take the lower
    // limit and thirty the upper.
    EXPECT_EQ(LinkGroups::chip_size("ab").x, 150.0f);
    EXPECT_EQ(LinkGroups::chip_size(std::string(30, 'x')).x, 360.0f);
    EXPECT_EQ(LinkGroups::chip_size("abcdefghij").x, 199.0f);
    EXPECT_EQ(LinkGroups::chip_size("ab").y, 78.0f);
}

}  // namespace
}  // namespace pt
