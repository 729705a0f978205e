#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

namespace pt {

// The plain side of the layer cards' pictures: what a picture depends on, how a shot is
// scaled and where its solid part lies, and the run-wide cache of finished pictures.
class LayerThumbs {
public:
    static constexpr int THUMB_VP = 512;
    static constexpr float THUMB_BASE_SCALE = 0.4f;
    static constexpr float THUMB_MAX_SCALE = 3.0f;
    // A solid part smaller than this (larger side, pixels) gets a second, closer shot.
    static constexpr int SECOND_SHOT_BELOW = 340;
    static constexpr int SECOND_SHOT_AIM = 400;
    static constexpr int PROBE = 64;
    static constexpr float PROBE_ALPHA = 0.15f;
    // A picture at most this many pixels wide or high counts as empty.
    static constexpr int MIN_SIDE = 3;

    // Whether an item of this type draws differently while the chest is shown.
    static bool chest_sensitive(std::string_view type);
    // Art, colours and flips, joined with "|"; for chest-sensitive types also the record's
    // chest flag, so the chest toggle renders those cards again and no others.
    static std::string thumb_hash(const Json& item, bool chest_active);

    struct Extra {
        std::string uid;
        int z = 0;
        const Json* item = nullptr;  // may be null (no such item)
    };
    // Group mode: the other members, highest number first, equal numbers by id.
    static void sort_extras(std::vector<Extra>& extras);
    // A card's fingerprint: the item's own, the managed pieces', then the extras', with the
    // item's own place among them marked.
    static std::string fingerprint(const Json& item, int self_z,
                                   const std::vector<const Json*>& managed,
                                   const std::vector<Extra>& extras, bool chest_active);

    // The scale of a second shot for a solid part of `m` pixels at the base scale; none when
    // the first shot is close enough.
    static std::optional<float> second_shot_scale(int m);
    // The solid part of a shot: a 64 x 64 nearest-pixel probe, the cells with alpha above
    // 0.15 scaled back up; without such a cell the picture's used part.
    static RectI solid_rect(const Image& img);
};

// The finished pictures of every layer menu, for the whole run: one entry per card key (the
// unique id, "grp:" and the id in group mode), replaced when the fingerprint differs.
class LayerThumbCache {
public:
    struct Entry {
        std::string hash;
        TextureRef tex;
    };
    // The one cache every layer menu shares.
    static LayerThumbCache& run_wide();

    const Entry* find(const std::string& key, const std::string& hash) const;
    void store(const std::string& key, std::string hash, TextureRef tex);
    std::size_t size() const { return _entries.size(); }
    void clear() { _entries.clear(); }

private:
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace pt
