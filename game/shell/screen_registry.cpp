/*
 * Keeps a table of screen builders by path and turns an entry into a LoadedScreen, which can then
 * build fresh node trees. A threaded load goes request(), then status() or progress() polled until
 * Loaded, then fetch(), with the open request held in _pending; load_now() does it in one blocking
 * call and leaves _pending alone. The trees built here carry SCREEN_KEY on their root, which is
 * how is_screen() and current_screen() find them later.
 */
#include "game/shell/screen_registry.hpp"

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

#include <algorithm>
#include <utility>

namespace pt {

TextureRef ScreenContext::picture(const std::string& path) const {
    if (_pictures) {
        auto it = _pictures->find(path);
        if (it != _pictures->end()) return it->second;
    }
    return _loader ? _loader->load_now(path) : nullptr;
}

LoadedScreen::LoadedScreen(std::string path, ScreenBuilder builder,
                           std::map<std::string, TextureRef> pictures, GameServices* services,
                           TextureLoader* loader)
    : _path(std::move(path)),
      _builder(std::move(builder)),
      _pictures(std::move(pictures)),
      _services(services),
      _loader(loader) {}

// The context lives only for this call, so a builder must not keep a reference to it in the nodes
// it makes.
std::unique_ptr<Node> LoadedScreen::instantiate() const {
    if (!_builder) return nullptr;
    ScreenContext context(_services, &_pictures, _loader);
    std::unique_ptr<Node> root = _builder(context);
    if (root) root->set_key(ScreenRegistry::SCREEN_KEY, _path);
    return root;
}

ScreenRegistry::ScreenRegistry(TextureLoader& loader, GameServices* services)
    : _loader(loader), _services(services) {}

void ScreenRegistry::add(const std::string& path, ScreenBuilder builder,
                         std::vector<std::string> pictures) {
    _entries[path] = {std::move(builder), std::move(pictures)};
}

bool ScreenRegistry::has(const std::string& path) const {
    return _entries.count(path) > 0;
}

bool ScreenRegistry::request(const std::string& path) {
    auto it = _entries.find(path);
    if (it == _entries.end()) return false;
    // A path already pending is not queued twice; the caller simply joins the open request.
    if (_pending.count(path)) return true;
    Pending pending;
    pending.listed = it->second.pictures.size();
    for (const std::string& picture : it->second.pictures) {
        // A picture the loader refuses counts as decoded: the screen does without it.
        if (_loader.request(picture)) pending.waiting.push_back(picture);
    }
    _pending[path] = std::move(pending);
    return true;
}

// Drops the pictures that are no longer in progress. A failed one goes too, so a bad picture
// cannot hold a screen at InProgress for ever. _pending is mutable because the const status() and
// progress() both run this first.
void ScreenRegistry::_poll(const std::string& path) const {
    auto it = _pending.find(path);
    if (it == _pending.end()) return;
    std::erase_if(it->second.waiting, [this](const std::string& picture) {
        return _loader.status(picture) != LoadStatus::InProgress;
    });
}

LoadStatus ScreenRegistry::status(const std::string& path) const {
    _poll(path);
    auto it = _pending.find(path);
    if (it == _pending.end()) return LoadStatus::Invalid;
    return it->second.waiting.empty() ? LoadStatus::Loaded : LoadStatus::InProgress;
}

float ScreenRegistry::progress(const std::string& path) const {
    _poll(path);
    auto it = _pending.find(path);
    if (it == _pending.end()) return 0.0f;
    if (it->second.listed == 0) return 1.0f;
    // With 4 pictures listed and 1 still waiting this gives 3 / 4 = 0.75.
    const std::size_t done = it->second.listed - it->second.waiting.size();
    return float(done) / float(it->second.listed);
}

std::shared_ptr<LoadedScreen> ScreenRegistry::fetch(const std::string& path) {
    if (status(path) != LoadStatus::Loaded) return nullptr;
    // The request ends here, so a second fetch() needs a new request() first.
    _pending.erase(path);
    const Entry& entry = _entries.at(path);
    std::map<std::string, TextureRef> pictures;
    for (const std::string& picture : entry.pictures) {
        // A picture that gives no texture is left out of the map, so ScreenContext::picture() will
        // ask the loader for it again.
        if (TextureRef texture = _loader.fetch(picture)) pictures[picture] = std::move(texture);
    }
    return std::make_shared<LoadedScreen>(path, entry.builder, std::move(pictures), _services,
                                          &_loader);
}

std::shared_ptr<LoadedScreen> ScreenRegistry::load_now(const std::string& path,
                                                       ScreenError* error) {
    auto it = _entries.find(path);
    if (it == _entries.end()) {
        if (error) *error = ScreenError::UnknownPath;
        return nullptr;
    }
    std::map<std::string, TextureRef> pictures;
    for (const std::string& picture : it->second.pictures) {
        if (TextureRef texture = _loader.load_now(picture)) pictures[picture] = std::move(texture);
    }
    if (error) *error = ScreenError::None;
    return std::make_shared<LoadedScreen>(path, it->second.builder, std::move(pictures), _services,
                                          &_loader);
}

bool ScreenRegistry::is_screen(const Node* node) {
    return node && node->key_as<std::string>(SCREEN_KEY) != nullptr;
}

Node* ScreenRegistry::current_screen(const SceneTree& tree) {
    const auto& children = tree.root()->children();
    // Searched from the back, so while an old and a new screen both hang under the root the later
    // child wins, and one already queued for deletion is passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* child = it->get();
        if (!child->is_queued_for_deletion() && is_screen(child)) return child;
    }
    return nullptr;
}

}  // namespace pt
