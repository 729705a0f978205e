// The editing screen's plain parts: tables, paging, zoom, item records, restore plans.

#include <gtest/gtest.h>

#include "game/customiser/customiser_tables.hpp"
#include "game/customiser/figure_zoom.hpp"
#include "game/customiser/grid_pager.hpp"
#include "game/customiser/item_record.hpp"

namespace pt {
namespace {

TEST(CustomiserTables, PopupListsHoldEveryTypeOnce) {
    int count = 0;
    std::set<std::string_view> seen;
    for (const auto& list : CustomiserTables::popup_options())
        for (auto type : list.types) {
            ++count;
            // The set is shared by all lists, so a type that appears in two different lists fails
            // just as a repeat within one does.
            EXPECT_TRUE(seen.insert(type).second) << type;
        }
    // This is the total over all lists, so adding or removing a type means changing it too.
    EXPECT_EQ(count, 82);
    const auto* face = CustomiserTables::options_for("Face");
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->size(), 12u);
    EXPECT_EQ(face->front(), "Eyeshape Left");
    EXPECT_EQ(face->back(), "Nose");
    // A key without a list gives null, not an empty list, so callers have to check before using
    // the result.
    EXPECT_EQ(CustomiserTables::options_for("Skin"), nullptr);
}

TEST(CustomiserTables, SubCategoryLookup) {
    struct Case {
        const char* type;
        const char* key;
    } cases[] = {{"Sleeve Left", "Arms"}, {"UpSleeve Right", "Arms"}, {"Blush", "Head_Accessory"},
                 {"Shirt", "Upper"},      {"Mouth", "Face"},          {"Never Heard Of", "Upper"},
                 {"Pets", "Pets"}};
    // An unknown type falls back to "Upper", the same answer as for a shirt, so the result cannot
    // tell a caller whether the type was known.
    for (const auto& c : cases)
        EXPECT_EQ(CustomiserTables::sub_category_for(c.type), c.key) << c.type;
}

TEST(CustomiserTables, MirrorPairsBothWays) {
    EXPECT_EQ(CustomiserTables::mirror_of("Eyebrow Left").value_or(""), "Eyebrow Right");
    EXPECT_EQ(CustomiserTables::mirror_of("Foot Accessory Left").value_or(""),
              "Foot Accessory Right");
    // A type that has no side gives an empty optional and not its own name.
    EXPECT_FALSE(CustomiserTables::mirror_of("Shirt"));
}

TEST(CustomiserTables, PrefixNumber) {
    struct Case {
        const char* prefix;
        const char* number;
    } cases[] = {{"sprites/face/eb0002", "0002"},
                 {"sprites/face/ebb0002_r", "0002"},
                 {"a/b/x12_l", "12"},
                 {"sprites/b_r", ""},
                 {"", ""},
                 {"noslash7", "7"}};
    // A closing "_r" or "_l" is passed over before the digits at the end are taken, so "ebb0002_r"
    // gives "0002". The result stays text, which keeps the leading zeros, and it is empty when no
    // digits are left.
    for (const auto& c : cases) EXPECT_EQ(prefix_number(c.prefix), c.number) << c.prefix;
}

TEST(CustomiserTables, UidInstanceNumber) {
    EXPECT_EQ(uid_instance_number("Shirt_7").value_or(-1), 7);
    // A number too large for the type is held at the maximum, so such an id still counts as
    // numbered.
    EXPECT_EQ(uid_instance_number("Shirt_99999999999999999999").value_or(-1),
              std::numeric_limits<long long>::max());
    EXPECT_FALSE(uid_instance_number("Shirt_x"));
    EXPECT_FALSE(uid_instance_number("Shirt_"));
    EXPECT_FALSE(uid_instance_number("Shirt"));
}

TEST(GridPager, PagesClampAndRemember) {
    GridPager pager;
    EXPECT_EQ(GridPager::page_count(0), 1);
    // A page holds six cards, so seven need a second page. No more than 90 cards are paged, which
    // caps the count at 15, and an empty list still has one page.
    EXPECT_EQ(GridPager::page_count(7), 2);
    EXPECT_EQ(GridPager::page_count(10000), 15);

    pager.current_grid_page = 1;
    // Pages count from zero, so page 1 of seven cards shows the seventh alone.
    auto shown = pager.paginate("Upper", 7, true);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, false, true}));
    // The 7th card goes: page 2 no longer exists.
    shown = pager.paginate("Upper", 6, true);
    // Paging writes the corrected page back into the pager, so the caller need not clamp it after
    // a card is removed.
    EXPECT_EQ(pager.current_grid_page, 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 6);

    pager.current_grid_page = 2;
    // Eighteen cards fill pages 0 to 2, so page 2 stands and is remembered under "Hair". Showing
    // "Face" afterwards must not disturb it.
    pager.paginate("Hair", 18, true);
    pager.current_grid_page = pager.remembered_page("Face");
    pager.paginate("Face", 1, true);
    EXPECT_EQ(pager.remembered_page("Hair"), 2);
    EXPECT_EQ(pager.remembered_page("Face"), 0);

    // Without paging, never more than 90 of one key.
    shown = pager.paginate("Props", 10000, false);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 90);
    // Paged, page 15 ends at the 90th.
    pager.current_grid_page = 40;
    shown = pager.paginate("Props", 10000, true);
    // Page 40 is pulled back to the last index, 14, which covers cards 84 to 89 counted from zero.
    EXPECT_EQ(pager.current_grid_page, 14);
    EXPECT_TRUE(shown[89]);
    EXPECT_FALSE(shown[90]);
}

