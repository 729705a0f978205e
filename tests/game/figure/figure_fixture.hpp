#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/shader_library.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/figure/figure_services.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt::testing {

// Counts what a piece is asked to draw; copies keep the class, so instances count too.
class CountingSlot : public ClothingSlot {
    PT_NODE_COPY(CountingSlot)
public:
    using ClothingSlot::ClothingSlot;
    void apply_item_data(const Json& data, bool chest_mode) override {
        ++applies();
        ClothingSlot::apply_item_data(data, chest_mode);
    }
    static int& applies() {
        static int n = 0;
        return n;
    }
};

// The fake loader, counting how often it is asked whether a file exists.
class CountingLoader : public FakeTextureLoader {
public:
    bool exists(const std::string& path) override {
        ++exists_calls;
        return FakeTextureLoader::exists(path);
    }
    int exists_calls = 0;
};

// A figure stand-in that records what pieces report.
class ReportingHost : public Node2D, public PieceHost {
    PT_NODE_COPY(ReportingHost)
public:
    using Node2D::Node2D;
    std::vector<std::string> calls;
    void invalidate_eyes() override { calls.push_back("eyes"); }
    void invalidate_clips() override { calls.push_back("clips"); }
    void slot_load_started(Node*) override { calls.push_back("started"); }
    void slot_load_finished(Node*) override { calls.push_back("finished"); }
};

inline Image solid(int w, int h, Rgba8 c = {255, 255, 255, 255}) {
    Image img = Image::blank(w, h);
    img.fill(c);
    return img;
}

// A data folder of its own: art files in a fake loader, their crop table, optionally a sprite
// bank, the pattern shader; a user folder; the figure's services installed over them.
class ArtWorld {
public:
    ArtWorld() {
        Paths::set_data_root(data.path());
        Paths::set_user_root(user.path());
        ClothingSlot::drop_caches();
        ShaderLibrary::clear();
        CountingSlot::applies() = 0;
    }
    ~ArtWorld() {
        FigureServices::install({});
        ClothingSlot::drop_caches();
        ShaderLibrary::clear();
        Paths::set_data_root({});
        Paths::set_user_root({});
    }

    // A packaged layer file ("data:sprites/..."); its crop rectangle defaults to the whole image.
    void art(const std::string& stored, Image image, std::optional<RectI> crop = std::nullopt) {
        const RectI r = crop.value_or(RectI{0, 0, image.width(), image.height()});
        rects[stored] = Json::array({r.x, r.y, r.w, r.h});
        loader.add_file(relative(stored), std::move(image));
    }
    void art(const std::string& stored, int w = 8, int h = 8) { art(stored, solid(w, h)); }
    // Only in the sprite bank, not a loose file the loader finds.
    void banked(const std::string& stored, Image image) {
        rects[stored] = Json::array({0, 0, image.width(), image.height()});
        bank[stored] = encode_png(image);
    }
    // A picture under the data folder's patterns ("sprites/patterns/<id>.png").
    void pattern(const std::string& id) {
        loader.add_file("sprites/patterns/" + id + ".png", solid(4, 4));
    }

    // Writes the tables and starts the art cache; call once the art is declared.
    void start() {
        std::filesystem::create_directories(data.path() / "data");
        Files::write_atomic(data.path() / "data" / "sprite_rects.json", rects.dump());
        if (!bank.empty()) write_bank();
        std::filesystem::create_directories(data.path() / "shaders");
        Files::write_atomic(data.path() / "shaders" / "pattern_overlay.glsl",
                            "uniform sampler2D pattern_tex;\nuniform vec4 pattern_colour;\n"
                            "void main() { frag_color = v_color; }\n");
        assets = std::make_unique<AssetCache>(data.path(), &loader);
        FigureServices services;
        services.loader = &loader;
        services.assets = assets.get();
        services.busy = &busy;
        FigureServices::install(services);
    }

    static std::string relative(const std::string& stored) {
        return stored.starts_with("data:") ? stored.substr(5) : stored;
    }

    TempDir data;
    TempDir user;
    CountingLoader loader;
    BusyCounter busy;
    std::unique_ptr<AssetCache> assets;
    Json rects = Json::object();
    std::map<std::string, std::vector<std::uint8_t>> bank;

private:
    void write_bank() {
        Json index = Json::object();
        std::string blobs;
        for (const auto& [path, bytes] : bank) {
            index[path] = {{"o", blobs.size()}, {"l", bytes.size()}};
            blobs.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        const std::string text = index.dump();
        std::string file(8, '\0');
        std::uint64_t length = text.size();
        for (int i = 0; i < 8; ++i) file[std::size_t(i)] = char((length >> (8 * i)) & 0xff);
        Files::write_atomic(data.path() / "sprites.bank", file + text + blobs);
    }
};

// The layer sprites of a piece in sibling order, other children as "*".
inline std::vector<std::string> sibling_names(const Node& piece) {
    std::vector<std::string> out;
    for (const auto& c : piece.children()) out.push_back(c->name());
    return out;
}

inline Sprite* sprite_of(const Node& piece, std::string_view name) {
    for (const auto& c : piece.children())
        if (c->name() == name) return dynamic_cast<Sprite*>(c.get());
    return nullptr;
}

inline std::string want_of(const Sprite& s) {
    return s.key_or("want_tex", std::string("<unset>"));
}

}  // namespace pt::testing
