#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.hpp"
#include "game/assets/art_bank.hpp"

namespace pt {

// Textures by art path with a recency list; holds at most `capacity` textures and drops the
// least recently used first.
class TextureLru {
public:
    explicit TextureLru(std::size_t capacity) : _capacity(capacity) {}

    // The cached texture, made the most recent; nullptr when the path is not cached.
    TextureRef get(std::string_view path);
    // Stores (or replaces) the path's texture as the most recent and trims to capacity.
    void put(std::string_view path, TextureRef texture);

    bool contains(std::string_view path) const;
    std::size_t size() const { return _map.size(); }
    std::size_t capacity() const { return _capacity; }
    // Least recent first.
    std::vector<std::string> recency() const;
    void clear();

private:
    struct Slot {
        TextureRef texture;
        std::list<std::string>::iterator place;
    };

    std::size_t _capacity;
    std::list<std::string> _order;  // least recent first
    StringMap<Slot> _map;
};

}  // namespace pt