TEST(GridPager, PrevNextStopAtTheEnds) {
    GridPager pager;
    EXPECT_FALSE(pager.prev_page());
    // The argument is the number of cards, not of pages. Seven cards allow one step forward, and
    // the refused second step reports false.
    EXPECT_TRUE(pager.next_page(7));
    EXPECT_FALSE(pager.next_page(7));
    EXPECT_EQ(GridPager::last_page_for(6), 0);
    EXPECT_EQ(GridPager::last_page_for(7), 1);
    EXPECT_EQ(GridPager::last_page_for(0), 0);
}

TEST(GridPager, BlankCells) {
    // The names run from one past the given count up to 4, so a count of 4 leaves none.
    EXPECT_EQ(GridPager::blank_cells(3), (std::vector<std::string>{"Blank4"}));
    EXPECT_EQ(GridPager::blank_cells(2), (std::vector<std::string>{"Blank3", "Blank4"}));
    EXPECT_TRUE(GridPager::blank_cells(4).empty());
}

TEST(FigureZoom, EighteenStepsEachWayBackToTheBase) {
    FigureZoom zoom;
    const Vector2 base{0.5f, 0.5f};
    Vector2 scale = base;
    for (int i = 0; i < 18; ++i) scale = zoom.zoom_in(scale).value();
    // Eighteen steps in add 0.72 of the base scale, and eighteen steps out from the base take the
    // same 0.72 away, leaving 0.28. At either limit the next step gives no value.
    EXPECT_FLOAT_EQ(scale.x, 0.5f * 1.72f);
    EXPECT_FALSE(zoom.zoom_in(scale));
    for (int i = 0; i < 18; ++i) scale = zoom.zoom_out(scale).value();
    // The comparison is exact on purpose: rounding must not build up over 36 steps and leave the
    // figure slightly off its base size.
    EXPECT_EQ(scale.x, base.x);
    EXPECT_EQ(scale.y, base.y);
    for (int i = 0; i < 18; ++i) scale = zoom.zoom_out(scale).value();
    EXPECT_FLOAT_EQ(scale.x, 0.5f * 0.28f);
    EXPECT_FALSE(zoom.zoom_out(scale));
}

// The default colour is in capitals so that a test can see the record storing it in lower case.
GachaAsset piece(std::string prefix, std::string c1 = "AABBCCFF") {
    GachaAsset a;
    a.file_prefix = std::move(prefix);
    a.c1_colour = std::move(c1);
    return a;
}

