/*
 * Holds a piece while it is being put together, along with the fixed facts about each layer. A
 * picked file passes from pick_file through read_import_picture to set_picture, and layer_image
 * hands the stored picture out or reads it again. Whether a layer counts as picked is decided by
 * layer_paths, and picked_order must name the same layers, so both change together in set_picture
 * and clear_layer. The free functions look layers up by name and give an empty result, not an
 * error, for an unknown one.
 */
#include "game/collections/import_workbench.hpp"

#include "engine/resources/json_value.hpp"
#include "game/character/game_manager.hpp"
#include "game/collections/import_pictures.hpp"
#include "game/customiser/customiser_tables.hpp"

#include <algorithm>
#include <cmath>

namespace pt {
namespace {

struct LayerInfo {
    std::string_view layer, grey, key, box;
};

// No two layers share a grey. From c2 to c8 they fall in steps of 20, from 220 to 100, and the
// line art's 128 lies between c6 and c7.
constexpr std::array<LayerInfo, 9> LAYER_INFO = {{
    {"lineart", "808080", "c_line", "imline.png"},
    {"c1", "f2f2f2", "c1", "imco1.png"},
    {"c2", "dcdcdc", "c2", "imcol2.png"},
    {"c3", "c8c8c8", "c3", "imcol3.png"},
    {"c4", "b4b4b4", "c4", "imcol4.png"},
    {"c5", "a0a0a0", "c5", "imcol5.png"},
    {"c6", "8c8c8c", "c6", "imcol6.png"},
    {"c7", "787878", "c7", "imcol7.png"},
    {"c8", "646464", "c8", "imcol8.png"},
}};

// An unknown or empty name gives null, which the callers turn into empty text.
const LayerInfo* info(std::string_view layer) {
    for (const LayerInfo& entry : LAYER_INFO)
        if (entry.layer == layer) return &entry;
    return nullptr;
}

struct MainSubs {
    std::string_view main;
    std::vector<std::string_view> subs;
};

// Built on the first call and then kept. The sub names are keys for CustomiserTables::options_for,
// and their order is the order in which the types are offered.
const std::vector<MainSubs>& main_subs() {
    static const std::vector<MainSubs> table = {
        {"Body", {"Limbs", "Body_Accessory"}},
        {"Head", {"Hair", "Face", "Ear", "Head_Accessory"}},
        {"Upper", {"Upper", "Arms", "Top_Accessory"}},
        {"Lower", {"Pants", "Foot", "Bottom_Accessory"}},
        {"Special", {"Props", "Effects", "Pets"}},
    };
    return table;
}

}  // namespace

bool is_import_layer(std::string_view layer) {
    return info(layer) != nullptr;
}

std::string_view import_layer_grey(std::string_view layer) {
    const LayerInfo* i = info(layer);
    return i ? i->grey : std::string_view{};
}

std::string_view import_layer_key(std::string_view layer) {
    const LayerInfo* i = info(layer);
    return i ? i->key : std::string_view{};
}

// "c3" gives "_c3.png" and "lineart" gives "_line.png"; an unknown layer gives "", so a file name
// built with it has no ending.
std::string import_layer_suffix(std::string_view layer) {
    if (layer == "lineart") return "_line.png";
    return is_import_layer(layer) ? "_" + std::string(layer) + ".png" : std::string{};
}

std::string import_box_texture(std::string_view layer) {
    const LayerInfo* i = info(layer);
    return i ? "Textures/mainui/uimenus/import/" + std::string(i->box) : std::string{};
}

// White also answers for c3 to c8 and for unknown names.
std::string import_default_html(std::string_view layer) {
    if (layer == "lineart") return "107ba0ff";
    if (layer == "c1") return "33bdc9ff";
    if (layer == "c2") return "ebbddfff";
    return "ffffffff";
}

// "c3" becomes "COLOUR: 3". The min covers an empty name, for which substr(1) would throw.
std::string import_clip_label(std::string_view layer) {
    if (layer == "lineart") return "LINEART";
    return "COLOUR: " + std::string(layer.substr(std::min<std::size_t>(1, layer.size())));
}

// Sub-tabs without a list are skipped, and a type listed under two sub-tabs appears twice.
std::vector<std::string> import_types_for_main(std::string_view main) {
    std::vector<std::string> types;
    for (const MainSubs& entry : main_subs()) {
        if (entry.main != main) continue;
        for (std::string_view sub : entry.subs)
            if (const auto* list = CustomiserTables::options_for(sub))
                for (std::string_view type : *list) types.emplace_back(type);
    }
    return types;
}

std::optional<Image> read_import_picture(const GameManager& game, std::string_view path) {
    // The reader may decode a large JPEG at a reduced scale no smaller than the limit.
    std::optional<Image> picture = game.load_picked_image(path, IMPORT_MAX_EDGE);
    // An unreadable file and a picture without pixels are treated alike.
    if (!picture || picture->empty()) return std::nullopt;
    // Colours are thrown away, so only the alpha is resized.
    return limit_silhouette(*picture);
}

bool ImportWorkbench::is_picked(std::string_view layer) const {
    return layer_paths.contains(std::string(layer));
}

// Picking c4, lineart, c1 gives lineart, c1, c4 here, while picked_order keeps the order of
// picking.
std::vector<std::string> ImportWorkbench::picked_layers() const {
    std::vector<std::string> layers;
    for (std::string_view layer : IMPORT_LAYERS)
        if (is_picked(layer)) layers.emplace_back(layer);
    return layers;
}

bool ImportWorkbench::pick_file(const GameManager& game, std::string_view path) {
    if (active_layer.empty()) return false;
    // Read in full before the bench is touched, so a bad file leaves the layer's earlier picture
    // in place.
    std::optional<Image> picture = read_import_picture(game, path);
    if (!picture) return false;
    set_picture(active_layer, std::string(path), std::move(*picture));
    return true;
}

void ImportWorkbench::set_picture(std::string_view layer, std::string path, Image image) {
    const std::string key(layer);
    // This test must come before layer_paths is written, because is_picked looks there: afterwards
    // the layer would count as picked, never enter picked_order, and any_picked would stay false.
    // Picking again keeps the layer's first place.
    if (!is_picked(key)) picked_order.push_back(key);
    layer_paths[key] = std::move(path);
    layer_images[key] = std::move(image);
}

// The pointer leads into layer_images. Adding other layers does not move it, but clearing this
// layer or emptying the bench ends its life.
const Image* ImportWorkbench::layer_image(std::string_view layer, const GameManager* game) {
    const std::string key(layer);
    const auto path = layer_paths.find(key);
    if (path == layer_paths.end()) return nullptr;
    if (const auto it = layer_images.find(key); it != layer_images.end()) return &it->second;
    if (game == nullptr) return nullptr;
    std::optional<Image> picture = read_import_picture(*game, path->second);
    if (!picture) return nullptr;
    // A picture read again is stored, so the next call finds it; a failed read stores nothing and
    // is tried again.
    return &(layer_images[key] = std::move(*picture));
}

void ImportWorkbench::clear_layer(std::string_view layer) {
    // A copy is needed, since the caller may pass active_layer or adjust_layer itself, and those
    // are cleared below while the name is still in use.
    const std::string key(layer);
    layer_paths.erase(key);
    layer_images.erase(key);
    std::erase(picked_order, key);
    layer_offsets.erase(key);
    if (adjust_layer == key) adjust_layer.clear();
    if (active_layer == key) active_layer.clear();
    // First the clip going out from the layer, then those pointing at it. With c1 to c2, c3 to c2
    // and c2 to c4, clearing c2 removes all three. Erasing returns the next position, so the
    // iterator steps on only when nothing was erased.
    layer_clips.erase(key);
    for (auto it = layer_clips.begin(); it != layer_clips.end();) {
        if (it->is_string() && it->get<std::string>() == key) {
            it = layer_clips.erase(it);
        } else {
            ++it;
        }
    }
}

bool ImportWorkbench::apply_clip(std::string_view source, std::string_view target) {
    if (source.empty() || target.empty() || source == target) return false;
    layer_clips[std::string(source)] = std::string(target);
    // With c1 clipped to c2, clipping c2 to c1 leaves only the new pair, so two layers never clip
    // each other.
    if (get_string(layer_clips, target) == source) layer_clips.erase(std::string(target));
    return true;
}

Json ImportWorkbench::offset_of(std::string_view layer) const {
    Json offset = {{"x", 0.0}, {"y", 0.0}, {"sx", 1.0}, {"sy", 1.0}, {"rot", 0.0}, {"skew", 0.0}};
    const Json* stored = find_member(layer_offsets, layer);
    if (stored == nullptr || !stored->is_object()) return offset;
    // Only the six default keys are read, and a missing or non-finite number keeps its default:
    // {"x": 12} gives x 12 with both scales at 1.
    for (auto& [key, value] : offset.items()) {
        const double v = get_real(*stored, key, value.get<double>());
        if (std::isfinite(v)) value = v;
    }
    return offset;
}

void ImportWorkbench::set_offset(std::string_view layer, Json offset) {
    layer_offsets[std::string(layer)] = std::move(offset);
}

std::array<std::string, IMPORT_SLOT_COUNT> ImportWorkbench::slot_layers() const {
    std::array<std::string, IMPORT_SLOT_COUNT> slots;
    for (int i = 0; i < IMPORT_SLOT_COUNT; ++i) {
        // Page 2 covers indices 8 to 11, of which only 8 (c8) exists, so its other three slots
        // stay "".
        const std::size_t index = static_cast<std::size_t>(layer_page * IMPORT_SLOT_COUNT + i);
        if (index < IMPORT_LAYERS.size()) slots[static_cast<std::size_t>(i)] = IMPORT_LAYERS[index];
    }
    return slots;
}

// A step past an end is refused, not shortened: from page 1, a step of 2 leaves the page at 1.
bool ImportWorkbench::step_page(int delta) {
    const int page = layer_page + delta;
    if (page < 0 || page >= IMPORT_LAYER_PAGES) return false;
    layer_page = page;
    return true;
}

void ImportWorkbench::empty() {
    // Taken out before the reset, which would otherwise put back "Upper": a bench set to "Head"
    // stays on "Head".
    std::string kept = std::move(maincat);
    *this = ImportWorkbench{};
    maincat = std::move(kept);
}

}  // namespace pt
