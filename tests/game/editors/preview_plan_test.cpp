/*
 * Checks the sums and file names behind a preview without loading a picture. One part fits and
 * centres a content rectangle in a square; the other lists the layers of an asset, each with its
 * candidate files in order of preference, and picks parts by type, chest flag and worn hand.
 */
#include "game/editors/preview_plan.hpp"

#include <gtest/gtest.h>

#include <set>

namespace pt {
namespace {

// The scale is the box divided by the longer side, kept within 0.01 and 6: 120 / 600 = 0.2, while
// 120 / 10 = 12 is cut to 6. The position moves the scaled centre to the origin. A missing
// rectangle, or one without width, gets 0.5 and no offset, which avoids dividing by nothing.
TEST(PreviewPlan, FitClampsAndCentres) {
    struct Case {
        float side, want;
    };
    for (const Case c : {Case{600, 0.2f}, Case{10, 6.0f}, Case{1e6f, 0.01f}}) {
        const auto fit = preview::fit_content(RectF(0, 0, c.side, c.side / 2), 120.0f);
        EXPECT_NEAR(fit.scale, c.want, 1e-6) << c.side;
    }
    const auto centred = preview::fit_content(RectF(100, 0, 600, 200), 120.0f);
    EXPECT_NEAR(centred.position.x, -(400 * 0.2f), 1e-3);
    EXPECT_NEAR(centred.position.y, -(100 * 0.2f), 1e-3);
    for (const auto& none : {std::optional<RectF>{}, std::optional<RectF>{RectF(5, 5, 0, 40)}}) {
        const auto fit = preview::fit_content(none, 120.0f);
        EXPECT_EQ(fit.scale, 0.5f);
        EXPECT_EQ(fit.position, (Vector2{0, 0}));
    }
    // An empty rectangle adds nothing, not even its corner at the origin.
    auto u = preview::unite({}, RectF(0, 0, 0, 0));
    EXPECT_FALSE(u);
    u = preview::unite(preview::unite(u, RectF(10, 10, 10, 10)), RectF(-5, 15, 10, 20));
    EXPECT_EQ(*u, RectF(-5, 10, 25, 25));
}

// Nine layers for each of five parts, part after part, so i / 9 gives the part and entry 8 is the
// first part's line art. rfind with position 0 tests for a prefix.
TEST(PreviewPlan, PantsPartsInOrderWithEveryLayer) {
    GachaAsset pants;
    pants.file_prefix = "data:sprites/pants0003";
    const auto plan = preview::composite_plan(&pants, "Pants", false, 0);
    ASSERT_EQ(plan.size(), 5u * 9u);
    const std::vector<std::string> parts{"_upperr", "_pantr", "_belt", "_upperl", "_pantl"};
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const std::string stem = pants.file_prefix + parts[i / 9];
        EXPECT_EQ(plan[i].candidates.at(1).rfind(stem, 0), 0u) << i;
    }
    EXPECT_EQ(plan[0].candidates[0], "data:sprites/pants0003_upperr_flat_c1.png");
    EXPECT_EQ(plan[8].channel, "lineart");
    EXPECT_EQ(plan[8].colour, pants.lineart_colour);
}

// The chest picture applies to shirts and jackets only; a hat ignores the flag. The plain file
// comes second as the fallback.
TEST(PreviewPlan, ChestFlatAndPlainCandidates) {
    GachaAsset shirt;
    shirt.file_prefix = "data:sprites/shirt0001";
    struct Case {
        const char* type;
        bool chest;
        const char* first;
    };
    for (const Case c : {Case{"Shirt", true, "data:sprites/shirt0001_chest_c1.png"},
                         Case{"Jacket", true, "data:sprites/shirt0001_chest_c1.png"},
                         Case{"Shirt", false, "data:sprites/shirt0001_flat_c1.png"},
                         Case{"Hat", true, "data:sprites/shirt0001_flat_c1.png"}}) {
        const auto plan = preview::composite_plan(&shirt, c.type, c.chest, 0);
        ASSERT_FALSE(plan.empty());
        EXPECT_EQ(plan[0].candidates,
                  (std::vector<std::string>{c.first, "data:sprites/shirt0001_c1.png"}));
    }
    // Imported art is one picture set, whatever the type; blank prefixes plan nothing.
    GachaAsset imported;
    imported.file_prefix = "user:custom_assets/abc/layer";
    EXPECT_EQ(preview::composite_plan(&imported, "Pants", false, 0).size(), 9u);
    GachaAsset blank;
    blank.file_prefix = "   ";
    EXPECT_TRUE(preview::composite_plan(&blank, "Hat", false, 0).empty());
    EXPECT_TRUE(preview::composite_plan(nullptr, "Hat", false, 0).empty());
}

// Entry 18 opens the third set of nine, the hand. Worn number 5 has no art, and 4 is nearer than
// 7; 8 takes 7.
TEST(PreviewPlan, GloveDrawsTheHandOfTheWornNumberOrTheNearest) {
    GachaAsset glove;
    glove.file_prefix = "data:sprites/glove0001";
    const std::set<std::string> art{"data:sprites/glove0001_hand4_c1.png",
                                    "data:sprites/glove0001_hand7_c1.png"};
    const auto exists = [&](const std::string& p) { return art.count(p) > 0; };
    struct Case {
        int worn;
        const char* infix;
    };
    for (const Case c : {Case{4, "_hand4"}, Case{5, "_hand4"}, Case{8, "_hand7"}}) {
        const auto plan = preview::composite_plan(&glove, "Glove Left", false, c.worn, exists);
        ASSERT_EQ(plan.size(), 27u);
        EXPECT_EQ(plan[18].candidates[1], glove.file_prefix + c.infix + "_c1.png") << c.worn;
    }
}

}  // namespace
}  // namespace pt
