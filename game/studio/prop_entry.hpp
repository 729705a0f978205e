#pragma once

#include "engine/core/color.hpp"
#include "engine/core/vector2.hpp"
#include "engine/render/image.hpp"
#include "engine/resources/json.hpp"

#include <functional>
#include <string>
#include <vector>

namespace pt {

// What a prop needs to know of the packaged art index: whether it can be read, which layer
// pictures it lists, the visible part of each on its canvas, and the crop a stored file holds.
class PropArtIndex {
public:
    virtual ~PropArtIndex() = default;
    virtual bool readable() = 0;
    virtual bool has(const std::string& path) const = 0;
    virtual RectI used(const std::string& path) const = 0;
    virtual Vector2 canvas(const std::string& path) const = 0;
    virtual RectI file_rect(const std::string& path) const = 0;
};

// Reading stage props back from entries and memory, and the arithmetic of their pictures.
// Entries and memory come from the player's files: every value is checked before it reaches a
// node, and a zero scale (which would break the tap test's inverse) never does.
class PropEntry {
public:
    static constexpr Vector2 SPAWN{960, 640};
    static constexpr double SCALE_MIN = 0.2;
    static constexpr double SCALE_MAX = 3.0;

    struct Placement {
        Vector2 position = SPAWN;
        Vector2 scale{1, 1};
        double rotation = 0;  // degrees
        bool locked = false;
    };

    // The placement an entry or a memory record gives over `current` (the prop as it was just
    // rebuilt): non-finite or missing "x", "y" keep the current place, "rot" reads 0; a zero,
    // missing or non-finite "sx"/"sy" keeps the current scale; sizes are held in
    // SCALE_MIN .. SCALE_MAX with their sign kept.
    static Placement read(const Json& entry, const Placement& current);
    // The entry's position alone: "x", "y" or the spawn point.
    static Vector2 position_of(const Json& entry);
    static Json memory_of(const Placement& p);

    // A layered entry's layer paths (strings only, in order) and tints (white where one is
    // missing or not a colour).
    static std::vector<std::string> layers_of(const Json& entry);
    static std::vector<Color> tints_of(const Json& entry);

    // The name a prop id gives: its file name without extension, or "Prop".
    static std::string name_of(const std::string& id);

    // The shift that centres the visible art of these layers on the prop's origin: canvas / 2
    // minus the centre of their joined used rectangles; (0, 0) without a readable index, when
    // a path is not listed, or with nothing visible.
    static Vector2 content_offset(const std::vector<std::string>& paths, PropArtIndex& art);
    // The join of the listed layers' used rectangles; empty without the index.
    static RectI union_rect(const std::vector<std::string>& paths, PropArtIndex& art);
    // Picture size / 2 minus the centre of its used rectangle; (0, 0) when nothing shows.
    static Vector2 picture_offset(const Image& picture);

    // A colour picked for a layer, with the layer's own alpha kept.
    static Color recoloured(const Color& picked, const Color& layer);
};

// The layer strip of the prop colour menu: pages of swatches over a prop's layers.
class PropStrip {
public:
    struct Page {
        int page = 0;
        int pages = 1;
        int per_page = 1;
        // The layer each swatch shows, -1 for a hidden swatch.
        std::vector<int> layers;
    };
    static Page page(int layer_count, int swatches, int page);
    // The page after `dir` steps, wrapping at both ends.
    static int turned(int page, int dir, int pages);
};

}  // namespace pt
