// The pose player of GameManager: loops an animated pose on the figure of the current screen,
// one interpolation step per displayed frame, and resumes the record's `active_pose`.
#include "game/character/pose_player.hpp"

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/task.hpp"
#include "engine/resources/json_value.hpp"
#include "engine/resources/saturate.hpp"
#include "game/character/game_manager.hpp"
#include "game/character/pose_rules.hpp"
#include "game/character/record_rules.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pt {

// Rounds down to whole steps: 0.5 seconds gives 30, while 0.01 gives floor(0.6) = 0 and is raised
// to 1, so the runner can divide by the result. NaN is replaced first and counts as one second, 60
// steps.
int pose_segment_steps(double seconds) {
    if (std::isnan(seconds)) seconds = 1.0;
    const double steps = std::floor(seconds * POSE_STEPS_PER_SECOND);
    return std::clamp(saturate_cast<int>(steps, 1), 1, MAX_POSE_STEPS);
}

// A duration stored as text, such as "2", is no number here and gives 1.0 as well.
double stored_pose_speed(const Json& value) {
    if (!value.is_number()) return 1.0;
    const double seconds = as_real(value, 1.0);
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 1.0;
}

ScreenPoseStage::ScreenPoseStage(SceneTree& tree, CurrentScreen current_screen)
    : _tree(tree), _current_screen(std::move(current_screen)) {}

// The number changes only when a call meets a different or freed screen. It is raised before it is
// returned, so the first screen is 1 and 0 stays free for "no screen".
std::uint64_t ScreenPoseStage::current_screen_id() const {
    const Node* screen = _current_screen ? _current_screen() : nullptr;
    if (screen == nullptr) return 0;
    if (screen != _screen || _screen_life.expired()) {
        _screen = screen;
        _screen_life = screen->life_token();
        ++_screen_id;
    }
    return _screen_id;
}

// A node of that name that is no PoseFigure gives an empty reference, which usable() rejects. The
// life token comes from the node, because PoseFigure carries none.
FigureRef ScreenPoseStage::current_character() const {
    const Node* screen = _current_screen ? _current_screen() : nullptr;
    Node* found = screen != nullptr ? screen->find_child("Character") : nullptr;
    auto* figure = dynamic_cast<PoseFigure*>(found);
    if (figure == nullptr) return {};
    return {figure, found->life_token()};
}

void GameManager::set_pose_stage(PoseStage* stage) {
    // A runner of the old stage must not step on the new one.
    ++anim_token;
    _pose_stage = stage;
    // Playback outlives a change of stage: a new runner takes up the current frames from the first
    // one. With a null stage nothing starts, and playback waits for the next stage.
    if (anim_playing) _start_pose_runner();
}

FigureRef GameManager::_current_character() const {
    return _pose_stage != nullptr ? _pose_stage->current_character() : FigureRef{};
}

void GameManager::_redraw_current_figure() {
    FigureRef figure = _current_character();
    if (figure.usable()) figure.figure->apply_data(current_character_data);
}

// The runner is bound to the token as it stands now, so callers raise anim_token before this call;
// raising it afterwards would end the new runner.
void GameManager::_start_pose_runner() {
    if (_pose_stage == nullptr) return;
    _pose_stage->tree().start_task(nullptr, _run_pose_animation(anim_token));
}

// Fewer than two frames leave nothing to move between, so such a call acts as a stop and also
// drops `active_pose`.
void GameManager::play_pose_animation(const Json& frames, const Json& speeds,
                                      std::string_view pose_key) {
    if (!frames.is_array() || frames.size() < 2) {
        stop_pose_animation();
        return;
    }
    anim_frames = frames;
    anim_speeds = speeds.is_array() ? speeds : Json::array();
    anim_key = std::string(pose_key);
    anim_playing = true;
    ++anim_token;
    apply_pose_to_character(anim_frames[0], false);
    _redraw_current_figure();
    // An empty key plays without touching `active_pose`. A key the record already holds is not
    // written again, which spares a save.
    if (!pose_key.empty() && get_string(current_character_data, "active_pose") != pose_key) {
        current_character_data["active_pose"] = anim_key;
        save_current_slot();
    }
    _start_pose_runner();
}

// Ends the runner but leaves `active_pose` in the record, so restore_active_animation can resume
// the pose later.
void GameManager::suspend_pose_animation() {
    ++anim_token;
    anim_playing = false;
}

