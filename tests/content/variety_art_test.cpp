// The catalogue's lists offer real variety: each entry's kind (its second search word) comes
// round only a few times and never twice in a row, no two entries are one drawing resized, and
// every entry reads on the browser's light cell at the preview size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "game/editors/preview_plan.hpp"
#include "tests/content/content_files.hpp"

using pt::testing::data_json;
using pt::testing::data_root;

namespace {

constexpr size_t MAX_PER_KIND = 5;

struct Entry {
    std::string key, prefix, kind;
    std::string twin;  // folder and number: the two sides' records of one number share it
    nlohmann::ordered_json record;
};

int number_of(std::string key) {
    if (key.ends_with("_r") || key.ends_with("_l")) key.resize(key.size() - 2);
    return std::atoi(key.c_str() + key.rfind('_') + 1);
}

class VarietyArtTest : public ::testing::Test {
protected:
    nlohmann::ordered_json cat = data_json("data/catalogue.json");
    nlohmann::ordered_json tags = data_json("data/asset_tags.json");

    std::vector<Entry> entries_of(const std::string& list) {
        std::vector<Entry> out;
        for (const auto& e : cat[list]) {
            Entry en;
            en.key = e.get<std::string>();
            en.record = data_json("data/" + en.key + ".json");
            std::string p = en.record.is_object() ? en.record.value("file_prefix", "") : "";
            if (p.rfind("data:", 0) == 0) p = p.substr(5);
            en.prefix = p;
            std::string stem = p.substr(p.rfind('/') + 1);
            std::transform(stem.begin(), stem.end(), stem.begin(), ::tolower);
            const auto words = tags.contains(stem) ? tags[stem] : nlohmann::ordered_json::array();
            en.kind = words.size() >= 2 ? words[1].get<std::string>() : "";
            en.twin = en.key.substr(0, en.key.find('/')) + "#" + std::to_string(number_of(en.key));
            out.push_back(std::move(en));
        }
        return out;
    }
};

TEST_F(VarietyArtTest, EveryListDealsOutManyKinds) {
    ASSERT_TRUE(cat.is_object());
    ASSERT_TRUE(tags.is_object());
    std::map<std::string, std::map<std::string, std::string>> kind_of_twin;  // list -> twin -> kind
    for (const auto& [list, _] : cat.items()) {
        SCOPED_TRACE(list);
        std::map<std::string, std::set<std::string>> twins_of_kind;
        std::string last;
        for (const Entry& e : entries_of(list)) {
            EXPECT_FALSE(e.kind.empty()) << e.key << " names no kind";
            EXPECT_NE(e.kind, last) << e.key << " is the same kind as the entry before it";
            last = e.kind;
            twins_of_kind[e.kind].insert(e.twin);  // twins of one number count once
            const auto at = kind_of_twin[list].emplace(e.twin, e.kind).first;
            EXPECT_EQ(at->second, e.kind) << e.key << ": twins of a number differ in kind";
        }
        for (const auto& [kind, nums] : twins_of_kind) {
            EXPECT_LE(nums.size(), MAX_PER_KIND) << "\"" << kind << "\" comes round too often";
        }
    }
    // Left and right twins of a number are one kind mirrored.
    for (const auto& [list, kinds] : kind_of_twin) {
        const auto at = list.find("Left");
        if (at == std::string::npos) continue;
        const std::string twin = list.substr(0, at) + "Right" + list.substr(at + 4);
        if (!kind_of_twin.count(twin)) continue;
        for (const auto& [n, kind] : kinds) {
            auto t = kind_of_twin[twin].find(n);
            if (t == kind_of_twin[twin].end()) continue;
            EXPECT_EQ(t->second, kind) << list << " " << n;
        }
    }
}

// The thumbnail bank: an index of layer files with their canvas rectangles, then the PNGs.
class Thumbs {
public:
    Thumbs() {
        std::ifstream in(data_root() / "thumbs.bank", std::ios::binary);
        _bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (_bytes.size() < 8) return;
        uint64_t len = 0;
        for (int i = 0; i < 8; ++i) len |= uint64_t(uint8_t(_bytes[i])) << (8 * i);
        _index = nlohmann::json::parse(_bytes.substr(8, len), nullptr, false);
        _base = 8 + len;
    }
    bool has(const std::string& path) const {
        return _index.is_object() && _index.contains("data:" + path);
    }
    struct Layer {
        int x, y, w, h;  // canvas rectangle
        pt::testing::Rgba px;
        bool line;
    };
    Layer layer(const std::string& path) const {
        const auto& e = _index["data:" + path];
        const auto& f = e["f"];
        const std::string png = _bytes.substr(_base + e["o"].get<size_t>(), e["l"].get<size_t>());
        return {f[0], f[1], f[2], f[3], pt::testing::decode_png(png), path.ends_with("_line.png")};
    }

private:
    std::string _bytes;
    nlohmann::json _index;
    size_t _base = 0;
};

// The layer files a browser cell draws for an entry of a piece type.
std::vector<std::string> cell_layers(const Thumbs& bank, const std::string& type,
                                     std::string prefix) {
    if (type == "Glove Right") {
        const auto at = prefix.find("gloves/gl");
        if (at != std::string::npos) prefix.replace(at, 9, "glovesback/glb");
    }
    const std::vector<std::string> parts = pt::preview::composite_parts(type);
    std::vector<std::string> out;
    for (const auto& part : parts) {
        for (int i = 1; i <= 9; ++i) {
            const std::string suffix = i == 9 ? "_line.png" : "_c" + std::to_string(i) + ".png";
            for (const char* v : {"_flat", ""}) {
                const std::string path = prefix + part + v + suffix;
                if (bank.has(path)) {
                    out.push_back(path);
                    break;
                }
            }
        }
    }
    return out;
}

// An entry's layers fitted into a square of G cells a side, as the browser fits its cell.
constexpr int G = 40;
struct Masks {
    std::bitset<G * G> shape, line;
};

Masks fitted_masks(const std::vector<Thumbs::Layer>& layers) {
    Masks m;
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
    for (const auto& l : layers) {
        x0 = std::min(x0, l.x), y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x + l.w), y1 = std::max(y1, l.y + l.h);
    }
    const double side = std::max(x1 - x0, y1 - y0);
    if (side <= 0) return m;
    const double k = G / side;
    const double ox = (G - (x1 - x0) * k) / 2, oy = (G - (y1 - y0) * k) / 2;
    for (const auto& l : layers) {
        for (int y = 0; y < l.px.h; ++y) {
            for (int x = 0; x < l.px.w; ++x) {
                if (l.px.at(x, y)[3] < 96) continue;
                const double cx = l.x + (x + 0.5) * l.w / l.px.w,
                             cy = l.y + (y + 0.5) * l.h / l.px.h;
                const int gx = std::clamp(int(ox + (cx - x0) * k), 0, G - 1);
                const int gy = std::clamp(int(oy + (cy - y0) * k), 0, G - 1);
                m.shape.set(gy * G + gx);
                if (l.line) m.line.set(gy * G + gx);
            }
        }
    }
    return m;
}

