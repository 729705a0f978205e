/*
 * Turns stored prop entries into placements, layer lists and names, and works out how a prop's
 * visible pixels sit on their canvas. Numbers pass through SlotEntry::finite first, and sizes are
 * then clamped, so a damaged entry falls back to a usable value. The offset functions share one
 * formula, canvas centre minus centre of the visible rectangle. PropStrip is separate paging
 * arithmetic that touches neither JSON nor pictures.
 */
#include "game/studio/prop_entry.hpp"

#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "game/studio/slot_entry.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace pt {

namespace {

// A stored size: zero, missing or non-finite keeps `current`; otherwise held in bounds with
// its sign.
float clean_size(std::optional<double> value, float current) {
    // Zero is tested before the clamp, which would otherwise turn it into 0.2. Other values are
    // clamped by magnitude: 5 gives 3 and -0.05 gives -0.2.
    if (!value || *value == 0.0) return current;
    const double size = std::clamp(std::abs(*value), PropEntry::SCALE_MIN, PropEntry::SCALE_MAX);
    return float(*value < 0 ? -size : size);
}

// An empty rectangle is skipped, since its x and y would otherwise drag the corner of the join
// towards it. Joining {10, 10, 20, 20} with {40, 5, 10, 10} gives {10, 5, 40, 25}.
RectI joined(const RectI& a, const RectI& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

}  // namespace

PropEntry::Placement PropEntry::read(const Json& entry, const Placement& current) {
    Placement p = current;
    if (!entry.is_object()) return p;
    if (auto x = SlotEntry::finite(find_member(entry, "x"))) p.position.x = float(*x);
    if (auto y = SlotEntry::finite(find_member(entry, "y"))) p.position.y = float(*y);
    p.scale = {clean_size(SlotEntry::finite(find_member(entry, "sx")), current.scale.x),
               clean_size(SlotEntry::finite(find_member(entry, "sy")), current.scale.y)};
    // Unlike position and scale, rotation and lock do not fall back to `current`: an object
    // without them resets both. An entry that is no object has already returned `current` whole.
    p.rotation = SlotEntry::finite(find_member(entry, "rot")).value_or(0.0);
    p.locked = get_bool(entry, "locked", false);
    return p;
}

Vector2 PropEntry::position_of(const Json& entry) {
    Vector2 p = SPAWN;
    if (!entry.is_object()) return p;
    if (auto x = SlotEntry::finite(find_member(entry, "x"))) p.x = float(*x);
    if (auto y = SlotEntry::finite(find_member(entry, "y"))) p.y = float(*y);
    return p;
}

// Writes the same keys that read() takes, so a placement can make the round trip.
Json PropEntry::memory_of(const Placement& p) {
    return Json{{"x", double(p.position.x)}, {"y", double(p.position.y)}, {"sx", double(p.scale.x)},
                {"sy", double(p.scale.y)},   {"rot", p.rotation},         {"locked", p.locked}};
}

std::vector<std::string> PropEntry::layers_of(const Json& entry) {
    std::vector<std::string> layers;
    for (const Json& l : get_array(entry, "layers"))
        if (l.is_string()) layers.push_back(l.get<std::string>());
    return layers;
}

std::vector<Color> PropEntry::tints_of(const Json& entry) {
    std::vector<Color> tints;
    for (const Json& t : get_array(entry, "tints")) {
        std::optional<Color> c = t.is_string() ? parse_colour(t.get<std::string>()) : std::nullopt;
        // A bad tint becomes white instead of being skipped, so those after it keep their index.
        tints.push_back(c.value_or(Color::white()));
    }
    return tints;
}

// Drops what precedes the first colon, then folders and extension: "a:b/chair.png" gives "chair".
std::string PropEntry::name_of(const std::string& id) {
    std::string_view tail = id;
    if (auto colon = tail.find(':'); colon != std::string_view::npos) tail = tail.substr(colon + 1);
    std::string name = std::filesystem::path(std::string(tail)).stem().string();
    return name.empty() ? "Prop" : name;
}

RectI PropEntry::union_rect(const std::vector<std::string>& paths, PropArtIndex& art) {
    RectI all;
    if (!art.readable()) return all;
    for (const std::string& path : paths)
        if (art.has(path)) all = joined(all, art.used(path));
    return all;
}

Vector2 PropEntry::content_offset(const std::vector<std::string>& paths, PropArtIndex& art) {
    if (!art.readable()) return {};
    RectI all;
    Vector2 canvas;
    for (const std::string& path : paths) {
        // One unlisted path gives up the whole offset, whereas union_rect() just skips it.
        if (!art.has(path)) return {};
        const RectI used = art.used(path);
        if (used.empty()) continue;
        all = joined(all, used);
        // The last layer with visible art sets the canvas, so the layers are expected to share one
        // canvas size. With a 200 x 100 canvas and art at {20, 10, 60, 40}, the offset is (50,
        // 20).
        canvas = art.canvas(path);
    }
    if (all.empty() || canvas.x <= 0 || canvas.y <= 0) return {};
    return canvas * 0.5f -
           Vector2{float(all.x) + float(all.w) * 0.5f, float(all.y) + float(all.h) * 0.5f};
}

Vector2 PropEntry::picture_offset(const Image& picture) {
    const RectI used = picture.used_rect();
    if (used.empty()) return {};
    return Vector2{float(picture.width()), float(picture.height())} * 0.5f -
           Vector2{float(used.x) + float(used.w) * 0.5f, float(used.y) + float(used.h) * 0.5f};
}

Color PropEntry::recoloured(const Color& picked, const Color& layer) {
    return {picked.r, picked.g, picked.b, layer.a};
}

// Twelve layers on five swatches make 3 pages; asking for page 7 is clamped to page 2, whose
// layers are 10, 11, -1, -1, -1. With no swatches, per_page stays 1 to avoid dividing by zero and
// the list is empty.
PropStrip::Page PropStrip::page(int layer_count, int swatches, int page) {
    Page p;
    p.per_page = std::max(1, swatches);
    const int layers = std::max(0, layer_count);
    p.pages = std::max(1, (layers + p.per_page - 1) / p.per_page);
    p.page = std::clamp(page, 0, p.pages - 1);
    for (int i = 0; i < std::max(0, swatches); ++i) {
        const int layer = p.page * p.per_page + i;
        p.layers.push_back(layer < layers ? layer : -1);
    }
    return p;
}

int PropStrip::turned(int page, int dir, int pages) {
    if (pages <= 0) return 0;
    // The remainder of a negative number is negative in C++, hence the added `pages`: from page 0
    // of 3, one step back is (-1 + 3) % 3 = 2.
    return ((page + dir) % pages + pages) % pages;
}

}  // namespace pt
