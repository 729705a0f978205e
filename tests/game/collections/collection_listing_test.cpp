// What the Poses, Presets and Wardrobe tabs list: filters, pages, roles, names, keys, ticks
// and the owner picker's pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/files.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/builtin_poses.hpp"
#include "game/collections/pose_listing.hpp"
#include "game/collections/preset_listing.hpp"
#include "game/collections/wardrobe_listing.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt {
namespace {

using Names = std::vector<std::string>;

// Takes only the pose names from the built-in definitions and gives each an empty object, which is
// enough here because the listing is checked by name and not by limb data.
Json pose_table() {
    Json poses = Json::object();
    for (const auto& [name, limbs] : POSE_DEFS.items()) poses[name] = Json::object();
    return poses;
}

// Cuts one page out of a name list. The loop stops at whichever comes first, the end of the page
// or the end of the list, so a short last page gives fewer names and a page past the end gives an
// empty list.
Names page_of(const Names& names, int page) {
    Names out;
    for (int i = page * POSES_PER_PAGE; i < int(names.size()) && i < (page + 1) * POSES_PER_PAGE;
         ++i)
        out.push_back(names[std::size_t(i)]);
    return out;
}

TEST(PoseListing, FiltersAndPagesOfTheBuiltInPoses) {
    const Json poses = pose_table();
    // An assertion rather than an expectation, because the page sizes and filter counts below all
    // rest on a table of 34 poses.
    ASSERT_EQ(poses.size(), 34u);
    const Names all = filtered_pose_names(poses, {});
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // 34 names at ten per page need four pages, and the last one starts at index 30 and holds four
    // names.
    EXPECT_EQ(page_count(int(all.size()), POSES_PER_PAGE), 4);
    for (auto [page, size] : {std::pair{0, 10}, {1, 10}, {2, 10}, {3, 4}})
        EXPECT_EQ(page_of(all, page).size(), std::size_t(size)) << page;
    EXPECT_EQ(all.front(), "Action 01");

    struct Case {
        PoseFilter filter;
        std::size_t count;
    };
    // Search ignores case, and search, category and the favourites switch must all match: "SIT"
    // under All finds ten poses, while "sit" under Idle finds none.
    const Case cases[] = {
        {{"SIT", "All", false}, 10},   {{"sit", "Idle", false}, 0}, {{"", "Other", false}, 13},
        {{"", "Walk", false}, 3},      {{"", "All", true}, 0},  // no favourites file
        {{"pose 1", "All", false}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filtered_pose_names(poses, c.filter).size(), c.count)
            << c.filter.search << "/" << c.filter.category;
    const Names other = filtered_pose_names(poses, {"", "Other", false});
    EXPECT_EQ(other.front(), "Pose 01");
    EXPECT_EQ(page_count(int(other.size()), POSES_PER_PAGE), 2);
    // The last argument holds the favourite names. "Gone" is not in the pose table, so it is
    // dropped instead of giving a card for a pose that does not exist.
    EXPECT_EQ(filtered_pose_names(poses, {"", "All", true}, {"Sit 03", "Gone"}), Names{"Sit 03"});
    // Favourites on with none: one page of blank cards.
    EXPECT_EQ(page_count(0, POSES_PER_PAGE), 1);
    // The dropdown's first entry reads "All Categories" but the filter's own word is "All", so
    // entries pass through this mapping before they reach the filter. The other names map to
    // themselves.
    EXPECT_EQ(pose_category_of_entry("All Categories"), "All");
    EXPECT_EQ(pose_category_of_entry("Sit"), "Sit");
    EXPECT_EQ(pose_category_entries().size(), 6u);
}

TEST(PoseListing, PictureFileNames) {
    // Slashes and spaces both turn into underscores and letter case is kept, so a slash in a pose
    // name cannot place the picture in another folder.
    const std::pair<const char*, const char*> cases[] = {
        {"Sit 03", "p4_Sit_03.png"},
        {"a/b c", "p4_a_b_c.png"},
        {"Mixed Case", "p4_Mixed_Case.png"},
    };
    for (auto [name, file] : cases) EXPECT_EQ(pose_thumb_file(name), file);
    // The animated name adds its own "anim" part, so a still pose and an animation that share a
    // name get different picture files.
    EXPECT_EQ(pose_thumb_file(animated_thumb_name("Run Fast")), "p4_anim_Run_Fast.png");
}

TEST(PoseListing, SavedPosesByCategoryAndPage) {
    Json poses = Json::object();
    // The 201 entries alternate: even numbers give 101 in Sit, odd numbers give 100 in Other. The
    // uncategorised "legacy" entry added afterwards brings the total to 202.
    for (int i = 0; i < 201; ++i)
        poses["pose_1_" + std::to_string(i)] = {{"_category", i % 2 ? "Other" : "Sit"}};
    poses["legacy"] = {{"Torso_1", {{"rot", 4}}}};
    const Names all = saved_pose_keys(poses, "All");
    EXPECT_EQ(all.size(), 202u);
    // At ten per page 202 keys would need 21 pages, so the result of 20 comes from the page limit.
    EXPECT_EQ(page_count(int(all.size()), SAVED_POSE_PER_PAGE, SAVED_POSE_MAX_PAGES), 20);
    EXPECT_EQ(all.back(), "legacy");  // collection order, never reached on page 20
    // An entry without a category is listed under All only. It does not count as Other, which is
    // why this list holds exactly the 100 odd entries.
    const Names other = saved_pose_keys(poses, "Other");
    EXPECT_EQ(other.size(), 100u);
    EXPECT_TRUE(std::find(other.begin(), other.end(), "legacy") == other.end());

    // The name comes from "_name", with a suffix when the type is animated. An entry without a
    // name, or one that is not even an object, falls back to its key, so a malformed record still
    // gets a label.
    EXPECT_EQ(pose_display_name("k", {{"_name", "Run"}, {"_type", "animated"}}), "Run (anim)");
    EXPECT_EQ(pose_display_name("k", {{"_name", "Wave"}}), "Wave");
    EXPECT_EQ(pose_display_name("k", {{"Torso_1", 1}}), "k");
    EXPECT_EQ(pose_display_name("k", Json(3)), "k");
    // The type alone does not decide: an entry marked animated with a single frame is treated as a
    // still pose, and two frames are enough to play.
    EXPECT_FALSE(plays_as_animation({{"_type", "animated"}, {"frames", {Json::object()}}}));
    EXPECT_TRUE(
        plays_as_animation({{"_type", "animated"}, {"frames", {Json::object(), Json::object()}}}));

    // A valid key is "pose_", a number, an underscore and a second number, with nothing after it.
    // "pose_1_2/../../y" starts correctly and is still refused, so the whole text has to match;
    // "pose_12" lacks the second number.
    for (auto [key, ok] : {std::pair{"pose_1700000000_42", true},
                           {"", false},
                           {"../x", false},
                           {"pose_1_2/../../y", false},
                           {"pose_12", false}})
        EXPECT_EQ(is_saved_pose_key(key), ok) << key;
}

TEST(PresetListing, CardsByCategory) {
    Names keys;
    for (const char* n : {"Pipa", "Tavi", "Moss", "Ann", "Bo", "Cy", "Di", "Ed", "Fay", "Gus"})
        keys.push_back(std::string("Preset_") + n);
    // Shortens a page to one letter per card, which checks the number of cards and their order
    // together. "create" and "custom" both give c, so tests that must tell them apart compare the
    // whole card or its role.
    auto roles = [](const std::vector<PresetCard>& cards) {
        std::string out;
        for (const auto& c : cards) out += c.role.substr(0, 1);
        return out;
    };
    const Json none = Json::array();
    // A page has ten cards whatever the category holds: five matches are followed by five blanks.
    EXPECT_EQ(roles(preset_cards("Mascots", 0, keys, none)), "mmmmmbbbbb");
    EXPECT_EQ(roles(preset_cards("Creators", 0, keys, none)), "mmmmmbbbbb");
    EXPECT_EQ(roles(preset_cards("All", 0, keys, none)), "mmmmmmmmmm");
    // With no custom presets the page still opens with the create card, so there is a way to make
    // the first one.
    EXPECT_EQ(roles(preset_cards("Custom", 0, keys, none)), "cbbbbbbbbb");
    EXPECT_EQ(roles(preset_cards("Pipacrew", 0, keys, none)), "bbbbbbbbbb");
    const auto mascots = preset_cards("Mascots", 0, keys, none);
    EXPECT_EQ(mascots[3], (PresetCard{"mascot", "Preset_Fay", "FAY"}));
    // Preset_Ann is fourth in the input but sixth here, so All groups the keys in an order of its
    // own and does not keep the order given.
    EXPECT_EQ(preset_cards("All", 0, keys, none)[5].payload, "Preset_Ann");
    EXPECT_EQ(preset_cards("Custom", 0, keys, none)[0], (PresetCard{"create", "", "CREATE NEW"}));
    // Only the word straight after "Preset_" becomes the title, in capitals; later parts of the
    // key are left out.
    EXPECT_EQ(premade_title("Preset_Pipa_Two"), "PIPA");

    // A tenth custom preset: page 10 / 9 = 1 shows it on the second card.
    Json ten = Json::array();
    for (int i = 0; i < 10; ++i)
        ten.push_back({{"id", "cp_1_" + std::to_string(i)}, {"name", custom_preset_name("", i)}});
    // The create card takes one of the ten places, so a Custom page holds nine presets. Preset
    // index 9 is therefore the first on page 1 and sits at card index 1, behind the create card.
    const auto page2 = preset_cards("Custom", 10 / CUSTOM_PRESETS_PER_PAGE, keys, ten);
    EXPECT_EQ(page2[1], (PresetCard{"custom", "cp_1_9", "Preset 10"}));
    EXPECT_EQ(page2[2].role, "blank");
    EXPECT_EQ(preset_cards("Custom", 99, keys, ten)[1].payload, "cp_1_9");  // clamped
    // Ten presets fill page 0 and spill onto page 1, so paging on is possible from 0 and not from
    // 1. In All it is refused even with a count of 100, because only the custom list grows.
    EXPECT_TRUE(preset_can_page_on("Custom", 0, 10));
    EXPECT_FALSE(preset_can_page_on("Custom", 1, 10));
    EXPECT_FALSE(preset_can_page_on("All", 0, 100));
    // Names are trimmed first, so one made of spaces counts as empty. An empty name becomes
    // "Preset" and the existing count plus one: a count of 1 gives "Preset 2".
    EXPECT_EQ(custom_preset_name("  Mine ", 4), "Mine");
    EXPECT_EQ(custom_preset_name(" ", 1), "Preset 2");
}

TEST(PresetListing, PictureKeysAndHash) {
    // The key joins the id with the time of the last change: "updated" if present, else "created",
    // else 0. An update therefore changes the key, and the picture of the earlier state is no
    // longer found under it.
    EXPECT_EQ(custom_preset_snap_key({{"id", "cp_1_2"}, {"created", 5}}), "cp:cp_1_2@5");
    EXPECT_EQ(custom_preset_snap_key({{"id", "cp_1_2"}, {"created", 5}, {"updated", 9}}),
              "cp:cp_1_2@9");
    EXPECT_EQ(custom_preset_snap_key({{"id", "cp_1_2"}}), "cp:cp_1_2@0");
    // These are the known check values of 32-bit FNV-1a; empty input returns the starting value
    // unchanged. The hash names files on disk, so a different result would orphan the pictures
    // already stored.
    EXPECT_EQ(fnv1a32(""), 2166136261u);
    EXPECT_EQ(fnv1a32("a"), 0xe40c292cu);
    EXPECT_EQ(fnv1a32("foobar"), 0xbf9cf968u);
    // The file name is the hash in decimal: "a" hashes to 0xe40c292c, which is 3826002220.
    EXPECT_EQ(preset_snap_path("/u", "a"),
              std::filesystem::path("/u/preset_pictures/3826002220.png"));
}

TEST(PresetListing, FavouritesFilesKeepOnlyTexts) {
    testing::TempDir dir;
    const auto file = dir.path() / PRESET_FAV_PATH;
    struct Case {
        const char* what;
        std::string content;
        Names names;
    };
    // Ten thousand nested arrays, correctly closed. No text is inside, so what this case adds is
    // that the reader gets through such depth and returns an empty list.
    std::string deep(10000, '[');
    deep += std::string(10000, ']');
    // One well-formed text of 50 MiB in a list. Its form would be accepted, so the empty result
    // can only come from its size.
    std::string big = "[\"" + std::string(50u << 20, 'x') + "\"]";
    const Case cases[] = {
        {"list", R"(["Preset_Pipa",3,{"a":1},"Preset_Tavi"])", {"Preset_Pipa", "Preset_Tavi"}},
        {"object", R"({"Preset_Pipa":true})", {}},
        {"numbers", "[1,2,3]", {}},
        {"deep", deep, {}},
        {"huge", big, {}},
        {"not json", "[\"a\"", {}},
    };
    // Each case overwrites the same file, so the truncated "not json" content is what remains on
    // disk for the writing checks below.
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::write_atomic(file, c.content));
        EXPECT_EQ(read_name_list(file), c.names) << c.what;
    }
    EXPECT_TRUE(read_name_list(dir.path() / "missing").empty());

