/*
 * Runs the garment rules on JSON character records and checks which clothing pieces exist
 * afterwards, what art and colours they carry and on which layer they land. A marker item such as
 * Pants or Sleeves names an art prefix; a sync turns it into pieces tied to it through managed_by,
 * and the floors pass lifts items that lie too low. The fixture's hooks tell the rules which art
 * exists, so the prefixes given to add_art decide which pieces can be made. Records are edited in
 * place and carry over between syncs, so the order of edits and syncs within a test matters.
 */
#include "game/character/garments.hpp"

#include "game/character/game_manager.hpp"
#include "tests/game/character/rule_fixture.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace pt {
namespace {

using testing::find_item;
using testing::item;
using testing::RuleFixture;
using testing::z_of;

const std::string PANTS = "data:sprites/character/pants/p0089";
const std::string SLEEVES = "data:sprites/character/sleeves/slv0144";

// The default character with every art prefix it names.
struct DefaultCharacter {
    RuleFixture fx;
    // A copy, so tests can edit it while INTERN_BASE stays intact as the expected value.
    Json record = GameManager::INTERN_BASE;

    DefaultCharacter() {
        for (const Json& entry : record["items"]) fx.add_art(get_string(entry, "prefix"));
    }
    // The reference points into the items array, so use it before the next sync, which may add or
    // erase items. An unknown uid yields a static value outside the record, and a write through it
    // changes no item.
    Json& find(std::string_view uid) {
        for (Json& entry : record["items"]) {
            if (get_string(entry, "unique_id") == uid) return entry;
        }
        static Json none;
        return none;
    }
    // Without refresh, existing pieces keep their own colours; with it, the marker's colours are
    // copied over them.
    void sync(bool refresh = false) { Garments::sync_all_pieces(record, fx.hooks(), refresh); }
    int z(std::string_view uid) const { return z_of(record, uid); }
};

// With all the art present a sync must be a no-op, hence the comparison with the untouched base.
// Pants pieces sit 0 to 4 above their marker (330 to 334) and left sleeve pieces 2 and 3 above
// theirs (410 gives 412 and 413). The right sleeve lands at 178 and 179 instead, because it passes
// behind the torso.
TEST(Garments, DefaultCharacterKeepsEveryPieceAndLayerThroughTheSyncs) {
    DefaultCharacter dc;
    dc.sync();
    EXPECT_EQ(dc.record["items"], GameManager::INTERN_BASE["items"]);
    const std::pair<const char*, int> expected[] = {
        {"Pants_1", 330},          {"Upper Pant R_1", 330},  {"Pant R_1", 331},
        {"Pant Belt_1", 332},      {"Upper Pant L_1", 333},  {"Pant L_1", 334},
        {"Sleeves_1", 410},        {"UpSleeve Left_1", 412}, {"Sleeve Left_1", 413},
        {"UpSleeve Right_1", 178}, {"Sleeve Right_1", 179},  {"LoSock Left_1", 293},
        {"LoSock Right_1", 301},
    };
    for (const auto& [uid, z] : expected) EXPECT_EQ(dc.z(uid), z) << uid;
}

// The marker rises from 100 to 181, just above the torso, and the right leg and belt follow at
// their usual offsets of 0, 1 and 2. Offsets 3 and 4 would put the left leg at 184 and 185, below
// its floor, so it goes to 274 and 275.
TEST(Garments, PantsBehindTheTorsoRiseAboveItAndTheirLegFloors) {
    DefaultCharacter dc;
    dc.find("Pants_1")["custom_z"] = 100;
    dc.sync();
    const std::pair<const char*, int> expected[] = {
        {"Pants_1", 181},     {"Upper Pant R_1", 181}, {"Pant R_1", 182},
        {"Pant Belt_1", 183}, {"Upper Pant L_1", 274}, {"Pant L_1", 275},
    };
    for (const auto& [uid, z] : expected) EXPECT_EQ(dc.z(uid), z) << uid;
}

// A one-leg marker is lifted from 100 to its floor of 271, and its pieces keep the pair's offsets:
// 271 + 3 = 274 and 271 + 4 = 275. The "pl" at the end of their ids keeps them apart from the
// pieces of Pants_1.
TEST(Garments, SingleLegMarkerTagsItsPiecesAndRisesToItsFloor) {
    DefaultCharacter dc;
    const std::string art = "data:sprites/character/pants/p0050";
    dc.fx.add_art({art + "_upperl", art + "_pantl", art + "_upperr"});
    dc.record["items"].push_back(
        item("Pant Left_1", "Pant Left", {{"prefix", art}, {"custom_z", 100}, {"c1", "123456ff"}}));
    dc.sync();
    EXPECT_EQ(dc.z("Pant Left_1"), 271);
    EXPECT_EQ(dc.z("Upper Pant L_1pl"), 274);
    EXPECT_EQ(dc.z("Pant L_1pl"), 275);
    const Json& upper = find_item(dc.record, "Upper Pant L_1pl");
    EXPECT_EQ(upper["prefix"], art + "_upperl");
    EXPECT_EQ(upper["managed_by"], "Pant Left_1");
    EXPECT_EQ(upper["c1"], "123456ff");
    EXPECT_EQ(upper["c_line"], "000000");
    // Right-leg art is registered too, so this shows that the marker's side, not just the
    // available art, decides which pieces are made.
    EXPECT_TRUE(find_item(dc.record, "Upper Pant R_1pl").is_null());
    EXPECT_EQ(dc.z("Upper Pant L_1"), 333);  // the full pair's piece is not taken over
}

// Each right sleeve needs two layers behind the torso. The higher marker, Sleeves_2 at 420, takes
// 178 and 179, which pushes the pair of Sleeves_1 down to 176 and 177. Left pieces need no such
// stacking, since they follow their own markers.
TEST(Garments, StackedSleevesKeepTheirRightPiecesApartBehindTheTorso) {
    DefaultCharacter dc;
    const std::string art = "data:sprites/character/sleeves/slv0200";
    for (const char* suffix : {"_usl", "_usr", "_sll", "_slr"}) dc.fx.add_art(art + suffix);
    dc.record["items"].push_back(
        item("Sleeves_2", "Sleeves", {{"prefix", art}, {"custom_z", 420}}));
    dc.sync();
    const std::pair<const char*, int> expected[] = {
        {"UpSleeve Right_2", 178}, {"Sleeve Right_2", 179},  {"UpSleeve Right_1", 176},
        {"Sleeve Right_1", 177},   {"UpSleeve Left_1", 412}, {"Sleeve Left_1", 413},
        {"UpSleeve Left_2", 422},  {"Sleeve Left_2", 423},   {"Sleeves_2", 420},
    };
    for (const auto& [uid, z] : expected) EXPECT_EQ(dc.z(uid), z) << uid;

    // Once the right hand is at 300, the right sleeves are stacked upwards from it: 301 and 302
    // for the lower marker, then 303 and 304 for the upper one.
    dc.find("Hand Right_1")["custom_z"] = 300;
    dc.sync();
    EXPECT_EQ(dc.z("UpSleeve Right_2"), 303);
    EXPECT_EQ(dc.z("Sleeve Right_2"), 304);
    EXPECT_EQ(dc.z("UpSleeve Right_1"), 301);
    EXPECT_EQ(dc.z("Sleeve Right_1"), 302);
}

// A pin holds only the item that carries it. Pants_1 stays at 100, yet its unpinned pieces are
// seated from 181, the base it would otherwise have been raised to.
TEST(Garments, PinnedItemsKeepTheirLayersThroughSyncsAndFloors) {
    DefaultCharacter dc;
    Json& pants = dc.find("Pants_1");
    pants["custom_z"] = 100;
    pants["z_pinned"] = true;
    Json& belt = dc.find("Pant Belt_1");
    belt["custom_z"] = 5;
    belt["z_pinned"] = true;
    dc.sync();
    Garments::enforce_garment_floors(dc.record, dc.fx.hooks());
    EXPECT_EQ(dc.z("Pants_1"), 100);
    EXPECT_EQ(dc.z("Pant Belt_1"), 5);
    EXPECT_EQ(dc.z("Pant R_1"), 182);  // still seated from the raised base
}

TEST(Garments, PiecesWithoutALiveOwnerOfTheirFamilyAreRemoved) {
    DefaultCharacter dc;
    Json& items = dc.record["items"];
    // Walks backwards so that an erase shifts only items already visited; the test before the
    // decrement keeps the unsigned index from wrapping at zero.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i]["unique_id"] == "Pants_1") items.erase(i);
    }
    // Its managed_by names an item that is not in the record, so the piece counts as orphaned,
    // just like those left behind by Pants_1.
    items.push_back(item("Sleeve Left_7", "Sleeve Left", {{"managed_by", "Shirt_1"}}));
    items.push_back(item("Sleeve Left_8", "Sleeve Left", {{"managed_by", ""}}));
    dc.sync();
    for (const char* gone : {"Pant Belt_1", "Upper Pant L_1", "Pant R_1", "Sleeve Left_7"}) {
        EXPECT_TRUE(find_item(dc.record, gone).is_null()) << gone;
    }
    EXPECT_FALSE(find_item(dc.record, "Sleeve Left_8").is_null());
}

