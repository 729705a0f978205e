#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/content/content_files.hpp"

using pt::testing::data_json;

namespace {

// Where a mouth sits on the head, and the room it has there on every head.
constexpr int MOUTH_X = 560, MOUTH_Y = 458, NOSE_Y = 426, HALF_WIDTH = 60, BELOW = 36;

// Art stems ("mo0009") of the packaged mouths.
std::vector<std::string> mouth_stems() {
    std::vector<std::string> out;
    const auto cat = data_json("data/catalogue.json");
    if (!cat.is_object() || !cat.contains("Mouth")) return out;
    for (const auto& key : cat["Mouth"]) {
        const auto rec = data_json("data/" + key.get<std::string>() + ".json");
        const std::string prefix = rec.is_object() ? rec.value("file_prefix", "") : "";
        out.push_back(prefix.substr(prefix.rfind('/') + 1));
    }
    return out;
}

TEST(MouthArt, EveryMouthStaysInTheLowerFace) {
    const auto stems = mouth_stems();
    ASSERT_EQ(stems.size(), 132u);
    const auto rects = data_json("data/sprite_rects.json");
    ASSERT_TRUE(rects.is_object());
    const std::string folder = "data:sprites/character/mouth/";
    for (const auto& stem : stems) {
        SCOPED_TRACE(stem);
        int layers = 0;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (it.key().rfind(folder + stem + "_", 0) != 0) continue;
            const auto& r = it.value();
            const int x = r[0], y = r[1], w = r[2], h = r[3];
            EXPECT_GE(x, MOUTH_X - HALF_WIDTH) << it.key();
            EXPECT_LE(x + w, MOUTH_X + HALF_WIDTH) << it.key();
            EXPECT_GE(y, NOSE_Y) << it.key();
            EXPECT_LE(y + h, MOUTH_Y + BELOW) << it.key();
            ++layers;
        }
        EXPECT_GT(layers, 0);
    }
}

// The studio offers the packaged mouths as facial expressions: the list must not shrink back
// to a few shapes in different sizes.
TEST(MouthArt, TheMouthsOfferManyExpressions) {
    const auto tags = data_json("data/asset_tags.json");
    ASSERT_TRUE(tags.is_object());
    std::set<std::string> kinds;
    for (const auto& stem : mouth_stems()) {
        ASSERT_TRUE(tags.contains(stem)) << stem;
        const auto& words = tags[stem];
        ASSERT_GE(words.size(), 2u) << stem;
        kinds.insert(words[1].get<std::string>());
    }
    EXPECT_GE(kinds.size(), 24u);
}

}  // namespace