    // Writing keeps an unreadable file aside once and writes compactly.
    Names names{"Preset_Pipa"};
    // The return value tells whether the name is in the list afterwards: false for the name just
    // removed, true for those added. New names go to the end, and the file keeps that order.
    EXPECT_FALSE(toggle_name(names, "Preset_Pipa"));
    EXPECT_TRUE(toggle_name(names, "Preset_Tavi"));
    EXPECT_TRUE(toggle_name(names, "Preset_Moss"));
    ASSERT_TRUE(write_name_list(file, names));
    EXPECT_EQ(Files::read(file).value_or(""), R"(["Preset_Tavi","Preset_Moss"])");
    EXPECT_TRUE(Files::exists(dir.path() / "preset_favorites.save.bad"));
    EXPECT_EQ(read_name_list(file), names);
    {
        // Writes fail while this object lives. The failed write must report false and leave the
        // earlier file whole, which the read after the block confirms.
        ScopedWriteFault full(0);
        EXPECT_FALSE(write_name_list(file, {}));
    }
    EXPECT_EQ(read_name_list(file), names);
}

TEST(WardrobeListing, OwnersAndFilters) {
    // Results are positions in this array, not ids. An outfit without a numeric owner_slot belongs
    // to the shared wardrobe, owner 0, and the entry that is not an object is passed over for
    // every owner.
    const Json outfits = {
        {{"id", "wd_1_1"}, {"part_types", {"Hair", "Clothing", "Face", "Accessories"}}},
        {{"id", "wd_1_2"}, {"owner_slot", 3}, {"part_types", {"Limbs"}}},
        {{"id", "wd_1_3"}, {"owner_slot", "3"}, {"part_types", "Hair"}},  // text: shared
        {{"id", "wd_1_4"}, {"owner_slot", 3}, {"part_types", {"Hair", "Limbs"}}},
        Json("not an outfit"),
    };
    using Ix = std::vector<int>;
    EXPECT_EQ(wardrobe_listed(outfits, 0, "All"), (Ix{0, 2}));
    EXPECT_EQ(wardrobe_listed(outfits, 0, "Hair"), (Ix{0}));  // a bad part list: "All" only
    EXPECT_EQ(wardrobe_listed(outfits, 0, "Limbs"), (Ix{}));
    EXPECT_EQ(wardrobe_listed(outfits, 3, "All"), (Ix{1, 3}));
    EXPECT_EQ(wardrobe_listed(outfits, 3, "Limbs"), (Ix{1, 3}));
    EXPECT_EQ(wardrobe_listed(outfits, 3, "Hair"), (Ix{3}));
    EXPECT_EQ(wardrobe_listed(outfits, 7, "All"), (Ix{}));
}