double apart(const std::bitset<G * G>& a, const std::bitset<G * G>& b) {
    const size_t any = (a | b).count();
    return any ? double((a ^ b).count()) / any : 0.0;
}

// How far apart two entries' drawings are once both fill the cell: the share of cells where one
// has paint (or line) and the other none, in whichever mask tells them further apart; one
// drawing resized is close in both.
double distance(const Masks& a, const Masks& b) {
    return std::max(apart(a.shape, b.shape), apart(a.line, b.line));
}

// Two entries closer than this are one drawing resized or recoloured: on the sheets one nose dot
// or ear in two sizes comes at 0.03 to 0.08, two irises of different patterns from 0.09.
constexpr double NEAR_DUPLICATE = 0.085;

TEST_F(VarietyArtTest, NoTwoEntriesOfAListAreOneDrawingResized) {
    ASSERT_TRUE(cat.is_object());
    const Thumbs bank;
    for (const auto& [list, _] : cat.items()) {
        SCOPED_TRACE(list);
        struct Seen {
            std::string key, twin;
            Masks masks;
        };
        std::vector<Seen> seen;
        std::set<std::string> prefixes;
        for (const Entry& e : entries_of(list)) {
            if (!prefixes.insert(e.prefix).second) continue;
            std::vector<Thumbs::Layer> layers;
            for (const auto& path : cell_layers(bank, list, e.prefix))
                layers.push_back(bank.layer(path));
            if (layers.empty()) continue;  // not offered: the browser shows only art it has
            const Masks m = fitted_masks(layers);
            for (const Seen& other : seen) {
                // The two sides' records of a number draw one mark in two places.
                if (other.twin == e.twin) continue;
                EXPECT_GE(distance(m, other.masks), NEAR_DUPLICATE)
                    << e.key << " is " << other.key << " resized";
            }
            seen.push_back({e.key, e.twin, m});
        }
    }
}