// A marker that cannot supply art must not cost the character its existing pieces. They stay with
// the layers they had, even the belt at 7, and the item count does not change.
TEST(Garments, ImportedOrBareMarkersMakeNoPiecesAndKeepTheirOwn) {
    DefaultCharacter dc;
    dc.find("Pants_1")["prefix"] = "user:custom_assets/ca_1_2/asset";
    dc.find("Pant Belt_1")["custom_z"] = 7;
    dc.find("Sleeves_1")["prefix"] = "";
    dc.sync();
    EXPECT_EQ(dc.z("Pant Belt_1"), 7);
    EXPECT_EQ(dc.z("UpSleeve Left_1"), 412);
    EXPECT_EQ(dc.record["items"].size(), GameManager::INTERN_BASE["items"].size());
}

TEST(Garments, NewArtRewritesPiecesKeepsTheirPlacementAndDropsWhatItLacks) {
    DefaultCharacter dc;
    const std::string art = "data:sprites/character/pants/p0120";
    // There is deliberately no "_belt" entry, so the belt has to disappear although its marker is
    // still there.
    dc.fx.add_art({art + "_upperl", art + "_upperr", art + "_pantl", art + "_pantr"});
    Json& pants = dc.find("Pants_1");
    pants["prefix"] = art;
    pants["c1"] = "aabbccff";
    pants["patterns"] = {{"c1", "dots"}};
    dc.find("Pant L_1")["pos_x"] = 12.0;
    // The leg's own colour and position must survive the change of art, while prefix and patterns
    // come from the marker.
    dc.find("Pant L_1")["c1"] = "00000000";
    dc.sync();
    EXPECT_TRUE(find_item(dc.record, "Pant Belt_1").is_null());
    const Json& leg = find_item(dc.record, "Pant L_1");
    EXPECT_EQ(leg["prefix"], art + "_pantl");
    EXPECT_EQ(leg["pos_x"], 12.0);
    EXPECT_EQ(leg["c1"], "00000000");
    EXPECT_EQ(leg["patterns"], Json({{"c1", "dots"}}));
    dc.sync(true);
    // Looked up afresh, because the sync may have moved the array's items since the earlier
    // reference was taken.
    EXPECT_EQ(find_item(dc.record, "Pant L_1")["c1"], "aabbccff");

    // Patterns mirror the marker in both directions: removing them there removes them from the
    // piece, even without a refresh.
    dc.find("Pants_1").erase("patterns");
    dc.sync();
    EXPECT_FALSE(find_item(dc.record, "Pant L_1").contains("patterns"));
}