// Unlike a suspend, this forgets the pose in the record too. The redraw shows the record again,
// since stepping the lanes moved the figure without writing to it.
void GameManager::stop_pose_animation() {
    const bool was_playing = anim_playing;
    anim_playing = false;
    anim_key.clear();
    ++anim_token;
    if (current_character_data.is_object() && current_character_data.contains("active_pose")) {
        current_character_data.erase("active_pose");
        save_current_slot();
    }
    if (was_playing) _redraw_current_figure();
}

// Without `force`, a pose already playing under the record's key goes on undisturbed. Otherwise
// the old playback ends before the lookup, so each early return below leaves nothing playing.
void GameManager::restore_active_animation(bool force) {
    const Json* active = find_member(current_character_data, "active_pose");
    const std::string key = active != nullptr ? as_string(*active) : std::string();
    if (!force && anim_playing && !key.empty() && key == anim_key) return;
    anim_playing = false;
    ++anim_token;
    anim_key.clear();
    if (key.empty()) return;
    const Json* entry = find_member(custom_poses, key);
    // The record names a pose that no longer exists; dropping the key saves the next restore from
    // the same failed lookup.
    if (entry == nullptr) {
        current_character_data.erase("active_pose");
        save_current_slot();
        return;
    }
    // A pose that exists but is static, or has too few frames, keeps its key in the record and
    // simply does not play.
    if (!entry->is_object() || get_string(*entry, "_type", "static") != "animated") return;
    const Json& frames = get_array(*entry, "frames");
    if (frames.size() < 2) return;
    anim_frames = frames;
    // Stored durations come from a file: anything but a usable number of seconds is 1.0.
    anim_speeds = Json::array();
    for (const Json& speed : get_array(*entry, "speeds")) {
        anim_speeds.push_back(stored_pose_speed(speed));
    }
    anim_key = key;
    anim_playing = true;
    ++anim_token;
    _start_pose_runner();
}

// Looks through the frames until one moves the limb, since a limb may move in only some of them.
bool GameManager::animating_uid(std::string_view uid) const {
    if (!anim_playing || !anim_frames.is_array()) return false;
    for (const Json& frame : anim_frames) {
        const Json* entry = find_member(frame, uid);
        if (entry != nullptr && PoseRules::has_transform(*entry)) return true;
    }
    return false;
}

// Loops over the segments: three frames give 0 to 1, 1 to 2 and 2 to 0. Raising anim_token ends
// this runner at its next check.
Task GameManager::_run_pose_animation(std::uint64_t token) {
    // The service may go before the tree; its life token ends the runner first.
    const std::weak_ptr<int> life = _pose_life;
    // The life token is tested first, because the members after it must not be read once the
    // service is gone.
    const auto running = [&] { return !life.expired() && anim_playing && anim_token == token; };
    std::size_t index = 0;
    while (running()) {
        if (!anim_frames.is_array() || anim_frames.empty()) co_return;
        index %= anim_frames.size();
        FigureRef figure = _current_character();
        // Between screens there may be no figure; waiting a frame instead of ending lets playback
        // go on when one appears.
        if (!figure.usable() || _pose_stage == nullptr) {
            co_await wait_frames(1);
            continue;
        }
        const std::uint64_t screen = _pose_stage->current_screen_id();
        // Copies: the record and the frames may be replaced between displayed frames.
        const Json items = record_items(current_character_data);
        const Json from = anim_frames[index];
        const Json to = anim_frames[(index + 1) % anim_frames.size()];
        const double seconds = index < anim_speeds.size() ? as_real(anim_speeds[index], 1.0) : 1.0;
        const int steps = pose_segment_steps(seconds);
        std::unique_ptr<PoseLanes> lanes = figure.figure->build_lanes(items, from, to);
        bool finished = true;
        // Both ends are drawn: 60 steps give 61 passes, with t running from 0 to 1.
        for (int step = 0; step <= steps; ++step) {
            // Checked anew on each pass, since anything may have changed during the frame wait.
            if (!running()) co_return;
            if (_pose_stage == nullptr || _pose_stage->current_screen_id() != screen ||
                !figure.usable()) {
                finished = false;
                break;
            }
            if (lanes) figure.figure->step_lanes(items, *lanes, double(step) / steps);
            co_await wait_frames(1);
        }
        if (finished) {
            ++index;
        } else {
            // The index stays, so the same segment is rebuilt for the new figure. The wait matters
            // when the break came at step 0: without it the loop could spin without yielding a
            // frame.
            co_await wait_frames(1);
        }
    }
}

}  // namespace pt
