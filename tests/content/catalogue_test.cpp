/*
 * Pins the packaged catalogue, a JSON object that maps list names to arrays of record names,
 * against known counts, positions and relations between lists. The fixture reads the catalogue
 * afresh for each test, and the last test goes on from the names to the record files and the
 * search tags. Order matters throughout: the ordered JSON type keeps keys as stored, and many
 * checks name a fixed index, so adding, removing or moving an entry means updating the numbers
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/content/content_files.hpp"

using pt::testing::data_json;
using pt::testing::data_root;

namespace {

// The key must exist: the catalogue is const here, and looking up an absent key in a const JSON
// object is not allowed. Entries that are not strings throw.
std::vector<std::string> list_of(const nlohmann::ordered_json& cat, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& e : cat[key]) out.push_back(e.get<std::string>());
    return out;
}

class CatalogueTest : public ::testing::Test {
protected:
    nlohmann::ordered_json cat = data_json("data/catalogue.json");
};

TEST_F(CatalogueTest, KeysEntriesAndDistinctRecords) {
    ASSERT_TRUE(cat.is_object());
    EXPECT_EQ(cat.size(), 92u);
    size_t entries = 0;
    std::set<std::string> distinct;
    for (const auto& [key, list] : cat.items()) {
        entries += list.size();
        for (const auto& e : list) distinct.insert(e.get<std::string>());
    }
    EXPECT_EQ(entries, 4942u);
    // Fewer than the entries because lists share records: 4942 - 4319 = 623 entries repeat a name
    // already seen.
    EXPECT_EQ(distinct.size(), 4319u);
    // First and last key in file order, which a JSON type that sorts its keys would not preserve.
    EXPECT_EQ(cat.begin().key(), "Front Hair");
    EXPECT_EQ((--cat.end()).key(), "Effects");
}

TEST_F(CatalogueTest, CountsAndFirstEntries) {
    // Each row is a list's name, its length and its first entry. The first entry is often not the
    // lowest number, so sorting a list would break its row.
    const std::vector<std::tuple<std::string, size_t, std::string>> rows = {
        {"Front Hair", 131, "Hair/fronthair_0066"},
        {"Rear Hair", 124, "Hair/rearhair_0120"},
        {"Back Hair", 73, "Hair/backhair_0063"},
        {"Side Hair", 62, "Hair/sidehair_0043"},
        {"Pupil Right", 76, "Eye/pupilright_0003"},
        {"Eyebrow Right", 55, "Eyebrowb/eyebrowb_0045"},
        {"Mouth", 132, "Mouth/mouth_0002"},
        {"Makeup", 60, "Makeup/Makeup_0003"},
        {"Shirt", 110, "Shirts/shirt_0006"},
        {"Sleeves", 117, "Sleeves/sleeves_0076"},
        {"Head Accessory", 257, "HAccessory/headaccessory_0234"},
        {"Neck Accessory", 253, "NAccessory/NeckAccessory_0001"},
        {"Pants", 70, "Pant/pants_0108"},
        {"Upper Pant R", 2, "Pant/upperpantr_0002"},
        {"Skirt", 62, "Skirts/skirts_0037"},
        {"Shoe Left", 61, "Shoes/shoel_0017"},
        {"Foot Accessory Left", 65, "FootAccessory/footaccessory_0001_l"},
        {"Skin Accessory", 173, "SAccessory/skinaccessory_0001"},
        {"Shoulder Accessory Right", 43, "AAccessory/armaccessoryr_0003"},
        {"Cape", 79, "Cape/cape_0001"},
        {"Hand Right", 13, "Limbs/handr_0001"},
        {"Ear Right", 57, "Limbs/earb_0001"},
        {"Effects", 20, "Effects/effects_0001"}};
    for (const auto& [key, count, first] : rows) {
        SCOPED_TRACE(key);
        // Checked first because indexing a non-const JSON object with an absent key would insert a
        // null there instead of failing.
        ASSERT_TRUE(cat.contains(key));
        EXPECT_EQ(cat[key].size(), count);
        EXPECT_EQ(cat[key][0], first);
    }
}

TEST_F(CatalogueTest, SharedAndMixedLists) {
    const auto usl = list_of(cat, "Upper Sleeve Left");
    EXPECT_EQ(usl.size(), 120u);
    // The four upper and lower sleeve lists are equal in content and in order, so an edit to one
    // has to be made in the others as well.
    for (const char* k : {"Upper Sleeve Right", "Lower Sleeve Left", "Lower Sleeve Right"}) {
        EXPECT_EQ(list_of(cat, k), usl) << k;
    }
    EXPECT_TRUE(std::is_sorted(usl.begin(), usl.end()));
    auto sleeves = list_of(cat, "Sleeves");
    EXPECT_EQ(sleeves.size(), 117u);
    for (const char* gone :
         {"Sleeves/sleeves_0149", "Sleeves/sleeves_0150", "Sleeves/sleeves_0151"}) {
        EXPECT_EQ(std::count(sleeves.begin(), sleeves.end(), gone), 0);
    }

    auto pants = list_of(cat, "Pants"), left = list_of(cat, "Pant Left");
    // Compared before the sort: "Pants" holds the same records as "Pant Left" but in another
    // order. The match after sorting also shows that "Pant Left" is stored in ascending order.
    EXPECT_NE(pants, left);
    EXPECT_EQ(list_of(cat, "Pant Right"), left);
    std::sort(pants.begin(), pants.end());
    EXPECT_EQ(pants, left);

    // The stored name really has three s's in a row, and the record is found under that spelling.
    EXPECT_EQ(cat["Head Accessory"][11], "HAccessory/headaccesssory_0002");
    EXPECT_EQ(cat["Pant L"], nlohmann::ordered_json::array({"Belts/belt_0001"}));
    EXPECT_EQ(cat["Belt"][48], "Skirts/skirts_0035");
    const auto makeup = list_of(cat, "Makeup");
    // Entries 7 to 10 of "Makeup", counted from zero, are the whole "Blush" list in its order, so
    // that list has exactly four records.
    EXPECT_EQ(std::vector<std::string>(makeup.begin() + 7, makeup.begin() + 11),
              list_of(cat, "Blush"));
    EXPECT_EQ(cat["Back Hair"][15], "Hair/ponytailback_0043");
    EXPECT_EQ(cat["Back Hair"][22], "Hair/ponytailback_0044");
    // The last of the 73 entries; a record from another family can sit at the end of a list as
    // well as in its middle.
    EXPECT_EQ(cat["Back Hair"][72], "Hair/ponytail_0059");
    EXPECT_EQ(cat["Neck Accessory"][246], "Cape/cape_0069");
    EXPECT_EQ(cat["Neck Accessory"][250], "TOAccessory/torsoaccessory_0049");
    EXPECT_EQ(cat["Shoulder Accessory Right"][4], "TOAccessory/torsoaccessory_0032");
    EXPECT_EQ(cat["Cape"][78], "NAccessory/NeckAccessory_0024");
    // Borrowed records stay out of their own family's list.
    for (const auto& [key, rec] : std::vector<std::pair<std::string, std::string>>{
             {"Ponytail", "Hair/ponytail_0059"},
             {"Ponytail Back", "Hair/ponytailback_0043"},
             {"Cape", "Cape/cape_0070"},
             {"Torso Accessory", "TOAccessory/torsoaccessory_0032"},
             {"Neck Accessory", "NAccessory/NeckAccessory_0023"},
             {"Skirt", "Skirts/skirts_0035"}}) {
        const auto l = list_of(cat, key);
        EXPECT_EQ(std::count(l.begin(), l.end(), rec), 0) << key << " " << rec;
    }
    // Mirrored eye lists hold the same numbers in the same order.
    const auto eyes_l = list_of(cat, "Eyeshape Left"), eyes_r = list_of(cat, "Eyeshape Right");
    // Fatal because the loop indexes both lists with one counter.
    ASSERT_EQ(eyes_l.size(), eyes_r.size());
    for (size_t i = 0; i < eyes_l.size(); ++i) {
        // The last four characters are the record's number, so "Eye/pupilright_0003" would be
        // compared as "0003".
        EXPECT_EQ(eyes_l[i].substr(eyes_l[i].size() - 4), eyes_r[i].substr(eyes_r[i].size() - 4));
    }
}

TEST_F(CatalogueTest, EveryRecordFileExistsWithAStoredPrefixAndSearchTags) {
    const auto tags = data_json("data/asset_tags.json");
    ASSERT_TRUE(tags.is_object());
    std::set<std::string> distinct;
    for (const auto& [key, list] : cat.items())
        for (const auto& e : list) distinct.insert(e.get<std::string>());
    // Goes through the distinct names, so a record shared by several lists is read once.
    for (const auto& name : distinct) {
        const auto rec = data_json("data/" + name + ".json");
        ASSERT_TRUE(rec.is_object()) << name;
        const std::string prefix = rec.value("file_prefix", "");
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(prefix.rfind("data:sprites/", 0), 0u) << name;
        for (const char* f : {"lineart_colour", "c1_colour", "c8_colour"}) {
            // A missing colour reads as an empty string and so fails the length check as well.
            EXPECT_EQ(rec.value(f, "").size(), 8u) << name << " " << f;
        }
        // The search knows every offered piece by a few words of its own.
        std::string stem = prefix.substr(prefix.rfind('/') + 1);
        // Tags are looked up by the lower-case last part of the art prefix, not by the record
        // name: "data:sprites/character/shirts/s0002" gives "s0002". The cast to unsigned char is
        // needed because tolower is undefined for negative values.
        for (auto& ch : stem) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        ASSERT_TRUE(tags.contains(stem)) << name;
        EXPECT_GE(tags[stem].size(), 2u) << name;
    }
    // A file that is not there reads as null. This number exists only under the spelling with
    // three s's.
    EXPECT_EQ(data_json("data/HAccessory/headaccessory_0002.json"), nullptr);
    EXPECT_EQ(data_json("data/Shirts/shirt_0002.json")["file_prefix"],
              "data:sprites/character/shirts/s0002");
    EXPECT_EQ(data_json("data/Hair/fronthair_0060.json")["file_prefix"],
              "data:sprites/character/fronthair/fh0060");
}

}  // namespace
