// The studio's plain rules, table by table.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <set>

#include "engine/resources/json.hpp"
#include "game/studio/popup_exclusivity.hpp"
#include "game/studio/shot_names.hpp"
#include "game/studio/slot_entry.hpp"
#include "game/studio/slot_manager_model.hpp"
#include "game/studio/stage_layers.hpp"
#include "game/studio/stage_pick.hpp"
#include "game/studio/typed_value.hpp"

namespace pt {
namespace {

// A scale keeps its sign as the mirror while its size is held to 0.2 through 3, so -5 becomes -3
// and 0.1 becomes 0.2. Zero or a non-number gives 1. A turn loses its full circles but keeps its
// sign: 725 gives 5, -370 gives -10.
TEST(SlotEntryRules, ScaleAndTurnAreCleanedAsStored) {
    struct Case {
        const char* entry;
        Vector2 scale;
        double rot;
    };
    const Case cases[] = {
        {R"({"sx": 0, "sy": 0.1})", {1, 0.2f}, 0},
        {R"({"sx": -5, "sy": 1})", {-3, 1}, 0},
        {R"({"sx": "big", "sy": -0.1, "rot": 725})", {1, -0.2f}, 5},
        {R"({"rot": -370})", {1, 1}, -10},
        {R"({"rot": "90"})", {1, 1}, 0},
    };
    for (const Case& c : cases) {
        const Json entry = Json::parse(c.entry);
        EXPECT_EQ(SlotEntry::scale_of(entry), c.scale) << c.entry;
        EXPECT_DOUBLE_EQ(SlotEntry::rotation_of(entry), c.rot) << c.entry;
    }
    // JSON text has no spelling for infinity or NaN, so these values are put in by hand.
    Json infinite = Json::object();
    infinite["rot"] = std::numeric_limits<double>::infinity();
    infinite["sx"] = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(SlotEntry::rotation_of(infinite), 0.0);
    EXPECT_EQ(SlotEntry::scale_of(infinite), (Vector2{1, 1}));
    EXPECT_EQ(SlotEntry::clean_scale(std::numeric_limits<double>::quiet_NaN()), 1.0);
    EXPECT_FALSE(SlotEntry::finite(nullptr));
    const Json nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(SlotEntry::finite(&nan));  // an "x" that is NaN counts as missing
    // Beyond a float's range counts as missing too: the stage would hold an infinity.
    const Json huge = 1e39, largest = double(std::numeric_limits<float>::max());
    EXPECT_FALSE(SlotEntry::finite(&huge));
    // The limit is inclusive: the largest float itself still passes.
    EXPECT_EQ(SlotEntry::finite(&largest), double(std::numeric_limits<float>::max()));
}

TEST(SlotEntryRules, CurrentNeedsTheSameRevisionAndSlot) {
    EXPECT_TRUE(SlotEntry::is_current(Json::parse(R"({"rev": 4, "slot": 2})"), 4, 2));
    EXPECT_FALSE(SlotEntry::is_current(Json::parse(R"({"rev": 5, "slot": 2})"), 4, 2));
    EXPECT_FALSE(SlotEntry::is_current(Json::parse(R"({"rev": 4, "slot": 3})"), 4, 2));
    // A missing "rev" is -1, never the 0 of a record without one.
    EXPECT_FALSE(SlotEntry::is_current(Json::parse(R"({"slot": 2})"), 0, 2));
}

TEST(SlotEntryRules, SlotNumbersAreWholeAndInRange) {
    for (const char* good : {"1", "1000", "7.0"})
        EXPECT_TRUE(SlotEntry::slot_number(&static_cast<const Json&>(Json::parse(good)))) << good;
    // Range has to be settled before any conversion to int, because casting 1e300 to int is
    // undefined in C++.
    for (const char* bad : {"0", "1001", "-3", "2.5", "\"4\"", "true", "null", "1e300"}) {
        const Json v = Json::parse(bad);
        EXPECT_FALSE(SlotEntry::slot_number(&v)) << bad;
    }
    // Keys arrive as text and must be plain digits throughout. A sign, a space or a trailing
    // letter rejects the whole key instead of being skipped, and so does a number too long for an
    // int.
    EXPECT_EQ(SlotEntry::slot_key("12"), 12);
    for (const char* bad : {"", "0", "1001", "+3", " 3", "3a", "99999999999"})
        EXPECT_FALSE(SlotEntry::slot_key(bad)) << bad;
}

TEST(StageLayerNumbers, BandsForegroundOverlaysAndCaption) {
    // Each band is 128 wide. Three characters end at 384, yet the overlays begin at 512: the band
    // between them stays empty even when there is no foreground.
    const StageLayers::Plan three = StageLayers::plan(3, false, 2);
    EXPECT_EQ(three.entities, (std::vector<int>{0, 128, 256}));
    EXPECT_EQ(three.overlays, (std::vector<int>{512, 640}));
    EXPECT_FALSE(three.foreground);

    // Crowding must not push characters into the foreground. Index 29 gets 29 * 128 = 3712 and
    // index 30 shares it, since 30 * 128 = 3840 is the foreground's. Overlays start at 3968 and
    // then share 4000, while overlay 3, named by the last argument, gets 4064 above them.
    const StageLayers::Plan many = StageLayers::plan(31, true, 4, 3);
    EXPECT_EQ(many.entities[29], 3712);
    EXPECT_EQ(many.entities[30], 3712);
    EXPECT_EQ(many.foreground, 3840);
    EXPECT_EQ(many.overlays, (std::vector<int>{3968, 4000, 4000, 4064}));
    // The result lists indices from the smallest y to the largest. The two entries at 640 keep
    // their given order, 0 before 2, so equal heights do not swap places.
    EXPECT_EQ(StageLayers::height_order({640, 500, 640, 100}), (std::vector<int>{3, 1, 0, 2}));
}

TEST(StagePicking, HitBoxScalesButIgnoresTurnAndMirror) {
    const Vector2 at{800, 640};
    struct Case {
        Vector2 d;
        bool hit;
    };
    // At scale 0.5 the box reaches 115 to either side, 280 up and 215 down, edges included. At
    // scale 1 that is 230, 560 and 430.
    const Case cases[] = {{{115, 0}, true},  {{116, 0}, false},  {{-115, 0}, true},
                          {{0, -280}, true}, {{0, -281}, false}, {{0, 215}, true},
                          {{0, 216}, false}};
    for (float sx : {0.5f, -0.5f})
        for (const Case& c : cases)
            EXPECT_EQ(StagePick::char_hit(at + c.d, at, sx), c.hit) << c.d.x << "," << c.d.y;
    // The lowest wins; at equal height the one placed first.
    const std::vector<StagePick::Figure> figures = {
        {{800, 640}, 1}, {{820, 640}, 1}, {{810, 700}, 1}, {{2000, 900}, 1}};
    // The point lies inside the boxes of the first three figures, so height decides: index 2
    // stands at y 700, the others at 640.
    EXPECT_EQ(StagePick::pick(figures, {805, 400}), 2);
    EXPECT_EQ(StagePick::pick({figures[0], figures[1]}, {805, 400}), 0);
    EXPECT_EQ(StagePick::pick(figures, {100, 100}), -1);
}

TEST(StagePicking, ClampsSpawnsAndPopupPlaces) {
    const RectF visible({-100, 0}, {2120, 1080});
    // The rectangle is given as position and size, so its right edge is 2020. A margin of 40 gives
    // x 1980, and y is raised to 40.
    EXPECT_EQ(StagePick::clamp_stage_point({5000, -50}, visible), (Vector2{1980, 40}));
    // A 60 by 60 area cannot hold a margin of 40 on both sides, so the point comes back unchanged.
    EXPECT_EQ(StagePick::clamp_stage_point({5, 5}, RectF({0, 0}, {60, 60})), (Vector2{5, 5}));
    // Places count from zero and repeat after four, so index 4 is back at the first one.
    EXPECT_EQ(StagePick::spawn_position(3), (Vector2{1440, 640}));
    EXPECT_EQ(StagePick::spawn_position(4), (Vector2{480, 640}));
    EXPECT_EQ(StagePick::clamp_in_area({-5, 900}, {400, 300}, {1920, 1080}), (Vector2{0, 780}));
    // A popup wider than the area would get a negative limit, 1920 - 2000 = -80. The left edge
    // wins and x stays 0.
    EXPECT_EQ(StagePick::clamp_in_area({50, 50}, {2000, 300}, {1920, 1080}), (Vector2{0, 50}));
    // Near the right edge the popup opens on the left of the character.
    EXPECT_EQ(StagePick::popup_beside({800, 640}, 1, {400, 600}, {1920, 1080}),
              (Vector2{1070, 340}));
    EXPECT_EQ(StagePick::popup_beside({1700, 640}, -1, {400, 600}, {1920, 1080}),
              (Vector2{1030, 340}));
}

TEST(PopupRule, ShowingStacksOthersAndHidingBringsBackTheLast) {
    PopupExclusivity rule({"CharPopup", "ChatPopup", "SlotsPopup"});
    // The transparent comparator lets count() take a string_view without building a string.
    std::set<std::string, std::less<>> shown = {"CharPopup"};
    const auto visible = [&](std::string_view n) { return shown.count(n) > 0; };
    const auto live = [](std::string_view) { return true; };
    // The rule only returns the names to hide and remembers them; hiding them is left to the
    // caller. That is why this set never changes during the test.
    EXPECT_EQ(rule.shown("SlotsPopup", visible), (std::vector<std::string>{"CharPopup"}));
    EXPECT_EQ(rule.hidden("SlotsPopup", live), "CharPopup");
    // A popup hidden by other code was never stacked and does not come back.
    EXPECT_TRUE(rule.shown("ChatPopup", [](std::string_view) { return false; }).empty());
    EXPECT_EQ(rule.hidden("ChatPopup", live), "");
    // Gone popups are skipped.
    rule.shown("SlotsPopup", visible);
    EXPECT_EQ(rule.hidden("SlotsPopup", [](std::string_view) { return false; }), "");
}

TEST(TypedValues, FiniteNumbersOnlyAndReadouts) {
    EXPECT_EQ(TypedValue::parse(" 2.5 "), 2.5);
    EXPECT_EQ(TypedValue::parse("-0.1"), -0.1);
    // The C library's strtod accepts "nan", "inf" and hexadecimal, so a successful conversion is
    // not enough to accept the text.
    for (const char* bad : {"", "  ", "nan", "inf", "-inf", "1e999", "0x10", "1.5x", "abc"})
        EXPECT_FALSE(TypedValue::parse(bad)) << bad;
    EXPECT_EQ(TypedValue::scale_text(TypedValue::stepped_scale({2.95f, 2.95f}, 0.1)), "3.0");
    EXPECT_EQ(TypedValue::typed_scale({1, 1}, 5), (Vector2{3, 3}));
    // A typed minus sign does not turn the figure round: the mirror comes from the current scale,
    // and only the size changes.
    EXPECT_EQ(TypedValue::typed_scale({-1, 1}, -0.1), (Vector2{-0.2f, 0.2f}));
    // Steps act on the size, not the signed value: 0.25 - 0.1 = 0.15, raised to 0.2, with the
    // mirror kept.
    EXPECT_EQ(TypedValue::stepped_scale({-0.25f, 0.25f}, -0.1), (Vector2{-0.2f, 0.2f}));
    EXPECT_EQ(TypedValue::angle_text(360), "0");
    EXPECT_EQ(TypedValue::angle_text(725), "5");
    // Readouts run from 0 up to 359, unlike the stored turn, which keeps its sign.
    EXPECT_EQ(TypedValue::angle_text(-10), "350");
    EXPECT_EQ(TypedValue::angle_text(1e300), TypedValue::angle_text(std::fmod(1e300, 360.0)));
}

TEST(ExportNames, DateNameAndTakenNames) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 mean January 2026.
    t.tm_year = 126;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 5;
    const std::string name = ShotNames::name(t);
    EXPECT_EQ(name, "PipaTavi_2026-01-01_09-07-05.png");
    std::set<std::string> taken;
    const auto is_taken = [&](const std::string& n) { return taken.count(n) > 0; };
    EXPECT_EQ(ShotNames::free_name(name, is_taken), name);
    taken.insert(name);
    // The first duplicate gets 2, placed before the extension, and the number rises until the
    // callback reports a free name.
    EXPECT_EQ(ShotNames::free_name(name, is_taken), "PipaTavi_2026-01-01_09-07-05_2.png");
    taken.insert("PipaTavi_2026-01-01_09-07-05_2.png");
    EXPECT_EQ(ShotNames::free_name(name, is_taken), "PipaTavi_2026-01-01_09-07-05_3.png");
    const std::filesystem::path base = "/pictures";
    EXPECT_EQ(ShotNames::shot_dir(base, [](const auto&) { return true; }), base / "PipaTavi");
    // When the callback refuses the subfolder, the base folder is used instead.
    EXPECT_EQ(ShotNames::shot_dir(base, [](const auto&) { return false; }), base);
}

TEST(SlotManagerState, PagesMarksSwapsAndDebounce) {
    SlotManagerModel m;
    EXPECT_EQ(SlotManagerModel::PAGE_COUNT, 55);
    EXPECT_FALSE(m.prev_page());
    while (m.next_page()) {
    }
    EXPECT_EQ(m.add_page, 54);
    EXPECT_EQ(m.page_text(), "PAGE\n55/55");
    const std::vector<int> last = m.add_slots();
    // A page holds 18 slots, so the last begins at 54 * 18 + 1 = 987. Slot 1000 is at index 13,
    // and -1 fills the four cells left over.
    EXPECT_EQ(last.front(), 987);
    EXPECT_EQ(last[13], 1000);
    EXPECT_EQ(std::count(last.begin(), last.end(), -1), 4);
    EXPECT_FALSE(m.tap(-1));
    m.select_row(1);
    // Rows hold seven slots, so row 1 starts at 8.
    EXPECT_EQ(m.top_slots().front(), 8);

    m.toggle_select_mode();
    for (int s : {3, 20, 21, 4, 30, 9, 9}) m.tap(s);  // tapping 9 twice unmarks it
    // Pairs follow the order of tapping. Slot 30 has no partner and is dropped, and its mark is
    // cleared with the rest.
    EXPECT_EQ(m.take_swap_pairs(), (std::vector<std::pair<int, int>>{{3, 20}, {21, 4}}));
    EXPECT_TRUE(m.selected_slots.empty());
    EXPECT_TRUE(m.select_mode);
    EXPECT_FALSE(m.advance(1.0));  // no preview in select mode

    m.toggle_select_mode();
    m.tap(5);
    // Each tap restarts the wait; otherwise the 0.4 s passed by the third check would already have
    // fired. Only the last slot is reported, once, when 0.25 s have gone by since its tap.
    EXPECT_FALSE(m.advance(0.1));
    m.tap(6);
    EXPECT_FALSE(m.advance(0.1));
    m.tap(7);
    EXPECT_FALSE(m.advance(0.2));
    EXPECT_EQ(m.advance(0.05), 7);
    EXPECT_FALSE(m.advance(1.0));
    m.open();
    // Opening again resets the row but keeps the selected slot.
    EXPECT_EQ(m.active_row, 0);
    EXPECT_EQ(m.selected_slot, 7);
}

TEST(SlotManagerState, PreviewKeepsTheTopOfItsUsedPartMirrored) {
    Image img = Image::blank(10, 20);
    img.fill_rect({2, 5, 4, 10}, Rgba8{255, 0, 0, 255});
    // One blue corner makes the red block lopsided, so the mirroring can be seen.
    img.set_pixel(2, 5, Rgba8{0, 0, 255, 255});
    const Image out = SlotManagerModel::preview_picture(img);
    EXPECT_EQ(out.width(), 4);
    // The used part is 4 by 10, and only its top 6 rows are kept.
    EXPECT_EQ(out.height(), 6);
    EXPECT_EQ(out.pixel(3, 0)[2], 255);  // the top-left mark is now top-right
    // A fully clear picture has no used part to cut to, so it keeps its size.
    const Image clear = SlotManagerModel::preview_picture(Image::blank(8, 8));
    EXPECT_EQ(clear.width(), 8);
    EXPECT_EQ(clear.height(), 8);
}

}  // namespace
}  // namespace pt
