/*
 * Sets up figure tests that need a real renderer: each test gets its own user folder, loader,
 * asset cache and tree, and a draw hook renders that tree into a 64 x 64 window. SetUp publishes
 * the loader and cache through FigureServices for figure code to find, and TearDown withdraws
 * them.
 */
#pragma once

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture_loader.hpp"
#include "engine/resources/paths.hpp"
#include "game/assets/asset_cache.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/figure/figure_scene.hpp"
#include "game/figure/figure_services.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt::testing {

// The packaged figure in a tree whose frames a real renderer draws, over the packaged art and
// a user folder of its own.
class PackagedFigureGl : public GlTest {
protected:
    TempDir user;
    ThreadedTextureLoader loader{Paths::data_root(), 1};
    AssetCache assets{Paths::data_root(), &loader};
    // Declared last so that it is destroyed first, while the loader and the cache still exist.
    SceneTree tree;

    void SetUp() override {
        GlTest::SetUp();
        Paths::set_user_root(user.path());
        FigureServices services;
        services.loader = &loader;
        services.assets = &assets;
        FigureServices::install(services);
        ClothingSlot::drop_caches();
        tree.set_draw_hook([this] {
            WindowCanvas c;
            c.width = 64;
            c.height = 64;
            renderer()->draw_tree(*tree.root(), c);
        });
    }
    void TearDown() override {
        FigureServices::install({});
        Paths::set_user_root({});
    }
};

}  // namespace pt::testing
