/*
 * Hands out one material per pattern id and colour from a process-wide cache, building it on the
 * first request. The map finds entries and the deque remembers the order they came in, so both
 * must change together. A failed request returns before either is touched and is tried afresh the
 * next time.
 */
#include "game/figure/pattern_materials.hpp"

#include <deque>
#include <map>
#include <string>

#include "engine/render/shader_library.hpp"
#include "engine/resources/colour.hpp"
#include "engine/resources/path_guard.hpp"
#include "game/figure/clothing_slot.hpp"
#include "game/figure/layer_files.hpp"

namespace pt {

namespace {

struct Cache {
    std::map<std::string, MaterialRef, std::less<>> entries;
    std::deque<std::string> order;  // insertion order, oldest first
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

MaterialRef PatternMaterials::get(std::string_view pid, std::string_view col) {
    std::string key(pid);
    key += '|';
    key += col;
    Cache& c = cache();
    if (auto it = c.entries.find(key); it != c.entries.end()) return it->second;

    // The id names one picture of the patterns folder, nothing outside it.
    if (pid.empty() || pid.find('/') != std::string_view::npos) return nullptr;
    const std::string picture = "sprites/patterns/" + std::string(pid) + ".png";
    if (!PathGuard::is_safe_relative(picture) || !data_picture_exists(picture)) return nullptr;
    TextureRef texture = load_data_picture(picture);
    if (!texture) return nullptr;
    MaterialRef material = ShaderLibrary::material(ClothingSlot::PATTERN_SHADER);
    if (!material) return nullptr;

    // A colour that cannot be parsed gets the default one, yet the material is cached under the
    // text that was asked for.
    const Color colour =
        parse_colour(col).value_or(*parse_colour(ClothingSlot::PATTERN_DEFAULT_COLOUR));
    material->set_param("pattern_tex", ParamValue(texture));
    material->set_param("pattern_colour", colour.r, colour.g, colour.b, colour.a);

    // With 64 entries held, a new key first drops the oldest. A hit does not move its key back in
    // the line, so age counts from creation, not from last use.
    while (c.entries.size() >= MAX && !c.order.empty()) {
        c.entries.erase(c.order.front());
        c.order.pop_front();
    }
    c.entries.emplace(key, material);
    c.order.push_back(std::move(key));
    return material;
}

std::size_t PatternMaterials::size() {
    return cache().entries.size();
}

void PatternMaterials::clear() {
    cache().entries.clear();
    cache().order.clear();
}

}  // namespace pt
