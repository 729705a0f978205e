#pragma once

// The frames of a pose being made in one of the pose editors: the poses, their speeds and
// pictures, the selection and page of the frame strip, the texts the strip shows, and the
// custom pose entry a save writes. No nodes: the editor panels copy it into their controls.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/resources/json.hpp"

namespace pt {

class PoseFrames {
public:
    static constexpr double MOVE_STEP = 5.0;
    static constexpr double ROT_STEP = 5.0;
    static constexpr int MAX_FRAMES = 120;
    static constexpr int FRAMES_PER_PAGE = 4;
    static constexpr std::array<double, 4> SPEED_PRESETS = {0.25, 0.5, 1.0, 2.0};
    static constexpr std::array<std::string_view, 4> SPEED_NAMES = {"Fast", "Quick", "Normal",
                                                                    "Slow"};
    static constexpr std::array<std::string_view, 5> CATEGORIES = {"Idle", "Sit", "Walk", "Action",
                                                                   "Other"};
    static constexpr std::string_view FRAME_THUMB_DIR = "pose_thumbs";
    static constexpr std::string_view DEFAULT_CATEGORY = "Idle";

    // One frame. Its id is given when it is made and never reused, so a picture rendered for
    // it later finds it wherever it stands, or finds it gone.
    struct Frame {
        std::uint64_t id = 0;
        Json pose = Json::object();
        double speed = 1.0;
        TextureRef picture;
    };

    std::vector<Frame> frames;
    int selected_frame = -1;
    int frame_page = 0;
    std::string save_category{DEFAULT_CATEGORY};
    std::string editing_key;  // "" for a new pose
    std::string save_name;    // what the name field holds

    int count() const { return int(frames.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    int index_of(std::uint64_t id) const;
    // The frames as stored: a list of pose dictionaries, and the speeds.
    Json animation_frames() const;
    Json frame_speeds() const;
    // The speed of the move out of frame `index`, for a playback in progress: 1.0 once the
    // frame is gone.
    double speed_at(int index) const { return valid(index) ? frames[index].speed : 1.0; }

    // ---- editing the strip ----
    // Appends a frame (the pose cleaned to limb keys) at speed 1.0 and brings its page into
    // view; answers its id, or 0 with the strip full.
    std::uint64_t add_frame(const Json& pose, bool select);
    // Gives the frame of that id its picture; false when that frame is gone.
    bool set_picture(std::uint64_t id, TextureRef picture);
    // Removes the selected frame; false without one.
    bool delete_selected();
    // Steps the speed of frame `index` to the next preset; false without that frame.
    bool cycle_speed(int index);
    static double next_speed(double speed);
    bool prev_page();
    bool next_page();
    // The frame index of strip cell `cell` on the page on view; -1 when the cell is empty.
    int frame_for_cell(int cell) const;
    // Replaces every frame (new ids, so pictures still being made for the old ones are
    // dropped); speeds are read as stored and padded with 1.0.
    void replace(const Json& poses, const Json& speeds);
    void clear();

    // ---- texts ----
    static std::string speed_name(double speed);
    // The speed caption of frame `index`: "" for the last frame and for no frame.
    std::string speed_label(int index) const;
    std::string frame_count_label() const;
    // A rotation in whole degrees (halves away from zero) within 0 to 359.
    static std::string angle_text(double degrees);

    // ---- saving and loading ----
    struct Saved {
        std::string key;
        Json entry;
    };
    // The entry a save writes into `collection`, or nothing when there is nothing to save.
    // With no frames the `rest_pose` (the record's pose now) is the one frame; an empty one
    // saves nothing unless `save_empty`. `new_key` makes a key for a new pose.
    std::optional<Saved> save_entry(const Json& collection, const Json& rest_pose, bool save_empty,
                                    std::int64_t now,
                                    const std::function<std::string()>& new_key) const;
    // Loads the custom pose `key` of `collection` for editing; `picture_of(i)` reads frame i's
    // stored picture. False, with nothing changed, when there is no such animated entry.
    bool load(const Json& collection, const std::string& key,
              const std::function<TextureRef(int)>& picture_of);

    static bool is_category(std::string_view category);

private:
    std::uint64_t _next_id = 1;
};

}  // namespace pt
