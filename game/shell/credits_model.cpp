/*
 * Turns the two credits files into plain text and does the arithmetic for showing it. The load
 * reads the JSON first and the typeface notice second, and a part that can't be read stops
 * nothing. The layout and scroll functions keep no state: the caller passes the current sizes and
 * position and stores what comes back.
 */
#include "game/shell/credits_model.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/resources/files.hpp"
#include "engine/resources/json.hpp"
#include "engine/ui/utf8.hpp"

namespace pt {

namespace {

// Entries that are not strings are dropped silently; a missing key or a non-array is logged.
std::vector<std::string> strings_of(const Json& doc, const char* key) {
    std::vector<std::string> out;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        Log::warningf("Credits: list \"%s\" missing", key);
        return out;
    }
    for (const Json& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

std::string string_of(const Json& doc, const char* key) {
    auto it = doc.find(key);
    return (it != doc.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Lines of the notice joined into one paragraph, so it wraps to the column.
std::string one_paragraph(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        // Blank lines add nothing, not even a space, so separate paragraphs of the notice also
        // merge into one.
        if (!line.empty()) {
            if (!out.empty()) out += ' ';
            out += line;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

CreditsContent CreditsContent::load(const std::filesystem::path& data_root) {
    CreditsContent c;
    const std::optional<std::string> text = Files::read(data_root / PATH, 1 << 20);
    const std::optional<Json> doc = text ? parse_json(*text) : std::nullopt;
    if (!doc || !doc->is_object()) {
        Log::warningf("Credits: %s missing or unreadable", std::string(PATH).c_str());
    } else {
        c.directors = strings_of(*doc, "directors");
        c.musician = string_of(*doc, "musician");
        c.team = strings_of(*doc, "team");
        c.supporters = strings_of(*doc, "supporters");
        c.engine_line = string_of(*doc, "engine_line");
        c.engine_licence = string_of(*doc, "engine_licence");
        c.typeface_licence = string_of(*doc, "typeface_licence");
    }
    // Runs even when the JSON failed, and replaces the paragraph read from it.
    if (const auto notice = Files::read(data_root / TYPEFACE_NOTICE, 1 << 20))
        c.typeface_licence = one_paragraph(*notice);
    return c;
}

namespace credits {

std::vector<std::vector<std::string>> name_rows(const std::vector<std::string>& names) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < names.size(); i += 2) {
        std::vector<std::string> row{names[i]};
        if (i + 1 < names.size()) row.push_back(names[i + 1]);
        rows.push_back(std::move(row));
    }
    return rows;
}

int name_size(std::string_view text, int size) {
    return utf8::length(text) > LONG_NAME ? LONG_NAME_SIZE : size;
}

Fit fit(Vector2 visible, Vector2 pad) {
    Fit f;
    // The larger ratio makes the art cover the area: 2400 by 1080 gives max(1.25, 1) = 1.25, so
    // the art is 2400 by 1350 and runs past the bottom.
    f.scale = std::max(visible.x / 1920.0f, visible.y / 1080.0f);
    const float s = f.scale;
    const Vector2 corner{-pad.x, -pad.y};
    f.fill = RectF(corner, visible);
    f.background = RectF(corner, {1920 * s, 1080 * s});
    const float left = -pad.x + ART_COL_LEFT * s;
    const float top = -pad.y + ART_COL_TOP * s;
    const float width = (ART_COL_RIGHT - ART_COL_LEFT) * s;
    // Keeps the window 16 units above the visible bottom when the art runs past it: at 2400 by
    // 1080, min(1032.5, 1080 - 295 - 16) gives 769.
    const float height =
        std::min((ART_COL_BOTTOM - ART_COL_TOP) * s, -pad.y + visible.y - top - 16);
    f.window = RectF(left, top, width, height);
    return f;
}

float edge_scale(float centre, float window_height) {
    if (window_height <= 0) return 1;
    // In a window 800 high, an element centred on its edge has t = 400 / 560 = 0.71 and scale
    // 0.92; the 0.8 floor is reached only outside the window.
    const float t = std::fabs(centre - window_height / 2) / (0.7f * window_height);
    return std::clamp(1 - 0.16f * t * t, 0.8f, 1.0f);
}

float scroll(float top, float column_height, float window_height, double delta) {
    top -= float(SCROLL_SPEED * delta);
    // A column 3000 high restarts once its top reaches -3200.
    if (top <= -(column_height + END_GAP)) top = window_height;
    return top;
}

}  // namespace credits
}  // namespace pt