TEST(ItemRecord, PickCarriesPlacementAndDropsUnknownKeys) {
    const Json existing = Json::parse(R"({"unique_id":"Shirt_1","base_type":"Shirt",
        "prefix":"old","pos_x":12.5,"pos_y":-3,"scale_x":1.2,"scale_y":0.8,"rot":15,"skew":0.1,
        "flip_h":true,"flip_v":false,"custom_z":42,"z_pinned":false,"z_prepose":7,
        "layer_offsets":{"c1":[1,2]},"layer_clips":{},"patterns":{"c1":"stripes"},
        "pattern_cols":{"c1":"ff0000ff"},"sub_category":"","junk":1})");
    GachaAsset next = piece("sprites/shirt/s0002");
    EquipEvent ev{"Shirt_1", "Shirt", &next, "Upper"};
    // The final 5 is the fallback layer. The existing item already has a layer of 42, so that one
    // is kept.
    Json item = build_item_record(ev, &existing, Json::object(), 5);
    EXPECT_EQ(item["prefix"], "sprites/shirt/s0002");
    EXPECT_EQ(item["c1"], "aabbccff");
    for (const char* key :
         {"pos_x", "pos_y", "scale_x", "scale_y", "rot", "skew", "flip_h", "flip_v", "custom_z",
          "z_prepose", "layer_offsets", "patterns", "pattern_cols"})
        EXPECT_EQ(item[key], existing[key]) << key;
    // The pin is written only when it is true, so a false one disappears from the record.
    EXPECT_FALSE(item.contains("z_pinned"));
    EXPECT_FALSE(item.contains("layer_clips"));  // empty: not carried
    EXPECT_FALSE(item.contains("junk"));
    // A key the existing item never had is not filled in with a default.
    EXPECT_FALSE(item.contains("skew_v"));
    EXPECT_EQ(item["sub_category"], "Upper");  // "" falls back to the card's key
}

TEST(ItemRecord, FirstEquipTakesTheProposal) {
    GachaAsset shoe = piece("sprites/shoe/sh0001");
    EquipEvent ev{"Shoe Left_2", "Shoe Left", &shoe, "Foot"};
    const Json proposed = Json::parse(R"({"pos_x":3,"custom_z":88,"flip_h":true,"skew_v":0.2})");
    Json item = build_item_record(ev, nullptr, proposed, 5);
    EXPECT_EQ(item["pos_x"], 3);
    // The proposal says nothing about scale, so the plain default applies.
    EXPECT_EQ(item["scale_x"], 1.0);
    EXPECT_EQ(item["custom_z"], 88);
    EXPECT_EQ(item["flip_h"], true);
    EXPECT_EQ(item["skew_v"], 0.2);
    Json bare = build_item_record(ev, nullptr, Json::object(), 5);
    // The layer is chosen in order: the proposal's 88 first, then the fallback of 5, and with
    // neither the key is left out altogether.
    EXPECT_EQ(bare["custom_z"], 5);
    Json none = build_item_record(ev, nullptr, Json::object(), std::nullopt);
    EXPECT_FALSE(none.contains("custom_z"));
    // Wrong types in the existing item read as defaults.
    const Json odd = Json::parse(R"({"pos_x":"far","flip_h":1,"sub_category":3,"z_pinned":true})");
    Json fixed = build_item_record(ev, &odd, Json::object(), std::nullopt);
    EXPECT_EQ(fixed["pos_x"], 0.0);
    EXPECT_EQ(fixed["flip_h"], false);
    EXPECT_EQ(fixed["sub_category"], "Foot");
    // A value of the right type survives beside the malformed ones, so one bad field does not
    // discard the rest of the item.
    EXPECT_EQ(fixed["z_pinned"], true);
}

TEST(ItemRecord, OneSidedPartTakesTheGarmentColoursAndWholeLayer) {
    Json item = Json::parse(R"({"c1":"111111ff","custom_z":3})");
    adopt_garment_colours(item,
                          Json::parse(R"({"c1":"abcdefff","c_line":"000000ff","custom_z":41.7})"));
    EXPECT_EQ(item["c1"], "abcdefff");
    EXPECT_EQ(item["c_line"], "000000ff");
    // The layer 41.7 is cut to 41, not rounded to 42. The type is checked separately because a
    // JSON 41.0 would compare equal to 41.
    EXPECT_EQ(item["custom_z"], 41);
    EXPECT_TRUE(item["custom_z"].is_number_integer());
}

