/*
 * Works out what a layer-sheet export writes, how large its pictures are and where they go. A
 * press name becomes a list of categories, which then share out the renderable items. Each item's
 * file name comes from its piece type, is cleaned and then made unique against the names already
 * used. The name record belongs to the caller and must last for one whole export, as the numbering
 * depends on it.
 */
#include "game/customiser/sheet_export.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/platform/device.hpp"
#include "engine/platform/export_folder.hpp"
#include "engine/platform/system_folders.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"

namespace pt {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool lists_type(const Json& types, const std::string& type) {
    if (!types.is_array()) return false;
    for (const Json& t : types)
        if (t.is_string() && t.get_ref<const std::string&>() == type) return true;
    return false;
}

std::filesystem::path absolute_user_root() {
    const std::filesystem::path user = Paths::user_root();
    std::error_code ec;
    // The error-code overload reports failure without throwing; the path is then used as it
    // stands.
    const auto absolute = std::filesystem::absolute(user, ec);
    return ec ? user : absolute;
}

}  // namespace

RectF SheetExport::frame_for(const std::vector<Vector2>& corners, int max_side) {
    const RectF start = start_frame();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Vector2& c : corners) {
        // One NaN or infinite corner would spoil the minimum and maximum, so it is left out.
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        // The first usable corner sets both extremes; starting from 0 would wrongly count the
        // origin as a corner.
        if (!any) {
            x0 = x1 = c.x;
            y0 = y1 = c.y;
            any = true;
            continue;
        }
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    RectF frame = start;
    if (any) {
        // The frame only grows from the start frame. Corners from x = -900 to 500 give left =
        // min(-768, -964) = -964 and right = max(768, 564) = 768, a width of 1732.
        const float left = std::min(start.position.x, x0 - FRAME_MARGIN);
        const float top = std::min(start.position.y, y0 - FRAME_MARGIN);
        const float right = std::max(start.end().x, x1 + FRAME_MARGIN);
        const float bottom = std::max(start.end().y, y1 + FRAME_MARGIN);
        frame = {left, top, right - left, bottom - top};
    }
    // A limit of zero or less counts as none given, so 8192 applies.
    const float cap = float(max_side > 0 ? std::min(max_side, MAX_FRAME_SIDE) : MAX_FRAME_SIDE);
    frame.size.x = std::min(frame.size.x, cap);
    frame.size.y = std::min(frame.size.y, cap);
    return frame;
}

int SheetExport::max_side_here() {
    const Renderer* renderer = Renderer::current();
    const int most = renderer ? renderer->max_texture_size() : 0;
    // Without a current renderer, or when it reports no size, the fixed limit stands.
    return most > 0 ? std::min(most, MAX_FRAME_SIDE) : MAX_FRAME_SIDE;
}

std::optional<std::vector<std::string>> SheetExport::categories_for(std::string_view pressed,
                                                                    const Json& groups) {
    std::vector<std::string> out;
    if (!groups.is_object()) return std::nullopt;
    if (pressed == "All") {
        for (const auto& [name, types] : groups.items()) out.push_back(name);
        return out;
    }
    // "Head" takes the face along and is answered without looking in the groups. A group that is
    // absent simply gets no items in assign.
    if (pressed == "Head") return std::vector<std::string>{"Head", "Face"};
    if (groups.contains(std::string(pressed)))
        return std::vector<std::string>{std::string(pressed)};
    return std::nullopt;
}

std::vector<ExportCategory> SheetExport::assign(std::string_view pressed,
                                                const std::vector<std::string>& categories,
                                                const Json& groups, const Json& renderable) {
    std::vector<ExportCategory> out;
    const std::size_t count = renderable.is_array() ? renderable.size() : 0;
    // Marks items already given out, so a type listed in two categories is written once, under the
    // earlier one. The category order therefore decides where it lands.
    std::vector<bool> claimed(count, false);
    for (const std::string& name : categories) {
        ExportCategory cat{name, Json::array()};
        const Json* types = find_member(groups, name);
        for (std::size_t i = 0; i < count; ++i) {
            if (claimed[i] || !types) continue;
            const Json& item = renderable[i];
            if (!lists_type(*types, get_string(item, "base_type"))) continue;
            claimed[i] = true;
            cat.items.push_back(item);
        }
        // A category without items is still returned, unlike "Other", which is added only when
        // something is left over.
        out.push_back(std::move(cat));
    }
    if (pressed == "All") {
        ExportCategory rest{OTHER, Json::array()};
        for (std::size_t i = 0; i < count; ++i)
            if (!claimed[i]) rest.items.push_back(renderable[i]);
        if (!rest.items.empty()) out.push_back(std::move(rest));
    }
    return out;
}

std::string SheetExport::piece_base(const Json& item, const Json& record) {
    const std::string owner = get_string(item, "managed_by");
    // A generated piece is named after its owner. If the owner is not in the record, or has no
    // type, the name is the owner id up to its last underscore: "hat_12" gives "hat".
    if (!owner.empty()) {
        for (const Json& other : get_array(record, "items"))
            if (other.is_object() && get_string(other, "unique_id") == owner) {
                const std::string type = get_string(other, "base_type");
                if (!type.empty()) return type;
                break;
            }
        const auto cut = owner.rfind('_');
        return cut == std::string::npos ? owner : owner.substr(0, cut);
    }
    const std::string type = get_string(item, "base_type");
    return type.empty() ? std::string(FALLBACK_NAME) : type;
}

std::string SheetExport::clean_base(std::string_view base) {
    std::string out;
    out.reserve(base.size());
    for (char c : base) {
        // Read as unsigned, the bytes of non-ASCII letters are 0x80 or more and pass unchanged; as
        // a signed char they would look like control characters.
        const auto u = static_cast<unsigned char>(c);
        const bool bad = u < 0x20 || u == 0x7f ||
                         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        out.push_back(bad ? '-' : c);
    }
    std::size_t a = 0, b = out.size();
    while (a < b && is_blank(out[a])) ++a;
    while (b > a && is_blank(out[b - 1])) --b;
    out = out.substr(a, b - a);
    return out.empty() ? std::string(FALLBACK_NAME) : out;
}

std::string SheetExport::unique_name(std::string_view base, ExportNames& used) {
    const std::string clean = clean_base(base);
    // Given "Layer", "Layer 2" and "Layer" again, the third call counts to 2, finds "Layer 2.png"
    // taken, and goes on to "Layer 3.png".
    for (;;) {
        const int n = ++used.counts[clean];
        std::string name = n == 1 ? clean + ".png" : clean + " " + std::to_string(n) + ".png";
        if (used.files.insert(name).second) return name;
    }
}

std::filesystem::path SheetExport::export_root(const Device& device, const SystemFolders& folders) {
    // One known folder, pictures or documents, is enough to leave the per-user place.
    if (!device.is_mobile() && (folders.pictures() || folders.documents()))
        return export_base_folder(folders) / "PipaTavi" / "Exports";
    return absolute_user_root() / "Exports";
}

}  // namespace pt