// Pieces without managed_by are adopted in two steps. The first sync only links the belt and
// leaves its old prefix and patterns alone; the second treats it as an owned piece and rewrites
// both. The lower sock differs, as it gets its new prefix in the first sync.
TEST(Garments, UnownedLegacyPiecesJoinTheirMarker) {
    RuleFixture fx;
    fx.add_art({PANTS + "_belt", "data:sprites/character/socks/sock0012_sockl"});
    Json data = {
        {"items",
         Json::array({
             item("Pants_1", "Pants", {{"prefix", PANTS}, {"c1", "111111ff"}}),
             item("Pant Belt_1", "Pant Belt",
                  {{"prefix", "data:old"}, {"c1", "222222ff"}, {"patterns", {{"c2", "x"}}}}),
             item("Sock Left_1", "Sock Left",
                  {{"prefix", "data:sprites/character/socks/sock0012"}}),
             item("LoSock Left_1", "LoSock Left", {{"prefix", "data:old"}}),
         })}};
    Garments::sync_all_pieces(data, fx.hooks());
    const Json& belt = find_item(data, "Pant Belt_1");
    EXPECT_EQ(belt["managed_by"], "Pants_1");
    EXPECT_EQ(belt["prefix"], "data:old");
    EXPECT_EQ(belt["patterns"], Json({{"c2", "x"}}));
    EXPECT_EQ(find_item(data, "LoSock Left_1")["prefix"],
              "data:sprites/character/socks/sock0012_sockl");

    Garments::sync_all_pieces(data, fx.hooks());
    EXPECT_EQ(find_item(data, "Pant Belt_1")["prefix"], PANTS + "_belt");
    EXPECT_FALSE(find_item(data, "Pant Belt_1").contains("patterns"));
    EXPECT_EQ(find_item(data, "Pant Belt_1")["c1"], "222222ff");
    Garments::sync_all_pieces(data, fx.hooks(), true);
    EXPECT_EQ(find_item(data, "Pant Belt_1")["c1"], "111111ff");
}

