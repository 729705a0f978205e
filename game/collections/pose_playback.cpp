#include "game/collections/pose_playback.hpp"

#include <cmath>

#include "engine/resources/json_value.hpp"
#include "game/character/pose_player.hpp"
#include "game/figure/character_rig.hpp"
#include "game/figure/pose_lanes.hpp"
#include "game/figure/studio_pose.hpp"

namespace pt {

namespace {

// The layer numbers the lanes step to at t, by unique id; a side without one takes the
// other's.
Json lane_layers(const std::vector<PoseLane>& lanes, double t) {
    Json out = Json::object();
    for (const PoseLane& lane : lanes) {
        if (!lane.za && !lane.zb) continue;
        const double a = lane.za ? *lane.za : *lane.zb;
        const double b = lane.zb ? *lane.zb : *lane.za;
        out[lane.uid] = int(std::lround(a + (b - a) * t));
    }
    return out;
}

}  // namespace

Json PosePlayback::items_with_layers(const Json& items, const Json& stepped) {
    Json out = items.is_array() ? items : Json::array();
    for (Json& item : out) {
        if (!item.is_object()) continue;
        if (const Json* z = find_member(stepped, get_string(item, "unique_id")))
            item["custom_z"] = *z;
    }
    return out;
}

Task PosePlayback::play(NodeRef<CharacterRig> figure, PosePlaybackRun run,
                        std::shared_ptr<std::function<void()>> done) {
    // Called on every way out but the owner's end, which destroys the routine unresumed.
    const auto finish = [&done] {
        if (done && *done) (*done)();
    };
    const auto going = [&] { return (!run.keep_going || run.keep_going()) && figure.get(); };
    const int moves = run.frames.is_array() ? int(run.frames.size()) - 1 : 0;
    for (int i = 0; i < moves; ++i) {
        if (!going()) break;
        const double seconds = run.speed_of ? run.speed_of(i) : 1.0;
        const Json items = run.items ? run.items() : Json::array();
        std::vector<PoseLane> lanes = StudioPose::build_lanes(
            figure.get(), items, run.frames[std::size_t(i)], run.frames[std::size_t(i) + 1]);
        if (lanes.empty()) continue;
        const int steps = pose_segment_steps(seconds);
        Json stamped = Json::object();
        bool stopped = false;
        for (int s = 0; s <= steps && !stopped; ++s) {
            if (!going()) {
                stopped = true;
                break;
            }
            const double t = double(s) / steps;
            StudioPose::step_lanes(figure.get(), items, lanes, t, run.with_z);
            if (run.with_z) {
                // The lanes set only their own node's layer, which a figure in a band does
                // not read: restamp the figure whenever a stepped number changes.
                Json layers = lane_layers(lanes, t);
                if (layers != stamped) {
                    figure.get()->restamp_z(items_with_layers(items, layers));
                    stamped = std::move(layers);
                }
            }
            if (run.on_step) run.on_step(i, s);
            co_await wait_frames(1);
        }
        if (stopped) break;
    }
    finish();
}

}  // namespace pt
