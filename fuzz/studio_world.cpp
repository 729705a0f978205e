/*
 * Runs the real studio screen on a fake platform, with a fixed clock, a fixed seed and a user
 * folder in the scratch area. The constructor brings up the services, adds the screen to the tree
 * and steps frames until the stage popup has started; get() does this once and its callers share
 * the result. What one input leaves on the stage is still there for the next until clear() empties
 * it.
 */
#include "fuzz/studio_world.hpp"

#include "engine/core/node2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/render/frame_reader.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_input.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/shell/game_services.hpp"
#include "game/shell/screen_registry.hpp"
#include "game/studio/stage_popup.hpp"
#include "game/studio/studio_screen.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

namespace pt::fuzz {

namespace {

constexpr double FRAME = 1.0 / 60;

// The window's picture, for the stage's scene thumbnails.
class StillFrames : public FrameReader {
public:
    // Answers inside the call, so a thumbnail does not wait for a frame to be drawn.
    void read_next_frame(Callback done) override { done(Image::blank(32, 18)); }
};

class World final : public StudioWorld {
public:
    World() : _user(scratch_folder() / "studio-user"), _ui(_tree) {
        std::error_code ec;
        std::filesystem::create_directories(_user, ec);
        set_ui_screen({1920, 1080}, {1920, 1080}, {0, 0});
        _services.emplace(
            _tree, _fake.platform(), [this] { _fake.update(); },
            GameServices::Folders{data_root(), _user});
        register_studio_screens(_services->screens());
        FrameReader::install(&_tree, &_frames);
        ScreenContext context(&*_services, nullptr, &_services->loader());
        std::unique_ptr<Node> node = StudioScreen::build(context);
        node->set_key(ScreenRegistry::SCREEN_KEY, std::string(StudioScreen::PATH));
        // The tree takes ownership and _screen only borrows. The cast relies on
        // StudioScreen::build making a StudioScreen behind the Node pointer.
        _screen = _tree.root()->add(
            std::unique_ptr<StudioScreen>(static_cast<StudioScreen*>(node.release())));
        // At most 60 frames, one second of stepped time. The popup is looked up anew each round
        // because it may not be in the tree yet.
        for (int i = 0; i < 60 && !(_screen->is_set_up() && _stage() && _stage()->is_started());
             ++i)
            step(1);
        // stage() dereferences the popup unchecked, so a studio without one must not get past
        // here.
        if (!_stage() || !_stage()->is_started()) {
            std::fprintf(stderr, "the studio did not start\n");
            std::abort();
        }
        _stage()->now = [] { return TimeSource::current().unix_seconds(); };
    }

    StudioScreen& screen() override { return *_screen; }
    StagePopup& stage() override { return *_stage(); }
    const std::filesystem::path& user() const override { return _user; }
    void step(int frames) override { _tree.step_frames(frames, FRAME); }
    void clear() override {
        _screen->clear_scene();
        _screen->slot_memory.clear();
        _screen->prop_memory = Json::object();
        _screen->_vacated.clear();
        // The figures go now, without a frame of the whole screen's layout.
        Node::free_queued_nodes();
    }

private:
    StagePopup* _stage() const {
        return dynamic_cast<StagePopup*>(_tree.root()->find_child("StagePopup"));
    }

    // Members are made in this order, so the fixed clock and the seeded random source are in place
    // before the tree, the platform and the services.
    FakeTimeSource _clock{1'700'000'000, 5'000};
    ScopedTimeSource _clock_scope{_clock};
    SeededRandom _random{11};
    ScopedRandomSource _random_scope{_random};
    std::filesystem::path _user;
    SceneTree _tree;
    UiInput _ui;
    FakePlatform _fake;
    StillFrames _frames;
    // Optional so that it can be made in the constructor's body, once the user folder is there and
    // the screen size is set.
    std::optional<GameServices> _services;
    StudioScreen* _screen = nullptr;
};

}  // namespace

StudioWorld* StudioWorld::get() {
    if (!have_data()) return nullptr;
    static World* made = new World();  // lives to the end: the fuzzer never returns
    return made;
}

}  // namespace pt::fuzz