// Three belts compete for one marker: the owned one, a second owned one under another id, and an
// unowned one repeating the first id. Only the first survives, recognised by its pos_x of 1.
TEST(Garments, OnePieceIdNeverRepeats) {
    RuleFixture fx;
    fx.add_art(PANTS + "_belt");
    Json data = {
        {"items", Json::array({
                      item("Pants_1", "Pants", {{"prefix", PANTS}}),
                      item("Pant Belt_1", "Pant Belt", {{"managed_by", "Pants_1"}, {"pos_x", 1}}),
                      item("Pant Belt_9", "Pant Belt", {{"managed_by", "Pants_1"}}),
                      item("Pant Belt_1", "Pant Belt"),
                  })}};
    Garments::sync_pants_pieces(data, fx.hooks());
    ASSERT_EQ(data["items"].size(), 2u);
    EXPECT_EQ(data["items"][1]["unique_id"], "Pant Belt_1");
    EXPECT_EQ(data["items"][1]["pos_x"], 1);
}

TEST(Garments, GloveHandFollowsTheNearestHandVariant) {
    const std::string glove = "data:sprites/character/gloves/gl0046";
    struct Case {
        long long hand;
        std::vector<int> variants;
        const char* expected;
    };
    // The nearest number wins and a tie goes to the lower one: for hand 3, variants 2 and 4 are
    // both one away, so "_hand2" is chosen. Distance does not rule a variant out, as 40 still maps
    // to 9. With no numbered art the plain "_hand" is returned.
    const Case cases[] = {
        {3, {2, 4}, "_hand2"}, {3, {5, 6}, "_hand5"}, {0, {7, 9}, "_hand7"},
        {12, {12}, "_hand12"}, {40, {9}, "_hand9"},   {3, {}, "_hand"},
    };
    for (const Case& c : cases) {
        RuleFixture fx;
        for (int v : c.variants) fx.add_art(glove + "_hand" + std::to_string(v));
        EXPECT_EQ(Garments::glove_hand_suffix(glove, c.hand, fx.hooks()), c.expected) << c.hand;
    }

    // The hand number is read from the end of the hand's prefix, so handl0010 selects "_hand10".
    // No shoulder art is registered, hence no shoulder piece.
    RuleFixture fx;
    fx.add_art({glove + "_hand10", glove + "_hand3", glove + "_arm"});
    Json data = {{"items", Json::array({item("Hand Left_1", "Hand Left",
                                             {{"prefix", "data:sprites/handl0010"}}),
                                        item("Glove Left_1", "Glove Left", {{"prefix", glove}})})}};
    Garments::sync_gloves_pieces(data, fx.hooks());
    EXPECT_EQ(find_item(data, "Glove Hand Left_1")["prefix"], glove + "_hand10");
    EXPECT_EQ(find_item(data, "Glove Arm Left_1")["prefix"], glove + "_arm");
    EXPECT_TRUE(find_item(data, "Glove Shoulder Left_1").is_null());
    // Without a hand item there is no number to match, but the piece is kept and moves to
    // "_hand3".
    data["items"].erase(0);
    Garments::sync_gloves_pieces(data, fx.hooks());
    EXPECT_EQ(find_item(data, "Glove Hand Left_1")["prefix"], glove + "_hand3");
}