TEST(ItemRecord, RestorePlans) {
    struct Case {
        const char* saved;
        const char* type;
        int before;
        const char* key;
        long long instance;
        const char* uid;
        bool always_clothed;
    } cases[] = {
        {R"({"unique_id":"Shirt_7","prefix":"a"})", "Shirt", 0, "Upper", 7, "Shirt_7", false},
        {R"({"unique_id":"Shirt_1","prefix":"a","sub_category":"Face"})", "Shirt", 0, "Face", 1,
         "Shirt_1", true},
        {R"({"unique_id":"Sleeve Left_2"})", "Sleeve Left", 0, "Arms", 2, "Sleeve Left_2", false},
        {R"({"unique_id":"blush"})", "Blush", 1, "Head_Accessory", 2, "blush", false},
        {R"({"unique_id":5,"sub_category":[1]})", "Weird", 0, "Upper", 1, "Weird_1", false},
        {R"({"unique_id":"Pants"})", "Pants", 0, "Pants", 1, "Pants", true},
    };
    for (const auto& c : cases) {
        // The list is rebuilt for each case because restoring can recolour its entries and append
        // to it.
        std::vector<GachaAsset> list = {piece("a"), piece("b")};
        // The instance is the number at the end of the id, or one more than the count before it
        // when there is none: "blush" with one before gives 2 and keeps its id. An id that is not
        // a string is replaced, so 5 becomes "Weird_1". A saved sub-category is used only if it is
        // a string. Of these cases, just the Shirt and the Pants with instance 1 count as always
        // clothed.
        RestoredCard card = plan_restore(Json::parse(c.saved), c.type, false, c.before, list);
        EXPECT_EQ(card.sub_category, c.key) << c.saved;
        EXPECT_EQ(card.instance, c.instance) << c.saved;
        EXPECT_EQ(card.unique_id, c.uid) << c.saved;
        EXPECT_EQ(card.always_clothed, c.always_clothed) << c.saved;
    }
}

TEST(ItemRecord, RestoreOfAVanishedPrefixAddsAPlaceholder) {
    std::vector<GachaAsset> list = {piece("a"), piece("b")};
    RestoredCard card = plan_restore(
        Json::parse(R"({"unique_id":"Hat_1","prefix":"sprites/hats/gone0009","c1":"123456ff"})"),
        "Head Accessory", false, 0, list);
    ASSERT_EQ(list.size(), 3u);
    // The placeholder goes at the end, so the entries before it keep their indexes. The 99 makes
    // an empty selection fail the comparison.
    EXPECT_EQ(card.selected.value_or(99), 2u);
    // The placeholder is named after the last part of the missing path.
    EXPECT_EQ(list[2].Name, "gone0009");
    // Every entry shows the saved colours, so browsing keeps them.
    EXPECT_EQ(list[0].c1_colour, "123456ff");
    EXPECT_EQ(list[0].lineart_colour, "000000");
}

TEST(ItemRecord, ManagedPiecesLeaveWithTheirOwner) {
    Json record = Json::parse(R"({"items":[{"unique_id":"Pants_1"},{"unique_id":"Pant Belt_1",
        "managed_by":"Pants_1"},7,{"unique_id":"Pant Left_1","managed_by":"Pants_1"},
        {"unique_id":"Shirt_1"}]})");
    // Pieces are matched by their managed_by value, so the two that name Pants_1 go while the
    // owner itself stays.
    remove_managed_pieces(record, "Pants_1");
    EXPECT_EQ(record_uids(record), (std::set<std::string>{"Pants_1", "Shirt_1"}));
    EXPECT_EQ(record["items"].size(), 3u);  // the odd entry is left alone
    // With two entries gone, the shirt has moved from index 4 to 2. The pointer leads into the
    // record itself, so one taken before a removal must not be used after it.
    EXPECT_EQ(find_item(record, "Shirt_1"), &record["items"][2]);
    // The bare number 7 in the list is not an item, so searching for it as text finds nothing.
    EXPECT_EQ(find_item(record, "7"), nullptr);
}

}  // namespace
}  // namespace pt
