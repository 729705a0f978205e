// The stage configuration record: what a stage popup keeps of the stage in its file, the
// stage state a saved scene carries, and both read back.
#include "engine/resources/colour.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/paths.hpp"
#include "game/studio/slot_entry.hpp"
#include "game/studio/stage_imports.hpp"
#include "game/studio/stage_model.hpp"

#include <algorithm>

namespace pt {

namespace {

// Takes the fallback whenever the key yields no finite number, so callers can clamp the result
// without meeting NaN.
float finite_or(const Json& record, const char* key, float fallback) {
    const std::optional<double> v = SlotEntry::finite(find_member(record, key));
    return v ? float(*v) : fallback;
}

float scale_axis(const Json& record, const char* key) {
    return std::clamp(finite_or(record, key, 1.0f), StageModel::SCALE_MIN, StageModel::SCALE_MAX);
}

// Alpha in the stored text is dropped, because the strength of the tint is kept separately as
// "tint_amt". Unreadable text gives white.
Color opaque_tint(const Json& record) {
    const std::string text = get_string(record, "tint", "ffffff");
    Color c = parse_colour(text).value_or(Color::white());
    c.a = 1.0f;
    return c;
}

// Writes one colour per layer, going through layer_colour so that a layer without a colour of its
// own is written as white. The order is the layer order, which take_colours reads back by index.
Json colour_list(const StageEntry& e) {
    Json list = Json::array();
    for (std::size_t i = 0; i < e.layers.size(); ++i)
        list.push_back(colour_to_hex8(StageEntries::layer_colour(e, i)));
    return list;
}

// Colours of a list, as many as the entry has layers; missing or unreadable ones white.
void take_colours(StageEntry& e, const Json& list) {
    // Resetting first keeps exactly one colour per layer, whatever the list's length. For three
    // layers, a list of a red string and the number 5 gives red, white, white.
    e.colours.assign(e.layers.size(), Color::white());
    std::size_t i = 0;
    for (const Json& c : list) {
        if (i >= e.colours.size()) break;
        if (c.is_string())
            if (auto colour = parse_colour(c.get<std::string>())) e.colours[i] = *colour;
        // Advances past unreadable items too, so later colours stay with their own layers.
        ++i;
    }
}

}  // namespace

Json StageModel::stage_state() const {
    Json state = Json::object();
    // The cast is needed because applied_background can't be called on a const model; the entry is
    // only read here. Without an applied background, the id and the colour list are written empty.
    const StageEntry* bg = const_cast<StageModel*>(this)->applied_background();
    state["applied"] = bg ? bg->id : "";
    state["fg"] = applied_foreground() ? fg : "";
    state["tint"] = colour_to_hex6(tint);
    state["tint_amt"] = double(tint_amount);
    state["applied_colours"] = bg ? colour_list(*bg) : Json::array();
    state["sx"] = double(scale.x);
    state["sy"] = double(scale.y);
    state["ox"] = double(offset.x);
    state["oy"] = double(offset.y);
    return state;
}

// Extends stage_state with what belongs to the popup rather than to one scene: the colours of
// every "multi" background, keyed by id, and the card names. read_config takes its colours from
// here and reads neither "applied_colours" nor "layers".
Json StageModel::config() const {
    Json record = stage_state();
    Json colours = Json::object();
    for (const StageEntry& e : backgrounds)
        if (e.type == "multi") colours[e.id] = colour_list(e);
    record["colours"] = std::move(colours);
    Json layers = Json::array();
    if (const StageEntry* bg = const_cast<StageModel*>(this)->applied_background())
        for (const std::string& l : bg->layers) layers.push_back(l);
    record["layers"] = std::move(layers);
    // Names given on the picture cards; readers of the stage's own keys never look here.
    Json named = Json::object();
    for (const auto& [path, name] : names) named[path] = name;
    record["names"] = std::move(named);
    return record;
}

// Assigns every field, so a missing key resets it instead of keeping the old value: scale 1 within
// its limits, offset 0, white tint, amount 0. An amount of 1.7 is read as 1.
void StageModel::_read_common(const Json& record) {
    scale = {scale_axis(record, "sx"), scale_axis(record, "sy")};
    offset = {finite_or(record, "ox", 0.0f), finite_or(record, "oy", 0.0f)};
    tint = opaque_tint(record);
    tint_amount = std::clamp(finite_or(record, "tint_amt", 0.0f), 0.0f, 1.0f);
}

// The backgrounds and foregrounds must be in the model beforehand, since colours and ids are
// matched against them. A record that is no object changes nothing; stored names are merged over
// those already held.
void StageModel::read_config(const Json& record) {
    if (!record.is_object()) return;
    _read_common(record);
    const Json& colours = get_object(record, "colours");
    for (StageEntry& e : backgrounds)
        if (e.type == "multi")
            if (const Json* list = find_member(colours, e.id); list && list->is_array())
                take_colours(e, *list);
    for (auto it = get_object(record, "names").begin(); it != get_object(record, "names").end();
         ++it)
        if (it.value().is_string()) names[it.key()] = it.value().get<std::string>();
    const std::string id = get_string(record, "applied");
    // An id that is no longer found becomes empty, leaving no background chosen, whereas
    // apply_saved_stage falls back to the first one.
    applied = find_background(id) ? id : "";
    const std::string fg_id = get_string(record, "fg");
    fg = find_foreground(fg_id) ? fg_id : "";
}

// Anything but an object is read as an empty record, so a scene without stage data resets the
// common fields and takes the first background. The list of backgrounds must not be empty, because
// its front is the fallback.
void StageModel::apply_saved_stage(const Json& stage) {
    static const Json NONE = Json::object();
    const Json& record = stage.is_object() ? stage : NONE;
    _read_common(record);
    std::string id = get_string(record, "applied");
    if (!find_background(id)) id = backgrounds.front().id;
    applied = id;
    StageEntry* bg = find_background(id);
    if (bg && bg->type == "multi")
        if (const Json& list = get_array(record, "applied_colours"); !list.empty())
            take_colours(*bg, list);
    const std::string fg_id = get_string(record, "fg");
    fg = find_foreground(fg_id) ? fg_id : "";
}

// Answers true at the first thing not found. An empty id means nothing was chosen and doesn't
// count as missing.
bool StageModel::scene_assets_missing(
    const Json& data, const std::function<bool(const std::string&)>& user_file_exists) {
    if (const Json* stage = find_member(data, "stage"); stage && stage->is_object()) {
        const std::string id = get_string(*stage, "applied");
        if (!id.empty() && !find_background(id)) return true;
        const std::string fg_id = get_string(*stage, "fg");
        if (!fg_id.empty() && !find_foreground(fg_id)) return true;
    }
    for (const Json& prop : get_array(data, "props")) {
        if (!prop.is_object()) continue;
        const std::string path = get_string(prop, "path");
        // Only pictures in per-user storage are checked; props with other paths are passed over.
        if (!Paths::is_user_stored(path)) continue;
        // A per-user picture counts only in the stage picture folders.
        if (!StageImports::kind_of_path(path) || !user_file_exists(path)) return true;
    }
    return false;
}

}  // namespace pt