// For the right side, gloves/gl0046 is first looked up as glovesback/glb0046, piece by piece. Arm
// and hand exist there; the shoulder does not and falls back to the front art.
TEST(Garments, RightGloveUsesBackArtAndResetsOnlyWhenItsArtChanges) {
    const std::string front = "data:sprites/character/gloves/gl0046";
    const std::string back = "data:sprites/character/glovesback/glb0046";
    const std::string other = "data:sprites/character/gloves/gl0047";
    RuleFixture fx;
    fx.add_art(
        {back + "_arm", back + "_hand1", back + "_hand2", front + "_shoulder", other + "_arm"});
    Json data = {
        {"items",
         Json::array({item("Hand Right_1", "Hand Right", {{"prefix", "data:sprites/handr0001"}}),
                      item("Glove Right_1", "Glove Right", {{"prefix", front}})})}};
    Garments::sync_gloves_pieces(data, fx.hooks());
    EXPECT_EQ(find_item(data, "Glove Arm Right_1")["prefix"], back + "_arm");
    EXPECT_EQ(find_item(data, "Glove Hand Right_1")["prefix"], back + "_hand1");
    EXPECT_EQ(find_item(data, "Glove Shoulder Right_1")["prefix"], front + "_shoulder");

    // Gives a piece a hand-made placement, so that later checks can tell a kept one from a reset
    // one.
    auto move = [&](const char* uid) {
        for (Json& entry : data["items"]) {
            if (entry["unique_id"] == uid) {
                entry["pos_x"] = 9.0;
                entry["skew"] = 0.3;
                entry["flip_h"] = true;
                entry["custom_z"] = 77;
                entry["z_pinned"] = true;
            }
        }
    };
    move("Glove Hand Right_1");
    // Only the hand changes here, not the glove, so the piece switches variant and keeps its
    // placement. The index relies on syncs leaving the hand and glove in the first two slots.
    data["items"][0]["prefix"] = "data:sprites/handr0002";
    Garments::sync_gloves_pieces(data, fx.hooks());
    const Json& hand = find_item(data, "Glove Hand Right_1");
    EXPECT_EQ(hand["prefix"], back + "_hand2");
    EXPECT_EQ(hand["pos_x"], 9.0);
    EXPECT_EQ(hand["custom_z"], 77);

    // A new glove prefix resets position, skew, layer and pin, and the arm returns to one above
    // its marker. The flip is kept. The new glove has no hand art, so that piece goes.
    move("Glove Arm Right_1");
    data["items"][1]["prefix"] = other;
    Garments::sync_gloves_pieces(data, fx.hooks());
    const Json& arm = find_item(data, "Glove Arm Right_1");
    EXPECT_EQ(arm["prefix"], other + "_arm");
    EXPECT_EQ(arm["pos_x"], 0.0);
    EXPECT_EQ(arm["skew"], 0.0);
    EXPECT_EQ(arm["flip_h"], true);
    EXPECT_FALSE(arm.contains("z_pinned"));
    EXPECT_EQ(arm["custom_z"], z_of(data, "Glove Right_1") + 1);
    EXPECT_TRUE(find_item(data, "Glove Hand Right_1").is_null());
}

