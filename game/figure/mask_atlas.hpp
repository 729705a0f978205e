#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace pt {

class Sprite;

// Packed mask images lie this many transparent pixels apart, so filtering never bleeds one
// mask into the next.
inline constexpr int GUTTER = 2;
// Shelf rows end here; a wider image takes a row of its own.
inline constexpr int ROW_MAX = 2048;

// Where each image of a list lands on a shelf-packed atlas (in list order) and the atlas size.
struct ShelfPacking {
    int width = 0;
    int height = 0;
    std::vector<RectI> places;
};

// Tallest first (stable among equal heights), left to right, a new row when the next image
// would pass ROW_MAX; nothing is scaled or split.
ShelfPacking pack_shelves(const std::vector<std::pair<int, int>>& sizes);

// An atlas texture and, per packed mask in list order, its (u, v, w, h) in atlas fractions.
struct MaskAtlasRecord {
    TextureRef tex;
    std::vector<ParamVec4> rects;
    bool empty() const { return !tex; }
};

// Several mask images in one texture, and the caches behind it: decoded images per texture
// and atlases per ordered list of textures. Both caches are emptied whole when a new entry
// would pass their bound, so a figure never holds more than 49 images and 9 atlases.
class MaskAtlas {
public:
    static constexpr std::size_t IMAGES_BEFORE_PURGE = 48;
    static constexpr std::size_t ATLASES_BEFORE_PURGE = 8;

    // "812:977:" for textures 812 then 977.
    static std::string key_of(const std::vector<const Sprite*>& sprites);
    // Empty when a sprite has no texture, the atlas would be empty or larger than the GPU
    // takes, or an image cannot be read; nothing is cached then.
    MaskAtlasRecord pack_for(const std::vector<const Sprite*>& sprites);
    // The texture's pixels as 8-bit RGBA; none for a texture that keeps no CPU copy.
    std::shared_ptr<const Image> image_of(const Texture& texture);

    std::size_t image_cache_size() const { return _images.size(); }
    std::size_t pack_cache_size() const { return _atlases.size(); }
    // Atlases made so far (cache hits do not count).
    std::uint64_t atlases_built() const { return _built; }

private:
    std::unordered_map<std::uint64_t, std::shared_ptr<const Image>> _images;
    std::unordered_map<std::string, MaskAtlasRecord> _atlases;
    std::uint64_t _built = 0;
};

}  // namespace pt
