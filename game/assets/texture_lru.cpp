/*
 * Pairs a map from path to texture with a list of paths in order of use. Each slot holds its
 * path's list iterator, so get and put move an entry to the back without searching the list.
 */
#include "game/assets/texture_lru.hpp"

namespace pt {

TextureRef TextureLru::get(std::string_view path) {
    const auto it = _map.find(path);
    if (it == _map.end()) return nullptr;
    _order.splice(_order.end(), _order, it->second.place);
    return it->second.texture;
}

void TextureLru::put(std::string_view path, TextureRef texture) {
    std::string key(path);
    const auto it = _map.find(key);
    if (it != _map.end()) {
        it->second.texture = std::move(texture);
        _order.splice(_order.end(), _order, it->second.place);
        return;
    }
    _order.push_back(key);
    _map.emplace(std::move(key), Slot{std::move(texture), std::prev(_order.end())});
    // The map entry goes first, because the list's front supplies its key. With capacity 0 even
    // the new texture is dropped.
    while (_map.size() > _capacity) {
        _map.erase(_order.front());
        _order.pop_front();
    }
}

bool TextureLru::contains(std::string_view path) const {
    return _map.find(path) != _map.end();
}

std::vector<std::string> TextureLru::recency() const {
    return {_order.begin(), _order.end()};
}

void TextureLru::clear() {
    _map.clear();
    _order.clear();
}

}  // namespace pt
