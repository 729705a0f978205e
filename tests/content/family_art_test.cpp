/*
 * Checks that the catalogue, the crop table and the layer files on disc agree with each other. The
 * fixture loads the catalogue, the family table and the crop rectangles afresh for each test. A
 * catalogue key leads through its record to an art prefix and through the family table to a kind;
 * the prefix then selects a run of the sorted crop table, which is grouped by piece. The first two
 * tests follow that path to check that layers exist and that pictures differ within a list. The
 * last one works on the crop table alone and compares left and right rectangles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "tests/content/content_files.hpp"
#include "tests/support/files.hpp"

using pt::testing::data_json;
using pt::testing::data_root;
using pt::testing::read_json;
using pt::testing::source_root;

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Layer files of the crop table, by art path without "data:".
std::map<std::string, Rect> load_rects() {
    std::map<std::string, Rect> out;
    const auto j = data_json("data/sprite_rects.json");
    // A missing or broken table gives an empty map, which the size and pair counts in the tests
    // then reject.
    if (!j.is_object()) return out;
    for (const auto& [k, r] : j.items()) {
        // Cuts the five characters of "data:" from the key; the array holds x, y, width and height
        // in that order.
        out[k.substr(5)] = {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
    }
    return out;
}

// Layer files of an art prefix, grouped by piece infix ("" for the prefix's own layers).
std::map<std::string, std::vector<std::string>> pieces_of(const std::map<std::string, Rect>& rects,
                                                          const std::string& prefix) {
    std::map<std::string, std::vector<std::string>> out;
    // The map is sorted, so all keys with the prefix stand together and the first one without it
    // ends the search.
    for (auto it = rects.lower_bound(prefix); it != rects.end(); ++it) {
        const std::string& k = it->first;
        if (k.compare(0, prefix.size(), prefix) != 0) break;
        std::string rest = k.substr(prefix.size());
        if (rest.ends_with("_line.png")) {
            // Cutting the layer ending leaves the infix: after the prefix ".../p0089",
            // "_belt_c1.png" loses its last 7 characters and becomes "_belt", while "_line.png"
            // loses all 9 and becomes "".
            rest.resize(rest.size() - 9);
        } else if (rest.size() >= 7 && rest.ends_with(".png") && rest[rest.size() - 7] == '_' &&
                   rest[rest.size() - 6] == 'c') {
            rest.resize(rest.size() - 7);
        } else {
            continue;
        }
        // A remainder that does not start with an underscore belongs to a longer name: prefix "p1"
        // also matches "p10_c1.png", which leaves "0" and must not count as a piece of "p1".
        if (!rest.empty() && rest[0] != '_') continue;
        out[rest].push_back(k);
    }
    return out;
}

std::string file_bytes(const std::string& rel) {
    return pt::testing::read_file(data_root() / rel);
}

class FamilyArtTest : public ::testing::Test {
protected:
    nlohmann::ordered_json cat = data_json("data/catalogue.json");
    nlohmann::ordered_json families =
        read_json(source_root() / "content" / "art_families.json")["families"];
    std::map<std::string, Rect> rects = load_rects();

    // Returns the art path without "data:", or an empty string when the record is missing or names
    // no prefix.
    std::string prefix_of(const std::string& key) {
        const auto rec = data_json("data/" + key + ".json");
        const std::string p = rec.is_object() ? rec.value("file_prefix", "") : "";
        return p.rfind("data:", 0) == 0 ? p.substr(5) : p;
    }
    // Derives the family from the key by dropping a side ending and then the last underscore part:
    // "shoes/boot_12_l" becomes "shoes/boot_12" and then "shoes/boot". A family that is not in the
    // table gives an empty kind.
    std::string kind_of(const std::string& key) {
        std::string rest = key.substr(key.find('/') + 1);
        if (rest.ends_with("_r") || rest.ends_with("_l")) rest.resize(rest.size() - 2);
        const std::string fam =
            key.substr(0, key.find('/')) + "/" + rest.substr(0, rest.rfind('_'));
        return families.contains(fam) ? families[fam].value("kind", "") : "";
    }
};

TEST_F(FamilyArtTest, EveryRecordResolvesTheLayersOfItsPieces) {
    ASSERT_TRUE(cat.is_object());
    ASSERT_TRUE(families.is_object());
    ASSERT_GT(rects.size(), 10000u);
    // Gloves need eleven pieces: the plain "_hand" and "_hand1" to "_hand10".
    std::vector<std::string> hands = {"_hand"};
    for (int i = 1; i <= 10; ++i) hands.push_back("_hand" + std::to_string(i));
    const std::map<std::string, std::vector<std::string>> pieces = {
        {"Pants", {"_belt", "_upperl", "_upperr"}},
        {"Sleeves", {"_usl", "_usr"}},
        {"Sock Left", {"_sockl", "_sockr"}},
        {"Sock Right", {"_sockl", "_sockr"}},
        {"Glove Left", hands},
        {"Glove Right", hands},
        {"Shirt", {"_flat", "_chest"}},
        {"Jacket", {"_flat", "_chest"}}};
    std::set<std::string> seen;
    size_t checked = 0;
    for (const auto& [list, entries] : cat.items()) {
        for (const auto& e : entries) {
            const std::string key = e.get<std::string>();
            // A key may stand in several lists; it is checked once, so the total at the end counts
            // distinct keys.
            if (!seen.insert(key).second) continue;
            SCOPED_TRACE(key);
            const std::string prefix = prefix_of(key), kind = kind_of(key);
            ASSERT_FALSE(prefix.empty());
            ASSERT_FALSE(kind.empty());
            std::vector<std::string> prefixes = {prefix};
            if (kind.rfind("Glove", 0) == 0) {
                // Right-arm art of every glove number lies in the glove backs.
                std::string back = prefix;
                // Turns ".../gloves/gl0046" into ".../glovesback/glb0046"; 9 is the length of
                // "gloves/gl". A glove prefix must contain that text, because replace throws when
                // find has no match.
                back.replace(back.find("gloves/gl"), 9, "glovesback/glb");
                prefixes.push_back(back);
            }
            auto it = pieces.find(kind);
            // A kind without an entry in the table has no pieces, so the layers directly under its
            // prefix are required instead.
            const std::vector<std::string> want =
                it == pieces.end() ? std::vector<std::string>{""} : it->second;
            for (const auto& pre : prefixes) {
                const auto found = pieces_of(rects, pre);
                for (const auto& infix : want) {
                    auto f = found.find(infix);
                    ASSERT_TRUE(f != found.end()) << pre << infix;
                    for (const auto& file : f->second) {
                        EXPECT_TRUE(std::filesystem::exists(data_root() / file)) << file;
                    }
                }
            }
            ++checked;
        }
    }
    // The count is exact, so adding or removing a catalogue record means changing this number too.
    EXPECT_EQ(checked, 4319u);
}

TEST_F(FamilyArtTest, NoTwoEntriesOfAListDrawTheSamePictures) {
    ASSERT_TRUE(cat.is_object());
    std::map<std::string, size_t> signature;  // art prefix -> hash of all its layer files
    // Hashes an art prefix once and keeps the result for later lists, which saves reading its
    // files again. A prefix without layers keeps the hash 0, so two of those in one list count as
    // the same picture.
    auto sign = [&](const std::string& prefix) {
        auto it = signature.find(prefix);
        if (it != signature.end()) return it->second;
        size_t h = 0;
        for (const auto& [infix, files] : pieces_of(rects, prefix)) {
            for (const auto& f : files) {
                // Where the layer lies on the canvas is part of the picture.
                const Rect& r = rects.at(f);
                // Only the part of the name after the prefix goes in, so equal art under two
                // prefixes gives equal hashes. The order of mixing matters, and the sorted maps
                // keep it the same for every prefix.
                h = h * 1000003u ^
                    std::hash<std::string>{}(f.substr(prefix.size()) + "@" + std::to_string(r.x) +
                                             "," + std::to_string(r.y));
                h = h * 1000003u ^ std::hash<std::string>{}(file_bytes(f));
            }
        }
        return signature[prefix] = h;
    };
    for (const auto& [list, entries] : cat.items()) {
        // Starts empty for each list: the same picture may appear in two different lists.
        std::map<size_t, std::string> by_sig;
        std::set<std::string> prefixes;
        for (const auto& e : entries) {
            const std::string key = e.get<std::string>();
            const std::string prefix = prefix_of(key);
            // Two record stems may name one art prefix; that is one picture, not two.
            if (!prefixes.insert(prefix).second) continue;
            // For a known hash, emplace leaves the first entry in place, so the message can name
            // the earlier key.
            const auto [at, fresh] = by_sig.emplace(sign(prefix), key);
            EXPECT_TRUE(fresh) << list << ": " << key << " draws the same as " << at->second;
        }
    }
}

// Mirrors a rectangle about the canvas centre line.
Rect mirrored(Rect r) {
    // The canvas is 1120 wide: a box at x 100 with width 50 moves to 1120 - 100 - 50 = 970.
    return {1120 - r.x - r.w, r.y, r.w, r.h};
}

TEST_F(FamilyArtTest, LeftAndRightTwinsOfANumberAreMirrorImages) {
    // Left-side part of an art path -> its right-side twin, for the families whose two sides
    // are drawn as one shape mirrored.
    const std::vector<std::pair<std::string, std::string>> twins = {
        {"_upperl_", "_upperr_"},
        {"_pantl_", "_pantr_"},
        {"_usl_", "_usr_"},
        {"_sll_", "_slr_"},
        {"_sockl_", "_sockr_"},
        {"_uskl_", "_uskr_"},
        {"character/gloves/gl", "character/glovesback/glb"},
        {"character/shoe/shoe", "character/shoe back/shoeb"},
        {"accessory thigh/thal", "accessory thigh/thar"},
        {"accessory arm/armal", "accessory arm/armar"},
        {"_l_c", "_r_c"},
        {"_l_line", "_r_line"},
        {"wings/wingl", "wings/wingr"},
        {"sprites/thighl", "sprites/thighr"},
        {"sprites/footl", "sprites/footr"},
        {"sprites/shoulderl", "sprites/shoulderr"},
        {"sprites/arml", "sprites/armr"},
        {"sprites/ear", "sprites/earb"},
        {"eyes/iris/ei", "eyes/iris/eib"},
        {"eyes/pupil/ep", "eyes/pupil/epb"},
        {"eyes/highlight/eh", "eyes/highlight/ehr"}};
    size_t pairs = 0;
    for (const auto& [path, r] : rects) {
        for (const auto& [left, right] : twins) {
            const auto at = path.find(left);
            if (at == std::string::npos) continue;
            if (left[0] == '_' && left[1] == 'l' &&
                path.find("accessory foot/") == std::string::npos)
                continue;  // "_l_" marks sides only on foot accessories
            std::string twin = path;
            twin.replace(at, left.size(), right);
            auto t = rects.find(twin);
            // A path without a listed twin is passed over. This also drops right-side paths that
            // match a shorter left-side text: "sprites/earb0059" would become "sprites/earbb0059".
            if (t == rects.end()) continue;
            SCOPED_TRACE(path);
            const Rect m = mirrored(r), o = t->second;
            // Anti-aliased edges may round one pixel apart.
            EXPECT_NEAR(m.x, o.x, 1);
            EXPECT_NEAR(m.y, o.y, 1);
            EXPECT_NEAR(m.w, o.w, 1);
            EXPECT_NEAR(m.h, o.h, 1);
            ++pairs;
        }
    }
    // Since unmatched paths are skipped silently, this lower bound keeps the test from passing
    // with hardly any pairs compared.
    EXPECT_GT(pairs, 2000u);
}

}  // namespace
