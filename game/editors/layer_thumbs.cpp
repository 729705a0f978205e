/*
 * Works out what a layer card's picture depends on, how closely to photograph it and where its
 * solid part lies, and keeps finished pictures. A fingerprint is built from the texts of the item,
 * its managed pieces and its group members; the cache hands a picture back only while the stored
 * fingerprint is equal. Anything that changes a picture must therefore enter the fingerprint, or
 * cards would go on showing the old one.
 */
#include "game/editors/layer_thumbs.hpp"

#include <algorithm>

#include "engine/resources/json_value.hpp"

namespace pt {

namespace {

// Values that are not strings enter as their JSON text, so a flip stored as true reads "true".
std::string text_of(const Json& item, std::string_view key, std::string_view missing) {
    const Json* value = find_member(item, key);
    if (!value) return std::string(missing);
    return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace

bool LayerThumbs::chest_sensitive(std::string_view type) {
    return type == "Torso" || type.find("Shirt") != std::string_view::npos ||
           type.find("Jacket") != std::string_view::npos;
}

// Empty fields keep their bar, so a colour in c1 cannot pass for one in c2. A "Torso" with prefix
// "a", c1 "f00" and the chest shown gives "a||f00||||||||false|false|chest".
std::string LayerThumbs::thumb_hash(const Json& item, bool chest_active) {
    std::string out = text_of(item, "prefix", "");
    for (const char* key : {"c_line", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}) {
        out += '|';
        out += text_of(item, key, "");
    }
    out += '|';
    out += text_of(item, "flip_h", "false");
    out += '|';
    out += text_of(item, "flip_v", "false");
    if (chest_sensitive(get_string(item, "base_type"))) out += chest_active ? "|chest" : "|flat";
    return out;
}

void LayerThumbs::sort_extras(std::vector<Extra>& extras) {
    std::stable_sort(extras.begin(), extras.end(), [](const Extra& a, const Extra& b) {
        return a.z != b.z ? a.z > b.z : a.uid < b.uid;
    });
}

std::string LayerThumbs::fingerprint(const Json& item, int self_z,
                                     const std::vector<const Json*>& managed,
                                     const std::vector<Extra>& extras, bool chest_active) {
    std::string out = thumb_hash(item, chest_active);
    for (const Json* piece : managed) {
        if (piece) out += "||" + thumb_hash(*piece, chest_active);
    }
    bool self_marked = false;
    for (const Extra& extra : extras) {
        // Relies on `extras` being sorted highest first. With the item at 5 and extras at 8, 5 and
        // 2, the mark falls between 5 and 2; with no lower extra there is no mark.
        if (!self_marked && extra.z < self_z) {
            out += "||<self>";
            self_marked = true;
        }
        out += "||";
        if (extra.item) out += thumb_hash(*extra.item, chest_active);
    }
    return out;
}

std::optional<float> LayerThumbs::second_shot_scale(int m) {
    if (m <= 0 || m >= SECOND_SHOT_BELOW) return std::nullopt;
    // A part of 200 pixels gives 0.4 * 400 / 200 = 0.8; one of 40 would give 4.0 and is capped at
    // 3.0.
    return std::min(THUMB_BASE_SCALE * SECOND_SHOT_AIM / static_cast<float>(m), THUMB_MAX_SCALE);
}

RectI LayerThumbs::solid_rect(const Image& img) {
    if (img.empty()) return {};
    const Image probe = img.resized(PROBE, PROBE, Image::Filter::Nearest);
    // 0.15 * 255 is cut to 38, so a cell counts from alpha 39 up.
    const auto threshold = static_cast<std::uint8_t>(PROBE_ALPHA * 255.0f);
    int x0 = PROBE, y0 = PROBE, x1 = -1, y1 = -1;
    for (int y = 0; y < PROBE; ++y) {
        for (int x = 0; x < PROBE; ++x) {
            if (probe.pixel(x, y)[3] <= threshold) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return img.used_rect();
    // The width's factor serves both axes, so the shot is expected to be square. At 512 pixels a
    // cell is 8 wide: cells 10 to 20 become x 80, width 88.
    const float k = static_cast<float>(img.width()) / PROBE;
    auto scaled = [k](int v) { return static_cast<int>(static_cast<float>(v) * k); };
    return {scaled(x0), scaled(y0), scaled(x1 - x0 + 1), scaled(y1 - y0 + 1)};
}

LayerThumbCache& LayerThumbCache::run_wide() {
    static LayerThumbCache cache;
    return cache;
}

// An outdated fingerprint counts as a miss. The pointer holds until that entry is replaced or the
// cache is cleared.
const LayerThumbCache::Entry* LayerThumbCache::find(const std::string& key,
                                                    const std::string& hash) const {
    auto at = _entries.find(key);
    return at != _entries.end() && at->second.hash == hash ? &at->second : nullptr;
}

void LayerThumbCache::store(const std::string& key, std::string hash, TextureRef tex) {
    _entries[key] = Entry{std::move(hash), std::move(tex)};
}

}  // namespace pt