TEST(WardrobeListing, TicksOfTheSavePopup) {
    struct Step {
        const char* key;
        bool pressed;
        Names parts;
    };
    // The steps run on one set of ticks, each starting from the state the last one left. Parts
    // come out in a fixed order, not in the order pressed: Face is ticked after Limbs and listed
    // before it. An unknown key changes nothing.
    const Step steps[] = {
        {"Hair", true, {"Hair"}},
        {"Limbs", true, {"Hair", "Limbs"}},
        {"Face", true, {"Hair", "Face", "Limbs"}},
        {"Hair", false, {"Face", "Limbs"}},
        {"All", true, {"Hair", "Clothing", "Face", "Accessories"}},
        {"All", false, {}},
        {"Limbs", true, {"Limbs"}},
        {"Nonsense", true, {"Limbs"}},
    };
    WardrobeTicks ticks;
    // A new set starts with All ticked. All stands for four parts and leaves Limbs out, so the
    // first step, ticking Hair, narrows the choice to Hair alone.
    EXPECT_EQ(ticks.part_names(), (Names{"Hair", "Clothing", "Face", "Accessories"}));
    for (const Step& s : steps) {
        ticks.toggle(s.key, s.pressed);
        EXPECT_EQ(ticks.part_names(), s.parts) << s.key << s.pressed;
        // All and Limbs exclude each other, and this is checked after every step because either
        // one can be the later press.
        EXPECT_FALSE(ticks.ticked("All") && ticks.ticked("Limbs"));
    }
    ticks.reset();
    EXPECT_TRUE(ticks.ticked("All"));
    EXPECT_FALSE(ticks.ticked("Limbs"));
    EXPECT_TRUE(outfit_picture_is_whole(ticks.part_names()));
    EXPECT_FALSE(outfit_picture_is_whole({"Limbs"}));
}

