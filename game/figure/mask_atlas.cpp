/*
 * Packs the textures of a list of sprites into one atlas and remembers the result. pack_for looks
 * up the ordered texture ids first; on a miss it lays out the sizes with pack_shelves, copies the
 * pixels that image_of supplies and stores the finished record.
 */
#include "game/figure/mask_atlas.hpp"

#include <algorithm>
#include <numeric>

#include "engine/render/sprite.hpp"

namespace pt {

// Sorts indexes, not sizes, so places stay in list order. For 1500x100, 600x80 and 400x120, the
// third goes to (0, 0) and the first to (402, 0); the second would end at 2504, so it starts a row
// at (0, 122). The atlas is 1902x202.
ShelfPacking pack_shelves(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].second > sizes[b].second;
    });
    ShelfPacking out;
    out.places.resize(sizes.size());
    int x = 0, y = 0, row = 0;
    for (const std::size_t i : order) {
        const auto [w, h] = sizes[i];
        // The x > 0 test lets an image wider than ROW_MAX start on an empty row without leaving a
        // blank one above it.
        if (x > 0 && x + w > ROW_MAX) {
            y += row + GUTTER;
            x = 0;
            row = 0;
        }
        out.places[i] = {x, y, w, h};
        x += w + GUTTER;
        row = std::max(row, h);
        out.width = std::max(out.width, x - GUTTER);
    }
    out.height = y + row;
    return out;
}

std::string MaskAtlas::key_of(const std::vector<const Sprite*>& sprites) {
    std::string key;
    for (const Sprite* s : sprites) {
        key += std::to_string(s && s->texture() ? s->texture()->id() : 0);
        // The separator keeps ids 1, 23 apart from 12, 3.
        key += ':';
    }
    return key;
}

MaskAtlasRecord MaskAtlas::pack_for(const std::vector<const Sprite*>& sprites) {
    const std::string key = key_of(sprites);
    if (auto hit = _atlases.find(key); hit != _atlases.end()) return hit->second;

    std::vector<std::pair<int, int>> sizes;
    sizes.reserve(sprites.size());
    for (const Sprite* s : sprites) {
        if (!s || !s->texture()) return {};
        sizes.emplace_back(s->texture()->width(), s->texture()->height());
    }
    const ShelfPacking packing = pack_shelves(sizes);
    if (packing.width < 1 || packing.height < 1) return {};
    // An atlas the GPU cannot take would silently draw nothing: mask off instead.
    const int limit = Texture::max_size();
    // A limit of zero or less skips this check.
    if (limit > 0 && (packing.width > limit || packing.height > limit)) return {};

    Image atlas = Image::blank(packing.width, packing.height);
    // The size loop above has already ruled out null sprites and missing textures.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const std::shared_ptr<const Image> img = image_of(*sprites[i]->texture());
        if (!img) return {};
        atlas.copy_rect(*img, img->rect(), packing.places[i].x, packing.places[i].y);
    }
    MaskAtlasRecord record;
    const float aw = float(packing.width), ah = float(packing.height);
    for (const RectI& r : packing.places)
        record.rects.push_back(
            {float(r.x) / aw, float(r.y) / ah, float(r.w) / aw, float(r.h) / ah});
    record.tex = Texture::create(std::move(atlas));
    if (_atlases.size() > ATLASES_BEFORE_PURGE) _atlases.clear();
    _atlases.emplace(key, record);
    ++_built;
    return record;
}

std::shared_ptr<const Image> MaskAtlas::image_of(const Texture& texture) {
    if (auto hit = _images.find(texture.id()); hit != _images.end()) return hit->second;
    // Images are held as 8-bit RGBA already; a GPU-only picture has no CPU copy to read.
    if (texture.image().empty()) return nullptr;
    auto img = std::make_shared<const Image>(texture.image());
    // Shared ownership keeps a picture handed out earlier alive after the cache is cleared.
    if (_images.size() > IMAGES_BEFORE_PURGE) _images.clear();
    _images.emplace(texture.id(), img);
    return img;
}

}  // namespace pt
