/*
 * Checks the layer menu's rules on plain values, without a window: selection, search, scroll and
 * layout arithmetic, thumbnail fingerprints, shot sizing and the thumbnail cache. A fingerprint is
 * text that changes with what a thumbnail shows and stays the same when a piece merely moves. The
 * cache finds an entry only when both key and fingerprint match, so a changed fingerprint reads as
 * a miss.
 */
#include "game/editors/layer_menu_model.hpp"

#include <gtest/gtest.h>

#include "game/editors/layer_thumbs.hpp"

namespace pt {
namespace {

using M = LayerMenuModel;

// Reduces the cards to their selected flags, so one comparison covers the whole list.
std::vector<bool> selected(const std::vector<LayerPick>& cards) {
    std::vector<bool> out;
    for (const auto& c : cards) out.push_back(c.selected);
    return out;
}

TEST(LayerSelection, ClicksFollowTheModeAndLockedCardsRefuse) {
    std::vector<LayerPick> cards(4);
    cards[3].locked = true;
    // The result is true only for a refused click, not for a successful one.
    EXPECT_FALSE(M::click(cards, 1, M::MODE_MULTI));
    EXPECT_FALSE(M::click(cards, 2, M::MODE_MULTI));
    EXPECT_FALSE(M::click(cards, 0, M::MODE_MULTI));
    EXPECT_EQ(selected(cards), (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(M::click(cards, 1, M::MODE_MULTI));  // toggles off
    EXPECT_TRUE(M::click(cards, 3, M::MODE_MULTI));   // refused, nothing changes
    EXPECT_EQ(selected(cards), (std::vector<bool>{true, false, true, false}));
    // An index past the four cards is ignored and does not count as a refusal.
    EXPECT_FALSE(M::click(cards, 9, M::MODE_MULTI));

    // Switching to "one" keeps the topmost; a click on the selected card keeps it.
    M::set_mode(cards, M::MODE_ONE);
    // Cards 0 and 2 were selected, and the topmost is the one with the lowest index.
    EXPECT_EQ(selected(cards), (std::vector<bool>{true, false, false, false}));
    M::click(cards, 0, M::MODE_ONE);
    EXPECT_EQ(selected(cards), (std::vector<bool>{true, false, false, false}));
    M::click(cards, 2, M::MODE_ONE);
    EXPECT_EQ(selected(cards), (std::vector<bool>{false, false, true, false}));
    M::set_mode(cards, M::MODE_MULTI);
    EXPECT_EQ(selected(cards), (std::vector<bool>{false, false, true, false}));
}

TEST(LayerSearch, PrefixMatchesComeFirstAtMostFive) {
    const std::vector<std::string> names = {
        "Glove Arm Left (1)", "Arm Right (1)", "Torso (1)", "Arm Left (1)", "Shirt (1)",
        "Farm (1)",           "Arm (1)",       "Arm (2)",   "Arm (3)",      "🎩 Hat"};
    // The query is trimmed and lower-cased. Name 3 begins with it and name 0 only contains it, so
    // 3 comes first despite the list order.
    EXPECT_EQ(M::search(names, "  ARM LEFT "), (std::vector<std::size_t>{3, 0}));
    // Five names begin with "arm" and fill the limit, so the two that only contain it drop out.
    EXPECT_EQ(M::search(names, "arm"), (std::vector<std::size_t>{1, 3, 6, 7, 8}));
    EXPECT_EQ(M::search(names, "arm", 99).back(), 5u);  // "Farm" only contains it
    EXPECT_TRUE(M::search(names, "   ").empty());
    EXPECT_TRUE(M::search(names, "zebra").empty());
    EXPECT_EQ(M::search(names, "🎩"), (std::vector<std::size_t>{9}));
    EXPECT_EQ(M::query_of("\tHeLLo \n"), "hello");
}

TEST(LayerSearch, GlyphIsTheFirstCodePointUpperCased) {
    EXPECT_EQ(M::glyph_of("shirt (1)"), "S");
    // The letter takes two bytes in UTF-8, so working on the first byte alone would break it.
    EXPECT_EQ(M::glyph_of("éclair"), "É");
    EXPECT_EQ(M::glyph_of("🎩 Hat"), "🎩");
    EXPECT_EQ(M::glyph_of(""), "");
    EXPECT_EQ(M::glyph_of("\xff"), "\xEF\xBF\xBD");  // a broken byte shows the stand-in
}

TEST(LayerSearch, ScrollCentresTheCardWithinTheList) {
    // The card's middle is brought to the middle of the view: 1000 + 100 - 300 = 800.
    EXPECT_FLOAT_EQ(M::centre_scroll(1000, 200, 600, 3000), 800);
    EXPECT_FLOAT_EQ(M::centre_scroll(50, 200, 600, 3000), 0);       // clamped at the top
    // The middle would ask for 2900 + 50 - 300 = 2650, but the list ends at 3000 - 600 = 2400.
    EXPECT_FLOAT_EQ(M::centre_scroll(2900, 100, 600, 3000), 2400);  // clamped at the end
    // The furthest scroll would be 400 - 600, which is negative, so the lower limit of 0 has to
    // win.
    EXPECT_FLOAT_EQ(M::centre_scroll(100, 100, 600, 400), 0);       // list shorter than view
}

TEST(LayerLayout, ColumnsAndCardSizes) {
    struct Case {
        float width;
        std::optional<Vector2> card;
        float gap;
        int expected;
    };
    // Without a card size the count stays within 2 to 5, even for a negative width. With cards 180
    // wide and a gap of 10, three need 3 * 180 + 2 * 10 = 560, so 550 gives two and 570 gives
    // three. There the count stays within 1 to 6.
    const std::vector<Case> cases = {
        {1000, {}, 8, 4},
        {300, {}, 8, 2},
        {5000, {}, 8, 5},
        {-10, {}, 8, 2},
        {550, Vector2{180, 198}, 10, 2},
        {570, Vector2{180, 198}, 10, 3},
        {100, Vector2{180, 198}, 10, 1},
        {9000, Vector2{180, 198}, 10, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::columns(c.width, c.card, c.gap), c.expected) << c.width;

    const Value good = Vector2{200, 220};
    const Value small = Vector2{40, 220};
    const Value text = std::string("big");
    EXPECT_EQ(M::card_size(&good, false), (Vector2{200, 220}));
    EXPECT_EQ(M::card_size(&small, true), M::COMPACT_CARD);
    // A value of the wrong type and a missing one both give no size, so the caller must be ready
    // for an empty result.
    EXPECT_EQ(M::card_size(&text, false), std::nullopt);
    EXPECT_EQ(M::card_size(nullptr, false), std::nullopt);
}

TEST(LayerLayout, CompactRowAndSearchField) {
    const auto plain = M::compact_row(std::nullopt);
    // The buttons keep a 259 to 205 shape, so a height of 80 gives a width of about 101.
    const float w = 80.0f * 259 / 205;
    EXPECT_EQ(plain.to_top, RectF(12, -72, w, 80));
    EXPECT_EQ(plain.to_bottom, RectF(12 + w + 6, -72, w, 80));
    // Only the top and height of the placed rectangle are used. The left edge stays at 12 and the
    // width follows from the height of 100.
    const auto placed = M::compact_row(RectF(40, 10, 300, 100));
    EXPECT_EQ(placed.to_top, RectF(12, 10, 100.0f * 259 / 205, 100));

    EXPECT_EQ(M::search_rect(std::nullopt, true, plain, std::nullopt, std::nullopt),
              RectF(280, -72, 400, 80));
    // The field starts 10 after the second button and ends 10 before the limit of 700. The button
    // ends at about 220, so the field runs from about 230 to 690.
    EXPECT_EQ(M::search_rect(std::nullopt, true, plain, plain.to_bottom, 700.0f),
              RectF(plain.to_bottom.end().x + 10, -72, 690 - plain.to_bottom.end().x - 10, 80));
    // From 280 to 290 only 10 would be left, so the minimum width of 120 applies.
    EXPECT_EQ(M::search_rect(std::nullopt, true, plain, std::nullopt, 300.0f).size.x, 120);
    // A rectangle given explicitly wins over anything computed from the row.
    EXPECT_EQ(M::search_rect(RectF(1, 2, 3, 4), true, plain, std::nullopt, std::nullopt),
              RectF(1, 2, 3, 4));
    EXPECT_EQ(M::search_rect(std::nullopt, false, plain, std::nullopt, std::nullopt),
              M::SEARCH_RECT);
}

// ---- fingerprints and shots ----

Json shirt() {
    return Json::parse(R"({"unique_id": "Shirt_1", "base_type": "Shirt", "prefix": "sh/shirt01",
                           "c_line": "000000ff", "c1": "ff0000ff", "pos_x": 3, "rot": 10,
                           "custom_z": 300})");
}

TEST(LayerFingerprints, ArtColoursFlipsAndTheChestCountMovesDoNot) {
    const std::string base = LayerThumbs::thumb_hash(shirt(), false);
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool chest;
        bool differs;
    };
    // The last two columns are the chest flag and whether the hash must differ from the base. A
    // flip stored as false has to hash like a missing one, or records that look the same would get
    // different thumbnails.
    const std::vector<Case> cases = {
        {"recolour", [](Json& i) { i["c1"] = "00ff00ff"; }, false, true},
        {"new art", [](Json& i) { i["prefix"] = "sh/shirt02"; }, false, true},
        {"flip", [](Json& i) { i["flip_h"] = true; }, false, true},
        {"chest toggle", [](Json&) {}, true, true},
        {"move", [](Json& i) { i["pos_x"] = 99; }, false, false},
        {"turn", [](Json& i) { i["rot"] = -45; }, false, false},
        {"renumber", [](Json& i) { i["custom_z"] = 1; }, false, false},
        {"flip stored false", [](Json& i) { i["flip_v"] = false; }, false, false},
    };
    for (const Case& c : cases) {
        Json item = shirt();
        c.change(item);
        EXPECT_EQ(LayerThumbs::thumb_hash(item, c.chest) != base, c.differs) << c.name;
    }
    // The chest flag counts only for types that draw differently with the chest shown.
    Json hand = shirt();
    hand["base_type"] = "Hand Left";
    EXPECT_EQ(LayerThumbs::thumb_hash(hand, true), LayerThumbs::thumb_hash(hand, false));
    for (const char* type : {"Torso", "Jacket", "Long Shirt", "Shirt"})
        EXPECT_TRUE(LayerThumbs::chest_sensitive(type)) << type;
    // Types are compared whole, so a name that merely begins with Torso does not count.
    EXPECT_FALSE(LayerThumbs::chest_sensitive("Torsos Left"));
}

TEST(LayerFingerprints, GroupMarkMovesWhenTheHeadPassesAnExtra) {
    const Json arm = Json::parse(R"({"unique_id": "Arm Left_1", "prefix": "arm"})");
    const Json glove = Json::parse(R"({"unique_id": "Glove_1", "prefix": "glove"})");
    const Json ring = Json::parse(R"({"unique_id": "Ring_1", "prefix": "ring"})");
    // The ring is listed first although both have the number 150, so the sort has to swap them.
    // Without a fixed order for equal numbers the fingerprint could change from one build to the
    // next.
    std::vector<LayerThumbs::Extra> extras = {{"Ring_1", 150, &ring}, {"Glove_1", 150, &glove}};
    LayerThumbs::sort_extras(extras);
    EXPECT_EQ(extras[0].uid, "Glove_1");  // equal numbers by id
    // At 140 the arm lies under both extras and at 160 over both. Only that order matters, so 170
    // gives the same text as 160.
    const std::string below = LayerThumbs::fingerprint(arm, 140, {}, extras, false);
    const std::string above = LayerThumbs::fingerprint(arm, 160, {}, extras, false);
    EXPECT_NE(below, above);
    // The mark directly follows the arm's own hash, which the position check proves by length.
    EXPECT_EQ(above.find("||<self>"), LayerThumbs::thumb_hash(arm, false).size());
    EXPECT_EQ(below.find("<self>"), std::string::npos);
    // Moving within the same gap changes nothing.
    EXPECT_EQ(LayerThumbs::fingerprint(arm, 170, {}, extras, false), above);
    // A managed piece's colour is part of its marker's fingerprint.
    Json piece = glove;
    EXPECT_NE(LayerThumbs::fingerprint(arm, 160, {&piece}, {}, false),
              LayerThumbs::fingerprint(arm, 160, {}, {}, false));
}

TEST(LayerShots, SecondShotScaleAndSolidPart) {
    // The scale is 0.4 * 400 divided by the size, so 100 gives 1.6. A size of 20 would give 8 and
    // is capped at 3.
    EXPECT_FLOAT_EQ(*LayerThumbs::second_shot_scale(100), 1.6f);
    EXPECT_FLOAT_EQ(*LayerThumbs::second_shot_scale(20), 3.0f);
    EXPECT_FLOAT_EQ(*LayerThumbs::second_shot_scale(339), 0.4f * 400 / 339);
    EXPECT_EQ(LayerThumbs::second_shot_scale(400), std::nullopt);
    // From 340 on there is no second shot, while 339 still gets one. Size 0 gives none either,
    // which also avoids dividing by zero.
    EXPECT_EQ(LayerThumbs::second_shot_scale(340), std::nullopt);
    EXPECT_EQ(LayerThumbs::second_shot_scale(0), std::nullopt);

    // A solid 8-aligned block inside a faint halo: the probe finds the block only.
    Image shot = Image::blank(512, 512);
    shot.fill_rect({96, 48, 256, 160}, {255, 255, 255, 26});  // alpha 0.1
    shot.fill_rect({128, 64, 104, 80}, {200, 10, 10, 255});
    EXPECT_EQ(LayerThumbs::solid_rect(shot), (RectI{128, 64, 104, 80}));
    // Only the halo: its used part.
    Image halo = Image::blank(512, 512);
    // These bounds are not multiples of 8, yet they come back exactly.
    halo.fill_rect({10, 20, 30, 40}, {255, 255, 255, 26});
    EXPECT_EQ(LayerThumbs::solid_rect(halo), (RectI{10, 20, 30, 40}));
    EXPECT_TRUE(LayerThumbs::solid_rect(Image::blank(512, 512)).empty());
    EXPECT_TRUE(LayerThumbs::solid_rect(Image{}).empty());
}

TEST(LayerThumbCacheTest, EntriesAreFoundByKeyAndFingerprint) {
    LayerThumbCache cache;
    // The stored picture is null, so a non-null result from find means the entry exists, not that
    // it holds a picture.
    cache.store("Shirt_1", "h1", nullptr);
    EXPECT_NE(cache.find("Shirt_1", "h1"), nullptr);
    EXPECT_EQ(cache.find("Shirt_1", "h2"), nullptr);
    EXPECT_EQ(cache.find("grp:Shirt_1", "h1"), nullptr);
    cache.store("Shirt_1", "h2", nullptr);
    // A second store under the same key replaces the old fingerprint, so the cache keeps one entry
    // per key.
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.find("Shirt_1", "h2"), nullptr);
}

}  // namespace
}  // namespace pt
