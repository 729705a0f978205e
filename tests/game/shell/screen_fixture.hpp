#pragma once

// A screen test: the game's services over the built data folder and a temporary per-user
// folder, a scene tree stepped by hand, the UI router and a fake platform, plus input helpers.
//
//     class MainMenuTest : public pt::testing::ScreenFixture {};
//     TEST_F(MainMenuTest, NextArrowTurnsThePage) {
//         auto* menu = show(build_main_menu(services()));   // added under the root, one frame
//         tap(*node<Button>("UI/NextArrow"));              // a path, or a name found anywhere
//         step(0.5);                                       // half a second of frames
//         EXPECT_EQ(node<Label>("PageLabel")->text(), "2");
//     }
//
// The clock, the wall time and the random seed are fixed; the data folder is the one the build
// made (tests skip without it). Screens shown are freed before the services go, so a screen's
// destructor may still use them. `fake` acts out the machine (dialogs, clipboard, notices).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node_ref.hpp"
#include "engine/platform/fake_platform.hpp"
#include "engine/resources/random_source.hpp"
#include "engine/resources/time_source.hpp"
#include "engine/ui/utf8.hpp"
#include "game/shell/game_services.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/game/character/packaged_service_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace pt::testing {

class ScreenFixture : public UiFixture {
protected:
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        if (!std::filesystem::exists(data_folder() / "data" / "render_order.json"))
            GTEST_SKIP() << "no packaged data folder";
        _services.emplace(
            tree, fake.platform(), [this] { fake.update(); },
            GameServices::Folders{data_folder(), user.path()});
    }
    ~ScreenFixture() override {
        for (auto& screen : _shown)
            if (Node* n = screen.get()) n->queue_free();
        Node::free_queued_nodes();
        _services.reset();
    }

    GameServices& services() { return *_services; }
    std::filesystem::path data_folder() const { return packaged_data_root(); }
    std::filesystem::path user_file(std::string_view name) const {
        return user.path() / std::string(name);
    }

    // Adds the screen under the root and runs one frame, so it is laid out and ready.
    template <class T>
    T* show(std::unique_ptr<T> screen) {
        T* shown = tree.root()->add(std::move(screen));
        _shown.emplace_back(shown);
        step_frames(1);
        return shown;
    }

    // The node at a path from the root ("Menu/UI/Ok"), or the first of that name anywhere;
    // null when missing or not a T.
    template <class T = Node>
    T* node(std::string_view path_or_name) const {
        Node* root = tree.root();
        Node* n = path_or_name.find('/') != std::string_view::npos ? root->get_node(path_or_name)
                                                                   : root->find_child(path_or_name);
        return dynamic_cast<T*>(n);
    }

    // Frames of 1/60 s until `seconds` have passed (at least one frame).
    void step(double seconds = FRAME) {
        int frames = int(seconds / FRAME + 0.5);
        step_frames(frames < 1 ? 1 : frames);
    }
    void step_frames(int frames) { tree.step_frames(frames, FRAME); }

    // Input at a control's centre, in screen units. Nothing runs until the next step.
    using UiFixture::drag;
    using UiFixture::tap;
    static Vector2 centre(const Control& c) { return c.local_to_screen(c.size() * 0.5f); }
    void tap(const Control& c) { tap(centre(c)); }
    void drag(const Control& c, Vector2 by, int steps = 4) {
        drag(centre(c), centre(c) + by, steps);
    }
    // One text event per character, as a keyboard sends them, to the focused control.
    void type(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            std::string one;
            utf8::append(one, utf8::next(text, i));
            type_text(one);
        }
    }

    FakeTimeSource wall_clock{1'700'000'000, 5'000};
    ScopedTimeSource wall_clock_scope{wall_clock};
    SeededRandom random{11};
    ScopedRandomSource random_scope{random};
    TempDir user;
    FakePlatform fake;

private:
    std::optional<GameServices> _services;
    std::vector<NodeRef<Node>> _shown;
};

}  // namespace pt::testing
