/*
 * Keeps the frame strip of a pose being edited and turns it into a stored entry and back.
 * add_frame, replace and delete_selected change the list and keep the selection and the page
 * within it, while the paging and text methods derive what to show from that state. load fills the
 * strip from a collection entry and remembers its key; save_entry builds a new entry under that
 * key without changing the strip or the collection. Pictures may arrive later and find their frame
 * by id, since indices shift when a frame is deleted.
 */
#include "game/collections/pose_frames.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/resources/json_value.hpp"
#include "game/character/pose_player.hpp"
#include "game/character/pose_rules.hpp"

namespace pt {

// Ids start at 1, so the 0 that add_frame returns for a full strip matches no frame made here.
int PoseFrames::index_of(std::uint64_t id) const {
    for (int i = 0; i < count(); ++i)
        if (frames[i].id == id) return i;
    return -1;
}

Json PoseFrames::animation_frames() const {
    Json out = Json::array();
    for (const Frame& f : frames) out.push_back(f.pose);
    return out;
}

Json PoseFrames::frame_speeds() const {
    Json out = Json::array();
    for (const Frame& f : frames) out.push_back(f.speed);
    return out;
}

std::uint64_t PoseFrames::add_frame(const Json& pose, bool select) {
    if (count() >= MAX_FRAMES) return 0;
    Frame f;
    f.id = _next_id++;
    // A pose that is not an object becomes an empty pose, so the frame is still added.
    f.pose = pose.is_object() ? PoseRules::sanitize_pose(pose) : Json::object();
    frames.push_back(std::move(f));
    // The page is taken after the append: the ninth frame gives (9 - 1) / 4 = page 2. The page
    // moves even when `select` is false.
    frame_page = (count() - 1) / FRAMES_PER_PAGE;
    if (select) selected_frame = count() - 1;
    return frames.back().id;
}

bool PoseFrames::set_picture(std::uint64_t id, TextureRef picture) {
    const int i = index_of(id);
    if (i < 0) return false;
    frames[i].picture = std::move(picture);
    return true;
}

bool PoseFrames::delete_selected() {
    if (!valid(selected_frame)) return false;
    frames.erase(frames.begin() + selected_frame);
    // The index stays, so the frame after the deleted one becomes selected, or the new last one at
    // the end. With five frames, deleting index 4 on page 1 leaves selection 3 and page 0.
    selected_frame = frames.empty() ? -1 : std::min(selected_frame, count() - 1);
    frame_page = std::max(0, std::min(frame_page, (count() - 1) / FRAMES_PER_PAGE));
    return true;
}

// The presets are exact binary fractions, so comparing with == works. 2.0 wraps round to 0.25, and
// a speed that is no preset, such as 1.5, also goes to 0.25.
double PoseFrames::next_speed(double speed) {
    for (std::size_t i = 0; i < SPEED_PRESETS.size(); ++i)
        if (SPEED_PRESETS[i] == speed) return SPEED_PRESETS[(i + 1) % SPEED_PRESETS.size()];
    return SPEED_PRESETS[0];
}

bool PoseFrames::cycle_speed(int index) {
    if (!valid(index)) return false;
    frames[index].speed = next_speed(frames[index].speed);
    return true;
}

bool PoseFrames::prev_page() {
    if (frame_page <= 0) return false;
    --frame_page;
    return true;
}

bool PoseFrames::next_page() {
    // A page is entered only if it holds a frame: with 8 frames, page 1 is the last, as (1 + 1) *
    // 4 is not below 8.
    if ((frame_page + 1) * FRAMES_PER_PAGE >= count()) return false;
    ++frame_page;
    return true;
}

int PoseFrames::frame_for_cell(int cell) const {
    if (cell < 0 || cell >= FRAMES_PER_PAGE) return -1;
    const int index = frame_page * FRAMES_PER_PAGE + cell;
    return valid(index) ? index : -1;
}

// The id counter runs on, so a late picture for an old frame cannot land on a new one. Poses that
// are no array leave the strip empty. Surplus speeds are ignored, and a frame without one keeps
// the default of 1.0.
void PoseFrames::replace(const Json& poses, const Json& speeds) {
    frames.clear();
    if (poses.is_array()) {
        if (int(poses.size()) > MAX_FRAMES)
            Log::warningf("A pose of %zu frames was cut to its first %d.", poses.size(),
                          MAX_FRAMES);
        for (const Json& pose : poses) {
            if (count() >= MAX_FRAMES) break;
            Frame f;
            f.id = _next_id++;
            f.pose = pose.is_object() ? PoseRules::sanitize_pose(pose) : Json::object();
            frames.push_back(std::move(f));
        }
    }
    if (speeds.is_array())
        for (int i = 0; i < count() && i < int(speeds.size()); ++i)
            frames[i].speed = stored_pose_speed(speeds[std::size_t(i)]);
    selected_frame = -1;
    frame_page = 0;
}

// Empties the strip but leaves the editing key, name and category as they are, so a later save
// still goes to the key being edited.
void PoseFrames::clear() {
    frames.clear();
    selected_frame = -1;
    frame_page = 0;
}

std::string PoseFrames::speed_name(double speed) {
    for (std::size_t i = 0; i < SPEED_PRESETS.size(); ++i)
        if (SPEED_PRESETS[i] == speed) return std::string(SPEED_NAMES[i]);
    char text[32];
    std::snprintf(text, sizeof text, "%g", speed);
    return text;
}

std::string PoseFrames::speed_label(int index) const {
    // A speed belongs to the move out of a frame, and the last frame has no next one to move to.
    if (!valid(index) || index == count() - 1) return "";
    return speed_name(frames[index].speed);
}

std::string PoseFrames::frame_count_label() const {
    if (frames.empty()) return "FRAME 1/?";
    // The first number is the first frame on the page, not the selected one: page 1 of 9 frames
    // reads "FRAME 5/9".
    return "FRAME " + std::to_string(frame_page * FRAMES_PER_PAGE + 1) + "/" +
           std::to_string(count());
}

std::string PoseFrames::angle_text(double degrees) {
    if (!std::isfinite(degrees)) return "0";
    // fmod brings the value into a range that fits a long before rounding. The second step handles
    // negatives and rounding up: -30 gives 330, and 359.6 rounds to 360 and gives 0.
    const long whole = std::lround(std::fmod(degrees, 360.0));
    return std::to_string(((whole % 360) + 360) % 360);
}

bool PoseFrames::is_category(std::string_view category) {
    return std::find(CATEGORIES.begin(), CATEGORIES.end(), category) != CATEGORIES.end();
}

std::optional<PoseFrames::Saved> PoseFrames::save_entry(
    const Json& collection, const Json& rest_pose, bool save_empty, std::int64_t now,
    const std::function<std::string()>& new_key) const {
    Json poses = animation_frames();
    Json speeds = frame_speeds();
    if (frames.empty()) {
        Json pose = rest_pose.is_object() ? PoseRules::sanitize_pose(rest_pose) : Json::object();
        // Emptiness is tested after cleaning, so a rest pose with no usable keys counts as empty
        // too.
        if (pose.empty() && !save_empty) return std::nullopt;
        poses = Json::array({std::move(pose)});
        speeds = Json::array();
    }
    // This must be read before `poses` is moved into the entry. A single frame is stored as
    // "static", wherever it came from.
    const bool animated = poses.size() > 1;
    std::string name = save_name;
    // The parameter is unsigned because isspace is undefined for negative char values.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!name.empty() && blank(name.back())) name.pop_back();
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), blank));
    const std::size_t entries = collection.is_object() ? collection.size() : 0;
    // The number counts every entry of the collection: the default after three entries is "Pose 4"
    // or "Anim 4". It is a caption, not a key, and may repeat.
    if (name.empty()) name = (animated ? "Anim " : "Pose ") + std::to_string(entries + 1);

    Saved out;
    // `new_key` is called only for a new pose. The key is returned but not kept in `editing_key`,
    // as this method is const.
    out.key = editing_key.empty() ? new_key() : editing_key;
    std::int64_t created = now;
    // Saving over an existing entry keeps its creation time; without a numeric one, `now` is used.
    if (const Json* old = find_member(collection, out.key); old && old->is_object())
        if (const Json* c = find_member(*old, "created"); c && c->is_number())
            created = as_int<std::int64_t>(*c, now);
    out.entry = Json::object();
    out.entry["_type"] = animated ? "animated" : "static";
    out.entry["_name"] = name;
    out.entry["_category"] =
        is_category(save_category) ? save_category : std::string(DEFAULT_CATEGORY);
    out.entry["frames"] = std::move(poses);
    out.entry["speeds"] = std::move(speeds);
    out.entry["created"] = created;
    return out;
}

bool PoseFrames::load(const Json& collection, const std::string& key,
                      const std::function<TextureRef(int)>& picture_of) {
    const Json* entry = find_member(collection, key);
    if (!entry || !entry->is_object()) return false;
    const Json* poses = find_member(*entry, "frames");
    // All checks come before `replace`, the first step that changes anything. "_type" is not
    // looked at, so a static entry with a frame list loads as well.
    if (!poses || !poses->is_array() || poses->empty()) return false;
    const Json* speeds = find_member(*entry, "speeds");
    replace(*poses, speeds ? *speeds : Json::array());
    editing_key = key;
    // Pictures are fetched after `replace`, which makes the frames they belong to. An empty
    // function is skipped, since calling it would throw.
    if (picture_of)
        for (int i = 0; i < count(); ++i) frames[i].picture = picture_of(i);
    save_name = get_string(*entry, "_name");
    const std::string category = get_string(*entry, "_category");
    save_category = is_category(category) ? category : std::string(DEFAULT_CATEGORY);
    return true;
}

}  // namespace pt