// The floors build on each other: the highest pants piece is at 334, so the belt goes to 335 and
// the body mod above it to 336.
TEST(Garments, FloorsLiftShoesAndKeepBeltsAbovePants) {
    DefaultCharacter dc;
    dc.record["items"].push_back(item("Shoe Left_2", "Shoe Left", {{"custom_z", 100}}));
    dc.record["items"].push_back(item("Belt_1", "Belt", {{"custom_z", 300}}));
    dc.record["items"].push_back(item("Body Mod_1", "Body Mod", {{"custom_z", 1}}));
    Garments::enforce_garment_floors(dc.record, dc.fx.hooks());
    EXPECT_EQ(dc.z("Shoe Left_2"), 271);
    EXPECT_EQ(dc.z("Belt_1"), 335);
    EXPECT_EQ(dc.z("Body Mod_1"), 336);

    // With no pants there is nothing to rise above, so the belt stays at 3, and the bare string
    // among the items must be skipped.
    Json lone = {{"items", Json::array({item("Belt_1", "Belt", {{"custom_z", 3}}), "junk"})}};
    Garments::enforce_garment_floors(lone, dc.fx.hooks());
    EXPECT_EQ(z_of(lone, "Belt_1"), 3);
}

TEST(Garments, EmptyAndUnreadableRecordsStayAsTheyAre) {
    RuleFixture fx;
    for (Json data : {Json(), Json::object(), Json::array({1}), Json("x")}) {
        const Json before = data;
        Garments::sync_all_pieces(data, fx.hooks());
        Garments::enforce_garment_floors(data, fx.hooks());
        EXPECT_EQ(data, before);
    }
    Json no_items = {{"profile_name", "A"}};
    Garments::enforce_garment_floors(no_items, fx.hooks());
    EXPECT_FALSE(no_items.contains("items"));
    // Called on its own, the pants sync gives this record an empty item list, whereas the floors
    // pass adds none.
    Garments::sync_pants_pieces(no_items, fx.hooks());
    EXPECT_EQ(no_items["items"], Json::array());

    fx.add_art(PANTS + "_belt");
    Json odd = {
        {"items",
         Json::array({"junk", item("Pants_x", "Pants", {{"prefix", PANTS}, {"custom_z", "high"}}),
                      Json::object({{"base_type", "Pants"}})})}};
    Garments::sync_all_pieces(odd, fx.hooks());
    EXPECT_EQ(odd["items"][0], "junk");
    EXPECT_EQ(find_item(odd, "Pant Belt_1")["managed_by"], "Pants_x");
    // The text layer cannot be read as a number. A belt sits two above its base, so 3 means the
    // base came out as 1.
    EXPECT_EQ(z_of(odd, "Pant Belt_1"), 3);
}

// Values such as 1e300 do not fit an int, and converting them directly would be undefined, so they
// must be clamped first. Adding offsets afterwards must not overflow either: the belt should be
// one above pants pieces already at the maximum, and stops at the maximum too.
TEST(Garments, LayerNumbersAtTheEndsOfTheRangeStayInRange) {
    RuleFixture fx;
    fx.add_art({PANTS + "_belt", PANTS + "_pantr", SLEEVES + "_usr"});
    Json data = {
        {"items", Json::array({
                      item("Torso_1", "Torso", {{"custom_z", 1e300}}),
                      item("Thigh Right_1", "Thigh Right", {{"custom_z", -1e300}}),
                      item("Pants_1", "Pants", {{"prefix", PANTS}, {"custom_z", -1e300}}),
                      item("Sleeves_1", "Sleeves", {{"prefix", SLEEVES}, {"custom_z", 1e300}}),
                      item("Belt_1", "Belt", {{"custom_z", -5}}),
                  })}};
    Garments::sync_all_pieces(data, fx.hooks());
    Garments::enforce_garment_floors(data, fx.hooks());
    const int top = std::numeric_limits<int>::max();
    EXPECT_EQ(z_of(data, "Pants_1"), top - 4);  // below its clamped pieces
    EXPECT_EQ(z_of(data, "Pant Belt_1"), top);
    EXPECT_EQ(z_of(data, "Pant R_1"), top);
    EXPECT_EQ(z_of(data, "UpSleeve Right_1"), top - 2);
    EXPECT_EQ(z_of(data, "Belt_1"), top);
}

}  // namespace
}  // namespace pt