// The inner colour of the browser's cell, the light ground every preview is drawn on.
constexpr int CELL[3] = {247, 249, 255};
// The preview's fit size in the browser, and how far a pixel must be from the cell to read.
constexpr double FIT = 120;
constexpr int CLEARLY_APART = 80;
// An entry with fewer such pixels than this is a faint smudge in its cell: a pale soft blush or
// a white shine has next to none, the smallest clear marks (a pair of freckle rows) about 110.
constexpr int LEGIBLE_PIXELS = 110;

// Pixels of an entry drawn in its own colours over the cell at the preview size that are clearly
// apart from the cell.
int legible_pixels(const std::vector<Thumbs::Layer>& layers,
                   const std::vector<std::array<double, 4>>& colours) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
    for (const auto& l : layers) {
        x0 = std::min(x0, l.x), y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x + l.w), y1 = std::max(y1, l.y + l.h);
    }
    const double k = std::min(6.0, FIT / std::max(x1 - x0, y1 - y0));
    const int w = int((x1 - x0) * k), h = int((y1 - y0) * k);
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double px[3] = {CELL[0] / 255.0, CELL[1] / 255.0, CELL[2] / 255.0};
            const double cx = x0 + (x + 0.5) / k, cy = y0 + (y + 0.5) / k;
            for (size_t i = 0; i < layers.size(); ++i) {
                const auto& l = layers[i];
                if (cx < l.x || cy < l.y || cx >= l.x + l.w || cy >= l.y + l.h) continue;
                const int tx = std::min(l.px.w - 1, int((cx - l.x) * l.px.w / l.w));
                const int ty = std::min(l.px.h - 1, int((cy - l.y) * l.px.h / l.h));
                const uint8_t* q = l.px.at(tx, ty);
                const double a = q[3] / 255.0 * colours[i][3];
                for (int c = 0; c < 3; ++c)
                    px[c] = px[c] * (1 - a) + q[c] / 255.0 * colours[i][c] * a;
            }
            int far = 0;
            for (int c = 0; c < 3; ++c) far = std::max(far, std::abs(int(px[c] * 255) - CELL[c]));
            if (far >= CLEARLY_APART) ++count;
        }
    }
    return count;
}

std::array<double, 4> colour_of(const std::string& s) {
    auto h = [&](size_t i) {
        return s.size() >= i + 2 ? std::stoi(s.substr(i, 2), nullptr, 16) / 255.0 : 1.0;
    };
    return {h(0), h(2), h(4), s.size() == 8 ? h(6) : 1.0};
}

TEST_F(VarietyArtTest, EveryEntryReadsOnTheLightCell) {
    ASSERT_TRUE(cat.is_object());
    const Thumbs bank;
    for (const auto& [list, _] : cat.items()) {
        SCOPED_TRACE(list);
        std::set<std::string> prefixes;
        for (const Entry& e : entries_of(list)) {
            if (!prefixes.insert(e.prefix).second) continue;
            std::vector<Thumbs::Layer> layers;
            std::vector<std::array<double, 4>> colours;
            for (const auto& path : cell_layers(bank, list, e.prefix)) {
                layers.push_back(bank.layer(path));
                const std::string key = path.ends_with("_line.png")
                                            ? "lineart_colour"
                                            : path.substr(path.size() - 6, 2) + "_colour";
                colours.push_back(colour_of(e.record.value(key, "ffffffff")));
            }
            if (layers.empty()) continue;
            const int n = legible_pixels(layers, colours);
            EXPECT_GE(n, LEGIBLE_PIXELS) << e.key << " hardly shows on the cell";
        }
    }
}

}  // namespace
