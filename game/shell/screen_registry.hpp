#pragma once

// Screens by scene path. Every screen of the game is built in code by one builder function,
// registered once under its path from a `register_<subsystem>_screens` function that main.cpp
// calls:
//
//     std::unique_ptr<Node> build_credits(ScreenContext& ctx) {
//         auto root = std::make_unique<CreditsScreen>(ctx.services());
//         auto* logo = root->make<Picture>("Logo", ctx.picture("Graphics/logo.png"));
//         ...
//         return root;
//     }
//     registry.add("scene/credits", build_credits, {"Graphics/logo.png"});
//
// The listed pictures are what a threaded load decodes ahead (its progress counts them); the
// builder takes them with ctx.picture(path), which also loads an unlisted one on the spot and
// gives none for a picture that cannot be loaded. A builder makes nodes only: no wiring, no
// file reads (the screen class does those in its on_ready).
//
// Loading, threaded: request(path) (false for an unknown path), then status(path) once a
// frame while InProgress, then fetch(path) -> a LoadedScreen that holds its pictures and makes
// fresh instances. Blocking: load_now(path). Screens are changed only through
// TransitionScreen::change_scene; the current screen is the root's child that a registry
// instance marked (current_screen()).

#include "engine/render/texture.hpp"
#include "engine/render/texture_loader.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pt {

class GameServices;
class Node;
class SceneTree;

// Stable numeric codes of a failed screen load (they appear in the log).
enum class ScreenError : int {
    None = 0,
    UnknownPath = 1,  // no builder registered under the path
    BuildFailed = 2,  // the builder made no node
};

class ScreenContext {
public:
    ScreenContext(GameServices* services, const std::map<std::string, TextureRef>* pictures,
                  TextureLoader* loader)
        : _services(services), _pictures(pictures), _loader(loader) {}

    // The game's services; a registry made without them (some tests) must not build screens
    // that need them.
    GameServices& services() const { return *_services; }
    bool has_services() const { return _services != nullptr; }
    // A picture of the data folder: the one decoded ahead, else loaded now; none when missing.
    TextureRef picture(const std::string& path) const;

private:
    GameServices* _services;
    const std::map<std::string, TextureRef>* _pictures;
    TextureLoader* _loader;
};

using ScreenBuilder = std::function<std::unique_ptr<Node>(ScreenContext&)>;

// A screen ready to be entered: its builder and the pictures decoded for it.
class LoadedScreen {
public:
    LoadedScreen(std::string path, ScreenBuilder builder,
                 std::map<std::string, TextureRef> pictures, GameServices* services,
                 TextureLoader* loader);

    const std::string& path() const { return _path; }
    const std::map<std::string, TextureRef>& pictures() const { return _pictures; }
    // A new tree of the screen, marked as a registry screen; none when the builder made none.
    std::unique_ptr<Node> instantiate() const;

private:
    std::string _path;
    ScreenBuilder _builder;
    std::map<std::string, TextureRef> _pictures;
    GameServices* _services;
    TextureLoader* _loader;
};

class ScreenRegistry {
public:
    // The key a registry instance puts on its screen's root, holding the scene path.
    static constexpr const char* SCREEN_KEY = "_screen_path";

    ScreenRegistry(TextureLoader& loader, GameServices* services = nullptr);

    // Registers (or replaces) the builder of a path and the pictures it uses.
    void add(const std::string& path, ScreenBuilder builder,
             std::vector<std::string> pictures = {});
    bool has(const std::string& path) const;

    bool request(const std::string& path);
    LoadStatus status(const std::string& path) const;
    // Listed pictures decoded (or failed) over listed pictures; 1 with none listed; 0 when the
    // path is not requested.
    float progress(const std::string& path) const;
    // The loaded screen once the status is Loaded (which ends the request); none otherwise.
    std::shared_ptr<LoadedScreen> fetch(const std::string& path);
    // Loads on the calling thread; none with the error set for an unknown path.
    std::shared_ptr<LoadedScreen> load_now(const std::string& path, ScreenError* error = nullptr);

    // Whether a node is the root of a screen a registry built.
    static bool is_screen(const Node* node);
    // The screen the tree shows: the last child of its root that is a registry screen.
    static Node* current_screen(const SceneTree& tree);

private:
    struct Entry {
        ScreenBuilder builder;
        std::vector<std::string> pictures;
    };
    struct Pending {
        std::vector<std::string> waiting;  // pictures still decoding
        std::size_t listed = 0;
    };
    void _poll(const std::string& path) const;

    TextureLoader& _loader;
    GameServices* _services;
    std::map<std::string, Entry> _entries;
    mutable std::map<std::string, Pending> _pending;
};

}  // namespace pt