TEST(WardrobeListing, OwnerPickerPages) {
    using Ix = std::vector<int>;
    EXPECT_EQ(owner_entries({}), (Ix{0}));
    EXPECT_EQ(owner_page(owner_entries({}), 0), (Ix{0}));
    // The shared wardrobe always comes first as entry 0, so seven slots make eight entries: six on
    // the first page and two on the second.
    const Ix seven = owner_entries({1, 2, 3, 5, 8, 13, 21});
    EXPECT_EQ(owner_page(seven, 0), (Ix{0, 1, 2, 3, 5, 8}));
    EXPECT_EQ(owner_page(seven, 1), (Ix{13, 21}));
    // Here each entry equals its own index, which makes the page easy to check: 14 / 6 = 2.
    Ix many{0};
    for (int i = 1; i <= 20; ++i) many.push_back(i);
    EXPECT_EQ(owner_start_page(many, 14), 2);  // entries 12 to 17 are page 3
    // A slot that is not among the entries opens the picker on its first page.
    EXPECT_EQ(owner_start_page(many, 99), 0);
    EXPECT_EQ(owner_card_name(0, {}), "SHARED");
    // A profile name is trimmed. If it is not text, or there is no record at all, the card falls
    // back to the slot number.
    EXPECT_EQ(owner_card_name(4, {{"profile_name", "  pipa "}}), "pipa");
    EXPECT_EQ(owner_card_name(4, {{"profile_name", 7}}), "Slot 4");
    EXPECT_EQ(owner_card_name(4, Json()), "Slot 4");
}

}  // namespace
}  // namespace pt
